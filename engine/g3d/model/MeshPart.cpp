/*
 * Records which range of a shared mesh to draw and passes the drawing and measuring of that range
 * on to the mesh. Setting a range by hand clears the bounds, so update() has to run, once the mesh
 * holds its data, before centre, half extents and radius mean anything; copying from another part
 * takes its bounds along.
 */
#include "engine/g3d/model/MeshPart.h"

#include "engine/graphics/Mesh.h"
#include "engine/math/collision/BoundingBox.h"

namespace ruv::g3d {

MeshPart::MeshPart() = default;
MeshPart::~MeshPart() = default;

MeshPart::MeshPart(const String& id, const Ref<graphics::Mesh>& mesh, int32_t offset, int32_t size, int32_t type) {
    set(id, mesh, offset, size, type);
}

MeshPart::MeshPart(const MeshPart& copyFrom) : Object() { set(copyFrom); }

MeshPart& MeshPart::set(const MeshPart& other) {
    id = other.id;
    mesh = other.mesh;
    offset = other.offset;
    size = other.size;
    primitiveType = other.primitiveType;
    center = other.center;
    halfExtents = other.halfExtents;
    radius = other.radius;
    return *this;
}

MeshPart& MeshPart::set(const String& id, const Ref<graphics::Mesh>& mesh, int32_t offset, int32_t size, int32_t type) {
    this->id = id;
    this->mesh = mesh;
    this->offset = offset;
    this->size = size;
    primitiveType = type;
    center.set(0, 0, 0);
    halfExtents.set(0, 0, 0);
    // Marks bounds not yet measured: update() yields a length, which is zero or more.
    radius = -1.f;
    return *this;
}

void MeshPart::update() {
    math::collision::BoundingBox bounds;
    mesh->calculateBoundingBox(bounds, offset, size);
    bounds.getCenter(center);
    bounds.getDimensions(halfExtents).scl(0.5f);
    // Half the box diagonal: a 2 x 4 x 4 box has half extents (1, 2, 2) and radius 3.
    radius = halfExtents.len();
}

bool MeshPart::equals(const MeshPart* other) const {
    return other == this || (other != nullptr && other->mesh == mesh && other->primitiveType == primitiveType &&
                             other->offset == offset && other->size == size);
}

bool MeshPart::equals(const Object* other) const {
    if (other == nullptr) return false;
    if (other == this) return true;
    // A subclass passes the cast too and goes on to the overload that compares ranges.
    const auto* part = dynamic_cast<const MeshPart*>(other);
    return part != nullptr && equals(part);
}

void MeshPart::render(graphics::ShaderProgram& shader, bool autoBind) {
    mesh->render(shader, primitiveType, offset, size, autoBind);
}

void MeshPart::render(graphics::ShaderProgram& shader) { mesh->render(shader, primitiveType, offset, size); }

}  // namespace ruv::g3d
