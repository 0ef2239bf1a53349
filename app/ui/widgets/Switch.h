#pragma once
// A three-position slider: a knob dragged along a background that snaps to the left
// end, the middle or the right end, showing a different picture in each. Its drag
// logic works on its own on other actors too. Main thread only.

#include "app/ui/widgets/ClickListenerWithSound.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Image.h"

#include <optional>
#include <span>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::ui {

class Switch : public ruv::scene2d::Group {
public:
    static constexpr float STEPS_OFFSET = 10;

    class DragSwitchListener : public ClickListenerWithSound {
    public:
        class SwitchMovedListener : public ruv::Object {
        public:
            virtual void movedToStep(int32_t step) = 0;
        };
        class SwitchSelectedListener : public ruv::Object {
        public:
            virtual void stepSelected(int32_t step) = 0;
        };

        // Actor, its x at the left and right ends, its x at the inner positions.
        DragSwitchListener(ruv::scene2d::Actor* actor, float minX, float maxX, std::span<const float> snapPoints = {});

        virtual void switchToStep(int32_t step, bool notify);
        virtual void switchToStep(int32_t step) { switchToStep(step, true); }
        virtual SwitchMovedListener* getSwitchMovedListener() const { return switchMovedListener.get(); }
        // A position that releases skip; none by default.
        virtual void setDisabledStep(std::optional<int32_t> step) { disabledPoint = step; }
        virtual void setSwitchMovedListener(ruv::Ref<SwitchMovedListener> listener) {
            switchMovedListener = std::move(listener);
        }
        virtual SwitchSelectedListener* getSwitchSelectedListener() const { return switchSelectedListener.get(); }
        virtual void setSwitchSelectedListener(ruv::Ref<SwitchSelectedListener> listener) {
            switchSelectedListener = std::move(listener);
        }

        // The nearest allowed position's x (while dragging every position is allowed).
        float getClosestValue(bool dragging) const;
        // Position 0 (left end), 1..n (the snap points), n + 1 (right end).
        int32_t getStep(bool dragging) const;
        float getMinX() const noexcept { return minX; }
        float getMaxX() const noexcept { return maxX; }
        const std::vector<float>& getSnapPoints() const noexcept { return snapPoints; }

        bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
        void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
        void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
        // No reaction and no sound.
        void clicked(ruv::scene2d::InputEvent&, float, float) override {}

    private:
        void tellMoved(int32_t step);
        ruv::WeakRef<ruv::scene2d::Actor> actor;
        float minX, maxX;
        std::vector<float> snapPoints;
        std::optional<int32_t> disabledPoint;
        ruv::Ref<SwitchMovedListener> switchMovedListener;
        ruv::Ref<SwitchSelectedListener> switchSelectedListener;
        float grabX = 0, startX = 0;
    };

    // Background and step pictures, left to right; pixel sizes divided by 3 when
    // high-definition assets are in use.
    Switch(const ruv::Ref<ruv::g2d::TextureRegion>& background,
           std::span<const ruv::Ref<ruv::g2d::TextureRegion>> steps);
    // The same with the divisor given.
    Switch(const ruv::Ref<ruv::g2d::TextureRegion>& background,
           std::span<const ruv::Ref<ruv::g2d::TextureRegion>> steps, int32_t multiplier);

    virtual void switchToStep(int32_t step) { dragSwitchListener->switchToStep(step); }
    virtual void setDisabledStep(int32_t step) { dragSwitchListener->setDisabledStep(step); }
    virtual void setSwitchSelectedListener(ruv::Ref<DragSwitchListener::SwitchSelectedListener> listener) {
        dragSwitchListener->setSwitchSelectedListener(std::move(listener));
    }
    // Replaces the switch's own picture switching.
    virtual void setSwitchMovedListener(ruv::Ref<DragSwitchListener::SwitchMovedListener> listener) {
        dragSwitchListener->setSwitchMovedListener(std::move(listener));
    }
    DragSwitchListener& getDragSwitchListener() const { return *dragSwitchListener; }
    ruv::ui::Image& getStepImage(int32_t i) const { return *stepImages.at(static_cast<size_t>(i)); }
    ruv::scene2d::Group& getKnob() const { return *knob; }

private:
    std::vector<ruv::Ref<ruv::ui::Image>> stepImages;
    ruv::Ref<ruv::scene2d::Group> knob;
    ruv::Ref<DragSwitchListener> dragSwitchListener;
};

}  // namespace velmoria::ui
