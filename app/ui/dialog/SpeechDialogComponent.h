#pragma once
// Turns a dialog into a speech bubble pointing at a spot of the stage: it chooses the
// side and corner of the arrow, places the bubble next to the target when the dialog
// is shown, slides it along the arrow's edge to keep it on the stage, and draws the
// arrow every frame from the dialog's present bounds. Main thread.

#include "app/ui/Point.h"
#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/Enum.h"

namespace velmoria::ui {

class SpeechDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    class ArrowType : public ruv::Enum<ArrowType> {
    public:
        static const ArrowType ARROW, BEND_ARROW, CLASSIC, CLASSIC_SHADOW;
        const char16_t* const leftAsset;
        const char16_t* const rightAsset;
        const bool diagonal;

    private:
        ArrowType(const char16_t* name, const char16_t* left, const char16_t* right, bool diagonal)
            : Enum(name), leftAsset(left), rightAsset(right), diagonal(diagonal) {}
    };

    class ArrowPosition : public ruv::Enum<ArrowPosition> {
    public:
        static const ArrowPosition TOP_LEFT, BOTTOM_LEFT, TOP_RIGHT, BOTTOM_RIGHT, LEFT, RIGHT, TOP, BOT;
        const float preferedDialogOffsetX, preferedDialogOffsetY, arrowOffsetX, arrowOffsetY;
        const bool flipX, flipY;
        const ArrowPosition& getOpposite() const;
        // The type's left asset for the left-hand and side positions, else its right one.
        const char16_t* assetOf(const ArrowType& type) const;

    private:
        ArrowPosition(const char16_t* name, float dx, float dy, float ax, float ay, bool fx, bool fy)
            : Enum(name), preferedDialogOffsetX(dx), preferedDialogOffsetY(dy), arrowOffsetX(ax), arrowOffsetY(ay),
              flipX(fx), flipY(fy) {}
    };

    static constexpr float DIALOG_ADJUST_OFFSET_MIN = 0.1f;
    static constexpr float DIALOG_ADJUST_OFFSET_MAX = 0.9f;
    static constexpr float DIALOG_ADJUST_STEP = 0.05f;
    static constexpr float DIALOG_ADJUST_STEP_END_OFFSET = 0.15f;
    static constexpr float STAGE_CULLING_PADDING = 8;
    static constexpr float SCALE_FACTOR = 1.8f;

    SpeechDialogComponent(ruv::Ref<Point> target, const ruv::math::Vector2& offset)
        : SpeechDialogComponent(std::move(target), offset, ArrowType::BEND_ARROW) {}
    SpeechDialogComponent(ruv::Ref<Point> target, const ruv::math::Vector2& offset, const ArrowType& type)
        : SpeechDialogComponent(std::move(target), offset, type, false) {}
    SpeechDialogComponent(ruv::Ref<Point> target, const ArrowType& type)
        : SpeechDialogComponent(std::move(target), ruv::math::Vector2(0, 0), type) {}
    SpeechDialogComponent(ruv::Ref<Point> target, const ruv::math::Vector2& offset, const ArrowType& type,
                          bool useOppositeDirection);

    virtual bool isDialogOnTheLeftHalfOfScreen(float x) const;
    // True for the lower half: the stage's y axis points up.
    virtual bool isDialogOnTheTopHalfOfScreen(float y) const;
    virtual bool isDialogOutOfScreenLeftRight() const;
    virtual bool isDialogOutOfScreenTopDown() const;

    void show() override;
    void drawAdditions(ruv::g2d::Batch& batch, float parentAlpha) override;

    const ArrowPosition& getArrowPosition() const { return *arrowPosition; }
    float getDialogOffsetX() const noexcept { return dialogOffsetX; }
    float getDialogOffsetY() const noexcept { return dialogOffsetY; }
    int32_t getArrowWidth() const noexcept { return originalArrowWidth; }
    int32_t getArrowHeight() const noexcept { return originalArrowHeight; }

protected:
    const ArrowPosition& choosePosition(bool diagonals) const;
    void setArrowPosition(const ArrowPosition& position);
    void loadArrow();
    void placeCorner();
    void placeSide();
    void cornerSearch();
    void straightSearch();
    void sideSearch();
    float stageWidth() const;
    float stageHeight() const;

    ruv::Ref<Point> target;
    ruv::math::Vector2 currentOffset;
    const ArrowType* arrowType;
    const ArrowPosition* arrowPosition = &ArrowPosition::BOT;
    ruv::Ref<ruv::g2d::TextureRegion> arrowTexture;
    int32_t originalArrowWidth = 0, originalArrowHeight = 0;
    float dialogOffsetX = 0, dialogOffsetY = 0;
    bool useDiagonals;
    bool useOppositeDirection;
};

}  // namespace velmoria::ui
