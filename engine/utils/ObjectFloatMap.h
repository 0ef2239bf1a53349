#pragma once
// Map from object keys to float values: the ObjectIntMap table with float numbers,
// single-precision additions and value searches with a tolerance.

#include "engine/utils/ObjectIntMap.h"

namespace ruv::utils {

template <class K>
using ObjectFloatMap = ObjectNumberMap<K, float>;

}  // namespace ruv::utils
