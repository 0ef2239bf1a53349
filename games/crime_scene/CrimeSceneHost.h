#pragma once
// What the map objects and their touch handling need of the crime scene game; the
// game implements it, tests fake it.

namespace velmoria::crime_scene {

class GameObject;

class CrimeSceneHost {
public:
    virtual ~CrimeSceneHost() = default;
    // Takes the object under the finger (stage coordinates).
    virtual void resolveClickOnGameObject(GameObject* object, float x, float y) = 0;
    // Shows it enlarged and plays its sound; nothing for one already shown.
    virtual void highlightGameObject(GameObject* object) = 0;
};

}  // namespace velmoria::crime_scene

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::crime_scene {

// What the sound sequence screen needs of the game.
class SoundSequenceHost {
public:
    virtual ~SoundSequenceHost() = default;
    virtual float getViewportWidth() = 0;
    virtual float getViewportHeight() = 0;
    virtual ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) = 0;
    virtual void setPlayStarEvent() = 0;
    virtual void setPlayStopEvent() = 0;
    virtual void setSoundFinishEvent(int32_t index) = 0;
    virtual void disposeBonusMusic() = 0;
};

}  // namespace velmoria::crime_scene
