#include "app/product/ProductModules.h"
#include "app/ranks/halloffame/RanksModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        ranks::registerRanksModule();
    });
}

}  // namespace velmoria::product
