/*
 * Implements a scene graph node: it advances its actions, delivers events through the tree, keeps
 * its geometry and converts points between local, parent, stage and screen space. Geometry setters
 * compare first and call a change hook when a value differs. fire collects the ascendants, then
 * runs notify for capture from the root down, for the target, and for bubbling back up. Strong
 * references hold actors, groups, actions and listeners during callbacks, which may take them out
 * of the tree. A clipBegin that returns true must be paired with clipEnd.
 */
#include "engine/scene2d/Actor.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Rectangle.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Event.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ScissorStack.h"
#include "engine/utils/Align.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Throwable.h"

#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace ruv::scene2d {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// The ascendants of one fire(): a pooled object holding the array.
// Strong: a listener may drop an ascendant from the tree during the delivery.
class AscendantList : public Object, public ruv::utils::Poolable {
public:
    ruv::utils::Array<Ref<Group>> actors = ruv::utils::Array<Ref<Group>>(true, 8);
    void reset() override { actors.clear(); }
};

// x moved so that the aligned point of a box of that size lands on it.
float alignedStart(float position, float size, int32_t alignment, int32_t endBit, int32_t startBit) {
    // With position 100 and size 40 the result is 60 for the end bit, 80 for neither bit (centred)
    // and 100 for the start bit alone.
    if ((alignment & endBit) != 0) return position - size;
    if ((alignment & startBit) == 0) return position + size * -0.5f;
    return position;
}

// The aligned point of a box; the end bit wins over the start bit.
float alignedPoint(float start, float size, int32_t alignment, int32_t endBit, int32_t startBit) {
    // The inverse of alignedStart: start 60 and size 40 give 100, 80 and 60 for the same three
    // cases.
    if ((alignment & endBit) != 0) return start + size;
    if ((alignment & startBit) == 0) return start + size / 2;
    return start;
}

// Scissor rectangles handed to the scissor stack, which keeps them until popped.
std::vector<std::unique_ptr<math::Rectangle>>& freeScissors() {
    // Allocated once and not deleted, so no destructor runs at exit while other static objects
    // could still use the list.
    static auto* list = new std::vector<std::unique_ptr<math::Rectangle>>();
    return *list;
}

// Does nothing while no graphics backend is set.
void requestRendering() {
    if (backend::Ruv::graphics) backend::Ruv::graphics->requestRendering();
}

}  // namespace

Actor::~Actor() = default;

void Actor::draw(g2d::Batch&, float) {}

void Actor::act(float delta) {
    if (actions.size == 0) return;
    Ref<Actor> self(this);  // an action may drop this actor from its tree
    // Asked for before the actions run, so the request is made even if they finish in this call.
    if (stage && stage->getActionsRequestRendering()) requestRendering();
    try {
        // The size is read again on each round because an action may add or remove actions while
        // it runs.
        for (int32_t i = 0; i < actions.size; i++) {
            // The action may remove itself (or this actor's last reference to it).
            Ref<Action> action = actions.get(i);
            bool done;
            try {
                done = action->act(delta);
            } catch (const Action::TargetGone&) {
                done = true;  // the actor it changed is gone: nothing left to do
            }
            if (done && i < actions.size) {
                // The list may have shifted during act(), so the slot is checked first and a
                // search is the fallback. An index of -1 means the action has already been taken
                // out, and it must not be detached a second time.
                Action* current = actions.get(i).get();
                int32_t actionIndex = current == action.get() ? i : actions.indexOf(action, true);
                if (actionIndex != -1) {
                    // Removed before detaching: setActor(nullptr) may reset a pooled action and
                    // give it back for reuse, and it must not still be in this list by then.
                    actions.removeIndex(actionIndex);
                    action->setActor(nullptr);
                    // The next action has slid into this slot. With A and B in the list, removing
                    // A at 0 moves B to 0; i drops to -1 and the loop's increment brings it back
                    // to 0, so B still runs this frame.
                    i--;
                }
            }
        }
    } catch (...) {
        rethrowWrapped();
    }
}

