/*
 * Compares cells by row, then column parity, then column, and prints them.
 */
#include "app/ui/tilemap/Position.h"

#include <string>

namespace velmoria::ui {

int32_t Position::compareTo(const Position* other) const {
    if (!other) return 1;
    if (y != other->y) return y - other->y;
    // In row 4, column 3 comes before column 2.
    if (odd() != other->odd()) return odd() ? -1 : 1;
    return x - other->x;
}

ruv::String Position::toString() const {
    return ruv::String::fromUtf8("[" + std::to_string(x) + ":" + std::to_string(y) + "]");
}

}  // namespace velmoria::ui
