/*
 * Turns raw touch events into clicks by following one pointer from press to release. touchDown
 * claims the pointer, touchDragged keeps the pressed flag in step with its position, and touchUp
 * decides on the click and then resets the state. Calling cancel in between keeps the pointer
 * claimed but mutes it until its release. The visual press runs on its own deadline, so a very
 * short tap can still be seen.
 */
#include "engine/scene2d/utils/ClickListener.h"

#include "engine/scene2d/Actor.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"

#include <cmath>

namespace ruv::scene2d::utils {

using ruv::utils::TimeUtils;

bool ClickListener::touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t button) {
    if (pressed) return false;
    // The button filter applies to pointer 0 only; other pointers are accepted with whatever
    // button they report.
    if (pointer == 0 && this->button != -1 && button != this->button) return false;
    pressed = true;
    pressedPointer = pointer;
    pressedButton = button;
    touchDownX = x;
    touchDownY = y;
    setVisualPressed(true);
    return true;
}

void ClickListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    if (pointer != pressedPointer || cancelled) return;
    pressed = isOver(event.getListenerActor(), x, y);
    // Once off both the actor and the square, coming back into the square no longer counts.
    if (!pressed) invalidateTapSquare();
}

void ClickListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (pointer != pressedPointer) return;
    if (!cancelled) {
        bool touchUpOver = isOver(event.getListenerActor(), x, y);
        if (touchUpOver && pointer == 0 && this->button != -1 && button != this->button) touchUpOver = false;
        if (touchUpOver) {
            int64_t time = TimeUtils::nanoTime();
            // The gap is measured from the previous tap, not the first: with the default interval,
            // taps 0.3 s apart count 1, 2, 3, while a 0.5 s pause starts again at 1.
            if (time - lastTapTime > tapCountInterval) tapCount = 0;
            tapCount++;
            lastTapTime = time;
            // The listener may lose its last other reference inside clicked().
            Ref<ClickListener> self(this);
            clicked(event, x, y);
        }
    }
    // Reset only after clicked(), so that the hook can still read the pressed button and pointer.
    pressed = false;
    pressedPointer = -1;
    pressedButton = -1;
    cancelled = false;
}

void ClickListener::enter(InputEvent&, float, float, int32_t pointer, Actor*) {
    if (pointer == -1 && !cancelled) over = true;
}

void ClickListener::exit(InputEvent&, float, float, int32_t pointer, Actor*) {
    if (pointer == -1 && !cancelled) over = false;
}

void ClickListener::cancel() {
    // Without a press there would be no matching touchUp to clear the cancelled flag, and hover
    // updates would stay blocked.
    if (pressedPointer == -1) return;
    cancelled = true;
    pressed = false;
}

void ClickListener::clicked(InputEvent&, float, float) {}

bool ClickListener::isOver(Actor* actor, float x, float y) {
    Actor* hit = actor ? actor->hit(x, y, true) : nullptr;
    // A null actor or a missed hit falls back to the square around the press point.
    if (hit == nullptr || !hit->isDescendantOf(actor)) return inTapSquare(x, y);
    return true;
}

bool ClickListener::inTapSquare(float x, float y) const {
    if (touchDownX == -1 && touchDownY == -1) return false;
    // The bounds are exclusive: with size 14 and a press at x = 100, 113 is inside and 114 is
    // outside.
    return std::fabs(x - touchDownX) < tapSquareSize && std::fabs(y - touchDownY) < tapSquareSize;
}

namespace {
// The monotonic clock in milliseconds: a wall clock set back would hold the press.
int64_t nowMillis() { return TimeUtils::nanosToMillis(TimeUtils::nanoTime()); }
}  // namespace

bool ClickListener::isVisualPressed() {
    if (pressed) return true;
    if (visualPressedTime <= 0) return false;
    if (visualPressedTime > nowMillis()) return true;
    // Clearing the expired deadline lets later calls return before reading the clock.
    visualPressedTime = 0;
    return false;
}

void ClickListener::setVisualPressed(bool visualPressed) {
    if (visualPressed)
        visualPressedTime = nowMillis() + num::f2l(visualPressedDuration * 1000);
    else
        visualPressedTime = 0;
}

void ClickListener::setTapCountInterval(float tapCountInterval) {
    // Seconds come in and nanoseconds are stored, to match nanoTime: 0.5 becomes 500000000.
    this->tapCountInterval = num::f2l(tapCountInterval * 1000000000.0f);
}

}  // namespace ruv::scene2d::utils
