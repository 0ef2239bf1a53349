#include "games/night_watch/helper/WatchPlace.h"

#include <cmath>

namespace velmoria::games::night_watch {

namespace {
// Widths tried between the largest and the smallest: a unit is below what the eye tells.
constexpr float WIDTH_STEP = 1;
}  // namespace

bool WatchPlace::overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::optional<WatchPlace::Box> WatchPlace::find(const std::vector<Box>& blockers, float left, float right, float bottom,
                                                float largestWidth, float smallestWidth, float aspect) {
    const float middle = (left + right) / 2;
    for (float width = largestWidth; width >= smallestWidth; width -= WIDTH_STEP) {
        // The nearest free place to the middle is the middle itself or one that touches
        // a box's side or the edge of the screen.
        std::vector<float> candidates{middle - width / 2, left, right - width};
        for (const Box& b : blockers) {
            candidates.push_back(b.x + b.width);
            candidates.push_back(b.x - width);
        }
        std::optional<Box> best;
        for (const float x : candidates) {
            if (x < left || x + width > right) continue;
            const Box place{x, bottom, width, width * aspect};
            bool free = true;
            for (const Box& b : blockers)
                if (overlap(place, b)) {
                    free = false;
                    break;
                }
            if (!free) continue;
            if (!best || std::fabs(x + width / 2 - middle) < std::fabs(best->x + best->width / 2 - middle)) best = place;
        }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace velmoria::games::night_watch
