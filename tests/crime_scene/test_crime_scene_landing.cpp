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
            auto& children = game->getObjectsLayer()->getChildren();
            std::vector<GameObject*> objects;
            for (int32_t i = 0; i < children.size; ++i)
                if (auto* o = dynamic_cast<GameObject*>(children.get(i).get()); o && o->getAction()) objects.push_back(o);
            EXPECT_FALSE(objects.empty());
            int32_t taken = 0;
            for (GameObject* o : objects) {
                const std::string name = o->getGameObjectType().name().toUtf8();
                // An object wholly under others is taken once they are gone.
                if (!test::GameFingers(*game).pointOn(*o->getAction())) continue;
                ++taken;
                const auto grip = test::ProductFingers::reachPoint(*o->getAction(), true);
                ASSERT_TRUE(grip) << name << " out of the walk's reach";
                ruv::math::Vector2 view = *grip;
                o->getAction()->localToStageCoordinates(view);
                game->getStage()->stageToScreenCoordinates(view);
                host->harness().touch(platform::input::TouchPhase::Began, view.x, view.y);
                host->step();
                EXPECT_EQ(game->getHighlightedGameObject(), o)
                    << name << " aimed at " << view.x << "," << view.y << " of the view";
                host->harness().touch(platform::input::TouchPhase::Ended, view.x, view.y);
                host->runFrames(40);
            }
            EXPECT_GT(taken, 0);
            ruv::backend::Ruv::input->setInputProcessor(nullptr);
            leaveGame();
        }
}

}  // namespace test_crime_scene_landing
