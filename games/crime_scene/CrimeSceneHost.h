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
