#pragma once
// Medium, hard and bonus: after the photograph the numbered objects leave the room and
// wait as cards in a strip at the top, mixed with cards of objects never in the room; the
// child drags each card onto the number where its object stood. Bonus also shows two new
// objects in the room, which the child taps.

#include "games/memory/positioner/ObjectPositioner.h"

#include "app/ui/drag/DragActorListener.h"

namespace velmoria::ui {
class Touch;
class VelmoriaButton;
}  // namespace velmoria::ui

namespace velmoria::games::memory {

class MediumHardObjectPositioner;

// The strip's control group: the arrow that rotates the cards.
class CardWidget : public ruv::scene2d::Group {
public:
    static constexpr float MOVE_CARDS_BUTTON_WIDTH = 25;
    static constexpr float BUTTON_OFFSET_X = 37;
    static constexpr float MOVE_BUTTON_SCALE = 0.3f;
    static constexpr float MOVE_BUTTON_Y_OFFSET = 0.38f;

    CardWidget(MediumHardObjectPositioner& positioner, MemoryPositionerHost& game, const ruv::ui::Image& stripImage,
               float x, float y, float width, float height);
    ~CardWidget() override;

    // Along the strip picture's top edge, the arrow at its right end.
    virtual void place(const ruv::ui::Image& stripImage, float x, float y, float width, float height);

    // Cards whose right edge passes this x lie under the arrow and are hidden.
    virtual float getRightArrayX() const;
    virtual void setRightArrayClickable(bool clickable);
    const ruv::Ref<ui::VelmoriaButton>& getMoveCardsButton() const noexcept { return moveCardsButton_; }

private:
    ruv::Ref<ui::VelmoriaButton> moveCardsButton_;
};

class MediumHardObjectPositioner : public AbstractObjectPositioner {
public:
    static constexpr const char16_t* SCENARIO_DROP_EVENT = u"drop event";
    static constexpr float CARD_OFFSET = 30;
    static constexpr float OBJECT_CARD_OFFSET_X = 5;
    static constexpr float OBJECT_CARD_OFFSET_Y = 20;
    static constexpr float CARD_WIDGET_WIDTH = 600;
    static constexpr float CARD_WIDGET_HEIGHT = 120;

    MediumHardObjectPositioner();
    ~MediumHardObjectPositioner() override;

    void prepare(MemoryPositionerHost& game) override;
    void prepareObjectsForPlayer(MemoryPositionerHost& game) override;
    void evaluate(MemoryPositionerHost& game) override;
    ruv::Ref<ruv::scene2d::Group> addOtherButtonsAndWidgets(MemoryPositionerHost& game) override;
    // The cards' drag listeners go (they hold the cards' touches).
    void gameEnded() override { removeDragListeners(); }
    // The strip hangs from the view's top: it moves with it, and so do its cards and the
    // homes of the cards out of it (a card a finger holds follows the finger).
    void viewResized(MemoryPositionerHost& game) override;

    const ruv::Ref<ruv::ui::Image>& getCardWidgetImage() const noexcept { return cardWidgetImage_; }
    const ruv::Ref<CardWidget>& getCardWidget() const noexcept { return cardWidget_; }
    const std::vector<ruv::Ref<game_objects::GameObject>>& getCardsInWidget() const noexcept { return cardsInWidget_; }
    const std::vector<ruv::Ref<game_objects::GameObject>>& getShuffledObjectCards() const noexcept {
        return shuffledObjectCards_;
    }
    const std::vector<const GameObjects*>& getConfusingObjects() const noexcept { return confusingObjects_; }

    // ---- what the drag listener and the arrow call ----
    virtual void setButtonClickableIfNeeded(float arrowLimit);
    // Strictly inside the strip's area, which reaches 100 below it.
    virtual bool isObjectInCardWidget(float x, float y) const;
    // Back into the strip: appended at its end, into the target's slot, or to its own home.
    virtual void unfixAndReturnObject(game_objects::GameObject& card, bool append, game_objects::GameObject* target);
    // Frees the number card the card lies on (the card's own flag stays until it drops).
    virtual void checkAndUnfixToCard(game_objects::GameObject& card);
    // Closes the gap the card leaves in the strip; returns the first card that moved.
    virtual game_objects::GameObject* moveRightCards(game_objects::GameObject& card);
    // Moves the target and every card after it one slot right; returns the target's index.
    virtual size_t moveRightCardsRight(game_objects::GameObject& target);
    virtual bool isObjectOutOfCardWidget(game_objects::GameObject& card);
    // The arrow: the first card goes to the end.
    virtual void moveCardsLeft();
    virtual void allPositionsHaveObjects(MemoryPositionerHost& game);
    virtual void allPositionsDoesntHaveObjects(MemoryPositionerHost& game);
    virtual void objectFixed();

protected:
    // Chooses the confusing objects from what the room left over.
    virtual void shuffleAndSelectObjects(MemoryPositionerHost& game);
    // The room's chosen rows in card order and every placed row, for the choices above.
    std::vector<const GameObjects*> selectedRows() const;
    std::vector<const GameObjects*> roomRows() const;
    // An object without card number at (left + x, bottom + y), hidden, in the group.
    static ruv::Ref<game_objects::GameObject> makeHiddenObject(MemoryPositionerHost& game, const GameObjects& row,
                                                               float left, float bottom, float x, float y,
                                                               ruv::scene2d::Group& group);

