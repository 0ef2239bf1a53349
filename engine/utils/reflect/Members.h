#pragma once
// What the registry knows about the members of a type: one record per field, method
// and constructor, made by the registration DSL (Define.h) and never changed after
// start-up. Records raise the underlying failure kinds below; the wrappers
// (ClassReflection, Field, Method, Constructor) translate them into ReflectionException.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Any.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace ruv::utils::reflect {

// Modifier bits of types and members.
using Modifiers = uint32_t;
namespace Modifier {
inline constexpr Modifiers Public = 0x1;
inline constexpr Modifiers Private = 0x2;
inline constexpr Modifiers Protected = 0x4;
inline constexpr Modifiers Static = 0x8;
inline constexpr Modifiers Final = 0x10;
inline constexpr Modifiers Volatile = 0x40;
inline constexpr Modifiers Transient = 0x80;
inline constexpr Modifiers Native = 0x100;
inline constexpr Modifiers Interface = 0x200;
inline constexpr Modifiers Abstract = 0x400;
inline constexpr Modifiers Synthetic = 0x1000;
inline constexpr Modifiers VarArgs = 0x10000;
}  // namespace Modifier

// The failure kinds of the type information, as the wrappers catch them. An argument
// that does not fit (wrong target, wrong count, wrong kind of value) is ArgumentError.
RUV_DECLARE_ERROR(ReflectiveOperationError, Throwable);
RUV_DECLARE_ERROR(ClassNotFoundError, ReflectiveOperationError);
RUV_DECLARE_ERROR(InstantiationError, ReflectiveOperationError);
RUV_DECLARE_ERROR(IllegalAccessError, ReflectiveOperationError);
RUV_DECLARE_ERROR(NoSuchMethodError, ReflectiveOperationError);
RUV_DECLARE_ERROR(NoSuchFieldError, ReflectiveOperationError);
// A constructor or method raised a failure of its own; the cause is that failure.
RUV_DECLARE_ERROR(InvocationTargetError, ReflectiveOperationError);

struct RecordBase {
    virtual ~RecordBase() = default;
};

// How a field's value passes through Any.
enum class FieldKind : uint8_t {
    Scalar,     // bool, the integer widths, float, double, char16_t: by value
    String,     // String: by value, null allowed
    Boxed,      // std::optional<T>: the scalar (or value) or null
    Reference,  // Ref<T>, T* (T an Object, enum-with-fields constants included): the object or null
    Value,      // a value struct: get gives a handle into the object, set copies a handle's value
    Array,      // std::vector<E>, the native array: a handle, see ArrayReflection
    Container,  // an engine container: a handle; the type's containerFace() works on it
};

struct FieldInfo : RecordBase {
    String name;
    const Class* type = nullptr;
    const Class* declaringClass = nullptr;
    Modifiers modifiers = 0;
    FieldKind kind = FieldKind::Scalar;
    // The declared type's type arguments (see Class::getTypeArguments); empty when the
    // declared type is not parameterised.
    bool parameterised = false;
    std::vector<const Class*> typeArguments;
    std::vector<Ref<Object>> annotations;

    // The value in target (ignored for a static field). ArgumentError when target is not
    // an instance of the declaring type.
    virtual Any get(const Any& target) const = 0;
    // Stores value; ArgumentError when target or value does not fit, IllegalAccessError
    // for a field that C++ itself keeps constant.
    virtual void set(const Any& target, const Any& value) const = 0;
};

struct MethodInfo : RecordBase {
    String name;
    const Class* returnType = nullptr;
    std::vector<const Class*> parameterTypes;
    const Class* declaringClass = nullptr;
    Modifiers modifiers = 0;
    std::vector<Ref<Object>> annotations;

    // Calls the method; null for a method without result. ArgumentError for a wrong
    // target or arguments; InvocationTargetError when the method itself fails.
    virtual Any invoke(const Any& target, std::span<const Any> args) const = 0;
};

struct CtorInfo : RecordBase {
    std::vector<const Class*> parameterTypes;
    const Class* declaringClass = nullptr;
    Modifiers modifiers = 0;

