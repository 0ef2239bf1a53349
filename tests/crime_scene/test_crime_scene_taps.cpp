// On the product's stage by a finger on the real screen: a touch on a map object is a tap
// (the object shown enlarged with its sound) when the finger stayed within the tap square
// and had ten drag events or fewer, and a drag otherwise (its card laid where it ends);
// with a second finger on the dimmed map and with the window resized halfway. An object
// shown enlarged stays in the middle of the view left of the strip through a resize.
#include "tests/crime_scene/crime_scene_shapes_support.h"

namespace test_crime_scene_taps {

using namespace test_crime_scene_shapes;

constexpr const Shape &TABLET = SHAPES[0], &WIDE = SHAPES[1], &TWO_TO_ONE = SHAPES[2], &PHONE = SHAPES[3];

class CrimeSceneTaps : public CrimeSceneShapes {
protected:
    void TearDown() override {
        platform::app::events::resizeWindow(TABLET.width, TABLET.height);
        CrimeSceneShapes::TearDown();
    }
    // A finger on a point of the glass (whole points of the screen): it holds still while
    // the view changes under it.
    struct Glass {
        int32_t x, y;
    };
    Glass glassOf(CrimeSceneGame& game, ruv::math::Vector2 at) {
        const auto p = toScreen(game, at.x, at.y);
        return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.y))};
    }
    // At the round's first playable moment, the first object the child heard, on the map.
    GameObject* firstHeardObject(CrimeSceneGame& game) {
        awaitArranging(game, 1);
        if (HasFatalFailure()) return nullptr;
        GameObject* object = objectOnMap(game, *game.getState()->getSolution()[0]);
        EXPECT_NE(object, nullptr);
        return object;
    }
    // Shown enlarged: held over the dimmed map at the card picture's own size, its sound
    // playing, its card in no slot.
    void expectEnlarged(CrimeSceneGame& game, GameObject& object) {
        EXPECT_EQ(object.getParent(), game.getHighlightLayer());
        EXPECT_TRUE(object.isHighlighted());
        EXPECT_TRUE(game.getDimmer()->isVisible());
        EXPECT_GT(object.getAction()->getWidth(), static_cast<float>(CrimeSceneGame::ACTION_CARD_DRAG_SIZE));
        ASSERT_NE(game.getActualPlayingMusic(), nullptr);
        EXPECT_TRUE(game.getActualPlayingMusic()->isPlaying());
        EXPECT_TRUE(game.getStrip()->getSelectedActions().empty());
    }
    // In the middle of the view's room left of the strip, wholly in the view, and drawn there.
    void expectInTheMiddle(CrimeSceneGame& game, GameObject& object) {
        const Box shown = view(game);
        const Box card = stageBox(*object.getAction());
        const Box strip = stageBox(*game.getStrip());
        EXPECT_TRUE(card.inside(shown)) << card.text() << " in " << shown.text();
        EXPECT_LE(card.right, strip.left) << card.text() << " strip " << strip.text();
        const ruv::math::Vector2 middle(shown.left + (game.getViewportWidth() - CrimeSceneGame::ACTIONS_PANEL_WIDTH) / 2,
                                        shown.bottom + game.getViewportHeight() / 2);
        EXPECT_NEAR((card.left + card.right) / 2, middle.x, 1.0f) << card.text();
        EXPECT_NEAR((card.bottom + card.top) / 2, middle.y, 1.0f) << card.text();
        EXPECT_TRUE(cardDrawnAt(game, object, middle)) << "the enlarged card drawn in the middle";
    }
};

