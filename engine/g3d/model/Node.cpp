/*
 * Keeps a tree of transform nodes up to date and prepares its parts for drawing. A pass starts at
 * the roots: local matrices are built, world matrices follow from parent to child, and a second
 * walk combines the bones' world matrices with the bind maps of skinned parts. Bounding boxes and
 * renderables read those results, so the transforms have to be calculated first. Parents hold
 * counted references to their children while the link back up is a raw pointer, so both sides
 * change together when a node is inserted or removed.
 */
#include "engine/g3d/model/Node.h"

#include "engine/g3d/Material.h"
#include "engine/g3d/model/Renderable.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

// --- node parts ---

Renderable& NodePart::setRenderable(Renderable& out) {
    // Material and bones are shared, so matrices written by a later calculateBoneTransforms also
    // show in the renderable. The mesh part is copied by value into the one the renderable already
    // has.
    out.material = material;
    out.meshPart->set(*meshPart);
    out.bones = bones;
    return out;
}

Ref<NodePart> NodePart::copy() {
    auto part = make<NodePart>();
    part->set(*this);
    return part;
}

NodePart& NodePart::set(const NodePart& other) {
    meshPart = make<MeshPart>(*other.meshPart);
    material = other.material;
    enabled = other.enabled;
    // An unskinned source drops both fields together, and calculateBoneTransforms then skips the
    // part.
    if (!other.invBoneBindTransforms) {
        invBoneBindTransforms = nullptr;
        bones = nullptr;
        return *this;
    }
    const int32_t n = other.invBoneBindTransforms->size;
    if (invBoneBindTransforms)
        invBoneBindTransforms->clear();
    else
        invBoneBindTransforms = make<BindMap>(true, n);
    // Keys are copied as they are, so the new map points at the bone nodes of the source's tree
    // until they are replaced. Entries go in source order because bones[i] belongs to entry i.
    for (int32_t i = 0; i < n; i++)
        invBoneBindTransforms->put(other.invBoneBindTransforms->keyItems[i], other.invBoneBindTransforms->valueItems[i]);
    // The source's matrices are neither shared nor copied; the next calculateBoneTransforms fills
    // these.
    if (!bones || static_cast<int32_t>(bones->size()) != n) bones = std::make_shared<std::vector<math::Matrix4>>(n);
    return *this;
}

// --- nodes ---

Node::~Node() {
    // Children that outlive this node become roots.
    for (int32_t i = 0; i < children.size; i++) children.items[i]->parent = nullptr;
}

math::Matrix4& Node::calculateLocalTransform() {
    if (!isAnimated) localTransform.set(translation, rotation, scale);
    return localTransform;
}

math::Matrix4& Node::calculateWorldTransform() {
    // Reads the parent's stored world matrix without refreshing it, so the parent must be
    // calculated first. A root, or a node that does not inherit, uses its local matrix alone.
    if (inheritTransform && parent != nullptr)
        globalTransform.set(parent->globalTransform).mul(localTransform);
    else
        globalTransform.set(localTransform);
    return globalTransform;
}

void Node::calculateTransforms(bool recursive) {
    calculateLocalTransform();
    calculateWorldTransform();
    // Children come last because each one reads the globalTransform just written here.
    if (recursive)
        for (int32_t i = 0; i < children.size; i++) children.items[i]->calculateTransforms(true);
}

void Node::calculateBoneTransforms(bool recursive) {
    for (int32_t p = 0; p < parts.size; p++) {
        NodePart& part = *parts.items[p];
        // Skips unskinned parts and those whose matrix count differs from the bind map, since
        // entry i is written to bones[i].
        if (!part.invBoneBindTransforms || !part.bones ||
            part.invBoneBindTransforms->size != static_cast<int32_t>(part.bones->size()))
            continue;
        const int32_t n = part.invBoneBindTransforms->size;
        for (int32_t i = 0; i < n; i++) {
            Node* bone = part.invBoneBindTransforms->keyItems[i];
            // A bind entry whose bone is not in this tree keeps its last matrix.
            if (!bone) continue;
            (*part.bones)[static_cast<size_t>(i)].set(bone->globalTransform).mul(part.invBoneBindTransforms->valueItems[i]);
        }
    }
    if (recursive)
        for (int32_t i = 0; i < children.size; i++) children.items[i]->calculateBoneTransforms(true);
}

math::collision::BoundingBox& Node::calculateBoundingBox(math::collision::BoundingBox& out) {
    return calculateBoundingBox(out, true);
}

math::collision::BoundingBox& Node::calculateBoundingBox(math::collision::BoundingBox& out, bool transform) {
    // The reset makes the result independent of what the box held before; extendBoundingBox alone
    // keeps growing it.
    out.inf();
    return extendBoundingBox(out, transform);
}

math::collision::BoundingBox& Node::extendBoundingBox(math::collision::BoundingBox& out) {
    return extendBoundingBox(out, true);
}

math::collision::BoundingBox& Node::extendBoundingBox(math::collision::BoundingBox& out, bool transform) {
    for (int32_t i = 0; i < parts.size; i++) {
        NodePart& part = *parts.items[i];
        if (!part.enabled) continue;
        MeshPart& meshPart = *part.meshPart;
        // Without the transform, this node's own parts are measured in mesh space, even though the
        // children below still use their world matrices.
        if (transform)
            meshPart.mesh->extendBoundingBox(out, meshPart.offset, meshPart.size, globalTransform);
        else
            meshPart.mesh->extendBoundingBox(out, meshPart.offset, meshPart.size);
    }
    for (int32_t i = 0; i < children.size; i++) children.items[i]->extendBoundingBox(out);
    return out;
}

