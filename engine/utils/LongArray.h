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

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::LongArray>
    : ruv::utils::faces::SequenceTraits<ruv::utils::LongArray, int64_t, ruv::utils::reflect::ContainerKind::LongArray> {};