// Call it from inside a catch block: current_exception() picks up the exception being handled and
// passes it on as the cause. The actor's text is cut to 128 characters to bound the message.
void Actor::rethrowWrapped() const {
    String text = toString();
    if (text.length() > 128) text = text.substring(0, 128);
    throw RuntimeError(u"Actor: " + text, std::current_exception());
}

// Returns whether the event was cancelled. Stopping is checked between actors, so a listener that
// stops the event ends the delivery after the current actor's listeners have run.
bool Actor::fire(Event& event) {
    if (!event.getStage()) event.setStage(getStage());
    event.setTarget(this);
    Ref<Actor> self(this);  // a listener may drop this actor from its tree

    // A listener may fire another event from inside this one. The list goes back to the pool when
    // this call ends, so the nested call works with a list of its own.
    Ref<AscendantList> list = ruv::utils::Pools::obtain<AscendantList>();
    struct FreeList {
        Ref<AscendantList>& list;
        // Runs on every early return and when a listener throws. Clearing first drops the strong
        // references before the list goes back.
        ~FreeList() {
            list->actors.clear();
            ruv::utils::Pools::free(list);
        }
    } freeList{list};
    auto& ascendants = list->actors;
    // Index 0 is the direct parent and the last index is the root. The path is fixed here, so
    // listeners that rearrange the tree do not change who receives this event.
    for (Group* p = parent; p; p = p->getParent()) ascendants.add(p);

    // Capture, from the root down to the target.
    for (int32_t i = ascendants.size - 1; i >= 0; i--) {
        ascendants.get(i)->notify(event, true);
        if (event.isStopped()) return event.isCancelled();
    }
    // The target's capture listeners run before its ordinary ones.
    notify(event, true);
    if (event.isStopped()) return event.isCancelled();

    notify(event, false);
    // Tested after the target phase: an event that does not bubble still reaches the capture
    // listeners above and the target itself.
    if (!event.getBubbles()) return event.isCancelled();
    if (event.isStopped()) return event.isCancelled();

    // Bubbling goes from the direct parent up to the root.
    for (int32_t i = 0, n = ascendants.size; i < n; i++) {
        ascendants.get(i)->notify(event, false);
        if (event.isStopped()) return event.isCancelled();
    }
    return event.isCancelled();
}

bool Actor::notify(Event& event, bool capture) {
    if (!event.getTarget()) throw ArgumentError(String(u"The event target cannot be null."));

    auto& list = capture ? captureListeners : listeners;
    // Returning here leaves the event's listener actor and capture flag as the previous actor set
    // them.
    if (list.size == 0) return event.isCancelled();

    event.setListenerActor(this);
    event.setCapture(capture);
    // fire has already tried this; it matters when notify is called directly.
    if (!event.getStage()) event.setStage(stage);

    try {
        auto walk = list.walk();
        // The count is read once, so a listener appended during the walk does not receive this
        // event.
        for (int32_t i = 0, n = list.size; i < n; i++) {
            // A listener may remove itself; the array keeps it until the walk ends,
            // but hold it anyway in case the actor itself goes.
            Ref<EventListener> listener = list.get(i);
            // A true result marks the event as handled but does not end the loop: the actor's
            // remaining listeners still get it.
            if (listener->handle(event)) event.handle();
        }
    } catch (...) {
        rethrowWrapped();
    }
    return event.isCancelled();
}

// Takes local coordinates. With touchable false, the touchable state is ignored but the actor must
// still be visible.
Actor* Actor::hit(float x, float y, bool touchable) {
    if (touchable && this->touchable != Touchable::enabled) return nullptr;
    if (!isVisible()) return nullptr;
    // The near edges are inside and the far edges outside, so for width 50 x = 0 hits and x = 50
    // misses. Two actors side by side do not both claim their shared edge.
    return x >= 0 && x < width && y >= 0 && y < height ? this : nullptr;
}

bool Actor::remove() {
    if (parent) return parent->removeActor(this, true);
    return false;
}

