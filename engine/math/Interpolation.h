/*
 * Declares the easing interface, its parameterised curve families and the named shared instances.
 * A subclass supplies the one-argument apply, and the base class builds the range-mapping overload
 * on it. In and Out variants derive from a family class to inherit its constructor and constants,
 * then replace the curve. The bounce family carries its own table storage and views it through
 * spans, which ties those objects to their address.
 */
#pragma once
// Easing functions: turn a linear progress a (normally 0..1) into an eased one.
// The shared instances below are immutable and constant-initialised, so they can be
// used from any thread and from other static initialisers. No variant clamps a.

#include <cstdint>
#include <span>

namespace ruv::math {

class Interpolation {
public:
    // Declared first and defined after the class: the static references need the names, while the
    // definitions need Interpolation complete as their base.
    class Pow;
    class PowIn;
    class PowOut;
    class Exp;
    class ExpIn;
    class ExpOut;
    class Elastic;
    class ElasticIn;
    class ElasticOut;
    class Swing;
    class SwingIn;
    class SwingOut;
    class BounceOut;
    class Bounce;
    class BounceIn;

    constexpr Interpolation() noexcept = default;
    constexpr virtual ~Interpolation() = default;

    // The curve itself. An override hides the three-argument overload, so the subclasses repeat
    // the using-declaration to keep both callable. With pow2In, apply(10, 20, 0.5) is 0.25 * 10 +
    // 10 = 12.5.
    virtual float apply(float a) const = 0;
    // start + (end - start) * apply(a), evaluated as apply(a) * (end - start) + start.
    float apply(float start, float end, float a) const { return apply(a) * (end - start) + start; }