// Events x distance: a tremble of the finger (6 units about the press) or a flick to the
// strip's next slot, in few (4 or 9, a quick flick at 60 Hz) or many (14) drag events.
// Before, only the events counted: the flick of 9 showed the object enlarged however far
// it went, and its card reached no slot.
TEST_F(CrimeSceneTaps, ATouchIsATapOrADragByHowFarItWentAndHowLong) {
    enum class Meanwhile { Nothing, SecondFingerHeld, SecondFingerFlicks, Resize };
    enum class Outcome { Enlarged, BackOnTheMap, CardInTheStrip };
    struct Case {
        const char* name;
        int32_t events;
        bool far;
        Meanwhile meanwhile;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a tremble of 4 events", 4, false, Meanwhile::Nothing, Outcome::Enlarged},
        {"a tremble of 14 events", 14, false, Meanwhile::Nothing, Outcome::BackOnTheMap},
        {"a flick of 4 events", 4, true, Meanwhile::Nothing, Outcome::CardInTheStrip},
        {"a flick of 9 events", 9, true, Meanwhile::Nothing, Outcome::CardInTheStrip},
        {"a drag of 14 events", 14, true, Meanwhile::Nothing, Outcome::CardInTheStrip},
        {"a flick of 9 events, a second finger held on the map", 9, true, Meanwhile::SecondFingerHeld,
         Outcome::CardInTheStrip},
        {"a tremble of 4 events, a second finger's flick across the map", 4, false, Meanwhile::SecondFingerFlicks,
         Outcome::Enlarged},
        {"a flick of 9 events, a resize to 16:9 halfway", 9, true, Meanwhile::Resize, Outcome::CardInTheStrip},
        {"a still finger, a resize to 16:9 halfway", 4, false, Meanwhile::Resize, Outcome::Enlarged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceKind mobile(true);
        auto game = start(GameDifficulty::EASY);
        GameObject* object = firstHeardObject(*game);
        ASSERT_TRUE(object);
        Ref<GameObject> kept(object);
        const GameObjectType& type = object->getGameObjectType();
        const auto from = touchPointOf(*game, *object->getAction());
        const Glass press = glassOf(*game, from);
        auto mapCorner = [&] {
            ruv::math::Vector2 p(8, 8);
            game->getObjectsLayer()->getParent()->getChildren().get(0)->localToStageCoordinates(p);
            return glassOf(*game, p);
        };
        game->getStage()->touchDown(press.x, press.y, 0, 0);
        host->step();
        ASSERT_EQ(object->getParent(), game->getHighlightLayer());
        Glass other{0, 0};
        Glass last = press;
        for (int32_t i = 1; i <= c.events; ++i) {
            if (i == c.events / 2 + 1) {
                if (c.meanwhile == Meanwhile::Resize) {
                    platform::app::events::resizeWindow(WIDE.width, WIDE.height);
                    host->step();
                } else if (c.meanwhile != Meanwhile::Nothing) {
                    other = mapCorner();
                    game->getStage()->touchDown(other.x, other.y, 1, 0);
                    host->step();
                    if (c.meanwhile == Meanwhile::SecondFingerFlicks) {
                        for (int32_t k = 1; k <= 5; ++k) game->getStage()->touchDragged(other.x + 60 * k, other.y, 1);
                        game->getStage()->touchUp(other.x + 300, other.y, 1, 0);
                        host->step();
                    }
                }
            }
            if (c.far) {
                // Aimed anew each move: the strip stands where the view has it now.
                const auto aim = nextSlotCentre(*game);
                const Glass to = glassOf(*game, aim);
                const float t = static_cast<float>(i) / static_cast<float>(c.events);
                last = {press.x + static_cast<int32_t>(std::lround(static_cast<float>(to.x - press.x) * t)),
                        press.y + static_cast<int32_t>(std::lround(static_cast<float>(to.y - press.y) * t))};
            } else {
                last = {press.x + (i % 2 ? 6 : -6), press.y + (i % 3 == 0 ? 6 : 0)};
            }
            game->getStage()->touchDragged(last.x, last.y, 0);
            host->step();
        }
        game->getStage()->touchUp(last.x, last.y, 0, 0);
        host->settle(3);
        if (c.meanwhile == Meanwhile::SecondFingerHeld) {
            game->getStage()->touchUp(other.x, other.y, 1, 0);
            host->settle(3);
        }
        switch (c.outcome) {
            case Outcome::Enlarged:
                expectEnlarged(*game, *object);
                expectInTheMiddle(*game, *object);
                break;
            case Outcome::BackOnTheMap:
                EXPECT_FALSE(object->isHighlighted());
                EXPECT_NE(objectOnMap(*game, type), nullptr) << "the object stands on the map again";
                EXPECT_TRUE(game->getStrip()->getSelectedActions().empty());
                EXPECT_FALSE(game->getDimmer()->isVisible());
                break;
            case Outcome::CardInTheStrip:
                EXPECT_FALSE(object->isHighlighted()) << "a drag shows nothing enlarged";
                EXPECT_EQ(objectOnMap(*game, type), nullptr);
                EXPECT_EQ(game->getStrip()->getSelectedActions().size(), 1u);
                for (const auto& card : game->getStrip()->getSelectedActions())
                    EXPECT_EQ(card->getAction()->getActionNumber(), type.getActionNumber());
                EXPECT_FALSE(game->getDimmer()->isVisible());
                break;
        }
        // The game goes on: the next touch on the scene is heard as a tap again.
        EXPECT_FALSE(object->isDragging());
        platform::app::events::resizeWindow(TABLET.width, TABLET.height);
        host->settle(2);
        leaveGame();
    }
}

// An object shown enlarged, the window resized to another shape: it stays in the middle of
// the view left of the strip. Before, the layout moved it 50 units up and 27 left of the
// middle (the held card's corner and the strip's whole width), off the view's middle.
TEST_F(CrimeSceneTaps, AnObjectShownEnlargedStaysInTheMiddleThroughAResize) {
    struct Case {
        Shape from, to;
    };
    for (const Case& c : {Case{TABLET, WIDE}, Case{WIDE, TABLET}, Case{TABLET, PHONE}, Case{TWO_TO_ONE, TABLET}}) {
        SCOPED_TRACE(std::string(c.from.name) + " -> " + c.to.name);
        DeviceKind mobile(true);
        platform::app::events::resizeWindow(c.from.width, c.from.height);
        host->settle(2);
        auto game = start(GameDifficulty::EASY);
        GameObject* object = firstHeardObject(*game);
        ASSERT_TRUE(object);
        Ref<GameObject> kept(object);
        const GameObjectType& type = object->getGameObjectType();
        const auto at = touchPointOf(*game, *object->getAction());
        tap(*game, at.x, at.y);
        host->settle(2);
        expectEnlarged(*game, *object);
        expectInTheMiddle(*game, *object);
        platform::app::events::resizeWindow(c.to.width, c.to.height);
        host->settle(2);
        ASSERT_EQ(ruv::backend::Ruv::graphics->getWidth(), c.to.width);
        expectEnlarged(*game, *object);
        expectInTheMiddle(*game, *object);
        // A tap on it puts it back on the map.
        const auto held = centreOf(*object->getAction());
        tap(*game, held.x, held.y);
        host->settle(2);
        EXPECT_FALSE(game->getDimmer()->isVisible());
        EXPECT_NE(objectOnMap(*game, type), nullptr);
        platform::app::events::resizeWindow(TABLET.width, TABLET.height);
        host->settle(2);
        leaveGame();
    }
}

}  // namespace test_crime_scene_taps
