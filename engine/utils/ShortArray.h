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

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::ShortArray>
    : ruv::utils::faces::SequenceTraits<ruv::utils::ShortArray, int16_t, ruv::utils::reflect::ContainerKind::ShortArray> {};
