#include "app/product/ProductModules.h"
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        screens::registerContentScreenClasses();
    });
}

}  // namespace velmoria::product
