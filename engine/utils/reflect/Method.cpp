/*
 * Calls a method record behind an access check and turns three failure kinds into
 * ReflectionException, with the original error as its cause.
 */
#include "engine/utils/reflect/Method.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::utils::reflect {

Any Method::invoke(const Any& object, std::span<const Any> args) const {
    try {
        // Thrown inside the try, so the handler below wraps it just like an access failure raised
        // by the record.
        if (!isPublic() && !accessible_) throw IllegalAccessError(getDeclaringClass().getName() + u"." + getName());
        return method_->invoke(object, args);
    } catch (const ArgumentError&) {
        throw ReflectionException(String(u"Illegal argument(s) supplied to method: ") + getName(),
                                  std::current_exception());
    } catch (const IllegalAccessError&) {
        throw ReflectionException(String(u"Illegal access to method: ") + getName(), std::current_exception());
    } catch (const InvocationTargetError&) {
        throw ReflectionException(String(u"Exception occurred in method: ") + getName(), std::current_exception());
    }
}

}  // namespace ruv::utils::reflect
