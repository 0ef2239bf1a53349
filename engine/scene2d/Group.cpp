/*
 * Keeps an actor's ordered list of children and carries acting, drawing, debug outlines, hit tests
 * and stage changes down to them. Every way of adding a child ends with the same steps: leave the
 * old parent, enter the list, take the parent and stage links, then childrenChanged(). Walks that
 * run child code which could change the list go over a snapshot opened by begin() and closed by
 * SnapshotEnd. List order is drawing order, so hit() searches from the end to find the topmost
 * child first. Drawing either puts a matrix on the batch or, with transform off, shifts the
 * children's positions for the time of the call.
 */
#include "engine/scene2d/Group.h"

#include "engine/g2d/Batch.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/GroupCache.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/StringBuilder.h"

namespace ruv::scene2d {

namespace {

// Closes the snapshot on every way out of a scope, exceptions included. Declare it right after
// begin(), since each begin() needs exactly one end().
struct SnapshotEnd {
    ruv::utils::SnapshotArray<Ref<Actor>>& children;
    ~SnapshotEnd() { children.end(); }
};

}  // namespace

Group::Group() = default;

// The parent check leaves alone a child whose link already names another group. The link is
// cleared directly, while setStage() is virtual and so reaches the whole subtree of a child group.
Group::~Group() {
    // Children outliving the group must not point back at it.
    for (int32_t i = 0, n = children.size; i < n; i++) {
        Actor* child = children.get(i).get();
        if (child && child->parent == this) {
            child->parent = nullptr;
            child->setStage(nullptr);
        }
    }
}

void Group::act(float delta) {
    // An action or a child may drop the last outside reference to this group; this one keeps it
    // alive until the walk is over.
    Ref<Group> self(this);
    // The group's own actions run before the snapshot is taken, so a child they add already acts
    // in this frame.
    Actor::act(delta);
    auto items = children.begin();
    SnapshotEnd end{children};
    for (int32_t i = 0, n = items.isNull() ? 0 : children.size; i < n; i++) {
        // The snapshot holds its storage; the child stays alive through its act().
        Ref<Actor> child = items[i];
        child->act(delta);
    }
}

// A true result from the cache means the drawing is done; false falls through to the normal path.
void Group::draw(g2d::Batch& batch, float parentAlpha) {
    if (cache_ && cache_->draw(*this, batch, parentAlpha)) return;
    drawUncached(batch, parentAlpha);
}

void Group::drawUncached(g2d::Batch& batch, float parentAlpha) {
    if (transform) applyTransform(batch, computeTransform());
    drawChildren(batch, parentAlpha);
    if (transform) resetTransform(batch);
}

void Group::setCached(bool cached) {
    if (cached == isCached()) return;
    if (cached) {
        cache_ = std::make_unique<GroupCache>();
    } else {
        cache_->dispose();
        cache_.reset();
    }
}

// Calls visit for each visible child that passes filter, in list order. The filter runs before any
// shift, so it sees the child's own position.
template <class Filter, class Visit>
void Group::visitChildren(Filter filter, Visit visit) {
    auto items = children.begin();
    SnapshotEnd end{children};
    const int32_t n = items.isNull() ? 0 : children.size;
    if (transform) {
        for (int32_t i = 0; i < n; i++) {
            Actor* child = items[i].get();
            if (child->isVisible() && filter(*child)) visit(*child);
        }
        return;
    }
    // Without a transform the children draw in the parent's coordinates: the group
    // reports (0, 0) and each child is shifted by the group's position meanwhile.
    const float offsetX = x, offsetY = y;
    // The fields are written directly, so positionChanged() does not run for these temporary
    // values.
    x = 0;
    y = 0;
    // Puts the group's position back even when a visit throws.
    struct Restore {
        Group& group;
        float x, y;
        ~Restore() {
            group.x = x;
            group.y = y;
        }
    } restore{*this, offsetX, offsetY};
    for (int32_t i = 0; i < n; i++) {
        Actor* child = items[i].get();
        if (!child->isVisible() || !filter(*child)) continue;
        const float cx = child->x, cy = child->y;
        // For a group at (10, 5), a child at (3, 4) is drawn at (13, 9). If that child is itself a
        // group without a transform, it hands (13, 9) on to its own children, so offsets add up
        // through nested groups. The saved values are written back after the visit, replacing any
        // position the child set on itself meanwhile.
        child->x = cx + offsetX;
        child->y = cy + offsetY;
        visit(*child);
        child->x = cx;
        child->y = cy;
    }
}

void Group::drawChildren(g2d::Batch& batch, float parentAlpha) {
    // The group's alpha multiplies down the tree: 0.5 from the parent and 0.5 here give the
    // children 0.25.
    parentAlpha *= color.a;
    const math::Rectangle* cull = cullingArea.get();
    if (!cull) {
        visitChildren([](Actor&) { return true; }, [&](Actor& child) { child.draw(batch, parentAlpha); });
        return;
    }
    // Fields only, before any shift; scale and rotation are not considered.
    const float cullLeft = cull->x, cullRight = cullLeft + cull->width;
    const float cullBottom = cull->y, cullTop = cullBottom + cull->height;
    visitChildren(
        [&](Actor& child) {
            // Touching edges count as inside. With an area from 0 to 100, a child at x 100 is
            // drawn and one at 101 is not; a child at -20 with width 20 ends at 0 and is drawn.
            return child.x <= cullRight && child.y <= cullTop && child.x + child.width >= cullLeft &&
                   child.y + child.height >= cullBottom;
        },
        [&](Actor& child) { child.draw(batch, parentAlpha); });
}

void Group::drawDebug(graphics::ShapeRenderer& shapes) {
    // The group's own outline comes before its matrix is applied, because its bounds are in the
    // parent's coordinates.
    drawDebugBounds(shapes);
    if (transform) applyTransform(shapes, computeTransform());
    drawDebugChildren(shapes);
    if (transform) resetTransform(shapes);
}

void Group::drawDebugChildren(graphics::ShapeRenderer& shapes) {
    // Groups are always visited: their descendants may have debug on.
    visitChildren([](Actor& child) { return child.getDebug() || dynamic_cast<Group*>(&child) != nullptr; },
                  [&](Actor& child) { child.drawDebug(shapes); });
    // Sends out the children's outlines while the group's matrix is still set; drawDebug() puts
    // the old one back next.
    if (transform) shapes.flush();
}

// Builds the local-to-world matrix so that scale and rotation turn about the origin. At position
// (10, 20) with origin (5, 5), scale 2 and no rotation, local (5, 5) lands on (15, 25) and local
// (0, 0) on (5, 15). The ascendant's worldTransform is used as last computed, so ascendants must
// be computed first, as drawing from the top down does. The result refers to a member that the
// next call overwrites.
math::Matrix4& Group::computeTransform() {
    math::Affine2& worldTransform = this->worldTransform;
    const float originX = this->originX, originY = this->originY;
    worldTransform.setToTrnRotScl(x + originX, y + originY, rotation, scaleX, scaleY);
    if (originX != 0 || originY != 0) worldTransform.translate(-originX, -originY);

    // The nearest transforming ascendant; the others shifted the positions instead.
    Group* parentGroup = getParent();
    while (parentGroup && !parentGroup->transform) parentGroup = parentGroup->getParent();
    if (parentGroup) worldTransform.preMul(parentGroup->worldTransform);

    computedTransform.set(worldTransform);
    return computedTransform;
}

// Saves the current matrix in the group's single oldTransform slot, so each call must be paired
// with resetTransform() before the same group applies again.
void Group::applyTransform(g2d::Batch& batch, const math::Matrix4& transform) {
    oldTransform.set(batch.getTransformMatrix());
    batch.setTransformMatrix(transform);
}

void Group::resetTransform(g2d::Batch& batch) { batch.setTransformMatrix(oldTransform); }

void Group::applyTransform(graphics::ShapeRenderer& shapes, const math::Matrix4& transform) {
    oldTransform.set(shapes.getTransformMatrix());
    shapes.setTransformMatrix(transform);
    shapes.flush();
}

void Group::resetTransform(graphics::ShapeRenderer& shapes) { shapes.setTransformMatrix(oldTransform); }

// An actor already in this group stays where it is in the order, and childrenChanged() is not
// called.
void Group::addActor(const Ref<Actor>& actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    Ref<Actor> keep = actor;  // the old parent may hold the last other reference
    if (actor->parent) {
        if (actor->parent == this) return;
        // Passing false keeps the actor's focus, as it is only moving to another parent.
        actor->parent->removeActor(actor.get(), false);
    }
    children.add(keep);
    keep->setParent(this);
    keep->setStage(getStage());
    // The hook comes last, so an override finds the new child with its parent and stage set.
    childrenChanged();
}

void Group::addActorAt(int32_t index, const Ref<Actor>& actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    Ref<Actor> keep = actor;
    if (actor->parent) {
        if (actor->parent == this) return;
        actor->parent->removeActor(actor.get(), false);
    }
    // An index at or past the end appends: with 3 children, both 3 and 10 put the actor last.
    if (index >= children.size)
        children.add(keep);
    else
        children.insert(index, keep);
    keep->setParent(this);
    keep->setStage(getStage());
    childrenChanged();
}

void Group::addActorBefore(Actor* actorBefore, const Ref<Actor>& actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    Ref<Actor> keep = actor;
    if (actor->parent == this) return;
    // A reference actor that is not a child fails (the array's index error) before the
    // actor leaves its old parent, so a failed call moves nothing.
    int32_t index = children.indexOf(Ref<Actor>(actorBefore), true);
    if (index == -1) children.insert(index, keep);
    if (actor->parent) {
        actor->parent->removeActor(actor.get(), false);
        // Leaving the old parent runs that group's childrenChanged(), which may alter this list,
        // so the index is looked up again.
        index = children.indexOf(Ref<Actor>(actorBefore), true);
    }
    children.insert(index, keep);
    keep->setParent(this);
    keep->setStage(getStage());
    childrenChanged();
}

void Group::addActorAfter(Actor* actorAfter, const Ref<Actor>& actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    Ref<Actor> keep = actor;
    if (actor->parent) {
        if (actor->parent == this) return;
        actor->parent->removeActor(actor.get(), false);
    }
    int32_t index = children.indexOf(Ref<Actor>(actorAfter), true);
    // Unlike addActorBefore(), a reference actor that is not a child is accepted and the new actor
    // goes last. Otherwise, after B in A, B, C the index is 1 and the insert at 2 gives A, B, new,
    // C.
    if (index == children.size || index == -1)
        children.add(keep);
    else
        children.insert(index + 1, keep);
    keep->setParent(this);
    keep->setStage(getStage());
    childrenChanged();
}

bool Group::removeActor(Actor* actor) { return removeActor(actor, true); }

// The reference returned by removeActorAt() is dropped here, so if the list held the last one, the
// actor is destroyed and the caller's pointer dangles.
bool Group::removeActor(Actor* actor, bool unfocus) {
    int32_t index = children.indexOf(Ref<Actor>(actor), true);
    if (index == -1) return false;
    removeActorAt(index, unfocus);
    return true;
}

Ref<Actor> Group::removeActorAt(int32_t index, bool unfocus) {
    Ref<Actor> actor = children.removeIndex(index);
    if (unfocus) {
        // Focus is released while the actor's parent and stage links are still in place.
        if (Stage* stage = getStage()) stage->unfocus(actor.get());
    }
    actor->setParent(nullptr);
    actor->setStage(nullptr);
    childrenChanged();
    return actor;
}

void Group::clearChildren() { clearChildren(true); }

void Group::clearChildren(bool unfocus) {
    // Keeps the group alive through the unfocus calls and the final childrenChanged(), which runs
    // even if there were no children.
    Ref<Group> self(this);
    {
        auto items = children.begin();
        SnapshotEnd end{children};
        for (int32_t i = 0, n = items.isNull() ? 0 : children.size; i < n; i++) {
            Actor* child = items[i].get();
            if (unfocus) {
                if (Stage* stage = getStage()) stage->unfocus(child);
            }
            child->setStage(nullptr);
            child->setParent(nullptr);
        }
        // Children stay alive in the snapshot until the walk ends.
        children.clear();
    }
    childrenChanged();
}

void Group::clear() {
    Actor::clear();
    clearChildren(true);
}

void Group::clear(bool unfocus) {
    Actor::clear();
    clearChildren(unfocus);
}

// Checks all direct children before descending, so a direct match beats a deeper one. After that
// each child group is searched in full before the next, and the first match wins among duplicates.
Actor* Group::findActor(const String& name) const {
    const auto& children = this->children;
    for (int32_t i = 0, n = children.size; i < n; i++)
        if (name == children.get(i)->getName()) return children.get(i).get();
    for (int32_t i = 0, n = children.size; i < n; i++) {
        if (auto* group = dynamic_cast<Group*>(children.get(i).get())) {
            if (Actor* actor = group->findActor(name)) return actor;
        }
    }
    return nullptr;
}

// The call on each child is virtual, so nested groups pass the stage on through the whole subtree.
void Group::setStage(Stage* stage) {
    Actor::setStage(stage);
    auto items = children.begin();
    SnapshotEnd end{children};
    for (int32_t i = 0, n = items.isNull() ? 0 : children.size; i < n; i++) items[i]->setStage(stage);
}

// Changes drawing and hit order only; childrenChanged() is not called.
bool Group::swapActor(int32_t first, int32_t second) {
    const int32_t maxIndex = children.size;
    if (first < 0 || first >= maxIndex) return false;
    if (second < 0 || second >= maxIndex) return false;
    children.swap(first, second);
    return true;
}

bool Group::swapActor(Actor* first, Actor* second) {
    const int32_t firstIndex = children.indexOf(Ref<Actor>(first), true);
    const int32_t secondIndex = children.indexOf(Ref<Actor>(second), true);
    if (firstIndex == -1 || secondIndex == -1) return false;
    children.swap(firstIndex, secondIndex);
    return true;
}

math::Vector2& Group::localToDescendantCoordinates(Actor* descendant, math::Vector2& localCoords) {
    if (!descendant) throw ArgumentError(String(u"actor cannot be null."));
    Group* parent = descendant->getParent();
    if (!parent) throw ArgumentError(u"Child is not a descendant: " + descendant->toString());
    // Climbs to this group first and converts on the way back: for this, A, B the point goes
    // through A, then B. A descendant outside this group, or the group itself, throws at the top
    // of the climb, before localCoords is touched.
    if (parent != this) localToDescendantCoordinates(parent, localCoords);
    descendant->parentToLocalCoordinates(localCoords);
    return localCoords;
}

void Group::setDebug(bool enabled, bool recursively) {
    setDebug(enabled);
    if (recursively) {
        for (int32_t i = 0, n = children.size; i < n; i++) {
            Actor* child = children.get(i).get();
            if (auto* group = dynamic_cast<Group*>(child))
                group->setDebug(enabled, recursively);
            else
                child->setDebug(enabled);
        }
    }
}

Group* Group::debugAll() {
    setDebug(true, true);
    return this;
}

String Group::toString() const {
    ruv::utils::StringBuilder buffer(128);
    toString(buffer, 1);
    // Every line ends with a newline, so there is always a last one to drop.
    buffer.setLength(buffer.getLength() - 1);
    return buffer.toString();
}

void Group::toString(ruv::utils::StringBuilder& buffer, int32_t indent) const {
    // The qualified call matters: a plain toString() would come back to Group's override and never
    // end.
    buffer.append(Actor::toString());
    buffer.append(u'\n');
    // Printing never changes the children; a plain walk suffices.
    for (int32_t i = 0, n = children.size; i < n; i++) {
        // One bar per level: a child of the root gets one, a child of a nested group two.
        for (int32_t ii = 0; ii < indent; ii++) buffer.append(u"|  ");
        Actor* actor = children.get(i).get();
        if (auto* group = dynamic_cast<Group*>(actor)) {
            group->toString(buffer, indent + 1);
        } else {
            buffer.append(actor->toString());
            buffer.append(u'\n');
        }
    }
}

Actor* Group::hit(float x, float y, bool touchable) {
    // Disabled shuts out the whole subtree; with any other value the children are still asked.
    if (touchable && getTouchable() == Touchable::disabled) return nullptr;
    if (!isVisible()) return nullptr;
    math::Vector2& point = tmp;
    for (int32_t i = children.size - 1; i >= 0; i--) {
        Actor* child = children.get(i).get();
        // The conversion works in place, so the point is set from x and y again for each child.
        // The group's own bounds are not checked first, so a child lying outside them can still be
        // hit.
        child->parentToLocalCoordinates(point.set(x, y));
        Actor* hit = child->hit(point.x, point.y, touchable);
        if (hit) return hit;
    }
    return Actor::hit(x, y, touchable);
}

}  // namespace ruv::scene2d
