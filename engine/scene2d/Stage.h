#pragma once
// The scene: the root group, the viewport mapping screen pixels to stage units and
// the batch the tree draws with. As the screen's input processor it turns touches,
// keys and scrolls into pooled input events fired at the right actor, keeps the
// per-pointer enter/exit state, the touch-focus records that route drags and
// releases to the listeners that accepted the touch-down, and keyboard and scroll
// focus. Once per frame: act(), then draw().

#include "engine/backend_ios/core/Disposable.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/graphics/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Action.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/EventListener.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/TableDebug.h"
#include "engine/utils/Poolable.h"
#include "engine/utils/SnapshotArray.h"

#include <array>
#include <cstdint>

namespace ruv::g2d {
class Batch;
}
namespace ruv::graphics {
class Camera;
class ShapeRenderer;
}  // namespace ruv::graphics
namespace ruv::math {
class Matrix4;
class Rectangle;
}  // namespace ruv::math
namespace ruv::scene2d::viewport {
class Viewport;
}

namespace ruv::scene2d {

class Stage : public backend::InputAdapter, public backend::Disposable {
public:
    // A listener that accepted a touch-down, with the pointer and button it gets.
    class TouchFocus : public Object, public ruv::utils::Poolable {
    public:
        Ref<EventListener> listener;
        Ref<Actor> listenerActor;
        Ref<Actor> target;
        int32_t pointer = 0;
        int32_t button = 0;

        // pointer and button keep their values.
        void reset() override {
            listenerActor = nullptr;
            listener = nullptr;
            target = nullptr;
        }
    };

    static constexpr int32_t kPointers = 20;

    // Set by any actor's setDebug(true) and the debug setters; never cleared here.
    static inline bool debug = false;

    // A stretching viewport of the screen's size and a batch of its own.
    Stage();
    // A batch of its own.
    explicit Stage(const Ref<viewport::Viewport>& viewport);
    Stage(const Ref<viewport::Viewport>& viewport, const Ref<g2d::Batch>& batch);
    ~Stage() override;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    bool keyDown(int32_t keyCode) override;
    bool keyUp(int32_t keyCode) override;
    bool keyTyped(char16_t character) override;
    bool touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) override;
    bool mouseMoved(int32_t screenX, int32_t screenY) override;
    bool scrolled(float amountX, float amountY) override;

    virtual void draw();
    // The graphics delta, at most 1/30 s.
    virtual void act();
    virtual void act(float delta);
    virtual void addTouchFocus(const Ref<EventListener>& listener, Actor* listenerActor, Actor* target,
                               int32_t pointer, int32_t button);
    virtual void removeTouchFocus(EventListener* listener, Actor* listenerActor, Actor* target, int32_t pointer,
                                  int32_t button);
    // Cancels the records whose listener actor is actor (not its descendants).
    virtual void cancelTouchFocus(Actor* actor);
    virtual void cancelTouchFocus();
    // Cancels every record but the one of that listener on that actor.
    virtual void cancelTouchFocusExcept(EventListener* exceptListener, Actor* exceptActor);
    virtual void addActor(const Ref<Actor>& actor);
    virtual void addAction(const Ref<Action>& action);
    virtual ruv::utils::SnapshotArray<Ref<Actor>>& getActors();
    virtual bool addListener(const Ref<EventListener>& listener);
    virtual bool removeListener(const Ref<EventListener>& listener);
    virtual bool addCaptureListener(const Ref<EventListener>& listener);
    virtual bool removeCaptureListener(const Ref<EventListener>& listener);
    virtual void clear();
    virtual void unfocusAll();
    // Cancels the actor's touch focus and drops keyboard and scroll focus held by it
    // or its descendants.
    virtual void unfocus(Actor* actor);
    // False when a listener vetoed the change.
    virtual bool setKeyboardFocus(Actor* actor);
    virtual Actor* getKeyboardFocus() const { return keyboardFocus.get(); }
    virtual bool setScrollFocus(Actor* actor);
    virtual Actor* getScrollFocus() const { return scrollFocus.get(); }
    virtual g2d::Batch& getBatch() const { return *batch; }
    virtual viewport::Viewport* getViewport() const { return viewport.get(); }
    virtual void setViewport(const Ref<viewport::Viewport>& viewport);
    // The viewport's world size.
    virtual float getWidth() const;
    virtual float getHeight() const;
    virtual graphics::Camera* getCamera() const;
    virtual Group* getRoot() const { return root.get(); }
    virtual void setRoot(const Ref<Group>& root);
    // stageX, stageY in stage coordinates.
    virtual Actor* hit(float stageX, float stageY, bool touchable);
    // Screen pixels (y down) to stage units (y up), in place.
    virtual math::Vector2& screenToStageCoordinates(math::Vector2& screenCoords);
    // Stage units to screen pixels (y down), in place.
    virtual math::Vector2& stageToScreenCoordinates(math::Vector2& stageCoords);
    virtual math::Vector2& toScreenCoordinates(math::Vector2& coords, const math::Matrix4& transformMatrix);
    // The local rectangle through the current draw transform to screen pixels.
    virtual void calculateScissors(const math::Rectangle& localRect, math::Rectangle& scissorRect);
    virtual void setActionsRequestRendering(bool actionsRequestRendering) {
        this->actionsRequestRendering = actionsRequestRendering;
    }
    virtual bool getActionsRequestRendering() const { return actionsRequestRendering; }
    // The stage's own colour; change it in place.
    virtual graphics::Color& getDebugColor() { return debugColor; }
    virtual void setDebugInvisible(bool debugInvisible) { this->debugInvisible = debugInvisible; }
    virtual void setDebugAll(bool debugAll);
    virtual bool isDebugAll() const { return debugAll; }
    virtual void setDebugUnderMouse(bool debugUnderMouse);
    virtual void setDebugParentUnderMouse(bool debugParentUnderMouse);
    virtual void setDebugTableUnderMouse(TableDebug debugTableUnderMouse);
    virtual void setDebugTableUnderMouse(bool debugTableUnderMouse);
    void dispose() override;
    // Screen pixels, y down.
    virtual bool isInsideViewport(int32_t screenX, int32_t screenY);

