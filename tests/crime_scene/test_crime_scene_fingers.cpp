// A held object dragged from the map into the strip on either kind of device, while a
// second finger touches the dimmed map or the screen changes size: the drag goes on
// and lays the object's card.
#include "tests/crime_scene/crime_scene_play_support.h"

#include <functional>

namespace test_crime_scene_fingers {

using namespace test_crime_scene_game;

TEST_F(CrimeScenePlay, ASecondFingerOrAResizeLeavesTheHeldObjectsDragAlone) {
    // The second finger either lifts again while the drag is under way, or stays down until after
    // the first finger has dropped the object.
    enum class Disturbance { SecondFingerTap, SecondFingerHeldPastTheDrop, Resize };
    struct Case {
        const char* name;
        bool mobile;
        Disturbance disturbance;
    };
    const Case cases[] = {
        {"mobile, a second finger's tap", true, Disturbance::SecondFingerTap},
        {"mobile, a second finger held past the drop", true, Disturbance::SecondFingerHeldPastTheDrop},
        {"mobile, a resize", true, Disturbance::Resize},
        {"desktop, a second finger's tap", false, Disturbance::SecondFingerTap},
        {"desktop, a second finger held past the drop", false, Disturbance::SecondFingerHeldPastTheDrop},
        {"desktop, a resize", false, Disturbance::Resize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before start: the game chooses its desktop or mobile objects while it builds
        // the map.
        DeviceKind kind(c.mobile);
        auto game = start(GameDifficulty::EASY);
        awaitArranging(*game, 1);
        // A fatal failure inside the helper returns from the helper alone, so the test has to stop
        // itself here.
        ASSERT_FALSE(HasFatalFailure());
        const GameObjectType& type = *game->getState()->getSolution()[0];
        GameObject* object = objectOnMap(*game, type);
        ASSERT_NE(object, nullptr);
        const auto from = touchPointOf(*game, *object->getAction());
        // A point of the dimmed map away from the held object: the map's corner.
        auto mapCorner = [&] {
            ruv::math::Vector2 p(8, 8);
            game->getObjectsLayer()->getParent()->getChildren().get(0)->localToStageCoordinates(p);
            return p;
        };
        // Computed anew at each call, because a resize moves the strip and its slots on the stage.
        auto slotCentre = [&] {
            ruv::math::Vector2 p(0, 0);
            game->getStrip()->getNextActionField()->localToStageCoordinates(p);
            const float size = static_cast<float>(game->getStrip()->getActionSizeBigger());
            return ruv::math::Vector2(p.x + size / 2, p.y + size / 2);
        };
        // Read before the disturbance, so the resize can be undone with the exact original size.
        const int32_t width = ruv::backend::Ruv::graphics->getWidth(), height = ruv::backend::Ruv::graphics->getHeight();
        down(*game, from.x, from.y);
        host->settle(12);  // off a mobile device the object is taken 0.15 s after the press
        ASSERT_EQ(object->getParent(), game->getHighlightLayer());
        ASSERT_TRUE(game->getDimmer()->isVisible());
        ruv::math::Vector2 target;
        for (int32_t i = 1; i <= 14; ++i) {
            // The disturbance comes in mid-drag, after six of the fourteen moves.
            if (i == 7) {
                const auto other = mapCorner();
                if (c.disturbance == Disturbance::Resize) {
                    // Integer arithmetic: a 1024 by 768 window becomes 921 by 691.
                    game->resize(width * 9 / 10, height * 9 / 10);
                } else {
                    // The touch must land on the layer that holds the object, not on the map below
                    // it, or the case would not test a touch during a hold.
                    ASSERT_EQ(game->getStage()->hit(other.x, other.y, true), game->getHighlightLayer());
                    down(*game, other.x, other.y, 1);
                    host->step();
                    if (c.disturbance == Disturbance::SecondFingerTap) up(*game, other.x, other.y, 1);
                }
                host->step();
                EXPECT_EQ(object->getParent(), game->getHighlightLayer()) << "the object is still held";
                EXPECT_TRUE(game->getDimmer()->isVisible());
            }
            // The path is aimed again at the slot's present place on each step. At i = 14, t is 1,
            // so the last move ends exactly on the slot, even after a resize.
            target = slotCentre();
            const float t = static_cast<float>(i) / 14;
            drag(*game, from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t);
            host->step();
        }
        up(*game, target.x, target.y);
        host->settle(3);
        if (c.disturbance == Disturbance::SecondFingerHeldPastTheDrop) {
            const auto other = mapCorner();
            // The late release comes once the card is laid, and must not take it back or dim the
            // map again.
            up(*game, other.x, other.y, 1);
            host->settle(3);
        }
        // Restored before the checks and before the next case, which starts from the full size.
        if (c.disturbance == Disturbance::Resize) game->resize(width, height);
        host->settle(3);
        const auto cards = game->getStrip()->getSelectedActions();
        // Exactly one: the disturbance neither lost the card nor laid it twice.
        EXPECT_EQ(cards.size(), 1u);
        if (!cards.empty()) {
            EXPECT_EQ(cards[0]->getAction()->getActionNumber(), type.getActionNumber());
        }
        EXPECT_EQ(objectOnMap(*game, type), nullptr) << "the object left the map for the strip";
        // An easy first round puts three objects on the map, and one has become a card.
        EXPECT_EQ(game->getObjectsLayer()->getChildren().size, 2);
        EXPECT_FALSE(game->getDimmer()->isVisible());
        leaveGame();
    }
}

}  // namespace test_crime_scene_fingers
