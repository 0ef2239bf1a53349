#include "app/product/ProductModules.h"
#include "games/safe/SafeModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        safe::registerSafeClasses();
    });
}

}  // namespace velmoria::product
