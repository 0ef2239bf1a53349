// Kept apart from the describers: the game registers the classes without linking the
// manifests.
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "app/screens/screen/statistics/StatisticsModule.h"

namespace velmoria::screens {

void registerContentScreenClasses() {
    statistics::registerStatisticsClasses();
    encyclopedia::registerEncyclopediaClasses();
}

}  // namespace velmoria::screens
