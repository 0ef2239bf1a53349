#include "app/shell/bus/ReflectionUtils.h"

#include <algorithm>

namespace velmoria::shell::bus {

using ruv::Class;
using ruv::Object;
using ruv::Ref;

namespace {
const Class& rootClass() { return Class::of<Object>(); }

bool sameSignature(const MethodInfo& a, const MethodInfo& b) {
    return a.name.equals(b.name) && a.parameterTypes == b.parameterTypes;
}

void addOnce(std::vector<const Class*>& out, const Class* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}
}  // namespace

std::vector<const MethodInfo*> ReflectionUtils::getMethods(const IPredicate& condition, const Class& target) {
    std::vector<const MethodInfo*> hits;
    for (const Class* c = &target; c; c = c->getSuperclass()) {
        for (const MethodInfo* m : c->getDeclaredMethodInfos()) {
            if (condition(*m)) hits.push_back(m);
        }
        if (c == &rootClass()) break;
    }
    return hits;
}

const MethodInfo* ReflectionUtils::getOverridingMethod(const MethodInfo& overridingMethod, const Class& subclass) {
    for (const Class* c = &subclass; c && c != overridingMethod.declaringClass; c = c->getSuperclass()) {
        for (const MethodInfo* m : c->getDeclaredMethodInfos()) {
            if (sameSignature(*m, overridingMethod)) return m;
        }
    }
    return nullptr;
}

void ReflectionUtils::collectInterfaces(const Class& from, std::vector<const Class*>& accumulator) {
    for (const Class* i : from.getInterfaces()) {
        addOnce(accumulator, i);
        collectInterfaces(*i, accumulator);
    }
}

std::vector<const Class*> ReflectionUtils::getSuperclasses(const Class& from) {
    std::vector<const Class*> out;
    collectInterfaces(from, out);
    const Class* cur = &from;
    while (cur != &rootClass() && !cur->isInterface() && !cur->isPrimitive()) {
        // Unregistered object types know no base: they sit right below the root.
        const Class* super = cur->getSuperclass() ? cur->getSuperclass() : &rootClass();
        addOnce(out, super);
        collectInterfaces(*super, out);
        cur = super;
    }
    return out;
}

bool ReflectionUtils::isOverriddenBy(const MethodInfo& superMethod, const MethodInfo& subMethod) {
    const Class* superOwner = superMethod.declaringClass;
    const Class* subOwner = subMethod.declaringClass;
    if (superOwner == subOwner || !superOwner || !subOwner) return false;
    if (!superOwner->isAssignableFrom(*subOwner)) return false;
    return sameSignature(superMethod, subMethod);
}

bool ReflectionUtils::containsOverridingMethod(const std::vector<const MethodInfo*>& allMethods,
                                               const MethodInfo& methodToCheck) {
    return std::any_of(allMethods.begin(), allMethods.end(),
                       [&](const MethodInfo* m) { return isOverriddenBy(methodToCheck, *m); });
}

Ref<Object> ReflectionUtils::getAnnotation(const std::vector<Ref<Object>>& declared, const Class& annotationType) {
    for (const auto& a : declared) {
        if (annotationType.isInstance(a.get())) return a;
    }
    for (const auto& a : declared) {
        for (const auto& meta : a->getClass().getDeclaredAnnotationList()) {
            if (annotationType.isInstance(meta.get())) return meta;
        }
    }
    return nullptr;
}

Ref<Object> ReflectionUtils::getAnnotation(const MethodInfo& from, const Class& annotationType) {
    return getAnnotation(from.annotations, annotationType);
}

Ref<Object> ReflectionUtils::getAnnotation(const Class& from, const Class& annotationType) {
    return getAnnotation(ruv::utils::reflect::annotationsOf(from), annotationType);
}

}  // namespace velmoria::shell::bus
