#pragma once
// The registration DSL. Each reflectable type is registered once at start-up, from an
// explicit registration function next to the class, at the level it needs:
//
//   using namespace ruv::utils;
//   reflect::define<Point>(u"cz.pelnor.velmoria.util.Point")  // name and supertypes
//       .base<Shape>().implements<Serializable>()
//       .ctor()                                                // no-argument constructor
//       .ctor<float, float>()
//       .field(u"x", &Point::x).field(u"y", &Point::y)         // fields, in declaration order
//       .field(u"cache", &Point::cache, reflect::Modifier::Private | reflect::Modifier::Transient)
//       .method(u"len", &Point::len);                          // methods
//
// Overloaded methods are picked with a cast: static_cast<float (Point::*)() const>(&Point::len).
// Registration is not thread-safe: it runs before the registry is read from other threads.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Any.h"
#include "engine/utils/reflect/Members.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace ruv::utils::reflect {

namespace detail {

// Write access to descriptors, for registration only.
struct ClassEditor {
    static Class& edit(const Class& c) { return const_cast<Class&>(c); }
    static void setModifiers(const Class& c, Modifiers m) { edit(c).modifiers_ = m; }
    static void addKind(const Class& c, uint32_t k) { edit(c).kind_ |= k; }
    static void setSuperclass(const Class& c, const Class* s) { edit(c).superclass_ = s; }
    static void addInterface(const Class& c, const Class* i) { edit(c).interfaces_.push_back(i); }
    static void setSimpleName(const Class& c, const String& s) { edit(c).simpleName_ = s; }
    static void setArray(const Class& array, const Class& component, const ArrayOps* ops) {
        edit(array).componentType_ = &component;
        edit(array).arrayOps_ = ops;
        edit(array).kind_ |= Class::kArray;
        edit(component).arrayType_ = &array;
    }
    // An array storage that is not its component's array type.
    static void setArrayOps(const Class& array, const Class& component, const ArrayOps* ops) {
        edit(array).componentType_ = &component;
        edit(array).arrayOps_ = ops;
        edit(array).kind_ |= Class::kArray;
    }
    static void setGeneric(const Class& c, const Class* raw, std::vector<const Class*> args) {
        edit(c).rawType_ = raw;
        edit(c).typeArguments_ = std::move(args);
    }
    static void setContainerFace(const Class& c, const ContainerFace* f) { edit(c).containerFace_ = f; }
    static void setEnumConstants(const Class& c, std::vector<const Object*> list) {
        edit(c).enumConstants_ = std::move(list);
        edit(c).kind_ |= Class::kEnum;
    }
    static void addField(const Class& c, const FieldInfo* f) { edit(c).fields_.push_back(f); }
    static void addMethod(const Class& c, const MethodInfo* m) { edit(c).methods_.push_back(m); }
    static void addCtor(const Class& c, const CtorInfo* k) { edit(c).ctors_.push_back(k); }
    static void addAnnotation(const Class& c, Ref<Object> a) { edit(c).annotations_.push_back(std::move(a)); }
    // A new definition replaces the old one; old records stay alive for wrappers that hold them.
    static void resetMembers(const Class& c) {
        Class& e = edit(c);
        e.fields_.clear();
        e.methods_.clear();
        e.ctors_.clear();
        e.annotations_.clear();
        e.interfaces_.clear();
        e.kind_ &= Class::kArray | Class::kPrimitive;
        e.modifiers_ = 0;
    }
    static void forgetName(const Class& c) { edit(c).forgetName(); }
    static void clearKind(const Class& c, uint32_t k) { edit(c).kind_ &= ~k; }
    static constexpr uint32_t kMember = Class::kMember;
    static constexpr uint32_t kInterface = Class::kInterface;
    static constexpr uint32_t kPrimitive = Class::kPrimitive;
    static constexpr uint32_t kAnnotation = Class::kAnnotation;
    static constexpr uint32_t kInheritedAnnotation = Class::kInheritedAnnotation;
};

// Records live as long as the process (the registry is never torn down).
RecordBase* keepRecord(std::unique_ptr<RecordBase> r);
template <class R>
R* keep(std::unique_ptr<R> r) {
    return static_cast<R*>(keepRecord(std::move(r)));
}

// One class per class template, standing for the template itself (the raw type).
template <template <class...> class C>
struct RawTag {};

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};

