#include "app/product/ProductModules.h"

#include "games/robbery/RobberyModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        robbery::registerRobberyClasses();
    });
}

}  // namespace velmoria::product
