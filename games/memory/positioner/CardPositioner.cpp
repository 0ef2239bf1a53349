/*
 * Runs the answering phase of the memory game: shuffled cards wait in a strip at the top of the
 * view, the player drags them onto number cards, and the result is judged. A round goes through
 * prepare, prepareObjectsForPlayer and evaluate, in that order, since each step uses lists the one
 * before has filled. In between, a drag listener per card reports to the positioner, which keeps
 * cardsInWidget_ in left-to-right order and gives every card a home position to return to. The
 * bonus variant adds extra objects to the room that must be tapped, and ties the done button to
 * both tasks.
 */
#include "games/memory/positioner/CardPositioner.h"

#include "app/shell/Log.h"
#include "app/ui/drag/Touch.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/utils/lang/Class.h"

#include <algorithm>

namespace velmoria::games::memory {

using game_objects::GameObject;
using ruv::Ref;
using ruv::String;

namespace {

const char16_t* const PUT_FIX = u"common/sfx/put_fix.mp3";
const char16_t* const OBJECT_BACK = u"common/sfx/object_back.mp3";
const char16_t* const OBJECT_OUT = u"common/sfx/object_out_of_position.mp3";
const char16_t* const OBJECT_BACK2 = u"common/sfx/object_back2.mp3";

void logNull(const char16_t* text) { shell::Log::err(ruv::Class::of<MediumHardObjectPositioner>(), String(text)); }

class MoveCardsListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit MoveCardsListener(MediumHardObjectPositioner& positioner) : positioner_(&positioner) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        positioner_->moveCardsLeft();
    }

private:
    // The positioner lives for the process.
    MediumHardObjectPositioner* positioner_;
};

float rightEdge(const ruv::scene2d::Actor& a) { return a.getX() + a.getWidth(); }

// A card laid on a number card stands on it; a tall one laid on a number card high on the
// wall would reach past the view's top, where no finger can take it back, so it stands
// lower, still over its number card.
void layOnNumberCard(ruv::scene2d::Actor& card, const ruv::scene2d::Actor& number, float viewTop) {
    // The card's middle goes on the number card's right edge, and its mid-height on the number
    // card's top. A number card 60 high and a card 90 high give 60 - 45 = 15, so the card starts
    // 15 above the number card's bottom. For a card 200 high the term is negative, and the max
    // keeps its foot level with the number card's.
    const float y = number.getY() + std::max(0.0f, number.getHeight() - card.getHeight() / 2);
    card.setPosition(rightEdge(number) - card.getWidth() / 2, std::min(y, viewTop - card.getHeight()));
}

}  // namespace

// ---- the strip's arrow ---------------------------------------------------------------------

CardWidget::CardWidget(MediumHardObjectPositioner& positioner, MemoryPositionerHost& game,
                       const ruv::ui::Image& stripImage, float x, float y, float width, float height) {
    // The button has to exist before place() runs, because place() sets its bounds.
    moveCardsButton_ = ruv::make<ui::VelmoriaButton>(String(), false, game.getMemoryRegion(u"gfx/move_cards_button"),
                                                      game.getMemoryRegion(u"gfx/move_cards_button_pressed"),
                                                      Ref<ruv::g2d::TextureRegion>(),
                                                      game.getMemoryRegion(u"gfx/move_cards_button_disabled"));
    moveCardsButton_->adaptiveSizePositionFix(false);
    moveCardsButton_->adjustSize(false);
    place(stripImage, x, y, width, height);
    moveCardsButton_->setEnabled(true);
    moveCardsButton_->setInputListener(ruv::make<MoveCardsListener>(positioner));
    // The arrow starts disabled; setButtonClickableIfNeeded enables it once a card reaches past
    // it.
    moveCardsButton_->setEnabled(false);
    addActor(moveCardsButton_);
}

CardWidget::~CardWidget() = default;

