/*
 * Implements the actors of the memory room: selectable pictures, objects that switch between their
 * room look and their card look, and number cards that remember which object was put on them. A
 * GameObject keeps both textures and a `fixed_` flag, which blocks the change to a card and is set
 * by selection as well as by fixing. A NumberCardGroup takes its bounds from the object it belongs
 * to and later compares the fixed object's default card number with its own. Regions, sounds and
 * scenario steps come from or go to the MemoryScreen.
 */
#include "games/memory/objects/MemoryObjects.h"

#include "games/memory/model/CardNumbers.h"
#include "games/memory/model/GameObjects.h"

#include "app/shell/Log.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/utils/lang/Class.h"

namespace velmoria::games::memory {

using ruv::Ref;
using ruv::graphics::Color;

namespace {

const char16_t* const SELECT_SOUND = u"common/sfx/put_fix.mp3";
const char16_t* const DESELECT_SOUND = u"common/sfx/object_back2.mp3";

// The flag takes the value, the sound plays on every call, and only a selection posts its step.
template <class A>
void selectObject(A& actor, bool& flag, MemoryScreen& game, bool value) {
    // For a GameObject this flag is `fixed_`, so a selected object also refuses to turn into a
    // card until it is deselected or unfixed.
    flag = value;
    game.playMemorySound(ruv::String(value ? SELECT_SOUND : DESELECT_SOUND));
    actor.setColor(value ? Color::CYAN : Color::WHITE);
    if (actor.getColor() == Color::CYAN)
        game.triggerMemoryScenarioStep(ruv::String(game_objects::GameObject::SCENARIO_STEP_ACTOR_SELECTED));
}

}  // namespace

// The region is read without a check and must not be null. The size is the region's own, with no
// halving for HD assets, so a caller that needs another size sets it afterwards.
MemoryImage::MemoryImage(const Ref<ruv::g2d::TextureRegion>& region) : Image(region), screenTextureNormal_(region) {
    setSize(static_cast<float>(region->getRegionWidth()), static_cast<float>(region->getRegionHeight()));
}

MemoryImage::~MemoryImage() = default;

void MemoryImage::setObjectSelected(MemoryScreen& game, bool value) { selectObject(*this, selected_, game, value); }

namespace game_objects {

// The room position plus offset is only stored here; the actor itself is not moved. The row is
// kept by pointer and must outlive the object.
GameObject::GameObject(MemoryScreen& game, const GameObjects& row, float x, float y, int32_t defaultCardNumber,
                       float offsetX, float offsetY)
    : Image(game.getMemoryRegion(row.getAssetPath())), row_(&row), defaultCardNumber_(defaultCardNumber),
      gameObjectX_(x + offsetX), gameObjectY_(y + offsetY) {
    gameObjectScreenTexture_ = game.getMemoryRegion(row.getAssetPath());
    if (row.getObjectCardAssetPath()) gameCardScreenTexture_ = game.getMemoryRegion(*row.getObjectCardAssetPath());
    float width = 0, height = 0;
    // A missing texture gives a size of 0 by 0.
    if (gameObjectScreenTexture_) {
        width = static_cast<float>(gameObjectScreenTexture_->getRegionWidth());
        height = static_cast<float>(gameObjectScreenTexture_->getRegionHeight());
    }
    // HD regions have twice the pixels per scene unit, so a region 200 wide becomes an actor 100
    // wide.
    if (game.isUseHdAssets()) {
        width /= 2;
        height /= 2;
    }
    setSize(width, height);
}

GameObject::~GameObject() = default;

// This is the size changeObjectToObject restores. It is separate from the actor's current size,
// which becomes CARD_SIZE while the object is a card, so set it before switching back.
void GameObject::setWidthAndHeight(float width, float height) {
    gameObjectWidth_ = width;
    gameObjectHeight_ = height;
}

void GameObject::setFixedToCardId(int32_t cardNumber) {
    fixed_ = true;
    fixedToCardId_ = cardNumber;
}

void GameObject::setUnfixedToCardId() {
    fixed_ = false;
    // 0 means no card, as a right match needs a number of at least 1.
    fixedToCardId_ = 0;
}

void GameObject::setCardInitPosition(float x, float y) {
    gameObjectCardX_ = x;
    gameObjectCardY_ = y;
}

void GameObject::changeObjectToCard() {
    if (!gameCardScreenTexture_) {
        shell::Log::err(ruv::Class::of<GameObject>(), u"Card cannot be created - it has no texture!");
        return;
    }
    // A fixed object keeps its present look, and nothing is logged.
    if (fixed_) return;
    setDrawable(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(gameCardScreenTexture_));
    setSize(static_cast<float>(CARD_SIZE), static_cast<float>(CARD_SIZE));
}

void GameObject::changeObjectToObject() {
    setDrawable(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(gameObjectScreenTexture_));
    setSize(gameObjectWidth_, gameObjectHeight_);
}

void GameObject::goBackToCardWidget(float x, float y, bool atEnd, const GameObject* rightCard) {
    // Unfixing has to come first, or changeObjectToCard would return early and leave the object in
    // its room look.
    setUnfixedToCardId();
    changeObjectToCard();
    // At the end of the strip with no card to the right, the card goes one card width further
    // along; otherwise it takes x as given.
    if (atEnd && rightCard == nullptr) x += static_cast<float>(CARD_SIZE);
    setPosition(x, y);
    // Stores the shifted x, so the remembered position matches where the card now stands.
    setCardInitPosition(x, y);
}

void GameObject::setObjectSelected(MemoryScreen& game, bool value) { selectObject(*this, fixed_, game, value); }

}  // namespace game_objects

NumberCardGroup::~NumberCardGroup() = default;

void NumberCardGroup::createNumberCard(const CardNumbers& digit, int32_t cardNumber, game_objects::GameObject& object,
                                       const GameObjects& row) {
    // The bounds use the object's current size, so call this while it has its room size and not
    // CARD_SIZE.
    const CardBounds bounds =
        NumberCardLayout::cardBounds(object.getGameObjectX(), object.getGameObjectY(), object.getWidth(),
                                     object.getHeight());
    setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    cardNumber_ = cardNumber;
    cardImage_ = ruv::make<MemoryImage>(game_->getMemoryRegion(row.isInTheAir() ? u"gfx/cards/card1" : u"gfx/cards/card"));
    cardImage_->setSize(static_cast<float>(NumberCardLayout::CARD_IMAGE_WIDTH),
                        static_cast<float>(NumberCardLayout::CARD_IMAGE_HEIGHT));
    // Positions of the children are relative to the group, whose own bounds were set above.
    cardImage_->setPosition(0, 0);
    auto number = ruv::make<ruv::ui::Image>(game_->getMemoryRegion(digit.getNumberAssetPath()));
    number->setSize(static_cast<float>(NumberCardLayout::CARD_NUMBER_WIDTH),
                    static_cast<float>(NumberCardLayout::CARD_NUMBER_HEIGHT));
    number->setPosition(static_cast<float>(NumberCardLayout::CARD_NUMBER_OFFSET_X),
                        static_cast<float>(NumberCardLayout::CARD_NUMBER_OFFSET_Y));
    addActor(cardImage_);
    // Added after the card image so that the digit is drawn on top of it.
    addActor(number);
}

// Records the object on the card's side only; the object's own flag and card id are set through
// setFixedToCardId. The object must not be null.
void NumberCardGroup::fixObjectWithId(const Ref<game_objects::GameObject>& object) {
    fixedObject_ = true;
    fixedObjectCardDefaultCardId_ = object->getDefaultCardNumber();
    fixedGameObject_ = object;
}

void NumberCardGroup::unfixObject() {
    fixedObject_ = false;
    fixedObjectCardDefaultCardId_ = NumberCardLayout::DEFAULT_FIXED_CARD_ID;
    fixedGameObject_ = nullptr;
}

bool NumberCardGroup::isGameObjectFixedRight() const noexcept {
    // Card 3 is right with an object whose default number is 3 and wrong with one whose number is
    // 5. The lower bound keeps ids of 0 or less from matching a card whose own number is not set.
    return fixedObjectCardDefaultCardId_ >= 1 && fixedObjectCardDefaultCardId_ == cardNumber_;
}

}  // namespace velmoria::games::memory
