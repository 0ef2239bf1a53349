#pragma once
// The whole product on the headless harness: the generated bundle and its pack, the
// real loaders, storage, menus and dialogs, on a home of the caller's or a fresh one.
// Shared by the tests that drive the product and by the benchmarks that time it.

#include "app/framework/screen/ScreenServices.h"
#include "product/ProductApplication.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Locale.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace velmoria::test {

struct ProductHost {
    ruv::Ref<app::Velmoria> app;
    std::unique_ptr<ruv::backend::HeadlessHarness> harness;

    // Starts the product in that language at that size; an empty home is a fresh one of
    // the harness's own. False when the build has no generated bundle.
    bool start(const ruv::data::Locale& locale, const std::string& home, int32_t width, int32_t height) {
        const std::filesystem::path bundle = std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
        if (!std::filesystem::is_directory(bundle)) return false;
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        ::unsetenv("VELMORIA_ASSETS_URL");
        shell::VelmoriaSettings::services() = {};
        app = ruv::make<app::Velmoria>(ruv::String(u"release"), locale,
                                       app::Velmoria::SQLConnectionType{ruv::String(u"sqlite"), ruv::String(u"")},
                                       ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                       ruv::make<shell::LinuxFileSystemManager>(), nullptr, ruv::String(), true, false,
                                       false, ruv::String());
        product::configureApplication(*app);
        ruv::backend::HeadlessOptions options;
        options.device.widthPoints = width;
        options.device.heightPoints = height;
        options.device.scale = 1;
        options.home = home;
        harness = std::make_unique<ruv::backend::HeadlessHarness>(app, ruv::backend::IOSApplicationConfiguration{},
                                                                  options);
        harness->launch();
        return true;
    }

    // Tears the whole application down.
    void stop() {
        harness.reset();
        app = nullptr;
        shell::VelmoriaSettings::services() = {};
    }
};

}  // namespace velmoria::test
