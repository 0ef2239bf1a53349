#pragma once
// The two contact tests of the scene against the detective's rectangle. Items and ramps
// count on touching edges; obstacles must reach 40 into him horizontally and 27
// vertically, so a near miss is forgiven.

namespace velmoria::games::attention {

struct DetectiveContact {
    static constexpr float FAVORED_OVERLAP_X = 40;
    static constexpr float FAVORED_OVERLAP_Y = 27;

    struct Rect {
        float x, y, width, height;
        float right() const noexcept { return x + width; }
        float top() const noexcept { return y + height; }
    };

    static bool strict(const Rect& detective, float x, float y, float w, float h) noexcept {
        return !(detective.x > x + w || x > detective.right() || y > detective.top() || y + h < detective.y);
    }
    static bool favored(const Rect& detective, float x, float y, float w, float h) noexcept {
        return !(detective.x > x + w - FAVORED_OVERLAP_X || x > detective.right() - FAVORED_OVERLAP_X ||
                 detective.top() < y + FAVORED_OVERLAP_Y || y + h < detective.y + FAVORED_OVERLAP_Y);
    }
};

}  // namespace velmoria::games::attention
