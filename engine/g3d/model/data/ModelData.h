#pragma once

// The plain description of a model as a file loader produces it, before anything
// reaches the GPU. Absent values: null strings and references, empty optionals.

#include "engine/graphics/Color.h"
#include "engine/graphics/VertexAttribute.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/utils/Array.h"
#include "engine/utils/ArrayMap.h"
#include "engine/utils/lang/EnumNames.h"

#include <array>
#include <optional>
#include <vector>

namespace ruv::g3d {

class ModelMeshPart : public Object {
public:
    String id;
    // Read as unsigned (0 to 65535) by whoever indexes vertices with them.
    std::vector<int16_t> indices;
    int32_t primitiveType = 0;
};

class ModelMesh : public Object {
public:
    String id;
    std::vector<Ref<graphics::VertexAttribute>> attributes;
    std::vector<float> vertices;
    std::vector<Ref<ModelMeshPart>> parts;
};

class ModelTexture : public Object {
public:
    static constexpr int32_t USAGE_UNKNOWN = 0;
    static constexpr int32_t USAGE_NONE = 1;
    static constexpr int32_t USAGE_DIFFUSE = 2;
    static constexpr int32_t USAGE_EMISSIVE = 3;
    static constexpr int32_t USAGE_AMBIENT = 4;
    static constexpr int32_t USAGE_SPECULAR = 5;
    static constexpr int32_t USAGE_SHININESS = 6;
    static constexpr int32_t USAGE_NORMAL = 7;
    static constexpr int32_t USAGE_BUMP = 8;
    static constexpr int32_t USAGE_TRANSPARENCY = 9;
    static constexpr int32_t USAGE_REFLECTION = 10;

    String id;
    String fileName;
    std::optional<math::Vector2> uvTranslation;
    std::optional<math::Vector2> uvScaling;
    int32_t usage = 0;
};

enum class MaterialType { Lambert, Phong };
inline constexpr EnumNames<MaterialType, 2> materialTypeNames{u"ruv.g3d.ModelMaterial.MaterialType", {u"Lambert", u"Phong"}};

class ModelMaterial : public Object {
public:
    using MaterialType = g3d::MaterialType;

    String id;
    std::optional<MaterialType> type;
    std::optional<graphics::Color> ambient, diffuse, specular, emissive, reflection;
    float shininess = 0;
    float opacity = 1.f;
    // Null until the first texture is added.
    Ref<utils::Array<Ref<ModelTexture>>> textures;
};

class ModelNodePart : public Object {
public:
    String materialId;
    String meshPartId;
    // Bone node id to bone transform, in file order; null when the file gives none.
    Ref<utils::ArrayMap<String, math::Matrix4>> bones;
    std::optional<std::vector<std::vector<int32_t>>> uvMapping;
};

class ModelNode : public Object {
public:
    String id;
    std::optional<math::Vector3> translation;
    std::optional<math::Quaternion> rotation;
    std::optional<math::Vector3> scale;
    String meshId;
    std::optional<std::vector<Ref<ModelNodePart>>> parts;
    std::optional<std::vector<Ref<ModelNode>>> children;
};

template <class T>
class ModelNodeKeyframe : public Object {
public:
    float keytime = 0;
    std::optional<T> value;
};

class ModelNodeAnimation : public Object {
public:
    template <class T>
    using Track = Ref<utils::Array<Ref<ModelNodeKeyframe<T>>>>;

    String nodeId;
    // Null for a track the file does not give.
    Track<math::Quaternion> rotation;
    Track<math::Vector3> scaling;
    Track<math::Vector3> translation;
};

class ModelAnimation : public Object {
public:
    String id;
    utils::Array<Ref<ModelNodeAnimation>> nodeAnimations;
};

class ModelData : public Object {
public:
    String id;
    std::array<int16_t, 2> version{0, 0};
    utils::Array<Ref<ModelMesh>> meshes;
    utils::Array<Ref<ModelMaterial>> materials;
    utils::Array<Ref<ModelNode>> nodes;
    utils::Array<Ref<ModelAnimation>> animations;

    // RuvRuntimeException "Mesh with id '<id>' already in model" for a repeated id.
    void addMesh(const Ref<ModelMesh>& mesh);
};

}  // namespace ruv::g3d
