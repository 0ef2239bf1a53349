/*
 * Turns a box on the map into a zoom and a centre, then moves that centre along with a walking
 * figure. setMinMax derives the centre limits from zoom, viewport and map size, so it has to run
 * after a change to these and before computeX or computeY. setMinMaxVisible derives the margins
 * from position and zoom, so it comes after the centre is set.
 */
#include "games/on_the_trail/map/way/Camera.h"

#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/figures/TextureDefinition.h"

#include <algorithm>
#include <cmath>

namespace velmoria::games::on_the_trail::way {

Camera::Camera(const model::definitions::GameDifficulty* difficulty, const TextureDefinition& definition)
    : textureDefinition(&definition), maxZoom(definition.getMaxZoom(difficulty)),
      minZoom(definition.getMinZoom(difficulty)) {
    zoom = minZoom;
    update();
}

float Camera::getMapTileSize() const noexcept { return static_cast<float>(textureDefinition->getMapTileSize()); }

void Camera::setMinMax() {
    const float hw = viewportWidth * zoom * 0.5f, hh = viewportHeight * zoom * 0.5f;
    minX = hw;
    minY = hh;
    // A map smaller than the view pins the centre: with mapSize 1000, no menu border and hw 600,
    // both limits become 600.
    maxX = std::max(minX, xBorderMenu + mapSize - hw);
    maxY = std::max(minY, mapSize - hh);
}

float Camera::computeX(float x) const noexcept { return x < minX ? minX : (x > maxX ? maxX : x); }
float Camera::computeY(float y) const noexcept { return y < minY ? minY : (y > maxY ? maxY : y); }

float Camera::computeZoom(float distance) const noexcept {
    if (mapSize <= 0.0f) return minZoom;
    // Grows with the box: distance 400, tile 100, zoom limits 1 and 3 and a map of 1000 give 500 *
    // 4 / 1000 = 2.
    const float z = (distance + getMapTileSize()) * (maxZoom + minZoom) / mapSize;
    return std::clamp(z, minZoom, maxZoom);
}

void Camera::setMinMaxVisible() {
    const float m = getMapTileSize() / TILE_RATIO, z = zoom;
    const float right = textureDefinition == &TextureDefinition::HD ? RIGHT_BORDER_RATIO_HD : RIGHT_BORDER_RATIO_SD;
    minVisibleX = position.x - viewportWidth * z * 0.5f + 2 * m;
    minVisibleY = position.y - viewportHeight * z * 0.5f + m;
    maxVisibleX = position.x + viewportWidth * z * 0.5f - m * right - z * xBorderMenu;
    maxVisibleY = position.y + viewportHeight * z * 0.5f - m;
}

void Camera::frameBox(ruv::math::Vector2 a, ruv::math::Vector2 b) {
    const float dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    zoom = computeZoom(std::max(dx, dy));
    setMinMax();
    position.x = computeX(a.x + dx / 2);
    position.y = computeY(a.y + dy / 2);
}

void Camera::prepareDetectiveRound(ruv::math::Vector2 a, ruv::math::Vector2 b) {
    frameBox(a, b);
    setMinMaxVisible();
    update();
}

void Camera::act(const PositionPoint& figure, bool detectiveRound) {
    if (!figure.isMoving()) return;
    const float x = figure.getX(), y = figure.getY();
    if (!detectiveRound) {
        // Outside the detective's round the centre is the figure itself, not clamped to the
        // limits.
        position.x = x;
        position.y = y;
    } else {
        bool moved = false;
        if (figure.isCamLeft() && x <= minVisibleX) {
            // Moves by the overshoot only: margin 100 and figure at 95 shift the centre 5 to the
            // left.
            position.x = computeX(position.x - (minVisibleX - x));
            moved = true;
        } else if (figure.isCamRight() && x >= maxVisibleX) {
            position.x = computeX(position.x + (x - maxVisibleX));
            moved = true;
        }
        if (figure.isCamDown() && y <= minVisibleY) {
            position.y = computeY(position.y - (minVisibleY - y));
            moved = true;
        } else if (figure.isCamUp() && y >= maxVisibleY) {
            position.y = computeY(position.y + (y - maxVisibleY));
            moved = true;
        }
        if (moved) {
            // The margins hang on the centre, so they must follow it, or the next frame would
            // compare with stale ones.
            setMinMax();
            setMinMaxVisible();
        }
    }
    update();
}

}  // namespace velmoria::games::on_the_trail::way
