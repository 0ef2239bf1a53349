// The crime scene's rounds: level by round or drawn at the bonus difficulty, a solution
// of distinct objects of that level, reproduced by the seed.
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/CrimeSceneGameState.h"
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace test_game_state {

namespace {

using namespace velmoria::crime_scene;
using Level = LevelDefinition::Level;
using velmoria::framework::VelmoriaRandom;
using velmoria::model::definitions::GameDifficulty;

// Checks the round that `state` holds now, so a level must have been set before the call:
// `getUsedLevel()` is dereferenced without a null check. The failed `ASSERT_EQ` leaves only this
// helper, and the calling test goes on with its next line.
void expectSolutionOnLevel(const CrimeSceneGameState& state, size_t count) {
    ASSERT_EQ(state.getSolution().size(), count);
    const auto held = LevelDefinition::getGameObjectsByLevel(*state.getUsedLevel());
    // The set holds pointers, so two entries count as one only when they are the same table row.
    // Ten drawn objects with one repeated would leave nine here and fail.
    std::set<const GameObjectType*> distinct(state.getSolution().begin(), state.getSolution().end());
    EXPECT_EQ(distinct.size(), count);
    for (const GameObjectType* t : state.getSolution())
        EXPECT_NE(std::find(held.begin(), held.end(), t), held.end()) << t->name().toUtf8();
}

// Covers both ways to get a round: the factory, which yields the first level of the difficulty,
// and a constructed state whose round and object count are passed to `setSolution`.
TEST(CrimeSceneState, RoundsUseTheirLevelsAndDistinctObjects) {
    struct Case {
        const CrimeSceneDifficulty* difficulty;
        const Level* first;
    };
    for (const Case& c : {Case{&CrimeSceneDifficulty::EASY, &Level::EASY_1}, Case{&CrimeSceneDifficulty::MEDIUM, &Level::MEDIUM_1},
                          Case{&CrimeSceneDifficulty::HARD, &Level::HARD_1}}) {
        // Each difficulty gets its own generator with the same seed, so no case depends on how
        // many numbers an earlier one drew.
        VelmoriaRandom random(17);
        auto state = CrimeSceneGameState::CrimeSceneGameStateFactory::createInstance(random, *c.difficulty);
        EXPECT_EQ(state->getUsedLevel(), c.first);
        EXPECT_EQ(state->getBonusSetting(), nullptr);
        // The expected count is read from the difficulty itself, so a change to that table does
        // not need a change here.
        expectSolutionOnLevel(*state, static_cast<size_t>(c.difficulty->getNumberOfObjects()));
    }
    VelmoriaRandom random(3);
    CrimeSceneGameState state(CrimeSceneDifficulty::MEDIUM, random);
    // Round 3 at MEDIUM picks `MEDIUM_3`, and the solution size is the 6 passed in, whatever count
    // the difficulty carries.
    state.setSolution(GameDifficulty::MEDIUM, 3, 6);
    EXPECT_EQ(state.getUsedLevel(), &Level::MEDIUM_3);
    expectSolutionOnLevel(state, 6);
}

TEST(CrimeSceneState, BonusDrawsLevelAndAmbienceEachRound) {
    VelmoriaRandom random(99);
    CrimeSceneGameState state(CrimeSceneDifficulty::BONUS, random);
    std::set<const Level*> levels;
    // Round numbers run to 40 although a fixed difficulty has no level for number 5. At BONUS the
    // level is drawn, so the round number sets no limit.
    for (int32_t round = 1; round <= 40; ++round) {
        state.setSolution(GameDifficulty::BONUS, round, 10);
        ASSERT_NE(state.getBonusSetting(), nullptr);
        const auto& kinds = state.getUsedLevel()->getBonusSoundsDefinition().getSoundsPath();
        // The ambience has to come from the level drawn in the same round. A setting left over
        // from the round before could belong to another level's list and would fail here.
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), state.getBonusSetting()), kinds.end());
        expectSolutionOnLevel(state, 10);
        levels.insert(state.getUsedLevel());
    }
    // At least seven of the twelve levels must turn up in forty rounds. The seed is fixed, so the
    // result is the same on each run.
    EXPECT_GT(levels.size(), 6u);
}

TEST(CrimeSceneState, SameSeedSameRounds) {
    // Records three bonus rounds as text: per round one string for level and ambience and eight
    // object names, 27 strings in all. Names rather than pointers make a mismatch readable, and
    // the order of the objects counts too.
    auto run = [](int64_t seed) {
        VelmoriaRandom random(seed);
        CrimeSceneGameState state(CrimeSceneDifficulty::BONUS, random);
        std::vector<std::string> seen;
        for (int32_t round = 2; round <= 4; ++round) {
            state.setSolution(GameDifficulty::BONUS, round, 8);
            seen.push_back(state.getUsedLevel()->name().toUtf8() + state.getBonusSetting()->name().toUtf8());
            for (const GameObjectType* t : state.getSolution()) seen.push_back(t->name().toUtf8());
        }
        return seen;
    };
    EXPECT_EQ(run(5), run(5));
    // One differing string among the 27 is enough to tell the seeds apart.
    EXPECT_NE(run(5), run(6));
}

TEST(CrimeSceneState, TablesOfDifficultyAndResults) {
    EXPECT_EQ(CrimeSceneDifficulty::getCrimeSceneDifficultyForGameDifficulty(GameDifficulty::TUTORIAL), nullptr);
    // BONUS has 7 objects in this table, while the bonus tests above ask for 10 and 8:
    // `setSolution` goes by its argument.
    EXPECT_EQ(CrimeSceneDifficulty::getCrimeSceneDifficultyForGameDifficulty(GameDifficulty::BONUS)->getNumberOfObjects(), 7);
    // The lookup takes the address of a result constant and can return null, hence the `ASSERT_NE`
    // before the keys are read.
    const ResultMapping* two = ResultMapping::getResultMappingForGameResult(&ResultMapping::GameResult::TWO_STAR);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getTextKey().toUtf8(), "score_2");
    EXPECT_EQ(two->getSoundName().toUtf8(), "sfx/score_rating_2.mp3");
}

}  // namespace

}  // namespace test_game_state
