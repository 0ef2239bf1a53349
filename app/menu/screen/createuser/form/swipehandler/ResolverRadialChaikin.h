#pragma once
// Thins a stroke by distance from the last kept point, then rounds its corners with
// Chaikin's corner cutting (each segment replaced by its 1/4 and 3/4 points).

#include "app/menu/screen/createuser/form/swipehandler/SwipeResolver.h"

#include <cstdint>

namespace velmoria::menu::createuser {

class ResolverRadialChaikin : public SwipeResolver {
public:
    static constexpr int32_t iterations = 2;
    // Local units; compared squared.
    static constexpr float simplifyTolerance = 35.0f;

    void resolve(std::span<const ruv::math::Vector2> input, std::vector<ruv::math::Vector2>& output) override;

    // One pass: n points become 2n (the ends kept, every pair cut at 1/4 and 3/4).
    static void smooth(std::span<const ruv::math::Vector2> input, std::vector<ruv::math::Vector2>& output);
    // Keeps the first point, each point farther than the tolerance from the last kept
    // one, and the last point.
    static void simplify(std::span<const ruv::math::Vector2> points, float sqTolerance,
                         std::vector<ruv::math::Vector2>& output);
    static float distSq(const ruv::math::Vector2& p1, const ruv::math::Vector2& p2);

private:
    std::vector<ruv::math::Vector2> tmp;
    std::vector<ruv::math::Vector2> pass;
};

}  // namespace velmoria::menu::createuser
