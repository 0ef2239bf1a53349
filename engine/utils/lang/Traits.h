/*
 * Gives generic code one set of null, identity, equality, hash and text operations for any element
 * type. The free functions at the end deduce T and forward to ValueTraits<T>, where the compiler
 * picks the plain-value template or one of the specializations for Ref, object pointers, String
 * and std::optional. Nothing here holds state, and null handling sits in the specializations, so
 * callers need no null checks of their own.
 */
#pragma once
// How containers compare, hash, null-test and print their elements, whatever the
// element type: Ref<T> and T* (identity = same object, equality = Object::equals),
// String, and plain values (identity = equality). See docs/CONVENTIONS.md,
// "Identity and equality".

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace ruv {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> inline constexpr bool isRefV = IsRef<T>::value;

// The pointee's const is stripped, so a const pointer target matches too. The pointee must be a
// complete type where this is tested, because is_base_of has to see its bases.
template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

namespace detail {
// These three concepts test for an operation without requiring it, which lets ValueTraits choose a
// branch at compile time.
template <class T>
concept HasEquality = requires(const T& a, const T& b) { { a == b } -> std::convertible_to<bool>; };
template <class T>
concept HasHashCode = requires(const T& v) { { v.hashCode() } -> std::convertible_to<int32_t>; };
template <class T>
concept HasToString = requires(const T& v) { { v.toString() } -> std::convertible_to<String>; };

// Containers of any element type compile; an operation the element lacks fails when it
// runs, as a cast to the missing interface would.
[[noreturn]] inline void missingOperation(const char16_t* what) {
    throw ClassCastError(String(u"element has no ") + what);
}
}  // namespace detail

// The fallback for types with no specialization below. Each if constexpr chain compiles only the
// branch that fits T, so the order of the tests decides which conversion a type gets.
template <class T>
struct ValueTraits {
    // Plain values: identity is equality.
    static bool isNull(const T&) noexcept { return false; }
    static bool identical(const T& a, const T& b) { return equal(a, b); }
    // Floating-point values use the built-in ==, so NaN is not equal to itself and 0.0 equals
    // -0.0.
    static bool equal(const T& a, const T& b) {
        if constexpr (detail::HasEquality<T>) return a == b;
        else detail::missingOperation(u"equality");
    }
    static int32_t hash(const T& v) {
        // bool is an integral type as well, so it has to be tested before the integral branches to
        // reach its own hash.
        if constexpr (std::is_same_v<T, bool>) return num::hashOf(v);
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return num::hashOf(v);
        else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) return num::hashOf(static_cast<int64_t>(v));
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return static_cast<int32_t>(v);
        else if constexpr (detail::HasHashCode<T>) return v.hashCode();
        else detail::missingOperation(u"hashCode");
    }
    static String toString(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return num::toString(v);
        else if constexpr (std::is_same_v<T, char16_t>) return String(v);
        else if constexpr (std::is_floating_point_v<T>) return num::toString(v);
        else if constexpr (std::is_integral_v<T> && sizeof(T) == 8) return num::toString(static_cast<int64_t>(v));
        else if constexpr (std::is_integral_v<T>) return num::toString(static_cast<int32_t>(v));
        else if constexpr (std::is_enum_v<T>) return num::toString(static_cast<int32_t>(v));
        else if constexpr (detail::HasToString<T>) return v.toString();
        else detail::missingOperation(u"toString");
    }
};

template <class T>
struct ValueTraits<Ref<T>> {
    static bool isNull(const Ref<T>& v) noexcept { return !v; }
    static bool identical(const Ref<T>& a, const Ref<T>& b) noexcept { return a.get() == b.get(); }
    static bool equal(const Ref<T>& a, const Ref<T>& b) {
        // The pointer test settles both the same object and two nulls. After the next line neither
        // side is null, so equals() is called on a real object and given one.
        if (a.get() == b.get()) return true;
        if (!a || !b) return false;
        return a->equals(b.get());
    }
    // Null hashes to 0, which agrees with equal() treating two nulls as equal.
    static int32_t hash(const Ref<T>& v) { return v ? v->hashCode() : 0; }
    static String toString(const Ref<T>& v) { return v ? v->toString() : String(u"null"); }
};

// Same rules as for Ref, on raw pointers that own nothing. A pointer to a type not derived from
// Object uses the plain-value template instead, where isNull is false even for nullptr and hash
// and toString throw ClassCastError.
template <ObjectPointer P>
struct ValueTraits<P> {
    static bool isNull(P v) noexcept { return v == nullptr; }
    static bool identical(P a, P b) noexcept { return a == b; }
    static bool equal(P a, P b) {
        if (a == b) return true;
        if (!a || !b) return false;
        return a->equals(b);
    }
    static int32_t hash(P v) { return v ? v->hashCode() : 0; }
    static String toString(P v) { return v ? v->toString() : String(u"null"); }
};

template <>
struct ValueTraits<String> {
    static bool isNull(const String& v) noexcept { return v.isNull(); }
    // Strings are values: identity is equality.
    static bool identical(const String& a, const String& b) noexcept { return a == b; }
    static bool equal(const String& a, const String& b) noexcept { return a == b; }
    static int32_t hash(const String& v) noexcept { return v.hashCode(); }
    static String toString(const String& v) { return valueOrNull(v); }
};

// Hash and text go through ValueTraits<T>, so an optional prints and hashes as its content does.
// An empty one and one holding int 0 both hash to 0 yet compare unequal, which a hash container
// must settle with equal().
template <class T>
struct ValueTraits<std::optional<T>> {
    static bool isNull(const std::optional<T>& v) noexcept { return !v.has_value(); }
    // std::optional's own == makes two empties equal and an empty one unequal to any value. It
    // needs T to have ==; without it the use fails to compile rather than throwing at run time.
    static bool identical(const std::optional<T>& a, const std::optional<T>& b) { return a == b; }
    static bool equal(const std::optional<T>& a, const std::optional<T>& b) { return a == b; }
    static int32_t hash(const std::optional<T>& v) { return v ? ValueTraits<T>::hash(*v) : 0; }
    static String toString(const std::optional<T>& v) { return v ? ValueTraits<T>::toString(*v) : String(u"null"); }
};

// Taking const T& makes T deduce without const, so a const Ref or String still selects its
// specialization.
template <class T> bool isNullValue(const T& v) { return ValueTraits<T>::isNull(v); }
template <class T> bool identicalValues(const T& a, const T& b) { return ValueTraits<T>::identical(a, b); }
template <class T> bool equalValues(const T& a, const T& b) { return ValueTraits<T>::equal(a, b); }
template <class T> int32_t hashValue(const T& v) { return ValueTraits<T>::hash(v); }
template <class T> String valueToString(const T& v) { return ValueTraits<T>::toString(v); }

// The "identity" flag of search operations: same object, or equal.
template <class T> bool sameValue(const T& a, const T& b, bool identity) {
    // The flag changes the result only for Ref and object pointers: two distinct objects whose
    // equals() returns true match when identity is false and not when it is true.
    return identity ? identicalValues(a, b) : equalValues(a, b);
}

}  // namespace ruv
