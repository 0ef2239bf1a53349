/*
 * Finds a no-argument constructor by reflection, runs it and raises the pool's errors, handing the
 * constructor around as a plain Object.
 */
#include "engine/utils/ReflectionPool.h"

#include "engine/utils/reflect/ClassReflection.h"
#include "engine/utils/reflect/Constructor.h"

namespace ruv::utils::detail {

Ref<Object> findNoArgConstructor(const Class& type) {
    try {
        return reflect::ClassReflection::getConstructor(type);
    } catch (...) {
    }
    // Reached only when the public lookup threw; null from here lets findConstructor try T's
    // default constructor before it gives up.
    try {
        Ref<reflect::Constructor> declared = reflect::ClassReflection::getDeclaredConstructor(type);
        declared->setAccessible(true);
        return declared;
    } catch (const ReflectionException&) {
        return nullptr;
    }
}

// Unchecked cast: pass only what findNoArgConstructor returned. Null stays null.
const reflect::Constructor* asConstructor(const Object* constructor) noexcept {
    return static_cast<const reflect::Constructor*>(constructor);
}

Ref<Object> newInstanceWith(const Object& constructor) {
    return static_cast<const reflect::Constructor&>(constructor).newInstance().as<Ref<Object>>();
}

void throwMissingConstructor(const Class& type) {
    throw RuntimeError(String(u"Class cannot be created (missing no-arg constructor): ") + type.getName());
}

// Call from a catch handler, since current_exception() supplies the cause. Without a registered
// constructor, the name comes from type.
void throwCreationFailed(const Object* constructor, const Class& type) {
    const Class& declaring = constructor ? asConstructor(constructor)->getDeclaringClass() : type;
    throw RuvRuntimeException(String(u"Unable to create new instance: ") + declaring.getName(),
                              std::current_exception());
}

}  // namespace ruv::utils::detail