// Class template instances with type parameters only, apart from the ones that are not
// parameterised types here (references, boxed scalars, native arrays, text).
template <class T> struct Generic : std::false_type {};
template <template <class...> class C, class... A> struct Generic<C<A...>> : std::true_type {
    using Raw = RawTag<C>;
};
template <class T> struct Generic<Ref<T>> : std::false_type {};
template <class T> struct Generic<WeakRef<T>> : std::false_type {};
template <class T> struct Generic<std::optional<T>> : std::false_type {};
template <class T> struct Generic<std::shared_ptr<T>> : std::false_type {};
template <class E, class A> struct Generic<std::vector<E, A>> : std::false_type {};
template <class C, class Tr, class A> struct Generic<std::basic_string<C, Tr, A>> : std::false_type {};

// Values that pass through Any by value (not as handles).
template <class T>
concept ByValue = Scalar<T> || std::is_same_v<T, String> || IsOptional<T>::value || IsRefType<T>::value ||
                  ObjectPtr<T> || std::is_same_v<T, Any>;

template <class T>
concept HasContainerFace = requires { ContainerTraits<T>::face(); };

template <class T> const Class& typeClass();

const Class& rawClass(const Class& instance, const std::type_info& tag);
void nameArrayClass(const Class& array, const Class& component);

template <class E>
struct VectorArrayOps final : ArrayOps {
    Any newInstance(int32_t length) const override {
        if (length < 0) throw ArgumentError(String(u"negative array size: ") + num::toString(length));
        return Any::box(std::vector<E>(static_cast<size_t>(length)));
    }
    static const std::vector<E>& vec(const void* a) { return *static_cast<const std::vector<E>*>(a); }
    int32_t length(const void* a) const override { return static_cast<int32_t>(vec(a).size()); }
    static void checkIndex(const std::vector<E>& v, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= v.size())
            throw IndexError(String(u"Index ") + num::toString(index) + u" out of bounds for length " +
                             num::toString(static_cast<int32_t>(v.size())));
    }
    Any get(const Any& array, int32_t index) const override {
        auto* v = array.handleAs<std::vector<E>>();
        if (!v) throw ArgumentError(String(u"Argument is not an array"));
        checkIndex(*v, index);
        if constexpr (ByValue<E>) return Any::from(static_cast<E>((*v)[static_cast<size_t>(index)]));
        else return Any::handleIn(&(*v)[static_cast<size_t>(index)], array);
    }
    void set(void* a, int32_t index, const Any& value) const override {
        auto& v = *static_cast<std::vector<E>*>(a);
        checkIndex(v, index);
        E tmp{};
        if (!value.to(tmp)) throw ArgumentError(String(u"array element type mismatch: ") + value.describe());
        v[static_cast<size_t>(index)] = std::move(tmp);
    }
};

// The array class of std::vector<E>. One storage per component type is its array type
// and is named after it ("[I", "[L<name>;"); claim makes this storage that one (object
// types use std::vector<Ref<T>>), otherwise the first one asked for is.
template <class E>
const Class& arrayClass(bool claim = false) {
    const Class& array = Class::of<std::vector<E>>();
    const Class& component = typeClass<E>();
    static const VectorArrayOps<E> ops;
    const Class* current = component.getArrayType();
    if (!current || current == &array || claim) {
        ClassEditor::setArray(array, component, &ops);
        nameArrayClass(array, component);
    } else if (!array.arrayOps()) {
        ClassEditor::setArrayOps(array, component, &ops);
    }
    return array;
}

template <class T>
std::vector<const Class*> typeArgumentsOf();
template <class T>
void addDefaultCtor(const Class& c);

// std::optional of a value type that is not a scalar (an optional colour).
template <class T> struct NullableValue : std::false_type {};
template <class V> struct NullableValue<std::optional<V>> : std::bool_constant<!Scalar<V>> {};

