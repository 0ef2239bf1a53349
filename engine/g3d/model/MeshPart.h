#pragma once

#include "engine/math/Vector3.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::graphics {
class Mesh;
class ShaderProgram;
}  // namespace ruv::graphics

namespace ruv::g3d {

// A range of a mesh (indices, or vertices for a mesh without indices) drawn as one
// primitive type, with the bounds of that range in mesh space.
class MeshPart : public Object {
public:
    String id;
    int32_t primitiveType = 0;
    int32_t offset = 0;
    int32_t size = 0;
    // Not owned: the model owns its meshes.
    Ref<graphics::Mesh> mesh;
    math::Vector3 center;
    math::Vector3 halfExtents;
    float radius = -1;

    MeshPart();
    ~MeshPart() override;
    MeshPart(const String& id, const Ref<graphics::Mesh>& mesh, int32_t offset, int32_t size, int32_t type);
    explicit MeshPart(const MeshPart& copyFrom);

    virtual MeshPart& set(const MeshPart& other);
    // Resets the bounds.
    virtual MeshPart& set(const String& id, const Ref<graphics::Mesh>& mesh, int32_t offset, int32_t size, int32_t type);
    // The bounds of the range (the mesh's range error for a range past its data).
    virtual void update();
    // Same mesh, primitive type, offset and size; id and bounds do not count.
    virtual bool equals(const MeshPart* other) const;
    bool equals(const Object* other) const override;
    virtual void render(graphics::ShaderProgram& shader, bool autoBind);
    virtual void render(graphics::ShaderProgram& shader);
};

}  // namespace ruv::g3d
