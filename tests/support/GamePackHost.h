#pragma once
// The set-up a game's play-through shares: the generated Czech pack unpacked where
// games read their assets, the bundle's pictures, fonts and texts in the host's
// bundle, the application atlas loaded, the result services installed, the seed fixed,
// a fresh database with a selected user, and the scenario steps recorded; all of it
// undone after the test.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/result/GameResultServices.h"
#include "app/model/User.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmoria::model::definitions {
class GameDefinition;
class GameDifficulty;
}  // namespace velmoria::model::definitions

namespace velmoria::test {

// Unpacks the generated Czech pack into the external storage: once per program, or
// again (over what a test changed there) when asked.
void unpackCzechPack(bool again = false);

class GamePackTest : public ::testing::Test {
protected:
    explicit GamePackTest(int64_t seed, ScreenHostOptions options = {}) : seed_(seed), options_(options) {}

    void SetUp() override;
    void TearDown() override;

    // Saves the difficulty as the user's choice for the game, shows the game loaded and
    // visible, and opens the dialog factory on its stage.
    void showGame(const ruv::Ref<framework::AbstractVelmoriaScreen>& game,
              const model::definitions::GameDefinition& definition, const model::definitions::GameDifficulty& difficulty);
    // Shows the game loaded and visible, with the dialog factory on its stage.
    void showGame(const ruv::Ref<framework::AbstractVelmoriaScreen>& game);
    // Disposes the dialog factory, if it is open.
    static void disposeDialogs();

    ScreenHost* host = nullptr;
    ruv::Ref<framework::GameResultServices> services;
    ruv::Ref<model::User> user;
    ruv::Ref<ScenarioRecorder> steps;

private:
    int64_t seed_;
    ScreenHostOptions options_;
};

}  // namespace velmoria::test
