#pragma once

#include "engine/g3d/Attributes.h"

namespace ruv::g3d {

class Material : public Attributes {
public:
    String id;

    // Default id: "mtl" + the next number of the process-wide counter.
    Material();
    explicit Material(const String& id);
    explicit Material(std::initializer_list<Ref<Attribute>> attributes);
    explicit Material(const utils::Array<Ref<Attribute>>& attributes);
    Material(const String& id, std::initializer_list<Ref<Attribute>> attributes);
    Material(const String& id, const utils::Array<Ref<Attribute>>& attributes);
    // Deep copy of the attributes.
    explicit Material(const Material& copyFrom);
    Material(const String& id, const Material& copyFrom);

    virtual Ref<Material> copy() const;
    int32_t hashCode() const override;
    bool equals(const Object* other) const override;

private:
    static String nextId();
};

}  // namespace ruv::g3d