    // Test access to the per-pointer state.
    Actor* getPointerOverActor(int32_t pointer) const { return pointerOverActors.at(checkPointer(pointer)).get(); }
    bool isPointerTouched(int32_t pointer) const { return pointerTouched.at(checkPointer(pointer)); }
    const ruv::utils::SnapshotArray<Ref<TouchFocus>>& getTouchFocuses() const { return touchFocuses; }

private:
    Stage(const Ref<viewport::Viewport>& viewport, const Ref<g2d::Batch>& batch, bool makeBatch);
    void drawDebug();
    void disableDebug(Actor* actor, Actor* except);
    Ref<Actor> fireEnterAndExit(Actor* overLast, int32_t screenX, int32_t screenY, int32_t pointer);
    bool setFocus(Actor* actor, bool keyboard);
    bool fireKey(InputEvent::Type type, int32_t keyCode, char16_t character);
    // Cancels (with one shared cancel event) the records match accepts.
    template <class Match>
    void cancelTouchFocuses(Match match);
    void setDebugFlag(bool& flag, bool value);
    // IndexError for a pointer outside 0..19.
    static size_t checkPointer(int32_t pointer);

    Ref<viewport::Viewport> viewport;
    Ref<g2d::Batch> batch;
    bool ownsBatch = false;
    Ref<Group> root;
    math::Vector2 tempCoords;
    std::array<Ref<Actor>, kPointers> pointerOverActors;
    std::array<bool, kPointers> pointerTouched{};
    std::array<int32_t, kPointers> pointerScreenX{};
    std::array<int32_t, kPointers> pointerScreenY{};
    int32_t mouseScreenX = 0, mouseScreenY = 0;
    Ref<Actor> mouseOverActor;
    // Strong: a focused actor removed without unfocusing must not dangle.
    Ref<Actor> keyboardFocus;
    Ref<Actor> scrollFocus;
    ruv::utils::SnapshotArray<Ref<TouchFocus>> touchFocuses = ruv::utils::SnapshotArray<Ref<TouchFocus>>(true, 4);
    bool actionsRequestRendering = true;
    Ref<graphics::ShapeRenderer> debugShapes;
    bool debugInvisible = false;
    bool debugAll = false;
    bool debugUnderMouse = false;
    bool debugParentUnderMouse = false;
    TableDebug debugTableUnderMouse = TableDebug::none;
    graphics::Color debugColor{0, 1, 0, 0.85f};
};

}  // namespace ruv::scene2d
