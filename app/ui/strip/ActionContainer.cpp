/*
 * Keeps a card and its number label together as one row of a strip and moves the row vertically.
 * All moves end in moveToYPosition; permanentPositionY holds the row's settled place, and
 * temporary shifts are measured from it without changing it. Order numbers count from 0, while the
 * label shows them from 1.
 */
#include "app/ui/strip/ActionContainer.h"

#include "app/ui/strip/ActionsStripWidget.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/Align.h"

#include <string>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::actions::Actions;

namespace {

ruv::String numberText(int32_t number) { return ruv::String::fromUtf8(std::to_string(number)); }

}  // namespace

const VelmoriaLabel::FontType& ActionContainer::ACTION_NUMBER_TEXT_FONT_TYPE() {
    return VelmoriaLabel::FontType::REGULAR_16;
}

// Sets only x; the row gets its y from a later move. The strip is used at once for its offset, so
// it must not be null. With size 80, offset 10 and a label 20 high, the label sits at (90, 60),
// its top level with the card's.
ActionContainer::ActionContainer(float x, const Ref<actionwidget::Action>& action, float startY,
                                 ActionsStripWidget* strip, int32_t size, float animationDuration)
    : action(action), actionsStripWidget(strip), animationDuration(animationDuration), startPositionY(startY),
      actionSizeBigger(size) {
    setX(x);
    action->setPosition(0, 0);
    addActor(action);
    VelmoriaLabel::VelmoriaLabelStyle style(ACTION_NUMBER_TEXT_FONT_TYPE(), ACTION_NUMBER_TEXT_COLOR);
    actionNumberText = make<VelmoriaLabel>(numberText(action->getOrderNumber() + 1), style);
    actionNumberText->setAlignment(ruv::utils::Align::topLeft);
    float s = static_cast<float>(size);
    actionNumberText->setPosition(s + static_cast<float>(strip->getActionOffset()),
                                  s - actionNumberText->getHeight());
    addActor(actionNumberText);
}

// Card and label change together here, so order changes should go through this method.
void ActionContainer::changeActionNumber(int32_t number) {
    action->setOrderNumber(number);
    actionNumberText->setText(numberText(number + 1));
}

void ActionContainer::resetReactionRectangle(bool) {}
void ActionContainer::setReactionRectangleOffset() {}

float ActionContainer::halfStep() const {
    return action->getActualSize() / 2 + static_cast<float>(actionsStripWidget->getActionOffset());
}

void ActionContainer::resetPosition(bool animated) { moveToYPosition(permanentPositionY, animated, true); }

// Starts from the settled place, so repeating it does not add up: from 100 with a half step of 50,
// it gives 150 each time. resetPosition undoes it.
void ActionContainer::moveTemporalyHalfUp(bool animated) {
    moveToYPosition(permanentPositionY + halfStep(), animated, false);
}

void ActionContainer::moveTemporalyHalfDown(bool animated) {
    moveToYPosition(permanentPositionY - halfStep(), animated, false);
}

// The new settled place is stored even while the animation runs, so two quick calls move the row
// two places.
void ActionContainer::movePermanentlyUp(bool animated) {
    moveToActionPositionOffset(1, animated, true);
    changeActionNumber(action->getOrderNumber() + 1);
}

void ActionContainer::movePermanentlyDown(bool animated) {
    moveToActionPositionOffset(-1, animated, true);
    changeActionNumber(action->getOrderNumber() - 1);
}

void ActionContainer::moveToActionPositionOffset(int32_t offset, bool animated, bool permanent) {
    float o = static_cast<float>(actionsStripWidget->getActionOffset());
    float sign = offset > 0 ? 1.0f : offset < 0 ? -1.0f : 0.0f;
    // One step up with size 80 and offset 10 adds 90; an offset of 0 stays at the settled place.
    moveToYPosition(permanentPositionY + static_cast<float>(offset) * action->getActualSize() + sign * o, animated,
                    permanent);
}

void ActionContainer::moveToActionPosition(bool animated, bool permanent, ActionsStripWidget* strip) {
    moveToYPosition(getPositionYForActionPosition(startPositionY, action->getOrderNumber(), strip, actionSizeBigger),
                    animated, permanent);
}

void ActionContainer::moveToYPosition(float y, bool animated, bool permanent) {
    // An unfinished move would otherwise keep pulling the row towards its old target.
    clearActions();
    if (animated)
        addAction(Actions::moveTo(getX(), y, animationDuration, &ruv::math::Interpolation::swingOut));
    else
        setPosition(getX(), y);
    if (permanent) permanentPositionY = y;
}

float ActionContainer::getPositionYForActionPosition(float startY, int32_t position, ActionsStripWidget* strip,
                                                     int32_t size) {
    float o = static_cast<float>(strip->getActionOffset());
    // One gap lies below the first row and one between neighbours: startY 20, size 80, offset 10
    // and position 2 give 20 + 10 + 2 * 90 = 210.
    return startY + o + static_cast<float>(position) * (static_cast<float>(size) + o);
}

}  // namespace velmoria::ui