bool Actor::addListener(const Ref<EventListener>& listener) {
    if (!listener) throw ArgumentError(String(u"listener cannot be null."));
    if (!listeners.contains(listener, true)) {
        listeners.add(listener);
        return true;
    }
    return false;
}

bool Actor::removeListener(const Ref<EventListener>& listener) {
    if (!listener) throw ArgumentError(String(u"listener cannot be null."));
    return listeners.removeValue(listener, true);
}

// Returns true even when the listener was already present, unlike addListener.
bool Actor::addCaptureListener(const Ref<EventListener>& listener) {
    if (!listener) throw ArgumentError(String(u"listener cannot be null."));
    if (!captureListeners.contains(listener, true)) captureListeners.add(listener);
    return true;
}

bool Actor::removeCaptureListener(const Ref<EventListener>& listener) {
    if (!listener) throw ArgumentError(String(u"listener cannot be null."));
    return captureListeners.removeValue(listener, true);
}

void Actor::addAction(const Ref<Action>& action) {
    if (!action) throw ArgumentError(String(u"action cannot be null."));
    // Attaching also makes this actor the target when the action has none yet, so a different
    // target has to be set before this call.
    action->setActor(this);
    actions.add(action);
    // When frames are drawn on request, this asks for the one in which the action first runs.
    if (stage && stage->getActionsRequestRendering()) requestRendering();
}

void Actor::removeAction(const Ref<Action>& action) {
    if (!action) return;
    // The argument may refer to the list's own element, which removeValue destroys; the copy keeps
    // the action alive for the detach.
    Ref<Action> keep = action;
    // An action that is not in this list is left alone, so one running on another actor is not
    // detached.
    if (actions.removeValue(keep, true)) keep->setActor(nullptr);
}

void Actor::clearActions() {
    for (int32_t i = actions.size - 1; i >= 0; i--) {
        // Holds the action while it is detached, which may send it back to its pool.
        Ref<Action> action = actions.get(i);
        action->setActor(nullptr);
    }
    actions.clear();
}

void Actor::clearListeners() {
    listeners.clear();
    captureListeners.clear();
}

void Actor::clear() {
    clearActions();
    clearListeners();
}

// The walk starts at this actor, so an actor counts as its own descendant.
bool Actor::isDescendantOf(const Actor* actor) const {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    for (const Actor* p = this; p; p = p->parentActor())
        if (p == actor) return true;
    return false;
}

// The same walk from the other end; an actor also counts as its own ascendant.
bool Actor::isAscendantOf(const Actor* actor) const {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    for (const Actor* p = actor; p; p = p->parentActor())
        if (p == this) return true;
    return false;
}

// The search starts with this actor, so it may return itself.
Actor* Actor::firstAscendant(const Class& type) {
    for (Actor* actor = this; actor; actor = actor->parentActor())
        if (type.isInstance(actor)) return actor;
    return nullptr;
}

Actor* Actor::parentActor() const { return parent; }

// Checks this actor as well as those above it, whereas hit() looks at its own visibility alone.
bool Actor::ascendantsVisible() const {
    for (const Actor* actor = this; actor; actor = actor->getParent())
        if (!actor->isVisible()) return false;
    return true;
}

bool Actor::hasKeyboardFocus() const {
    Stage* s = getStage();
    return s && s->getKeyboardFocus() == this;
}

bool Actor::hasScrollFocus() const {
    Stage* s = getStage();
    return s && s->getScrollFocus() == this;
}

// Matches the actor the touch was aimed at; isTouchFocusListener matches the one whose listener
// took the focus.
bool Actor::isTouchFocusTarget() const {
    Stage* s = getStage();
    if (!s) return false;
    const auto& focuses = s->getTouchFocuses();
    for (int32_t i = 0, n = focuses.size; i < n; i++)
        if (focuses.get(i)->target.get() == this) return true;
    return false;
}

bool Actor::isTouchFocusListener() const {
    Stage* s = getStage();
    if (!s) return false;
    const auto& focuses = s->getTouchFocuses();
    for (int32_t i = 0, n = focuses.size; i < n; i++)
        if (focuses.get(i)->listenerActor.get() == this) return true;
    return false;
}

