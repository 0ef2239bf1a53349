#pragma once
// The node of the scene graph: a rectangle in its parent's coordinates with an
// origin, scale, rotation and colour, the actions that run on it once per frame and
// two listener lists (capture and normal). Its parent group owns it (Ref); parent
// and stage are plain back links that the group clears. Draws nothing itself.

#include "engine/graphics/Color.h"
#include "engine/scene2d/Action.h"
#include "engine/scene2d/EventListener.h"
#include "engine/scene2d/Touchable.h"
#include "engine/utils/Array.h"
#include "engine/utils/DelayedRemovalArray.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::g2d {
class Batch;
}
namespace ruv::graphics {
class ShapeRenderer;
}
namespace ruv::math {
class Vector2;
}

namespace ruv::scene2d {

class Event;
class Group;
class Stage;

class Actor : public Object {
public:
    Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    ~Actor() override;

    // Lifecycle and tree.
    // parentAlpha: what drawing subclasses multiply into their colour's alpha.
    virtual void draw(g2d::Batch& batch, float parentAlpha);
    // Runs the actions; a finished action is removed and detached.
    virtual void act(float delta);
    // Capture from the root down, the target, then bubbling up; returns isCancelled().
    virtual bool fire(Event& event);
    // Runs the capture or normal listeners of this actor; returns isCancelled().
    virtual bool notify(Event& event, bool capture);
    // x, y in local coordinates; touchable: respect getTouchable().
    virtual Actor* hit(float x, float y, bool touchable);
    // Removes this actor from its parent (unfocusing it); false without a parent.
    virtual bool remove();
    virtual bool addListener(const Ref<EventListener>& listener);
    virtual bool removeListener(const Ref<EventListener>& listener);
    virtual ruv::utils::DelayedRemovalArray<Ref<EventListener>>& getListeners() { return listeners; }
    virtual bool addCaptureListener(const Ref<EventListener>& listener);
    virtual bool removeCaptureListener(const Ref<EventListener>& listener);
    virtual ruv::utils::DelayedRemovalArray<Ref<EventListener>>& getCaptureListeners() { return captureListeners; }
    virtual void addAction(const Ref<Action>& action);
    virtual void removeAction(const Ref<Action>& action);
    virtual ruv::utils::Array<Ref<Action>>& getActions() { return actions; }
    virtual bool hasActions() const { return actions.size > 0; }
    virtual void clearActions();
    virtual void clearListeners();
    virtual void clear();
    virtual Stage* getStage() const { return stage; }
    // Called by Group and Stage only.
    virtual void setStage(Stage* stage) { this->stage = stage; }
    // True when actor is this actor or one of its ascendants.
    virtual bool isDescendantOf(const Actor* actor) const;
    // True when this actor is actor or one of its ascendants.
    virtual bool isAscendantOf(const Actor* actor) const;
    // This actor or the nearest ascendant that is an instance of type; null for none.
    virtual Actor* firstAscendant(const Class& type);
    template <class T>
    T* firstAscendant() {
        for (Actor* actor = this; actor; actor = actor->parentActor())
            if (auto* t = dynamic_cast<T*>(actor)) return t;
        return nullptr;
    }
    virtual bool hasParent() const { return parent != nullptr; }
    virtual Group* getParent() const { return parent; }
    // Called by Group only.
    virtual void setParent(Group* parent) { this->parent = parent; }
    virtual bool isTouchable() const { return touchable == Touchable::enabled; }
    virtual Touchable getTouchable() const { return touchable; }
    virtual void setTouchable(Touchable touchable) { this->touchable = touchable; }
    virtual bool isVisible() const { return visible; }
    virtual void setVisible(bool visible) { this->visible = visible; }
    virtual bool ascendantsVisible() const;
    virtual bool ancestorsVisible() const { return ascendantsVisible(); }
    virtual bool hasKeyboardFocus() const;
    virtual bool hasScrollFocus() const;
    virtual bool isTouchFocusTarget() const;
    virtual bool isTouchFocusListener() const;
    virtual const Ref<Object>& getUserObject() const { return userObject; }
    virtual void setUserObject(const Ref<Object>& userObject) { this->userObject = userObject; }

