#pragma once
// The office's screens on the screen host: the generated pack's folders of the office,
// the shared game-page assets and two pages are unpacked into the host's bundle, and
// the screens read them from there. Stand-ins are registered under the dotted names
// of the screens the office leads to; ranks come from a settable fake.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/User.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Hooks.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/ranks/UserRank.h"
#include "app/screens/OfficeModule.h"
#include "app/screens/ScreenNames.h"
#include "app/screens/screen/gamemenu/RankQueries.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/velmoria/Velmoria.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/office/product_stage.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace velmoria::office_test {

using ruv::make;
using ruv::Ref;
using ruv::String;
using Change = app::Velmoria::ChangeScreenEvent;

// Screens of other modules, by their registered names.
class StubScreen : public framework::AbstractVelmoriaScreen {};
class EncyclopediaStandIn : public StubScreen {};
class StatisticsStandIn : public StubScreen {};
class HallOfFameStandIn : public StubScreen {};
class ProfileStandIn : public StubScreen {};
class LoaderStandIn : public StubScreen {};
class TrailGameStandIn : public StubScreen {};
class InitialStandIn : public StubScreen {};

// Ranks as the screens ask for them: progress per game, a fixed rank otherwise.
class FakeRanks : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_NONE; }
    Ref<ranks::RankProgress> getGameRankProgress(const model::User&,
                                                 const model::definitions::GameDefinition& game) override {
        // The map is read under the lock, so a test that changes progress while a screen may be
        // asking should hold it too.
        std::lock_guard lk(lock);
        auto it = progress.find(game.number());
        // A game without an entry gets 0, 0, 10. With progress[game.number()] = {2, 5, 8} the
        // answer is built from 2, 5, 8 in that order.
        if (it == progress.end()) return make<ranks::RankProgress>(0, 0, 10);
        return make<ranks::RankProgress>(it->second[0], it->second[1], it->second[2]);
    }
    std::mutex lock;
    std::map<int32_t, std::array<int32_t, 3>> progress;
};

inline void registerStandIns() {
    static std::once_flag once;
    // Every test's SetUp comes through here, but the class registry lasts for the program, so the
    // definitions run once.
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        screens::registerOfficeScreenClasses();
        reflect::define<StubScreen>(u"test.office.StubScreen").base<framework::AbstractVelmoriaScreen>();
        reflect::define<EncyclopediaStandIn>(screens::ENCYCLOPEDIA_SCREEN).base<StubScreen>();
        reflect::define<StatisticsStandIn>(screens::STATISTICS_SCREEN).base<StubScreen>();
        reflect::define<HallOfFameStandIn>(screens::HALL_OF_FAME_SCREEN).base<StubScreen>();
        reflect::define<ProfileStandIn>(screens::PROFILE_SCREEN).base<StubScreen>();
        reflect::define<LoaderStandIn>(screens::LOADER_SCREEN).base<StubScreen>();
        reflect::define<TrailGameStandIn>(framework::GameDefinition::ON_THE_TRAIL.getScreenClassName())
            .base<StubScreen>();
        // Defined for reflection but not passed to registerScreen: SetUp hands this class to the
        // services directly as the initial screen.
        reflect::define<InitialStandIn>(u"test.office.InitialStandIn").base<StubScreen>();
        shell::Utility::registerScreen<EncyclopediaStandIn>();
        shell::Utility::registerScreen<StatisticsStandIn>();
        shell::Utility::registerScreen<HallOfFameStandIn>();
        shell::Utility::registerScreen<ProfileStandIn>();
        shell::Utility::registerScreen<LoaderStandIn>();
        shell::Utility::registerScreen<TrailGameStandIn>();
        // The recorder's subclass names its base, or the bus finds no handler on it.
        { test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent> registersTheBase; }
        reflect::define<test::ScenarioRecorder>(u"test.office.ScenarioRecorder")
            .base<test::EventRecorder<framework::AbstractVelmoriaScreen::ScenarioStepEvent>>();
    });
}

// The generated Czech pack, unpacked once per program.
inline const std::filesystem::path& unpackedPack() {
    // The static's initialiser runs on the first call only; later calls return the same directory
    // without unzipping again.
    static const std::filesystem::path dir = [] {
        const std::filesystem::path download = std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle/download";
        std::filesystem::path zip;
        // rfind with position 0 tests for a prefix: "cs_1.zip" matches, "sk_1.zip" does not. If
        // several match, the last one visited wins, and the directory's order is unspecified.
        for (const auto& e : std::filesystem::directory_iterator(download))
            if (e.path().extension() == ".zip" && e.path().filename().string().rfind("cs_", 0) == 0) zip = e.path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmoria-office-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, hence the mutable string and
        // data().
        std::filesystem::path out = ::mkdtemp(tmpl.data());
        loader::VelmoriaAssetsUtil::unzip(zip, out);
        // Removal belongs to the program's end and not to a fixture's TearDown, because later
        // tests still copy folders from here, as AboutTest does with its own.
        class RemoveAtEnd : public ::testing::Environment {
        public:
            explicit RemoveAtEnd(std::filesystem::path dir) : dir_(std::move(dir)) {}
            void TearDown() override {
                // With an error code passed in, a failed removal does not throw out of the
                // tear-down.
                std::error_code ec;
                std::filesystem::remove_all(dir_, ec);
            }

        private:
            std::filesystem::path dir_;
        };
        ::testing::AddGlobalTestEnvironment(new RemoveAtEnd(out));
        return out;
    }();
    return dir;
}

