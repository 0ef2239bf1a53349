// The memory game's answer phase on the product's real screen while the window changes
// shape (4:3 to 16:9 and back): the strip of cards, its arrow, every card it holds and the
// card a finger drags lie in the view afterwards, and the drag goes on to its end; with a
// second finger on the room too, and with no drag at all.
#include "tests/memory/MemoryFingers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace test_memory_resize {
namespace {

using namespace velmoria;
using games::memory::MediumHardObjectPositioner;
using games::memory::MemoryGame;
using games::memory::NumberCardGroup;
using games::memory::game_objects::GameObject;
using model::definitions::GameDifficulty;
using Box = test::StageBox;

using test::WindowShape;
const WindowShape& TABLET = test::WINDOW_SHAPES[0];
const WindowShape& WIDE = test::WINDOW_SHAPES[1];

class MemoryResize : public test::memory_fingers::MemoryFingers {
protected:
    ruv::Ref<MemoryGame> answering(const GameDifficulty& difficulty) { return MemoryFingers::answering(difficulty, 2); }
    static ruv::math::Vector2 stageOf(MemoryGame& game, Glass at) {
        ruv::math::Vector2 p(static_cast<float>(at.x), static_cast<float>(at.y));
        game.getStage()->screenToStageCoordinates(p);
        return p;
    }
    // A point of the actor no other actor covers.
    static ruv::math::Vector2 hitPoint(MemoryGame& game, ruv::scene2d::Actor& a) {
        for (float fy : {0.5f, 0.8f, 0.2f})
            for (float fx : {0.5f, 0.8f, 0.2f}) {
                ruv::math::Vector2 p(a.getWidth() * fx, a.getHeight() * fy);
                a.localToStageCoordinates(p);
                for (ruv::scene2d::Actor* hit = game.getStage()->hit(p.x, p.y, true); hit; hit = hit->getParent())
                    if (hit == &a) return p;
            }
        ADD_FAILURE() << "covered: " << a.getName().toUtf8();
        return {};
    }
    // The strip hangs from the view's top; its arrow and every card it shows lie on it, and
    // `held` in the view.
    void expectInTheView(MemoryGame& game, const char* when, const GameObject* held = nullptr) {
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game.getObjectsPositioner());
        const Box shown = view(game);
        const Box strip = test::stageBoxOf(*positioner.getCardWidgetImage());
        EXPECT_TRUE(strip.inside(shown)) << when << ": the strip " << strip.text() << " in the view " << shown.text();
        EXPECT_NEAR(strip.top, shown.top, 1.0f) << when << ": the strip " << strip.text() << " at the view's top";
        const Box arrow = test::stageBoxOf(*positioner.getCardWidget()->getMoveCardsButton());
        EXPECT_TRUE(arrow.inside(strip)) << when << ": the arrow " << arrow.text() << " on the strip " << strip.text();
        for (const auto& card : positioner.getCardsInWidget()) {
            if (!card->isVisible() || card.get() == held) continue;
            const Box box = test::stageBoxOf(*card);
            EXPECT_TRUE(box.inside(strip, 1.0f))
                << when << ": the card " << card->getName().toUtf8() << " " << box.text() << " on the strip " << strip.text();
        }
        if (held) {
            const Box box = test::stageBoxOf(*const_cast<GameObject*>(held));
            EXPECT_TRUE(box.meets(shown)) << when << ": the held card " << box.text() << " in the view " << shown.text();
        }
    }

