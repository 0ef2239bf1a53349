#pragma once
// Screens and a probe game that record their hooks, registered under dotted names
// the name rule reads, and a fixture that hosts them on a fresh database.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/game/GameServices.h"
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/seed/SeedSource.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/utils/reflect/Define.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmoria::test {

using framework::AbstractVelmoriaGame;
using framework::AbstractVelmoriaScreen;
using ruv::make;
using ruv::Ref;
using ruv::String;

// A plain screen: keeps what its hooks saw.
class ProbeScreen : public AbstractVelmoriaScreen {
public:
    std::vector<std::string> calls;
    State loadedState;
    State keysToStore;
    bool failData = false;
    std::atomic<int> dataCalls{0};

    ruv::String prepareScreenTextResourcesAssetName() override { return ruv::String(); }

protected:
    ruv::Ref<ruv::Object> prepareScreenData(State&) override {
        ++dataCalls;
        if (failData) throw std::runtime_error("broken data");
        return ruv::make<ruv::Object>();
    }
    void screenLoaded(const State& state) override {
        calls.push_back("loaded");
        loadedState = state;
    }
    void screenVisible(const State&) override { calls.push_back("visible"); }
    void screenPaused(State& state) override {
        calls.push_back("paused");
        for (auto& [k, v] : keysToStore) state[k] = v;
    }
    void screenResumed() override { calls.push_back("resumed"); }
    void screenDisposed() override { calls.push_back("disposed"); }
};

// A screen that needs sound (as the crime-scene game does).
class LoudScreen : public ProbeScreen {
public:
    bool isSoundMandatory() override { return true; }
};

// A screen whose class has no "screen" in its name.
class Nameless : public ProbeScreen {};

// The probe game: plays the dark house's row; a test stores scores and ends it.
class ProbeGame : public AbstractVelmoriaGame {
public:
    std::vector<std::string> calls;
    ruv::String prepareScreenTextResourcesAssetName() override { return ruv::String(); }
    void storeExampleScores(const model::definitions::GameResultDefinition& result) {
        auto* resolver = getGameDefinition()->getCurrentGameScoreResolver();
        auto* difficulty = getGameDifficulty().getDifficultyDefinition();
        if (difficulty->number() == 0)
            difficulty = model::definitions::DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(1);
        setGameScores(resolver->getExampleScoreForGameResult(difficulty, &result).get());
    }

protected:
    void gameLoaded(const State&) override { calls.push_back("gameLoaded"); }
    void gameVisible() override { calls.push_back("gameVisible"); }
    void gameResumed() override { calls.push_back("gameResumed"); }
    void gamePaused(State& state) override {
        calls.push_back("gamePaused");
        state[u"probe_key"] = u"kept";
    }
    void gameEnd() override { calls.push_back("gameEnd"); }
    void gameDisposed() override { calls.push_back("gameDisposed"); }
};

// The table of games as far as the probe needs it; results are announced as steps.
class ProbeGameServices : public framework::GameServices {
public:
    const model::definitions::GameDefinition* definitionFor(const ruv::Class& cls) override {
        if (&cls == &ruv::Class::of<ProbeGame>()) return &model::definitions::GameDefinition::IN_THE_DARKNESS;
        return nullptr;
    }
    void showResultDialog(AbstractVelmoriaGame& game) override {
        ++resultDialogs;
        const auto* result = game.getGameResult();
        lastStars = result ? result->getStarCount() : -1;
        AbstractVelmoriaScreen::publishScenarioStep(u"victory dialog ready");
    }
    std::atomic<int> resultDialogs{0};
    std::atomic<int> lastStars{-1};
};

// A class standing in for the initial screen and one for the main menu.
class InitialStandIn : public ruv::Object {};
class MenuStandIn : public ruv::Object {};

inline void registerProbeClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        framework::registerGameClasses();
        reflect::define<ProbeScreen>(u"cz.pelnor.velmoria.screen.probe.ProbeScreen").base<AbstractVelmoriaScreen>();
        reflect::define<LoudScreen>(u"cz.pelnor.velmoria.screen.loud.LoudScreen").base<ProbeScreen>();
        reflect::define<Nameless>(u"cz.pelnor.velmoria.other.Nameless").base<ProbeScreen>();
        reflect::define<ProbeGame>(u"cz.pelnor.velmoria.game.games.inthedarkness.DaZozUvodudadGame")
            .base<AbstractVelmoriaGame>();
        reflect::define<InitialStandIn>(u"test.InitialStandIn");
        reflect::define<MenuStandIn>(u"test.MenuStandIn");
    });
}

// A fresh database and host per test; a selected user unless the test clears it.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbeClasses();
        host = &ScreenHost::get();
        host->openDatabase();
        host->services().clear();
        host->services().initialScreenClass = &ruv::Class::of<InitialStandIn>();
        host->services().mainMenuClass = &ruv::Class::of<MenuStandIn>();
        gameServices = make<ProbeGameServices>();
        framework::GameServices::set(gameServices);
        framework::SeedSource::fix(std::nullopt);
        AbstractVelmoriaScreen::resetSyncTimers();
        AbstractVelmoriaGame::setScoreWaitLimit(AbstractVelmoriaGame::DEFAULT_SCORE_WAIT_LIMIT_MS);
        user = host->createUser();
        host->selectUser(user);
        auto settings = shell::VelmoriaSettings::getInstance();
        if (settings->isSoundMuted()) settings->toggleSoundMute();
    }
    void TearDown() override {
        host->dispose();
        host->settle(3);
        framework::GameServices::set(nullptr);
        host->closeDatabase();
    }
    // The stored screen state rows as "screen|key=value" lines (sqlite3 tool).
    std::string storedState();
    ruv::backend::HeadlessHarness& harness() { return host->harness(); }

    ScreenHost* host = nullptr;
    Ref<ProbeGameServices> gameServices;
    Ref<model::User> user;
};

// The sqlite3 command-line tool as an outside reader of the database files.
inline std::string sqlite(const std::string& file, const std::string& sql) {
    std::string script = file + ".sql";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs(sql.c_str(), f);
        std::fclose(f);
    }
    std::string out;
    std::string cmd = "sqlite3 -batch '" + file + "' < '" + script + "' 2>&1";
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    std::remove(script.c_str());
    return out;
}

inline std::string FrameworkTest::storedState() {
    return sqlite(host->databaseFile(), "SELECT screen || '|' || key || '=' || value FROM screen_state ORDER BY key;");
}

}  // namespace velmoria::test
