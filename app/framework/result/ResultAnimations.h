#pragma once
// The pieces of the result animations that stand on their own: where trophy dialogs go
// around the victory dialog and how big they are, the plan of the experience stars
// (which cup, which delay, where each one lands on the progress bar), and the star
// itself with its flight. Main thread.

#include "app/ranks/UserRank.h"
#include "engine/math/Bezier.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Enum.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace ruv::math {
class Interpolation;
}

namespace velmoria::framework {

// Where the n-th trophy dialog stands relative to the victory dialog's inner area:
// a start edge (0 left/bottom, 1 right/top) shifted back by trophy-dialog sizes.
class TrophyDialogPositionDefinition : public ruv::Enum<TrophyDialogPositionDefinition> {
public:
    static const TrophyDialogPositionDefinition RIGHT_TOP, RIGHT_BOTTOM, LEFT_TOP, LEFT_BOTTOM;

    float getX(float left, float width, float trophyWidth, bool smallLayout) const {
        return static_cast<float>(xStart) * width + left - (smallLayout ? mobileShiftX : xShift) * trophyWidth;
    }
    float getY(float bottom, float height, float trophyHeight, bool smallLayout) const {
        return static_cast<float>(yStart) * height + bottom - (smallLayout ? mobileShiftY : yShift) * trophyHeight;
    }

    const int32_t xStart, yStart;
    const float xShift, yShift, mobileShiftX, mobileShiftY;

private:
    TrophyDialogPositionDefinition(const char16_t* name, int32_t xStart, int32_t yStart, float xShift, float yShift,
                                   float mobileShiftX, float mobileShiftY)
        : Enum(name), xStart(xStart), yStart(yStart), xShift(xShift), yShift(yShift), mobileShiftX(mobileShiftX),
          mobileShiftY(mobileShiftY) {}
};

inline const TrophyDialogPositionDefinition TrophyDialogPositionDefinition::RIGHT_TOP{u"RIGHT_TOP", 1, 1, 0, 1.2f,
                                                                                      0.2f, 1};
inline const TrophyDialogPositionDefinition TrophyDialogPositionDefinition::RIGHT_BOTTOM{u"RIGHT_BOTTOM", 1, 0, 0, 0.3f,
                                                                                         0.2f, 0};
inline const TrophyDialogPositionDefinition TrophyDialogPositionDefinition::LEFT_TOP{u"LEFT_TOP", 0, 1, 1.2f, 1.2f,
                                                                                     0.8f, 1};
inline const TrophyDialogPositionDefinition TrophyDialogPositionDefinition::LEFT_BOTTOM{u"LEFT_BOTTOM", 0, 0, 1.2f,
                                                                                        0.3f, 0.8f, 0};

struct ResultAnimationConstants {
    static constexpr float PROGRESS_BAR_SPEED = 1;
    static constexpr float EXPERIENCE_STAR_WIDTH_TO_CUP = 0.3f;
    static constexpr float EXPERIENCE_STAR_X_TO_CUP = 0.5f;
    static constexpr float EXPERIENCE_STAR_Y_TO_CUP = 0.68f;
    static constexpr float EXPERIENCE_STAR_DELAY = 0.5f;
    static constexpr float EXPERIENCE_STAR_FADE_IN = 0.5f;
    static constexpr float EXPERIENCE_STAR_PATH_DURATION = 2;
    static constexpr float EXPERIENCE_STAR_PATH_ROTATION = 2;
    static constexpr float EXPERIENCE_STAR_PATH_SCALE = 1.25f;
    static constexpr float EXPERIENCE_STAR_FADE_OUT_DELAY = 0.25f;
    static constexpr float EXPERIENCE_STAR_FADE_OUT = 0.75f;
    static constexpr float EXPERIENCE_STAR_FADE_OUT_SCALE = 1.25f;
    static constexpr float EXPERIENCE_STAR_FADE_OUT_SCALE_TIME = 1;
    static constexpr float TROPHY_DIALOG_WIDTH = 0.18f;
    static constexpr float TROPHY_DIALOG_MOBILE_SCALE = 0.7f;
    static constexpr float TROPHY_DIALOG_HEIGHT_SCALE = 1.2f;
    static constexpr float TROPHY_DIALOG_MAX_WIDTH = 0.8f;
    static constexpr int32_t TROPHY_DIALOG_MAX_COUNT = 4;
    static constexpr float TROPHY_DIALOG_IMAGE_SCALE = 1;
    static constexpr const char16_t* EXPERIENCE_STAR_REGION = u"ui/rankup_star";
};

// Width and height of a trophy dialog for a scene width.
ruv::math::Vector2 trophyDialogSize(float sceneWidth, bool smallLayout);

// Positions of the trophy dialogs against the victory dialog's inner rectangle, one
// per dialog, given each dialog's inner size. Only the first four get a position (the
// rest keep where the dialog framework put them): the answer has at most four entries.
std::vector<ruv::math::Vector2> placeTrophyDialogs(float innerLeft, float innerBottom, float innerWidth,
                                                   float innerHeight, std::span<const ruv::math::Vector2> innerSizes,
                                                   bool smallLayout);

// One won cup as the stars see it, in stage coordinates.
struct CupGeometry {
    ruv::math::Vector2 origin;  // the cup's (0, 0)
    float width = 0, height = 0;
};

// The progress bar: its anchor (0, half its height) in stage coordinates, its width and
// the inset of its fill on each side.
struct BarGeometry {
    ruv::math::Vector2 anchor;
    float width = 0;
    float fillOffset = 0;
};

struct StarFlight {
    int32_t cup = 0;
    int32_t step = 0;
    ruv::math::Vector2 start;      // the star's centre
    ruv::math::Vector2 endOffset;  // the end of its path, relative to the start
    float width = 0;
    float delay = 0;
};

// One star per experience point of each won cup (multiplier points a cup), in cup order;
// planning stops once the planned progress is full. The progress given is a copy: it is
// advanced by one point per planned star.
std::vector<StarFlight> planExperienceStars(std::span<const CupGeometry> cups, int32_t multiplier,
                                            ranks::RankProgress& planning, const BarGeometry& bar);

// The star that flies from a cup into the progress bar.
class ExperienceStar : public ruv::ui::Image {
public:
    static constexpr float FADE_OUT_DURATION = 0.5f;
    // The first control points of the flight, relative to the start.
    static constexpr std::array<ruv::math::Vector2, 3> PATH{
        ruv::math::Vector2{0, 0}, ruv::math::Vector2{50, 80}, ruv::math::Vector2{-10, -90}};

