/*
 * Pairs a table of cut frames with a FigureAnimation that holds the row and frame index:
 * startMoving and stopMoving change its state, update advances it, and getActualFrame looks the
 * indices up. FigureType carries what is needed to build such a figure, so sheet layout and sounds
 * stay together per type.
 */
#pragma once
// A trail figure's sprite sheet cut into rows (facing left, right, down, up) of equal
// frames, and the two figures of the game with their sheets and footstep sounds.
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"
#include "games/on_the_trail/figures/FigureAnimation.h"

#include <vector>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::games::on_the_trail {

class Figure : public ruv::Object {
public:
    // A fixed set of constants: the constructor is private, so outside code can use ROBBER and
    // DETECTIVE but cannot define new types.
    class FigureType : public ruv::Enum<FigureType> {
    public:
        static const FigureType ROBBER, DETECTIVE;
        const char16_t* getTexturePath() const noexcept { return texturePath_; }
        const char16_t* getSoundFootstepsLPath() const noexcept { return longPath_; }
        const char16_t* getSoundFootstepsSPath() const noexcept { return shortPath_; }
        int32_t getRow() const noexcept { return row_; }
        int32_t getColumn() const noexcept { return column_; }

    private:
        FigureType(const char16_t* name, const char16_t* texture, const char16_t* longSteps,
                   const char16_t* shortSteps, int32_t row, int32_t column)
            : Enum(name), texturePath_(texture), longPath_(longSteps), shortPath_(shortSteps), row_(row),
              column_(column) {}
        // Plain pointers that are not freed here; both constants below pass string literals, which
        // live as long as the program.
        const char16_t* texturePath_;
        const char16_t* longPath_;
        const char16_t* shortPath_;
        int32_t row_, column_;
    };

    static constexpr int64_t ANIM_DURATION = FigureAnimation::ANIM_DURATION;

    // Frames are region width / column by region height / row.
    Figure(const ruv::Ref<ruv::g2d::TextureRegion>& sheet, int32_t row, int32_t column);
    ~Figure() override;

    void startMoving(controller::Direction d) { animation_.startMoving(d); }
    void stopMoving() { animation_.stopMoving(); }
    // Steps the frame on the monotonic clock.
    void update();
    // Returns a reference into frames_, valid while this figure lives; after the next update
    // another frame may be the current one.
    const ruv::Ref<ruv::g2d::TextureRegion>& getActualFrame() const;
    const FigureAnimation& getAnimation() const noexcept { return animation_; }

private:
    // Must have the same row and column counts as frames_, since its indices are used there
    // without a bounds check.
    FigureAnimation animation_;
    std::vector<std::vector<ruv::Ref<ruv::g2d::TextureRegion>>> frames_;
};

// Four rows of 10 frames: at 40 ms each, one walking cycle takes at least 400 ms.
inline const Figure::FigureType Figure::FigureType::ROBBER{u"ROBBER",
                                                           u"gfx/figures/robber",
                                                           u"common/sfx/thief_footsteps_long.mp3",
                                                           u"common/sfx/thief_footsteps_short.mp3",
                                                           4,
                                                           10};
// Eight frames a row, so this cycle is shorter, at least 320 ms.
inline const Figure::FigureType Figure::FigureType::DETECTIVE{u"DETECTIVE",
                                                              u"gfx/figures/detective",
                                                              u"common/sfx/detectiv_footsteps_long.mp3",
                                                              u"common/sfx/detectiv_footsteps_short.mp3",
                                                              4,
                                                              8};

}  // namespace velmoria::games::on_the_trail
