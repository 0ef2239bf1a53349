#include "games/crime_scene/actions/GameObject.h"

#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/gameobject/GameObjectType.h"

namespace velmoria::crime_scene {

void GameObject::onActionDrop(ui::actionwidget::Action* action, int32_t slot) {
    crimeSceneGame_->triggerScenarioStep(EVENT_DROP_DOWN);
    const GameObjectType* cardType = GameObjectType::getGameObjectTypeForActionNumber(action->getActionNumber());
    if (slot == ui::actionwidget::Action::NO_COLLISION_NUMBER) {
        GameObject* held = crimeSceneGame_->getHighlightedGameObject();
        if (dragging_ && held) {
            auto again = crimeSceneGame_->createGameObject(held->getGameObjectType());
            crimeSceneGame_->highlightGameObject(again.get());
        } else {
            if (cardType) crimeSceneGame_->addGameObject(crimeSceneGame_->createGameObject(*cardType));
            crimeSceneGame_->setDimmerVisible(false);
        }
        if (!crimeSceneGame_->isStripFull()) crimeSceneGame_->setStartButtonEnabled(false);
        return;
    }
    if (cardType && !crimeSceneGame_->isActionAdded(action->getActionNumber()))
        crimeSceneGame_->addCardToStrip(*cardType, slot);
    if (crimeSceneGame_->isStripFull()) crimeSceneGame_->setStartButtonEnabled(true);
    crimeSceneGame_->setDimmerVisible(false);
}

}  // namespace velmoria::crime_scene
