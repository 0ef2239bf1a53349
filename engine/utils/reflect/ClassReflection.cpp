#include "engine/utils/reflect/ClassReflection.h"

#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Members.h"

namespace ruv::utils::reflect {

// The registry never refuses members for security reasons, so no look-up here reports
// a security failure.

namespace {
template <class W, class R>
std::vector<Ref<W>> wrapAll(const std::vector<const R*>& records) {
    std::vector<Ref<W>> out;
    out.reserve(records.size());
    for (const R* r : records) out.push_back(make<W>(*r));
    return out;
}

const CtorInfo& findCtor(const Class& type, const std::vector<const Class*>& params, bool publicOnly) {
    for (const CtorInfo* c : type.getDeclaredCtorInfos())
        if (c->parameterTypes == params && (!publicOnly || (c->modifiers & Modifier::Public))) return *c;
    throw NoSuchMethodError(type.getName() + u".<init>");
}

const MethodInfo& findMethod(const std::vector<const MethodInfo*>& list, const Class& type, const String& name,
                             const std::vector<const Class*>& params) {
    for (const MethodInfo* m : list)
        if (m->name == name && m->parameterTypes == params) return *m;
    throw NoSuchMethodError(type.getName() + u"." + name);
}

const FieldInfo& findField(const std::vector<const FieldInfo*>& list, const Class& type, const String& name) {
    for (const FieldInfo* f : list)
        if (f->name == name) return *f;
    throw NoSuchFieldError(type.getName() + u"." + name);
}

std::vector<const CtorInfo*> publicCtors(const Class& type) {
    std::vector<const CtorInfo*> out;
    for (const CtorInfo* c : type.getDeclaredCtorInfos())
        if (c->modifiers & Modifier::Public) out.push_back(c);
    return out;
}
}  // namespace

const Class& ClassReflection::forName(const String& name) {
    try {
        const Class* c = Class::forName(name);
        if (!c) throw ClassNotFoundError(name);
        return *c;
    } catch (const ClassNotFoundError&) {
        throw ReflectionException(String(u"Class not found: ") + name, std::current_exception());
    }
}

bool ClassReflection::isInstance(const Class& type, const Any& value) {
    if (value.isNull()) return false;
    if (value.isObject()) return type.isInstance(value.getObject().get());
    return type.isAssignableFrom(*value.getClass());
}

Any ClassReflection::newInstance(const Class& type) {
    try {
        return reflect::newInstance(type);
    } catch (const InstantiationError&) {
        throw ReflectionException(String(u"Could not instantiate instance of class: ") + type.getName(),
                                  std::current_exception());
    } catch (const IllegalAccessError&) {
        throw ReflectionException(String(u"Could not instantiate instance of class: ") + type.getName(),
                                  std::current_exception());
    }
}

std::vector<Ref<Constructor>> ClassReflection::getConstructors(const Class& type) {
    return wrapAll<Constructor>(publicCtors(type));
}

Ref<Constructor> ClassReflection::getConstructor(const Class& type, const std::vector<const Class*>& parameterTypes) {
    try {
        return make<Constructor>(findCtor(type, parameterTypes, true));
    } catch (const NoSuchMethodError&) {
        throw ReflectionException(String(u"Constructor not found for class: ") + type.getName(),
                                  std::current_exception());
    }
}

Ref<Constructor> ClassReflection::getDeclaredConstructor(const Class& type,
                                                         const std::vector<const Class*>& parameterTypes) {
    try {
        return make<Constructor>(findCtor(type, parameterTypes, false));
    } catch (const NoSuchMethodError&) {
        throw ReflectionException(String(u"Constructor not found for class: ") + type.getName(),
                                  std::current_exception());
    }
}

std::vector<Ref<Method>> ClassReflection::getMethods(const Class& type) {
    return wrapAll<Method>(publicMethods(type));
}

Ref<Method> ClassReflection::getMethod(const Class& type, const String& name,
                                       const std::vector<const Class*>& parameterTypes) {
    try {
        return make<Method>(findMethod(publicMethods(type), type, name, parameterTypes));
    } catch (const NoSuchMethodError&) {
        throw ReflectionException(String(u"Method not found: ") + name + u", for class: " + type.getName(),
                                  std::current_exception());
    }
}

std::vector<Ref<Method>> ClassReflection::getDeclaredMethods(const Class& type) {
    return wrapAll<Method>(type.getDeclaredMethodInfos());
}

Ref<Method> ClassReflection::getDeclaredMethod(const Class& type, const String& name,
                                               const std::vector<const Class*>& parameterTypes) {
    try {
        return make<Method>(findMethod(type.getDeclaredMethodInfos(), type, name, parameterTypes));
    } catch (const NoSuchMethodError&) {
        throw ReflectionException(String(u"Method not found: ") + name + u", for class: " + type.getName(),
                                  std::current_exception());
    }
}

std::vector<Ref<Field>> ClassReflection::getFields(const Class& type) { return wrapAll<Field>(publicFields(type)); }

Ref<Field> ClassReflection::getField(const Class& type, const String& name) {
    try {
        return make<Field>(findField(publicFields(type), type, name));
    } catch (const NoSuchFieldError&) {
        throw ReflectionException(String(u"Field not found: ") + name + u", for class: " + type.getName(),
                                  std::current_exception());
    }
}

std::vector<Ref<Field>> ClassReflection::getDeclaredFields(const Class& type) {
    return wrapAll<Field>(type.getDeclaredFieldInfos());
}

Ref<Field> ClassReflection::getDeclaredField(const Class& type, const String& name) {
    try {
        return make<Field>(findField(type.getDeclaredFieldInfos(), type, name));
    } catch (const NoSuchFieldError&) {
        throw ReflectionException(String(u"Field not found: ") + name + u", for class: " + type.getName(),
                                  std::current_exception());
    }
}

bool ClassReflection::isAnnotationPresent(const Class& type, const Class& annotationType) {
    return findAnnotation(annotationsOf(type), annotationType) != nullptr;
}

std::vector<Ref<Annotation>> ClassReflection::getAnnotations(const Class& type) {
    return detail::wrapAnnotations(annotationsOf(type));
}

Ref<Annotation> ClassReflection::getAnnotation(const Class& type, const Class& annotationType) {
    return detail::firstAnnotation(annotationsOf(type), annotationType);
}

std::vector<Ref<Annotation>> ClassReflection::getDeclaredAnnotations(const Class& type) {
    return detail::wrapAnnotations(type.getDeclaredAnnotationList());
}

Ref<Annotation> ClassReflection::getDeclaredAnnotation(const Class& type, const Class& annotationType) {
    return detail::firstAnnotation(type.getDeclaredAnnotationList(), annotationType);
}

}  // namespace ruv::utils::reflect
