#pragma once
// A pool that makes its objects with the type's constructor without parameters: a
// registered public one, else the C++ default constructor of T, else a registered
// non-public one (made accessible).

#include "engine/utils/Pool.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Throwable.h"

#include <exception>
#include <type_traits>

namespace ruv::utils {

namespace reflect {
class Constructor;
}

namespace detail {
// The public constructor without parameters, else the declared one made accessible;
// null when the type has neither.
Ref<Object> findNoArgConstructor(const Class& type);
const reflect::Constructor* asConstructor(const Object* constructor) noexcept;
// A new instance through a constructor that findNoArgConstructor returned.
Ref<Object> newInstanceWith(const Object& constructor);
// "Class cannot be created (missing no-arg constructor): <name>"
[[noreturn]] void throwMissingConstructor(const Class& type);
// "Unable to create new instance: <declaring type>", with the current exception as cause.
[[noreturn]] void throwCreationFailed(const Object* constructor, const Class& type);
}  // namespace detail

template <class T>
class ReflectionPool : public Pool<T> {
public:
    explicit ReflectionPool(int32_t initialCapacity = 16, int32_t max = Pool<T>::kUnlimited)
        : ReflectionPool(Class::of<T>(), initialCapacity, max) {}
    // `type` is T or a type derived from it (one known at run time).
    explicit ReflectionPool(const Class& type, int32_t initialCapacity = 16, int32_t max = Pool<T>::kUnlimited)
        : Pool<T>(initialCapacity, max), type_(&type) {
        findConstructor(type);
    }

    // The registered constructor in use; null when T's own default constructor serves.
    const reflect::Constructor* getConstructor() const noexcept {
        return detail::asConstructor(constructor_.get());
    }

protected:
    Ref<T> newObject() override {
        try {
            if (!constructor_) {
                if constexpr (kDefaultConstructible) return make<T>();
            }
            Ref<Object> made = detail::newInstanceWith(*constructor_);
            Ref<T> typed = dynamicRef<T>(made);
            if (!typed) throw ClassCastError(made ? made->getClass().getName() : String(u"null"));
            return typed;
        } catch (...) {
            detail::throwCreationFailed(constructor_.get(), *type_);
        }
    }

private:
    static constexpr bool kDefaultConstructible = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;

    void findConstructor(const Class& type) {
        constructor_ = detail::findNoArgConstructor(type);
        if (constructor_) return;
        if (kDefaultConstructible && &type == &Class::of<T>()) return;
        detail::throwMissingConstructor(type);
    }

    const Class* type_;
    Ref<Object> constructor_;  // a reflect::Constructor
};

}  // namespace ruv::utils
