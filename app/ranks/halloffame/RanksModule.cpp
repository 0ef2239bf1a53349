/*
 * Registers the hall of fame classes, then installs the rank animations, in one call.
 */
#include "app/ranks/halloffame/RanksModule.h"

#include "app/ranks/animation/RankAnimations.h"
#include "app/ranks/halloffame/HallOfFameScreen.h"

namespace velmoria::ranks {

void registerRanksModule() {
    registerHallOfFameClasses();
    installRankAnimations();
}

}  // namespace velmoria::ranks