// The class a declared C++ type stands for: Ref<T> and T* stand for T, std::vector<E>
// for the native array of E, std::optional<int32_t> for the boxed int; class template
// instances learn their raw type, type arguments and container face here.
template <class T>
const Class& typeClass() {
    using D = std::remove_cvref_t<T>;
    if constexpr (IsRefType<D>::value || ObjectPtr<D>) {
        return typeClass<std::remove_cv_t<typename Pointee<D>::type>>();
    } else if constexpr (IsVector<D>::value) {
        return arrayClass<typename D::value_type>();
    } else if constexpr (NullableValue<D>::value) {
        // A nullable value (an optional colour) stands for its value type.
        return typeClass<typename D::value_type>();
    } else {
        const Class& c = Class::of<D>();
        if constexpr (Generic<D>::value) {
            if (!c.getRawType()) ClassEditor::setGeneric(c, &rawClass(c, typeid(typename Generic<D>::Raw)), typeArgumentsOf<D>());
        }
        if constexpr (HasContainerFace<D>) {
            if (!c.containerFace()) {
                ClassEditor::setContainerFace(c, &ContainerTraits<D>::face());
                // Readers make containers of the declared type: give it its no-argument constructor.
                if constexpr (std::is_default_constructible_v<D>) {
                    if (c.getDeclaredCtorInfos().empty()) addDefaultCtor<D>(c);
                }
            }
        }
        return c;
    }
}

// One type argument: a plain type as itself, a parameterised one as its raw type, a
// native array of a plain type as that array type, anything else unresolved (null).
template <class A>
const Class* typeArgument() {
    if constexpr (Generic<A>::value) return typeClass<A>().getRawType();
    else if constexpr (IsVector<A>::value) {
        if constexpr (Generic<typename A::value_type>::value) return nullptr;
        else return &typeClass<A>();
    } else return &typeClass<A>();
}

template <class T> struct TypeArgs;
template <template <class...> class C, class... A>
struct TypeArgs<C<A...>> {
    static std::vector<const Class*> get() { return {typeArgument<A>()...}; }
};
template <class T>
std::vector<const Class*> typeArgumentsOf() {
    return TypeArgs<T>::get();
}

// The target of a member access: an object of type T, or a handle to a T.
template <class T>
T* targetOf(const Any& target) {
    // Interfaces that are not Objects themselves are reached by a cross-cast.
    if constexpr (std::is_polymorphic_v<T>) {
        if (target.isObject()) return dynamic_cast<T*>(target.getObject().get());
    }
    if constexpr (std::is_base_of_v<Object, T>) return nullptr;
    else return target.handleAs<T>();
}
template <class T>
T& requireTarget(const Any& target, const Class& declaring) {
    T* p = targetOf<T>(target);
    if (!p) throw ArgumentError(String(u"Object is not an instance of ") + declaring.toString() + u": " + target.describe());
    return *p;
}

// The dynamic value of a field, element or result held at p inside owner.
template <class F>
Any valueAt(F* p, const Any& owner) {
    using D = std::remove_cv_t<F>;
    if constexpr (ByValue<D>) return Any::from(*p);
    else return Any::handleIn(p, owner);
}

template <class F>
FieldKind fieldKindOf() {
    using D = std::remove_cv_t<F>;
    if constexpr (Scalar<D>) return FieldKind::Scalar;
    else if constexpr (std::is_same_v<D, String>) return FieldKind::String;
    else if constexpr (IsOptional<D>::value) return FieldKind::Boxed;
    else if constexpr (IsRefType<D>::value || ObjectPtr<D>) return FieldKind::Reference;
    else if constexpr (IsVector<D>::value) return FieldKind::Array;
    else if constexpr (HasContainerFace<D>) return FieldKind::Container;
    else return FieldKind::Value;
}

template <class F>
void storeField(F& slot, const Any& value, const FieldInfo& f) {
    if constexpr (std::is_const_v<F>) {
        (void)slot;
        (void)value;
        throw IllegalAccessError(String(u"Can not set final field ") + f.name);
    } else {
        if (!value.to(slot))
            throw ArgumentError(String(u"Can not set ") + f.type->getName() + u" field " + f.name + u" to " +
                                value.describe());
    }
}

template <class T, class F, class C>
struct MemberField final : FieldInfo {
    F C::*ptr;
    explicit MemberField(F C::*p) : ptr(p) {}
    Any get(const Any& target) const override {
        T& o = requireTarget<T>(target, *declaringClass);
        return valueAt(&(o.*ptr), target);
    }
    void set(const Any& target, const Any& value) const override {
        T& o = requireTarget<T>(target, *declaringClass);
        storeField(o.*ptr, value, *this);
    }
};

