/*
 * Computes the matrices of a parallel projection from the viewport size, zoom, position, direction
 * and up. The setters and the sized constructor end in update(), which derives projection, view
 * and their product, then optionally the inverse and the frustum built from it. After changing
 * zoom or another input directly, call update() again.
 */
#include "engine/graphics/OrthographicCamera.h"

#include "engine/math/Vector2.h"

namespace ruv::graphics {

OrthographicCamera::OrthographicCamera() { near = 0; }

OrthographicCamera::OrthographicCamera(float viewportWidth, float viewportHeight) {
    this->viewportWidth = viewportWidth;
    this->viewportHeight = viewportHeight;
    near = 0;
    update();
}

void OrthographicCamera::update() { update(true); }

void OrthographicCamera::update(bool updateFrustum) {
    // Zoom widens the visible area: a viewport width of 800 at zoom 2 spans -800 to 800.
    projection.setToOrtho(-zoom * viewportWidth / 2, zoom * viewportWidth / 2, -zoom * viewportHeight / 2,
                          zoom * viewportHeight / 2, near, far);
    view.setToLookAt(position, tmp.set(position).add(direction), up);
    combined.set(projection);
    math::Matrix4::mul(combined.val, view.val);
    // When skipped, invProjectionView and frustum keep the values of an earlier update.
    if (updateFrustum) {
        invProjectionView.set(combined);
        math::Matrix4::inv(invProjectionView.val);
        frustum.update(invProjectionView);
    }
}

void OrthographicCamera::setToOrtho(bool yDown) { setToOrtho(yDown, windowWidth(), windowHeight()); }

void OrthographicCamera::setToOrtho(bool yDown, float viewportWidth, float viewportHeight) {
    if (yDown) {
        up.set(0, -1, 0);
        direction.set(0, 0, 1);
    } else {
        up.set(0, 1, 0);
        direction.set(0, 0, -1);
    }
    // Half the zoomed viewport puts world (0, 0) in the corner: 800 x 600 at zoom 1 gives (400,
    // 300, 0).
    position.set(zoom * viewportWidth / 2.0f, zoom * viewportHeight / 2.0f, 0);
    this->viewportWidth = viewportWidth;
    this->viewportHeight = viewportHeight;
    update();
}

void OrthographicCamera::rotate(float angle) { rotate(direction, angle); }

void OrthographicCamera::translate(float x, float y) { translate(x, y, 0); }

void OrthographicCamera::translate(const math::Vector2& vec) { translate(vec.x, vec.y, 0); }

}  // namespace ruv::graphics
