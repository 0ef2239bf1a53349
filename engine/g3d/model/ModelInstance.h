#pragma once

#include "engine/g3d/model/Animation.h"
#include "engine/g3d/model/Model.h"
#include "engine/g3d/model/Node.h"
#include "engine/g3d/model/Renderable.h"

#include <atomic>
#include <vector>

namespace ruv::g3d {

class Material;

// A model placed in the world: its own copy of the node tree (or of some of it), its
// own materials and animations, sharing the model's meshes.
class ModelInstance : public Object, public RenderableProvider {
public:
    // Whether copied animations share the model's keyframe lists by default.
    static inline std::atomic<bool> defaultShareKeyframes{true};

    utils::Array<Ref<Material>> materials;
    utils::Array<Ref<Node>> nodes;
    utils::Array<Ref<Animation>> animations;
    const Ref<Model> model;
    // The instance's world transform: the caller's matrix when one was given (it must
    // outlive the instance), else the instance's own.
    math::Matrix4* transform;
    Ref<Object> userData;

    // All root nodes.
    explicit ModelInstance(const Ref<Model>& model);
    ModelInstance(const Ref<Model>& model, math::Matrix4* transform);
    ModelInstance(const Ref<Model>& model, const math::Vector3& position);
    ModelInstance(const Ref<Model>& model, float x, float y, float z);
    // The listed root nodes (exact ids).
    ModelInstance(const Ref<Model>& model, const std::vector<String>& rootNodeIds);
    ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const std::vector<String>& rootNodeIds);
    ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const std::vector<String>& rootNodeIds,
                  bool shareKeyframes);
    // One node, among the root nodes only.
    ModelInstance(const Ref<Model>& model, const String& nodeId, bool mergeTransform);
    ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const String& nodeId, bool mergeTransform);
    // One node, searched recursively.
    ModelInstance(const Ref<Model>& model, const String& nodeId, bool parentTransform, bool mergeTransform);
    ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const String& nodeId, bool parentTransform,
                  bool mergeTransform);
    // One node, searched as told. RuvRuntimeException "Node not found: " for an id the
    // model does not have.
    ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const String& nodeId, bool recursive,
                  bool parentTransform, bool mergeTransform, bool shareKeyframes);
    // A copy with a copy of the other's transform.
    ModelInstance(const ModelInstance& copyFrom);
    ModelInstance(const ModelInstance& copyFrom, math::Matrix4* transform, bool shareKeyframes);
    ModelInstance& operator=(const ModelInstance&) = delete;

    virtual Ref<ModelInstance> copy() const;
    virtual void copyAnimations(const utils::Array<Ref<Animation>>& source) {
        copyAnimations(source, defaultShareKeyframes);
    }
    virtual void copyAnimations(const utils::Array<Ref<Animation>>& source, bool shareKeyframes);
    virtual void copyAnimation(const Animation& source) { copyAnimation(source, defaultShareKeyframes); }
    virtual void copyAnimation(const Animation& source, bool shareKeyframes);

    void getRenderables(utils::Array<Ref<Renderable>>& renderables, utils::Pool<Renderable>& pool) override;
    virtual Renderable& getRenderable(Renderable& out);
    virtual Renderable& getRenderable(Renderable& out, Node& node);
    virtual Renderable& getRenderable(Renderable& out, Node& node, NodePart& nodePart);

    virtual void calculateTransforms();
    virtual math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out);
    virtual math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out);
    virtual Ref<Animation> getAnimation(const String& id) { return getAnimation(id, false); }
    virtual Ref<Animation> getAnimation(const String& id, bool ignoreCase);
    virtual Ref<Material> getMaterial(const String& id) { return getMaterial(id, true); }
    virtual Ref<Material> getMaterial(const String& id, bool ignoreCase);
    virtual Ref<Node> getNode(const String& id) { return getNode(id, true); }
    virtual Ref<Node> getNode(const String& id, bool recursive) { return getNode(id, recursive, false); }
    virtual Ref<Node> getNode(const String& id, bool recursive, bool ignoreCase) {
        return Node::getNode(nodes, id, recursive, ignoreCase);
    }

protected:
    virtual void getRenderables(Node& node, utils::Array<Ref<Renderable>>& renderables, utils::Pool<Renderable>& pool);

private:
    void copyNodes(const utils::Array<Ref<Node>>& source);
    void copyNodes(const utils::Array<Ref<Node>>& source, const std::vector<String>& ids);
    void invalidate();
    void invalidate(Node& node);

    math::Matrix4 ownTransform;
};

}  // namespace ruv::g3d