template <class F>
struct StaticField final : FieldInfo {
    F* ptr;
    explicit StaticField(F* p) : ptr(p) {}
    Any get(const Any&) const override { return valueAt(ptr, Any()); }
    void set(const Any&, const Any& value) const override { storeField(*ptr, value, *this); }
};

// One argument, converted from its dynamic value. A non-const reference to a value
// type binds to the handle's target itself, so that output arguments work.
template <class A>
struct ArgSlot {
    using D = std::remove_cvref_t<A>;
    static constexpr bool kByHandle =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !ByValue<D>;
    std::conditional_t<kByHandle, D*, D> v{};
    bool load(const Any& a) {
        if constexpr (kByHandle) {
            v = a.handleAs<D>();
            return v != nullptr;
        } else {
            return a.to(v);
        }
    }
    decltype(auto) get() {
        if constexpr (kByHandle) return static_cast<D&>(*v);
        else if constexpr (std::is_reference_v<A>) return static_cast<A>(v);
        else return static_cast<D&&>(v);
    }
};

template <class... A>
struct Args {
    std::tuple<ArgSlot<A>...> slots;
    void load(std::span<const Any> args, const String& what) {
        if (args.size() != sizeof...(A))
            throw ArgumentError(String(u"wrong number of arguments for ") + what + u": " +
                                num::toString(static_cast<int32_t>(args.size())) + u" instead of " +
                                num::toString(static_cast<int32_t>(sizeof...(A))));
        loadEach(args, what, std::index_sequence_for<A...>());
    }
    template <size_t... I>
    void loadEach(std::span<const Any> args, const String& what, std::index_sequence<I...>) {
        (void)args;
        bool ok = true;
        ((ok = ok && std::get<I>(slots).load(args[I])), ...);
        if (!ok) throw ArgumentError(String(u"argument type mismatch for ") + what);
    }
    template <class Fn>
    decltype(auto) apply(Fn&& fn) {
        return std::apply([&](auto&... s) -> decltype(auto) { return fn(s.get()...); }, slots);
    }
};

template <class... A>
std::vector<const Class*> classesOf() {
    return {&typeClass<A>()...};
}

// Runs a constructor or method body; a failure of its own becomes InvocationTargetError.
template <class Fn>
decltype(auto) invokeTarget(Fn&& fn) {
    try {
        return fn();
    } catch (...) {
        throw InvocationTargetError(std::current_exception());
    }
}

template <class T, class Fn, class... A>
struct CtorImpl final : CtorInfo {
    Fn fn;
    explicit CtorImpl(Fn f) : fn(std::move(f)) {}
    Any newInstance(std::span<const Any> args) const override {
        if (std::is_abstract_v<T> || declaringClass->isInterface())
            throw InstantiationError(declaringClass->getName());
        Args<A...> a;
        a.load(args, declaringClass->getName());
        return invokeTarget([&]() -> Any {
            auto made = a.apply(fn);
            if constexpr (ByValue<decltype(made)>) return Any::from(made);
            else return Any::box(std::move(made));
        });
    }
};

// Makes a T from the arguments: make<T> for Object types, a T value otherwise.
template <class T, class... A>
auto makeValue(A&&... a) {
    if constexpr (std::is_abstract_v<T>) {
        // Never called: abstract types refuse before this.
        return Ref<T>();
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return ruv::make<T>(std::forward<A>(a)...);
    } else {
        return T(std::forward<A>(a)...);
    }
}

template <class T>
void addDefaultCtor(const Class& c) {
    auto fn = [] { return makeValue<T>(); };
    auto r = std::make_unique<CtorImpl<T, decltype(fn)>>(fn);
    r->declaringClass = &c;
    r->modifiers = Modifier::Public;
    ClassEditor::addCtor(c, keep(std::move(r)));
}

// Splits a callable's type into result, class and parameters.
template <class M> struct FnTraits;
template <class R, class... A> struct FnTraits<R (*)(A...)> {
    using Result = R;
    using Owner = void;
    static constexpr bool kStatic = true;
    template <template <class...> class X> using WithArgs = X<A...>;
};
template <class R, class... A> struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...)> {
    using Result = R;
    using Owner = C;
    static constexpr bool kStatic = false;
    template <template <class...> class X> using WithArgs = X<A...>;
};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...) const> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...) noexcept> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A> struct FnTraits<R (C::*)(A...) const noexcept> : FnTraits<R (C::*)(A...)> {};