float Actor::getX(int32_t alignment) const {
    return alignedPoint(x, width, alignment, ruv::utils::Align::right, ruv::utils::Align::left);
}

void Actor::setX(float x) {
    if (this->x != x) {
        this->x = x;
        positionChanged();
    }
}

void Actor::setX(float x, int32_t alignment) {
    // Uses the present width, so a later resize moves the aligned point unless the position is set
    // again.
    setX(alignedStart(x, width, alignment, ruv::utils::Align::right, ruv::utils::Align::left));
}

void Actor::setY(float y) {
    if (this->y != y) {
        this->y = y;
        positionChanged();
    }
}

void Actor::setY(float y, int32_t alignment) {
    setY(alignedStart(y, height, alignment, ruv::utils::Align::top, ruv::utils::Align::bottom));
}

float Actor::getY(int32_t alignment) const {
    return alignedPoint(y, height, alignment, ruv::utils::Align::top, ruv::utils::Align::bottom);
}

void Actor::setPosition(float x, float y) {
    if (this->x != x || this->y != y) {
        this->x = x;
        this->y = y;
        positionChanged();
    }
}

void Actor::setPosition(float x, float y, int32_t alignment) {
    setPosition(alignedStart(x, width, alignment, ruv::utils::Align::right, ruv::utils::Align::left),
                alignedStart(y, height, alignment, ruv::utils::Align::top, ruv::utils::Align::bottom));
}

// Tests the amounts rather than the result: any nonzero amount calls the hook.
void Actor::moveBy(float x, float y) {
    if (x != 0 || y != 0) {
        this->x += x;
        this->y += y;
        positionChanged();
    }
}

void Actor::setWidth(float width) {
    if (this->width != width) {
        this->width = width;
        sizeChanged();
    }
}

void Actor::setHeight(float height) {
    if (this->height != height) {
        this->height = height;
        sizeChanged();
    }
}

void Actor::setSize(float width, float height) {
    if (this->width != width || this->height != height) {
        this->width = width;
        this->height = height;
        sizeChanged();
    }
}

void Actor::sizeBy(float size) {
    if (size != 0) {
        width += size;
        height += size;
        sizeChanged();
    }
}

void Actor::sizeBy(float width, float height) {
    if (width != 0 || height != 0) {
        this->width += width;
        this->height += height;
        sizeChanged();
    }
}

void Actor::setBounds(float x, float y, float width, float height) {
    if (this->x != x || this->y != y) {
        this->x = x;
        this->y = y;
        // Runs before the new size is stored, so an override of positionChanged still sees the old
        // width and height.
        positionChanged();
    }
    if (this->width != width || this->height != height) {
        this->width = width;
        this->height = height;
        sizeChanged();
    }
}

// Here left and bottom win when both bits of an axis are set, the reverse of getX and getY. The
// origin is worked out once from the present size and does not follow later resizes; for width 40,
// left gives 0, right 40 and neither 20.
void Actor::setOrigin(int32_t alignment) {
    if ((alignment & ruv::utils::Align::left) != 0)
        originX = 0;
    else if ((alignment & ruv::utils::Align::right) != 0)
        originX = width;
    else
        originX = width / 2;
    if ((alignment & ruv::utils::Align::bottom) != 0)
        originY = 0;
    else if ((alignment & ruv::utils::Align::top) != 0)
        originY = height;
    else
        originY = height / 2;
}

void Actor::setScaleX(float scaleX) {
    if (this->scaleX != scaleX) {
        this->scaleX = scaleX;
        scaleChanged();
    }
}

void Actor::setScaleY(float scaleY) {
    if (this->scaleY != scaleY) {
        this->scaleY = scaleY;
        scaleChanged();
    }
}

void Actor::setScale(float scaleXY) {
    if (scaleX != scaleXY || scaleY != scaleXY) {
        scaleX = scaleXY;
        scaleY = scaleXY;
        scaleChanged();
    }
}

