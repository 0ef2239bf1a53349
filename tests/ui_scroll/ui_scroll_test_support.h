#pragma once
// Scroll, strip, drag and tile-map tests: the scene tests' headless application and
// stage, plus helpers for the product's settings and the fake clock.

#include "app/shell/VelmoriaSettings.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "tests/scene2d/scene_test_support.h"

#include <optional>

namespace velmoria::test {

using ruv::make;
using ruv::Ref;

// Reports a mobile device (or not) for the life of the object.
class DeviceKind {
public:
    explicit DeviceKind(bool mobile) : old(shell::VelmoriaSettings::services().applicationType) {
        shell::VelmoriaSettings::services().applicationType =
            mobile ? ruv::backend::Application::ApplicationType::iOS
                   : ruv::backend::Application::ApplicationType::Desktop;
    }
    ~DeviceKind() { shell::VelmoriaSettings::services().applicationType = old; }
    DeviceKind(const DeviceKind&) = delete;
    DeviceKind& operator=(const DeviceKind&) = delete;

private:
    std::optional<ruv::backend::Application::ApplicationType> old;
};

// A white drawable of the given minimum size, tinted by the batch colour.
inline Ref<ruv::scene2d::utils::Drawable> whiteDrawable(float minWidth, float minHeight) {
    auto drawable = make<ruv::scene2d::utils::TextureRegionDrawable>(
        make<ruv::g2d::TextureRegion>(ruv::test::whiteTexture()));
    drawable->setMinWidth(minWidth);
    drawable->setMinHeight(minHeight);
    return drawable;
}

// Advances the fake clock by whole milliseconds.
inline void advanceMillis(int64_t millis) { ruv::test::sceneHarness().advanceClock(millis * 1000000); }

}  // namespace velmoria::test
