/*
 * Finds the object under a point by scaling the point to a pixel of the colour map and matching
 * that pixel's colour exactly. Bad maps, bad areas and points outside all end as no object, so
 * callers need only test the optional.
 */
#include "app/screens/screen/gamemenu/ClickMap.h"

#include <cmath>

namespace velmoria::screens::gamemenu {

std::optional<OfficeObject> officeObjectForColor(uint32_t rgba) {
    switch (rgba) {
        case ENCYCLOPEDIA_COLOR: return OfficeObject::ENCYCLOPEDIA;
        case STATISTICS_COLOR: return OfficeObject::STATISTICS;
        case HALLOFFAME_COLOR: return OfficeObject::HALL_OF_FAME;
        case PROFILE_COLOR: return OfficeObject::PROFILE;
        case WALL_OF_GAMES_COLOR: return OfficeObject::WALL_OF_GAMES;
        default: return std::nullopt;
    }
}

ClickMap::ClickMap(ColorMap map) : map_(std::move(map)) {
    width_ = static_cast<int32_t>(map_.size());
    height_ = map_.empty() ? 0 : static_cast<int32_t>(map_[0].size());
    // A ragged map would be read past a short column.
    for (const auto& column : map_)
        if (static_cast<int32_t>(column.size()) != height_) {
            // An uneven map becomes an empty one, which makes every later lookup return nothing.
            map_.clear();
            width_ = height_ = 0;
            break;
        }
}

std::optional<uint32_t> ClickMap::colorAt(float x, float y, float areaWidth, float areaHeight) const {
    if (isEmpty() || !(areaWidth > 0) || !(areaHeight > 0)) return std::nullopt;
    // Points on or past the area's edges are outside (NaN fails every test too).
    if (!(x >= 0 && x < areaWidth && y >= 0 && y < areaHeight)) return std::nullopt;
    // Scaled in double to keep rounding small: x = 250 in an area 1000 wide over a map of 400
    // columns gives column 100.
    const double column = std::floor(static_cast<double>(x) / areaWidth * width_);
    const double fromBottom = std::floor(static_cast<double>(y) / areaHeight * height_);
    // Rounding at the very edge may still reach w or h: clamp inside the map.
    const int32_t c = column >= width_ ? width_ - 1 : static_cast<int32_t>(column);
    const int32_t up = fromBottom >= height_ ? height_ - 1 : static_cast<int32_t>(fromBottom);
    // Flips the axis, as y points up and rows count down: in a map 300 high, y = 0 gives row 299.
    const int32_t row = height_ - 1 - up;
    // The map stores signed values; the cast restores the unsigned form of the constants, so
    // -16776961 becomes 0xff0000ff.
    return static_cast<uint32_t>(map_[static_cast<size_t>(c)][static_cast<size_t>(row)]);
}

std::optional<OfficeObject> ClickMap::objectAt(float x, float y, float areaWidth, float areaHeight) const {
    auto colour = colorAt(x, y, areaWidth, areaHeight);
    return colour ? officeObjectForColor(*colour) : std::nullopt;
}

bool isClickDistance(float downX, float downY, float upX, float upY) {
    const float dx = upX - downX, dy = upY - downY;
    // The limit itself still counts: a move of (6, 8) is 10 long and a click, one of (12, 9) is 15
    // and none.
    return std::sqrt(dx * dx + dy * dy) <= MAX_DISTANCE_FOR_CLICK;
}

}  // namespace velmoria::screens::gamemenu
