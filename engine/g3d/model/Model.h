#pragma once

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g3d/model/Animation.h"
#include "engine/g3d/model/MeshPart.h"
#include "engine/g3d/model/Node.h"
#include "engine/utils/Array.h"
#include "engine/utils/ArrayMap.h"

#include <utility>
#include <vector>

namespace ruv::graphics {
class Mesh;
}
namespace ruv::math::collision {
class BoundingBox;
}

namespace ruv::g3d {

class Material;
class ModelAnimation;
class ModelData;
class ModelMaterial;
class ModelMesh;
class ModelNode;
class TextureProvider;

// The drawable form of a model: GPU meshes cut into parts, materials, a node tree and
// animations, built from model data on the thread that owns GL. It owns the meshes and
// textures it made (the managed disposables).
class Model : public Object, public backend::Disposable {
public:
    utils::Array<Ref<Material>> materials;
    utils::Array<Ref<Node>> nodes;
    utils::Array<Ref<Animation>> animations;
    utils::Array<Ref<graphics::Mesh>> meshes;
    utils::Array<Ref<MeshPart>> meshParts;

    Model() = default;
    // Textures from the internal files.
    explicit Model(const ModelData& data);
    Model(const ModelData& data, TextureProvider& textureProvider);

    // Objects that are also Disposable; the very object is listed once.
    virtual void manageDisposable(const Ref<Object>& disposable);
    // The live list: removing from it takes the object out of the model's care.
    virtual utils::Array<Ref<Object>>& getManagedDisposables() { return disposables; }
    void dispose() override;
    virtual void calculateTransforms();
    virtual math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out);
    virtual math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out);
    virtual Ref<Animation> getAnimation(const String& id) { return getAnimation(id, true); }
    virtual Ref<Animation> getAnimation(const String& id, bool ignoreCase);
    virtual Ref<Material> getMaterial(const String& id) { return getMaterial(id, true); }
    virtual Ref<Material> getMaterial(const String& id, bool ignoreCase);
    virtual Ref<Node> getNode(const String& id) { return getNode(id, true); }
    virtual Ref<Node> getNode(const String& id, bool recursive) { return getNode(id, recursive, false); }
    virtual Ref<Node> getNode(const String& id, bool recursive, bool ignoreCase) {
        return Node::getNode(nodes, id, recursive, ignoreCase);
    }

protected:
    // Meshes and materials first, then nodes (which name them), then animations and
    // bone bindings (which name nodes).
    virtual void load(const ModelData& data, TextureProvider& textureProvider);
    virtual void loadAnimations(const utils::Array<Ref<ModelAnimation>>& modelAnimations);
    virtual void loadNodes(const utils::Array<Ref<ModelNode>>& modelNodes);
    virtual Ref<Node> loadNode(const ModelNode& modelNode);
    virtual void loadMeshes(const utils::Array<Ref<ModelMesh>>& modelMeshes);
    virtual void convertMesh(const ModelMesh& modelMesh);
    virtual void loadMaterials(const utils::Array<Ref<ModelMaterial>>& modelMaterials, TextureProvider& textureProvider);
    virtual Ref<Material> convertMaterial(const ModelMaterial& mtl, TextureProvider& textureProvider);

    utils::Array<Ref<Object>> disposables;

private:
    // A failed load releases the meshes it made.
    void loadOrRelease(const ModelData& data, TextureProvider& textureProvider);
    // The bone bindings of the node parts, gathered while nodes load.
    std::vector<std::pair<Ref<NodePart>, Ref<utils::ArrayMap<String, math::Matrix4>>>> nodePartBones;
};

}  // namespace ruv::g3d
