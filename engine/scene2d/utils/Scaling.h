#pragma once
// Strategies that fit a source size into a target size. The nine shared instances are
// constant-initialised singletons; every apply writes the one shared result `temp`, so
// callers copy it out before the next call. Main thread only.

#include "engine/math/Vector2.h"

namespace ruv::scene2d::utils {

class Scaling {
public:
    constexpr Scaling() noexcept = default;
    constexpr virtual ~Scaling() = default;
    Scaling(const Scaling&) = delete;
    Scaling& operator=(const Scaling&) = delete;

    // (source width, source height, target width, target height); returns `temp`.
    virtual math::Vector2& apply(float sourceWidth, float sourceHeight, float targetWidth,
                                 float targetHeight) const = 0;

    static math::Vector2 temp;

    static const Scaling& fit;
    static const Scaling& contain;
    static const Scaling& fill;
    static const Scaling& fillX;
    static const Scaling& fillY;
    static const Scaling& stretch;
    static const Scaling& stretchX;
    static const Scaling& stretchY;
    static const Scaling& none;
};

}  // namespace ruv::scene2d::utils
