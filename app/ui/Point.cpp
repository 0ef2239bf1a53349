/*
 * Formats a coordinate pair as text, x first and then y.
 */
#include "app/ui/Point.h"

#include "engine/utils/lang/Numbers.h"

namespace velmoria::ui {

ruv::String Point::toString() const {
    return ruv::String(u"X: ") + ruv::num::toString(x) + u", Y:" + ruv::num::toString(y);
}

}  // namespace velmoria::ui