template <class R>
Any resultOf(R&& r, const Any& owner) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && !ByValue<D>) return Any::handleIn(&r, owner);
    else return Any::from<D>(r);
}

template <class T, class M, class... A>
struct MethodImpl final : MethodInfo {
    M fn;
    explicit MethodImpl(M f) : fn(f) {}
    Any invoke(const Any& target, std::span<const Any> args) const override {
        using Tr = FnTraits<M>;
        using R = typename Tr::Result;
        T* self = nullptr;
        if constexpr (!Tr::kStatic) self = &requireTarget<T>(target, *declaringClass);
        Args<A...> a;
        a.load(args, name);
        return invokeTarget([&]() -> Any {
            auto call = [&](auto&&... xs) -> decltype(auto) {
                if constexpr (Tr::kStatic) return fn(std::forward<decltype(xs)>(xs)...);
                else return (self->*fn)(std::forward<decltype(xs)>(xs)...);
            };
            if constexpr (std::is_void_v<R>) {
                a.apply(call);
                return Any();
            } else {
                return resultOf<R>(a.apply(call), target);
            }
        });
    }
};

template <class T, class M>
struct MethodFor {
    template <class... A>
    using Impl = MethodImpl<T, M, A...>;
    template <class... A>
    using Params = std::tuple<A...>;
};

template <class Tuple> struct ParamClasses;
template <class... A> struct ParamClasses<std::tuple<A...>> {
    static std::vector<const Class*> get() { return classesOf<A...>(); }
};