// A tap at a stage point (world units).
inline ruv::math::Vector2 toScreen(ruv::scene2d::Stage& stage, float x, float y) {
    ruv::math::Vector2 at(x, y);
    stage.stageToScreenCoordinates(at);
    return at;
}
inline void press(ruv::scene2d::Stage& stage, float x, float y, int32_t button = 0) {
    auto at = toScreen(stage, x, y);
    // The stage takes whole screen coordinates, so the converted point is cut toward zero: 512.8
    // arrives as 512.
    stage.touchDown(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, button);
}
inline void release(ruv::scene2d::Stage& stage, float x, float y, int32_t button = 0) {
    auto at = toScreen(stage, x, y);
    // Pointer 0, as in press, makes the two calls one gesture; pass the same button to both.
    stage.touchUp(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y), 0, button);
}
inline void tap(ruv::scene2d::Stage& stage, float x, float y) {
    // No frame runs between the two calls. For a drag or a long press, call press and release
    // separately and step the host in between.
    press(stage, x, y);
    release(stage, x, y);
}
// The stage point of an actor's centre.
inline ruv::math::Vector2 centreOf(ruv::scene2d::Actor& actor) {
    // Starts from the actor's own coordinates and converts through its parents, so the result
    // holds for the current layout and scroll position; ask again after either changes.
    ruv::math::Vector2 at(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.localToStageCoordinates(at);
    return at;
}

// A derived fixture calls this SetUp first and this TearDown last, since the host pointer and the
// database are ready only in between.
class OfficeTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerStandIns();
        host = &test::ScreenHost::get();
        host->openDatabase();
        // Clearing comes before the assignment below, or it would wipe the initial screen class as
        // well.
        host->services().clear();
        host->services().initialScreenClass = &ruv::Class::of<InitialStandIn>();
        static bool copied = false;
        if (!copied) {
            // Set before the copying starts, so a copy that throws is not tried again by the next
            // test.
            copied = true;
            const std::string pack = unpackedPack().string();
            for (const char* folder : {"screen/officemenu", "screen/gamepage", "screen/onthetrialpage",
                                       "screen/robberypage"})
                host->copyBundleDir(pack, folder);
            // Fonts and the toolkit's button pictures are files of the bundle.
            for (const char* folder : {"font", "gfx"})
                host->copyBundleDir(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle", folder);
            loader::ApplicationFontManager::getInstance().load();
            auto& textures = loader::ApplicationInternalTextureManager::getInstance();
            textures.load();
            // Waits for the textures here, so that no test begins with them half loaded.
            textures.finishLoading();
        }
        ranksService = make<FakeRanks>();
        ranks::IRankService::set(ranksService);
        // The lambda holds this fixture's address, which is why TearDown must take it out before
        // the fixture dies.
        shell::VelmoriaSettings::services().isHighestRank = [this](const model::User&) { return highestRank.load(); };
        user = host->createUser();
        host->selectUser(user);
        auto settings = shell::VelmoriaSettings::getInstance();
        // The setting can only be toggled here, so it is read first; a blind toggle would mute
        // every second test.
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        // The recorders start last, so events caused by creating and selecting the user are not
        // counted.
        steps = test::ScenarioRecorder::start();
        changes = test::EventRecorder<Change>::start();
    }
    void TearDown() override {
        changes->stop();
        steps->stop();
        host->dispose();
        // A few frames let the disposed screen finish while the rank services and the database are
        // still in place; both go only afterwards.
        host->settle(3);
        // The check is static and would otherwise carry over from a test that set it.
        screens::gamemenu::RankQueries::setNewGameCheck(nullptr);
        shell::VelmoriaSettings::services().isHighestRank = nullptr;
        ranks::IRankService::set(nullptr);
        host->closeDatabase();
    }
    // The sqlite3 tool's answer about the host's database.
    std::string sql(const std::string& query) { return test::sqliteCli(host->databaseFile(), query); }
    ruv::backend::HeadlessHarness& harness() { return host->harness(); }
    // Changes to that class published so far.
    size_t changesTo(const ruv::Class& cls) {
        size_t n = 0;
        // Adds 1 for each event whose class pointer equals cls; a change to a subclass does not
        // count.
        for (const auto& e : changes->events()) n += e->getScreen() == &cls;
        return n;
    }
    // A finished game of the selected user with the given stars.
    void storeGame(const model::definitions::GameDefinition& game, const model::definitions::GameDifficulty& difficulty,
                   int64_t start, const model::definitions::GameResultDefinition& stars) {
        // The game is ended 1000 after its start, so a start of 5000 ends at 6000.
        test::storeFinishedGame(user, game, difficulty, start, stars);
    }

    test::ScreenHost* host = nullptr;
    Ref<FakeRanks> ranksService;
    Ref<model::User> user;
    // Atomic because the service callback may read it on another thread while the test changes it.
    std::atomic<bool> highestRank{false};
    Ref<test::ScenarioRecorder> steps;
    Ref<test::EventRecorder<Change>> changes;
};

}  // namespace velmoria::office_test