    class ExperienceStarListener {
    public:
        virtual ~ExperienceStarListener() = default;
        virtual void onStarPathCompleted(ExperienceStar& star) = 0;
    };

    ExperienceStar(const ruv::Ref<ruv::g2d::TextureRegion>& region, ruv::math::Vector2 relativeEndPosition);
    ~ExperienceStar() override;

    // Waits, fades in, then flies the curve (turning all the while, growing and
    // shrinking) and tells the listener.
    void startAnimation(float delay, float fadeInDuration, float pathDuration,
                        const ruv::math::Interpolation* interpolation);
    // The listener must outlive the flight (the game that owns the stars).
    void setStarListener(ExperienceStarListener* listener) noexcept { listener_ = listener; }
    // Arrival at the bar: fades out while growing, then leaves the stage.
    void playArrival();
    // Fades out and leaves the stage.
    void hide();

    const ruv::math::Vector2& getRelativeEndPosition() const noexcept { return relativeEndPosition_; }
    ruv::math::Path<ruv::math::Vector2>& getPath() noexcept { return *path_; }

private:
    ExperienceStarListener* listener_ = nullptr;
    ruv::math::Vector2 relativeEndPosition_;
    std::array<ruv::math::Vector2, 4> points_;
    // Shared with the move action; its points are the array above.
    std::shared_ptr<ruv::math::Bezier<ruv::math::Vector2>> path_;
};

}  // namespace velmoria::framework
