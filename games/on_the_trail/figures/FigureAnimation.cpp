/*
 * Chooses the row for the walking direction and counts the frame down, wrapping from 0 to the
 * last; a standing figure is left alone.
 */
#include "games/on_the_trail/figures/FigureAnimation.h"

#include "games/on_the_trail/figures/CircleArc.h"

namespace velmoria::games::on_the_trail {

void FigureAnimation::update(int64_t nowMs) {
    if (!direction_) return;
    xF_ = figureRowFor(*direction_);
    // Keeps the index inside a sheet with fewer than four rows.
    if (xF_ >= row_) xF_ = row_ - 1;
    if (nowMs - lastTime_ >= ANIM_DURATION) {
        yF_ = yF_ == 0 ? column_ - 1 : yF_ - 1;
        lastTime_ = nowMs;
    }
}

}  // namespace velmoria::games::on_the_trail
