#pragma once
// One annotation instance that the type information handed out.

#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"

namespace ruv::utils::reflect {

class Annotation : public Object {
public:
    explicit Annotation(Ref<Object> annotation) : annotation_(std::move(annotation)) {}

    // The held instance when its annotation type is annotationType, else null.
    Ref<Object> getAnnotation(const Class& annotationType) const {
        return &annotation_->getClass() == &annotationType ? annotation_ : nullptr;
    }
    template <class A>
    Ref<A> getAnnotation() const {
        return staticRef<A>(getAnnotation(Class::of<A>()));
    }
    const Class& getAnnotationType() const { return annotation_->getClass(); }

private:
    Ref<Object> annotation_;
};

}  // namespace ruv::utils::reflect

#include <vector>

namespace ruv::utils::reflect::detail {
// New wrappers, one per annotation of the list, in order.
std::vector<Ref<Annotation>> wrapAnnotations(const std::vector<Ref<Object>>& list);
// A new wrapper around the first annotation of that type in the list, or null.
Ref<Annotation> firstAnnotation(const std::vector<Ref<Object>>& list, const Class& annotationType);

// The annotation queries of a member (a field or method) over its declared annotations.
class AnnotatedMember {
public:
    bool isAnnotationPresent(const Class& annotationType) const;
    std::vector<Ref<Annotation>> getDeclaredAnnotations() const { return wrapAnnotations(*annotations_); }
    Ref<Annotation> getDeclaredAnnotation(const Class& annotationType) const {
        return firstAnnotation(*annotations_, annotationType);
    }

protected:
    explicit AnnotatedMember(const std::vector<Ref<Object>>& annotations) : annotations_(&annotations) {}

private:
    const std::vector<Ref<Object>>* annotations_;
};
}  // namespace ruv::utils::reflect::detail
