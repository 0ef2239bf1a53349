/*
 * Registers the profile-creation screens and the profile screen's classes once per process,
 * however many times it is called. The framework's classes come first, ahead of the two screens
 * that name a framework class as their base, and each of these is defined before it is registered
 * as a screen.
 */
#include "app/menu/screen/createuser/CreateUserModule.h"

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/createuser/form/SignatureText.h"
#include "app/menu/screen/profile/ProfileScreen.h"
#include "app/shell/Utility.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::menu::createuser {

void registerCreateUserClasses() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished. If it throws, the flag stays
    // unset and the next call tries again.
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        framework::registerScreenClasses();
        registerSignatureClasses();
        reflect::define<FormScreen>(u"cz.pelnor.velmoria.screen.createuser.FormScreen")
            .base<framework::AbstractVelmoriaScreen>();
        shell::Utility::registerScreen<FormScreen>();
        reflect::define<PanoramaScreen>(u"cz.pelnor.velmoria.screen.createuser.PanoramaScreen")
            .base<framework::AbstractVelmoriaScreen>();
        shell::Utility::registerScreen<PanoramaScreen>();
        profile::registerProfileClasses();
    });
}

}  // namespace velmoria::menu::createuser
