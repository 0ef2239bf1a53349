// The crime scene on the real screen at each shape the viewport handles (4:3, 16:9, 2:1
// and a tall phone): the map of every level stands in the view, left of the strip and above
// the buttons; each object on the map is taken by a finger on its picture, its card drawn
// under the finger (read back from the frame), laid in the strip, and a card pulled back
// out of the strip lands on its object's place again.
#include "tests/crime_scene/crime_scene_shapes_support.h"

namespace test_crime_scene_shapes {

// The placement rule over every level's map picture and every spot of its objects, at the
// viewport each shape gives: each object stands wholly left of the strip and above the
// buttons. At 16:9 and wider the map at its own size ran 30-90 units past the view; the
// widest map ran under the strip at every shape.
TEST_F(CrimeSceneShapes, EveryLevelsObjectsStandInTheMapsRoomAtEveryShape) {
    struct Case {
        const GameDifficulty* difficulty;
    } cases[] = {{&GameDifficulty::EASY}, {&GameDifficulty::MEDIUM}, {&GameDifficulty::HARD}};
    for (const Shape& shape : SHAPES) {
        WindowShape window(shape);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(shape.name) + " " + c.difficulty->name().toUtf8());
            auto game = start(*c.difficulty);
            awaitArranging(*game, 1);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(ruv::backend::Ruv::graphics->getWidth(), shape.width);
            const Box room = mapRoom(*game), shown = view(*game);
            EXPECT_TRUE(room.inside(shown)) << room.text();
            const float stripWidth = stageBox(*game->getStrip()).right - stageBox(*game->getStrip()).left;
            int32_t levels = 0;
            for (const LevelDefinition::Level* level : LevelDefinition::Level::values()) {
                if (&level->getDifficulty() != c.difficulty) continue;
                auto region = game->getScreenTextureRegion(level->getTexturePath());
                ASSERT_NE(region, nullptr) << level->name().toUtf8();
                ++levels;
                const float mapHeight = CrimeSceneGame::GAME_MAP_SIZE;
                const float mapWidth = mapHeight * static_cast<float>(region->getRegionWidth()) /
                                       static_cast<float>(region->getRegionHeight());
                const auto map = CrimeSceneGame::placeMap(mapWidth, mapHeight, game->getViewportWidth(),
                                                          game->getViewportHeight(), shown.bottom, stripWidth, room.bottom);
                const Box picture{map.x, map.y, map.x + mapWidth * map.scale, map.y + mapHeight * map.scale};
                EXPECT_TRUE(picture.inside(room)) << level->name().toUtf8() << " map " << picture.text();
                for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level)) {
                    const ui::Position* spot = LevelDefinition::getGameObjectsPosition(*level, *type);
                    ASSERT_NE(spot, nullptr);
                    auto object = game->getScreenTextureRegion(type->getResource());
                    ASSERT_NE(object, nullptr) << type->name().toUtf8();
                    const float x = map.x + static_cast<float>(spot->getX()) * map.scale;
                    const float y = map.y + static_cast<float>(spot->getY()) * map.scale;
                    const Box at{x, y, x + static_cast<float>(object->getRegionWidth()) * map.scale,
                                 y + static_cast<float>(object->getRegionHeight()) * map.scale};
                    EXPECT_TRUE(at.inside(room)) << level->name().toUtf8() << " " << type->name().toUtf8() << " "
                                                 << at.text() << " in " << room.text();
                }
            }
            EXPECT_EQ(levels, 4);
            leaveGame();
        }
    }
}

