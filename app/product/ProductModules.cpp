#include "app/product/ProductModules.h"
#include "games/runes/RunesModule.h"
#include "games/shooting_range/ShootingRangeModule.h"

#include <mutex>

namespace velmoria::product {

void registerProductModules() {
    static std::once_flag once;
    std::call_once(once, [] {
        // One line per module: its class registration.
        games::runes::registerRunesClasses();
        games::shooting_range::registerShootingRangeClasses();
    });
}

}  // namespace velmoria::product
