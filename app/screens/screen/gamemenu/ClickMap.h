#pragma once
// The office's colour click map: which object a point of the office picture is, read
// from a picture in which every active object is painted in one exact RGBA colour.
// A point maps to the pixel under it (rows from the top, scene y up); a point outside
// the map, and any colour that is no object's (transparent pixels included), is no
// object.

#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::screens::gamemenu {

// The objects of the office and their exact colours (RGBA8888).
enum class OfficeObject { ENCYCLOPEDIA, STATISTICS, HALL_OF_FAME, PROFILE, WALL_OF_GAMES };

inline constexpr uint32_t ENCYCLOPEDIA_COLOR = 0x000000ffu;
inline constexpr uint32_t STATISTICS_COLOR = 0xff0000ffu;
inline constexpr uint32_t HALLOFFAME_COLOR = 0x00ff00ffu;
inline constexpr uint32_t PROFILE_COLOR = 0x0000ffffu;
inline constexpr uint32_t WALL_OF_GAMES_COLOR = 0xffa500ffu;

// The object painted in exactly that colour; none for any other colour.
std::optional<OfficeObject> officeObjectForColor(uint32_t rgba);

class ClickMap {
public:
    // [column][row] RGBA8888 values, row 0 at the top (the shell's colour map form).
    using ColorMap = std::vector<std::vector<int32_t>>;

    ClickMap() = default;
    explicit ClickMap(ColorMap map);

    int32_t getWidth() const noexcept { return width_; }
    int32_t getHeight() const noexcept { return height_; }
    bool isEmpty() const noexcept { return width_ == 0 || height_ == 0; }

    // The pixel under (x, y) of an area areaWidth by areaHeight with y pointing up:
    // column floor(x / W * w), row h - 1 - floor(y / H * h). None outside the map.
    std::optional<uint32_t> colorAt(float x, float y, float areaWidth, float areaHeight) const;
    std::optional<OfficeObject> objectAt(float x, float y, float areaWidth, float areaHeight) const;

private:
    ColorMap map_;
    int32_t width_ = 0, height_ = 0;
};

// A release farther than this from its touch-down point is no click.
inline constexpr float MAX_DISTANCE_FOR_CLICK = 14;
bool isClickDistance(float downX, float downY, float upX, float upY);

}  // namespace velmoria::screens::gamemenu
