#pragma once
// A parametric curve over a vector type, t running from 0 to 1.

#include "engine/math/Vector.h"

#include <cmath>
#include <cstdint>

namespace ruv::math {

template <Vector T>
class Path {
public:
    virtual ~Path() = default;
    virtual T& derivativeAt(T& out, float t) = 0;
    virtual T& valueAt(T& out, float t) = 0;
    // The parameter of the curve point nearest to v (approximately).
    virtual float approximate(const T& v) = 0;
    virtual float locate(const T& v) = 0;
    // Length of the polyline through `samples` evenly spaced values.
    virtual float approxLength(int32_t samples) = 0;

protected:
    Path() = default;
    Path(const Path&) = default;
    Path& operator=(const Path&) = default;

    // The polyline length through valueAt at i / (samples - 1), using two scratch vectors.
    float polylineLength(int32_t samples, T& previous, T& current) {
        float length = 0;
        for (int32_t i = 0; i < samples; i++) {
            previous.set(current);
            valueAt(current, static_cast<float>(i) / (static_cast<float>(samples) - 1));
            if (i > 0) length += previous.dst(current);
        }
        return length;
    }

    // Where v projects onto the chord p1-p2, as a fraction of its length from p1,
    // clamped to [0, 1]. A chord of length 0 (repeated points) gives 0, never NaN.
    static float chordFraction(const T& v, const T& p1, const T& p2) {
        const float l1Sqr = p1.dst2(p2);
        const float l2Sqr = v.dst2(p2);
        const float l3Sqr = v.dst2(p1);
        const float l1 = std::sqrt(l1Sqr);
        if (!(l1 > 0)) return 0;
        const float s = (l2Sqr + l1Sqr - l3Sqr) / (2 * l1);
        const float u = (l1 - s) / l1;
        if (!(u > 0)) return 0;  // also NaN, from infinite coordinates
        return u < 1 ? u : 1;
    }
};

}  // namespace ruv::math
