/*
 * Computes where trophy dialogs and experience stars go, and animates a star with chained actions.
 * planExperienceStars yields only data: the start, relative end, size and delay from which a star
 * can be built and started. A star's life runs from startAnimation through the listener call to
 * playArrival, which the star does not start itself; hide cuts it short at any point.
 */
#include "app/framework/result/ResultAnimations.h"

#include "app/ui/WhileAction.h"
#include "app/ui/drag/MoveAlongAction.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/Drawable.h"

#include <algorithm>

namespace velmoria::framework {

namespace {
using ruv::Ref;
using ruv::math::Vector2;
using ruv::scene2d::actions::Actions;
using AnimationConstants = ResultAnimationConstants;

}  // namespace

// The height follows the already scaled width, so both layouts keep the same proportions. A scene
// 1000 wide gives 180 by 216, or 126 by 151.2 in the small layout.
Vector2 trophyDialogSize(float sceneWidth, bool smallLayout) {
    float width = sceneWidth * AnimationConstants::TROPHY_DIALOG_WIDTH;
    if (smallLayout) width *= AnimationConstants::TROPHY_DIALOG_MOBILE_SCALE;
    return {width, width * AnimationConstants::TROPHY_DIALOG_HEIGHT_SCALE};
}

std::vector<Vector2> placeTrophyDialogs(float innerLeft, float innerBottom, float innerWidth, float innerHeight,
                                        std::span<const Vector2> innerSizes, bool smallLayout) {
    std::vector<Vector2> positions;
    const auto& rows = TrophyDialogPositionDefinition::values();
    // The smallest of the three counts bounds the loop, so neither the sizes nor the position rows
    // are read past their end. For RIGHT_TOP with left 100, width 500 and a dialog 90 wide, x is
    // 600, or 582 in the small layout.
    const size_t placed = std::min({innerSizes.size(), rows.size(), static_cast<size_t>(AnimationConstants::TROPHY_DIALOG_MAX_COUNT)});
    for (size_t n = 0; n < placed; ++n)
        positions.emplace_back(rows[n]->getX(innerLeft, innerWidth, innerSizes[n].x, smallLayout),
                               rows[n]->getY(innerBottom, innerHeight, innerSizes[n].y, smallLayout));
    return positions;
}

// A full bar ends the whole plan, not just the current cup, and a multiplier of zero or less plans
// nothing.
std::vector<StarFlight> planExperienceStars(std::span<const CupGeometry> cups, int32_t multiplier,
                                            ranks::RankProgress& planning, const BarGeometry& bar) {
    std::vector<StarFlight> flights;
    for (size_t c = 0; c < cups.size(); ++c) {
        const CupGeometry& cup = cups[c];
        const Vector2 start(cup.origin.x + cup.width * AnimationConstants::EXPERIENCE_STAR_X_TO_CUP,
                            cup.origin.y + cup.height * AnimationConstants::EXPERIENCE_STAR_Y_TO_CUP);
        for (int32_t k = 0; k < multiplier; ++k) {
            // A full bar takes no more stars.
            if (planning.getPercentDone() >= 1.0f) return flights;
            StarFlight flight;
            flight.cup = static_cast<int32_t>(c);
            flight.step = k;
            flight.start = start;
            // Aims at the end of the fill as it stands before this star's point is added. With
            // anchor x 50, inset 10, width 400 and progress 0.25 the target is 50 + 10 + 380 *
            // 0.25 = 155; from a start at x 140 the offset is 15.
            flight.endOffset.set(bar.anchor.x + bar.fillOffset + (bar.width - 2 * bar.fillOffset) * planning.getPercentDone() -
                                     start.x,
                                 bar.anchor.y - start.y);
            flight.width = cup.width * AnimationConstants::EXPERIENCE_STAR_WIDTH_TO_CUP;
            // Delays run on across cups: with multiplier 3, step 2 of cup 1 waits 0.5 * (3 * 1 +
            // 2) = 2.5 s.
            flight.delay = AnimationConstants::EXPERIENCE_STAR_DELAY * static_cast<float>(multiplier * flight.cup + k);
            flights.push_back(flight);
            // Advanced after the flight is stored, so the next star aims further along the bar.
            planning.setCurrXP(planning.getCurrXP() + 1);
        }
    }
    return flights;
}

ExperienceStar::ExperienceStar(const Ref<ruv::g2d::TextureRegion>& region, Vector2 relativeEndPosition)
    : Image(region), relativeEndPosition_(relativeEndPosition),
      points_{PATH[0], PATH[1], PATH[2], relativeEndPosition},
      path_(std::make_shared<ruv::math::Bezier<Vector2>>()) {
    // Four points make a cubic curve: it starts at (0, 0), ends at the relative end position and
    // is only pulled towards the two points between.
    path_->set(std::span<Vector2>(points_));
}

ExperienceStar::~ExperienceStar() = default;

// The listener is told after delay, fade-in and flight have run in turn: with 2.5, 0.5 and 2 s, no
// sooner than 5 s. The fade-in starts from the current alpha, which is not set here, so a star has
// to be transparent beforehand for it to show.
void ExperienceStar::startAnimation(float delay, float fadeInDuration, float pathDuration,
                                    const ruv::math::Interpolation* interpolation) {
    auto flight = ruv::make<ui::MoveAlongAction>(path_, pathDuration);
    flight->setInterpolation(interpolation);
    auto turning = Actions::rotateBy(360, AnimationConstants::EXPERIENCE_STAR_PATH_ROTATION);
    const float half = pathDuration / 2;
    // The star owns this action, so a strong reference in it would keep the star alive through
    // itself.
    ruv::WeakRef<ExperienceStar> weak(this);
    addAction(Actions::sequence(
        Actions::delay(delay), Actions::fadeIn(fadeInDuration),
        Actions::parallel(ruv::make<ui::WhileAction>(flight, turning),
                          Actions::sequence(Actions::scaleBy(AnimationConstants::EXPERIENCE_STAR_PATH_SCALE, AnimationConstants::EXPERIENCE_STAR_PATH_SCALE, half),
                                            Actions::scaleBy(-AnimationConstants::EXPERIENCE_STAR_PATH_SCALE,
                                                             -AnimationConstants::EXPERIENCE_STAR_PATH_SCALE, half))),
        Actions::run(ruv::backend::Runnable::of([weak] {
            Ref<ExperienceStar> star = weak.lock();
            if (star && star->listener_) star->listener_->onStarPathCompleted(*star);
        }))));
}

// The fade ends after 0.25 + 0.75 = 1 s, just as the growth does, and removal follows the growth.
// A shorter scale time would take the star away before it has faded.
void ExperienceStar::playArrival() {
    addAction(Actions::parallel(
        Actions::sequence(Actions::delay(AnimationConstants::EXPERIENCE_STAR_FADE_OUT_DELAY),
                          Actions::fadeOut(AnimationConstants::EXPERIENCE_STAR_FADE_OUT, &ruv::math::Interpolation::pow3Out)),
        Actions::sequence(Actions::scaleBy(AnimationConstants::EXPERIENCE_STAR_FADE_OUT_SCALE, AnimationConstants::EXPERIENCE_STAR_FADE_OUT_SCALE,
                                           AnimationConstants::EXPERIENCE_STAR_FADE_OUT_SCALE_TIME, &ruv::math::Interpolation::pow3Out),
                          Actions::removeActor())));
}

void ExperienceStar::hide() {
    // Drops a flight or arrival still under way, so the listener is not called for a star hidden
    // before its path ended.
    clearActions();
    addAction(Actions::sequence(Actions::fadeOut(FADE_OUT_DURATION), Actions::removeActor()));
}

}  // namespace velmoria::framework
