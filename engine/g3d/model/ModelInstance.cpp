/*
 * Gives each use of a model its own node tree, materials and animation objects, so that one model
 * can be posed and drawn in several places. The constructors copy nodes, redirect their bones and
 * materials through invalidate(), copy animations against the new nodes and then compute the
 * transforms. The placement matrix stays apart from the node tree and is joined to it in
 * getRenderable, so moving an instance needs no recalculation of its nodes.
 */
#include "engine/g3d/model/ModelInstance.h"

#include "engine/g3d/Material.h"
#include "engine/g3d/model/FindById.h"
#include "engine/math/collision/BoundingBox.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

namespace {
// A given matrix is used in place, not copied: it must outlive the instance, and later changes by
// the caller move the instance. Just the address of own is taken, so that member need not be
// constructed yet.
math::Matrix4* orOwn(math::Matrix4* given, math::Matrix4& own) { return given ? given : &own; }
}  // namespace

ModelInstance::ModelInstance(const Ref<Model>& model) : ModelInstance(model, nullptr) {}

ModelInstance::ModelInstance(const Ref<Model>& model, math::Matrix4* transform)
    : model(model), transform(orOwn(transform, ownTransform)) {
    copyNodes(model->nodes);
    copyAnimations(model->animations);
    calculateTransforms();
}

// The delegated constructor passes null, so transform points at ownTransform here and no caller's
// matrix is overwritten.
ModelInstance::ModelInstance(const Ref<Model>& model, const math::Vector3& position) : ModelInstance(model) {
    transform->setToTranslation(position);
}

ModelInstance::ModelInstance(const Ref<Model>& model, float x, float y, float z) : ModelInstance(model) {
    transform->setToTranslation(x, y, z);
}

ModelInstance::ModelInstance(const Ref<Model>& model, const std::vector<String>& rootNodeIds)
    : ModelInstance(model, nullptr, rootNodeIds) {}

ModelInstance::ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const std::vector<String>& rootNodeIds)
    : ModelInstance(model, transform, rootNodeIds, defaultShareKeyframes) {}

ModelInstance::ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const std::vector<String>& rootNodeIds,
                             bool shareKeyframes)
    : model(model), transform(orOwn(transform, ownTransform)) {
    copyNodes(model->nodes, rootNodeIds);
    copyAnimations(model->animations, shareKeyframes);
    calculateTransforms();
}

// Not recursive, so nodeId has to name a root node; the overloads taking parentTransform search
// the whole tree.
ModelInstance::ModelInstance(const Ref<Model>& model, const String& nodeId, bool mergeTransform)
    : ModelInstance(model, nullptr, nodeId, false, false, mergeTransform, defaultShareKeyframes) {}

ModelInstance::ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const String& nodeId, bool mergeTransform)
    : ModelInstance(model, transform, nodeId, false, false, mergeTransform, defaultShareKeyframes) {}

ModelInstance::ModelInstance(const Ref<Model>& model, const String& nodeId, bool parentTransform, bool mergeTransform)
    : ModelInstance(model, nullptr, nodeId, true, parentTransform, mergeTransform, defaultShareKeyframes) {}

ModelInstance::ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const String& nodeId,
                             bool parentTransform, bool mergeTransform)
    : ModelInstance(model, transform, nodeId, true, parentTransform, mergeTransform, defaultShareKeyframes) {}

