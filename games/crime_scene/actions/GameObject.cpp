/*
 * Ties a map object to the card that shows it and answers that card's events: a drag swaps in the
 * card picture, and a drop either lays the card on the strip or brings an object back. The object
 * holds the card and the card reports to the object, so the two are linked once the card is built
 * and parted in the destructor. What a drop does depends on the slot, on the dragging flag and on
 * what the host calls highlighted.
 */
#include "games/crime_scene/actions/GameObject.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/actions/CrimeSceneAction.h"
#include "games/crime_scene/actions/DesktopCrimeSceneAction.h"
#include "games/crime_scene/gameobject/GameObjectType.h"

namespace velmoria::crime_scene {

namespace {
constexpr float CARD_SIZE = 100;
}

GameObject::GameObject(CrimeSceneHost* crimeSceneGame, const GameObjectType& type, ui::Position mapPosition)
    : crimeSceneGame_(crimeSceneGame), type_(&type), mapPosition_(mapPosition) {}

CrimeSceneAction* GameObject::getAction() const { return action_.get(); }

GameObject::GameObject(ui::ActionsStripWidget* strip, CrimeSceneHost* crimeSceneGame, ui::IStripHost* pictures,
                       const GameObjectType& type, int32_t size, ui::Position mapPosition)
    : pictures_(pictures), crimeSceneGame_(crimeSceneGame), type_(&type), mapPosition_(mapPosition) {
    if (shell::VelmoriaSettings::isRunningOnMobileDevice())
        action_ = ruv::make<CrimeSceneAction>(type.getResource(), 0, size, pictures, type.getActionNumber(), this);
    else
        action_ = ruv::make<DesktopCrimeSceneAction>(type.getResource(), 0, size, pictures, type.getActionNumber(), this);
    // The base card installed its own touch handling while being built.
    action_->clearListeners();
    action_->setDragListener();
    action_->addActionListener(this);
    action_->setActionsStripWidget(strip);
    action_->setClickable();
    action_->setPosition(static_cast<float>(mapPosition.getX()), static_cast<float>(mapPosition.getY()));
    addActor(action_);
}

GameObject::~GameObject() {
    // Something else may still hold the card, as its listener does during a release, and it must
    // not report to an object that is gone.
    if (action_) action_->removeActionListener(this);
}

void GameObject::changeToCardDrawable() {
    if (!action_ || !pictures_) return;
    action_->setDrawable(
        ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(pictures_->getScreenTextureRegion(type_->getActionTexturePath())));
    action_->setSize(CARD_SIZE, CARD_SIZE);
}

void GameObject::resetPosition() {
    ruv::Ref<GameObject> self(this);
    // Named before the drop below, because with dragging still set onActionDrop asks the host for
    // the highlighted object and creates a new one of that type.
    crimeSceneGame_->setHighlightedGameObject(self);
    crimeSceneGame_->highlightGameObject(this);
    if (action_) onActionDrop(action_.get(), ui::actionwidget::Action::NO_COLLISION_NUMBER);
}

void GameObject::onActionDrop(ui::actionwidget::Action* action, int32_t slot) {
    crimeSceneGame_->triggerScenarioStep(EVENT_DROP_DOWN);
    const GameObjectType* cardType = GameObjectType::getGameObjectTypeForActionNumber(action->getActionNumber());
    if (slot == ui::actionwidget::Action::NO_COLLISION_NUMBER) {
        GameObject* held = crimeSceneGame_->getHighlightedGameObject();
        if (dragging_ && held) {
            auto again = crimeSceneGame_->createGameObject(held->getGameObjectType());
            again->changeToCardDrawable();
            crimeSceneGame_->highlightGameObject(again.get());
        } else {
            // Without a drag, or with nothing highlighted, a new object of the card's type goes
            // back through the host; an unknown action number adds none.
            if (cardType) crimeSceneGame_->addGameObject(crimeSceneGame_->createGameObject(*cardType));
            crimeSceneGame_->setDimmerVisible(false);
        }
        if (!crimeSceneGame_->isStripFull()) crimeSceneGame_->setStartButtonEnabled(false);
        return;
    }
    // A card already on the strip is not laid twice, yet the button and the dimmer below are still
    // brought up to date.
    if (cardType && !crimeSceneGame_->isActionAdded(action->getActionNumber()))
        crimeSceneGame_->addCardToStrip(*cardType, slot);
    // Asked after the card is laid, so the one that fills the last slot already enables the
    // button.
    if (crimeSceneGame_->isStripFull()) crimeSceneGame_->setStartButtonEnabled(true);
    crimeSceneGame_->setDimmerVisible(false);
}

}  // namespace velmoria::crime_scene
