#pragma once
// The picture of a map object off a mobile device: a press lifts the card only after
// a short hold, so that a click or a double click does not pick it up; a drag released
// before the card was lifted puts the object back in the middle.

#include "games/crime_scene/actions/CrimeSceneAction.h"

#include <mutex>

namespace velmoria::crime_scene {

class DesktopCrimeSceneAction : public CrimeSceneAction {
public:
    static constexpr float DEFAULT_DESKTOP_DOWNSCALE = 0.45f;
    static constexpr float DELAY = 0.15f;

    DesktopCrimeSceneAction(const ruv::String& texturePath, int32_t orderNumber, int32_t size, ui::IStripHost* game,
                            int32_t actionNumber, GameObject* gameObject);

    void setDragListener() override;
    // Whether the held press has lifted the card.
    bool isDelayedActionStarted();
    void setDelayedActionStarted(bool started);

private:
    class DesktopCardListener;
    std::mutex lock;
    bool delayedActionStarted = false;  // under the lock
};

}  // namespace velmoria::crime_scene
