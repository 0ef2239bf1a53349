/*
 * Fits a world of fixed width to the screen by letting its height vary, then lowers the camera so
 * that the minimum-height scene sits in the middle. update() works out the world height and the
 * offset, stores the screen bounds and ends in apply(), which reads all of them to place the
 * camera.
 */
#include "app/ui/XFillViewport.h"

#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace velmoria::ui {

using shell::Log;
using shell::VelmoriaSettings;
using ruv::String;
namespace num = ruv::num;

XFillViewport::XFillViewport() {
    // update() divides the current world width by the screen's ratio, so a width has to be set
    // before its first call.
    setWorldSize(VelmoriaSettings::getWorldSize(), VelmoriaSettings::getMinWorldHeight());
    setCamera(ruv::make<ruv::graphics::OrthographicCamera>());
    Log::info(getClass(), String(u"Viewport size: ") + num::toString(num::f2i(getWorldWidth())) + u"x" +
                              num::toString(num::f2i(VelmoriaSettings::getMinWorldHeight())));
}

void XFillViewport::update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const float minHeight = VelmoriaSettings::getMinWorldHeight();
    const float maxHeight = VelmoriaSettings::getWorldSize();
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // At 1920x1080 the height is 1000 / 1.778 = 562.5, within the limits; at 1000x2000 it would be
    // 2000 and is cut to 1000.
    const float worldHeight = std::max(minHeight, std::min(getWorldWidth() / ratio, maxHeight));
    setWorldHeight(worldHeight);
    setWorldWidth(VelmoriaSettings::getWorldSize());
    // Half of the surplus height: (562.5 - 486) / 2 = 38.25.
    cameraYOffset = (worldHeight - minHeight) * 0.5f;
    setScreenBounds(0, 0, screenWidth, screenHeight);
    apply(centerCamera);
}

void XFillViewport::apply(bool centerCamera) {
    Log::info(getClass(), String(u"New viewport size (min: ") +
                              num::toString(num::f2i(VelmoriaSettings::getMinWorldHeight())) + u") position: " +
                              num::toString(getScreenX()) + u":" + num::toString(getScreenY()) + u" - bounds: " +
                              num::toString(getScreenWidth()) + u":" + num::toString(getScreenHeight()) +
                              u" - world: " + num::toString(getWorldWidth()) + u"x" +
                              num::toString(getWorldHeight()) + u" - y offset: " + num::toString(cameraYOffset));
    // The engine's apply sets GL, the camera's size and, when centring, its position;
    // the camera is lowered before the one update.
    Viewport::apply(false);
    Camera& camera = *getCamera();
    // Centring comes before the lowering, which it would otherwise overwrite: 281.25 - 38.25 =
    // 243, the middle of a scene 486 high.
    if (centerCamera) camera.position.set(getWorldWidth() / 2, getWorldHeight() / 2, 0);
    camera.position.y -= cameraYOffset;
    camera.update();
}

}  // namespace velmoria::ui
