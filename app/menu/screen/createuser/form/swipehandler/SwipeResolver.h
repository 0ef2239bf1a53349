#pragma once
// Turns the raw points of a stroke into the points that are drawn.

#include "engine/math/Vector2.h"

#include <span>
#include <vector>

namespace velmoria::menu::createuser {

class SwipeResolver {
public:
    virtual ~SwipeResolver() = default;
    // Clears the output and fills it; reuses its capacity.
    virtual void resolve(std::span<const ruv::math::Vector2> input, std::vector<ruv::math::Vector2>& output) = 0;
};

}  // namespace velmoria::menu::createuser
