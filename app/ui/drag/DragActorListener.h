#pragma once
// Drags one actor with the first finger (pointer 0, primary button); a second finger
// is ignored. With bounce-back, the actor springs back to where the drag began
// (0.5 s, elastic) when released.

#include "engine/scene2d/InputListener.h"

namespace ruv::scene2d {
class Actor;
}

namespace velmoria::ui {

class DragActorListener : public ruv::scene2d::InputListener {
public:
    class DragActorCallback : public ruv::Object {
    public:
        virtual void onDropped(float x, float y) = 0;
        virtual void onStarted(float x, float y) = 0;
        virtual void onMoveBackStart(float x, float y) = 0;
        virtual void onMoveBackEnded(float x, float y) = 0;
    };
    // Empty operations, for users that need only some.
    class DragListenerAdapter : public DragActorCallback {
    public:
        void onDropped(float, float) override {}
        void onStarted(float, float) override {}
        void onMoveBackStart(float, float) override {}
        void onMoveBackEnded(float, float) override {}
    };

    // The actor usually carries the listener; the link is plain for that reason.
    explicit DragActorListener(ruv::scene2d::Actor* actor) : DragActorListener(actor, false, nullptr) {}
    DragActorListener(ruv::scene2d::Actor* actor, bool bounceBack) : DragActorListener(actor, bounceBack, nullptr) {}
    DragActorListener(ruv::scene2d::Actor* actor, bool bounceBack, const ruv::Ref<DragActorCallback>& callback)
        : actor(actor), dragListener(callback), bounceBack(bounceBack) {}

    virtual void setDragListener(const ruv::Ref<DragActorCallback>& callback) { dragListener = callback; }

    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;

    float getStartX() const { return startX; }
    float getStartY() const { return startY; }

protected:
    virtual void moveBack();

    ruv::scene2d::Actor* actor;
    ruv::Ref<DragActorCallback> dragListener;
    float grabX = 0, grabY = 0;
    float startX = 0, startY = 0;
    bool bounceBack;
};

}  // namespace velmoria::ui