const Class& objectClass();
void defineType(const Class& c, const String& name, const Class* superclass, Modifiers modifiers);

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(const String& name) : cls_(Class::of<T>()) {
        Modifiers m = Modifier::Public;
        if constexpr (std::is_abstract_v<T>) m |= Modifier::Abstract;
        if constexpr (std::is_final_v<T>) m |= Modifier::Final;
        const Class* super = detail::typeClass<T>().isPrimitive() ? nullptr : &detail::objectClass();
        if constexpr (std::is_same_v<T, Object>) super = nullptr;
        detail::defineType(cls_, name, super, m);
        if constexpr (std::is_base_of_v<EnumBase, T>) {
            // A constant with a type of its own is no enumeration; its base is.
            if constexpr (std::is_same_v<typename T::EnumType, T>) {
                std::vector<const Object*> list;
                for (const auto* e : T::values()) list.push_back(e);
                detail::ClassEditor::setEnumConstants(cls_, std::move(list));
            }
        }
        // The native array of this type, named after it.
        if constexpr (std::is_base_of_v<Object, T>) detail::arrayClass<Ref<T>>(true);
        else if constexpr (std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>) detail::arrayClass<T>(true);
    }

    const Class& cls() const noexcept { return cls_; }
    operator const Class&() const noexcept { return cls_; }

    // The superclass (the root object type when none is given).
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "base must be a base class");
        detail::ClassEditor::setSuperclass(cls_, &Class::of<B>());
        return *this;
    }
    template <class I>
    TypeBuilder& implements() {
        static_assert(std::is_base_of_v<I, T>, "an implemented interface must be a base class");
        detail::ClassEditor::addInterface(cls_, &Class::of<I>());
        return *this;
    }
    // Replaces the type's modifiers (public by default; static for member types).
    TypeBuilder& modifiers(Modifiers m) {
        detail::ClassEditor::setModifiers(cls_, m);
        return *this;
    }
    TypeBuilder& asInterface() {
        detail::ClassEditor::addKind(cls_, detail::ClassEditor::kInterface);
        detail::ClassEditor::setSuperclass(cls_, nullptr);
        detail::ClassEditor::setModifiers(cls_, cls_.getModifiers() | Modifier::Interface | Modifier::Abstract);
        return *this;
    }
    // An annotation type; inherited: its annotations on a class pass to the subclasses.
    TypeBuilder& asAnnotation(bool inherited = false) {
        asInterface();
        detail::ClassEditor::addKind(cls_, detail::ClassEditor::kAnnotation |
                                               (inherited ? detail::ClassEditor::kInheritedAnnotation : 0));
        return *this;
    }
    // An annotation on the type: an instance of a registered annotation type.
    TypeBuilder& annotate(Ref<Object> annotation) {
        detail::ClassEditor::addAnnotation(cls_, std::move(annotation));
        return *this;
    }

    // The constructor with these parameter types (make<T>(args...) for Object types, a
    // boxed T otherwise).
    template <class... A>
    TypeBuilder& ctor(Modifiers m = Modifier::Public) {
        auto fn = [](A... a) { return detail::makeValue<T>(std::forward<A>(a)...); };
        return factory<A...>(fn, m);
    }
    // A constructor through a function (for constructors C++ keeps private): fn(args...)
    // returns a Ref<T> or a T.
    template <class... A, class Fn>
    TypeBuilder& factory(Fn fn, Modifiers m = Modifier::Public) {
        auto r = std::make_unique<detail::CtorImpl<T, Fn, A...>>(std::move(fn));
        r->parameterTypes = detail::classesOf<A...>();
        r->declaringClass = &cls_;
        r->modifiers = m;
        detail::ClassEditor::addCtor(cls_, detail::keep(std::move(r)));
        return *this;
    }

    // An instance field (a pointer to member, of T or of a base of T).
    template <class F, class C>
    TypeBuilder& field(const String& name, F C::*ptr, Modifiers m = Modifier::Public,
                       std::initializer_list<Ref<Object>> annotations = {}) {
        static_assert(std::is_base_of_v<C, T>, "field of another class");
        if constexpr (std::is_const_v<F>) m |= Modifier::Final;
        return addField<F>(std::make_unique<detail::MemberField<T, F, C>>(ptr), name, m, annotations);
    }
    // A static field (a pointer to the variable).
    template <class F>
    TypeBuilder& field(const String& name, F* ptr, Modifiers m = Modifier::Public,
                       std::initializer_list<Ref<Object>> annotations = {}) {
        m |= Modifier::Static;
        if constexpr (std::is_const_v<F>) m |= Modifier::Final;
        return addField<F>(std::make_unique<detail::StaticField<F>>(ptr), name, m, annotations);
    }

    // A method: a pointer to member function, or a plain function for a static method.
    template <class M>
    TypeBuilder& method(const String& name, M fn, Modifiers m = Modifier::Public,
                        std::initializer_list<Ref<Object>> annotations = {}) {
        using Tr = detail::FnTraits<M>;
        if constexpr (!Tr::kStatic) static_assert(std::is_base_of_v<typename Tr::Owner, T>, "method of another class");
        else m |= Modifier::Static;
        using Impl = typename Tr::template WithArgs<detail::MethodFor<T, M>::template Impl>;
        auto r = std::make_unique<Impl>(fn);
        r->name = name;
        r->returnType = &detail::typeClass<typename Tr::Result>();
        r->parameterTypes =
            detail::ParamClasses<typename Tr::template WithArgs<detail::MethodFor<T, M>::template Params>>::get();
        r->declaringClass = &cls_;
        r->modifiers = m;
        r->annotations.assign(annotations.begin(), annotations.end());
        detail::ClassEditor::addMethod(cls_, detail::keep(std::move(r)));
        return *this;
    }

private:
    template <class F, class R>
    TypeBuilder& addField(std::unique_ptr<R> r, const String& name, Modifiers m,
                          std::initializer_list<Ref<Object>> annotations) {
        using D = std::remove_cv_t<F>;
        // A reference to a class template instance is parameterised as the instance is.
        using Declared = std::conditional_t<detail::IsRefType<D>::value || detail::ObjectPtr<D>,
                                            std::remove_cv_t<typename detail::Pointee<D>::type>, D>;
        r->name = name;
        r->type = &detail::typeClass<D>();
        r->declaringClass = &cls_;
        r->modifiers = m;
        r->kind = detail::fieldKindOf<F>();
        if constexpr (detail::Generic<Declared>::value) {
            r->parameterised = true;
            r->typeArguments = r->type->getTypeArguments();
        }
        r->annotations.assign(annotations.begin(), annotations.end());
        detail::ClassEditor::addField(cls_, detail::keep(std::move(r)));
        return *this;
    }

    const Class& cls_;
};

// Starts (or restarts) the registration of T under its qualified name.
template <class T>
TypeBuilder<T> define(const String& qualifiedName) {
    return TypeBuilder<T>(qualifiedName);
}

// Publishes a container face for a container type registered by hand.
inline void setContainerFace(const Class& c, const ContainerFace& face) {
    detail::ClassEditor::setContainerFace(c, &face);
}

}  // namespace ruv::utils::reflect
