// The members of the timed family: what each reads at begin and writes at update.

#include "engine/graphics/Color.h"
#include "engine/math/MathUtils.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/AlphaAction.h"
#include "engine/scene2d/actions/ColorAction.h"
#include "engine/scene2d/actions/HeldPool.h"
#include "engine/scene2d/actions/MoveByAction.h"
#include "engine/scene2d/actions/MoveToAction.h"
#include "engine/scene2d/actions/RotateByAction.h"
#include "engine/scene2d/actions/RotateToAction.h"
#include "engine/scene2d/actions/ScaleByAction.h"
#include "engine/scene2d/actions/ScaleToAction.h"
#include "engine/scene2d/actions/SizeByAction.h"
#include "engine/scene2d/actions/SizeToAction.h"

namespace ruv::scene2d::actions {

namespace {
// Exact at both ends, so a finished action leaves exactly the start or end value.
float between(float start, float end, float percent) {
    if (percent == 0.0f) return start;
    // The formula can miss the end through rounding: from 100000000 to 1 the float difference
    // rounds to -100000000, and the sum would be 0 instead of 1.
    if (percent == 1.0f) return end;
    // Nothing is clamped, so a curve that overshoots to 1.2 takes a move from 10 to 20 as far as
    // 22.
    return start + (end - start) * percent;
}
}  // namespace

void AlphaAction::begin() {
    // A color set beforehand wins; otherwise the target's own is taken. Update writes through this
    // pointer, so it must stay valid for the whole run.
    if (!color) color = &liveTarget().getColor();
    start = color->a;
}

void AlphaAction::update(float percent) {
    color->a = between(start, endAlpha, percent);
}

void AlphaAction::reset() {
    TemporalAction::reset();
    // Without this a reused action would go on changing the color of its earlier target.
    color = nullptr;
}

void ColorAction::begin() {
    if (!color) color = &liveTarget().getColor();
    startR = color->r;
    startG = color->g;
    startB = color->b;
    startA = color->a;
}

void ColorAction::update(float percent) {
    // The end cases are exact as in between, but chosen once for all four channels.
    if (percent == 0.0f) {
        color->set(startR, startG, startB, startA);
    } else if (percent == 1.0f) {
        color->set(endColor);
    } else {
        color->set(startR + (endColor.r - startR) * percent, startG + (endColor.g - startG) * percent,
                   startB + (endColor.b - startB) * percent, startA + (endColor.a - startA) * percent);
    }
}

void ColorAction::reset() {
    TemporalAction::reset();
    color = nullptr;
}

void MoveToAction::begin() {
    // Start and end positions refer to the same alignment point, so alignment must not change
    // between begin and the last update.
    startX = liveTarget().getX(alignment);
    startY = liveTarget().getY(alignment);
}

void MoveToAction::update(float percent) {
    liveTarget().setPosition(between(startX, endX, percent), between(startY, endY, percent),
                                         alignment);
}

void MoveToAction::reset() {
    TemporalAction::reset();
    alignment = kBottomLeft;
}

void MoveByAction::updateRelative(float percentDelta) {
    // Only the increment is applied, so other movement of the actor during the run is kept. With
    // amountX 100, progress from 0.25 to 0.5 moves it by 25.
    liveTarget().moveBy(amountX * percentDelta, amountY * percentDelta);
}

void RotateToAction::begin() {
    start = liveTarget().getRotation();
}

void RotateToAction::update(float percent) {
    float rotation;
    if (percent == 0.0f) {
        rotation = start;
    } else if (percent == 1.0f) {
        rotation = endRotation;
    } else if (useShortestDirection) {
        // From 350 to 10 the shorter way is 20 degrees forward, whereas the linear branch would
        // turn back through 180.
        rotation = math::MathUtils::lerpAngleDeg(start, endRotation, percent);
    } else {
        rotation = start + (endRotation - start) * percent;
    }
    liveTarget().setRotation(rotation);
}

void RotateByAction::updateRelative(float percentDelta) {
    // The amount is not wrapped, so 720 gives two full turns.
    liveTarget().rotateBy(amount * percentDelta);
}

void ScaleToAction::begin() {
    startX = liveTarget().getScaleX();
    startY = liveTarget().getScaleY();
}

void ScaleToAction::update(float percent) {
    liveTarget().setScale(between(startX, endX, percent), between(startY, endY, percent));
}

void ScaleByAction::updateRelative(float percentDelta) {
    liveTarget().scaleBy(amountX * percentDelta, amountY * percentDelta);
}

void SizeToAction::begin() {
    startWidth = liveTarget().getWidth();
    startHeight = liveTarget().getHeight();
}

void SizeToAction::update(float percent) {
    liveTarget().setSize(between(startWidth, endWidth, percent),
                                     between(startHeight, endHeight, percent));
}

void SizeByAction::updateRelative(float percentDelta) {
    // In a reversed run the last progress still starts at 0: with amountWidth 40 and a first
    // progress of 0.75, the target grows by 30 at once and then shrinks back.
    liveTarget().sizeBy(amountWidth * percentDelta, amountHeight * percentDelta);
}

}  // namespace ruv::scene2d::actions
