#pragma once
// Growable array of 64-bit ints (see IntArray.h for the family).

#include "engine/utils/IntArray.h"

namespace ruv::utils {

class LongArray : public detail::PrimitiveArray<int64_t, LongArray> {
public:
    using PrimitiveArray::PrimitiveArray;
    LongArray() = default;
};

}  // namespace ruv::utils
