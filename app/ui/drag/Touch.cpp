/*
 * Works out whether two touches on one actor lie close enough in time; the order does not matter,
 * since the difference is made positive.
 */
#include "app/ui/drag/Touch.h"

#include "engine/utils/TimeUtils.h"

namespace velmoria::ui {

int64_t Touch::now() { return ruv::utils::TimeUtils::nanoTime() / 1000000; }

bool Touch::within(const Touch* a, const Touch* b, int64_t limit) {
    if (!a || !b || !a->touchedActor || !b->touchedActor) return false;
    if (a->touchedActor.get() != b->touchedActor.get()) return false;
    int64_t apart = a->time - b->time;
    if (apart < 0) apart = -apart;
    return apart < limit;
}

}  // namespace velmoria::ui
