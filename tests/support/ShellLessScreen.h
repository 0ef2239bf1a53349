#pragma once
// What a program without the shell does in its place, for the tests' screen host and the
// screen benchmarks alike: the settings set up, a screen made current and shown as the
// shell's screen change would, hidden and disposed again, and frames that leave the
// other threads some real time. No test framework here: benchmarks include it too.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/shell/BuildType.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Locale.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace velmoria::test {

// The shell's record of the current screen, set as its screen change would.
struct CurrentScreen : app::VelmoriaApplication {
    static void set(const ruv::Ref<shell::IVelmoriaScreen>& screen) { setActualScreen(screen); }
};

// The settings of a release build in Czech with their services reset (events go
// nowhere) and then changed by `adjust`, the preferences read.
inline void initShellLessSettings(const std::function<void(shell::VelmoriaSettings::Services&)>& adjust = {}) {
    using shell::VelmoriaSettings;
    VelmoriaSettings::services() = {};
    VelmoriaSettings::services().publish = [](const ruv::Ref<ruv::Object>&) {};
    if (adjust) adjust(VelmoriaSettings::services());
    VelmoriaSettings::init(shell::BuildType::RELEASE, ruv::data::Locale(u"cs", u"CZ"), false, false, ruv::String(),
                           false);
    VelmoriaSettings::getInstance()->loadPreferences(true);
}

// Makes the screen current and shows it at width x height.
inline void showAsCurrent(const ruv::Ref<framework::AbstractVelmoriaScreen>& screen, int32_t width, int32_t height) {
    CurrentScreen::set(screen);
    screen->getInputProcessor();
    screen->show();
    screen->resize(width, height);
}

// Clears the current screen, then hides and disposes the one that was shown.
inline void hideAndDispose(const ruv::Ref<framework::AbstractVelmoriaScreen>& shown) {
    CurrentScreen::set(nullptr);
    shown->hide();
    shown->dispose();
}

// One harness frame, then a millisecond of real time: frames on the fake clock take
// none, and the bus and the loaders' threads need some.
inline void stepAndRest(ruv::backend::HeadlessHarness& harness) {
    harness.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace velmoria::test
