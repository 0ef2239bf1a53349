#pragma once
// The dynamic value that passes field values, arguments, results and array elements
// through reflection: null, a boolean, one of the integer widths, float, double, a
// 16-bit character, a String, an object reference, or a handle to a C++ value (a
// value struct, a native array, an engine container) with its type.
//
// Conversions into a C++ type (Any::to / Any::as) follow the platform's rules: numbers
// widen (an int fits a long, float or double field, never the reverse), boxed scalars
// (std::optional) take their exact kind or null, references take null or an object of
// the declared type (checked at run time), value types take a handle of exactly their
// type. Anything else is refused.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ruv::utils::reflect {

class Any;

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsRefType : std::false_type {};
template <class T> struct IsRefType<Ref<T>> : std::true_type {};

template <class T> struct Pointee { using type = std::remove_pointer_t<T>; };
template <class T> struct Pointee<Ref<T>> { using type = T; };

template <class T>
concept ObjectPtr = std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

// The scalar kinds, by C++ type.
template <class T>
concept Scalar = std::is_same_v<T, bool> || std::is_same_v<T, char16_t> || std::is_floating_point_v<T> ||
                 (std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
                  (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));

// Standard containers declare == whether or not their elements have it.
template <class T> struct Comparable : std::bool_constant<std::equality_comparable<T>> {};
template <class E, class A> struct Comparable<std::vector<E, A>> : Comparable<E> {};

// Copy, equality and text form of a value type held by a handle.
template <class T>
bool equalValues(const void* a, const void* b) {
    if constexpr (Comparable<T>::value) return *static_cast<const T*>(a) == *static_cast<const T*>(b);
    else return a == b;
}
template <class T>
String valueText(const void* p) {
    if constexpr (requires(const T& v) { { v.toString() } -> std::convertible_to<String>; })
        return static_cast<const T*>(p)->toString();
    else return Class::of<T>().getName();
}
template <class T>
std::shared_ptr<void> cloneValue(const void* p) {
    if constexpr (std::is_copy_constructible_v<T>) return std::make_shared<T>(*static_cast<const T*>(p));
    else throw UnsupportedOperationError(String(u"not copyable: ") + Class::of<T>().getName());
}
}  // namespace detail

// What a handle knows about the type it points at; one static instance per type.
struct ValueOps {
    const Class& (*type)();
    bool (*equals)(const void*, const void*);
    String (*toString)(const void*);
    std::shared_ptr<void> (*clone)(const void*);

    template <class T>
    static const ValueOps& of() {
        static const ValueOps ops{&Class::of<T>, &detail::equalValues<T>, &detail::valueText<T>, &detail::cloneValue<T>};
        return ops;
    }
};

class Any {
public:
    enum class Kind : uint8_t { Null, Bool, Byte, Short, Char, Int, Long, Float, Double, String, Object, Handle };

    Any() noexcept = default;
    Any(std::nullptr_t) noexcept {}
    Any(bool v) noexcept : kind_(Kind::Bool) { n_.b = v; }
    Any(int8_t v) noexcept : kind_(Kind::Byte) { n_.i8 = v; }
    Any(int16_t v) noexcept : kind_(Kind::Short) { n_.i16 = v; }
    Any(char16_t v) noexcept : kind_(Kind::Char) { n_.c = v; }
    Any(char v) noexcept : Any(static_cast<char16_t>(static_cast<unsigned char>(v))) {}
    Any(int32_t v) noexcept : kind_(Kind::Int) { n_.i32 = v; }
    Any(int64_t v) noexcept : kind_(Kind::Long) { n_.i64 = v; }
    template <class L>
        requires(std::is_same_v<L, long long> && !std::is_same_v<long long, int64_t>)
    Any(L v) noexcept : Any(static_cast<int64_t>(v)) {}
    Any(float v) noexcept : kind_(Kind::Float) { n_.f = v; }
    Any(double v) noexcept : kind_(Kind::Double) { n_.d = v; }
    // The null String is null.
    Any(const String& s) : kind_(s.isNull() ? Kind::Null : Kind::String), str_(s) {}
    Any(const char16_t* s) : Any(String(s)) {}
    Any(const char* s) : Any(String(s)) {}
    Any(const Object* o) : kind_(o ? Kind::Object : Kind::Null), obj_(const_cast<Object*>(o)) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    Any(const Ref<T>& r) : Any(static_cast<const Object*>(r.get())) {}

