/*
 * Gives the profile screens their region images and their screen changes, which are posted on the
 * application bus instead of being carried out in the caller.
 */
#include "app/menu/screen/createuser/ScreenParts.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/shell/Log.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/ui/ScaleUtil.h"
#include "app/velmoria/Velmoria.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/g2d/TextureRegion.h"

namespace velmoria::menu::createuser {

ruv::Ref<ruv::ui::Image> imageToWidth(const ruv::Ref<ruv::g2d::TextureRegion>& region, float width, float x, float y) {
    // Callers add listeners and set positions on the result without a check, so a missing region
    // must still give an image.
    if (!region) return ruv::make<ruv::ui::Image>();
    return ui::ScaleUtil::createImageWidthPosition(region, width, x, y);
}

void changeScreenTo(const ruv::Class* screen, const ruv::String& name) {
    // With a null class nothing is posted, so the current screen stays.
    if (!screen) {
        shell::Log::err(ruv::String(u"ProfileScreens"), ruv::String(u"No screen registered as ") + name);
        return;
    }
    shell::bus::ApplicationBus::getInstance().publishAsync(
        ruv::make<app::Velmoria::ChangeScreenEvent>(screen, &app::VelmoriaApplication::ScreenTransaction::FADE));
}

void changeToLoaderScreen() {
    changeScreenTo(framework::ScreenServices::current()->classForName(ProfileHooks::LOADER_SCREEN),
                   ProfileHooks::LOADER_SCREEN);
}

}  // namespace velmoria::menu::createuser
