/*
 * Turns the x of a dragged actor into numbered steps and builds the switch on top of that. A drag
 * moves the actor and tells the moved listener; a release queues a move to the nearest allowed
 * position and tells both listeners; switchToStep jumps there directly. The constructor installs
 * ShowStep as the moved listener, so the pictures change only through these reports.
 */
#include "app/ui/widgets/Switch.h"

#include "app/shell/VelmoriaSettings.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::InputEvent;
using SwitchDragListener = Switch::DragSwitchListener;

// ---- the drag logic ----

SwitchDragListener::DragSwitchListener(ruv::scene2d::Actor* actor, float minX, float maxX, std::span<const float> snapPoints)
    : actor(actor), minX(minX), maxX(maxX), snapPoints(snapPoints.begin(), snapPoints.end()) {}

// Finds the nearest candidate on each side of x, starting from the two ends, then picks by their
// midpoint. With ends 0 and 100, a snap point at 60 and x at 35, the candidates are 0 and 60, the
// midpoint is 30 and the result is 60; a tie goes to the lower one.
float SwitchDragListener::getClosestValue(bool dragging) const {
    auto a = actor.lock();
    const float x = a ? a->getX() : minX;
    float lower = minX, upper = maxX;
    for (size_t i = 0; i < snapPoints.size(); ++i) {
        // Steps count from 1 at the first snap point, hence the minus one. Disabling step 0 or n +
        // 1 matches no index, so the ends stay available.
        if (!dragging && disabledPoint && static_cast<int32_t>(i) == *disabledPoint - 1) continue;
        const float v = snapPoints[i];
        if (v > x) {
            if (std::abs(v - x) < std::abs(upper - x)) upper = v;
        } else if (std::abs(v - x) < std::abs(lower - x)) {
            lower = v;
        }
    }
    return x <= (lower + upper) / 2 ? lower : upper;
}

int32_t SwitchDragListener::getStep(bool dragging) const {
    const float v = getClosestValue(dragging);
    // Exact float comparison works here because getClosestValue returns an unchanged copy of a
    // snap point or an end.
    for (size_t i = 0; i < snapPoints.size(); ++i)
        if (snapPoints[i] == v) return static_cast<int32_t>(i) + 1;
    return v == minX ? 0 : static_cast<int32_t>(snapPoints.size()) + 1;
}

void SwitchDragListener::tellMoved(int32_t step) {
    if (switchMovedListener) switchMovedListener->movedToStep(step);
}

void SwitchDragListener::switchToStep(int32_t step, bool notify) {
    auto a = actor.lock();
    if (!a) return;
    const int32_t n = static_cast<int32_t>(snapPoints.size());
    // Out-of-range steps are clamped to the ends: with one snap point, -3 goes to minX and 7 to
    // maxX.
    a->setX(step <= 0 ? minX : step > n ? maxX : snapPoints[static_cast<size_t>(step - 1)]);
    // A silent switch moves the actor only; a picture that depends on the moved listener stays as
    // it was.
    if (!notify) return;
    // Read back with every position allowed, so a disabled step set from code is still reported as
    // itself.
    const int32_t found = getStep(true);
    tellMoved(found);
    if (switchSelectedListener) switchSelectedListener->stepSelected(found);
}

bool SwitchDragListener::touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (button == 1) return false;
    ClickListenerWithSound::touchDown(event, x, y, pointer, button);
    grabX = x;
    if (auto a = actor.lock()) startX = a->getX();
    event.stop();
    return true;
}

void SwitchDragListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    ClickListenerWithSound::touchDragged(event, x, y, pointer);
    if (auto a = actor.lock()) {
        // x is relative to the actor, which moves along with the pointer, so the difference from
        // the grab point is just the distance still to go. Grabbed at 12 with the actor at 40, an
        // event at 20 moves it to 48.
        const float newX = a->getX() + (x - grabX);
        // A move that would reach or pass an end is dropped, not clamped; the release does the
        // snapping to the ends.
        if (newX > minX && newX < maxX) {
            a->setX(newX);
            tellMoved(getStep(true));
        }
    }
    event.stop();
}

void SwitchDragListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    ClickListenerWithSound::touchUp(event, x, y, pointer, button);
    if (auto a = actor.lock()) {
        // The target and the reported step both come from getClosestValue(false), so the listeners
        // hear the destination without waiting for the move to finish.
        a->addAction(ruv::scene2d::actions::Actions::moveTo(getClosestValue(false), a->getY()));
        const int32_t step = getStep(false);
        tellMoved(step);
        if (switchSelectedListener) switchSelectedListener->stepSelected(step);
    }
    event.stop();
}

// ---- the switch ----

namespace {

// Without settings the pixel sizes are used undivided.
int32_t hdMultiplier() {
    auto settings = shell::VelmoriaSettings::getInstance();
    return settings && settings->isUseHdAssets() ? 3 : 1;
}

// Shows the picture of the reported position; the switch owns the pictures and,
// through its drag listener, this object.
class ShowStep : public SwitchDragListener::SwitchMovedListener {
public:
    std::vector<ruv::ui::Image*> images;
    void movedToStep(int32_t step) override {
        for (size_t i = 0; i < images.size(); ++i) images[i]->setVisible(static_cast<int32_t>(i) == step);
    }
};

}  // namespace

Switch::Switch(const Ref<ruv::g2d::TextureRegion>& background, std::span<const Ref<ruv::g2d::TextureRegion>> steps)
    : Switch(background, steps, hdMultiplier()) {}

Switch::Switch(const Ref<ruv::g2d::TextureRegion>& background, std::span<const Ref<ruv::g2d::TextureRegion>> steps,
               int32_t multiplier) {
    if (steps.size() >= 4)
        throw ruv::ArgumentError(
            u"Switch is not implemented yet for multiple snap points. Add computing of snap point values");
    // The width list below is read at its front and back, which needs at least one picture.
    if (steps.empty()) throw ruv::ArgumentError(u"Switch needs at least one step picture");
    auto bg = make<ruv::ui::Image>(background);
    const int32_t bgW = background->getRegionWidth() / multiplier, bgH = background->getRegionHeight() / multiplier;
    bg->setSize(static_cast<float>(bgW), static_cast<float>(bgH));
    addActor(bg);
    setSize(static_cast<float>(bgW), static_cast<float>(bgH));

    knob = make<ruv::ui::WidgetGroup>();
    std::vector<int32_t> widths;
    for (const auto& region : steps) {
        const int32_t w = region->getRegionWidth() / multiplier, h = region->getRegionHeight() / multiplier;
        auto image = make<ruv::ui::Image>(region);
        image->setSize(static_cast<float>(w), static_cast<float>(h));
        // Centres the picture on the knob's y and lowers it by the offset; the knob itself sits at
        // half the background's height. A picture 40 high gets y -30.
        image->setY(-static_cast<float>(h) / 2 - STEPS_OFFSET);
        knob->addActor(image);
        stepImages.push_back(image);
        widths.push_back(w);
    }
    knob->setY(static_cast<float>(bgH) / 2);
    addActor(knob);

    // At either end the picture is centred on the background's edge: with a background 200 wide
    // and end pictures 40 and 60 wide, minX is -20 and maxX is 170.
    const float minX = static_cast<float>(-(widths.front() / 2));
    const float maxX = static_cast<float>(bgW - widths.back() / 2);
    std::vector<float> snaps;
    // Two or three pictures: one inner position (one picture alone: none).
    if (widths.size() >= 2) snaps.push_back(minX + (maxX - 0.5f * minX) - static_cast<float>(widths[1] / 2));
    // The knob gets the listener, while the listener refers back to the knob weakly, so the two do
    // not keep each other alive.
    dragSwitchListener = make<DragSwitchListener>(knob.get(), minX, maxX, snaps);
    knob->addListener(dragSwitchListener);
    auto show = make<ShowStep>();
    for (auto& image : stepImages) show->images.push_back(image.get());
    dragSwitchListener->setSwitchMovedListener(show);
}

}  // namespace velmoria::ui