// On the product's stage at each shape, by fingers at the real screen's whole points: every
// object and the strip lie in the view; a touch on each object's picture takes it with its
// card drawn under the finger; each is laid in the strip; the card laid last, pulled out of
// the strip onto its object's place, stands there on the map again.
TEST_F(CrimeSceneShapes, EachObjectIsTakenUnderTheFingerAndLaidAtEveryShape) {
    struct Case {
        const Shape* shape;
        const GameDifficulty* difficulty;
    };
    std::vector<Case> cases;
    for (const Shape& shape : SHAPES)
        for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::HARD}) cases.push_back({&shape, d});
    for (const Case& c : cases) {
        const std::string name = std::string(c.shape->name) + " " + c.difficulty->name().toUtf8();
        SCOPED_TRACE(name);
        WindowShape window(*c.shape);
        auto game = start(*c.difficulty);
        awaitArranging(*game, 1);
        ASSERT_FALSE(HasFatalFailure());
        shoot(*game, name);
        const Box room = mapRoom(*game), shown = view(*game);
        EXPECT_TRUE(stageBox(*game->getStrip()).inside(shown)) << "the strip " << stageBox(*game->getStrip()).text();
        const auto solution = game->getState()->getSolution();
        std::map<const GameObjectType*, Box> places;
        for (const GameObjectType* type : solution) {
            GameObject* object = objectOnMap(*game, *type);
            ASSERT_NE(object, nullptr) << type->name().toUtf8();
            places[type] = stageBox(*object->getAction());
            EXPECT_TRUE(places[type].inside(room))
                << type->name().toUtf8() << " " << places[type].text() << " in " << room.text();
        }
        for (size_t i = 0; i < solution.size(); ++i) {
            const GameObjectType& type = *solution[i];
            SCOPED_TRACE(type.name().toUtf8());
            GameObject* object = objectOnMap(*game, type);
            ASSERT_NE(object, nullptr);
            const auto at = touchPointOf(*game, *object->getAction());
            down(*game, at.x, at.y);
            host->step();
            ASSERT_EQ(game->getHighlightedGameObject(), object) << "the touch at " << at.x << "," << at.y;
            const Box card = stageBox(*object->getAction());
            EXPECT_NEAR((card.left + card.right) / 2, at.x, 1.0f) << "the card under the finger: " << card.text();
            EXPECT_NEAR((card.bottom + card.top) / 2, at.y, 1.0f) << "the card under the finger: " << card.text();
            EXPECT_TRUE(cardDrawnAt(*game, *object, at)) << "the card drawn under the finger";
            if (i == 0) shoot(*game, name + " held");
            up(*game, at.x, at.y);
            host->settle(3);
            // The tap showed it enlarged; a second tap puts it back on the map.
            const auto enlarged = centreOf(*object->getAction());
            tap(*game, enlarged.x, enlarged.y);
            host->settle(3);
            ASSERT_NE(objectOnMap(*game, type), nullptr) << "back on the map";
            dragToStrip(*game, type);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(game->getStrip()->getSelectedActions().size(), i + 1) << "its card laid";
            EXPECT_EQ(objectOnMap(*game, type), nullptr);
        }
        shoot(*game, name + " laid");
        // The card laid last (the strip scrolls the earlier ones down as it fills) out of
        // the strip, dropped on its object's place: the object stands there again.
        const GameObjectType& first = *solution.back();
        auto* card = game->getStrip()->getSelectedActions().back()->getAction();
        ASSERT_NE(card, nullptr);
        const Box from = stageBox(*card);
        EXPECT_TRUE(from.inside(shown)) << "the last card " << from.text();
        const Box place = places[&first];
        const ruv::math::Vector2 start((from.left + from.right) / 2, (from.bottom + from.top) / 2);
        const ruv::math::Vector2 aim((place.left + place.right) / 2, (place.bottom + place.top) / 2);
        down(*game, start.x, start.y);
        host->step();
        for (int32_t k = 1; k <= 14; ++k) {
            const float t = static_cast<float>(k) / 14;
            drag(*game, start.x + (aim.x - start.x) * t, start.y + (aim.y - start.y) * t);
            host->step();
        }
        up(*game, aim.x, aim.y);
        // The card fades out of the hand before the object returns.
        host->stepUntil([&] { return objectOnMap(*game, first) != nullptr; }, 120);
        GameObject* back = objectOnMap(*game, first);
        ASSERT_NE(back, nullptr) << "the card pulled out goes back to the map";
        const Box again = stageBox(*back->getAction());
        EXPECT_NEAR(again.left, place.left, 0.5f) << again.text() << " was " << place.text();
        EXPECT_NEAR(again.bottom, place.bottom, 0.5f) << again.text() << " was " << place.text();
        EXPECT_EQ(game->getStrip()->getSelectedActions().size(), solution.size() - 1);
        leaveGame();
    }
}

}  // namespace test_crime_scene_shapes

