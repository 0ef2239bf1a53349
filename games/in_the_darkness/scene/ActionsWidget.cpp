/*
 * Builds the palette's cards and carries a card from a tap of the finger to the strip. A drag
 * lifts the card into the overlay, puts a fresh one in its slot and locks the palette; the drop
 * hands the card's texture and number to the strip and unlocks it again. In the tutorial the
 * unlocking goes step by step through one highlighted card, and after the last step the start
 * button takes over. An order number is the shared index into types, actions and the grid, so the
 * two vectors must stay parallel.
 */
#include "games/in_the_darkness/scene/ActionsWidget.h"

#include "app/ui/strip/ActionsStripWidget.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/scene/DaZozUvodudadAssets.h"

#include <cmath>

namespace velmoria::in_the_darkness {

namespace {
using ruv::make;
using ruv::Ref;
using ruv::scene2d::actions::Actions;
using Card = ui::actionwidget::Action;
constexpr int32_t EDGE = DaZozUvodudadGame::ACTION_SIZE_SMALLER;
constexpr int32_t CELL = EDGE + ActionsWidget::ACTION_OFFSET;

// Moves an actor into another group, keeping where it stands on the stage.
void reparentKeepingStagePosition(ruv::scene2d::Actor& actor, ruv::scene2d::Group& to) {
    // The actor's own corner is turned into stage coordinates while it still hangs in its old
    // group; after the removal that chain of parents is gone.
    ruv::math::Vector2 p(0, 0);
    actor.localToStageCoordinates(p);
    to.stageToLocalCoordinates(p);
    // Holds the actor while no group does, as the removal may drop the last other reference.
    Ref<ruv::scene2d::Actor> keep(&actor);
    actor.remove();
    actor.setPosition(p.x, p.y);
    to.addActor(keep);
}
}  // namespace

ActionsWidget::ActionsWidget(const DaZozUvodudadDifficulty& difficulty, ui::ActionsStripWidget& strip,
                             DaZozUvodudadGame& game)
    : difficulty(difficulty), strip(strip), game(game),
      types(DaZozUvodudadActionType::getActionTypesForGameDifficulty(difficulty)) {
    // Rounds up to full rows: 5 cards give (5 + 1) / 2 = 3 rows, 7 cards give 4. The gap after the
    // last row and column is taken off again.
    const int32_t n = static_cast<int32_t>(types.size());
    const float height = float((n + NUMBER_OF_COLUMNS - 1) / NUMBER_OF_COLUMNS * CELL - ACTION_OFFSET);
    // The size has to be set before the cards are made, because createAction measures its rows
    // down from getHeight().
    setSize(float(NUMBER_OF_COLUMNS * CELL - ACTION_OFFSET), height);
    backgroundLayer = make<ruv::scene2d::Group>();
    actionsLayer = make<ruv::scene2d::Group>();
    addActor(backgroundLayer);
    addActor(actionsLayer);
    if (auto region = game.getScreenTextureRegion(DaZozUvodudadAssets::BACKGROUND_ACTIONS)) {
        auto background = make<ruv::ui::Image>(region);
        // Scaled to the palette's height with the region's proportions kept, then centred, so it
        // may reach past both sides.
        const float w = height / float(region->getRegionHeight()) * float(region->getRegionWidth());
        background->setBounds((getWidth() - w) / 2, 0, w, height);
        backgroundLayer->addActor(background);
    }
    for (int32_t i = 0; i < n; ++i) actions.push_back(createAction(*types[size_t(i)], i));
    if (difficulty.isTutorial()) {
        tutorialArrowImage = make<ruv::ui::Image>(game.getScreenTextureRegion(DaZozUvodudadAssets::INFO_START_ARROW));
        tutorialArrowImage->setSize(START_ARROW_WIDTH, START_ARROW_HEIGHT);
        tutorialArrowImage->setVisible(false);
        tutorialArrowImage->addAction(Actions::forever(Actions::sequence(
            Actions::fadeIn(TUTORIAL_INFO_ARROW_BLINK_DURATION), Actions::fadeOut(TUTORIAL_INFO_ARROW_BLINK_DURATION))));
    }
}

ActionsWidget::~ActionsWidget() = default;

// Fills the grid from the top left, row by row: order number 3 lands in column 1 of the second
// row, one CELL below the top row. It leaves storing the card in actions to the caller.
Ref<Card> ActionsWidget::createAction(const DaZozUvodudadActionType& type, int32_t orderNumber) {
    const float x = float((orderNumber % NUMBER_OF_COLUMNS) * CELL);
    const float y = getHeight() - float(EDGE) - float((orderNumber / NUMBER_OF_COLUMNS) * CELL);
    auto card = make<Card>(type.getTexture(), orderNumber, EDGE, x, y, false, &game.getStripHost(), type.getActionNumber());
    card->addActionListener(this);
    card->setClickable();
    actionsLayer->addActor(card);
    return card;
}

void ActionsWidget::showActions() {
    if (difficulty.isTutorial()) game.showDimmer();
    for (size_t i = 0; i < actions.size(); ++i) {
        Ref<Card> card = actions[i];
        ui::ActionsStripWidget* s = &strip;
        // Card i appears after i * 0.15 s and gets its strip just then. The lambda holds its own
        // reference to the card.
        addAction(Actions::delay(START_ANIMATION_DELAY * float(i), Actions::run(ruv::backend::Runnable::of([card, s] {
                                     card->showWithAnimation();
                                     card->setActionsStripWidget(s);
                                 }))));
    }
    // One beat after the last card: with 7 cards the last appears at 0.9 s and this runs at 1.2 s.
    // It unlocks the palette or starts the first tutorial step.
    addAction(Actions::delay(START_ANIMATION_DELAY * float(actions.size() + 1),
                             Actions::run(ruv::backend::Runnable::of([this] {
                                 tryToPerformNextTutorialStep();
                                 game.setEventShowAnimationFinished();
                             }))));
}

void ActionsWidget::enableActions() {
    // In the tutorial a card is enabled by highliteAction alone, so the step order can't be
    // skipped.
    if (difficulty.isTutorial()) return;
    for (auto& card : actions) card->enable();
}

void ActionsWidget::disableActions() {
    for (auto& card : actions) card->disable();
}

void ActionsWidget::onActionDrag(Card* action) {
    // The slot in actions is overwritten below, so this reference keeps the dragged card alive
    // until the method ends.
    Ref<Card> taken(action);
    action->setVisible(false);
    reparentKeepingStagePosition(*action, game.getLayer(DaZozUvodudadGame::GameLayer::OVERLAY_LAYER));
    action->setVisible(true);
    for (auto& card : actions)
        if (card.get() == action) {
            const int32_t order = action->getOrderNumber();
            card = createAction(*types[size_t(order)], order);
            card->setActionsStripWidget(&strip);
            card->showWithAnimation();
            break;
        }
    // Locks the cards in the palette, the fresh one included. The dragged card has left actions by
    // now and is not touched.
    disableActions();
    if (tutorialArrowImage) tutorialArrowImage->remove();
}

void ActionsWidget::onActionDrop(Card* action, int32_t position) {
    game.triggerScenarioStepEvent(EVENT_DROP_DOWN);
    // A miss adds nothing and leaves the step number as it is, so the tutorial offers the same
    // card again.
    if (position != Card::NO_COLLISION_NUMBER) {
        strip.addSelectedAction(action->getTexturePath(), position, &game.getStripHost(), action->getActionNumber());
        ++currentTutorialStepNumber;
    }
    tryToPerformNextTutorialStep();
}

void ActionsWidget::tryToPerformNextTutorialStep() {
    if (!difficulty.isTutorial()) {
        enableActions();
        return;
    }
    const auto& steps = DaZozUvodudadGame::TUTORIAL_STEPS();
    if (currentTutorialStepNumber < static_cast<int32_t>(steps.size())) {
        highliteAction(*steps[size_t(currentTutorialStepNumber)]);
        return;
    }
    game.sendToFront(DaZozUvodudadGame::GameLayer::BUTTON_LAYER);
    game.disableStartButton(false);
    game.highliteStartButton(true);
}

// Takes the type's ordinal as index into actions, so the tutorial's cards must stand in ordinal
// order. An ordinal past the end highlights nothing.
void ActionsWidget::highliteAction(const DaZozUvodudadActionType& type) {
    if (type.ordinal() >= static_cast<int32_t>(actions.size())) return;
    Card& card = *actions[size_t(type.ordinal())];
    card.enable();
    auto& overlay = game.getLayer(DaZozUvodudadGame::GameLayer::OVERLAY_LAYER);
    if (tutorialArrowImage) {
        tutorialArrowImage->remove();
        // The arrow goes into the card's own layer first, so that the card's coordinates can be
        // used as they are, and is then lifted to the overlay. This must come before the card
        // itself is moved there.
        actionsLayer->addActor(tutorialArrowImage);
        tutorialArrowImage->setPosition(card.getX() + card.getWidth() + START_ARROW_X_OFFSET,
                                        card.getY() - card.getHeight() / 2 + START_ARROW_Y_OFFSET);
        reparentKeepingStagePosition(*tutorialArrowImage, overlay);
        tutorialArrowImage->setVisible(true);
    }
    reparentKeepingStagePosition(card, overlay);
}

}  // namespace velmoria::in_the_darkness
