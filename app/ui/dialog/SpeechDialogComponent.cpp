/*
 * Places a dialog beside a target point of the stage and draws an arrow from the dialog's edge
 * towards that point. On show it picks an arrow position from the half of the stage the target
 * lies in, loads the arrow's region and runs a corner or a straight search for a place that fits.
 * The searches leave their result in the arrow position and in two offsets, fractions of the
 * dialog's width and height. Drawing reads the same values, so a change of position must keep the
 * offsets and the arrow size in step.
 */
#include "app/ui/dialog/SpeechDialogComponent.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/g2d/Batch.h"
#include "engine/scene2d/Stage.h"

namespace velmoria::ui {

using ruv::Ref;
using Arrow = SpeechDialogComponent::ArrowType;
using Pos = SpeechDialogComponent::ArrowPosition;

const Arrow Arrow::ARROW{u"ARROW", u"dialog/bubble_arrow_left", u"dialog/bubble_arrow_top", false};
const Arrow Arrow::BEND_ARROW{u"BEND_ARROW", u"dialog/bubble_arrow_bend_left_new", u"dialog/bubble_arrow_bend_right_new",
                              true};
const Arrow Arrow::CLASSIC{u"CLASSIC", u"dialog/bubble_classic_left_new", u"dialog/bubble_classic_right_new", true};
const Arrow Arrow::CLASSIC_SHADOW{u"CLASSIC_SHADOW", u"dialog/bubble_classic_left_shadow",
                                  u"dialog/bubble_classic_right_shadow", true};

// The first pair of numbers is the arrow's anchor as a fraction of the dialog, the second shifts
// the arrow by fractions of its own size. With TOP_LEFT, a 200 by 80 dialog at (100, 50) and a 20
// by 10 arrow, the arrow is drawn at x = 100 + 20 - 10 = 110 and y = 50 + 80 + 0 = 130, right on
// the top edge.
const Pos Pos::TOP_LEFT{u"TOP_LEFT", 0.1f, 1, -0.5f, 0, false, true};
const Pos Pos::BOTTOM_LEFT{u"BOTTOM_LEFT", 0.1f, 0, -0.5f, -1, false, false};
const Pos Pos::TOP_RIGHT{u"TOP_RIGHT", 0.9f, 1, -0.5f, 0, false, true};
const Pos Pos::BOTTOM_RIGHT{u"BOTTOM_RIGHT", 0.9f, 0, -0.5f, -1, false, false};
const Pos Pos::LEFT{u"LEFT", 0, 0.5f, -1, -0.5f, false, false};
const Pos Pos::RIGHT{u"RIGHT", 1, 0.5f, 0, -0.5f, true, false};
const Pos Pos::TOP{u"TOP", 0.5f, 1, -0.5f, 0, false, false};
const Pos Pos::BOT{u"BOT", 0.5f, 0, -0.5f, -1, false, true};

const Pos& Pos::getOpposite() const {
    if (this == &TOP_LEFT) return BOTTOM_RIGHT;
    if (this == &BOTTOM_LEFT) return TOP_RIGHT;
    if (this == &TOP_RIGHT) return BOTTOM_LEFT;
    if (this == &BOTTOM_RIGHT) return TOP_LEFT;
    if (this == &LEFT) return RIGHT;
    if (this == &RIGHT) return LEFT;
    if (this == &TOP) return BOT;
    return TOP;
}

const char16_t* Pos::assetOf(const Arrow& type) const {
    // Positions are told apart by address, so callers must pass the static constants, not copies.
    // RIGHT shares the left asset and mirrors it through flipX.
    return this == &LEFT || this == &RIGHT || this == &TOP_LEFT || this == &BOTTOM_LEFT ? type.leftAsset
                                                                                        : type.rightAsset;
}

// The type is kept as a pointer and must outlive the component, as the static constants do.
SpeechDialogComponent::SpeechDialogComponent(Ref<Point> target, const ruv::math::Vector2& offset, const ArrowType& type,
                                             bool useOppositeDirection)
    : target(std::move(target)), currentOffset(offset), arrowType(&type), useDiagonals(type.diagonal),
      useOppositeDirection(useOppositeDirection) {}

float SpeechDialogComponent::stageWidth() const { return getStage() ? getStage()->getWidth() : 0; }
float SpeechDialogComponent::stageHeight() const { return getStage() ? getStage()->getHeight() : 0; }

bool SpeechDialogComponent::isDialogOnTheLeftHalfOfScreen(float x) const { return x < stageWidth() / 2; }
bool SpeechDialogComponent::isDialogOnTheTopHalfOfScreen(float y) const { return y < stageHeight() / 2; }

bool SpeechDialogComponent::isDialogOutOfScreenLeftRight() const {
    // The padding counts as outside: on a stage 800 wide a right edge at 792 still fits, while 793
    // does not.
    return dialog->getOutterRightX() > stageWidth() - STAGE_CULLING_PADDING ||
           dialog->getOutterLeftX() < STAGE_CULLING_PADDING;
}

bool SpeechDialogComponent::isDialogOutOfScreenTopDown() const {
    return dialog->getOutterBottomY() < STAGE_CULLING_PADDING ||
           dialog->getOutterTopY() > stageHeight() - STAGE_CULLING_PADDING;
}

const Pos& SpeechDialogComponent::choosePosition(bool diagonals) const {
    const bool left = isDialogOnTheLeftHalfOfScreen(target->x);
    const bool lower = isDialogOnTheTopHalfOfScreen(target->y);
    if (diagonals) {
        if (left) return lower ? Pos::BOTTOM_LEFT : Pos::TOP_LEFT;
        return lower ? Pos::BOTTOM_RIGHT : Pos::TOP_RIGHT;
    }
    return lower ? Pos::BOT : Pos::TOP;
}

void SpeechDialogComponent::setArrowPosition(const ArrowPosition& position) {
    // The flip happens here, so callers pass the position they would choose without it. Both
    // offsets restart from the new position, which discards any earlier sliding.
    arrowPosition = useOppositeDirection ? &position.getOpposite() : &position;
    dialogOffsetX = arrowPosition->preferedDialogOffsetX;
    dialogOffsetY = arrowPosition->preferedDialogOffsetY;
}

void SpeechDialogComponent::loadArrow() {
    arrowTexture = loader::ApplicationAtlasManager::getInstance().getTextureRegion(arrowPosition->assetOf(*arrowType));
    originalArrowWidth = arrowTexture ? arrowTexture->getRegionWidth() : 0;
    originalArrowHeight = arrowTexture ? arrowTexture->getRegionHeight() : 0;
}

void SpeechDialogComponent::show() {
    if (dialog && getStage()) {
        // The region depends on the position and the placement depends on the region's size, so
        // these steps must run in this order. The dialog needs its final width and height by now,
        // since the searches read them.
        setArrowPosition(choosePosition(useDiagonals));
        loadArrow();
        if (useDiagonals) cornerSearch();
        else straightSearch();
    }
    VelmoriaDialogComponentAdapter::show();
}

void SpeechDialogComponent::placeCorner() {
    const float tx = target->x, ty = target->y, ox = currentOffset.x, oy = currentOffset.y;
    const float w = dialog->getWidth(), h = dialog->getHeight();
    const float halfW = static_cast<float>(originalArrowWidth / 2);
    const float ah = static_cast<float>(originalArrowHeight);
    const bool leftCorner = arrowPosition == &Pos::TOP_LEFT || arrowPosition == &Pos::BOTTOM_LEFT;
    const bool topCorner = arrowPosition == &Pos::TOP_LEFT || arrowPosition == &Pos::TOP_RIGHT;
    // Half the arrow's width is added so that its outer edge, not its middle, meets the target.
    // For TOP_LEFT with the target at x = 100, no offset, a width of 200 and a 20 wide arrow, x =
    // 100 - 20 + 10 = 90; the arrow is then drawn from 90 + 20 - 10 = 100.
    const float x = leftCorner ? tx + ox - w * dialogOffsetX + halfW : tx - ox - w * dialogOffsetX - halfW;
    const float y = topCorner ? ty - h - oy - ah : ty + oy + ah;
    dialog->setPosition(x, y);
}

void SpeechDialogComponent::cornerSearch() {
    placeCorner();
    if (!isDialogOutOfScreenLeftRight()) return;
    const bool rightCorner = arrowPosition == &Pos::TOP_RIGHT || arrowPosition == &Pos::BOTTOM_RIGHT;
    for (int i = 0; i < 10; ++i) {
        // Raising the offset moves the dialog left and lowering it moves the dialog right, while
        // the arrow stays at the target. Ten steps take a left corner from 0.1 to about 0.6 and a
        // right one from 0.9 to about 0.4; if none fits, the dialog is centred on the arrow.
        dialogOffsetX += rightCorner ? -DIALOG_ADJUST_STEP : DIALOG_ADJUST_STEP;
        placeCorner();
        if (!isDialogOutOfScreenLeftRight()) return;
    }
    dialogOffsetX = 0.5f;
    placeCorner();
}

void SpeechDialogComponent::straightSearch() {
    setArrowPosition(choosePosition(false));
    const float tx = target->x, ty = target->y, oy = currentOffset.y;
    const float w = dialog->getWidth(), h = dialog->getHeight();
    const float ah = static_cast<float>(originalArrowHeight);
    const float x = tx - w * arrowPosition->preferedDialogOffsetX;
    dialog->setPosition(x, arrowPosition == &Pos::TOP ? ty - h - oy - ah : ty + oy + ah);
    if (!isDialogOutOfScreenLeftRight() && !isDialogOutOfScreenTopDown()) return;
    setArrowPosition(isDialogOnTheLeftHalfOfScreen(tx) ? Pos::LEFT : Pos::RIGHT);
    // The side positions use the left asset where TOP and BOT use the right one, so the size must
    // be read again before the dialog is placed.
    loadArrow();
    sideSearch();
}

void SpeechDialogComponent::placeSide() {
    const float tx = target->x, ty = target->y, ox = currentOffset.x;
    const float aw = static_cast<float>(originalArrowWidth);
    const float x = arrowPosition == &Pos::LEFT ? tx + ox + aw : tx - dialog->getWidth() * dialogOffsetX - ox - aw;
    dialog->setPosition(x, ty - dialog->getHeight() * dialogOffsetY);
}

void SpeechDialogComponent::sideSearch() {
    placeSide();
    if (!isDialogOutOfScreenTopDown()) return;
    dialogOffsetY = 0.5f;
    const bool lower = isDialogOnTheTopHalfOfScreen(target->y);
    for (int i = 0; i < 7; ++i) {
        // A smaller offset raises the dialog, which is what a target in the lower half needs.
        // Seven steps lead from 0.5 to about 0.15 or 0.85, and the limits 0.1 and 0.9 are the last
        // resort, kept even if the dialog still does not fit.
        dialogOffsetY += lower ? -DIALOG_ADJUST_STEP : DIALOG_ADJUST_STEP;
        placeSide();
        if (!isDialogOutOfScreenTopDown()) return;
    }
    dialogOffsetY = lower ? DIALOG_ADJUST_OFFSET_MIN : DIALOG_ADJUST_OFFSET_MAX;
    placeSide();
}

void SpeechDialogComponent::drawAdditions(ruv::g2d::Batch& batch, float) {
    // The width stays 0 until an arrow region has been loaded, so nothing is drawn before that.
    if (!dialog || originalArrowWidth == 0) return;
    auto region = loader::ApplicationAtlasManager::getInstance().getTextureRegion(arrowPosition->assetOf(*arrowType));
    if (!region) return;
    const float aw = static_cast<float>(originalArrowWidth), ah = static_cast<float>(originalArrowHeight);
    const float x = dialog->getX() + dialog->getWidth() * dialogOffsetX + arrowPosition->arrowOffsetX * aw;
    const float y = dialog->getY() + dialog->getHeight() * dialogOffsetY + arrowPosition->arrowOffsetY * ah;
    batch.draw(region->getTexture(), x, y, aw, ah, region->getRegionX(), region->getRegionY(), region->getRegionWidth(),
               region->getRegionHeight(), arrowPosition->flipX, arrowPosition->flipY);
}

}  // namespace velmoria::ui