    // A handle to a value that lives elsewhere (a field, an array element); keeper, when
    // given, is the object that owns it and is kept alive with the handle.
    template <class T>
    static Any handle(T* p, Ref<Object> keeper = {}) {
        Any a;
        a.kind_ = Kind::Handle;
        a.ptr_ = const_cast<std::remove_cv_t<T>*>(p);
        a.ops_ = &ValueOps::of<std::remove_cv_t<T>>();
        a.obj_ = std::move(keeper);
        return a;
    }
    // A handle to a value inside owner's target; keeps what keeps owner alive.
    template <class T>
    static Any handleIn(T* p, const Any& owner) {
        Any a = handle(p);
        a.obj_ = owner.obj_;
        a.box_ = owner.box_;
        return a;
    }
    // A value of its own (a boxed copy).
    template <class T>
    static Any box(T value) {
        auto sp = std::make_shared<T>(std::move(value));
        Any a = handle(sp.get());
        a.box_ = std::move(sp);
        return a;
    }
    static Any boxed(std::shared_ptr<void> p, const ValueOps& ops) {
        Any a;
        a.kind_ = Kind::Handle;
        a.ptr_ = p.get();
        a.ops_ = &ops;
        a.box_ = std::move(p);
        return a;
    }
    // The dynamic value of a C++ value: scalars by kind, references as objects, other
    // class types boxed as a copy.
    template <class T>
    static Any from(const T& v);

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::Null; }
    bool isNumber() const noexcept { return kind_ >= Kind::Byte && kind_ <= Kind::Double && kind_ != Kind::Char; }
    bool isObject() const noexcept { return kind_ == Kind::Object; }
    bool isHandle() const noexcept { return kind_ == Kind::Handle; }

    // The runtime type of the value: the boxed class of a scalar (java.lang.Integer for an
    // int), String, the object's dynamic class, the handle's type; null for null.
    const Class* getClass() const;

    // Direct reads; ClassCastError when the kind differs.
    bool getBool() const { return check(Kind::Bool).n_.b; }
    int32_t getInt() const { return check(Kind::Int).n_.i32; }
    int64_t getLong() const { return check(Kind::Long).n_.i64; }
    float getFloat() const { return check(Kind::Float).n_.f; }
    double getDouble() const { return check(Kind::Double).n_.d; }
    char16_t getChar() const { return check(Kind::Char).n_.c; }
    const String& getString() const { return check(Kind::String).str_; }
    // The object; null for null; ClassCastError for other kinds.
    const Ref<Object>& getObject() const;
    // The handle's target and type (null for other kinds).
    void* handlePtr() const noexcept { return kind_ == Kind::Handle ? ptr_ : nullptr; }
    const ValueOps* handleOps() const noexcept { return kind_ == Kind::Handle ? ops_ : nullptr; }
    // The handle's target as a T when the handle holds exactly a T, else null.
    template <class T>
    T* handleAs() const noexcept {
        return kind_ == Kind::Handle && ops_->type().typeInfo() == typeid(T) ? static_cast<T*>(ptr_) : nullptr;
    }

    // Converts into out by the rules above; false (out unchanged) when refused.
    template <class T>
    bool to(T& out) const;
    // As to(), raising ClassCastError when refused.
    template <class T>
    T as() const {
        T out{};
        if (!to(out))
            throw ClassCastError(String(u"cannot convert ") + describe() + u" to " +
                                 String::fromUtf8(demangle(typeid(T).name())));
        return out;
    }

    // Same kind and equal value: numbers by value (floats by their bits, as boxed floats
    // compare), strings by text, objects by Object::equals, handles by the type's ==.
    bool equals(const Any& o) const;
    friend bool operator==(const Any& a, const Any& b) { return a.equals(b); }
    // "null", the number's text, the string, the object's toString().
    String toString() const;
    // Kind and type, for messages.
    String describe() const;

