#pragma once
// Map from long keys to values: IntMap with 64-bit keys, hashed as key ^ (key >>> 32).

#include "engine/utils/IntMap.h"

namespace ruv::utils {

template <class V>
using LongMap = IntegerKeyMap<LongKeyOps, V>;

}  // namespace ruv::utils