void Node::attachTo(Node& parent) { parent.addChild(Ref<Node>(this)); }

void Node::detach() {
    if (parent == nullptr) return;
    // Keeps this node alive while parent is written below, as the parent's list may have held the
    // last reference. In that case the node is gone once this returns, so callers that go on using
    // it need a reference of their own.
    Ref<Node> self(this);
    parent->removeChild(self);
    parent = nullptr;
}

Ref<Node> Node::getChild(const String& id, bool recursive, bool ignoreCase) const {
    return getNode(children, id, recursive, ignoreCase);
}

int32_t Node::insertChild(int32_t index, const Ref<Node>& child) {
    // Walks from this node up to the root before anything changes, so a rejected child leaves both
    // trees as they were and no cycle can form.
    for (Node* p = this; p != nullptr; p = p->parent)
        if (p == child.get()) throw RuvRuntimeException(u"Cannot add a parent as a child");
    Ref<Node> keep = child;
    // Leaving the old parent first keeps the node out of two child lists at once.
    if (Node* old = child->parent) {
        if (!old->removeChild(child)) throw RuvRuntimeException(u"Could not remove child from its current parent");
    }
    // Checked after the removal above, which may have shortened this same list. With children A,
    // B, C, moving A to index 2 leaves B, C with size 2, so A is appended and 2 is returned.
    if (index < 0 || index >= children.size) {
        index = children.size;
        children.add(child);
    } else {
        children.insert(index, child);
    }
    child->parent = this;
    return index;
}

int32_t Node::insertChildren(int32_t index, const std::vector<Ref<Node>>& nodes) {
    // Settling the start index once keeps the nodes in order. Inserting X, Y at 1 into A, B gives
    // A, X, Y, B and returns 1; for -1 the start is the current size.
    if (index < 0 || index > children.size) index = children.size;
    int32_t i = index;
    for (const auto& node : nodes) insertChild(i++, node);
    return index;
}

bool Node::removeChild(const Ref<Node>& child) {
    const int32_t index = children.indexOf(child, true);
    // Only direct children are found; a node deeper in the subtree gives false and nothing
    // changes.
    if (index < 0) return false;
    Ref<Node> keep = child;
    children.removeIndex(index);
    child->parent = nullptr;
    return true;
}

Ref<Node> Node::copy() {
    auto node = make<Node>();
    node->set(*this);
    return node;
}

Node& Node::set(Node& other) {
    // The target leaves its own parent, so the result is a root whatever it was attached to.
    detach();
    id = other.id;
    isAnimated = other.isAnimated;
    inheritTransform = other.inheritTransform;
    translation = other.translation;
    rotation = other.rotation;
    scale = other.scale;
    localTransform.set(other.localTransform);
    // The world matrix is taken over as a value and may still include the source's ancestors until
    // transforms are calculated again.
    globalTransform.set(other.globalTransform);
    parts.clear();
    for (int32_t i = 0; i < other.parts.size; i++) parts.add(other.parts.items[i]->copy());
    while (children.size > 0) removeChild(children.items[children.size - 1]);
    // Each copy arrives without a parent, and addChild appends it and sets the link, so the child
    // order matches the source.
    for (int32_t i = 0; i < other.children.size; i++) addChild(other.children.items[i]->copy());
    return *this;
}

Ref<Node> Node::getNode(const utils::Array<Ref<Node>>& nodes, const String& id, bool recursive, bool ignoreCase) {
    const int32_t n = nodes.size;
    for (int32_t i = 0; i < n; i++) {
        const Ref<Node>& node = nodes.items[i];
        if (ignoreCase ? node->id.equalsIgnoreCase(id) : node->id.equals(id)) return node;
    }
    // Each subtree is searched to its full depth before the next one. With roots A and B, a match
    // at A/C/x wins over one at B/x.
    if (recursive)
        for (int32_t i = 0; i < n; i++)
            if (Ref<Node> found = getNode(nodes.items[i]->children, id, true, ignoreCase)) return found;
    return nullptr;
}

void Node::calculateTransforms(const utils::Array<Ref<Node>>& roots) {
    // Two separate passes, because a part under the first root may be skinned by a bone under a
    // later one, whose world matrix must be ready by then.
    for (int32_t i = 0; i < roots.size; i++) roots.items[i]->calculateTransforms(true);
    for (int32_t i = 0; i < roots.size; i++) roots.items[i]->calculateBoneTransforms(true);
}

math::collision::BoundingBox& Node::extendBoundingBox(const utils::Array<Ref<Node>>& roots,
                                                     math::collision::BoundingBox& out) {
    for (int32_t i = 0; i < roots.size; i++) roots.items[i]->extendBoundingBox(out);
    return out;
}

// --- renderables ---

Renderable& Renderable::set(const Renderable& other) {
    worldTransform.set(other.worldTransform);
    material = other.material;
    // Copied into this object's own mesh part, so changing the range here leaves the other
    // renderable alone; the references around it are shared.
    meshPart->set(*other.meshPart);
    bones = other.bones;
    environment = other.environment;
    shader = other.shader;
    userData = other.userData;
    return *this;
}

}  // namespace ruv::g3d
