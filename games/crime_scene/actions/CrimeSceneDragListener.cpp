/*
 * Sorts a touch on a map object into a tap or a drag and tells the host about presses and taps. A
 * touch becomes a drag by either of two routes, distance travelled or number of drag events, and
 * both set the object's dragging flag. The release reads that flag, then clears it for the next
 * touch.
 */
#include "games/crime_scene/actions/CrimeSceneDragListener.h"

#include "engine/math/Vector2.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/Viewport.h"
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/actions/GameObject.h"

#include <algorithm>
#include <cmath>

namespace velmoria::crime_scene {

bool CrimeSceneDragListener::touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer,
                                       int32_t button) {
    // A second finger while one holds the object would take it again mid-drag.
    if (heldPointer != NO_POINTER) return false;
    DragListener::touchDown(event, x, y, pointer, button);
    heldPointer = pointer;
    notePress(event);
    crimeSceneGame->resolveClickOnGameObject(gameObject, event.getStageX(), event.getStageY());
    return true;
}

void CrimeSceneDragListener::touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) {
    if (pointer != heldPointer) return;
    DragListener::touchDragged(event, x, y, pointer);
    noteMove(event);
    increaseDragDeltaTime();
}

void CrimeSceneDragListener::touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer,
                                     int32_t button) {
    if (pointer != heldPointer) return;
    DragListener::touchUp(event, x, y, pointer, button);
    heldPointer = NO_POINTER;
    // Read before the flag is cleared below, otherwise every drag would also highlight the object
    // as a tap.
    if (!gameObject->isDragging()) crimeSceneGame->highlightGameObject(gameObject);
    gameObject->setDragging(false);
    resetDragDeltaTime();
}

// The press is kept in screen coordinates, so a camera that moves under a still finger adds no
// distance.
void CrimeSceneDragListener::notePress(ruv::scene2d::InputEvent& event) {
    ruv::math::Vector2 p(event.getStageX(), event.getStageY());
    if (auto* stage = event.getStage()) stage->stageToScreenCoordinates(p);
    pressScreenX = p.x;
    pressScreenY = p.y;
    farthestMove = 0;
}

// A quick flick may have few drag events: what it is comes from how far the finger went.
void CrimeSceneDragListener::noteMove(ruv::scene2d::InputEvent& event) {
    ruv::math::Vector2 p(event.getStageX(), event.getStageY());
    float unitsPerPixel = 1;
    if (auto* stage = event.getStage()) {
        stage->stageToScreenCoordinates(p);
        const auto* viewport = stage->getViewport();
        if (viewport && viewport->getScreenWidth() > 0)
            unitsPerPixel = viewport->getWorldWidth() / static_cast<float>(viewport->getScreenWidth());
    }
    // The larger axis counts, not the diagonal. With a world 1000 wide on 2000 pixels, a move of
    // 30 by 40 pixels gives 40 * 0.5 = 20 units.
    const float moved = std::max(std::fabs(p.x - pressScreenX), std::fabs(p.y - pressScreenY)) * unitsPerPixel;
    // The maximum is kept, so a finger that returns to its starting point still made a drag.
    farthestMove = std::max(farthestMove, moved);
    if (farthestMove > getTapSquareSize()) gameObject->setDragging(true);
}

void CrimeSceneDragListener::increaseDragDeltaTime() {
    // Counts drag events, not time, so a finger that barely moves still turns into a drag after
    // enough of them. The comparison comes before the increment.
    if (dragDeltaTime == DRAG_THRESHOLD) gameObject->setDragging(true);
    ++dragDeltaTime;
}

}  // namespace velmoria::crime_scene
