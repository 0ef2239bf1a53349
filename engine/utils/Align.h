#pragma once
// Alignment bits shared by actors, cells, tables, containers and groups. A corner is
// the sum of two bits. Code tests left/right for the horizontal position and
// top/bottom for the vertical one; where neither bit of a pair is set the axis is
// centred, so 0 and `center` both centre.

#include "engine/utils/StringBuilder.h"
#include "engine/utils/lang/String.h"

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

    static constexpr bool isLeft(int32_t align) noexcept { return (align & left) != 0; }
    static constexpr bool isRight(int32_t align) noexcept { return (align & right) != 0; }
    static constexpr bool isTop(int32_t align) noexcept { return (align & top) != 0; }
    static constexpr bool isBottom(int32_t align) noexcept { return (align & bottom) != 0; }
    static constexpr bool isCenterVertical(int32_t align) noexcept { return (align & top) == 0 && (align & bottom) == 0; }
    static constexpr bool isCenterHorizontal(int32_t align) noexcept {
        return (align & left) == 0 && (align & right) == 0;
    }

    // "top", "bottomLeft", "center", ...: the vertical word, then the horizontal one.
    static String toString(int32_t align) {
        StringBuilder buffer(13);
        if ((align & top) != 0)
            buffer.append(u"top");
        else if ((align & bottom) != 0)
            buffer.append(u"bottom");
        else {
            if ((align & left) != 0)
                buffer.append(u"left");
            else if ((align & right) != 0)
                buffer.append(u"right");
            else
                buffer.append(u"center");
            return buffer.toString();
        }
        if ((align & left) != 0)
            buffer.append(u"Left");
        else if ((align & right) != 0)
            buffer.append(u"Right");
        return buffer.toString();
    }
};

}  // namespace ruv::utils
