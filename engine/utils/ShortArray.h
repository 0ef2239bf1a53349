#pragma once
// Growable array of 16-bit ints (see IntArray.h for the family). add(int) keeps
// the low 16 bits; incr and mul wrap at 16 bits.

#include "engine/utils/IntArray.h"

namespace ruv::utils {

class ShortArray : public detail::PrimitiveArray<int16_t, ShortArray> {
public:
    using PrimitiveArray::PrimitiveArray;
    ShortArray() = default;

    using PrimitiveArray::add;
    void add(int32_t value) { PrimitiveArray::add(num::i2s(value)); }
};

}  // namespace ruv::utils
