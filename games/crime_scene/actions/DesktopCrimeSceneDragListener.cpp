#include "games/crime_scene/actions/DesktopCrimeSceneDragListener.h"

#include "engine/scene2d/InputEvent.h"
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/actions/GameObject.h"

namespace velmoria::crime_scene {

bool DesktopCrimeSceneDragListener::touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer,
                                              int32_t button) {
    if (button == RIGHT_MOUSE_BUTTON) return false;
    if (heldPointer != NO_POINTER) return false;
    DragListener::touchDown(event, x, y, pointer, button);
    heldPointer = pointer;
    notePress(event);
    lastRecordedTouchDown = ui::Touch::now();
    // Taken only once the press is held: a double click leaves the object where it stands.
    const float stageX = event.getStageX(), stageY = event.getStageY();
    CrimeSceneHost* game = crimeSceneGame;
    ruv::WeakRef<GameObject> object(gameObject);
    timer.later(DELAY, [game, object, stageX, stageY] {
        if (auto o = object.lock()) game->resolveClickOnGameObject(o.get(), stageX, stageY);
    });
    return true;
}

void DesktopCrimeSceneDragListener::touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer,
                                            int32_t button) {
    if (pointer != heldPointer) return;
    // Touch records are made here from the kept times: a record holds its actor, and the
    // object holds this listener.
    ruv::Ref<ruv::scene2d::Actor> actor(gameObject);
    const ui::Touch up(actor, ui::Touch::now());
    const ui::Touch down(actor, lastRecordedTouchDown.value_or(0));
    // A press that moved far enough is a drag however quick it was.
    if (!lastRecordedTouchDown || gameObject->isDragging() || !ui::Touch::isTap(&up, &down)) {
        CrimeSceneDragListener::touchUp(event, x, y, pointer, button);
        return;
    }
    DragListener::touchUp(event, x, y, pointer, button);
    heldPointer = NO_POINTER;
    ruv::Ref<GameObject> held(gameObject);
    const ui::Touch lastTap(actor, lastRecordedTap.value_or(0));
    if (lastRecordedTap && ui::Touch::isDoubleTap(&lastTap, &up)) {
        lastRecordedTap.reset();
        timer.cancel();
        crimeSceneGame->addGameObjectToStrip(gameObject);
        crimeSceneGame->resetHighLightLayer();
    } else {
        lastRecordedTap = up.getTime();
        CrimeSceneHost* game = crimeSceneGame;
        ruv::WeakRef<GameObject> object(gameObject);
        timer.later(DELAY, [game, object] {
            auto o = object.lock();
            if (!o) return;
            o->changeToCardDrawable();
            game->setHighlightedGameObject(o);
            game->highlightGameObject(o.get());
        });
    }
    gameObject->setDragging(false);
    resetDragDeltaTime();
}

}  // namespace velmoria::crime_scene
