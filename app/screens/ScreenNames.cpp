/*
 * Turns a registered screen name into a class and publishes a change to it. Because publishing is
 * asynchronous, true means only that the request was sent.
 */
#include "app/screens/ScreenNames.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/shell/Log.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/velmoria/Velmoria.h"

namespace velmoria::screens {

bool changeScreen(const ruv::String& name, std::vector<ruv::Ref<ruv::Object>> parameters) {
    const ruv::Class* target = framework::ScreenServices::current()->classForName(name);
    // An unknown name publishes nothing, so the current screen stays.
    if (!target) {
        shell::Log::info(ruv::String(u"ScreenChange"), ruv::String(u"No screen registered as ") + name);
        return false;
    }
    shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<app::Velmoria::ChangeScreenEvent>(
        target, &app::VelmoriaApplication::ScreenTransaction::FADE, nullptr, std::move(parameters)));
    return true;
}

}  // namespace velmoria::screens
