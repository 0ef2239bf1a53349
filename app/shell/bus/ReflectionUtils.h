#pragma once
// Type and handler lookups of the event bus, over the reflection registry: the
// supertypes of a message type, the handler methods of a listener class and its
// bases, override detection, and declarations (annotations) with one level of
// indirection through annotation types.

#include "engine/utils/lang/Class.h"
#include "engine/utils/reflect/Members.h"

#include <functional>
#include <vector>

namespace velmoria::shell::bus {

using MethodInfo = ruv::utils::reflect::MethodInfo;
using IPredicate = std::function<bool(const MethodInfo&)>;

class ReflectionUtils {
public:
    // The type's own methods the predicate accepts, then those of its bases (derived first).
    static std::vector<const MethodInfo*> getMethods(const IPredicate& condition, const ruv::Class& target);
    // Walking up from subclass, the first method with the same name and parameter types
    // declared below the method's own class; null when there is none.
    static const MethodInfo* getOverridingMethod(const MethodInfo& overridingMethod, const ruv::Class& subclass);
    // Every interface and base class of the type, at any depth, the root type included,
    // the type itself not; each once, interfaces of a class before its base.
    static std::vector<const ruv::Class*> getSuperclasses(const ruv::Class& from);
    static void collectInterfaces(const ruv::Class& from, std::vector<const ruv::Class*>& accumulator);
    static bool containsOverridingMethod(const std::vector<const MethodInfo*>& allMethods,
                                         const MethodInfo& methodToCheck);
    // The annotation of that type on the element, else on an annotation type placed on it.
    static ruv::Ref<ruv::Object> getAnnotation(const MethodInfo& from, const ruv::Class& annotationType);
    static ruv::Ref<ruv::Object> getAnnotation(const ruv::Class& from, const ruv::Class& annotationType);
    static ruv::Ref<ruv::Object> getAnnotation(const std::vector<ruv::Ref<ruv::Object>>& declared,
                                               const ruv::Class& annotationType);
    template <class A>
    static ruv::Ref<A> getAnnotation(const MethodInfo& from) {
        return ruv::dynamicRef<A>(getAnnotation(from, ruv::Class::of<A>()));
    }
    template <class A>
    static ruv::Ref<A> getAnnotation(const ruv::Class& from) {
        return ruv::dynamicRef<A>(getAnnotation(from, ruv::Class::of<A>()));
    }
    static bool isOverriddenBy(const MethodInfo& superMethod, const MethodInfo& subMethod);
};

}  // namespace velmoria::shell::bus