    std::vector<const GameObjects*> confusingObjects_;

private:
    // Where the strip picture stands in the view now: centred over the scene, at its top.
    void placeStripImage(MemoryPositionerHost& game);
    void shuffleCardObjects(std::vector<ruv::Ref<game_objects::GameObject>>& cards);
    void moveObjectsToCardWidget(MemoryPositionerHost& game);
    void checkWidgetCardsVisibility();
    void cardVisible(game_objects::GameObject& card) const;
    void removeDragListeners();

    MemoryPositionerHost* game_ = nullptr;
    ruv::Ref<CardWidget> cardWidget_;
    ruv::Ref<ruv::ui::Image> cardWidgetImage_;
    std::vector<ruv::Ref<game_objects::GameObject>> cardsInWidget_;
    std::vector<ruv::Ref<game_objects::GameObject>> shuffledObjectCards_;
    std::vector<std::pair<ruv::Ref<game_objects::GameObject>, ruv::Ref<ruv::scene2d::EventListener>>> dragListeners_;
};

// Drags one card of the strip with the first finger; the release snaps it onto a free
// number card near it (the nearest, where two are near), or sends it back into the strip.
class MemoryDragActorListener : public ui::DragActorListener {
public:
    static constexpr float CARD_AREA = 40;

    MemoryDragActorListener(MediumHardObjectPositioner& positioner, MemoryPositionerHost& game,
                            game_objects::GameObject& card);
    ~MemoryDragActorListener() override;

    bool touchDown(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(ruv::scene2d::InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;

private:
    bool checkIfAllPositionsHasObjects() const;
    NumberCardGroup* isObjectCloseToCard(const game_objects::GameObject& card) const;

    // The positioner and game outlive the card, which carries this listener.
    MediumHardObjectPositioner* positioner_;
    MemoryPositionerHost* game_;
    game_objects::GameObject* gameObject_;
    ruv::Ref<ui::Touch> lastRecordedTouchDown_;
    ruv::Ref<ui::Touch> lastRecordedTap_;
    bool lastTapValid_ = false;
    bool dragged_ = false;
    bool moved_ = false;
    game_objects::GameObject* rightCard_ = nullptr;
};

class BonusObjectPositioner : public MediumHardObjectPositioner {
public:
    static constexpr int32_t EXTRA_OBJECTS = 2;

    BonusObjectPositioner();
    ~BonusObjectPositioner() override;

    void prepare(MemoryPositionerHost& game) override;
    void prepareObjectsForPlayer(MemoryPositionerHost& game) override;
    void evaluate(MemoryPositionerHost& game) override;
    void allPositionsHaveObjects(MemoryPositionerHost& game) override;
    void allPositionsDoesntHaveObjects(MemoryPositionerHost& game) override;
    void objectTapped(MemoryPositionerHost& game, ruv::scene2d::Actor& object) override;

    const std::vector<ruv::Ref<game_objects::GameObject>>& getListOfExtraObjects() const noexcept {
        return listOfExtraObjects_;
    }
    const ruv::Ref<ruv::scene2d::Group>& getExtraObjectGroup() const noexcept { return extraObjectGroup_; }
    const std::vector<const GameObjects*>& getExtraObjects() const noexcept { return extraObjects_; }

protected:
    void shuffleAndSelectObjects(MemoryPositionerHost& game) override;

private:
    void prepareExtraObjects(MemoryPositionerHost& game);
    void setEnoughtAndChcekDoneButton(bool enough, MemoryPositionerHost& game);
    void checkDoneButtonEnabled(MemoryPositionerHost& game);

    std::vector<const GameObjects*> extraObjects_;
    ruv::Ref<ruv::scene2d::Group> extraObjectGroup_;
    std::vector<ruv::Ref<game_objects::GameObject>> listOfExtraObjects_;
    bool allCardsHaveObject_ = false;
    bool enoughtFixedObjectsSelected_ = false;
    bool answering_ = false;
};

}  // namespace velmoria::games::memory