// The two flags decide where the node's place in the model goes. Take an identity matrix, a parent
// at global x = 5 and the node at local x = 2: merge and parent give transform 7 and copy 0; merge
// alone 2 and 0; parent alone 5 and 2; neither 0 and 2. The product is written through transform,
// so a matrix passed in by the caller is changed.
ModelInstance::ModelInstance(const Ref<Model>& model, math::Matrix4* transform, const String& nodeId, bool recursive,
                             bool parentTransform, bool mergeTransform, bool shareKeyframes)
    : model(model), transform(orOwn(transform, ownTransform)) {
    Ref<Node> node = model->getNode(nodeId, recursive);
    if (!node) throw RuvRuntimeException(String(u"Node not found: ") + nodeId);
    Ref<Node> copy = node->copy();
    nodes.add(copy);
    if (mergeTransform) {
        this->transform->mul(parentTransform ? node->globalTransform : node->localTransform);
        // The node's place is now in the matrix; left in the copy as well, it would count twice.
        copy->translation.set(0, 0, 0);
        copy->rotation.idt();
        copy->scale.set(1, 1, 1);
    } else if (parentTransform && node->hasParent()) {
        this->transform->mul(node->getParent()->globalTransform);
    }
    // Has to follow nodes.add, because bones are looked up in this instance's nodes.
    invalidate();
    copyAnimations(model->animations, shareKeyframes);
    calculateTransforms();
}

// Takes the other's placement by value into its own matrix, so the two move independently even
// when copyFrom uses a matrix supplied by a caller.
ModelInstance::ModelInstance(const ModelInstance& copyFrom)
    : ModelInstance(copyFrom, nullptr, defaultShareKeyframes) {
    ownTransform.set(*copyFrom.transform);
}

ModelInstance::ModelInstance(const ModelInstance& copyFrom, math::Matrix4* transform, bool shareKeyframes)
    : Object(), RenderableProvider(), model(copyFrom.model), transform(orOwn(transform, ownTransform)) {
    copyNodes(copyFrom.nodes);
    copyAnimations(copyFrom.animations, shareKeyframes);
    calculateTransforms();
}

Ref<ModelInstance> ModelInstance::copy() const { return make<ModelInstance>(*this); }

void ModelInstance::copyNodes(const utils::Array<Ref<Node>>& source) {
    for (int32_t i = 0; i < source.size; i++) nodes.add(source.items[i]->copy());
    invalidate();
}

// Keeps the order of source, not of ids, and the break copies a node once even if its id is listed
// twice. An id that matches no node in source is passed over.
void ModelInstance::copyNodes(const utils::Array<Ref<Node>>& source, const std::vector<String>& ids) {
    for (int32_t i = 0; i < source.size; i++) {
        const Ref<Node>& node = source.items[i];
        for (const String& id : ids)
            if (id.equals(node->id)) {
                nodes.add(node->copy());
                break;
            }
    }
    invalidate();
}

void ModelInstance::invalidate() {
    for (int32_t i = 0; i < nodes.size; i++) invalidate(*nodes.items[i]);
}

void ModelInstance::invalidate(Node& node) {
    for (int32_t i = 0; i < node.parts.size; i++) {
        NodePart& part = *node.parts.items[i];
        if (auto& bind = part.invBoneBindTransforms) {
            // Bones point into this instance's own tree; a bone outside it is left
            // without a node (its matrix is then not computed).
            for (int32_t j = 0; j < bind->size; j++) {
                // Replaced in place, so the bind matrix at the same position stays with its bone.
                // The new node has the same id, so a second pass finds it again.
                Node*& key = bind->keyItems[j];
                if (key) key = getNode(key->id).get();
            }
        }
        if (materials.contains(part.material, true)) continue;
        // When two parts use the model's material, the first adds a copy and the second finds it
        // by equality and shares it, provided the copy compares equal. An edit then reaches both
        // parts but not the model.
        const int32_t equal = materials.indexOf(part.material, false);
        if (equal >= 0) {
            part.material = materials.items[equal];
        } else {
            part.material = part.material->copy();
            materials.add(part.material);
        }
    }
    for (int32_t i = 0, n = node.getChildCount(); i < n; i++) invalidate(*node.getChild(i));
}

namespace {
// When shared, source and copy hold the same array, so a key added or retimed shows in both.
// Otherwise array and keyframes are new and a key time can change on one side alone.
template <class T>
NodeAnimation::Track<T> copyTrack(const NodeAnimation::Track<T>& source, bool share) {
    if (share || !source) return source;
    auto track = make<utils::Array<Ref<NodeKeyframe<T>>>>(true, std::max(source->size, 1));
    for (int32_t i = 0; i < source->size; i++)
        track->add(make<NodeKeyframe<T>>(source->items[i]->keytime, source->items[i]->value));
    return track;
}
}  // namespace

