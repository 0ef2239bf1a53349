// The strip's cards at every window shape on the real screen: a finger lands on whole
// points of the screen (the platform's input truncates a touch to them), and every whole
// point of a card's picture takes that card; one on each corner of the picture puts it
// into the hand, and let go a point away over the strip it flies back to its place. So
// does the product walk's aim at the card (a group of no size of its own, its picture a
// child) through the platform's input.
#include "games/protocol/model/gameprotocol/ProtocolDragListener.h"
#include "platform/input/Input.h"
#include "tests/protocol/ProtocolSeedPlay.h"
#include "tests/support/ProductFingers.h"

#include <algorithm>

namespace velmoria::games::protocol::test::play {
namespace {

// The whole screen points that lie on the card's picture, and those of them nearest its
// four corners.
struct CardPoints {
    std::vector<Vector2> all, corners;
};
CardPoints wholePointsOf(ruv::scene2d::Stage& stage, GameObject& card) {
    constexpr float S = GameObject::CARD_SIZE;
    Vector2 a(0, 0), b(S, S);
    card.localToStageCoordinates(a);
    card.localToStageCoordinates(b);
    stage.stageToScreenCoordinates(a);
    stage.stageToScreenCoordinates(b);
    CardPoints points;
    const Vector2 corners[] = {{0, 0}, {S, 0}, {0, S}, {S, S}};
    std::vector<std::pair<float, Vector2>> nearest(4, {1e9f, Vector2()});
    for (float y = std::floor(std::min(a.y, b.y)); y <= std::ceil(std::max(a.y, b.y)); ++y)
        for (float x = std::floor(std::min(a.x, b.x)); x <= std::ceil(std::max(a.x, b.x)); ++x) {
            Vector2 local(x, y);
            stage.screenToStageCoordinates(local);
            const Vector2 at = local;
            card.stageToLocalCoordinates(local);
            if (local.x < 0 || local.y < 0 || local.x >= S || local.y >= S) continue;
            points.all.push_back(at);
            for (size_t i = 0; i < 4; ++i)
                if (const float d = std::hypot(local.x - corners[i].x, local.y - corners[i].y); d < nearest[i].first)
                    nearest[i] = {d, at};
        }
    for (const auto& [d, at] : nearest) points.corners.push_back(at);
    return points;
}

TEST_F(ProtocolSeeds, EveryWholePointOfAStripCardTakesItAtEveryShape) {
    for (const velmoria::test::WindowShape& shape : velmoria::test::WINDOW_SHAPES) {
        SCOPED_TRACE(shape.name);
        {
            const velmoria::test::ShapedWindow window(*host, shape);
            auto game = start(GameDifficulty::HARD, Locale::cs_CZ);
            host->settle(10);
            // The platform's input feeds the game's own while the game lasts.
            struct Fed {
                explicit Fed(ruv::Ref<ruv::backend::InputProcessor> input) { ruv::backend::Ruv::input->setInputProcessor(input); }
                ~Fed() { ruv::backend::Ruv::input->setInputProcessor(nullptr); }
            } fed(game->getInputProcessor());
            ruv::scene2d::Stage& stage = *game->getStage();
            ProtocolPlacement& placement = game->getPlacement();
            CardsWidget& strip = *placement.getCardsWidget();
            int cards = 0;
            for (size_t place = 0; place < CardsWidget::VISIBLE_CARDS; ++place) {
                GameObject* card = strip.getVisibleCards()[place];
                if (!card) continue;
                ++cards;
                SCOPED_TRACE("the card of " + card->getType().name().toUtf8());
                const CardPoints points = wholePointsOf(stage, *card);
                ASSERT_GT(points.all.size(), 10000u) << "a card is about a hundred points across";
                size_t missed = 0;
                std::string first;
                for (const Vector2& p : points.all)
                    if (!fingers(*game).touches(*card, p) && missed++ == 0) {
                        const auto* hit = stage.hit(p.x, p.y, true);
                        first = std::to_string(p.x) + "," + std::to_string(p.y) + " takes " +
                                (hit ? hit->getClass().getName().toUtf8() : std::string("nothing"));
                    }
                EXPECT_EQ(missed, 0u) << "of " << points.all.size() << " whole points; the first: " << first;
                const Vector2 home(card->getX(), card->getY());
                // Down at a stage point, moved a point to the left and let go: in the hand
                // while held, back in its place afterwards.
                auto takeAndLetGo = [&](Vector2 at, auto&& send) {
                    send(platform::input::TouchPhase::Began, at);
                    EXPECT_EQ(placement.getDraggedObject(), card) << "a finger at " << at.x << "," << at.y;
                    EXPECT_TRUE(card->isSelected());
                    const Vector2 away(at.x - fingers(*game).unitsPerPoint().x, at.y);
                    for (int i = 0; i <= ProtocolDragListener::DRAG_THRESHOLD; ++i) send(platform::input::TouchPhase::Moved, away);
                    send(platform::input::TouchPhase::Ended, away);
                    ASSERT_TRUE(host->stepUntil([&] { return card->getParent() == &strip && !card->hasActions(); }, 120))
                        << "the card let go over the strip did not fly back";
                    EXPECT_FALSE(card->isInRoom());
                    EXPECT_EQ(placement.getDraggedObject(), nullptr);
                    EXPECT_EQ(card->getX(), home.x);
                    EXPECT_EQ(card->getY(), home.y);
                };
                for (const Vector2& corner : points.corners)
                    takeAndLetGo(corner, [&](platform::input::TouchPhase phase, Vector2 at) {
                        velmoria::test::GameFingers finger = fingers(*game);
                        if (phase == platform::input::TouchPhase::Began) finger.down(at);
                        if (phase == platform::input::TouchPhase::Moved) finger.drag(at);
                        if (phase == platform::input::TouchPhase::Ended) finger.up(at);
                    });
                ASSERT_FALSE(HasFatalFailure());
                // The walk's aim, where the platform's input truncates it to a whole point.
                const auto grip = velmoria::test::ProductFingers::reachPoint(*card, true);
                ASSERT_TRUE(grip) << "out of the walk's reach";
                Vector2 aim = *grip;
                card->localToStageCoordinates(aim);
                takeAndLetGo(aim, [&](platform::input::TouchPhase phase, Vector2 at) {
                    stage.stageToScreenCoordinates(at);
                    host->harness().touch(phase, at.x, at.y);
                    host->step();
                });
            }
            EXPECT_EQ(cards, 3) << "a hard round starts with a full strip";
            TearDown();
        }
        SetUp();
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::play
