/*
 * Enters the rank event classes into the reflection registry under their dotted names, so that
 * they count as application events.
 */
#include "app/framework/result/ResultClasses.h"

#include "app/ranks/RankEvents.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::framework {

void registerResultClasses() {
    namespace reflect = ruv::utils::reflect;
    using Event = shell::bus::ApplicationBus::ApplicationEvent;
    shell::bus::registerApplicationBusClasses();
    reflect::define<ranks::RankChange>(u"cz.pelnor.velmoria.ranks.UserRankManager$RankChange").implements<Event>();
    // The two rank-up events reach the Event interface through RankChange, whereas
    // AllTrophiesEvent has no such base and implements Event itself.
    reflect::define<ranks::UserRankUpEvent>(u"cz.pelnor.velmoria.ranks.UserRankManager$UserRankUpEvent")
        .base<ranks::RankChange>();
    reflect::define<ranks::AllTrophiesAndUserRankUpEvent>(
        u"cz.pelnor.velmoria.ranks.UserRankManager$AllTrophiesAndUserRankUpEvent")
        .base<ranks::RankChange>();
    reflect::define<ranks::AllTrophiesEvent>(u"cz.pelnor.velmoria.ranks.UserRankManager$AllTrophiesEvent")
        .implements<Event>();
}

}  // namespace velmoria::framework
