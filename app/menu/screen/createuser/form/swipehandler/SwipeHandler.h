#pragma once
// Records the strokes of the first finger (or the primary mouse button) on the actor
// that carries it: the raw points of the current stroke, newest first and bounded,
// and one resolved (thinned and smoothed) point list per stroke, re-resolved on every
// accepted move. Main thread only.

#include "app/menu/screen/createuser/form/swipehandler/FixedList.h"
#include "app/menu/screen/createuser/form/swipehandler/ResolverRadialChaikin.h"
#include "engine/scene2d/InputListener.h"

#include <cstdint>
#include <vector>

namespace velmoria::menu::createuser {

class SwipeHandler : public ruv::scene2d::InputListener {
public:
    using Stroke = std::vector<ruv::math::Vector2>;

    explicit SwipeHandler(int32_t maxInputPoints);

    virtual const FixedList<ruv::math::Vector2>& input() const { return inputPoints; }
    // One resolved stroke per touch-down, in the order the strokes were begun.
    virtual const std::vector<Stroke>& getPaths() const { return paths; }
    virtual void resolve();

    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;

    const int32_t maxInputPoints;

private:
    FixedList<ruv::math::Vector2> inputPoints;
    // The stroke being drawn (the last of paths); none between strokes.
    bool drawing = false;
    ruv::math::Vector2 lastPoint;
    std::vector<Stroke> paths;
    ResolverRadialChaikin simplifier;
    int32_t initialDistance = 5;
    int32_t inputPointer = 0;
    int32_t minDistance = 5;
};

}  // namespace velmoria::menu::createuser
