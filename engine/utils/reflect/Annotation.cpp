/*
 * Wraps raw annotation objects in new Annotation objects and looks them up by type through
 * findAnnotation; repeated queries give separate wrappers around the same instances.
 */
#include "engine/utils/reflect/Annotation.h"

#include "engine/utils/reflect/Members.h"

namespace ruv::utils::reflect::detail {

std::vector<Ref<Annotation>> wrapAnnotations(const std::vector<Ref<Object>>& list) {
    std::vector<Ref<Annotation>> out;
    out.reserve(list.size());
    for (const Ref<Object>& a : list) out.push_back(make<Annotation>(a));
    return out;
}

bool AnnotatedMember::isAnnotationPresent(const Class& annotationType) const {
    return findAnnotation(*annotations_, annotationType) != nullptr;
}

Ref<Annotation> firstAnnotation(const std::vector<Ref<Object>>& list, const Class& annotationType) {
    Ref<Object> a = findAnnotation(list, annotationType);
    // A miss gives null rather than a wrapper around null, whose methods would dereference it.
    return a ? make<Annotation>(a) : nullptr;
}

}  // namespace ruv::utils::reflect::detail
