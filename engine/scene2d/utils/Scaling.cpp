/*
 * Computes the size a source should take inside a target, with one small stateless class per
 * strategy. The ratio-keeping ones derive a single factor and apply it to both sides through
 * scaledTemp; the stretching ones pick each side separately. Results are sizes only, so
 * positioning is left to the caller.
 */
#include "engine/scene2d/utils/Scaling.h"

namespace ruv::scene2d::utils {

namespace {

math::Vector2& scaledTemp(float sw, float sh, float scale) {
    return Scaling::temp.set(sw * scale, sh * scale);
}

// Fit scales to the tighter axis, fill to the looser one; ties take the height.
float ratioScale(float sw, float sh, float tw, float th, bool fitWidth) {
    // Both ratios are height over width. For 200x100 into 100x100 the target has 1 and the source
    // 0.5: fit goes by width with factor 0.5, giving 100x50, while fill goes by height with factor
    // 1, giving 200x100. The divisors, source sides and target width, must not be zero.
    float targetRatio = th / tw;
    float sourceRatio = sh / sw;
    bool byWidth = fitWidth ? targetRatio > sourceRatio : targetRatio < sourceRatio;
    return byWidth ? tw / sw : th / sh;
}

class Fit final : public Scaling {
public:
    constexpr Fit() noexcept = default;
    math::Vector2& apply(float sw, float sh, float tw, float th) const override {
        return scaledTemp(sw, sh, ratioScale(sw, sh, tw, th, true));
    }
};

// Fit that never enlarges: 50x50 into 100x100 would get factor 2, is capped at 1 and stays 50x50,
// while 200x100 still shrinks to 100x50.
class Contain final : public Scaling {
public:
    constexpr Contain() noexcept = default;
    math::Vector2& apply(float sw, float sh, float tw, float th) const override {
        float scale = ratioScale(sw, sh, tw, th, true);
        if (scale > 1.0f) scale = 1.0f;
        return scaledTemp(sw, sh, scale);
    }
};

class Fill final : public Scaling {
public:
    constexpr Fill() noexcept = default;
    math::Vector2& apply(float sw, float sh, float tw, float th) const override {
        return scaledTemp(sw, sh, ratioScale(sw, sh, tw, th, false));
    }
};

// Matches the width and lets the height follow, whatever the target height: 200x100 into a width
// of 100 gives 100x50.
class FillX final : public Scaling {
public:
    constexpr FillX() noexcept = default;
    math::Vector2& apply(float sw, float sh, float tw, float) const override { return scaledTemp(sw, sh, tw / sw); }
};

// The counterpart by height: 200x100 into a height of 300 gives 600x300.
class FillY final : public Scaling {
public:
    constexpr FillY() noexcept = default;
    math::Vector2& apply(float sw, float sh, float, float th) const override { return scaledTemp(sw, sh, th / sh); }
};

// Ignores the source, so the aspect ratio is not kept.
class Stretch final : public Scaling {
public:
    constexpr Stretch() noexcept = default;
    math::Vector2& apply(float, float, float tw, float th) const override { return temp.set(tw, th); }
};

// Takes the target width but keeps the source height, unlike FillX, which scales both.
class StretchX final : public Scaling {
public:
    constexpr StretchX() noexcept = default;
    math::Vector2& apply(float, float sh, float tw, float) const override { return temp.set(tw, sh); }
};

class StretchY final : public Scaling {
public:
    constexpr StretchY() noexcept = default;
    math::Vector2& apply(float sw, float, float, float th) const override { return temp.set(sw, th); }
};

// Returns the source size, yet still overwrites the shared result like the others.
class NoScaling final : public Scaling {
public:
    constexpr NoScaling() noexcept = default;
    math::Vector2& apply(float sw, float sh, float, float) const override { return temp.set(sw, sh); }
};

// constinit makes the build fail if an instance ever needed run-time construction, so static
// initialisers elsewhere can use them whatever the order.
constinit const Fit fitI;
constinit const Contain containI;
constinit const Fill fillI;
constinit const FillX fillXI;
constinit const FillY fillYI;
constinit const Stretch stretchI;
constinit const StretchX stretchXI;
constinit const StretchY stretchYI;
constinit const NoScaling noneI;

}  // namespace

math::Vector2 Scaling::temp;

const Scaling& Scaling::fit = fitI;
const Scaling& Scaling::contain = containI;
const Scaling& Scaling::fill = fillI;
const Scaling& Scaling::fillX = fillXI;
const Scaling& Scaling::fillY = fillYI;
const Scaling& Scaling::stretch = stretchI;
const Scaling& Scaling::stretchX = stretchXI;
const Scaling& Scaling::stretchY = stretchYI;
const Scaling& Scaling::none = noneI;

}  // namespace ruv::scene2d::utils
