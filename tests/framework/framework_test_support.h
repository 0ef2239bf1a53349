#pragma once
// Screens and a probe game that record their hooks, registered under dotted names
// the name rule reads, and a fixture that hosts them on a fresh database.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/game/GameServices.h"
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/seed/SeedSource.h"
#include "app/menu/menu/MenuEventOrder.h"
#include "app/menu/menu/MenuPauseEvent.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "tests/model_db/DbTestSupport.h"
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
    bool withTexts = false;
    std::atomic<bool> textsDoneBeforeData{false};

    ruv::String prepareScreenTextResourcesAssetName() override {
        return withTexts ? AbstractVelmoriaScreen::prepareScreenTextResourcesAssetName() : ruv::String();
    }

protected:
    ruv::Ref<ruv::Object> prepareScreenData(State&) override {
        ++dataCalls;
        textsDoneBeforeData = isTextLoadingDone();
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
    void screenResized(int32_t, int32_t) override { calls.push_back("resized"); }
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
    // A red picture over the whole scene that fades out over half a second.
    bool drawRed = false;
    ruv::String prepareScreenTextResourcesAssetName() override { return ruv::String(); }
    void storeExampleScores(const model::definitions::GameResultDefinition& result) {
        auto* resolver = getGameDefinition()->getCurrentGameScoreResolver();
        auto* difficulty = getGameDifficulty().getDifficultyDefinition();
        if (difficulty->number() == 0)
            difficulty = model::definitions::DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(1);
        setGameScores(resolver->getExampleScoreForGameResult(difficulty, &result).get());
    }

protected:
    void gameLoaded(const State&) override {
        calls.push_back("gameLoaded");
        if (!drawRed) return;
        auto image = ruv::make<ruv::ui::Image>(getColorTextureRegion(ruv::graphics::Color(1, 0, 0, 1)));
        setActorToFullScene(*image);
        image->addAction(ruv::scene2d::actions::Actions::fadeOut(0.5f));
        getStage()->addActor(image);
    }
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
    bool hasTutorial(const model::definitions::GameDefinition&) override { return tutorial; }
    void showResultDialog(AbstractVelmoriaGame& game) override {
        ++resultDialogs;
        const auto* result = game.getGameResult();
        lastStars = result ? result->getStarCount() : -1;
        AbstractVelmoriaScreen::publishScenarioStep(u"victory dialog ready");
    }
    std::atomic<bool> tutorial{true};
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

// A menu's pause event numbered as the menus number theirs: the bus's two dispatchers
// may hand events over swapped, and only the numbers keep the last one last.
inline Ref<menu::MenuPauseEvent> menuPauseEvent(bool pause) {
    return make<menu::MenuPauseEvent>(pause, menu::MenuEventOrder::next());
}

// FakeMusic (an engine music that only remembers what was asked of it) is the host's.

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
inline std::string sqlite(const std::string& file, const std::string& sql) { return sqliteCli(file, sql); }

inline std::string FrameworkTest::storedState() {
    return sqlite(host->databaseFile(), "SELECT screen || '|' || key || '=' || value FROM screen_state ORDER BY key;");
}

}  // namespace velmoria::test
