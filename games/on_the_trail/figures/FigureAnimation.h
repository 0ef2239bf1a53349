#pragma once
// Which frame of a figure's sheet shows: the row by the walking direction, the frame
// stepping back every 40 ms on the monotonic clock while the figure walks.

#include "games/on_the_trail/map/controller/Direction.h"

#include <cstdint>
#include <optional>

namespace velmoria::games::on_the_trail {

class FigureAnimation {
public:
    static constexpr int64_t ANIM_DURATION = 40;  // ms per frame

    FigureAnimation(int32_t row, int32_t column) : row_(row), column_(column), yF_(column - 1) {}

    void startMoving(controller::Direction d) { direction_ = d; }
    // Standing shows the last frame of the row last walked.
    void stopMoving() {
        direction_.reset();
        yF_ = column_ - 1;
    }
    void update(int64_t nowMs);
    bool isMoving() const noexcept { return direction_.has_value(); }
    int32_t getRowIndex() const noexcept { return xF_; }
    int32_t getFrameIndex() const noexcept { return yF_; }

private:
    int32_t row_, column_;
    int32_t xF_ = 1;
    int32_t yF_;
    std::optional<controller::Direction> direction_;
    int64_t lastTime_ = 0;
};

// Moves shorter than this loop the short footstep sound.
inline constexpr float SHORT_DISTANCE = 50.0f;
inline bool usesShortSteps(float distance) noexcept { return distance < SHORT_DISTANCE; }

}  // namespace velmoria::games::on_the_trail