private:
    const Any& check(Kind k) const;
    template <class T>
    bool toNumber(T& out) const;

    Kind kind_ = Kind::Null;
    union {
        bool b;
        int8_t i8;
        int16_t i16;
        char16_t c;
        int32_t i32;
        int64_t i64;
        float f;
        double d;
    } n_{};
    String str_;
    Ref<Object> obj_;            // the object, or the owner a handle's target lives in
    std::shared_ptr<void> box_;  // an owned boxed value
    void* ptr_ = nullptr;
    const ValueOps* ops_ = nullptr;
};

template <class T>
bool Any::toNumber(T& out) const {
    // Widening only: each kind fits the types at or after it in the order
    // byte < short < int < long < float < double; char fits int and wider.
    int rank;
    if constexpr (std::is_same_v<T, int8_t>) rank = 0;
    else if constexpr (std::is_same_v<T, int16_t>) rank = 1;
    else if constexpr (sizeof(T) == 4 && std::is_integral_v<T>) rank = 2;
    else if constexpr (sizeof(T) == 8 && std::is_integral_v<T>) rank = 3;
    else if constexpr (std::is_same_v<T, float>) rank = 4;
    else rank = 5;
    switch (kind_) {
        case Kind::Byte: out = static_cast<T>(n_.i8); return true;
        case Kind::Short: if (rank < 1) return false; out = static_cast<T>(n_.i16); return true;
        case Kind::Char: if (rank < 2) return false; out = static_cast<T>(n_.c); return true;
        case Kind::Int: if (rank < 2) return false; out = static_cast<T>(n_.i32); return true;
        case Kind::Long: if (rank < 3) return false; out = static_cast<T>(n_.i64); return true;
        case Kind::Float: if (rank < 4) return false; out = static_cast<T>(n_.f); return true;
        case Kind::Double: if (rank < 5) return false; out = static_cast<T>(n_.d); return true;
        default: return false;
    }
}

template <class T>
bool Any::to(T& out) const {
    using D = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<D, Any>) {
        out = *this;
        return true;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (kind_ != Kind::Bool) return false;
        out = n_.b;
        return true;
    } else if constexpr (std::is_same_v<D, char16_t>) {
        if (kind_ != Kind::Char) return false;
        out = n_.c;
        return true;
    } else if constexpr (detail::Scalar<D>) {
        return toNumber(out);
    } else if constexpr (std::is_same_v<D, String>) {
        if (kind_ == Kind::Null) out = String();
        else if (kind_ == Kind::String) out = str_;
        else return false;
        return true;
    } else if constexpr (detail::IsOptional<D>::value) {
        // A boxed scalar takes null or exactly its own kind; a nullable value type (an
        // optional colour) null or a handle of exactly its type.
        using V = typename D::value_type;
        if (kind_ == Kind::Null) {
            out.reset();
            return true;
        }
        if constexpr (detail::Scalar<V>) {
            if (kind_ != Any(V{}).kind_) return false;
        }
        V v{};
        if (!to(v)) return false;
        out = v;
        return true;
    } else if constexpr (detail::IsRefType<D>::value || detail::ObjectPtr<D>) {
        using U = typename detail::Pointee<D>::type;
        if (kind_ == Kind::Null) {
            out = nullptr;
            return true;
        }
        if (kind_ != Kind::Object) return false;
        U* p = dynamic_cast<U*>(obj_.get());
        if (!p) return false;
        out = D(p);
        return true;
    } else {
        const D* p = handleAs<D>();
        if (!p) return false;
        if constexpr (std::is_copy_assignable_v<D>) {
            if (p != &out) out = *p;
            return true;
        } else {
            return false;
        }
    }
}

template <class T>
Any Any::from(const T& v) {
    using D = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<D, Any>) return v;
    else if constexpr (detail::Scalar<D> || std::is_same_v<D, String>) return Any(v);
    else if constexpr (detail::IsOptional<D>::value) return v ? Any::from(*v) : Any();
    else if constexpr (detail::IsRefType<D>::value) return Any(static_cast<const Object*>(v.get()));
    else if constexpr (detail::ObjectPtr<D>) return Any(static_cast<const Object*>(v));
    else return box(v);
}

}  // namespace ruv::utils::reflect
