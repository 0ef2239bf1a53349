#pragma once
// What the map objects and their touch handling need of the crime scene game; the
// game implements it, tests fake it.

#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace velmoria::crime_scene {

class GameObject;
class GameObjectType;

class CrimeSceneHost {
public:
    virtual ~CrimeSceneHost() = default;
    // Takes the object under the finger (stage coordinates).
    virtual void resolveClickOnGameObject(GameObject* object, float x, float y) = 0;
    // Shows it enlarged and plays its sound; nothing for one already shown.
    virtual void highlightGameObject(GameObject* object) = 0;
    virtual void triggerScenarioStep(const char16_t* step) = 0;
    // A new object of the type at its place on the level, added nowhere.
    virtual ruv::Ref<GameObject> createGameObject(const GameObjectType& type) = 0;
    // Refuses a second object of one type on the map.
    virtual void addGameObject(const ruv::Ref<GameObject>& object) = 0;
    virtual GameObject* getHighlightedGameObject() = 0;
    virtual void setHighlightedGameObject(const ruv::Ref<GameObject>& object) = 0;
    virtual void setDimmerVisible(bool visible) = 0;
    // Whether a card of that action number lies in the strip.
    virtual bool isActionAdded(int32_t actionNumber) = 0;
    // The type's card into the strip at the slot; nothing on a full strip.
    virtual void addCardToStrip(const GameObjectType& type, int32_t slot) = 0;
    virtual bool isStripFull() = 0;
    virtual void setStartButtonEnabled(bool enabled) = 0;
    // Off a mobile device: a double-clicked object's card at the end of the strip.
    virtual void addGameObjectToStrip(GameObject* object) = 0;
    // Off a mobile device: empties the layer of the held object and hides the dimmer.
    virtual void resetHighLightLayer() = 0;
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