namespace test_crime_scene_shapes {

// A drag from the drawn-smaller map at 2:1, with a second finger put down halfway (and
// held past the drop, or lifted at once), or with the window turned to 4:3 halfway (the
// map grows back to its own size under the held card): the card follows the first finger
// and lands in the strip's slot.
TEST_F(CrimeSceneShapes, ADragFromTheSmallerMapSurvivesASecondFingerAndAResize) {
    enum class Meanwhile { FingerTapped, FingerHeld, Resize };
    const std::pair<const char*, Meanwhile> cases[] = {
        {"a second finger's tap", Meanwhile::FingerTapped},
        {"a second finger held past the drop", Meanwhile::FingerHeld},
        {"a resize to 4:3", Meanwhile::Resize},
    };
    for (const auto& [name, meanwhile] : cases) {
        SCOPED_TRACE(name);
        WindowShape window(SHAPES[2]);
        auto game = start(GameDifficulty::EASY);
        awaitArranging(*game, 1);
        ASSERT_FALSE(HasFatalFailure());
        const GameObjectType& type = *game->getState()->getSolution()[0];
        GameObject* object = objectOnMap(*game, type);
        ASSERT_NE(object, nullptr);
        ASSERT_LT(object->getParent()->getParent()->getScaleX(), 1.0f) << "the map is drawn smaller at 2:1";
        const auto from = touchPointOf(*game, *object->getAction());
        // A point of the dimmed map away from the held card: near the view's top left.
        const Box shown = view(*game);
        const ruv::math::Vector2 other(shown.left + 20, shown.top - 20);
        down(*game, from.x, from.y);
        host->step();
        ASSERT_EQ(object->getParent(), game->getHighlightLayer());
        ruv::math::Vector2 target;
        for (int32_t i = 1; i <= 14; ++i) {
            if (i == 7) {
                if (meanwhile == Meanwhile::Resize) {
                    platform::app::events::resizeWindow(SHAPES[0].width, SHAPES[0].height);
                } else {
                    down(*game, other.x, other.y, 1);
                    host->step();
                    if (meanwhile == Meanwhile::FingerTapped) up(*game, other.x, other.y, 1);
                }
                host->step();
                EXPECT_EQ(object->getParent(), game->getHighlightLayer()) << "the object is still held";
            }
            target = nextSlotCentre(*game);
            const float t = static_cast<float>(i) / 14;
            drag(*game, from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t);
            host->step();
            if (i >= 7) {
                // The card stays centred under the first finger.
                const Box card = stageBox(*object->getAction());
                EXPECT_NEAR((card.left + card.right) / 2, from.x + (target.x - from.x) * t, 1.5f) << "move " << i;
            }
        }
        up(*game, target.x, target.y);
        host->settle(3);
        if (meanwhile == Meanwhile::FingerHeld) {
            up(*game, other.x, other.y, 1);
            host->settle(3);
        }
        const auto cards = game->getStrip()->getSelectedActions();
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0]->getAction()->getActionNumber(), type.getActionNumber());
        EXPECT_EQ(objectOnMap(*game, type), nullptr);
        EXPECT_FALSE(game->getDimmer()->isVisible());
        // The objects left on the map stand in the room of the shape the window has now.
        const Box room = mapRoom(*game);
        auto& children = game->getObjectsLayer()->getChildren();
        for (int32_t i = 0; i < children.size; ++i)
            if (auto* o = dynamic_cast<GameObject*>(children.get(i).get())) {
                EXPECT_TRUE(stageBox(*o->getAction()).inside(room)) << stageBox(*o->getAction()).text();
            }
        leaveGame();
    }
}

}  // namespace test_crime_scene_shapes
