#pragma once
// The touch handling of a map object off a mobile device: a press takes the object
// after a short hold; a click shows it enlarged a moment later, and a double click
// lays its card at the end of the strip instead. A press that is held or dragged
// behaves as on a mobile device. Only the first finger on the object counts.

#include "app/ui/drag/Touch.h"
#include "games/crime_scene/actions/CrimeSceneDragListener.h"
#include "games/crime_scene/actions/DelayedSteps.h"

#include <optional>

namespace velmoria::crime_scene {

class DesktopCrimeSceneDragListener : public CrimeSceneDragListener {
public:
    static constexpr float DELAY = 0.15f;
    static constexpr int32_t RIGHT_MOUSE_BUTTON = 1;

    DesktopCrimeSceneDragListener(CrimeSceneHost* crimeSceneGame, GameObject* gameObject)
        : CrimeSceneDragListener(crimeSceneGame, gameObject) {}

    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;

private:
    // Times (monotonic milliseconds) of the last click's release and of the last press.
    std::optional<int64_t> lastRecordedTap;
    std::optional<int64_t> lastRecordedTouchDown;
    DelayedSteps timer;
};

}  // namespace velmoria::crime_scene
