#pragma once
// The trail map's own camera: zoom limits from the texture set, centre limits that keep
// the view on the map (and up to the direction panel's width beyond its right edge),
// following the robber outright and the detective only past the view's margins.
#include "engine/graphics/OrthographicCamera.h"
#include "engine/math/Vector2.h"

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail {
class PositionPoint;
class TextureDefinition;
}

namespace velmoria::games::on_the_trail::way {

class Camera : public ruv::graphics::OrthographicCamera {
public:
    static constexpr float TILE_RATIO = 2.5f;
    static constexpr float RIGHT_BORDER_RATIO_SD = 1.5f;
    static constexpr float RIGHT_BORDER_RATIO_HD = 2.0f;

    // Starts at the closest view (the minimum zoom).
    Camera(const model::definitions::GameDifficulty* difficulty, const TextureDefinition& textureDefinition);

    void setMapSize(float size) noexcept { mapSize = size; }
    float getMapSize() const noexcept { return mapSize; }
    void setxBorderMenu(float border) noexcept { xBorderMenu = border; }
    float getxBorderMenu() const noexcept { return xBorderMenu; }
    float getMapTileSize() const noexcept;
    float getMaxZoom() const noexcept { return maxZoom; }
    float getMinZoom() const noexcept { return minZoom; }

    void setMinMax();
    void setMinMaxVisible();
    float computeX(float x) const noexcept;
    float computeY(float y) const noexcept;
    float computeZoom(float distance) const noexcept;
    // Zoom for the box's larger side, limits recomputed, centre on the box's middle
    // clamped to them; a is the lower-left corner.
    void frameBox(ruv::math::Vector2 a, ruv::math::Vector2 b);
    // frameBox, then the margins, then update.
    void prepareDetectiveRound(ruv::math::Vector2 a, ruv::math::Vector2 b);
    // Every frame with the followed figure; nothing while it stands.
    void act(const PositionPoint& figure, bool detectiveRound);

    float getMinX() const noexcept { return minX; }
    float getMaxX() const noexcept { return maxX; }
    float getMinY() const noexcept { return minY; }
    float getMaxY() const noexcept { return maxY; }
    float getMinVisibleX() const noexcept { return minVisibleX; }
    float getMaxVisibleX() const noexcept { return maxVisibleX; }
    float getMinVisibleY() const noexcept { return minVisibleY; }
    float getMaxVisibleY() const noexcept { return maxVisibleY; }

private:
    const TextureDefinition* textureDefinition;
    float maxZoom, minZoom;
    float mapSize = 0.0f;
    float xBorderMenu = 0.0f;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float minVisibleX = 0, maxVisibleX = 0, minVisibleY = 0, maxVisibleY = 0;
};

}  // namespace velmoria::games::on_the_trail::way
