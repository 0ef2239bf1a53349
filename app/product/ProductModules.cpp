#include "app/product/ProductModules.h"

#include "app/menu/screen/createuser/CreateUserModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        menu::createuser::registerCreateUserClasses();
    });
}

}  // namespace velmoria::product
