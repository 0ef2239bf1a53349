#pragma once
// Static operations on native arrays (std::vector<E>) whose element type is known at
// run time. Arrays pass as handles (Any). Nothing is caught: a negative length or an
// object that is no array is an ArgumentError, an index outside the array an
// IndexError, an element that does not fit an ArgumentError.

#include "engine/utils/lang/Class.h"
#include "engine/utils/reflect/Any.h"

namespace ruv::utils::reflect {

class ArrayReflection {
public:
    ArrayReflection() = delete;

    // A new array of that element type (registered types only) and length, every element
    // zero, false or null.
    static Any newInstance(const Class& componentType, int32_t length);
    static int32_t getLength(const Any& array);
    static Any get(const Any& array, int32_t index);
    static void set(const Any& array, int32_t index, const Any& value);
};

}  // namespace ruv::utils::reflect