void Actor::setScale(float scaleX, float scaleY) {
    if (this->scaleX != scaleX || this->scaleY != scaleY) {
        this->scaleX = scaleX;
        this->scaleY = scaleY;
        scaleChanged();
    }
}

// Adds to the scale instead of multiplying it: 0.5 takes a scale of 2 to 2.5.
void Actor::scaleBy(float scale) {
    if (scale != 0) {
        scaleX += scale;
        scaleY += scale;
        scaleChanged();
    }
}

void Actor::scaleBy(float scaleX, float scaleY) {
    if (scaleX != 0 || scaleY != 0) {
        this->scaleX += scaleX;
        this->scaleY += scaleY;
        scaleChanged();
    }
}

// Stores the angle as given, without wrapping: 720 stays 720.
void Actor::setRotation(float degrees) {
    if (rotation != degrees) {
        rotation = degrees;
        rotationChanged();
    }
}

void Actor::rotateBy(float amountInDegrees) {
    if (amountInDegrees != 0) {
        // fmod keeps the sign: 350 + 20 gives 10, while -350 - 20 gives -10.
        rotation = std::fmod(rotation + amountInDegrees, 360.0f);
        rotationChanged();
    }
}

// setZIndex clamps this to the last child position.
void Actor::toFront() { setZIndex(INT_MAX); }

void Actor::toBack() { setZIndex(0); }

// The index is the position among the parent's children. Returns true when the actor has moved,
// and false without a parent, without siblings or when it is already there.
bool Actor::setZIndex(int32_t index) {
    if (index < 0) throw ArgumentError(String(u"ZIndex cannot be < 0."));
    Group* parent = this->parent;
    if (!parent) return false;
    auto& children = parent->getChildren();
    if (children.size <= 1) return false;
    index = std::min(index, children.size - 1);
    if (children.get(index).get() == this) return false;
    // The children array may hold the last reference, so this one keeps the actor alive between
    // removal and insertion.
    Ref<Actor> self(this);
    if (!children.removeValue(self, true)) return false;
    // The index is the final position. Moving A to 2 in A, B, C, D leaves B, C, D after the
    // removal, and inserting at 2 gives B, C, A, D.
    children.insert(index, self);
    return true;
}

int32_t Actor::getZIndex() const {
    if (!parent) return -1;
    const auto& children = parent->getChildren();
    for (int32_t i = 0, n = children.size; i < n; i++)
        if (children.get(i).get() == this) return i;
    return -1;
}

bool Actor::clipBegin() { return clipBegin(x, y, width, height); }

// Returns false for an empty area, without a stage or when the stack rejects the rectangle.
// Nothing has been pushed then, so clipEnd must not be called, as it would pop an outer clip.
bool Actor::clipBegin(float x, float y, float width, float height) {
    if (width <= 0 || height <= 0) return false;
    Stage* stage = getStage();
    if (!stage) return false;
    // A shared scratch rectangle, filled just before use; it must not be relied on after other
    // code has run.
    math::Rectangle& tableBounds = math::Rectangle::tmp;
    tableBounds.x = x;
    tableBounds.y = y;
    tableBounds.width = width;
    tableBounds.height = height;
    auto& pool = freeScissors();
    std::unique_ptr<math::Rectangle> scissorBounds;
    if (pool.empty()) {
        scissorBounds = std::make_unique<math::Rectangle>();
    } else {
        scissorBounds = std::move(pool.back());
        pool.pop_back();
    }
    stage->calculateScissors(tableBounds, *scissorBounds);
    if (utils::ScissorStack::pushScissors(*scissorBounds)) {
        // Ownership passes to the stack as a raw pointer, and clipEnd wraps it again for reuse.
        scissorBounds.release();  // the stack holds it until clipEnd()
        return true;
    }
    // The rejected rectangle goes back to the free list.
    pool.push_back(std::move(scissorBounds));
    return false;
}

