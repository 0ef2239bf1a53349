/*
 * Runs the card strip: a scrollable list of which a window of VISIBLE_CARDS is shown between two
 * arrows. cards_ holds the order and startCardIndex_ the first card in the window; after a change
 * to either, resetCardActors rebuilds what is on show. While an object is dragged over the strip,
 * prepareDropAnimCards opens a gap and keeps its slot in lastCollisionIndex_, which addGameObject
 * then uses as the place to insert.
 */
#include "games/protocol/model/gameprotocol/CardsWidget.h"

#include "engine/scene2d/utils/Drawable.h"
#include "engine/g2d/TextureRegion.h"
#include "games/protocol/ProtocolAssetNames.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObject.h"
#include "app/shell/Log.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/scene2d/utils/ClickListener.h"

#include <algorithm>

namespace velmoria::games::protocol {

using gameobjects::GameObject;
using ruv::Ref;

namespace {
const ruv::String TAG(u"CardsWidget");

class ScrollListener : public ruv::scene2d::utils::ClickListener {
public:
    ScrollListener(CardsWidget* strip, bool up) : strip_(strip), up_(up) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { up_ ? strip_->scrollUp() : strip_->scrollDown(); }

private:
    // A plain pointer, because the strip holds the button and the button its listener; a counted
    // reference back would keep all three alive.
    CardsWidget* strip_;
    bool up_;
};

Ref<ui::VelmoriaButton> arrow(ProtocolGameHost& game, const char16_t* released, const char16_t* pressed,
                              const char16_t* disabled, const char16_t* name) {
    auto button = ruv::make<ui::VelmoriaButton>(ruv::String(), false, game.getScreenTextureRegion(released),
                                                game.getScreenTextureRegion(pressed), Ref<ruv::g2d::TextureRegion>(),
                                                game.getScreenTextureRegion(disabled));
    button->adaptiveSizePositionFix(false);
    button->setEnabled(true);
    button->setName(name);
    return button;
}
}  // namespace

EmptyCard::EmptyCard(ProtocolGameHost& game) : ruv::ui::Image(game.getScreenTextureRegion(assets::EMPTY_CARD)) {
    setSize(CardsWidget::CARD_SIZE, CardsWidget::CARD_SIZE);
}

// Both arrows start disabled and stay so until there are enough cards to scroll.
CardsWidget::CardsWidget(ProtocolGameHost& game) : protocolGame_(&game) {
    upButton_ = arrow(game, assets::ARROW_UP, assets::ARROW_UP_PRESSED, assets::ARROW_UP_DISABLED, UP_BUTTON);
    upButton_->setInputListener(ruv::make<ScrollListener>(this, true));
    downButton_ =
        arrow(game, assets::ARROW_DOWN, assets::ARROW_DOWN_PRESSED, assets::ARROW_DOWN_DISABLED, DOWN_BUTTON);
    downButton_->setInputListener(ruv::make<ScrollListener>(this, false));
    upButton_->setEnabled(false);
    downButton_->setEnabled(false);
    addActor(upButton_);
    addActor(downButton_);
}

CardsWidget::~CardsWidget() = default;

// Places count downwards from the up arrow. If a card were 100 high with a margin of 10 and the
// arrow stood at y = 500, place 0 would be at 390 and place 1 at 280.
ruv::math::Vector2 CardsWidget::placeCorner(int32_t place) const {
    return {getWidth() * 0.5f - CARD_SIZE / 2,
            upButton_->getY() - (CARD_SIZE + CARD_MARGIN) * static_cast<float>(place + 1)};
}

// The arrows are placed first, since the card corners are measured from the up arrow.
void CardsWidget::screenResize() {
    upButton_->setButtonBounds(getWidth() * 0.5f - UP_DOWN_SIZE / 2, getHeight() - UP_DOWN_SIZE - BUTTON_MARGIN,
                               UP_DOWN_SIZE, UP_DOWN_SIZE);
    downButton_->setButtonBounds(getWidth() * 0.5f - UP_DOWN_SIZE / 2, BUTTON_MARGIN, UP_DOWN_SIZE, UP_DOWN_SIZE);
    resetCardActors();
}

// Not while a card is held: the held card's place in the strip is where it flies back to.
bool CardsWidget::isCardHeld() const {
    return std::any_of(cards_.begin(), cards_.end(), [](const Ref<GameObject>& c) { return c->isSelected(); });
}

// The index is not checked here: the arrow is enabled only while startCardIndex_ is above 0, and
// resetCardActors updates that after each step.
void CardsWidget::scrollUp() {
    if (isCardHeld()) return;
    --startCardIndex_;
    resetCardActors();
}
void CardsWidget::scrollDown() {
    if (isCardHeld()) return;
    ++startCardIndex_;
    resetCardActors();
}

// Down works only while cards remain below the window. With a window of 3 and 5 cards, start 1
// leaves 5 - 1 = 4, so it is on; start 2 leaves 3, so it is off.
void CardsWidget::initTouchableButton() {
    downButton_->setEnabled(countCards_ - startCardIndex_ > VISIBLE_CARDS);
    upButton_->setEnabled(startCardIndex_ > 0);
}

void CardsWidget::setEnableButton(bool enable) {
    if (enable) {
        initTouchableButton();
    } else {
        upButton_->setEnabled(false);
        downButton_->setEnabled(false);
    }
}

// Collects first and removes afterwards, because removing during the loop would shift the children
// under the index. The arrows are of neither type and stay.
void CardsWidget::removeCardActors() {
    std::vector<ruv::scene2d::Actor*> gone;
    auto& children = getChildren();
    for (int32_t i = 0; i < children.size; ++i) {
        ruv::scene2d::Actor* child = children.get(i).get();
        if (dynamic_cast<EmptyCard*>(child) || dynamic_cast<GameObject*>(child)) gone.push_back(child);
    }
    for (auto* a : gone) removeActor(a);
}

// Rebuilds the window from cards_, filling places past the end with empty cards. It also clears
// lastCollisionIndex_ through resetAnimDropCards, so a caller that needs the drop slot must read
// it before.
void CardsWidget::resetCardActors() {
    initTouchableButton();
    resetAnimDropCards();
    visibleTypes_.clear();
    removeCardActors();
    for (int32_t i = 0; i < VISIBLE_CARDS; ++i) {
        const auto corner = placeCorner(i);
        const int32_t index = startCardIndex_ + i;
        Ref<ruv::scene2d::Actor> actor;
        if (index >= 0 && index < static_cast<int32_t>(cards_.size())) {
            const Ref<GameObject>& card = cards_[static_cast<size_t>(index)];
            // The enlarged card and the card in the child's hand stay where they are: a
            // resize during the drag must not pull the held card back into the strip.
            if (card->isBiggerScale() || card->isSelected()) continue;
            card->setLastPosition(corner);
            card->setMenuPosition(i);
            visibleTypes_.push_back(&card->getType());
            actor = card;
        } else {
            actor = ruv::make<EmptyCard>(*protocolGame_);
        }
        actor->setPosition(corner.x, corner.y);
        addActor(actor);
    }
}

void CardsWidget::addCard(const Ref<GameObject>& object, int32_t index) {
    object->setInRoom(false);
    if (static_cast<int32_t>(cards_.size()) < index)
        cards_.push_back(object);
    else
        cards_.insert(cards_.begin() + index, object);
    // A drop below the last visible card scrolls by one so the new card shows: from start 0, slot
    // 3 inserts at index 3 and the window then begins at 1.
    if (lastCollisionIndex_ == 3) ++startCardIndex_;
}

// Without an open gap the card goes to the end; otherwise the slot counts from the window's start,
// so slot 1 with start 2 inserts at index 3.
void CardsWidget::addGameObject(const Ref<GameObject>& object) {
    const int32_t index = lastCollisionIndex_ == -1 ? countCards_ : startCardIndex_ + lastCollisionIndex_;
    addCard(object, index);
    ++countCards_;
    resetCardActors();
    shell::Log::info(TAG, object->getType().name() + u" added to menu");
}

// Scrolls back by one so that no hole opens at the end: with a window of 3 over 5 cards and start
// 2, the 4 cards left are shown from start 1.
void CardsWidget::removeCard(GameObject& object) {
    if (startCardIndex_ > 0) --startCardIndex_;
    shell::Log::info(TAG, object.getType().name() + u" remove from menu");
    std::erase_if(cards_, [&](const Ref<GameObject>& c) { return c.get() == &object; });
    --countCards_;
    resetCardActors();
}

// Keeps a null for each empty place, so an index in the result is also the place in the window.
std::vector<GameObject*> CardsWidget::getVisibleCards() const {
    std::vector<GameObject*> visible;
    for (int32_t i = 0; i < VISIBLE_CARDS; ++i) {
        const int32_t index = startCardIndex_ + i;
        visible.push_back(index >= 0 && index < static_cast<int32_t>(cards_.size())
                              ? cards_[static_cast<size_t>(index)].get()
                              : nullptr);
    }
    return visible;
}

bool CardsWidget::isGameObjectVisible(const gameobjects::GameObjectType& type) const {
    return std::find(visibleTypes_.begin(), visibleTypes_.end(), &type) != visibleTypes_.end();
}

// Compares the height with the middles of the visible cards. With middles at 400, 290 and 180, a
// height of 450 gives slot 0, 300 gives 1, 200 gives 2 and 100 gives 3. Below the last card of a
// strip that is not full the result is -1, which makes addGameObject append.
int32_t CardsWidget::getAnimIndexCards(float h) const {
    const auto visible = getVisibleCards();
    auto middle = [&](int32_t i) { return visible[static_cast<size_t>(i)]->getY() + CARD_SIZE / 2; };
    const bool c0 = visible[0], c1 = visible[1], c2 = visible[2];
    if (c0 && h > middle(0)) return 0;
    if (c0 && c1 && h >= middle(1) && h < middle(0)) return 1;
    if (c1 && c2 && h >= middle(2) && h < middle(1)) return 2;
    if (c2 && h < middle(2)) return 3;
    return -1;
}

void CardsWidget::prepareDropAnimCards(float h) {
    const int32_t slot = getAnimIndexCards(h);
    if (slot == -1) {
        resetAnimDropCards();
        lastCollisionIndex_ = -1;
        return;
    }
    // The gap is already open here; going on would start the same moves again on every drag step.
    if (slot == lastCollisionIndex_) return;
    const auto visible = getVisibleCards();
    // Cards above the slot move up, and those from the slot on move down. For slot 1, card 0 rises
    // while cards 1 and 2 sink.
    for (int32_t i = slot - 1; i >= 0; --i) {
        if (GameObject* card = visible[static_cast<size_t>(i)]) {
            card->setZIndex(5);
            card->moveToUp();
        }
    }
    for (int32_t i = slot; i < VISIBLE_CARDS; ++i) {
        GameObject* card = visible[static_cast<size_t>(i)];
        if (!card) break;
        card->setZIndex(5);
        card->moveToDown();
    }
    lastCollisionIndex_ = slot;
}

void CardsWidget::resetAnimDropCards() {
    for (GameObject* card : getVisibleCards()) {
        if (!card) break;
        // A running move must be stopped first, or it would go on against the return to the last
        // position.
        card->clearActions();
        if (card->getLastPosition() && !card->isPositionOnLast()) card->returnObjectOnLastPosition(false);
    }
    lastCollisionIndex_ = -1;
}

void CardsWidget::resetCard(GameObject& card) {
    // By the card itself, not by its old place: the strip may have scrolled meanwhile.
    const auto it = std::find_if(cards_.begin(), cards_.end(), [&](const Ref<GameObject>& c) { return c.get() == &card; });
    if (it == cards_.end()) return;
    // The place follows from the current scroll: list index 4 with start 2 is place 2, and with
    // start 0 it is out of the window.
    const int32_t place = static_cast<int32_t>(it - cards_.begin()) - startCardIndex_;
    const Ref<GameObject> keep(&card);
    if (place < 0 || place >= VISIBLE_CARDS) {
        // Scrolled out of sight: it waits in the list.
        card.remove();
        return;
    }
    const auto corner = placeCorner(place);
    // The last position is renewed along with the actual one, so a later resetAnimDropCards brings
    // the card back to this corner and not to its old one.
    card.setLastPosition(corner);
    card.setMenuPosition(place);
    card.setPosition(corner.x, corner.y);
    addActor(keep);
}

void CardsWidget::resetData() {
    cards_.clear();
    removeCardActors();
}

}  // namespace velmoria::games::protocol
