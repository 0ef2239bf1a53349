/*
 * Builds the row of pickup pictures with their remaining counts and runs the closing jail
 * animation. The bar makes one item per board entry when it is constructed; later updates find an
 * item by its definition and push the new count into it, which redraws the label and greys the
 * picture at zero. The animation is independent of the bar: it advances its own clock while the
 * game is not paused, then reports the end through a callback and takes itself off the stage.
 */
#include "games/attention/scene/Board.h"

#include "app/loader/ApplicationFontManager.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::games::attention {

using ruv::make;
using ruv::Ref;
using ruv::graphics::Color;

// The region may be null; width and height then both count as 55. The definition is kept by
// pointer, so it must outlive the item.
BoardItem::BoardItem(const Ref<ruv::g2d::TextureRegion>& region, const GameObjectDefinition& kind, int count)
    : itemDefinition(&kind), requiredCount(count) {
    itemImage = make<ruv::ui::Image>(region);
    const float w = region ? static_cast<float>(region->getRegionWidth()) : ITEM_DEFAULT_SIZE;
    const float h = region ? static_cast<float>(region->getRegionHeight()) : ITEM_DEFAULT_SIZE;
    // The longer side becomes 55 and the other follows from the picture's proportions; a square
    // picture takes the second branch.
    if (w > h) itemImage->setSize(ITEM_DEFAULT_SIZE, ui::ScaleUtil::getHeight(w, h, ITEM_DEFAULT_SIZE));
    else itemImage->setSize(ui::ScaleUtil::getWidth(w, h, ITEM_DEFAULT_SIZE), ITEM_DEFAULT_SIZE);
    itemImage->setColor(Color(1, 1, 1, FULL_ALPHA));
    countLabel = make<ui::VelmoriaLabel>(ruv::num::toString(count),
                                         ui::VelmoriaLabel::VelmoriaLabelStyle(
                                             loader::ApplicationFontManager::FontType::REGULAR_14,
                                             shell::VelmoriaSettings::getDefaultFontColor()));
    countLabel->setPosition(itemImage->getWidth() + DEFAULT_SPACING, 0);
    addActor(itemImage);
    addActor(countLabel);
    // getWidth reads both the image and the label, so the group can be sized only once both exist.
    Group::setSize(getWidth(), getHeight());
}

BoardItem::~BoardItem() = default;

void BoardItem::decreaseCount() { setCount(std::max(requiredCount - 1, 0)); }

void BoardItem::setCount(int count) {
    // An unchanged count returns before label and colour are touched, so update can pass the whole
    // board every time.
    if (count == requiredCount) return;
    requiredCount = count;
    showCount();
}

void BoardItem::showCount() {
    if (requiredCount == 0) {
        Color grey = Color::GRAY;
        grey.a = EMPTY_ALPHA;
        itemImage->setColor(grey);
    }
    countLabel->setText(ruv::num::toString(requiredCount));
}

float BoardItem::getWidth() const {
    return itemImage->getWidth() + DEFAULT_SPACING + countLabel->getPrefWidth();
}

float BoardItem::getHeight() const { return itemImage->getHeight(); }

BottomBar::BottomBar(const RegionLookup& regions, const std::vector<AttentionGameFlow::BoardEntry>& board) {
    space(DEFAULT_SPACE);
    for (const AttentionGameFlow::BoardEntry& e : board) {
        auto item = make<BoardItem>(regions(*e.kind), *e.kind, e.requiredCount);
        boardItems.push_back(item);
        addActor(item);
    }
    setSize(getPrefWidth(), getPrefHeight());
}

void BottomBar::update(const std::vector<AttentionGameFlow::BoardEntry>& board) {
    for (const AttentionGameFlow::BoardEntry& e : board)
        if (BoardItem* item = getBoardItemByDefinition(*e.kind)) item->setCount(e.requiredCount);
}

BoardItem* BottomBar::getBoardItemByDefinition(const GameObjectDefinition& kind) const {
    // Definitions are matched by address, not by content: a copy of a definition finds nothing and
    // yields nullptr, which update skips.
    for (const Ref<BoardItem>& item : boardItems)
        if (&item->getItemDefinition() == &kind) return item.get();
    return nullptr;
}

JailAnimation::JailAnimation(Frames animation, AttentionGameStatus& game, Ref<ruv::g2d::TextureRegion> black,
                             std::function<void()> gameComplete)
    : animation(std::move(animation)), animationBackground(std::move(black)), attentionGame(&game),
      gameComplete(std::move(gameComplete)) {}

void JailAnimation::act(float delta) {
    if (!attentionGame->isPaused()) {
        animationTimer += delta;
        if (!completed && animation && animation->isAnimationFinished(animationTimer)) {
            // The frame that finds the last picture over already counts: with steps of 0.25 s the
            // end comes on the fourth such frame.
            endingTimer += delta;
            if (endingTimer >= ENDING_DELAY_DURATION) {
                // Set before the callback runs, so a nested or later act cannot report the end a
                // second time.
                completed = true;
                Ref<JailAnimation> self(this);
                if (gameComplete) gameComplete();
                remove();
            }
        }
    }
    Image::act(delta);
}

void JailAnimation::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    const Color& c = getColor();
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    if (animationBackground) batch.draw(*animationBackground, getX(), getY(), getWidth(), getHeight());
    if (!animation) return;
    // Without looping, the last frame stays up while the ending delay runs. The frame takes
    // origin, scale and rotation; the black ground is drawn to the plain bounds.
    const Ref<ruv::g2d::TextureRegion>& frame = animation->getKeyFrame(animationTimer, false);
    if (frame)
        batch.draw(*frame, getX(), getY(), getOriginX(), getOriginY(), getWidth(), getHeight(), getScaleX(),
                   getScaleY(), getRotation());
}

}  // namespace velmoria::games::attention