// Shared by the constructor and viewResized. The button is measured from the strip image, so the
// image must already have its new position and size when this is called.
void CardWidget::place(const ruv::ui::Image& stripImage, float x, float y, float width, float height) {
    setBounds(x, y, width, height);
    const float buttonHeight = stripImage.getHeight() * MOVE_BUTTON_SCALE;
    moveCardsButton_->setButtonBounds(
        stripImage.getX() + stripImage.getWidth() - BUTTON_OFFSET_X - MOVE_CARDS_BUTTON_WIDTH,
        stripImage.getImageY() + MOVE_BUTTON_Y_OFFSET * stripImage.getHeight(), MOVE_CARDS_BUTTON_WIDTH,
        buttonHeight);
}

// The limit for strip cards: one whose right edge lies beyond this x is hidden, and its presence
// turns the arrow on.
float CardWidget::getRightArrayX() const { return moveCardsButton_->getX() - BUTTON_OFFSET_X; }

void CardWidget::setRightArrayClickable(bool clickable) { moveCardsButton_->setEnabled(clickable); }

// ---- medium and hard -------------------------------------------------------------------------

MediumHardObjectPositioner::MediumHardObjectPositioner() = default;
MediumHardObjectPositioner::~MediumHardObjectPositioner() = default;

// The object is built at (left, bottom) with (x, y) as its offsets, then put at the game position
// it worked out from them. It stays invisible until the player's turn. The group and the returned
// reference both refer to the same object, so the caller can keep it in its own list.
Ref<GameObject> MediumHardObjectPositioner::makeHiddenObject(MemoryPositionerHost& game, const GameObjects& row,
                                                             float left, float bottom, float x, float y,
                                                             ruv::scene2d::Group& group) {
    auto object = ruv::make<GameObject>(game, row, left, bottom, x, y);
    object->setWidthAndHeight(object->getWidth(), object->getHeight());
    object->setName(row.getObjectName());
    object->setPosition(object->getGameObjectX(), object->getGameObjectY());
    object->setVisible(false);
    group.addActor(object);
    return object;
}

std::vector<const GameObjects*> MediumHardObjectPositioner::selectedRows() const {
    std::vector<const GameObjects*> rows;
    for (const auto& object : movableGameObjects_) rows.push_back(&object->getDefinition());
    return rows;
}

// Movable objects come first, then the other rows; the bonus choice takes this as everything
// already standing in the room.
std::vector<const GameObjects*> MediumHardObjectPositioner::roomRows() const {
    std::vector<const GameObjects*> rows = selectedRows();
    rows.insert(rows.end(), otherRows_.begin(), otherRows_.end());
    return rows;
}

void MediumHardObjectPositioner::prepare(MemoryPositionerHost& game) {
    game_ = &game;
    // Listeners of the previous round come off while dragListeners_ still names their cards,
    // before the lists are rebuilt.
    removeDragListeners();
    initGroupsAndLists(game);
    cardsInWidget_.clear();
    shuffledObjectCards_.clear();
    shuffleAndSelectObjects(game);
    // Confusing objects join the list before the shuffle, so they are spread among the other cards
    // instead of ending up last in the strip.
    for (const GameObjects* row : confusingObjects_)
        listOfObjectCards_.push_back(makeHiddenObject(game, *row, game.getViewportLeft(), game.getViewportBottom(), 0,
                                                      0, *confusingObjectGroup_));
    shuffleCardObjects(listOfObjectCards_);
}

void MediumHardObjectPositioner::shuffleAndSelectObjects(MemoryPositionerHost& game) {
    std::vector<const GameObjects*> candidates = schuffleAndSelectOtherAndSelected(game);
    confusingObjects_ =
        chooseConfusingObjects(selectedRows(), candidates, difficulty_->getNumberOfConfusingObjects());
}

