#pragma once

#include "engine/g3d/Material.h"
#include "engine/g3d/model/MeshPart.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/utils/Array.h"
#include "engine/utils/ArrayMap.h"

#include <memory>
#include <vector>

namespace ruv::math::collision {
class BoundingBox;
}

namespace ruv::g3d {

class Node;
class Renderable;

// Bone matrices handed to rendering; shared between a node part and its renderables.
using BoneMatrices = std::shared_ptr<std::vector<math::Matrix4>>;

// A mesh range drawn with a material, optionally skinned by the bone nodes of its bind map.
class NodePart : public Object {
public:
    // Keys are raw: bone nodes live in the same tree as the part, and a counted link
    // would close a cycle through it.
    using BindMap = utils::ArrayMap<Node*, math::Matrix4>;

    Ref<MeshPart> meshPart;
    Ref<Material> material;
    // Bone node to inverse bind-pose matrix; null when the part is not skinned.
    Ref<BindMap> invBoneBindTransforms;
    // One matrix per bind entry, or null.
    BoneMatrices bones;
    bool enabled = true;

    NodePart() = default;
    NodePart(const Ref<MeshPart>& meshPart, const Ref<Material>& material) : meshPart(meshPart), material(material) {}

    virtual Renderable& setRenderable(Renderable& out);
    // New mesh part and bind map, the same material.
    virtual Ref<NodePart> copy();

protected:
    virtual NodePart& set(const NodePart& other);
};

// A node of a model's tree: a transform and the parts drawn with it.
class Node : public Object {
public:
    String id;
    bool inheritTransform = true;
    // Whoever animates the node writes its local matrix; it is not rebuilt.
    bool isAnimated = false;
    math::Vector3 translation;
    math::Quaternion rotation;
    math::Vector3 scale{1, 1, 1};
    math::Matrix4 localTransform;
    math::Matrix4 globalTransform;
    utils::Array<Ref<NodePart>> parts{true, 2};

    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    virtual math::Matrix4& calculateLocalTransform();
    virtual math::Matrix4& calculateWorldTransform();
    virtual void calculateTransforms(bool recursive);
    virtual void calculateBoneTransforms(bool recursive);
    virtual math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out);
    virtual math::collision::BoundingBox& calculateBoundingBox(math::collision::BoundingBox& out, bool transform);
    virtual math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out);
    // Children always extend with their own global transform.
    virtual math::collision::BoundingBox& extendBoundingBox(math::collision::BoundingBox& out, bool transform);
    virtual void attachTo(Node& parent);
    virtual void detach();
    virtual bool hasChildren() const { return children.size > 0; }
    virtual int32_t getChildCount() const { return children.size; }
    virtual Ref<Node> getChild(int32_t index) const { return children.get(index); }
    virtual Ref<Node> getChild(const String& id, bool recursive, bool ignoreCase) const;
    virtual int32_t addChild(const Ref<Node>& child) { return insertChild(-1, child); }
    virtual int32_t addChildren(const std::vector<Ref<Node>>& nodes) { return insertChildren(-1, nodes); }
    // RuvRuntimeException "Cannot add a parent as a child" for this node or an ancestor;
    // an index outside the list appends.
    virtual int32_t insertChild(int32_t index, const Ref<Node>& child);
    virtual int32_t insertChildren(int32_t index, const std::vector<Ref<Node>>& nodes);
    virtual bool removeChild(const Ref<Node>& child);
    virtual const utils::Array<Ref<Node>>& getChildren() const { return children; }
    virtual Node* getParent() const { return parent; }
    virtual bool hasParent() const { return parent != nullptr; }
    // A deep copy of the subtree, as a root; parts share the materials.
    virtual Ref<Node> copy();

    // The first node of the id among `nodes`, then (recursive) level by level below
    // each of them in order.
    static Ref<Node> getNode(const utils::Array<Ref<Node>>& nodes, const String& id, bool recursive, bool ignoreCase);
    // All global matrices of the trees first, then the bone matrices that read them.
    static void calculateTransforms(const utils::Array<Ref<Node>>& roots);
    static math::collision::BoundingBox& extendBoundingBox(const utils::Array<Ref<Node>>& roots,
                                                          math::collision::BoundingBox& out);

protected:
    virtual Node& set(Node& other);
    Node* parent = nullptr;

private:
    utils::Array<Ref<Node>> children{true, 2};
};

}  // namespace ruv::g3d
