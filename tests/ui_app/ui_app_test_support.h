#pragma once
// Toolkit tests: one headless application per test program (made on first use, ended
// after the last test) and settings created on it, so sound, level and geometry come
// from the real settings object.

#include "app/shell/BuildType.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Locale.h"
#include "engine/data/Timer.h"
#include "tests/support/NullListener.h"

#include <gtest/gtest.h>

namespace velmoria::test {

inline ruv::backend::HeadlessHarness& uiHarness() {
    static ruv::backend::HeadlessHarness* harness = nullptr;
    if (!harness) {
        harness = new ruv::backend::HeadlessHarness(ruv::make<ruv::test::NullListener>());
        harness->launch();
        harness->step();
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                shell::VelmoriaSettings::dispose();
                ruv::data::Timer::disposeThread();
                delete harness;
                harness = nullptr;
            }
        };
        ::testing::AddGlobalTestEnvironment(new End());
    }
    return *harness;
}

// The settings of a fresh install on the running application.
inline shell::VelmoriaSettings& uiSettings() {
    uiHarness();
    if (!shell::VelmoriaSettings::findInstance()) {
        shell::VelmoriaSettings::services() = {};
        shell::VelmoriaSettings::services().publish = [](const ruv::Ref<ruv::Object>&) {};
        shell::VelmoriaSettings::init(shell::BuildType::RELEASE, ruv::data::Locale(u"cs", u"CZ"), false, false,
                                      ruv::String(), false);
        shell::VelmoriaSettings::getInstance()->loadPreferences(false);
    }
    return *shell::VelmoriaSettings::getInstance();
}

}  // namespace velmoria::test
