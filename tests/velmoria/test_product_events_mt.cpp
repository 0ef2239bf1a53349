// Bus events of the layers below the application, delivered on dispatcher threads:
// the loader screen's termination request stops the pack manager and ends the
// application on the main thread; a profile's new server identifier reaches the
// selected user's copy on the main thread. Real layers on the headless harness.

#include "app/loader/AssetsManagerEvents.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/model/db/UserDAO.h"
#include "app/model/sync/SyncWork.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/velmoria/ProductServices.h"
#include "tests/velmoria/velmoria_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <filesystem>
#include <memory>

namespace velmoria::app::test_product_events_mt {
namespace {

using namespace velmoria::test;
namespace fs = std::filesystem;

TEST(ProductEvents, TerminationAndNewIdentifierReachTheMainThread) {
    registerTestScreens();
    // The test build's generated tree (the threading build reads that one too).
    fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    ASSERT_TRUE(fs::is_directory(bundle));
    ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
    ::unsetenv("VELMORIA_ASSETS_URL");
    shell::VelmoriaSettings::services() = {};
    auto app = ruv::make<Velmoria>(String(u"release"), ruv::data::Locale(u"cs", u"CZ"),
                                   Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                   ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                   ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                   String());
    app->services().loaderScreen = &ruv::Class::of<LoaderScreen>();
    app->services().initialScreen = &ruv::Class::of<OfficeScreen>();
    std::atomic<int> exits{0};
    std::atomic<bool> exitOffMain{false};
    std::thread::id mainThread = std::this_thread::get_id();
    app->services().exitApplication = [&] {
        if (std::this_thread::get_id() != mainThread) exitOffMain = true;
        exits++;
    };
    // No font pages: the software GL driver generates their mipmaps on threads of its
    // own, which the race detector cannot see into; the fonts play no part here.
    std::vector<std::string> polls;
    app->services().steps.fonts = ruv::make<FakeStep>("fonts", &polls);
    ProductServices::install(*app);
    {
        ruv::backend::HeadlessHarness harness(app);
        harness.launch();
        ASSERT_TRUE(stepUntil(harness, [&] { return app->isLoadingComplete(); }, 2400));

        // A new identifier for the selected profile: its copy follows, on the main thread.
        Ref<model::User> ema = model::db::UserDAO::createUser(String(u"Ema"), 9, nullptr, String(u"1"), String(u"E"));
        ASSERT_TRUE(ema && ema->getId());
        shell::VelmoriaSettings::getInstance()->changeUser(ema);
        ASSERT_TRUE(stepUntil(harness, [&] { return shell::VelmoriaSettings::getInstance()->getSelectedUser() != nullptr; }));
        Ref<model::User> selected = shell::VelmoriaSettings::getInstance()->getSelectedUser();
        String uuid(u"3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44");
        shell::bus::ApplicationBus::getInstance().publishAsync(
            ruv::make<model::sync::PushDataToServer::UserUuidUpdatedEvent>(*ema->getId(), uuid));
        ASSERT_TRUE(stepUntil(harness, [&] { return selected->getUuid() == uuid; }));

        // The loader screen's back key: the pack manager stops, the application ends.
        Ref<loader::VelmoriaAssetsManager> pack = ProductServices::currentAssetsManager();
        ASSERT_TRUE(pack);
        shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<loader::ApplicationTerminatedEvent>());
        ASSERT_TRUE(stepUntil(harness, [&] { return exits.load() == 1; }));
        EXPECT_TRUE(pack->isApplicationTerminated());
        EXPECT_FALSE(exitOffMain.load());
    }
    shell::VelmoriaSettings::services() = {};
}

}  // namespace
}  // namespace velmoria::app::test_product_events_mt
