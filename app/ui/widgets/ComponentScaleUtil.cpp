/*
 * Classes the display as small or not from one ratio, asking an installed probe first and the
 * graphics service otherwise.
 */
#include "app/ui/widgets/ComponentScaleUtil.h"

#include "app/shell/Holder.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"

#include <cmath>

namespace velmoria::ui {

void ComponentScaleUtil::setProbe(ruv::Ref<ThresholdProbe> probe) {
    shell::Holder<ThresholdProbe>::set(std::move(probe));
}

bool ComponentScaleUtil::isUnderThreshold(float height, float density) {
    // Height 1000 at density 2 gives 500 and a ratio of 3, just under the threshold; height 1200
    // gives 2.5 and is not.
    const float ratio = REFERENCE_WIDTH / (height / density);
    return std::isnan(ratio) || ratio >= SCALE_DIFFERENCE_LIMIT;
}

bool ComponentScaleUtil::isUnderThreshold() {
    if (auto probe = shell::Holder<ThresholdProbe>::get()) return probe->isUnderThreshold();
    using ruv::backend::Ruv;
    auto* graphics = Ruv::graphics;
    // Without a graphics service there is nothing to measure, so the normal layout applies.
    if (!graphics) return false;
    const bool ios = Ruv::app && Ruv::app->getType() == ruv::backend::Application::ApplicationType::iOS;
    const float height = static_cast<float>(ios ? graphics->getBackBufferHeight() : graphics->getHeight());
    return isUnderThreshold(height, graphics->getDensity());
}

}  // namespace velmoria::ui