// Draws without putting back: a random card moves from the list into the next slot, so none
// appears twice and the caller's list is used up. With 5 movable and 3 confusing objects there are
// 8 slots; if just 7 cards are given, the last slot stays null, and the later loops have to skip
// it.
void MediumHardObjectPositioner::shuffleCardObjects(std::vector<Ref<GameObject>>& cards) {
    const size_t slots = static_cast<size_t>(difficulty_->getNumberOfConfusingObjects()) + movableGameObjects_.size();
    shuffledObjectCards_.assign(slots, nullptr);
    for (size_t i = 0; i < slots && !cards.empty(); ++i) {
        const auto index = static_cast<size_t>(MemoryRandom::nextInt(static_cast<int32_t>(cards.size())));
        shuffledObjectCards_[i] = cards[index];
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

Ref<ruv::scene2d::Group> MediumHardObjectPositioner::addOtherButtonsAndWidgets(MemoryPositionerHost& game) {
    auto group = ruv::make<ruv::scene2d::Group>();
    cardWidgetImage_ = ruv::make<ruv::ui::Image>(game.getMemoryRegion(u"gfx/card_widget"));
    cardWidgetImage_->setSize(CARD_WIDGET_WIDTH, CARD_WIDGET_HEIGHT);
    placeStripImage(game);
    // The strip image is sized and placed first, because the widget's constructor derives the
    // arrow button's bounds from it.
    cardWidget_ = ruv::make<CardWidget>(*this, game, *cardWidgetImage_, game.getViewportLeft(),
                                        game.getViewportTop() - CARD_WIDGET_HEIGHT, game.getViewportWidth(),
                                        CARD_WIDGET_HEIGHT);
    cardWidgetImage_->setVisible(false);
    cardWidget_->setVisible(false);
    // The image is added before the widget so that the arrow is drawn over it.
    group->addActor(cardWidgetImage_);
    group->addActor(cardWidget_);
    return group;
}

void MediumHardObjectPositioner::placeStripImage(MemoryPositionerHost& game) {
    cardWidgetImage_->setPosition(game.getViewportLeft() + (game.getSceneWidth() - CARD_WIDGET_WIDTH) / 2,
                                  game.getViewportTop() - CARD_WIDGET_HEIGHT);
}

void MediumHardObjectPositioner::viewResized(MemoryPositionerHost& game) {
    // A resize may come before the strip has been built; there is nothing to move then.
    if (!cardWidgetImage_ || !cardWidget_) return;
    // The old position is read before placeStripImage overwrites it, as the shift below is the
    // difference between the two.
    const float x = cardWidgetImage_->getX(), y = cardWidgetImage_->getY();
    placeStripImage(game);
    cardWidget_->place(*cardWidgetImage_, game.getViewportLeft(), game.getViewportTop() - CARD_WIDGET_HEIGHT,
                       game.getViewportWidth(), CARD_WIDGET_HEIGHT);
    // A card on a number card stays there, under the new top.
    for (const auto& card : shuffledObjectCards_) {
        if (!card || !card->isFixed()) continue;
        for (const auto& number : getNumberCards())
            if (number && number->getCardNumber() == card->getFixedToCardId())
                layOnNumberCard(*card, *number, game.getViewportTop());
    }
    // The strip's shift is passed on to its cards. If the view's top drops from 800 to 760, dy is
    // -40 and the strip cards move down by 40, keeping their order and spacing.
    const float dx = cardWidgetImage_->getX() - x, dy = cardWidgetImage_->getY() - y;
    if (dx == 0 && dy == 0) return;
    for (const auto& card : cardsInWidget_) card->moveBy(dx, dy);
    // Homes move for cards outside the strip too, so one now on a number card still returns to the
    // strip's new place.
    for (const auto& card : shuffledObjectCards_)
        if (card) card->setCardInitPosition(card->getGameObjectCardX() + dx, card->getGameObjectCardY() + dy);
    setButtonClickableIfNeeded(cardWidget_->getRightArrayX());
    checkWidgetCardsVisibility();
}

void MediumHardObjectPositioner::prepareObjectsForPlayer(MemoryPositionerHost& game) {
    cardWidget_->setVisible(true);
    cardWidgetImage_->setVisible(true);
    moveObjectsToCardWidget(game);
}

void MediumHardObjectPositioner::moveObjectsToCardWidget(MemoryPositionerHost& game) {
    float x = cardWidgetImage_->getX() + CARD_OFFSET;
    const float y = cardWidget_->getY() + OBJECT_CARD_OFFSET_Y;
    cardsInWidget_.clear();
    dragListeners_.clear();
    for (const auto& card : shuffledObjectCards_) {
        if (!card) {
            logNull(u"Shuffled game object is null!");
            continue;
        }
        // The switch to the card picture comes before the width is read for the next card's x.
        card->changeObjectToCard();
        card->setPosition(x, y);
        card->setCardInitPosition(x, y);
        x += card->getWidth() + OBJECT_CARD_OFFSET_X;
        card->setVisible(true);
        auto listener = ruv::make<MemoryDragActorListener>(*this, game, *card);
        card->addListener(listener);
        // Card and listener are kept as a pair, since removeDragListeners needs both to undo
        // addListener.
        dragListeners_.emplace_back(card, listener);
        cardsInWidget_.push_back(card);
        // Cards that do not fit before the arrow are hidden again here; they still hold their
        // place in the row and show once the row moves left.
        cardVisible(*card);
    }
    setButtonClickableIfNeeded(cardWidget_->getRightArrayX());
}

// A card is shown whole or not at all. With the limit at 700, a card at 620 that is 90 wide ends
// at 710 and is hidden; at 610 it ends exactly at 700 and is shown.
void MediumHardObjectPositioner::cardVisible(GameObject& card) const {
    card.setVisible(rightEdge(card) <= cardWidget_->getRightArrayX());
}

void MediumHardObjectPositioner::checkWidgetCardsVisibility() {
    for (const auto& card : cardsInWidget_) {
        if (!card) {
            logNull(u"Card in widget is null!");
            continue;
        }
        cardVisible(*card);
    }
}

// One card past the limit is enough. The test uses positions and not visibility, so it must run
// after cards have been moved.
void MediumHardObjectPositioner::setButtonClickableIfNeeded(float arrowLimit) {
    bool beyond = false;
    for (const auto& card : cardsInWidget_)
        if (card && rightEdge(*card) > arrowLimit) beyond = true;
    cardWidget_->setRightArrayClickable(beyond);
}

// Turns the row like a wheel: the first card goes behind the last, then the row moves left by one
// card. With cards 90 wide, a gap of 10 and x at 10, 110 and 210, the first goes to 310, and the
// shift by 100 leaves it at 210 with the others at 10 and 110. Each card shifts by its own width,
// so the spacing holds for cards of equal width.
void MediumHardObjectPositioner::moveCardsLeft() {
    if (cardsInWidget_.empty()) return;
    Ref<GameObject> first = cardsInWidget_.front();
    cardsInWidget_.erase(cardsInWidget_.begin());
    if (!cardsInWidget_.empty()) {
        const GameObject& last = *cardsInWidget_.back();
        first->setPosition(rightEdge(last) + OBJECT_CARD_OFFSET_X, last.getY());
    }
    cardsInWidget_.push_back(first);
    for (const auto& card : cardsInWidget_) {
        card->setX(card->getX() - (card->getWidth() + OBJECT_CARD_OFFSET_X));
        // The home follows the card; otherwise a card dropped later would return to where it stood
        // before the turn.
        card->setCardInitPosition(card->getX(), card->getY());
    }
    setButtonClickableIfNeeded(cardWidget_->getRightArrayX());
    checkWidgetCardsVisibility();
}

// Picks the sound of a failed drop; the card returns to the strip either way. The 100 units below
// the strip count as inside, and the borders themselves do not.
bool MediumHardObjectPositioner::isObjectInCardWidget(float x, float y) const {
    const auto& w = *cardWidget_;
    return x > w.getX() && x < w.getX() + w.getWidth() && y > w.getY() - 100 && y < w.getY() + w.getHeight();
}

// A card is out once its mid-height sinks below the strip, or its left edge passes the strip
// image's left side or the arrow limit. Dragging it upwards does not count.
bool MediumHardObjectPositioner::isObjectOutOfCardWidget(GameObject& card) {
    const float limit = cardWidget_->getRightArrayX();
    const bool out = card.getY() + card.getHeight() / 2 < cardWidget_->getY() || card.getX() < cardWidgetImage_->getX() ||
                     card.getX() > limit;
    if (out) setButtonClickableIfNeeded(limit);
    return out;
}

// Finds the number card through the id stored in the card. A card that is not fixed is left as it
// is, so callers need not check first.
void MediumHardObjectPositioner::checkAndUnfixToCard(GameObject& card) {
    if (!card.isFixed()) return;
    for (const auto& number : numberCards_)
        if (number->isFixedObject() && number->getCardNumber() == card.getFixedToCardId()) {
            number->unfixObject();
            return;
        }
}

// Takes the card out of the strip and closes the gap: each card to its right takes over its left
// neighbour's home, and the removed card gets the last home, now free. With A, B, C at 10, 110,
// 210, removing A puts B at 10, C at 110 and A's home at 210, and returns B. The caller keeps that
// neighbour to put the card back before it; null means there was none.
GameObject* MediumHardObjectPositioner::moveRightCards(GameObject& card) {
    auto it = std::find_if(cardsInWidget_.begin(), cardsInWidget_.end(),
                           [&](const Ref<GameObject>& c) { return c.get() == &card; });
    if (it == cardsInWidget_.end()) {
        // Not in the strip (fetched from a number card): it takes the last card's place.
        if (!cardsInWidget_.empty())
            card.setCardInitPosition(cardsInWidget_.back()->getGameObjectCardX(),
                                     cardsInWidget_.back()->getGameObjectCardY());
        checkWidgetCardsVisibility();
        return nullptr;
    }
    GameObject* first = nullptr;
    float vacatedX = card.getGameObjectCardX(), vacatedY = card.getGameObjectCardY();
    for (auto next = it + 1; next != cardsInWidget_.end(); ++next) {
        GameObject& moving = **next;
        // The card's own home is saved before it is overwritten, because the next card moves into
        // it.
        const float ownX = moving.getGameObjectCardX(), ownY = moving.getGameObjectCardY();
        moving.setPosition(vacatedX, vacatedY);
        moving.setCardInitPosition(vacatedX, vacatedY);
        vacatedX = ownX;
        vacatedY = ownY;
        if (first == nullptr) first = &moving;
    }
    cardsInWidget_.erase(it);
    // Runs after the shift, so a card that has just slid in front of the arrow becomes visible.
    checkWidgetCardsVisibility();
    card.setCardInitPosition(vacatedX, vacatedY);
    return first;
}

// Undoes the closing of the gap: the target and the cards after it move right to open a slot. With
// B at 10 and C at 110, widths of 90 and a gap of 10, B goes to 110 and C to 210. The returned
// index is where the card must be inserted to stand before the target; for a target not in the
// strip it is the end of the list.
size_t MediumHardObjectPositioner::moveRightCardsRight(GameObject& target) {
    auto it = std::find_if(cardsInWidget_.begin(), cardsInWidget_.end(),
                           [&](const Ref<GameObject>& c) { return c.get() == &target; });
    const auto index = static_cast<size_t>(it - cardsInWidget_.begin());
    if (it == cardsInWidget_.end()) return index;
    // Both values are read before the loop, since the target is the first card it moves.
    const float y = target.getY();
    float x = rightEdge(target) + OBJECT_CARD_OFFSET_X;
    for (; it != cardsInWidget_.end(); ++it) {
        GameObject& moving = **it;
        moving.setPosition(x, y);
        moving.setCardInitPosition(x, y);
        x = rightEdge(moving) + OBJECT_CARD_OFFSET_X;
    }
    return index;
}

// Three ways back. Append without a target puts the card at the end of the strip; a target puts it
// in front of that card; with neither, the card never left the list and just returns to its home.
void MediumHardObjectPositioner::unfixAndReturnObject(GameObject& card, bool append, GameObject* target) {
    checkAndUnfixToCard(card);
    Ref<GameObject> self(&card);
    float x = card.getGameObjectCardX(), y = card.getGameObjectCardY();
    if (append && target == nullptr) {
        if (!cardsInWidget_.empty()) {
            const GameObject& last = *cardsInWidget_.back();
            // goBackToCardWidget goes one card further for an appended card, so this is the last
            // home plus the gap alone. A last home of 110 and a gap of 10 give 120, and 90 more
            // makes 210, the next free slot.
            x = last.getGameObjectCardX() + OBJECT_CARD_OFFSET_X;
            y = last.getGameObjectCardY();
        } else {
            // An empty strip: the card lands in the first slot.
            x = cardWidgetImage_->getX() + CARD_OFFSET - static_cast<float>(GameObject::CARD_SIZE);
            y = cardWidget_->getY() + OBJECT_CARD_OFFSET_Y;
        }
        cardsInWidget_.push_back(self);
    } else if (target != nullptr) {
        x = target->getGameObjectCardX();
        card.setCardInitPosition(x, y);
        const size_t index = moveRightCardsRight(*target);
        cardsInWidget_.insert(cardsInWidget_.begin() + static_cast<std::ptrdiff_t>(index), self);
    }
    card.goBackToCardWidget(x, y, append, target);
    checkWidgetCardsVisibility();
    setButtonClickableIfNeeded(cardWidget_->getRightArrayX());
}

// This and the next method are hooks for the drag listener; here full number cards alone are
// enough for the done button, while the bonus game also asks for the extra objects.
void MediumHardObjectPositioner::allPositionsHaveObjects(MemoryPositionerHost& game) { game.enableDoneButton(); }

void MediumHardObjectPositioner::allPositionsDoesntHaveObjects(MemoryPositionerHost& game) {
    game.disableDoneButton();
}

// Called when the card has already left the strip list, so the arrow is judged by the cards still
// there.
void MediumHardObjectPositioner::objectFixed() {
    setButtonClickableIfNeeded(cardWidget_->getRightArrayX());
    if (game_) game_->triggerMemoryScenarioStep(String(SCENARIO_DROP_EVENT));
}

void MediumHardObjectPositioner::removeDragListeners() {
    for (const auto& [card, listener] : dragListeners_) card->removeListener(listener);
    dragListeners_.clear();
}

void MediumHardObjectPositioner::evaluate(MemoryPositionerHost& game) {
    // Dragging ends before judging, so the number cards cannot change while they are counted.
    removeDragListeners();
    // Adds to the mistakes already counted in the game instead of replacing them.
    game.setMistakes(game.getMistakes() + judgeNumberCards(numberCards_));
}

// ---- the drag of one card ------------------------------------------------------------------------

MemoryDragActorListener::MemoryDragActorListener(MediumHardObjectPositioner& positioner, MemoryPositionerHost& game,
                                                 GameObject& card)
    : DragActorListener(&card, true, ruv::make<DragListenerAdapter>()), positioner_(&positioner), game_(&game),
      gameObject_(&card) {}

MemoryDragActorListener::~MemoryDragActorListener() = default;

bool MemoryDragActorListener::touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer,
                                        int32_t button) {
    // A second finger is refused before anything changes: freeing the number card here
    // would leave the done button enabled over an empty card.
    if (pointer != 0 || button != 0) return false;
    lastRecordedTouchDown_ = ruv::make<ui::Touch>(Ref<ruv::scene2d::Actor>(gameObject_), ui::Touch::now());
    // The number card is freed at the touch, not at the drop. isObjectCloseToCard passes over
    // taken number cards, so without this a card could not be put back on the one it came from.
    positioner_->checkAndUnfixToCard(*gameObject_);
    return DragActorListener::touchDown(event, x, y, pointer, button);
}

void MemoryDragActorListener::touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) {
    if (pointer != 0) return;
    // Runs once per drag, guarded by moved_, because moveRightCards takes the card out of the
    // list. The test comes before the base class handles this event, so it sees the position left
    // by the previous one.
    if (!moved_ && positioner_->isObjectOutOfCardWidget(*gameObject_)) {
        dragged_ = true;
        gameObject_->changeObjectToObject();
        rightCard_ = positioner_->moveRightCards(*gameObject_);
        moved_ = true;
    }
    DragActorListener::touchDragged(event, x, y, pointer);
}

