#pragma once
// Growable array of 32-bit floats (see IntArray.h for the family).
//
// Elements compare by floating-point equality (NaN equals nothing, -0.0 equals
// 0.0) while hashCode uses the raw bits, so two equal arrays holding -0.0 and 0.0
// hash differently: this breaks the usual hash/equals contract on purpose, to
// keep the numeric equality; do not key hash tables by float arrays.

#include "engine/utils/IntArray.h"

#include <cmath>

namespace ruv::utils {

class FloatArray : public detail::PrimitiveArray<float, FloatArray> {
public:
    using PrimitiveArray::PrimitiveArray;
    FloatArray() = default;

    using PrimitiveArray::equals;
    // Same size, both ordered, no pair of elements further apart than epsilon
    // (a NaN difference never counts as further).
    bool equals(const Object* object, float epsilon) const {
        if (object == this) return true;
        const auto* array = dynamic_cast<const FloatArray*>(object);
        if (!array) return false;
        const int32_t n = size;
        if (n != array->size) return false;
        if (!ordered || !array->ordered) return false;
        for (int32_t i = 0; i < n; i++) {
            if (std::fabs(items[i] - array->items[i]) > epsilon) return false;
        }
        return true;
    }
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::FloatArray>
    : ruv::utils::faces::SequenceTraits<ruv::utils::FloatArray, float, ruv::utils::reflect::ContainerKind::FloatArray> {};
