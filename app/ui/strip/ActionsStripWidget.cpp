/*
 * Builds and runs a vertical column of picture cards that a finger can scroll, reorder and pull
 * apart. A touch on the column feeds a smoothed velocity, which draw turns into a pane position,
 * while act hides cards outside the view and then tests the dragged card against the slots. A drop
 * ends in addSelectedAction and a pull to the left ends in removeAction; both swap in a new card
 * list, then move the next-card field, the scroll position and the start button to match. Card
 * positions are pane coordinates that grow upward from slot 0, so scrolling up the list makes the
 * pane's y negative.
 */
#include "app/ui/strip/ActionsStripWidget.h"

#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"

#include <cmath>
#include <string>
#include <utility>

namespace velmoria::ui {

using actionwidget::Action;
using ruv::make;
using ruv::Ref;
using ruv::scene2d::Actor;
using ruv::scene2d::InputEvent;
using ruv::scene2d::actions::Actions;

namespace {

// An actor's rectangle in stage coordinates, its size scaled by its own scale.
struct Box {
    float x, y, width, height;
};

// The size is scaled by the actor's own scale but not by its parents', so the result fits the
// screen as long as the groups above are unscaled.
Box stageBox(Actor& actor) {
    ruv::math::Vector2 at(0, 0);
    actor.localToStageCoordinates(at);
    return {at.x, at.y, actor.getWidth() * actor.getScaleX(), actor.getHeight() * actor.getScaleY()};
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one spanning 0 to
// 10 and one starting at 10 give false.
bool boxesOverlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Calling an empty std::function throws, so the wrapper checks it first; callers may then pass
// nullptr when they have nothing to run at the end.
Ref<ruv::backend::Runnable> runnableOf(std::function<void()> onDone) {
    return ruv::backend::Runnable::of([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
}

}  // namespace

// ---- the strip card ----

ActionsStripWidget::StripWidgetCustomAction::StripWidgetCustomAction(ActionsStripWidget* strip,
                                                                     const ruv::String& texturePath,
                                                                     int32_t orderNumber, int32_t size, float x,
                                                                     float y, bool visible, IStripHost* game,
                                                                     int32_t actionNumber)
    : Action(texturePath, orderNumber, size, x, y, visible, game, actionNumber), strip(strip) {
    // Compared with the card's centre in dragAction. For a width of 100 the limit is -50, so the
    // card detaches once x + 50 < -50, that is, when its left edge passes -100. It is worked out
    // once, from the width at construction.
    detachLimit = -ACTION_DETACH_WIDTH_RATIO * getWidth();
}

bool ActionsStripWidget::StripWidgetCustomAction::downAction(float x, float y, bool) {
    if (!actionsEnabled) return false;
    return Action::downAction(x, y, false);
}

// The first call just records the finger. After that a detached card follows the base class's free
// drag, while an attached one slides sideways until it passes detachLimit, or springs back if the
// finger goes too far right.
void ActionsStripWidget::StripWidgetCustomAction::dragAction(float x, float y) {
    setVisible(true);
    if (!lastPositonX) {
        lastPositonX = x;
        lastPositonY = y;
        return;
    }
    if (detached) {
        Action::dragAction(x, y);
    } else if (getX() + getWidth() / 2 < detachLimit) {
        detach();
    } else if (x <= initialPositionX.value_or(0) + getWidth()) {
        // The step is the finger's distance from half the width: with a width of 100 and x = 30
        // the card moves 20 to the left. The y step is 0, which keeps an attached card in its row.
        moveBy(x - getWidth() / 2, 0);
    } else {
        resetPositionX(true);
    }
    lastPositonX = x;
    lastPositonY = y;
}

// Moves the card from its container to the strip itself. The stage position must be read before
// addActor, because the new parent changes what the card's coordinates mean. removeAction comes
// last, once the card no longer hangs in the container being taken away.
void ActionsStripWidget::StripWidgetCustomAction::detach() {
    // Both the old parent and the container's own reference can let go of the card below, so this
    // reference keeps it alive until the method ends.
    Ref<StripWidgetCustomAction> self(this);
    detached = true;
    strip->disableControl();
    ruv::math::Vector2 at(0, 0);
    localToStageCoordinates(at);
    strip->stageToLocalCoordinates(at);
    setPosition(at.x, at.y);
    strip->addActor(Ref<Actor>(this));
    resizeWithAnimation(static_cast<float>(strip->actionSizeSmaller));
    strip->removeAction(orderNumber);
}

// A detached card turns control back on, undoing the disableControl call in detach, and leaves the
// drop to the base class. For an attached card every card in the strip slides back to its x, and
// clearing the dragged card stops trackCollisions from running.
void ActionsStripWidget::StripWidgetCustomAction::upAction(bool) {
    Ref<StripWidgetCustomAction> self(this);
    if (detached) {
        // touchDragged averages these five samples, so clearing them keeps movement from before
        // the detachment out of the next scroll.
        strip->accel0 = strip->accel1 = strip->accel2 = strip->accel3 = strip->accel4 = 0;
        strip->enableControl();
        Action::upAction(true);
        return;
    }
    std::shared_ptr<const ContainerList> list = strip->selectedActions;
    for (const auto& container : *list) container->getAction()->resetPositionX(true);
    strip->setDraggedAction(nullptr);
}

void ActionsStripWidget::StripWidgetCustomAction::onCollision(int32_t number, int32_t bigger, int32_t smaller) {
    // trackCollisions reports for whichever card is being dragged; the check makes passing over
    // neighbours harmless while the card is still in its own slot.
    if (detached) Action::onCollision(number, bigger, smaller);
}

// ---- finger scrolling ----

class ActionsStripWidget::StripDragListener : public ruv::scene2d::InputListener {
public:
    explicit StripDragListener(ActionsStripWidget* strip) : strip(strip) {}

    bool touchDown(InputEvent&, float, float y, int32_t pointer, int32_t button) override {
        if (button == 1) return false;
        if (strip->isScrollEnabled() && pointer == 0) strip->scrollPaneLastPosition = y;
        // While this is set, performScrollPanePositionChange puts the pane at the finger's tracked
        // position; touchUp clears it and lets the velocity carry the pane on.
        strip->scrollPaneTracked = true;
        return true;
    }
    void touchUp(InputEvent&, float, float, int32_t, int32_t) override { strip->scrollPaneTracked = false; }
    void touchDragged(InputEvent&, float, float y, int32_t pointer) override {
        ActionsStripWidget& s = *strip;
        if (!s.isScrollEnabled() || pointer != 0) return;
        // Positive when the finger moves down. The new sample is the mean of the last five samples
        // and this step: from rest, a move of 12 up gives delta -12, v -2 and accel5 -14, and a
        // pane at -100 is tracked to -88.
        float delta = s.scrollPaneLastPosition - y;
        float v = (s.accel0 + s.accel1 + s.accel2 + s.accel3 + s.accel4 + delta) / 6;
        s.accel0 = s.accel1;
        s.accel1 = s.accel2;
        s.accel2 = s.accel3;
        s.accel3 = s.accel4;
        s.accel4 = v;
        s.accel5 = v * SCROLL_ACCEL_SPEEDUP;
        s.scrollPaneTrackedPosition = s.scrollPane->getY() - delta;
        // Each event moves by its own step, not by the whole way since the touch began.
        s.scrollPaneLastPosition = y;
    }

private:
    ActionsStripWidget* strip;  // lives in the strip's own listener list
};

// ---- the strip ----

ActionsStripWidget::ActionsStripWidget(std::optional<float> initialScrollPosition, const ruv::String& selected,
                                       IStripHost* game, int32_t actionSizeBigger, int32_t actionSizeSmaller,
                                       float animationDuration, const ruv::String& controlActualPath,
                                       const ruv::String& controlNextPath, int32_t maximumActionsCount,
                                       StartButtonControl buttonState)
    : velmoriaGame(game), selectedActions(std::make_shared<const ContainerList>()),
      maximumActionsCount(maximumActionsCount), actionSizeBigger(actionSizeBigger),
      actionSizeSmaller(actionSizeSmaller), animationDuration(animationDuration),
      controlActualPath(controlActualPath), controlNextPath(controlNextPath), buttonState(buttonState),
      initialScrollPosition(initialScrollPosition) {
    // These are integer divisions, so fractions are dropped. A bigger size of 160 and a smaller
    // size of 100 give actionOffsetX 20, actionOffset 10 and leftActionOffset 30; the examples
    // further down use these sizes with a strip height of 680.
    actionOffsetX = static_cast<float>(actionSizeBigger / 8);
    actionOffset = actionSizeSmaller / 10;
    leftActionOffset = 3 * actionOffset;

    scrollPane = make<ruv::scene2d::Group>();
    addActor(scrollPane);
    addListener(make<StripDragListener>(this));
    setScrollFocus();

    float s = static_cast<float>(actionSizeBigger);
    nextActionField = make<ruv::scene2d::Group>();
    nextActionField->setPosition(static_cast<float>(leftActionOffset), actionOffsetX);
    auto nextPicture = make<ruv::ui::Image>(game->getScreenTextureRegion(controlNextPath));
    nextPicture->setSize(s, s);
    nextActionField->addActor(nextPicture);
    scrollPane->addActor(nextActionField);
    moveNextActionField(0, false);

    // The overlay is a child of the strip, not of the scroll pane, so the pointer stays beside the
    // lowest slot while cards scroll past it. Being added after the pane, it is also drawn above
    // the cards.
    overlay = make<ruv::scene2d::Group>();
    actualPointer = make<ruv::ui::Image>(game->getScreenTextureRegion(controlActualPath));
    actualPointer->setBounds(-ACTUAL_POINTER_POSITION_X_OFFSET_RATIO * ACTUAL_POINTER_HEIGHT,
                             static_cast<float>((actionSizeBigger + actionOffset) / 2) - ACTUAL_POINTER_HEIGHT / 2,
                             ACTUAL_POINTER_WIDTH, ACTUAL_POINTER_HEIGHT);
    overlay->addActor(actualPointer);
    addActor(overlay);

    prepareSelectedActions(selected, game);
}

ActionsStripWidget::~ActionsStripWidget() = default;

void ActionsStripWidget::prepareSelectedActions(const ruv::String&, IStripHost*) {}

ruv::String ActionsStripWidget::getSelectedActionsString() const {
    std::string joined;
    for (const auto& container : *selectedActions) {
        if (!joined.empty()) joined += ",";
        joined += std::to_string(container->getAction()->getActionNumber());
    }
    return ruv::String::fromUtf8(joined);
}

void ActionsStripWidget::enableControl() {
    actionsEnabled = true;
    scrollEnabled = true;
    std::shared_ptr<const ContainerList> list = selectedActions;
    for (const auto& container : *list) container->getAction()->enable();
}

void ActionsStripWidget::disableControl() {
    actionsEnabled = false;
    scrollEnabled = false;
    std::shared_ptr<const ContainerList> list = selectedActions;
    for (const auto& container : *list) container->getAction()->disable();
}

bool ActionsStripWidget::isNotFull() const { return count() < maximumActionsCount; }

// Counts k slots with one gap each. At 170 a slot, four slots make exactly 680 and do not fill the
// strip, while five make 850 and do.
bool ActionsStripWidget::isScreenFilledWith(int32_t k) const {
    return static_cast<float>(k) * static_cast<float>(actionSizeBigger + actionOffset) > getHeight();
}

// The extra slot leaves room for the next-card field, so with these sizes scrolling starts at four
// cards, not five.
bool ActionsStripWidget::isScrollEnabled() const { return isScreenFilledWith(count() + 1) && scrollEnabled; }

// Slot 0 starts one gap above the pane's bottom, then each slot adds 170: 10, 180, 350.
float ActionsStripWidget::slotY(int32_t k) const {
    return static_cast<float>(actionOffset + k * (actionSizeBigger + actionOffset));
}

float ActionsStripWidget::getCurrentActionOffset(int32_t k) const {
    return static_cast<float>(k * (actionSizeBigger + actionOffset));
}

// The pane position that brings slot k to where slot 0 rests when the pane is at 0; for slot 2 it
// is -340.
float ActionsStripWidget::scrollBottom(int32_t k) const { return -getCurrentActionOffset(k); }

// The pane position that leaves two gaps above the highest of k slots. For k = 5 it is 680 - 870 =
// -190, which puts that slot's top edge, at 850 in the pane, at 660 in the strip. A positive
// result means the k slots fit without scrolling.
float ActionsStripWidget::scrollTop(int32_t k) const {
    return getHeight() - (getCurrentActionOffset(k) + static_cast<float>(2 * actionOffset));
}

// Unless the strip is full, one more slot is counted so that the next-card field can be scrolled
// into view.
float ActionsStripWidget::scrollMinimum() const {
    int32_t m = isNotFull() ? count() + 1 : count();
    return getHeight() - (getCurrentActionOffset(m) + static_cast<float>(2 * actionOffset));
}

void ActionsStripWidget::zeroVelocity() { accel0 = accel1 = accel2 = accel3 = accel4 = accel5 = 0; }

// Runs once per drawn frame while scrolling is enabled. It limits the velocity, takes either the
// tracked position or a coasting step, and keeps the result between scrollMinimum and 0; hitting
// either end stops the motion.
void ActionsStripWidget::performScrollPanePositionChange() {
    if (accel5 < -SCROLL_MAX_ACCEL_LIMIT || accel5 > SCROLL_MAX_ACCEL_LIMIT) {
        accel5 = accel5 < 0 ? -SCROLL_MAX_ACCEL_LIMIT : SCROLL_MAX_ACCEL_LIMIT;
        accel0 = accel1 = accel5;
    }
    // Returning here leaves the pane's position untouched, so an animation started by
    // moveScrollPane can run undisturbed once the velocity has died down.
    if (accel5 >= -1 && accel5 <= 1) {
        zeroVelocity();
        return;
    }
    float position = scrollPaneActualPosition;
    if (scrollPaneTracked) {
        // NaN passes both comparisons above, whereas an infinite velocity has been clamped by now,
        // so the finite check in the other branch keeps NaN out of the position.
        position = scrollPaneTrackedPosition;
    } else if (std::isfinite(accel5)) {
        position -= accel5;
        scrollPaneTrackedPosition = position;
    }
    // Slows the motion after it has been applied: a velocity of 100 moves the pane by 100 in this
    // frame and by 96 in the next.
    accel5 *= SCROLL_FRICTION;
    if (position > 0) {
        position = 0;
        zeroVelocity();
    }
    float minimum = scrollMinimum();
    if (position < minimum) {
        position = minimum;
        zeroVelocity();
    }
    scrollPaneActualPosition = position;
    scrollPane->setPosition(0, position);
}

void ActionsStripWidget::setScrollFocus() {
    if (!scrollPane || !velmoriaGame) return;
    if (ruv::scene2d::Stage* stage = velmoriaGame->getStage()) stage->setScrollFocus(scrollPane.get());
}

// Stores the field's lasting position as well as moving it. Running actions are cleared first,
// since an older move would otherwise go on pulling the field to its former target.
void ActionsStripWidget::moveNextActionField(int32_t slot, bool animated) {
    nextActionFieldActualPosition = slotY(slot);
    nextActionField->clearActions();
    float x = static_cast<float>(leftActionOffset);
    if (animated)
        nextActionField->addAction(Actions::moveTo(x, nextActionFieldActualPosition, animationDuration,
                                                   &ACTION_MOVE_INTERPOLATION));
    else
        nextActionField->setPosition(x, nextActionFieldActualPosition);
}

// Shifts from the stored lasting position without changing it, so repeated calls do not add up and
// an offset of 0 brings the field home.
void ActionsStripWidget::moveNextActionFieldBy(float offset, bool animated) {
    nextActionField->clearActions();
    float x = static_cast<float>(leftActionOffset), y = nextActionFieldActualPosition + offset;
    if (animated)
        nextActionField->addAction(Actions::moveTo(x, y, animationDuration, &ACTION_MOVE_INTERPOLATION));
    else
        nextActionField->setPosition(x, y);
}

void ActionsStripWidget::updateNextActionFieldVisibility() { nextActionField->setVisible(isNotFull()); }

void ActionsStripWidget::returnAllToPermanentPlaces() {
    moveNextActionFieldBy(0, true);
    std::shared_ptr<const ContainerList> list = selectedActions;
    for (const auto& container : *list) container->resetPosition(true);
}

// Opens a gap below card number. With three cards and number 1, card 0 moves half down, cards 1
// and 2 move half up, and the field goes up by 80 + 10 from 520 to 610. A number equal to the card
// count means the free slot on top, where no gap is needed, so everything returns to its place.
void ActionsStripWidget::performCollisionWithNumberStart(int32_t number) {
    if (!isNotFull() || !enableActionSortingFlag) return;
    std::shared_ptr<const ContainerList> list = selectedActions;
    int32_t n = static_cast<int32_t>(list->size());
    if (number >= 1 && number < n) {
        moveNextActionFieldBy(static_cast<float>(actionSizeBigger / 2 + actionOffset), true);
        for (int32_t i = number - 1; i >= 0; i--) (*list)[i]->moveTemporalyHalfDown(true);
        for (int32_t i = number; i < n; i++) (*list)[i]->moveTemporalyHalfUp(true);
    } else if (number == n) {
        returnAllToPermanentPlaces();
    }
}

void ActionsStripWidget::performCollisionWithNumberFinish(int32_t) { returnAllToPermanentPlaces(); }

// IS_NOT_EMPTY asks for at least one card; the other mode asks for a full strip. The button is
// touched just when its state has to change.
void ActionsStripWidget::setStartButtonState() {
    if (!startButtonControl || !startButton) return;
    bool enabled = buttonState == StartButtonControl::IS_NOT_EMPTY ? count() > 0 : !isNotFull();
    if (startButton->isEnabled() != enabled) startButton->setEnabled(enabled);
}

// Walks that took the old pointer keep the old vector alive and unchanged, so cards may be added
// or removed while a walk is in progress.
void ActionsStripWidget::replaceList(ContainerList list) {
    selectedActions = std::make_shared<const ContainerList>(std::move(list));
}

Ref<Action> ActionsStripWidget::createAction(const ruv::String& texturePath, int32_t position, IStripHost* game,
                                             int32_t actionNumber) {
    return make<StripWidgetCustomAction>(this, texturePath, position, actionSizeBigger, 0.0f, 0.0f, true, game,
                                         actionNumber);
}

// A full strip ignores the call. The position must not be negative; one beyond the end, or any
// position while sorting is off, puts the card on top.
void ActionsStripWidget::addSelectedAction(const ruv::String& texturePath, int32_t position, IStripHost* game,
                                           int32_t actionNumber) {
    if (!isNotFull()) return;
    Ref<Action> card = createAction(texturePath, position, game, actionNumber);
    card->setActionsStripWidget(this);
    card->addActionListener(this);
    card->setTouchable(enableActionSortingFlag ? ruv::scene2d::Touchable::enabled
                                               : ruv::scene2d::Touchable::disabled);
    card->setEnbaled(enableActionSortingFlag);
    auto container = make<ActionContainer>(static_cast<float>(leftActionOffset), card, 0.0f, this, actionSizeBigger,
                                           animationDuration);

    ContainerList list(*selectedActions);
    if (enableActionSortingFlag && position <= static_cast<int32_t>(list.size()))
        list.insert(list.begin() + position, container);
    else
        list.push_back(container);
    replaceList(std::move(list));
    scrollPane->addActor(container);

    std::shared_ptr<const ContainerList> now = selectedActions;
    // An insertion shifts every card above it, so all are renumbered and placed at once. The
    // number is set first because moveToActionPosition is given no position of its own.
    for (int32_t i = 0; i < static_cast<int32_t>(now->size()); i++) {
        (*now)[i]->changeActionNumber(i);
        (*now)[i]->moveToActionPosition(false, true, this);
    }

    int32_t n = count();
    bool fieldAnimated = false;
    // A card put below the top lowers the pane by 90, the same distance by which the opened gap
    // had raised the field. If all cards and one more slot fit, the pane then swings back to 0.
    if (position < n - 1) {
        jumpScrollPane(-static_cast<float>(actionSizeBigger / 2 + actionOffset));
        if (scrollTop(n + 1) > 0) scrollToBottom(0, true, nullptr);
    } else if (isNotFull()) {
        // For a card on top, position + 2 counts the slots up to the new card plus the free one.
        // At position 3 that is five slots and scrollTop gives -190, so the pane scrolls there to
        // show the free slot.
        if (scrollTop(position + 2) < 0) scrollToTop(position + 2, nullptr);
        fieldAnimated = true;
    }
    moveNextActionField(n, fieldAnimated);
    updateNextActionFieldVisibility();
    setStartButtonState();
}

// Positions outside the list are ignored. Cards above the removed one move down a slot for good,
// using the old list, whose indexes still match their places before the removal.
void ActionsStripWidget::removeAction(int32_t position) {
    std::shared_ptr<const ContainerList> old = selectedActions;
    if (position < 0 || position >= static_cast<int32_t>(old->size())) return;
    Ref<ActionContainer> container = (*old)[position];
    container->clearActions();
    container->remove();
    for (int32_t i = position + 1; i < static_cast<int32_t>(old->size()); i++) (*old)[i]->movePermanentlyDown(true);
    ContainerList list(*old);
    list.erase(list.begin() + position);
    replaceList(std::move(list));

    int32_t n = count();
    moveNextActionField(n, true);
    updateNextActionFieldVisibility();
    // With fewer cards the pane can lie below its new limit. Going from five cards to four at
    // -360, the limit becomes -190, and since five slots still fill the strip the pane scrolls to
    // -190; in a strip they did not fill it would return to 0.
    if (scrollPaneActualPosition < scrollTop(n + 1)) {
        if (isScreenFilledWith(n + 1))
            scrollToTop(n + 1, nullptr);
        else
            scrollToBottom(0, true, nullptr);
    }
    setStartButtonState();
}

void ActionsStripWidget::removeActionAndUpdateView(int32_t position) {
    removeAction(position);
    std::shared_ptr<const ContainerList> list = selectedActions;
    for (const auto& container : *list) container->resetPosition(true);
}

bool ActionsStripWidget::containsAction(const Action* action) const {
    if (!selectedActions) return false;
    for (const auto& container : *selectedActions)
        if (container->getAction() == action) return true;
    return false;
}

// Replaces whatever move the pane was making. A move cut short this way does not reach its onDone,
// because that step sits at the end of the cleared sequence.
void ActionsStripWidget::moveScrollPane(float y, bool animated, bool swing, std::function<void()> onDone) {
    scrollPane->clearActions();
    if (animated) {
        scrollPane->addAction(Actions::sequence(
            Actions::moveTo(scrollPane->getX(), y, ANIMATION_DURATION,
                            swing ? &ruv::math::Interpolation::swingOut : &ruv::math::Interpolation::linear),
            Actions::run(runnableOf(std::move(onDone)))));
    } else {
        scrollPane->setPosition(scrollPane->getX(), y);
        if (onDone) onDone();
    }
    // The stored positions take the target at once, even while the animation is still on its way,
    // so removeAction compares limits with where the pane will end up.
    scrollPaneActualPosition = y;
    scrollPaneTrackedPosition = y;
}

void ActionsStripWidget::scrollToBottom(int32_t k, bool swing, std::function<void()> onDone) {
    moveScrollPane(scrollBottom(k), true, swing, std::move(onDone));
}

void ActionsStripWidget::scrollToTop(int32_t k, std::function<void()> onDone) {
    moveScrollPane(scrollTop(k), true, true, std::move(onDone));
}

void ActionsStripWidget::jumpScrollPane(float delta) {
    moveScrollPane(scrollPane->getY() + delta, false, false, nullptr);
}

// A saved position is used once, without animation and without the finished event. Otherwise the
// remembered slot decides: with eight cards, slot 2 leaves six above the bottom, enough to fill
// the strip, so it goes to the bottom at -340; slot 5 leaves three, so the pane goes to its top
// end at -870.
void ActionsStripWidget::displaySelectedActions(std::optional<int32_t> remembered) {
    actualPointer->setVisible(false);
    if (initialScrollPosition) {
        float y = *initialScrollPosition;
        initialScrollPosition.reset();
        moveScrollPane(y, false, false, nullptr);
        return;
    }
    IStripHost* game = velmoriaGame;
    // Captures the game pointer by value rather than the strip, so the callback relies on nothing
    // but the game, which outlives it.
    auto finished = [game] { game->triggerScenarioStepEvent(ruv::String(EVENT_SCROLL_FINISHED)); };
    int32_t n = count();
    if (remembered && isScreenFilledWith(n) && !isScreenFilledWith(n - *remembered))
        scrollToTop(n + 1, finished);
    else if (remembered && isScreenFilledWith(n) && isScreenFilledWith(n - *remembered))
        scrollToBottom(*remembered, true, finished);
    else
        scrollToBottom(0, true, finished);
}

void ActionsStripWidget::displayProcessedActions(int32_t position, bool swing, std::function<void()> onDone) {
    actualPointer->setVisible(true);
    scrollToBottom(position, swing, std::move(onDone));
}

void ActionsStripWidget::onActionDrag(Action*) {}

void ActionsStripWidget::onActionDoubleTap(Action*) {}

void ActionsStripWidget::onActionDrop(Action* action, int32_t collisionNumber) {
    if (collisionNumber == Action::NO_COLLISION_NUMBER) return;
    addSelectedAction(action->getTexturePath(), collisionNumber, velmoriaGame, action->getActionNumber());
}

void ActionsStripWidget::setSize(float width, float height) {
    Group::setSize(width, height);
    // The field is as tall as the strip, so a card dragged anywhere above the top card, within its
    // width, counts as being over the free slot.
    nextActionField->setSize(static_cast<float>(2 * actionSizeBigger), height);
    scrollToBottom(0, false, nullptr);
}

// The pane's distance from 0 is the lowest visible height in pane coordinates. At -340 a card must
// lie above 340 - 170 = 170, so slot 1 at 180 stays and slot 0 at 10 is hidden. The upper limit
// uses the stage's height when there is a stage.
void ActionsStripWidget::cull() {
    float p = std::abs(scrollPane->getY());
    float stageHeight = getStage() ? getStage()->getHeight() : getHeight();
    float low = p - static_cast<float>(actionSizeBigger + actionOffset), high = stageHeight + p;
    for (const auto& container : *selectedActions) {
        float y = container->getY();
        container->setVisible(y > low && y < high);
    }
}

// Requires a dragged card. The free slot is tested first and reports the card count as its number;
// then the lowest visible card whose band is touched wins, with the dragged card itself skipped.
void ActionsStripWidget::trackCollisions() {
    Ref<Action> held(draggedAction);
    std::shared_ptr<const ContainerList> list = selectedActions;
    Box card = stageBox(*held);
    if (nextActionField->isVisible() && boxesOverlap(card, stageBox(*nextActionField))) {
        held->onCollision(static_cast<int32_t>(list->size()), actionSizeBigger, actionSizeSmaller);
        return;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(list->size()); i++) {
        ActionContainer& container = *(*list)[i];
        Action* target = container.getAction();
        if (!container.isVisible() || target == held.get()) continue;
        Box band = stageBox(*target);
        float h = band.height;
        // The card hit last time gets a larger band, so the opened gap does not flicker as cards
        // move. For a height of 160 the usual band runs from 20 below the card's bottom edge to 20
        // above it, the larger one from 160 below to 32 above.
        if (i == actualCollisionNumber) {
            band.y -= h;
            band.height = 1.2f * h;
        } else {
            band.y -= h / 8;
            band.height = h / 4;
        }
        if (boxesOverlap(card, band)) {
            held->onCollision(target->getOrderNumber(), actionSizeBigger, actionSizeSmaller);
            actualCollisionNumber = i;
            return;
        }
    }
    actualCollisionNumber = Action::NO_COLLISION_NUMBER;
    held->onCollision(Action::NO_COLLISION_NUMBER, actionSizeBigger, actionSizeSmaller);
}

// The reference keeps the strip alive should an action or callback release it. Culling comes after
// the animations have moved the cards and before the collision test, which skips hidden
// containers.
void ActionsStripWidget::act(float delta) {
    Ref<ActionsStripWidget> self(this);
    Group::act(delta);
    cull();
    if (draggedAction) trackCollisions();
}

void ActionsStripWidget::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    // The pane moves before the children are drawn, so this frame already shows the new scroll
    // position.
    if (isScrollEnabled()) performScrollPanePositionChange();
    Group::draw(batch, parentAlpha);
}

}  // namespace velmoria::ui
