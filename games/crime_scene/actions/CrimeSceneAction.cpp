/*
 * Keeps a map object's card at its picture's size and turns touches into the card's down, drag and
 * up actions. Sizes asked for by callers are overridden in setBounds and onCollision. The listener
 * follows one finger at a time and reads the object's dragging flag to decide whether a release
 * counts as a drop.
 */
#include "games/crime_scene/actions/CrimeSceneAction.h"

#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "games/crime_scene/actions/GameObject.h"

namespace velmoria::crime_scene {

class CrimeSceneAction::CardListener : public ruv::scene2d::InputListener {
public:
    explicit CardListener(CrimeSceneAction* card) : card(card) {}
    bool touchDown(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer, int32_t) override {
        if (heldPointer != NO_POINTER) return false;
        heldPointer = pointer;
        card->downAction(x, y, true);
        return true;
    }
    void touchDragged(ruv::scene2d::InputEvent&, float x, float y, int32_t pointer) override {
        if (pointer == heldPointer) card->dragAction(x, y);
    }
    void touchUp(ruv::scene2d::InputEvent&, float, float, int32_t pointer, int32_t) override {
        if (pointer != heldPointer) return;
        heldPointer = NO_POINTER;
        // Keeps the card, and this listener with it, alive should upAction let go of the last
        // other reference. The pointer is freed beforehand, so the next touch is accepted.
        ruv::Ref<CrimeSceneAction> held(card);
        if (card->gameObject && card->gameObject->isDragging()) card->upAction(false);
    }

private:
    static constexpr int32_t NO_POINTER = -1;
    CrimeSceneAction* card;  // the listener lives on the card
    int32_t heldPointer = NO_POINTER;
};

CrimeSceneAction::CrimeSceneAction(const ruv::String& texturePath, int32_t orderNumber, int32_t size,
                                   ui::IStripHost* game, int32_t actionNumber, GameObject* gameObject)
    : Action(texturePath, orderNumber, size, 0, 0, true, game, actionNumber), gameObject(gameObject),
      actionCardSize(size) {
    // The base constructor set the bounds through its own setBounds: apply the natural size now.
    setBounds(getX(), getY(), static_cast<float>(size), static_cast<float>(size));
}

void CrimeSceneAction::setBounds(float x, float y, float width, float height) {
    Action::setBounds(x, y, width, height);
    // The base call places the card, then the size goes back to the drawable's: asked for 200 by
    // 200, a 64 by 48 picture stays 64 by 48. Without a drawable the requested size stands.
    if (const auto& drawable = getDrawable()) setSize(drawable->getMinWidth(), drawable->getMinHeight());
}

void CrimeSceneAction::onCollision(int32_t collisionNumber, int32_t, int32_t) {
    Action::onCollision(collisionNumber, actionCardSize, actionCardSize);
}

void CrimeSceneAction::setDragListener() {
    dragListener = ruv::make<CardListener>(this);
    addListener(dragListener);
}

}  // namespace velmoria::crime_scene
