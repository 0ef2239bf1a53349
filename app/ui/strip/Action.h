#pragma once
// A draggable picture card of a programme: picked up it tells its listeners, follows
// the finger with its centre, grows while it hovers over a place in a strip, and on
// release either lands there (its listeners make a new card of it) or fades away.
// Cards tell taps and double taps apart on the monotonic clock.

#include "app/ui/drag/Touch.h"
#include "app/ui/strip/IStripHost.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

#include <optional>
#include <vector>

namespace ruv::scene2d::actions {
class ScaleToAction;
}

namespace velmoria::ui {
class ActionsStripWidget;
}

namespace velmoria::ui::actionwidget {

class Action : public ruv::ui::Image {
public:
    // Told of a card's pick-up, drop (the strip place it collided with, or -1) and
    // double tap. Plain links: listeners outlive the cards they watch.
    class ActionListener {
    public:
        virtual ~ActionListener() = default;
        virtual void onActionDrag(Action* action) = 0;
        virtual void onActionDrop(Action* action, int32_t collisionNumber) = 0;
        virtual void onActionDoubleTap(Action* action) = 0;
    };

    static constexpr float ATTACH_ANIM_ALPHA_DURATION = 0.25f;
    static constexpr float ATTACH_ANIM_SCALE_DURATION = 0.25f;
    static constexpr float ATTACH_ANIM_SCALE_START_VALUE = 0.1f;
    static constexpr float ATTACH_ANIM_SCALE_FINISH_VALUE = 1.0f;
    static inline const ruv::math::Interpolation& ATTACH_ANIM_SCALE_INTERPOLATION = ruv::math::Interpolation::swingOut;
    static constexpr float DETACH_ANIM_ALPHA_DURATION = 0.4f;
    static constexpr float DETACH_ANIM_SCALE_DURATION = 0.4f;
    static constexpr float DETACH_ANIM_SCALE_FINISH_VALUE = 0.1f;
    static inline const ruv::math::Interpolation& DETACH_ANIM_SCALE_INTERPOLATION = ruv::math::Interpolation::exp10Out;
    static constexpr float RESIZE_ANIM_SCALE_DURATION = 0.3f;
    static inline const ruv::math::Interpolation& RESIZE_ANIM_SCALE_INTERPOLATION = ruv::math::Interpolation::swingOut;
    static constexpr int32_t NO_COLLISION_NUMBER = -1;

    // The picture is the host's region of that name; bounds (x, y, size, size) with
    // the origin at the centre. The host is a plain link (it outlives its cards).
    Action(const ruv::String& texturePath, int32_t orderNumber, int32_t size, float x, float y, bool visible,
           IStripHost* game, int32_t actionNumber);
    ~Action() override;

    // The card's bounds at its stage position (the rectangle is the card's own).
    virtual const ruv::math::Rectangle& getReactionArea();
    virtual float getActualSize() const { return actualSize; }
    virtual const ruv::String& getTexturePath() const { return texturePath; }
    virtual int32_t getActionNumber() const { return actionNumber; }
    virtual void setOrderNumber(int32_t value) { orderNumber = value; }
    virtual int32_t getOrderNumber() const { return orderNumber; }
    // A plain link: the strip outlives its cards.
    virtual void setActionsStripWidget(ActionsStripWidget* strip) { actionsStripWidget = strip; }
    virtual void setInitialPositionX(std::optional<float> x) { initialPositionX = x; }
    virtual std::optional<float> getInitialPositionX() const { return initialPositionX; }
    virtual void resetPositionX(bool animated);
    virtual void movePositionX(float x, bool animated);
    // (Sic) sets the clickable flag.
    virtual void setEnbaled(bool enabled) { clickable = enabled; }
    virtual void disable() { setEnbaled(false); }
    virtual void enable() { setEnbaled(true); }
    virtual void addActionListener(ActionListener* listener);
    virtual void removeActionListener(ActionListener* listener);
    // Installs the card's touch handling (the constructor calls this class's version).
    virtual void setDragListener();
    // Makes the card touchable.
    virtual void setClickable();
    virtual bool downAction(float x, float y, bool centre);
    virtual void dragAction(float x, float y);
    virtual void upAction(bool animated);
    virtual void onDoubleTap();
    virtual void onCollision(int32_t collisionNumber, int32_t biggerSize, int32_t smallerSize);
    virtual void resizeWithAnimation(float size);
    virtual void showWithAnimation();

    int32_t getCollidesWithNumber() const { return collidesWithNumber; }
    bool isClickable() const { return clickable; }
    bool isDraggable() const { return draggable; }

protected:
    void notifyDrop(int32_t collisionNumber);
    void detachFromScene();

    ruv::String texturePath;
    int32_t actionNumber;
    int32_t orderNumber;
    float actualSize;
    std::optional<float> initialPositionX;
    int32_t collidesWithNumber = NO_COLLISION_NUMBER;
    bool clickable = false;
    bool draggable;
    ActionsStripWidget* actionsStripWidget = nullptr;
    IStripHost* game;
    std::vector<ActionListener*> actionListeners;
    ruv::Ref<ruv::scene2d::InputListener> dragListener;
    ruv::Ref<ruv::scene2d::actions::ScaleToAction> actualScaleAction;
    std::optional<ruv::math::Rectangle> reactionArea;

private:
    class CardTouchListener;
};

}  // namespace velmoria::ui::actionwidget
