#pragma once
// One constructor record: the registry's description plus this record's own
// accessibility flag (off when handed out).

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/reflect/Any.h"
#include "engine/utils/reflect/Members.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace ruv::utils::reflect {

class Constructor : public Object {
public:
    explicit Constructor(const CtorInfo& constructor) : constructor_(&constructor) {}

    const std::vector<const Class*>& getParameterTypes() const noexcept { return constructor_->parameterTypes; }
    const Class& getDeclaringClass() const noexcept { return *constructor_->declaringClass; }
    bool isAccessible() const noexcept { return accessible_; }
    void setAccessible(bool accessible) noexcept { accessible_ = accessible; }
    // A new instance made with the arguments; failures as ReflectionException.
    Any newInstance(std::span<const Any> args) const;
    Any newInstance(std::initializer_list<Any> args = {}) const { return newInstance(std::span<const Any>(args)); }
    // The new instance as a T (for object types).
    template <class T = Object>
    Ref<T> newObject(std::initializer_list<Any> args = {}) const {
        return newInstance(args).template as<Ref<T>>();
    }

    const CtorInfo& info() const noexcept { return *constructor_; }

private:
    const CtorInfo* constructor_;
    bool accessible_ = false;
};

}  // namespace ruv::utils::reflect