void Actor::clipEnd() {
    math::Rectangle* popped = utils::ScissorStack::popScissors();
    // Only rectangles pushed by clipBegin come back here.
    if (popped) freeScissors().emplace_back(popped);
}

// Converts the vector in place; without a stage it comes back unchanged.
math::Vector2& Actor::screenToLocalCoordinates(math::Vector2& screenCoords) {
    Stage* stage = getStage();
    if (!stage) return screenCoords;
    return stageToLocalCoordinates(stage->screenToStageCoordinates(screenCoords));
}

math::Vector2& Actor::stageToLocalCoordinates(math::Vector2& stageCoords) {
    // The recursion reaches the root first, so the transforms are undone from the outermost group
    // down to this actor.
    if (parent) parent->stageToLocalCoordinates(stageCoords);
    parentToLocalCoordinates(stageCoords);
    return stageCoords;
}

// Undoes localToParentCoordinates in reverse order: the position and origin come off, then the
// rotation, then the scale, and the origin is added back. A change to one method must be mirrored
// in the other.
math::Vector2& Actor::parentToLocalCoordinates(math::Vector2& parentCoords) {
    const float rotation = this->rotation;
    const float scaleX = this->scaleX;
    const float scaleY = this->scaleY;
    const float childX = x;
    const float childY = y;
    if (rotation == 0) {
        // Without scale or rotation the origin cancels out, so a subtraction is enough.
        if (scaleX == 1 && scaleY == 1) {
            parentCoords.x -= childX;
            parentCoords.y -= childY;
        } else {
            const float originX = this->originX;
            const float originY = this->originY;
            // With x = 10, originX = 5 and scaleX = 2, a parent x of 25 gives (25 - 10 - 5) / 2 +
            // 5 = 10.
            parentCoords.x = (parentCoords.x - childX - originX) / scaleX + originX;
            parentCoords.y = (parentCoords.y - childY - originY) / scaleY + originY;
        }
    } else {
        const float radians = rotation * kDegreesToRadians;
        const float cos = static_cast<float>(std::cos(static_cast<double>(radians)));
        const float sin = static_cast<float>(std::sin(static_cast<double>(radians)));
        const float originX = this->originX;
        const float originY = this->originY;
        const float tox = parentCoords.x - childX - originX;
        const float toy = parentCoords.y - childY - originY;
        // At 90 degrees cos is about 0 and sin 1, so with unit scale an offset of (0, 10) from the
        // origin in the parent becomes about (10, 0) locally.
        parentCoords.x = (tox * cos + toy * sin) / scaleX + originX;
        parentCoords.y = (tox * -sin + toy * cos) / scaleY + originY;
    }
    return parentCoords;
}

math::Vector2& Actor::localToScreenCoordinates(math::Vector2& localCoords) {
    Stage* stage = getStage();
    if (!stage) return localCoords;
    return stage->stageToScreenCoordinates(localToAscendantCoordinates(nullptr, localCoords));
}

math::Vector2& Actor::localToStageCoordinates(math::Vector2& localCoords) {
    return localToAscendantCoordinates(nullptr, localCoords);
}

math::Vector2& Actor::localToParentCoordinates(math::Vector2& localCoords) {
    // Negated so that the same sine and cosine formula as in parentToLocalCoordinates turns the
    // other way.
    const float rotation = -this->rotation;
    const float scaleX = this->scaleX;
    const float scaleY = this->scaleY;
    const float x = this->x;
    const float y = this->y;
    if (rotation == 0) {
        if (scaleX == 1 && scaleY == 1) {
            localCoords.x += x;
            localCoords.y += y;
        } else {
            const float originX = this->originX;
            const float originY = this->originY;
            // With x = 10, originX = 5 and scaleX = 2, a local x of 10 gives (10 - 5) * 2 + 5 + 10
            // = 25, the reverse of the example above.
            localCoords.x = (localCoords.x - originX) * scaleX + originX + x;
            localCoords.y = (localCoords.y - originY) * scaleY + originY + y;
        }
    } else {
        const float radians = rotation * kDegreesToRadians;
        const float cos = static_cast<float>(std::cos(static_cast<double>(radians)));
        const float sin = static_cast<float>(std::sin(static_cast<double>(radians)));
        const float originX = this->originX;
        const float originY = this->originY;
        // Scale is applied before rotation, along the actor's own axes; swapping them would skew
        // an actor whose scales differ.
        const float tox = (localCoords.x - originX) * scaleX;
        const float toy = (localCoords.y - originY) * scaleY;
        localCoords.x = (tox * cos + toy * sin) + originX + x;
        localCoords.y = (tox * -sin + toy * cos) + originY + y;
    }
    return localCoords;
}