    // A new instance: an object for Object types, a boxed value otherwise. ArgumentError
    // for wrong arguments; InstantiationError for an abstract type; InvocationTargetError
    // when the constructor itself fails.
    virtual Any newInstance(std::span<const Any> args) const = 0;
};

// Operations of a native array type (std::vector<E>).
struct ArrayOps {
    virtual ~ArrayOps() = default;
    virtual Any newInstance(int32_t length) const = 0;
    virtual int32_t length(const void* array) const = 0;
    // Scalars, strings and references by value; value elements as handles into the array.
    virtual Any get(const Any& array, int32_t index) const = 0;
    virtual void set(void* array, int32_t index, const Any& value) const = 0;
};

// The engine containers, as the serialiser tells them apart.
enum class ContainerKind : uint8_t {
    Array, Queue, ObjectMap, ObjectIntMap, ObjectFloatMap, ObjectSet, IntMap, LongMap, IntSet, ArrayMap,
    OrderedMap, OrderedSet, IntArray, FloatArray, LongArray, ShortArray, ByteArray, BooleanArray, CharArray,
    List, Map, Other,
};

// A type-erased face of one container type, for code that walks containers whose
// type it only knows at run time. Container helpers implement it per container type
// and publish it through ContainerTraits (below); operations a container lacks raise
// UnsupportedOperationError.
class ContainerFace {
public:
    virtual ~ContainerFace() = default;
    virtual ContainerKind kind() const = 0;
    virtual int32_t size(const void* container) const = 0;
    virtual void clear(void* container) const = 0;
    // Sequences and sets: the elements in iteration order; add one at the end.
    virtual void forEach(const void* container, const std::function<void(const Any&)>& f) const;
    virtual void add(void* container, const Any& element) const;
    // Maps: the entries in iteration order; put one.
    virtual void forEachEntry(const void* container, const std::function<void(const Any&, const Any&)>& f) const;
    virtual void put(void* container, const Any& key, const Any& value) const;
};

// Specialise for a container type C with `static const ContainerFace& face();` so that
// fields of that type (held by value, by Ref or by pointer) are registered as
// containers; C's Class then also gets a public no-argument constructor when it has none.
template <class C>
struct ContainerTraits {};

// The container a value holds, for its type's face: a handle's target, or the object
// itself for containers that are Objects (use value.getClass()->containerFace() with it).
// Null for other values.
void* containerOf(const Any& value);

// The annotations of a type, inherited ones (of annotation types registered as
// inherited, from the superclasses) included.
std::vector<Ref<Object>> annotationsOf(const Class& type);
// The first annotation of that annotation type in the list, or null.
Ref<Object> findAnnotation(const std::vector<Ref<Object>>& list, const Class& annotationType);

// Fields of the type and its superclasses, top-most base first, each type's fields in
// declaration order, stopping before the root object type (what record serialisers walk).
std::vector<const FieldInfo*> allFields(const Class& type);
// Public fields, inherited ones included: the type's own, its interfaces', then its superclass's.
std::vector<const FieldInfo*> publicFields(const Class& type);
// Public methods, inherited ones included; a method overridden below (same name and
// parameter types) appears once, the lowest one.
std::vector<const MethodInfo*> publicMethods(const Class& type);

// A new instance through the registered constructor without parameters; raw failure kinds.
Any newInstance(const Class& type);
// As newInstance, for object types: the object as a T.
template <class T = Object>
Ref<T> newObject(const Class& type) {
    Ref<T> r;
    if (!newInstance(type).to(r) || !r)
        throw ClassCastError(type.getName() + u" is not a " + Class::of<T>().getName());
    return r;
}
// The enumeration constant of that name; ArgumentError "No enum constant <type>.<name>".
const Object* enumValueOf(const Class& type, const String& name);

}  // namespace ruv::utils::reflect

namespace ruv::utils::reflect {
// The deprecation mark ("java.lang.Deprecated"), put on fields that serialisers may skip.
class Deprecated : public Object {};
}  // namespace ruv::utils::reflect
