/*
 * Wraps one registry record in an object that describes the method and can call it. Name, types
 * and modifiers are read through a pointer to the record, so all wrappers of one method agree on
 * them. Setting the flag on one wrapper does not affect another, and invoke consults it only for a
 * method that is not public.
 */
#pragma once
// One method record: the registry's description plus this record's own
// accessibility flag (off when handed out).

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/reflect/Annotation.h"
#include "engine/utils/reflect/Any.h"
#include "engine/utils/reflect/Members.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace ruv::utils::reflect {

class Method : public Object, public detail::AnnotatedMember {
public:
    // Keeps the record's address, so the record must outlive this object.
    explicit Method(const MethodInfo& method) : AnnotatedMember(method.annotations), method_(&method) {}

    const String& getName() const noexcept { return method_->name; }
    // Needs a record whose returnType has been filled in; the field starts as null.
    const Class& getReturnType() const noexcept { return *method_->returnType; }
    const std::vector<const Class*>& getParameterTypes() const noexcept { return method_->parameterTypes; }
    const Class& getDeclaringClass() const noexcept { return *method_->declaringClass; }
    bool isAccessible() const noexcept { return accessible_; }
    void setAccessible(bool accessible) noexcept { accessible_ = accessible; }
    bool isAbstract() const noexcept { return has(Modifier::Abstract); }
    // Default access has no bit of its own: it is the absence of the other three.
    bool isDefaultAccess() const noexcept { return !isPrivate() && !isProtected() && !isPublic(); }
    bool isFinal() const noexcept { return has(Modifier::Final); }
    bool isPrivate() const noexcept { return has(Modifier::Private); }
    bool isProtected() const noexcept { return has(Modifier::Protected); }
    bool isPublic() const noexcept { return has(Modifier::Public); }
    bool isNative() const noexcept { return has(Modifier::Native); }
    bool isStatic() const noexcept { return has(Modifier::Static); }
    bool isVarArgs() const noexcept { return has(Modifier::VarArgs); }

    // Calls the method on object (not used for a static method); null for a method
    // without result. Failures as ReflectionException.
    Any invoke(const Any& object, std::span<const Any> args) const;
    // The span only points at the list's elements, which last until this call has returned.
    Any invoke(const Any& object, std::initializer_list<Any> args = {}) const {
        return invoke(object, std::span<const Any>(args));
    }

    // isAnnotationPresent, getDeclaredAnnotations, getDeclaredAnnotation: AnnotatedMember.

    const MethodInfo& info() const noexcept { return *method_; }

private:
    // One matching bit is enough, so callers pass a single modifier.
    bool has(Modifiers m) const noexcept { return (method_->modifiers & m) != 0; }
    const MethodInfo* method_;
    bool accessible_ = false;
};

}  // namespace ruv::utils::reflect
