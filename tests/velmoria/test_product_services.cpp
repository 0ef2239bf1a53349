// Start-up with the real layers on the headless harness: the generated bundle, a
// fresh sandbox home, the real database, resource loaders and asset-pack check. The
// bundled pack is unpacked and checked, the loaders finish, the pack's events reach
// the application bus, the saved screen of a selected user comes back through a fade,
// and logging out clears it.

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/AssetsManagerEvents.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/velmoria/ProductServices.h"
#include "tests/shell/shell_test_support.h"
#include "tests/velmoria/velmoria_test_support.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace velmoria::app {
namespace {

using namespace velmoria::test;
using ruv::backend::HeadlessHarness;
using ruv::data::Locale;
namespace fs = std::filesystem;

// The bundle the build generated beside the test programs.
fs::path generatedBundle() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets/bundle"; }

// Counts the asset-pack events the bus delivers.
class PackEventSpy : public ruv::Object {
public:
    void onPackEvent(Ref<loader::AssetsManagerEvent> event) {
        std::lock_guard l(lock);
        types.push_back(event->getEventType());
    }
    int count(loader::AssetsManagerEvent::AssetsManagerEventType type) {
        std::lock_guard l(lock);
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }
    std::mutex lock;
    std::vector<loader::AssetsManagerEvent::AssetsManagerEventType> types;
};

class ProductStartupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerTestScreens();
        ruv::utils::reflect::define<PackEventSpy>(u"test.velmoria.PackEventSpy")
            .method(u"onPackEvent", &PackEventSpy::onPackEvent, ruv::utils::reflect::Modifier::Public,
                    {shell::bus::handler()});
    }
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(generatedBundle())) << generatedBundle();
        ::setenv("VELMORIA_BUNDLE", generatedBundle().c_str(), 1);
        ::unsetenv("VELMORIA_ASSETS_URL");
        shell::VelmoriaSettings::services() = {};
        app = ruv::make<Velmoria>(String(u"release"), Locale(u"cs", u"CZ"),
                                  Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                  ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                  ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                  String());
        app->services().loaderScreen = &ruv::Class::of<LoaderScreen>();
        app->services().initialScreen = &ruv::Class::of<OfficeScreen>();
        ProductServices::install(*app);
        spy = ruv::make<PackEventSpy>();
        shell::bus::ApplicationBus::getInstance().subscribe(spy);
        harness = std::make_unique<HeadlessHarness>(app);
        harness->launch();
    }
    void TearDown() override {
        shell::bus::ApplicationBus::getInstance().unsubscribe(spy);
        harness.reset();
        shell::VelmoriaSettings::services() = {};
    }
    const ruv::Class* current() { return VelmoriaApplication::getActualScreenClass(); }

    Ref<Velmoria> app;
    Ref<PackEventSpy> spy;
    std::unique_ptr<HeadlessHarness> harness;
};

TEST_F(ProductStartupTest, BundledPackIsUnpackedAndEveryLoaderFinishes) {
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }, 2400));
    // The database is open and at the current schema.
    ASSERT_TRUE(model::db::VelmoriaStorage::isInitialized());
    EXPECT_EQ(model::db::DatabaseManager::getDatabaseVersion(), model::db::DatabaseManager::VersionScript::getLastVersion());
    // The pack's tree is in place and the shared resources answer.
    Ref<loader::VelmoriaAssetsManager> pack = ProductServices::currentAssetsManager();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->getLanguage(), String(u"cs"));
    EXPECT_TRUE(loader::ApplicationAtlasManager::getInstance().getTextureRegion(String(u"ui/back_button")));
    EXPECT_TRUE(loader::ApplicationFontManager::getInstance().isLoaded());
    EXPECT_FALSE(loader::ApplicationTextManager::getInstance().getText(String(u"system_yes")).isEmpty());
    // Its progress reached the application bus: the check began and finished once.
    using Type = loader::AssetsManagerEvent::AssetsManagerEventType;
    ASSERT_TRUE(stepUntil(*harness, [&] { return spy->count(Type::LoadFinished) == 1; }, 60));
    EXPECT_GE(spy->count(Type::AssetCheckStarted), 1);
    EXPECT_EQ(spy->count(Type::DownloadFailed), 0);
    // No user: the loader stays.
    harness->step(10);
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>());
}

TEST_F(ProductStartupTest, SavedScreenOfTheSelectedUserAndLogout) {
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isLoadingComplete(); }, 2400));
    auto& storage = model::db::VelmoriaStorage::getInstance();
    Ref<model::User> ema = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E"));
    ASSERT_TRUE(ema);
    storage.saveScreenState(String(u"test.velmoria.SavedScreen"), {{String(u"page"), String(u"2")}}, ema.get());

    shell::VelmoriaSettings::getInstance()->changeUser(ema);
    ASSERT_TRUE(stepUntil(*harness, [&] {
        return current() == &ruv::Class::of<SavedScreen>() && !app->isTransitionRunning();
    }));
    EXPECT_EQ(pixel(*harness, frameWidth() / 2, frameHeight() / 2), (std::array<int, 3>{255, 0, 0}));

    // Logging out clears the saved state: the next selection gets the initial screen.
    shell::VelmoriaSettings::services().showLogoutDialog = [](const Ref<model::User>&, std::function<void(bool)> answer) {
        answer(true);
    };
    shell::VelmoriaSettings::getInstance()->changeUser(nullptr);
    ASSERT_TRUE(stepUntil(*harness, [&] { return storage.getSavedScreenName(ema.get()).isNull(); }));
}

}  // namespace
}  // namespace velmoria::app
