#pragma once
// The strip of cards beside the room: three cards at a time between an up and a down
// button, a placeholder in each empty place, and while an object is held over the strip
// the visible cards slide apart to show where it would go back.

#include "engine/scene2d/Group.h"
#include "engine/ui/Image.h"

#include <vector>

namespace velmoria::ui {
class VelmoriaButton;
}

namespace velmoria::games::protocol {

class ProtocolGameHost;
namespace gameobjects {
class GameObject;
class GameObjectType;
}  // namespace gameobjects

// Stands in a visible place without a card.
class EmptyCard : public ruv::ui::Image {
public:
    explicit EmptyCard(ProtocolGameHost& game);
};

class CardsWidget : public ruv::scene2d::Group {
public:
    using GameObject = gameobjects::GameObject;
    static constexpr const char16_t* UP_BUTTON = u"up button";
    static constexpr const char16_t* DOWN_BUTTON = u"down button";
    static constexpr int32_t CARD_MARGIN = 10;
    static constexpr float UP_DOWN_SIZE = 50.0f;
    static constexpr int32_t BUTTON_MARGIN = 5;
    static constexpr int32_t VISIBLE_CARDS = 3;
    static constexpr float CARD_SIZE = 110.0f;

    explicit CardsWidget(ProtocolGameHost& game);
    ~CardsWidget() override;

    // After the game set the strip's bounds.
    void screenResize();
    void addGameObject(const ruv::Ref<GameObject>& object);
    void removeCard(GameObject& object);
    void setEnableButton(bool enable);
    // The held object is at height y (strip coordinates): opens the matching slot.
    void prepareDropAnimCards(float y);
    void resetAnimDropCards();
    // A cancelled drag of a card of the strip: back to its place if that is in sight.
    void resetCard(GameObject& card);
    void resetData();

    // The cards of the three visible places, null where the list ends.
    std::vector<GameObject*> getVisibleCards() const;
    int32_t getCountCards() const noexcept { return countCards_; }
    bool isGameObjectVisible(const gameobjects::GameObjectType& type) const;
    int32_t getStartCardIndex() const noexcept { return startCardIndex_; }
    int32_t getLastCollisionIndex() const noexcept { return lastCollisionIndex_; }
    const std::vector<ruv::Ref<GameObject>>& getCards() const noexcept { return cards_; }
    const ruv::Ref<ui::VelmoriaButton>& getUpButton() const noexcept { return upButton_; }
    const ruv::Ref<ui::VelmoriaButton>& getDownButton() const noexcept { return downButton_; }
    // The lower-left corner of visible place i, in the strip's coordinates.
    ruv::math::Vector2 placeCorner(int32_t place) const;
    // The slot a held height opens: 0..3, or -1.
    int32_t getAnimIndexCards(float y) const;

    // Scrolls by one card, never while a card of the strip is held.
    void scrollUp();
    void scrollDown();

private:
    void initTouchableButton();
    bool isCardHeld() const;
    void resetCardActors();
    // The cards and placeholders (the buttons stay).
    void removeCardActors();
    void addCard(const ruv::Ref<GameObject>& object, int32_t index);

    ProtocolGameHost* protocolGame_;
    std::vector<ruv::Ref<GameObject>> cards_;
    std::vector<const gameobjects::GameObjectType*> visibleTypes_;
    int32_t countCards_ = 0;
    int32_t startCardIndex_ = 0;
    int32_t lastCollisionIndex_ = -1;
    ruv::Ref<ui::VelmoriaButton> upButton_, downButton_;
};

}  // namespace velmoria::games::protocol
