#include "app/product/ProductModules.h"

#include "app/screens/OfficeModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        screens::registerOfficeScreenClasses();
    });
}

}  // namespace velmoria::product
