#pragma once
// An actor holding other actors in drawing order (the last child on top). Children
// draw through the group's transform matrix or, with transform off, shifted by the
// group's position (cheaper; the group's scale and rotation are then ignored). With a
// culling area only children overlapping it are drawn. The group owns its children.

#include "engine/math/Affine2.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Cullable.h"
#include "engine/utils/SnapshotArray.h"

#include <memory>

namespace ruv::math {
class Rectangle;
}
namespace ruv::utils {
class StringBuilder;
}

namespace ruv::scene2d {

class GroupCache;

class Group : public Actor, public Cullable {
public:
    Group();
    ~Group() override;

    void act(float delta) override;
    void draw(g2d::Batch& batch, float parentAlpha) override;
    void drawDebug(graphics::ShapeRenderer& shapes) override;
    Actor* hit(float x, float y, bool touchable) override;
    void clear() override;
    void setStage(Stage* stage) override;
    using Actor::setDebug;
    String toString() const override;

    virtual void drawChildren(g2d::Batch& batch, float parentAlpha);
    virtual void drawDebugChildren(graphics::ShapeRenderer& shapes);
    // Valid while drawing from the root down: uses the ascendants' world transforms.
    virtual math::Matrix4& computeTransform();
    virtual void applyTransform(g2d::Batch& batch, const math::Matrix4& transform);
    virtual void resetTransform(g2d::Batch& batch);
    virtual void applyTransform(graphics::ShapeRenderer& shapes, const math::Matrix4& transform);
    virtual void resetTransform(graphics::ShapeRenderer& shapes);
    void setCullingArea(const math::Rectangle* area) override { cullingArea.set(area); }
    virtual const math::Rectangle* getCullingArea() const { return cullingArea.get(); }
    // Called after the add, remove and clear operations change the children.
    virtual void childrenChanged() {}
    virtual void addActor(const Ref<Actor>& actor);
    virtual void addActorAt(int32_t index, const Ref<Actor>& actor);
    // actorBefore must be a child (IndexError otherwise).
    virtual void addActorBefore(Actor* actorBefore, const Ref<Actor>& actor);
    // Appends when actorAfter is not a child.
    virtual void addActorAfter(Actor* actorAfter, const Ref<Actor>& actor);
    virtual bool removeActor(Actor* actor);
    virtual bool removeActor(Actor* actor, bool unfocus);
    // The removed child, detached; the caller's reference keeps it alive.
    virtual Ref<Actor> removeActorAt(int32_t index, bool unfocus);
    virtual void clearChildren();
    virtual void clearChildren(bool unfocus);
    virtual void clear(bool unfocus);
    // A direct child of that name first, then depth first in child order.
    virtual Actor* findActor(const String& name) const;
    template <class T>
    T* findActor(const String& name) const {
        return dynamic_cast<T*>(findActor(name));
    }
    virtual bool swapActor(int32_t first, int32_t second);
    virtual bool swapActor(Actor* first, Actor* second);
    virtual Actor* getChild(int32_t index) const { return children.get(index).get(); }
    virtual ruv::utils::SnapshotArray<Ref<Actor>>& getChildren() { return children; }
    virtual bool hasChildren() const { return children.size > 0; }
    virtual void setTransform(bool transform) { this->transform = transform; }
    virtual bool isTransform() const { return transform; }
    // ArgumentError "Child is not a descendant: ..." for an actor outside this group.
    virtual math::Vector2& localToDescendantCoordinates(Actor* descendant, math::Vector2& localCoords);
    virtual void setDebug(bool enabled, bool recursively);
    virtual Group* debugAll();
    // One line per actor, children indented by "|  ".
    virtual void toString(ruv::utils::StringBuilder& buffer, int32_t indent) const;

    // A cached group is drawn once into a picture of the screen's size, and the picture
    // is drawn instead while what the group draws stands still (engine/scene2d/GroupCache.h):
    // for a large group that does not change from frame to frame, such as a background.
    // Off by default; off again frees the picture (on the GL thread).
    void setCached(bool cached);
    bool isCached() const noexcept { return cache_ != nullptr; }
    // The cache, null when off.
    GroupCache* getCache() const noexcept { return cache_.get(); }

protected:
    // What draw does without the cache: the transform applied, the children drawn.
    void drawUncached(g2d::Batch& batch, float parentAlpha);

private:
    friend class GroupCache;
    std::unique_ptr<GroupCache> cache_;

    // Visible children passing the filter, over a snapshot; with transform off each is
    // shifted by the group's position while visited.
    template <class Filter, class Visit>
    void visitChildren(Filter filter, Visit visit);

protected:
    // The scratch point of hit(), shared by all groups (main thread only).
    static inline math::Vector2 tmp;

    ruv::utils::SnapshotArray<Ref<Actor>> children = ruv::utils::SnapshotArray<Ref<Actor>>(true, 4);
    math::Affine2 worldTransform;
    math::Matrix4 computedTransform;
    math::Matrix4 oldTransform;
    bool transform = true;
    CullingArea cullingArea;
};

}  // namespace ruv::scene2d