void MemoryDragActorListener::touchUp(ruv::scene2d::InputEvent& event, float, float, int32_t pointer, int32_t button) {
    if (pointer != 0 || button != 0) return;
    event.stop();
    GameObject& card = *gameObject_;
    if (NumberCardGroup* number = isObjectCloseToCard(card)) {
        game_->playMemorySound(String(PUT_FIX));
        auto up = ruv::make<ui::Touch>(Ref<ruv::scene2d::Actor>(gameObject_), ui::Touch::now());
        // A tap near a free number card does not lay the card there. The first tap is remembered,
        // and a second that makes a double tap sends the card to the end of the strip.
        lastTapValid_ = ui::Touch::isTap(lastRecordedTouchDown_.get(), up.get());
        if (lastTapValid_) {
            if (lastRecordedTap_ && ui::Touch::isDoubleTap(lastRecordedTap_.get(), up.get())) {
                positioner_->unfixAndReturnObject(card, true, nullptr);
                // Cleared so that a third quick tap starts a new pair.
                lastRecordedTap_ = nullptr;
            } else {
                lastRecordedTap_ = up;
            }
        } else {
            if (!dragged_) {
                // Dropped without ever leaving the strip (a number card just below it):
                // it leaves the strip now, as a dragged card would have.
                card.changeObjectToObject();
                positioner_->moveRightCards(card);
            }
            number->fixObjectWithId(Ref<GameObject>(gameObject_));
            layOnNumberCard(card, *number, game_->getViewportTop());
            // This id is what checkAndUnfixToCard and viewResized later use to find the number
            // card again.
            card.setFixedToCardId(number->getCardNumber());
            positioner_->objectFixed();
        }
    } else {
        if (positioner_->isObjectInCardWidget(card.getX(), card.getY())) {
            game_->playMemorySound(String(OBJECT_BACK));
        } else {
            game_->playMemorySound(String(OBJECT_OUT));
            game_->playMemorySound(String(OBJECT_BACK2));
        }
        // A card that never left the strip passes false and null here and returns to its home; one
        // dragged out goes back in front of its old right neighbour, or to the end if it had none.
        positioner_->unfixAndReturnObject(card, dragged_, rightCard_);
    }
    // Checked after every handled release, since the touch may have emptied a number card that was
    // full before.
    if (checkIfAllPositionsHasObjects())
        positioner_->allPositionsHaveObjects(*game_);
    else
        positioner_->allPositionsDoesntHaveObjects(*game_);
    // The drag's state is reset for the next touch. lastRecordedTap_ is left out on purpose of
    // pairing: it has to outlive the release for a double tap to be seen.
    dragged_ = false;
    moved_ = false;
    rightCard_ = nullptr;
    lastRecordedTouchDown_ = nullptr;
}

