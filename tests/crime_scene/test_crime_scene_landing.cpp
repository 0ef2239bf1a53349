// Each object on the crime scene's map taken by a finger through the platform's input,
// which truncates a touch to whole points of the view, at the point the product's walk
// aims at: the object touched is the one aimed at, in every room of the seeds played. A
// point whose own hit was the object landed, truncated, on a neighbour over its corner
// (room seed 101979556012177): the neighbour's card was laid and the walk's drop "did
// nothing".
#include "tests/crime_scene/crime_scene_play_support.h"
#include "tests/support/ProductFingers.h"
#include "tests/support/TestShare.h"

#include "engine/backend_ios/core/Input.h"
#include "platform/input/Input.h"

namespace test_crime_scene_landing {

using namespace test_crime_scene_game;

TEST_F(CrimeScenePlay, EveryObjectIsTakenWhereTheWalksFingerLandsInEveryRoom) {
    // The room of the walk's lost drop, and others: a share of them a CI run, all in the
    // full sweep.
    const int64_t share = test::runShare();
    std::vector<int64_t> rooms = {101979556012177};
    for (int64_t s = 1; s <= 24; ++s)
        if (test::inShare(s, 8, share)) rooms.push_back(s * 7919);
    for (const int64_t room : rooms)
        for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
            SCOPED_TRACE(d->name().toUtf8() + " room " + std::to_string(room) + ", " + test::shareNote(share));
            test::reseed(room);
            auto game = start(*d);
            awaitArranging(*game, 1);
            ASSERT_FALSE(HasFatalFailure());
            // A child's finger reaches the game's stage through the platform's input.
            ruv::backend::Ruv::input->setInputProcessor(Ref<ruv::backend::InputProcessor>(game->getStage()));
            // A finger on a point of the stage, through the platform's input.
            const auto touch = [&](ruv::math::Vector2 at) {
                game->getStage()->stageToScreenCoordinates(at);
                host->harness().touch(platform::input::TouchPhase::Began, at.x, at.y);
                host->step();
                return at;
            };
            const auto release = [&](ruv::math::Vector2 view) {
                host->harness().touch(platform::input::TouchPhase::Ended, view.x, view.y);
                host->settle(2);
            };
            auto& children = game->getObjectsLayer()->getChildren();
            std::vector<const GameObjectType*> types;
            for (int32_t i = 0; i < children.size; ++i)
                if (auto* o = dynamic_cast<GameObject*>(children.get(i).get()); o && o->getAction())
                    types.push_back(&o->getGameObjectType());
            EXPECT_FALSE(types.empty());
            for (const GameObjectType* type : types) {
                const std::string name = type->name().toUtf8();
                GameObject* o = objectOnMap(*game, *type);
                ASSERT_NE(o, nullptr) << name << " not on the map";
                // No object lies wholly under others: each is taken where it stands.
                const auto grip = test::ProductFingers::reachPoint(*o->getAction(), true);
                ASSERT_TRUE(grip) << name << " out of the walk's reach";
                ruv::math::Vector2 at = *grip;
                o->getAction()->localToStageCoordinates(at);
                const auto view = touch(at);
                EXPECT_EQ(game->getHighlightedGameObject(), o)
                    << name << " aimed at " << view.x << "," << view.y << " of the view";
                release(view);
                // The tap shows it enlarged over the dimmed map; a tap on it puts it back.
                ASSERT_TRUE(game->getDimmer()->isVisible()) << name << " not shown enlarged";
                release(touch(centreOf(*o->getAction())));
                EXPECT_EQ(game->getHighlightLayer()->getChildren().size, 0) << name << " not put back";
                EXPECT_FALSE(game->getDimmer()->isVisible()) << name << " left the map dimmed";
                EXPECT_NE(objectOnMap(*game, *type), nullptr) << name << " not back on the map";
            }
            ruv::backend::Ruv::input->setInputProcessor(nullptr);
            leaveGame();
        }
}

// Every object of every level keeps a part of its picture free whatever the round draws
// above it: its box less the boxes of all the level's other objects at their spots holds a
// free patch of 10 x 10 units (the tightest, the squeaky toy under five neighbours on the
// first medium map, keeps 40 x 10). An object wholly under others can be neither seen nor
// taken by a child.
TEST_F(CrimeScenePlay, NoObjectOfAnyLevelCanLieWhollyUnderTheOthers) {
    constexpr int32_t PATCH = 10;
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
        auto game = start(*d);
        awaitArranging(*game, 1);
        ASSERT_FALSE(HasFatalFailure());
        for (const LevelDefinition::Level* level : LevelDefinition::Level::values()) {
            if (&level->getDifficulty() != d) continue;
            struct Box {
                std::string name;
                int32_t x, y, w, h;
            };
            std::vector<Box> boxes;
            for (const GameObjectType* type : LevelDefinition::getGameObjectsByLevel(*level)) {
                const ui::Position* spot = LevelDefinition::getGameObjectsPosition(*level, *type);
                auto region = game->getScreenTextureRegion(type->getResource());
                ASSERT_TRUE(spot && region) << level->name().toUtf8() << " " << type->name().toUtf8();
                boxes.push_back({type->name().toUtf8(), spot->getX(), spot->getY(), region->getRegionWidth(),
                                 region->getRegionHeight()});
            }
            for (const Box& b : boxes) {
                // Free unit cells of the box, then whether some PATCH x PATCH square of them is free.
                std::vector<int32_t> free(static_cast<size_t>(b.w * b.h), 1);
                for (const Box& o : boxes)
                    if (&o != &b)
                        for (int32_t y = std::max(0, o.y - b.y); y < std::min(b.h, o.y + o.h - b.y); ++y)
                            for (int32_t x = std::max(0, o.x - b.x); x < std::min(b.w, o.x + o.w - b.x); ++x)
                                free[static_cast<size_t>(y * b.w + x)] = 0;
                bool patch = false;
                for (int32_t y = 0; y + PATCH <= b.h && !patch; ++y)
                    for (int32_t x = 0; x + PATCH <= b.w && !patch; ++x) {
                        bool all = true;
                        for (int32_t j = 0; j < PATCH && all; ++j)
                            for (int32_t i = 0; i < PATCH && all; ++i) all = free[static_cast<size_t>((y + j) * b.w + x + i)];
                        patch = all;
                    }
                EXPECT_TRUE(patch) << level->name().toUtf8() << ": " << b.name << " at " << b.x << "," << b.y
                                   << " can lie wholly under its neighbours";
            }
        }
        leaveGame();
    }
}

}  // namespace test_crime_scene_landing
