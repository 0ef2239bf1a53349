#pragma once
// The viewport of every stage: always the whole screen, always 1000 world units wide,
// the visible height following the screen between 486 and 1000 units. The scene keeps
// its vertical centre at the screen's centre; the bands above and below it are
// getCameraYOffset() high. Main thread only.

#include "engine/scene2d/viewport/Viewport.h"

#include <cstdint>

namespace velmoria::ui {

class XFillViewport : public ruv::scene2d::viewport::Viewport {
public:
    XFillViewport();

    using Viewport::apply;
    using Viewport::update;
    void apply(bool centerCamera) override;
    // A non-positive size (a window not laid out yet) is ignored: it would make the
    // world height NaN.
    void update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) override;

    float getCameraYOffset() const noexcept { return cameraYOffset; }

private:
    float cameraYOffset = 0;
};

}  // namespace velmoria::ui
