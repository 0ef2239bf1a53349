/*
 * Returns the services kept in the process-wide holder, or one shared default object, built on
 * first need and never freed.
 */
#include "app/framework/game/GameServices.h"

namespace velmoria::framework {

ruv::Ref<GameServices> GameServices::current() {
    ruv::Ref<GameServices> set = shell::Holder<GameServices>::get();
    if (set) return set;
    static auto* fallback = new ruv::Ref<GameServices>(ruv::make<GameServices>());
    return *fallback;
}

}  // namespace velmoria::framework
