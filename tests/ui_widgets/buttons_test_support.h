#pragma once
// Buttons on a pixel stage: taps through the stage's own input, the small-screen
// state through a probe, the bus classes registered once.

#include "app/shell/bus/ApplicationBus.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "tests/ui_widgets/widgets_test_support.h"

#include <atomic>

namespace velmoria::widgets_test {

class Probe : public ui::ComponentScaleUtil::ThresholdProbe {
public:
    std::atomic<bool> under{false};
    bool isUnderThreshold() override { return under.load(); }
};

// Installs a probe for the test's lifetime (above the threshold at first).
struct SmallScreen {
    Ref<Probe> probe = make<Probe>();
    SmallScreen() {
        env();
        shell::bus::registerApplicationBusClasses();
        app::registerApplicationClasses();
        ui::registerButtonClasses();
        ui::ComponentScaleUtil::setProbe(probe);
    }
    ~SmallScreen() { ui::ComponentScaleUtil::setProbe(nullptr); }
    void set(bool under) { probe->under = under; }
};

// A tap at a world point of a pixel stage (screen rows count from the top).
inline void press(ruv::scene2d::Stage& stage, float x, float y, int32_t button = 0) {
    stage.touchDown(static_cast<int32_t>(x), SCREEN_H - static_cast<int32_t>(y), 0, button);
}
inline void release(ruv::scene2d::Stage& stage, float x, float y, int32_t button = 0) {
    stage.touchUp(static_cast<int32_t>(x), SCREEN_H - static_cast<int32_t>(y), 0, button);
}
inline void tap(ruv::scene2d::Stage& stage, float x, float y, int32_t button = 0) {
    press(stage, x, y, button);
    release(stage, x, y, button);
}

}  // namespace velmoria::widgets_test
