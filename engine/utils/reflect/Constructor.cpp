#include "engine/utils/reflect/Constructor.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::utils::reflect {

Any Constructor::newInstance(std::span<const Any> args) const {
    const String& name = getDeclaringClass().getName();
    try {
        if (!(constructor_->modifiers & Modifier::Public) && !accessible_) throw IllegalAccessError(name);
        return constructor_->newInstance(args);
    } catch (const ArgumentError&) {
        throw ReflectionException(String(u"Illegal argument(s) supplied to constructor for class: ") + name,
                                  std::current_exception());
    } catch (const InstantiationError&) {
        throw ReflectionException(String(u"Could not instantiate instance of class: ") + name,
                                  std::current_exception());
    } catch (const IllegalAccessError&) {
        throw ReflectionException(String(u"Could not instantiate instance of class: ") + name,
                                  std::current_exception());
    } catch (const InvocationTargetError&) {
        throw ReflectionException(String(u"Exception occurred in constructor for class: ") + name,
                                  std::current_exception());
    }
}

}  // namespace ruv::utils::reflect
