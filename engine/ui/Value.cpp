/*
 * Implements layout sizes that are computed at each request instead of being stored, so a result
 * follows the actor's current size. One class reads a Layout's own size limits, two take a
 * fraction of a width or height, and Fixed returns a constant. The named constants are created
 * once and kept for the whole run, while small whole numbers are created on first request and then
 * shared.
 */
#include "engine/ui/Value.h"

#include "engine/scene2d/Actor.h"
#include "engine/ui/Layout.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <array>
#include <cmath>

namespace ruv::ui {

using scene2d::Actor;

namespace {

// Which size of a Layout context a named constant reads; a plain actor gives its
// width or height for all three.
enum class ValueKind { minWidth, minHeight, prefWidth, prefHeight, maxWidth, maxHeight };

class SizeValue final : public Value {
public:
    explicit SizeValue(ValueKind kind) : kind(kind) {}
    using Value::get;
    float get(Actor* context) const override {
        if (!context) return 0;
        // The cast finds out at run time whether the actor also takes part in layout. One that
        // does not, say 80 wide, answers 80 for minimum, preferred and maximum width alike.
        if (auto* layout = dynamic_cast<Layout*>(context)) {
            switch (kind) {
                case ValueKind::minWidth: return layout->getMinWidth();
                case ValueKind::minHeight: return layout->getMinHeight();
                case ValueKind::prefWidth: return layout->getPrefWidth();
                case ValueKind::prefHeight: return layout->getPrefHeight();
                case ValueKind::maxWidth: return layout->getMaxWidth();
                case ValueKind::maxHeight: return layout->getMaxHeight();
            }
        }
        bool horizontal = kind == ValueKind::minWidth || kind == ValueKind::prefWidth || kind == ValueKind::maxWidth;
        return horizontal ? context->getWidth() : context->getHeight();
    }

private:
    const ValueKind kind;
};

// A fraction of the context's size (0 without a context).
class PercentOfContext final : public Value {
public:
    PercentOfContext(float percent, bool horizontal) : percent(percent), horizontal(horizontal) {}
    using Value::get;
    float get(Actor* context) const override {
        if (!context) return 0;
        // The factor is a fraction, not a number out of 100: 0.25 of a width of 200 gives 50. It
        // is not clamped, so 1.5 gives 300.
        return (horizontal ? context->getWidth() : context->getHeight()) * percent;
    }

private:
    const float percent;
    const bool horizontal;
};

// A fraction of one actor's size, whatever the context.
class PercentOfActor final : public Value {
public:
    PercentOfActor(float percent, Actor* actor, bool horizontal)
        : percent(percent), actor(actor), horizontal(horizontal) {}
    using Value::get;
    float get(Actor*) const override {
        // Locking yields a strong reference, which keeps the actor alive from the null check until
        // its size has been read.
        Ref<Actor> target = actor.lock();
        if (!target) return 0;
        return (horizontal ? target->getWidth() : target->getHeight()) * percent;
    }

private:
    const float percent;
    const WeakRef<Actor> actor;
    const bool horizontal;
};

// Shared objects live for the whole run: never released to zero.
template <class T>
T* immortal(Ref<T> value) {
    // Detaching gives up the reference without lowering the count. That one outstanding count lets
    // callers wrap the pointer in a Ref and drop it again without deleting the object.
    return value.detach();
}

// One slot per whole number from -10 to 100, both included, hence 111. The slot for 0 stays empty
// because valueOf answers with the shared zero first.
std::array<Ref<Value::Fixed>, 111>& fixedCache() {
    static std::array<Ref<Value::Fixed>, 111> cache;
    return cache;
}

}  // namespace

Value::Fixed* const Value::zero = immortal(make<Value::Fixed>(0.0f));
Value* const Value::minWidth = immortal(make<SizeValue>(ValueKind::minWidth));
Value* const Value::minHeight = immortal(make<SizeValue>(ValueKind::minHeight));
Value* const Value::prefWidth = immortal(make<SizeValue>(ValueKind::prefWidth));
Value* const Value::prefHeight = immortal(make<SizeValue>(ValueKind::prefHeight));
Value* const Value::maxWidth = immortal(make<SizeValue>(ValueKind::maxWidth));
Value* const Value::maxHeight = immortal(make<SizeValue>(ValueKind::maxHeight));

// Constants and fractions of a fixed actor answer normally here; values that depend on the context
// give 0.
float Value::get() const { return get(nullptr); }

Ref<Value> Value::percentWidth(float percent) { return make<PercentOfContext>(percent, true); }

Ref<Value> Value::percentHeight(float percent) { return make<PercentOfContext>(percent, false); }

Ref<Value> Value::percentWidth(float percent, Actor* actor) {
    // Rejected at creation, since a null actor would otherwise look like one that is gone and
    // quietly size everything to 0.
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    return make<PercentOfActor>(percent, actor, true);
}

Ref<Value> Value::percentHeight(float percent, Actor* actor) {
    if (!actor) throw ArgumentError(String(u"actor cannot be null."));
    return make<PercentOfActor>(percent, actor, false);
}

float Value::Fixed::get(Actor*) const { return value; }

String Value::Fixed::toString() const { return num::toString(value); }

Ref<Value::Fixed> Value::Fixed::valueOf(float value) {
    // Negative zero compares equal to 0, so it lands here as well.
    if (value == 0) return Ref<Fixed>(zero);
    // Whole numbers in -10..100 are shared (NaN fails the range test).
    if (value >= -10 && value <= 100 && static_cast<float>(static_cast<int32_t>(value)) == value) {
        // Adding 10 moves the range to start at index 0: -10 uses slot 0, 7 uses slot 17 and 100
        // uses slot 110. A value such as 2.5 truncates to 2, fails the comparison above and gets
        // its own object. The range is tested before the cast because converting an out-of-range
        // float to an integer is undefined.
        Ref<Fixed>& slot = fixedCache()[static_cast<size_t>(static_cast<int32_t>(value) + 10)];
        if (!slot) slot = make<Fixed>(value);
        return slot;
    }
    return make<Fixed>(value);
}

}  // namespace ruv::ui
