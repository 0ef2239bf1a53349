#include "app/product/ProductModules.h"

#include "app/menu/MenuModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        menu::registerMenuModule();
    });
}

}  // namespace velmoria::product
