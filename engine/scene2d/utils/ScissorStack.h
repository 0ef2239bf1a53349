#pragma once
// Nested clip rectangles in window pixels. Each push is cut to the rectangle below it;
// while the stack holds one, the GL scissor test is on with the top as its box. The stack
// keeps the caller's rectangle (not a copy) until it is popped. Main thread only.

#include <cstdint>

namespace ruv::graphics {
class Camera;
}

namespace ruv::math {
class Matrix4;
class Rectangle;
}  // namespace ruv::math

namespace ruv::scene2d::utils {

class ScissorStack {
public:
    ScissorStack() = delete;

    // Rounds and normalises the rectangle in place, intersects it with the top and pushes
    // it. False (nothing pushed, no GL call) when under one pixel either way.
    static bool pushScissors(math::Rectangle& scissor);
    // The removed rectangle (StateError "Array is empty." on an empty stack).
    static math::Rectangle* popScissors();
    // Null when empty.
    static math::Rectangle* peekScissors();

    // An area in the batch's local coordinates to window pixels, unrounded; against the
    // whole window.
    static void calculateScissors(graphics::Camera& camera, const math::Matrix4& batchTransform,
                                  const math::Rectangle& area, math::Rectangle& scissor);
    static void calculateScissors(graphics::Camera& camera, float viewportX, float viewportY, float viewportWidth,
                                  float viewportHeight, const math::Matrix4& batchTransform,
                                  const math::Rectangle& area, math::Rectangle& scissor);
    // The shared rectangle set to the top, or to the whole window; read before the next call.
    static math::Rectangle& getViewport();

    // Number of rectangles on the stack.
    static int32_t size();
};

}  // namespace ruv::scene2d::utils
