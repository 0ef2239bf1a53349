/*
 * Keeps a stack of clip boxes and mirrors its top into the GL scissor state. The usual path is
 * calculateScissors to turn a local area into window pixels, pushScissors, drawing, then
 * popScissors. A pop belongs only to a push that returned true; after a refused push it would
 * remove the enclosing clip instead. Stack and viewport rectangle are function-local statics
 * shared by all callers.
 */
#include "engine/scene2d/utils/ScissorStack.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rectangle.h"
#include "engine/math/Vector3.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::scene2d::utils {

namespace {

using math::Rectangle;

// Leaked on purpose: lives for the whole program.
ruv::utils::Array<Rectangle*>& scissors() {
    static auto* stack = new ruv::utils::Array<Rectangle*>();
    return *stack;
}

Rectangle& viewportRect() {
    static Rectangle viewport;
    return viewport;
}

backend::Graphics& graphicsService() { return *requireNonNull(backend::Ruv::graphics, u"Ruv::graphics"); }
backend::GL20& gl() { return *requireNonNull(backend::Ruv::gl, u"Ruv::gl"); }

float roundHalfUp(float value) { return static_cast<float>(num::round(value)); }

// Rounds first, then flips negative sizes so that x and y are the lower corner: x = 10 with width
// -4 becomes x = 6 with width 4.
void fix(Rectangle& rect) {
    rect.x = roundHalfUp(rect.x);
    rect.y = roundHalfUp(rect.y);
    rect.width = roundHalfUp(rect.width);
    rect.height = roundHalfUp(rect.height);
    if (rect.width < 0) {
        rect.width = -rect.width;
        rect.x -= rect.width;
    }
    if (rect.height < 0) {
        rect.height = -rect.height;
        rect.y -= rect.height;
    }
}

void setScissor(const Rectangle& rect) {
    // The values are already whole after fix and the intersection, so the conversion to int drops
    // no fraction.
    graphics::HdpiUtils::glScissor(num::f2i(rect.x), num::f2i(rect.y), num::f2i(rect.width), num::f2i(rect.height));
}

}  // namespace

bool ScissorStack::pushScissors(Rectangle& scissor) {
    // Happens before the size checks, so the caller's rectangle comes back rounded even when the
    // push is refused.
    fix(scissor);
    auto& stack = scissors();
    if (stack.size == 0) {
        if (scissor.width < 1 || scissor.height < 1) return false;
        // Needed for the first rectangle only; nested pushes just move the box.
        gl().glEnable(backend::GL20::GL_SCISSOR_TEST);
    } else {
        const Rectangle& parent = *stack.peek();
        // Intersects as edges, not sizes: a parent from 0 to 100 and a child at 80 with width 50
        // give 80 to 100, so width 20. A child starting at 100 gives 0 and is refused.
        float minX = std::max(parent.x, scissor.x);
        float maxX = std::min(parent.x + parent.width, scissor.x + scissor.width);
        if (maxX - minX < 1) return false;
        float minY = std::max(parent.y, scissor.y);
        float maxY = std::min(parent.y + parent.height, scissor.y + scissor.height);
        if (maxY - minY < 1) return false;
        // Written only once both axes have passed, so a refused rectangle is not left half cut.
        scissor.x = minX;
        scissor.y = minY;
        scissor.width = maxX - minX;
        scissor.height = std::max(1.0f, maxY - minY);
    }
    // Added after cutting, so each entry lies within the one below and comparing with the top
    // alone is enough.
    stack.add(&scissor);
    setScissor(scissor);
    return true;
}

Rectangle* ScissorStack::popScissors() {
    auto& stack = scissors();
    Rectangle* old = stack.pop();
    // The rectangle below was already cut to its own parents when pushed, so it can be applied
    // again unchanged.
    if (stack.size == 0)
        gl().glDisable(backend::GL20::GL_SCISSOR_TEST);
    else
        setScissor(*stack.peek());
    return old;
}

Rectangle* ScissorStack::peekScissors() {
    auto& stack = scissors();
    return stack.size == 0 ? nullptr : stack.peek();
}

int32_t ScissorStack::size() { return scissors().size; }

void ScissorStack::calculateScissors(graphics::Camera& camera, const math::Matrix4& batchTransform,
                                     const Rectangle& area, Rectangle& scissor) {
    auto& g = graphicsService();
    calculateScissors(camera, 0, 0, static_cast<float>(g.getWidth()), static_cast<float>(g.getHeight()),
                      batchTransform, area, scissor);
}

void ScissorStack::calculateScissors(graphics::Camera& camera, float viewportX, float viewportY, float viewportWidth,
                                     float viewportHeight, const math::Matrix4& batchTransform,
                                     const Rectangle& area, Rectangle& scissor) {
    // Read the area first: it may be the scissor rectangle itself.
    float ax = area.x, ay = area.y, aw = area.width, ah = area.height;
    // Projects two opposite corners and takes their difference as the size, which describes the
    // area as long as the transforms keep its sides parallel to the window axes.
    math::Vector3 tmp(ax, ay, 0);
    tmp.mul(batchTransform);
    camera.project(tmp, viewportX, viewportY, viewportWidth, viewportHeight);
    scissor.x = tmp.x;
    scissor.y = tmp.y;

    tmp.set(ax + aw, ay + ah, 0);
    tmp.mul(batchTransform);
    camera.project(tmp, viewportX, viewportY, viewportWidth, viewportHeight);
    // May be negative when the projection mirrors an axis; pushScissors normalises that.
    scissor.width = tmp.x - scissor.x;
    scissor.height = tmp.y - scissor.y;
}

Rectangle& ScissorStack::getViewport() {
    Rectangle& viewport = viewportRect();
    auto& stack = scissors();
    if (stack.size == 0) {
        auto& g = graphicsService();
        viewport.set(0, 0, static_cast<float>(g.getWidth()), static_cast<float>(g.getHeight()));
    } else {
        // Copies the values, so a caller changing the result does not alter the active clip.
        viewport.set(*stack.peek());
    }
    return viewport;
}

}  // namespace ruv::scene2d::utils
