/*
 * Saves the application type held in the shared settings services, sets iOS or Desktop in its
 * place, and puts the saved value back on destruction.
 */
#pragma once
// The device kind the product reports, overridden for a test's lifetime.

#include "app/shell/VelmoriaSettings.h"

#include <optional>

namespace crime_scene_test {

class DeviceKind {
public:
    explicit DeviceKind(bool mobile) : old(velmoria::shell::VelmoriaSettings::services().applicationType) {
        velmoria::shell::VelmoriaSettings::services().applicationType =
            mobile ? ruv::backend::Application::ApplicationType::iOS : ruv::backend::Application::ApplicationType::Desktop;
    }
    ~DeviceKind() { velmoria::shell::VelmoriaSettings::services().applicationType = old; }
    DeviceKind(const DeviceKind&) = delete;
    DeviceKind& operator=(const DeviceKind&) = delete;

private:
    // Optional, so a type that was unset before the override is unset again afterwards.
    std::optional<ruv::backend::Application::ApplicationType> old;
};

}  // namespace crime_scene_test
