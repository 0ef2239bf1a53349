#include "engine/utils/HashTable.h"

#include <cmath>

namespace ruv::utils {

int32_t hashTableSize(int32_t capacity, float loadFactor) {
    if (capacity < 0) throw ArgumentError(msg(u"capacity must be >= 0: ", capacity));
    // The division in single precision, the ceiling in double, saturating to int.
    const float quotient = static_cast<float>(capacity) / loadFactor;
    int32_t n = num::d2i(std::ceil(static_cast<double>(quotient)));
    if (n < 2) n = 2;
    if (n > hashing::kMaxTable) throw ArgumentError(msg(u"The required capacity is too large: ", capacity));
    return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(n)));
}

}  // namespace ruv::utils