// Climbs one parent at a time and stops before applying the ascendant's own transform, so the
// result is in that ascendant's local space. Null, or an actor that is not above this one, takes
// the walk through the root.
math::Vector2& Actor::localToAscendantCoordinates(Actor* ascendant, math::Vector2& localCoords) {
    Actor* actor = this;
    do {
        actor->localToParentCoordinates(localCoords);
        actor = actor->getParent();
        if (actor == ascendant) break;
    } while (actor);
    return localCoords;
}

// Goes up to the root and down again, so the two actors need a common root but neither has to
// contain the other. actor must not be null.
math::Vector2& Actor::localToActorCoordinates(Actor* actor, math::Vector2& localCoords) {
    localToStageCoordinates(localCoords);
    return actor->stageToLocalCoordinates(localCoords);
}

void Actor::drawDebug(graphics::ShapeRenderer& shapes) { drawDebugBounds(shapes); }

void Actor::drawDebugBounds(graphics::ShapeRenderer& shapes) {
    if (!debugEnabled) return;
    shapes.set(&graphics::ShapeRenderer::ShapeType::Line);
    // Without a stage the renderer keeps the colour it already has.
    if (Stage* stage = getStage()) shapes.setColor(stage->getDebugColor());
    // Drawn in the parent's space: position, origin, scale and rotation are passed on, so the
    // outline turns and scales with the actor.
    shapes.rect(x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

void Actor::setDebug(bool enabled) {
    debugEnabled = enabled;
    // The flag is shared by all stages. Turning debug off here leaves it set, since other actors
    // may still need it.
    if (enabled) Stage::debug = true;
}

Actor* Actor::debug() {
    setDebug(true);
    return this;
}

String Actor::toString() const {
    // An empty name that is not null is returned as it is.
    if (!name.isNull()) return name;
    return simpleClassName(*this);
}

String Actor::simpleClassName(const Object& object) {
    // Registered names use '$' for nesting already; unregistered C++ names read
    // "ns.Outer.Inner": the trailing run of capitalised segments is the class
    // (a local class stops at its function).
    const String& full = object.getClass().getName();
    std::vector<int32_t> dots;  // separators outside template arguments
    // Dots inside template arguments or parameter lists belong to other names, so those at depth 0
    // alone count as separators.
    int32_t depth = 0;
    for (int32_t i = 0, n = full.length(); i < n; i++) {
        char16_t c = full.charAt(i);
        if (c == u'<' || c == u'(') depth++;
        if (c == u'>' || c == u')') depth--;
        if (c == u'.' && depth == 0) dots.push_back(i);
    }
    int32_t start = dots.empty() ? 0 : dots.back() + 1;
    // Walks left from the last dot while the segment before it starts with a capital. For
    // "ruv.scene2d.Outer.Inner" start goes from Inner to Outer, then "scene2d" ends the loop, and
    // the result is "Outer$Inner". The decrement inside the test lets the unsigned k stop at 0
    // without wrapping.
    for (size_t k = dots.size(); k-- > 0;) {
        int32_t segment = k == 0 ? 0 : dots[k - 1] + 1;
        char16_t first = full.charAt(segment);
        if (first < u'A' || first > u'Z') break;
        if (full.charAt(dots[k] - 1) == u')') break;  // a function enclosing a local class
        start = segment;
    }
    return full.substring(start).replace(u'.', u'$');
}

}  // namespace ruv::scene2d
