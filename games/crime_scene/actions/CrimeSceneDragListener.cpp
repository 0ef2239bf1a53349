#include "games/crime_scene/actions/CrimeSceneDragListener.h"

#include "engine/scene2d/InputEvent.h"
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/actions/GameObject.h"

namespace velmoria::crime_scene {

bool CrimeSceneDragListener::touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer,
                                       int32_t button) {
    // A second finger while one holds the object would take it again mid-drag.
    if (heldPointer != NO_POINTER) return false;
    DragListener::touchDown(event, x, y, pointer, button);
    heldPointer = pointer;
    crimeSceneGame->resolveClickOnGameObject(gameObject, event.getStageX(), event.getStageY());
    return true;
}

void CrimeSceneDragListener::touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) {
    if (pointer != heldPointer) return;
    DragListener::touchDragged(event, x, y, pointer);
    increaseDragDeltaTime();
}

void CrimeSceneDragListener::touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer,
                                     int32_t button) {
    if (pointer != heldPointer) return;
    DragListener::touchUp(event, x, y, pointer, button);
    heldPointer = NO_POINTER;
    if (!gameObject->isDragging()) crimeSceneGame->highlightGameObject(gameObject);
    gameObject->setDragging(false);
    resetDragDeltaTime();
}

void CrimeSceneDragListener::increaseDragDeltaTime() {
    if (dragDeltaTime == DRAG_THRESHOLD) gameObject->setDragging(true);
    ++dragDeltaTime;
}

}  // namespace velmoria::crime_scene
