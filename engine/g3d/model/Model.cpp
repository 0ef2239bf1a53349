/*
 * Turns parsed model data into drawable objects: each mesh record becomes one GPU mesh cut into
 * parts, materials get attributes and textures, and nodes join parts to materials by id. Nodes
 * look up parts and materials, and animations look up nodes, in lists filled before them, so the
 * stages in load() cannot be reordered freely. Bone bindings wait in nodePartBones until the node
 * tree is whole. Meshes and textures are registered in disposables as they arrive, and dispose()
 * works from that list.
 */
#include "engine/g3d/model/Model.h"

#include "engine/g3d/Material.h"
#include "engine/g3d/attributes/BlendingAttribute.h"
#include "engine/g3d/attributes/ColorAttribute.h"
#include "engine/g3d/attributes/FloatAttribute.h"
#include "engine/g3d/attributes/TextureAttribute.h"
#include "engine/g3d/model/data/ModelData.h"
#include "engine/g3d/model/FindById.h"
#include "engine/g3d/utils/TextureProvider.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <limits>
#include <map>

namespace ruv::g3d {

namespace {

constexpr int32_t kGlSrcAlpha = 770;
constexpr int32_t kGlOneMinusSrcAlpha = 771;

[[noreturn]] void meshError(const ModelMesh& mesh, const String& what) {
    throw RuvRuntimeException(String(u"Mesh '") + mesh.id + u"': " + what);
}

// A null track stays null. A key without a value takes a copy of current, the node's own pose.
// duration is raised, never lowered, so one variable can run through several tracks: entering at
// 1.5, keys at 0, 1 and 2 leave it at 2, while keys at 0 and 1 leave it at 1.5.
template <class T>
NodeAnimation::Track<T> convertTrack(const ModelNodeAnimation::Track<T>& data, const T& current, float& duration) {
    if (!data) return nullptr;
    auto track = make<utils::Array<Ref<NodeKeyframe<T>>>>(true, std::max(data->size, 1));
    for (int32_t i = 0; i < data->size; i++) {
        const ModelNodeKeyframe<T>& kf = *data->items[i];
        if (kf.keytime > duration) duration = kf.keytime;
        track->add(make<NodeKeyframe<T>>(kf.keytime, std::make_shared<T>(kf.value ? *kf.value : current)));
    }
    return track;
}

}  // namespace

Model::Model(const ModelData& data) {
    TextureProvider::FileTextureProvider provider;
    loadOrRelease(data, provider);
}

Model::Model(const ModelData& data, TextureProvider& textureProvider) { loadOrRelease(data, textureProvider); }

// Runs from the constructors, where a virtual call reaches Model's own load even if a subclass
// overrides it. A constructor that throws gets no destructor call for its object, so the meshes
// are released here before the error goes on.
void Model::loadOrRelease(const ModelData& data, TextureProvider& textureProvider) {
    try {
        load(data, textureProvider);
    } catch (...) {
        // The meshes made so far are this model's own; textures may belong to whoever
        // provided them, so they stay.
        for (int32_t i = 0; i < meshes.size; i++) meshes.items[i]->dispose();
        throw;
    }
}

void Model::load(const ModelData& data, TextureProvider& textureProvider) {
    loadMeshes(data.meshes);
    loadMaterials(data.materials, textureProvider);
    loadNodes(data.nodes);
    loadAnimations(data.animations);
    calculateTransforms();
}

void Model::loadMeshes(const utils::Array<Ref<ModelMesh>>& modelMeshes) {
    for (int32_t i = 0; i < modelMeshes.size; i++) convertMesh(*modelMeshes.items[i]);
}

// Checks sizes and indices, uploads the vertices and the joined index list into one mesh, then
// cuts it into parts. The checks come first so that bad data throws before a mesh is created.
void Model::convertMesh(const ModelMesh& m) {
    int64_t numIndices = 0;
    for (const auto& part : m.parts) numIndices += static_cast<int64_t>(part->indices.size());
    const bool hasIndices = numIndices > 0;
    // Checked here as well as in the readers: model data may come from anywhere, and
    // GL reads whatever an index names.
    if (m.attributes.empty()) meshError(m, u"no vertex attributes");
    auto attributes = make<graphics::VertexAttributes>(std::span<const Ref<graphics::VertexAttribute>>(m.attributes));
    // vertexSize counts bytes: 32 bytes make 8 floats, so an array of 24 floats holds 3 vertices
    // and one of 25 is rejected below.
    const int32_t floatsPerVertex = attributes->vertexSize / 4;
    if (floatsPerVertex <= 0) meshError(m, u"vertex size is zero");
    if (m.vertices.size() % static_cast<size_t>(floatsPerVertex) != 0)
        meshError(m, String(u"vertex array of ") + num::toString(static_cast<int64_t>(m.vertices.size())) +
                         u" floats is not a whole number of vertices of " + num::toString(floatsPerVertex));
    const int64_t numVertices = static_cast<int64_t>(m.vertices.size()) / floatsPerVertex;
    // Both counts are still 64-bit here, so the limit is tested before the casts to int32_t could
    // cut them off.
    if (numIndices > std::numeric_limits<int32_t>::max() || numVertices > std::numeric_limits<int32_t>::max())
        meshError(m, u"too many vertices or indices");
    std::vector<int16_t> indices;
    indices.reserve(static_cast<size_t>(numIndices));
    for (const auto& part : m.parts)
        for (int16_t raw : part->indices) {
            // Indices are stored signed but mean 0 to 65535: a raw -1 is index 65535 and needs
            // 65536 vertices.
            if (static_cast<uint16_t>(raw) >= numVertices)
                meshError(m, String(u"part '") + part->id + u"': index " + num::toString(int32_t(static_cast<uint16_t>(raw))) +
                                 u" is past the vertex count " + num::toString(numVertices));
            indices.push_back(raw);
        }

    auto mesh = make<graphics::Mesh>(true, static_cast<int32_t>(numVertices), static_cast<int32_t>(numIndices), attributes);
    // Listed before the upload, so that if setVertices or setIndices throws, loadOrRelease still
    // finds the mesh and disposes it.
    meshes.add(mesh);
    manageDisposable(mesh);
    mesh->setVertices(std::span<const float>(m.vertices));
    mesh->setIndices(std::span<const int16_t>(indices));

    int32_t offset = 0;
    // Ranges follow the order in which the indices were joined above: parts of 6 and 3 indices get
    // (0, 6) and (6, 3).
    for (const auto& part : m.parts) {
        const int32_t size = hasIndices ? static_cast<int32_t>(part->indices.size()) : static_cast<int32_t>(numVertices);
        meshParts.add(make<MeshPart>(part->id, mesh, offset, size, part->primitiveType));
        offset += size;
    }
    for (int32_t i = 0; i < meshParts.size; i++) meshParts.items[i]->update();
}

void Model::loadMaterials(const utils::Array<Ref<ModelMaterial>>& modelMaterials, TextureProvider& textureProvider) {
    for (int32_t i = 0; i < modelMaterials.size; i++) materials.add(convertMaterial(*modelMaterials.items[i], textureProvider));
}

Ref<Material> Model::convertMaterial(const ModelMaterial& mtl, TextureProvider& textureProvider) {
    auto result = make<Material>();
    result->id = mtl.id;
    const std::pair<const std::optional<graphics::Color>*, int64_t> colours[] = {
        {&mtl.ambient, ColorAttribute::Ambient},   {&mtl.diffuse, ColorAttribute::Diffuse},
        {&mtl.specular, ColorAttribute::Specular}, {&mtl.emissive, ColorAttribute::Emissive},
        {&mtl.reflection, ColorAttribute::Reflection}};
    // An absent colour adds no attribute, which is not the same as black.
    for (const auto& [colour, type] : colours)
        if (*colour) result->set(make<ColorAttribute>(type, **colour));
    if (mtl.shininess > 0.f) result->set(make<FloatAttribute>(FloatAttribute::Shininess, mtl.shininess));
    // Full opacity adds no blending attribute; 0.5 adds source-alpha blending with that opacity.
    if (mtl.opacity != 1.f) result->set(make<BlendingAttribute>(kGlSrcAlpha, kGlOneMinusSrcAlpha, mtl.opacity));

    if (!mtl.textures) return result;
    // One load per file name within this material.
    std::map<std::u16string, Ref<graphics::Texture>> loaded;
    for (int32_t i = 0; i < mtl.textures->size; i++) {
        const ModelTexture& tex = *mtl.textures->items[i];
        Ref<graphics::Texture> texture;
        // The map lives for one material, so another material naming the same file asks the
        // provider again; manageDisposable keeps a single entry if that returns the same texture
        // object.
        auto found = loaded.find(std::u16string(tex.fileName.view()));
        if (found != loaded.end()) {
            texture = found->second;
        } else {
            texture = textureProvider.load(tex.fileName);
            loaded.emplace(std::u16string(tex.fileName.view()), texture);
            manageDisposable(texture);
        }
        // Filters and wraps are read back from the texture, so what the provider set on it carries
        // over to the material.
        TextureDescriptor descriptor(texture, texture->getMinFilter(), texture->getMagFilter(), texture->getUWrap(),
                                     texture->getVWrap());
        const float offsetU = tex.uvTranslation ? tex.uvTranslation->x : 0.f;
        const float offsetV = tex.uvTranslation ? tex.uvTranslation->y : 0.f;
        const float scaleU = tex.uvScaling ? tex.uvScaling->x : 1.f;
        const float scaleV = tex.uvScaling ? tex.uvScaling->y : 1.f;
        int64_t type = 0;
        switch (tex.usage) {
            case ModelTexture::USAGE_DIFFUSE: type = TextureAttribute::Diffuse; break;
            case ModelTexture::USAGE_EMISSIVE: type = TextureAttribute::Emissive; break;
            case ModelTexture::USAGE_AMBIENT: type = TextureAttribute::Ambient; break;
            case ModelTexture::USAGE_SPECULAR: type = TextureAttribute::Specular; break;
            case ModelTexture::USAGE_NORMAL: type = TextureAttribute::Normal; break;
            case ModelTexture::USAGE_BUMP: type = TextureAttribute::Bump; break;
            case ModelTexture::USAGE_REFLECTION: type = TextureAttribute::Reflection; break;
            default: break;
        }
        // A usage outside the switch leaves type at 0: the texture is still loaded and managed,
        // but the material does not use it.
        if (type != 0) result->set(make<TextureAttribute>(type, descriptor, offsetU, offsetV, scaleU, scaleV));
    }
    return result;
}

// Builds the whole tree first and binds bones afterwards, because a part may name a bone that
// comes later in the data than the part itself.
void Model::loadNodes(const utils::Array<Ref<ModelNode>>& modelNodes) {
    nodePartBones.clear();
    for (int32_t i = 0; i < modelNodes.size; i++) nodes.add(loadNode(*modelNodes.items[i]));
    for (auto& [part, bindings] : nodePartBones) {
        if (!part->invBoneBindTransforms) part->invBoneBindTransforms = make<NodePart::BindMap>(true, bindings->size);
        part->invBoneBindTransforms->clear();
        for (int32_t i = 0; i < bindings->size; i++) {
            Ref<Node> bone = getNode(bindings->keyItems[i]);
            // A bone must be a node of this model: an instance could not pose it.
            if (!bone) throw RuvRuntimeException(String(u"Invalid bone: ") + bindings->keyItems[i]);
            // Inverted as a copy, so the model data keeps its matrix and can build another model.
            math::Matrix4 inverse = bindings->valueItems[i];
            // The key is a bare pointer; the tree under nodes keeps the bone alive.
            part->invBoneBindTransforms->put(bone.get(), inverse.inv());
        }
    }
    nodePartBones.clear();
}

// Works depth first, finishing a node's parts before its children. Transform pieces the data
// leaves out keep the values of a new Node.
Ref<Node> Model::loadNode(const ModelNode& modelNode) {
    auto node = make<Node>();
    node->id = modelNode.id;
    if (modelNode.translation) node->translation = *modelNode.translation;
    if (modelNode.rotation) node->rotation = *modelNode.rotation;
    if (modelNode.scale) node->scale = *modelNode.scale;
    if (modelNode.parts) {
        for (const auto& modelPart : *modelNode.parts) {
            Ref<MeshPart> meshPart;
            Ref<Material> material;
            // The search ends at the first match, so with duplicate ids the earlier part wins,
            // even across meshes; materials below follow the same rule.
            if (!modelPart->meshPartId.isNull())
                for (int32_t i = 0; i < meshParts.size && !meshPart; i++)
                    if (meshParts.items[i]->id.equals(modelPart->meshPartId)) meshPart = meshParts.items[i];
            if (!modelPart->materialId.isNull())
                for (int32_t i = 0; i < materials.size && !material; i++)
                    if (materials.items[i]->id.equals(modelPart->materialId)) material = materials.items[i];
            if (!meshPart || !material) throw RuvRuntimeException(String(u"Invalid node: ") + node->id);
            auto nodePart = make<NodePart>(meshPart, material);
            node->parts.add(nodePart);
            if (modelPart->bones) nodePartBones.emplace_back(nodePart, modelPart->bones);
        }
    }
    if (modelNode.children)
        for (const auto& child : *modelNode.children) node->addChild(loadNode(*child));
    return node;
}

void Model::loadAnimations(const utils::Array<Ref<ModelAnimation>>& modelAnimations) {
    for (int32_t a = 0; a < modelAnimations.size; a++) {
        const ModelAnimation& anim = *modelAnimations.items[a];
        auto animation = make<Animation>();
        animation->id = anim.id;
        for (int32_t n = 0; n < anim.nodeAnimations.size; n++) {
            const ModelNodeAnimation& nanim = *anim.nodeAnimations.items[n];
            Ref<Node> node = getNode(nanim.nodeId);
            // Unlike a missing bone, a missing node does not fail the load: its tracks are dropped
            // and do not count towards the duration.
            if (!node) continue;
            auto nodeAnim = make<NodeAnimation>();
            nodeAnim->node = node;
            // Keys without a value take the pose loadNodes gave the node. The three calls share
            // animation->duration, which ends as the latest key time among the converted tracks.
            nodeAnim->translation = convertTrack(nanim.translation, node->translation, animation->duration);
            nodeAnim->rotation = convertTrack(nanim.rotation, node->rotation, animation->duration);
            nodeAnim->scaling = convertTrack(nanim.scaling, node->scale, animation->duration);
            // An empty track converts to an empty array, not to null, so the sizes have to be
            // tested as well.
            const bool keyed = (nodeAnim->translation && nodeAnim->translation->size > 0) ||
                               (nodeAnim->rotation && nodeAnim->rotation->size > 0) ||
                               (nodeAnim->scaling && nodeAnim->scaling->size > 0);
            if (keyed) animation->nodeAnimations.add(nodeAnim);
        }
        if (animation->nodeAnimations.size > 0) animations.add(animation);
    }
}

// Testing the type on entry keeps the reference cast in dispose() from throwing for objects
// registered here. Duplicates are found by identity, not by equality.
void Model::manageDisposable(const Ref<Object>& disposable) {
    if (!dynamic_cast<backend::Disposable*>(disposable.get()))
        throw ArgumentError(u"Not a disposable: " + disposable->getClass().getName());
    if (!disposables.contains(disposable, true)) disposables.add(disposable);
}

// Works from disposables, not from meshes: an object taken out of that list is left alone, and a
// mesh added by hand to meshes is not released.
void Model::dispose() {
    for (int32_t i = 0; i < disposables.size; i++) dynamic_cast<backend::Disposable&>(*disposables.items[i]).dispose();
}

void Model::calculateTransforms() { Node::calculateTransforms(nodes); }

// inf() empties the box, so what out held before does not count; extendBoundingBox keeps it, which
// lets several models grow one box.
math::collision::BoundingBox& Model::calculateBoundingBox(math::collision::BoundingBox& out) {
    out.inf();
    return extendBoundingBox(out);
}

math::collision::BoundingBox& Model::extendBoundingBox(math::collision::BoundingBox& out) {
    return Node::extendBoundingBox(nodes, out);
}

// The overload without ignoreCase passes true, so ids match regardless of case by default, whereas
// getNode defaults to an exact match.
Ref<Animation> Model::getAnimation(const String& id, bool ignoreCase) { return findById(animations, id, ignoreCase); }

Ref<Material> Model::getMaterial(const String& id, bool ignoreCase) { return findById(materials, id, ignoreCase); }

}  // namespace ruv::g3d
