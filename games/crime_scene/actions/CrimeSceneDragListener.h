#pragma once
// The touch handling of a map object: a touch takes the object; a touch whose finger
// went farther than the tap square from where it pressed, or whose eleventh drag event
// came, is a drag, and a release that was no drag shows the object enlarged. Only the
// first finger on the object counts.

#include "engine/scene2d/utils/DragListener.h"

#include <cstdint>
#include <optional>

namespace velmoria::crime_scene {

class CrimeSceneHost;
class GameObject;

class CrimeSceneDragListener : public ruv::scene2d::utils::DragListener {
public:
    static constexpr int32_t DRAG_THRESHOLD = 10;

    // Plain links: the game and the object outlive their listener.
    CrimeSceneDragListener(CrimeSceneHost* crimeSceneGame, GameObject* gameObject)
        : crimeSceneGame(crimeSceneGame), gameObject(gameObject) {}

    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;

    virtual void increaseDragDeltaTime();
    // How far the finger went from its press, across either axis, in the view's units.
    float getFarthestMove() const { return farthestMove; }
    virtual void resetDragDeltaTime() { dragDeltaTime = 0; }
    int32_t getDragDeltaTime() const { return dragDeltaTime; }
    // The finger on the object, while one is.
    std::optional<int32_t> getHeldPointer() const {
        return heldPointer == NO_POINTER ? std::nullopt : std::optional<int32_t>(heldPointer);
    }

protected:
    CrimeSceneHost* crimeSceneGame;
    GameObject* gameObject;
    int32_t dragDeltaTime = 0;
    static constexpr int32_t NO_POINTER = -1;
    int32_t heldPointer = NO_POINTER;
    // The press is kept where the finger touched the screen: a resize moves the view
    // under a finger that holds still, and that is no move of the finger.
    void notePress(ruv::scene2d::InputEvent& event);

private:
    void noteMove(ruv::scene2d::InputEvent& event);
    float pressScreenX = 0, pressScreenY = 0;
    float farthestMove = 0;
};

}  // namespace velmoria::crime_scene
