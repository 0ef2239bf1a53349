#pragma once
// Holds one card of a strip with its 1-based number beside it, and moves between
// slots: for good (its permanent y changes) or for a while (a gap opened for a
// hovering card).

#include "app/ui/strip/Action.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/Group.h"

namespace velmoria::ui {

class ActionsStripWidget;

class ActionContainer : public ruv::scene2d::Group {
public:
    static constexpr ruv::graphics::Color ACTION_NUMBER_TEXT_COLOR{0, 0, 0, 1};
    static const VelmoriaLabel::FontType& ACTION_NUMBER_TEXT_FONT_TYPE();

    // The strip is a plain link: it owns its containers.
    ActionContainer(float x, const ruv::Ref<actionwidget::Action>& action, float startY, ActionsStripWidget* strip,
                    int32_t size, float animationDuration);

    virtual actionwidget::Action* getAction() const { return action.get(); }
    // The card's order number, and the label one more.
    virtual void changeActionNumber(int32_t number);
    // Both compute an offset for a reaction rectangle that nothing uses: no effect.
    virtual void resetReactionRectangle(bool animated);
    virtual void setReactionRectangleOffset();
    virtual void resetPosition(bool animated);
    virtual void moveTemporalyHalfUp(bool animated);
    virtual void moveTemporalyHalfDown(bool animated);
    virtual void movePermanentlyUp(bool animated);
    virtual void movePermanentlyDown(bool animated);
    virtual void moveToActionPositionOffset(int32_t offset, bool animated, bool permanent);
    virtual void moveToActionPosition(bool animated, bool permanent, ActionsStripWidget* strip);
    virtual void moveToYPosition(float y, bool animated, bool permanent);

    // startY + o + position × (S + o).
    static float getPositionYForActionPosition(float startY, int32_t position, ActionsStripWidget* strip, int32_t size);

    float getPermanentPositionY() const { return permanentPositionY; }
    VelmoriaLabel& getActionNumberText() const { return *actionNumberText; }

private:
    float halfStep() const;

    ruv::Ref<actionwidget::Action> action;
    ruv::Ref<VelmoriaLabel> actionNumberText;
    ActionsStripWidget* actionsStripWidget;
    float animationDuration;
    float permanentPositionY = 0;
    float startPositionY;
    int32_t actionSizeBigger;
};

}  // namespace velmoria::ui
