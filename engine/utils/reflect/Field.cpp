/*
 * Checks this record's own access flag before reading or writing through the shared FieldInfo, and
 * turns an ArgumentError or IllegalAccessError from either step into a ReflectionException built
 * with the caught exception.
 */
#include "engine/utils/reflect/Field.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::utils::reflect {

const Class* Field::getElementType(int32_t index) const {
    // Tested before the index, so a field that is not parameterised gives null even for index -1.
    if (!field_->parameterised) return nullptr;
    if (index < 0) throw IndexError(String(u"index can't be < 0: ") + num::toString(index));
    if (static_cast<size_t>(index) >= field_->typeArguments.size()) return nullptr;
    return field_->typeArguments[static_cast<size_t>(index)];
}

Any Field::get(const Any& object) const {
    try {
        // Thrown inside the try so that the handler below wraps it too.
        if (!isPublic() && !accessible_) throw IllegalAccessError(getDeclaringClass().getName() + u"." + getName());
        return field_->get(object);
    } catch (const ArgumentError&) {
        throw ReflectionException(String(u"Object is not an instance of ") + getDeclaringClass().toString(),
                                  std::current_exception());
    } catch (const IllegalAccessError&) {
        throw ReflectionException(String(u"Illegal access to field: ") + getName(), std::current_exception());
    }
}

void Field::set(const Any& object, const Any& value) const {
    try {
        // Final fields are writable only through an accessible record, and static final ones never.
        bool open = accessible_ || (isPublic() && !isFinal());
        if (!open || (isFinal() && isStatic()))
            throw IllegalAccessError(getDeclaringClass().getName() + u"." + getName());
        // Passing the check is not enough for a const C++ member: storeField still throws
        // IllegalAccessError, even with the flag on.
        field_->set(object, value);
    } catch (const ArgumentError&) {
        // Reached both for a target of the wrong type and for a value that does not convert to the
        // field's type.
        throw ReflectionException(String(u"Argument not valid for field: ") + getName(), std::current_exception());
    } catch (const IllegalAccessError&) {
        throw ReflectionException(String(u"Illegal access to field: ") + getName(), std::current_exception());
    }
}

}  // namespace ruv::utils::reflect