    // Position, size and transform. The int forms take ruv::utils::Align bits.
    virtual float getX() const { return x; }
    virtual float getX(int32_t alignment) const;
    virtual void setX(float x);
    virtual void setX(float x, int32_t alignment);
    virtual float getY() const { return y; }
    virtual void setY(float y);
    virtual void setY(float y, int32_t alignment);
    virtual float getY(int32_t alignment) const;
    virtual void setPosition(float x, float y);
    virtual void setPosition(float x, float y, int32_t alignment);
    virtual void moveBy(float x, float y);
    virtual float getWidth() const { return width; }
    virtual void setWidth(float width);
    virtual float getHeight() const { return height; }
    virtual void setHeight(float height);
    virtual float getTop() const { return y + height; }
    virtual float getRight() const { return x + width; }
    // Hooks called after a value really changed.
    virtual void positionChanged() {}
    virtual void sizeChanged() {}
    virtual void scaleChanged() {}
    virtual void rotationChanged() {}
    virtual void setSize(float width, float height);
    virtual void sizeBy(float size);
    virtual void sizeBy(float width, float height);
    // Position (notified first), then size.
    virtual void setBounds(float x, float y, float width, float height);
    virtual float getOriginX() const { return originX; }
    virtual void setOriginX(float originX) { this->originX = originX; }
    virtual float getOriginY() const { return originY; }
    virtual void setOriginY(float originY) { this->originY = originY; }
    virtual void setOrigin(float originX, float originY) {
        this->originX = originX;
        this->originY = originY;
    }
    virtual void setOrigin(int32_t alignment);
    virtual float getScaleX() const { return scaleX; }
    virtual void setScaleX(float scaleX);
    virtual float getScaleY() const { return scaleY; }
    virtual void setScaleY(float scaleY);
    virtual void setScale(float scaleXY);
    virtual void setScale(float scaleX, float scaleY);
    virtual void scaleBy(float scale);
    virtual void scaleBy(float scaleX, float scaleY);
    virtual float getRotation() const { return rotation; }
    // Degrees, counterclockwise; not wrapped.
    virtual void setRotation(float degrees);
    // Wrapped with the remainder by 360 (keeps the sign of the sum).
    virtual void rotateBy(float amountInDegrees);
    virtual void setColor(const graphics::Color& color) { this->color.set(color); }
    virtual void setColor(float r, float g, float b, float a) { color.set(r, g, b, a); }
    // The actor's own colour, for changes in place.
    virtual graphics::Color& getColor() { return color; }
    virtual const String& getName() const { return name; }
    virtual void setName(const String& name) { this->name = name; }

    // Order among siblings.
    virtual void toFront();
    virtual void toBack();
    virtual bool setZIndex(int32_t index);
    virtual int32_t getZIndex() const;

    // Clipping through the scissor stack; clipEnd() only after clipBegin() gave true.
    virtual bool clipBegin();
    virtual bool clipBegin(float x, float y, float width, float height);
    virtual void clipEnd();

    // Conversions, in place; each returns v.
    virtual math::Vector2& screenToLocalCoordinates(math::Vector2& screenCoords);
    virtual math::Vector2& stageToLocalCoordinates(math::Vector2& stageCoords);
    virtual math::Vector2& parentToLocalCoordinates(math::Vector2& parentCoords);
    virtual math::Vector2& localToScreenCoordinates(math::Vector2& localCoords);
    virtual math::Vector2& localToStageCoordinates(math::Vector2& localCoords);
    virtual math::Vector2& localToParentCoordinates(math::Vector2& localCoords);
    // Up to (not into) ascendant; null: stage coordinates.
    virtual math::Vector2& localToAscendantCoordinates(Actor* ascendant, math::Vector2& localCoords);
    virtual math::Vector2& localToActorCoordinates(Actor* actor, math::Vector2& localCoords);

    // Debug outlines.
    virtual void drawDebug(graphics::ShapeRenderer& shapes);
    virtual void drawDebugBounds(graphics::ShapeRenderer& shapes);
    // True also switches the stages' debug pass on (Stage::debug).
    virtual void setDebug(bool enabled);
    virtual bool getDebug() const { return debugEnabled; }
    virtual Actor* debug();

    // The name, else the class's simple name (nested classes Outer$Inner).
    String toString() const override;

    // The simple class name toString() uses for unnamed actors.
    static String simpleClassName(const Object& object);

protected:
    // The parent as an Actor, for the templates here (Group is incomplete).
    Actor* parentActor() const;

private:
    // Wraps a failure from an action or listener as "Actor: " + the first 128
    // characters of toString(), with the failure as cause.
    [[noreturn]] void rethrowWrapped() const;

    Stage* stage = nullptr;
    Group* parent = nullptr;
    ruv::utils::DelayedRemovalArray<Ref<EventListener>> listeners =
        ruv::utils::DelayedRemovalArray<Ref<EventListener>>(0);
    ruv::utils::DelayedRemovalArray<Ref<EventListener>> captureListeners =
        ruv::utils::DelayedRemovalArray<Ref<EventListener>>(0);
    ruv::utils::Array<Ref<Action>> actions = ruv::utils::Array<Ref<Action>>(0);
    String name;
    Touchable touchable = Touchable::enabled;
    bool visible = true;
    // The debug flag; debug() is the method.
    bool debugEnabled = false;

protected:
    float x = 0, y = 0;
    float width = 0, height = 0;
    float originX = 0, originY = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    graphics::Color color{1, 1, 1, 1};

private:
    Ref<Object> userObject;

    friend class Group;
};

}  // namespace ruv::scene2d
