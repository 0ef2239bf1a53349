#pragma once
// One field record: the registry's description plus this record's own accessibility
// flag (off when handed out).

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/reflect/Annotation.h"
#include "engine/utils/reflect/Any.h"
#include "engine/utils/reflect/Members.h"

#include <vector>

namespace ruv::utils::reflect {

class Field : public Object, public detail::AnnotatedMember {
public:
    explicit Field(const FieldInfo& field) : AnnotatedMember(field.annotations), field_(&field) {}

    const String& getName() const noexcept { return field_->name; }
    const Class& getType() const noexcept { return *field_->type; }
    const Class& getDeclaringClass() const noexcept { return *field_->declaringClass; }
    bool isAccessible() const noexcept { return accessible_; }
    void setAccessible(bool accessible) noexcept { accessible_ = accessible; }
    bool isDefaultAccess() const noexcept { return !isPrivate() && !isProtected() && !isPublic(); }
    bool isFinal() const noexcept { return has(Modifier::Final); }
    bool isPrivate() const noexcept { return has(Modifier::Private); }
    bool isProtected() const noexcept { return has(Modifier::Protected); }
    bool isPublic() const noexcept { return has(Modifier::Public); }
    bool isStatic() const noexcept { return has(Modifier::Static); }
    bool isTransient() const noexcept { return has(Modifier::Transient); }
    bool isVolatile() const noexcept { return has(Modifier::Volatile); }
    bool isSynthetic() const noexcept { return has(Modifier::Synthetic); }
    // How the value passes through Any (container fields: see Class::containerFace()).
    FieldKind getKind() const noexcept { return field_->kind; }

    // The type argument at index of the declared type, or null (not parameterised,
    // index past the end, or not resolvable); IndexError for a negative index.
    const Class* getElementType(int32_t index) const;

    // isAnnotationPresent, getDeclaredAnnotations, getDeclaredAnnotation: AnnotatedMember.

    // The value in object (a handle into it for value, array and container fields).
    // Failures as ReflectionException.
    Any get(const Any& object) const;
    void set(const Any& object, const Any& value) const;

    const FieldInfo& info() const noexcept { return *field_; }

private:
    bool has(Modifiers m) const noexcept { return (field_->modifiers & m) != 0; }
    const FieldInfo* field_;
    bool accessible_ = false;
};

}  // namespace ruv::utils::reflect