    // The shared instances (fade, slowFast and fastSlow share the one before them).
    static const Interpolation& linear;
    static const Interpolation& smooth;
    static const Interpolation& smooth2;
    static const Interpolation& smoother;
    static const Interpolation& fade;
    static const Pow& pow2;
    static const PowIn& pow2In;
    static const PowIn& slowFast;
    static const PowOut& pow2Out;
    static const PowOut& fastSlow;
    static const Interpolation& pow2InInverse;
    static const Interpolation& pow2OutInverse;
    static const Pow& pow3;
    static const PowIn& pow3In;
    static const PowOut& pow3Out;
    static const Interpolation& pow3InInverse;
    static const Interpolation& pow3OutInverse;
    static const Pow& pow4;
    static const PowIn& pow4In;
    static const PowOut& pow4Out;
    static const Pow& pow5;
    static const PowIn& pow5In;
    static const PowOut& pow5Out;
    static const Interpolation& sine;
    static const Interpolation& sineIn;
    static const Interpolation& sineOut;
    static const Exp& exp10;
    static const ExpIn& exp10In;
    static const ExpOut& exp10Out;
    static const Exp& exp5;
    static const ExpIn& exp5In;
    static const ExpOut& exp5Out;
    static const Interpolation& circle;
    static const Interpolation& circleIn;
    static const Interpolation& circleOut;
    static const Elastic& elastic;
    static const ElasticIn& elasticIn;
    static const ElasticOut& elasticOut;
    static const Swing& swing;
    static const SwingIn& swingIn;
    static const SwingOut& swingOut;
    static const Bounce& bounce;
    static const BounceIn& bounceIn;
    static const BounceOut& bounceOut;

protected:
    // Protected, so code that holds an Interpolation& cannot copy through the base; subclasses can
    // still be copied unless they forbid it.
    constexpr Interpolation(const Interpolation&) noexcept = default;
};

class Interpolation::Pow : public Interpolation {
public:
    // An integer because apply tests its parity to restore the sign that an even power removes.
    const int32_t power;
    constexpr explicit Pow(int32_t power) noexcept : power(power) {}
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::PowIn : public Interpolation::Pow {
public:
    using Pow::Pow;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::PowOut : public Interpolation::Pow {
public:
    using Pow::Pow;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::Exp : public Interpolation {
public:
    // min is the curve's raw value at its low end and scale its stretch to full height. A value of
    // 1 or a power of 0 makes min 1 and the scale infinite.
    const float value, power, min, scale;
    // min = pow(value, -power), scale = 1 / (1 - min).
    Exp(float value, float power) noexcept;
    // min and scale given (constant-initialised shared instances).
    struct Precomputed {};
    // Stores min and scale unchecked. They must match value and power, or the curve no longer
    // starts at 0 and ends at 1.
    constexpr Exp(Precomputed, float value, float power, float min, float scale) noexcept
        : value(value), power(power), min(min), scale(scale) {}
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::ExpIn : public Interpolation::Exp {
public:
    using Exp::Exp;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::ExpOut : public Interpolation::Exp {
public:
    using Exp::Exp;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::Elastic : public Interpolation {
public:
    const float value, power, scale;
    // bounces x PI, negated for an odd count.
    const float bounces;
    // In the initialisers, bounces is the int parameter and not the field, so the parity test
    // works on the count. The sign makes the sine negative just before a = 1 for odd and even
    // counts alike; 7 is stored as about -21.99 and 6 as about 18.85.
    constexpr Elastic(float value, float power, int32_t bounces, float scale) noexcept
        : value(value), power(power), scale(scale),
          bounces(static_cast<float>(bounces) * 3.1415927f * (bounces % 2 == 0 ? 1.0f : -1.0f)) {}
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::ElasticIn : public Interpolation::Elastic {
public:
    using Elastic::Elastic;
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::ElasticOut : public Interpolation::Elastic {
public:
    using Elastic::Elastic;
    using Interpolation::apply;
    float apply(float a) const override;
};

// Swing in and out; the scale given is doubled.
class Interpolation::Swing : public Interpolation {
public:
    // Holds the doubled value: an object built with 1.5 reads back 3.
    const float scale;
    constexpr explicit Swing(float scale) noexcept : scale(scale * 2) {}
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::SwingIn : public Interpolation {
public:
    // Sets how far the curve dips below 0 before it rises; 0 leaves a plain cube.
    const float scale;
    constexpr explicit SwingIn(float scale) noexcept : scale(scale) {}
    using Interpolation::apply;
    float apply(float a) const override;
};

class Interpolation::SwingOut : public Interpolation {
public:
    const float scale;
    constexpr explicit SwingOut(float scale) noexcept : scale(scale) {}
    using Interpolation::apply;
    float apply(float a) const override;
};

// A chain of parabolic hops described by a width and a height each. The spans view either the
// caller's arrays or own_, and the evaluation code does not need to know which.
class Interpolation::BounceOut : public Interpolation {
public:
    // Kept by reference: the caller's arrays must outlive this object. Equal lengths
    // are required; empty arrays pass here and every apply fails with IndexError.
    BounceOut(std::span<const float> widths, std::span<const float> heights);
    // 2 to 5 bounces from the built-in table; ArgumentError otherwise.
    constexpr explicit BounceOut(int32_t bounces) : own_{}, widths(), heights() { fill(bounces); }
    // The arrays may point into this object.
    BounceOut(const BounceOut&) = delete;
    // A copy would keep spans into the source object's own_, so copying is ruled out and these
    // objects are passed by reference.
    BounceOut& operator=(const BounceOut&) = delete;

    // For the built-in table the first width is the doubled one: 0.68 for 4 bounces, not 0.34.
    std::span<const float> getWidths() const noexcept { return widths; }
    std::span<const float> getHeights() const noexcept { return heights; }

    using Interpolation::apply;
    float apply(float a) const override;

protected:
    // Not virtual, so Bounce and BounceIn can reach the plain curve; calling apply from there
    // would land in their own override.
    float bounceOut(float a) const;

private:
    // Sized for the longest table row. Stays zero when the caller supplies the arrays.
    struct Own {
        float widths[5];
        float heights[5];
    };
    Own own_;
    std::span<const float> widths;
    std::span<const float> heights;

    [[noreturn]] static void badBounces(int32_t bounces);
    constexpr void fill(int32_t bounces) {
        if (bounces < 2 || bounces > 5) badBounces(bounces);
        // Indexed by bounces - 2, then 0 for widths or 1 for heights, then the bounce. Short rows
        // are padded with zeros.
        constexpr float table[4][2][5] = {
            {{0.6f, 0.4f}, {1, 0.33f}},
            {{0.4f, 0.4f, 0.2f}, {1, 0.33f, 0.1f}},
            {{0.34f, 0.34f, 0.2f, 0.15f}, {1, 0.26f, 0.11f, 0.03f}},
            {{0.3f, 0.3f, 0.2f, 0.1f, 0.1f}, {1, 0.45f, 0.3f, 0.15f, 0.06f}},
        };
        for (int32_t i = 0; i < bounces; i++) {
            own_.widths[i] = table[bounces - 2][0][i];
            own_.heights[i] = table[bounces - 2][1][i];
        }
        // The table holds the visible half of the first bounce, and bounceOut begins at its
        // middle. For 2 bounces, 0.6 becomes 1.2, of which 0.6 is played before the 0.4 hop.
        own_.widths[0] *= 2;
        // Cut to the bounce count so that the search does not run into the zero padding and divide
        // by a zero width.
        widths = std::span<const float>(own_.widths, static_cast<size_t>(bounces));
        heights = std::span<const float>(own_.heights, static_cast<size_t>(bounces));
    }
};

class Interpolation::Bounce : public Interpolation::BounceOut {
public:
    using BounceOut::BounceOut;
    using Interpolation::apply;
    float apply(float a) const override;

private:
    // Stands in for bounceOut within Bounce, with a straight first stretch in place of the falling
    // half-bounce.
    float out(float a) const;
};

class Interpolation::BounceIn : public Interpolation::BounceOut {
public:
    using BounceOut::BounceOut;
    using Interpolation::apply;
    float apply(float a) const override;
};

}  // namespace ruv::math