bool MemoryDragActorListener::checkIfAllPositionsHasObjects() const {
    const auto& numberCards = positioner_->getNumberCards();
    return std::all_of(numberCards.begin(), numberCards.end(),
                       [](const Ref<NumberCardGroup>& n) { return n->isFixedObject(); });
}

// Two free number cards close together both catch a card between them: the one whose
// middle lies nearest the card's takes it (the first in card-number order on a tie), not
// simply the first, which took a card laid squarely on the other.
NumberCardGroup* MemoryDragActorListener::isObjectCloseToCard(const GameObject& card) const {
    // Sideways the centres are compared, but in height the card's bottom edge must lie within the
    // number card's height, widened by CARD_AREA at both ends.
    const float centre = card.getX() + card.getWidth() / 2, middle = card.getY() + card.getHeight() / 2;
    NumberCardGroup* nearest = nullptr;
    float nearestDistance = 0;
    for (const auto& number : positioner_->getNumberCards()) {
        if (number->isFixedObject()) continue;
        const float numberCentre = number->getX() + number->getWidth() / 2;
        if (!(centre > numberCentre - CARD_AREA && centre < numberCentre + CARD_AREA && card.getY() > number->getY() - CARD_AREA &&
              card.getY() < number->getY() + number->getHeight() + CARD_AREA))
            continue;
        const float dx = centre - numberCentre, dy = middle - (number->getY() + number->getHeight() / 2);
        // The squared distance is enough for comparing. A card centred at (100, 50) is 400 from a
        // number card centred at (80, 50) and 1000 from one at (130, 60), so the first takes it.
        const float distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {
            nearest = number.get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

// ---- bonus ----------------------------------------------------------------------------------------

BonusObjectPositioner::BonusObjectPositioner() = default;
BonusObjectPositioner::~BonusObjectPositioner() = default;

void BonusObjectPositioner::prepare(MemoryPositionerHost& game) {
    // Taps are ignored from here until prepareObjectsForPlayer has finished.
    answering_ = false;
    // The base method calls the overridden shuffleAndSelectObjects, which fills extraObjects_;
    // prepareExtraObjects depends on that and must follow.
    MediumHardObjectPositioner::prepare(game);
    prepareExtraObjects(game);
    allCardsHaveObject_ = false;
    enoughtFixedObjectsSelected_ = false;
}

void BonusObjectPositioner::shuffleAndSelectObjects(MemoryPositionerHost& game) {
    std::vector<const GameObjects*> candidates = schuffleAndSelectOtherAndSelected(game);
    BonusChoice choice = chooseBonusObjects(*difficulty_, roomRows(), selectedRows(), candidates,
                                            difficulty_->getNumberOfConfusingObjects(), EXTRA_OBJECTS);
    confusingObjects_ = std::move(choice.confusing);
    extraObjects_ = std::move(choice.extra);
}

void BonusObjectPositioner::prepareExtraObjects(MemoryPositionerHost& game) {
    listOfExtraObjects_.clear();
    extraObjectGroup_ = ruv::make<ruv::scene2d::Group>();
    for (const GameObjects* row : extraObjects_) {
        int32_t x = 0, y = 0;
        spots_->take(*row, x, y);
        listOfExtraObjects_.push_back(makeHiddenObject(game, *row, game.getSceneLeft(), game.getSceneInnerBottom(),
                                                       static_cast<float>(x), static_cast<float>(y),
                                                       *extraObjectGroup_));
    }
    // Too few extra objects are logged, and the round goes on with those that were found.
    if (extraObjects_.size() < static_cast<size_t>(EXTRA_OBJECTS)) logNull(u"Game object is null!");
    if (ruv::scene2d::Stage* stage = getStage()) stage->addActor(extraObjectGroup_);
}

void BonusObjectPositioner::prepareObjectsForPlayer(MemoryPositionerHost& game) {
    MediumHardObjectPositioner::prepareObjectsForPlayer(game);
    for (const auto& object : listOfExtraObjects_) {
        object->setVisible(true);
        addTapListener(game, *object);
    }
    // The room's fixed objects can be tapped as well, so the player has to tell the extra ones
    // from them.
    for (const auto& image : fixedGameObjects_) addTapListener(game, *image);
    answering_ = true;
}

void BonusObjectPositioner::objectTapped(MemoryPositionerHost& game, ruv::scene2d::Actor& actor) {
    if (!answering_ || !toggleObjectSelection(game, actor)) return;
    // The count must match exactly: deselecting an object or selecting one too many takes the done
    // button away again.
    setEnoughtAndChcekDoneButton(game.getSelectedObjects() == EXTRA_OBJECTS, game);
}

void BonusObjectPositioner::setEnoughtAndChcekDoneButton(bool enough, MemoryPositionerHost& game) {
    enoughtFixedObjectsSelected_ = enough;
    checkDoneButtonEnabled(game);
}

// Records one half of the condition; the button comes on if the right number of objects is
// selected too, in whichever order the two are completed.
void BonusObjectPositioner::allPositionsHaveObjects(MemoryPositionerHost& game) {
    allCardsHaveObject_ = true;
    checkDoneButtonEnabled(game);
}

void BonusObjectPositioner::allPositionsDoesntHaveObjects(MemoryPositionerHost& game) {
    allCardsHaveObject_ = false;
    // One empty number card is enough to disable the button, so the selection need not be looked
    // at.
    game.disableDoneButton();
}

void BonusObjectPositioner::checkDoneButtonEnabled(MemoryPositionerHost& game) {
    if (allCardsHaveObject_ && enoughtFixedObjectsSelected_)
        game.enableDoneButton();
    else
        game.disableDoneButton();
}

void BonusObjectPositioner::evaluate(MemoryPositionerHost& game) {
    // Set before judging so that a late tap cannot change the selection being judged.
    answering_ = false;
    MediumHardObjectPositioner::evaluate(game);
    for (const auto& object : listOfExtraObjects_)
        if (object->isFixed()) paintItGreen(object.get());
    judgeSelectedOthers(game);
}

}  // namespace velmoria::games::memory
