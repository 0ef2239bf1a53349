#pragma once
// The actors of the memory room: a picture a tap selects, the actor of a chosen object
// (object or card), and the numbered card that marks where a chosen object stood.

#include "games/memory/objects/MemoryScreen.h"

#include "engine/scene2d/Group.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

#include <cstdint>

namespace velmoria::games::memory {

class GameObjects;
class CardNumbers;

class MemoryImage : public ruv::ui::Image {
public:
    explicit MemoryImage(const ruv::Ref<ruv::g2d::TextureRegion>& region);
    ~MemoryImage() override;
    bool isSelected() const noexcept { return selected_; }
    void setObjectSelected(MemoryScreen& game, bool select);

private:
    ruv::Ref<ruv::g2d::TextureRegion> screenTextureNormal_;
    bool selected_ = false;
};

namespace game_objects {

class GameObject : public ruv::ui::Image {
public:
    static constexpr const char16_t* SCENARIO_STEP_ACTOR_SELECTED = u"actor selected";
    static constexpr int32_t CARD_SIZE = 90;

    GameObject(MemoryScreen& game, const GameObjects& row, float x, float y, int32_t defaultCardNumber, float offsetX,
               float offsetY);
    GameObject(MemoryScreen& game, const GameObjects& row, float x, float y, float offsetX, float offsetY)
        : GameObject(game, row, x, y, 0, offsetX, offsetY) {}
    ~GameObject() override;

    float getGameObjectX() const noexcept { return gameObjectX_; }
    float getGameObjectY() const noexcept { return gameObjectY_; }
    float getGameObjectCardX() const noexcept { return gameObjectCardX_; }
    float getGameObjectCardY() const noexcept { return gameObjectCardY_; }
    bool isFixed() const noexcept { return fixed_; }
    int32_t getDefaultCardNumber() const noexcept { return defaultCardNumber_; }
    int32_t getFixedToCardId() const noexcept { return fixedToCardId_; }
    const GameObjects& getDefinition() const noexcept { return *row_; }

    void setWidthAndHeight(float width, float height);
    void setFixedToCardId(int32_t cardNumber);
    void setCardInitPosition(float x, float y);
    // Shows the card unless the object lies on a number card; logs and keeps the object
    // when the row has no card picture.
    void changeObjectToCard();
    void changeObjectToObject();
    // Back into the strip at (x, y), or one card further when appended with no right card.
    void goBackToCardWidget(float x, float y, bool atEnd, const GameObject* rightCard);
    void setObjectSelected(MemoryScreen& game, bool select);

private:
    void setUnfixedToCardId();
    const GameObjects* row_;
    ruv::Ref<ruv::g2d::TextureRegion> gameObjectScreenTexture_;
    ruv::Ref<ruv::g2d::TextureRegion> gameCardScreenTexture_;
    int32_t defaultCardNumber_;
    float gameObjectX_, gameObjectY_;
    float gameObjectCardX_ = 0, gameObjectCardY_ = 0;
    float gameObjectWidth_ = 0, gameObjectHeight_ = 0;
    bool fixed_ = false;
    int32_t fixedToCardId_ = 0;
};

}  // namespace game_objects

class NumberCardGroup : public ruv::scene2d::Group {
public:
    explicit NumberCardGroup(MemoryScreen& game) : game_(&game) {}
    ~NumberCardGroup() override;

    void createNumberCard(const CardNumbers& digit, int32_t cardNumber, game_objects::GameObject& object,
                          const GameObjects& row);
    bool isFixedObject() const noexcept { return fixedObject_; }
    int32_t getCardNumber() const noexcept { return cardNumber_; }
    const ruv::Ref<game_objects::GameObject>& getFixedGameObject() const noexcept { return fixedGameObject_; }
    void fixObjectWithId(const ruv::Ref<game_objects::GameObject>& object);
    void unfixObject();
    // An empty card, or one holding a confusing object, is never right.
    bool isGameObjectFixedRight() const noexcept;

private:
    MemoryScreen* game_;
    int32_t cardNumber_ = 0;
    bool fixedObject_ = false;
    ruv::Ref<game_objects::GameObject> fixedGameObject_;
    int32_t fixedObjectCardDefaultCardId_ = -1;
    ruv::Ref<MemoryImage> cardImage_;
};

}  // namespace velmoria::games::memory