void ModelInstance::copyAnimations(const utils::Array<Ref<Animation>>& source, bool shareKeyframes) {
    for (int32_t i = 0; i < source.size; i++) copyAnimation(*source.items[i], shareKeyframes);
}

// Tracks are tied to this instance's nodes by id, and those of nodes that were not copied are
// dropped. duration keeps the source's value even if the latest key went with them.
void ModelInstance::copyAnimation(const Animation& source, bool shareKeyframes) {
    auto animation = make<Animation>();
    animation->id = source.id;
    animation->duration = source.duration;
    for (int32_t i = 0; i < source.nodeAnimations.size; i++) {
        const NodeAnimation& nanim = *source.nodeAnimations.items[i];
        Ref<Node> node = getNode(nanim.node->id);
        if (!node) continue;
        auto copy = make<NodeAnimation>();
        copy->node = node;
        copy->translation = copyTrack(nanim.translation, shareKeyframes);
        copy->rotation = copyTrack(nanim.rotation, shareKeyframes);
        copy->scaling = copyTrack(nanim.scaling, shareKeyframes);
        if (copy->translation || copy->rotation || copy->scaling) animation->nodeAnimations.add(copy);
    }
    if (animation->nodeAnimations.size > 0) animations.add(animation);
}

void ModelInstance::getRenderables(utils::Array<Ref<Renderable>>& renderables, utils::Pool<Renderable>& pool) {
    for (int32_t i = 0; i < nodes.size; i++) getRenderables(*nodes.items[i], renderables, pool);
}

void ModelInstance::getRenderables(Node& node, utils::Array<Ref<Renderable>>& renderables, utils::Pool<Renderable>& pool) {
    for (int32_t i = 0; i < node.parts.size; i++) {
        NodePart& part = *node.parts.items[i];
        // Skips this part alone; the node's other parts and its children are still visited.
        if (!part.enabled) continue;
        Ref<Renderable> renderable = pool.obtain();
        getRenderable(*renderable, node, part);
        renderables.add(renderable);
    }
    for (int32_t i = 0, n = node.getChildCount(); i < n; i++) getRenderables(*node.getChild(i), renderables, pool);
}

Renderable& ModelInstance::getRenderable(Renderable& out) { return getRenderable(out, *nodes.get(0)); }

Renderable& ModelInstance::getRenderable(Renderable& out, Node& node) { return getRenderable(out, node, *node.parts.get(0)); }

Renderable& ModelInstance::getRenderable(Renderable& out, Node& node, NodePart& nodePart) {
    nodePart.setRenderable(out);
    // Instance first, then node: an instance at x = 10 and a node at global x = 2 put the part at
    // 12. A part with bones gets the instance matrix without its node's transform.
    if (nodePart.bones)
        out.worldTransform.set(*transform);
    else
        out.worldTransform.set(*transform).mul(node.globalTransform);
    out.userData = userData;
    return out;
}

void ModelInstance::calculateTransforms() { Node::calculateTransforms(nodes); }

math::collision::BoundingBox& ModelInstance::calculateBoundingBox(math::collision::BoundingBox& out) {
    out.inf();
    return extendBoundingBox(out);
}

// The nodes are measured without *transform, so the box is in the instance's own space, before
// placement.
math::collision::BoundingBox& ModelInstance::extendBoundingBox(math::collision::BoundingBox& out) {
    return Node::extendBoundingBox(nodes, out);
}

Ref<Animation> ModelInstance::getAnimation(const String& id, bool ignoreCase) { return findById(animations, id, ignoreCase); }

Ref<Material> ModelInstance::getMaterial(const String& id, bool ignoreCase) { return findById(materials, id, ignoreCase); }

}  // namespace ruv::g3d
