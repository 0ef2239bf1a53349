#pragma once
// Alignment bits shared by actors, cells, tables, containers and groups. A corner is
// the sum of two bits. Code tests left/right for the horizontal position and
// top/bottom for the vertical one; where neither bit of a pair is set the axis is
// centred, so 0 and `center` both centre.

#include <cstdint>

namespace ruv::utils {

struct Align {
    static constexpr int32_t center = 1 << 0;
    static constexpr int32_t top = 1 << 1;
    static constexpr int32_t bottom = 1 << 2;
    static constexpr int32_t left = 1 << 3;
    static constexpr int32_t right = 1 << 4;

    static constexpr int32_t topLeft = top | left;
    static constexpr int32_t topRight = top | right;
    static constexpr int32_t bottomLeft = bottom | left;
    static constexpr int32_t bottomRight = bottom | right;
};

}  // namespace ruv::utils