    enum class Drag { ToItsNumber, BackIntoTheStrip };
    // Drags the card out of the strip, resizes the window to `to` while the finger holds it
    // (with a second finger on the room when asked), and drops it where `drag` says.
    void dragThroughAResize(MemoryGame& game, GameObject& card, NumberCardGroup& number, Drag drag, const WindowShape& to,
                            bool secondFinger) {
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game.getObjectsPositioner());
        auto& stage = *game.getStage();
        for (int i = 0; i < 8 && !card.isVisible(); ++i) {
            const Glass arrow = glassOf(game, hitPoint(game, *positioner.getCardWidget()->getMoveCardsButton()));
            stage.touchDown(arrow.x, arrow.y, 0, 0);
            stage.touchUp(arrow.x, arrow.y, 0, 0);
            host->step();
        }
        ASSERT_TRUE(card.isVisible());
        Glass finger = glassOf(game, hitPoint(game, card));
        stage.touchDown(finger.x, finger.y, 0, 0);
        host->step();
        // Out of the strip, downwards: the card turns into its object.
        for (int k = 1; k <= 4; ++k) {
            finger.y += 40;
            stage.touchDragged(finger.x, finger.y, 0);
            host->step();
        }
        Glass other{0, 0};
        if (secondFinger) {
            other = glassOf(game, hitPoint(game, *game.getObjectsPositioner()->getOtherObjectGroup()->getChildren().get(0)));
            stage.touchDown(other.x, other.y, 1, 0);
            host->step();
        }
        resize(to);
        ASSERT_FALSE(HasFatalFailure());
        // The screen reports the held finger where it is: the card comes under it.
        stage.touchDragged(finger.x, finger.y, 0);
        host->step();
        expectInTheView(game, "after the resize", &card);
        // On to where it goes, aimed in the view as it is now.
        ruv::math::Vector2 aim = stageOf(game, finger);
        if (drag == Drag::ToItsNumber) {
            aim.x += number.getX() + number.getWidth() / 2 - (card.getX() + card.getWidth() / 2);
            aim.y += number.getY() + 1 - card.getY();
        } else {
            const Box strip = test::stageBoxOf(*positioner.getCardWidgetImage());
            aim.x += (strip.left + strip.right) / 2 - (card.getX() + card.getWidth() / 2);
            aim.y += (strip.bottom + strip.top) / 2 - (card.getY() + card.getHeight() / 2);
        }
        const Glass end = glassOf(game, aim);
        for (int k = 1; k <= 6; ++k) {
            stage.touchDragged(finger.x + (end.x - finger.x) * k / 6, finger.y + (end.y - finger.y) * k / 6, 0);
            host->step();
        }
        host->harness().advanceClock(400 * 1000000LL);  // a drop, not a tap
        host->step();
        stage.touchUp(end.x, end.y, 0, 0);
        host->settle(3);
        if (secondFinger) {
            stage.touchUp(other.x, other.y, 1, 0);
            host->settle(3);
        }
    }
};

// From each shape to the other and back, in one game: with no drag, during a drag of a card
// onto its number, one back into the strip, and one with a second finger on the room. Before,
// the strip stayed where the first shape's view had it: after 4:3 to 16:9 it stood at
// 498..618 over a view reaching 524 (in the walk its cards lay above the view's top).
TEST_F(MemoryResize, TheStripItsCardsAndTheDraggedCardStayInTheView) {
    struct Step {
        const char* name;
        std::optional<Drag> drag;
        bool secondFinger;
    };
    const Step steps_[] = {
        {"no drag", std::nullopt, false},
        {"a drag to its number", Drag::ToItsNumber, false},
        {"a drag back into the strip", Drag::BackIntoTheStrip, false},
        {"a drag to its number, a second finger on the room", Drag::ToItsNumber, true},
    };
    for (const auto& [from, to] : {std::pair{TABLET, WIDE}, std::pair{WIDE, TABLET}}) {
        resize(from);
        ASSERT_FALSE(HasFatalFailure());
        auto game = answering(GameDifficulty::MEDIUM);
        ASSERT_FALSE(HasFatalFailure());
        auto& positioner = dynamic_cast<MediumHardObjectPositioner&>(*game->getObjectsPositioner());
        const auto& objects = positioner.getMovableGameObjects();
        ASSERT_GE(objects.size(), 3u);
        expectInTheView(*game, "before");
        size_t next = 0;
        for (const Step& step : steps_) {
            SCOPED_TRACE(std::string(from.name) + " to " + to.name + ", " + step.name);
            if (!step.drag) {
                resize(to);
                expectInTheView(*game, "after the resize");
            } else {
                GameObject& card = *objects[next];
                NumberCardGroup& number = *positioner.getNumberCards()[next];
                dragThroughAResize(*game, card, number, *step.drag, to, step.secondFinger);
                ASSERT_FALSE(HasFatalFailure());
                if (*step.drag == Drag::ToItsNumber) {
                    EXPECT_TRUE(number.isFixedObject()) << "the card lies on its number";
                    EXPECT_TRUE(card.isFixed());
                    ++next;
                } else {
                    EXPECT_FALSE(number.isFixedObject());
                    const auto& inStrip = positioner.getCardsInWidget();
                    EXPECT_NE(std::find_if(inStrip.begin(), inStrip.end(), [&](const auto& x) { return x.get() == &card; }),
                              inStrip.end())
                        << "the card is back in the strip";
                }
                expectInTheView(*game, "after the drop");
            }
            resize(from);
            expectInTheView(*game, "after the resize back");
        }
        host->dispose();
        host->settle(3);
    }
}

}  // namespace
}  // namespace test_memory_resize
