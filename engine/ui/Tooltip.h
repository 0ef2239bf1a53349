#pragma once
// An input listener that shows contents next to the pointer while it hovers over the
// actor the listener is added to (the target), after the shared manager's delay.

#include "engine/math/Vector2.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Container.h"
#include "engine/ui/TooltipManager.h"

namespace ruv::ui {

class Tooltip : public scene2d::InputListener {
public:
    // The container: not touchable, and it removes itself from the stage once the
    // target actor is on no stage.
    class TooltipContainer : public Container<scene2d::Actor> {
    public:
        explicit TooltipContainer(Tooltip* tooltip, const Ref<scene2d::Actor>& contents);
        void act(float delta) override;

    private:
        WeakRef<Tooltip> tooltip_;
    };

    // With the shared manager; contents may be none.
    explicit Tooltip(const Ref<scene2d::Actor>& contents);
    Tooltip(const Ref<scene2d::Actor>& contents, const Ref<TooltipManager>& manager);

    virtual const Ref<TooltipManager>& getManager() const { return manager; }
    virtual const Ref<TooltipContainer>& getContainer() const { return container; }
    virtual void setActor(const Ref<scene2d::Actor>& contents);
    virtual scene2d::Actor* getActor() const;
    virtual void setInstant(bool instant) { this->instant = instant; }
    virtual void setAlways(bool always) { this->always = always; }
    virtual void setTouchIndependent(bool touchIndependent) { this->touchIndependent = touchIndependent; }
    virtual void hide();

    bool touchDown(scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    bool mouseMoved(scene2d::InputEvent& event, float x, float y) override;
    void enter(scene2d::InputEvent& event, float x, float y, int32_t pointer, scene2d::Actor* fromActor) override;
    void exit(scene2d::InputEvent& event, float x, float y, int32_t pointer, scene2d::Actor* toActor) override;

    bool isInstant() const { return instant; }
    bool isAlways() const { return always; }
    // The actor the tooltip was last positioned for (none once it is gone).
    Ref<scene2d::Actor> getTargetActor() const { return targetActor.lock(); }

protected:
    Ref<TooltipManager> manager;
    Ref<TooltipContainer> container;
    bool instant = false, always = false, touchIndependent = false;
    WeakRef<scene2d::Actor> targetActor;

private:
    void setContainerPosition(scene2d::Actor* actor, float x, float y);
};

}  // namespace ruv::ui
