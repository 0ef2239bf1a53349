#pragma once
// Growable array of 8-bit signed ints (see IntArray.h for the family); incr and
// mul wrap at 8 bits, removeIndex returns the element widened to int.

#include "engine/utils/IntArray.h"

namespace ruv::utils {

class ByteArray : public detail::PrimitiveArray<int8_t, ByteArray> {
public:
    using PrimitiveArray::PrimitiveArray;
    ByteArray() = default;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::ByteArray>
    : ruv::utils::faces::SequenceTraits<ruv::utils::ByteArray, int8_t, ruv::utils::reflect::ContainerKind::ByteArray> {};
