#pragma once
// A chain of Catmull-Rom spans through control points, open or closed. The control
// point array is the caller's, held by reference (a span): moving a point moves the
// curve. Open splines need 4 points and run from point 1 to point n - 2; closed ones
// need 1 and have one span per point.

#include "engine/math/Path.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <span>

namespace ruv::math {

template <Vector T>
class CatmullRomSpline : public Path<T> {
public:
    std::span<T> controlPoints;
    bool continuous = false;
    int32_t spanCount = 0;
    T tmp, tmp2, tmp3;

    CatmullRomSpline() = default;
    CatmullRomSpline(std::span<T> points, bool isContinuous) { set(points, isContinuous); }

    // ArgumentError when an open spline gets fewer than 4 points or a closed one none;
    // the spline keeps its old points then.
    CatmullRomSpline& set(std::span<T> points, bool isContinuous) {
        const int32_t n = static_cast<int32_t>(points.size());
        const int32_t needed = isContinuous ? 1 : 4;
        if (n < needed) {
            throw ArgumentError(String(isContinuous ? u"A closed spline needs at least 1 control point: "
                                                    : u"An open spline needs at least 4 control points: ") +
                                num::toString(n));
        }
        if (!initialised_) {
            tmp = points[0].cpy();
            tmp2 = points[0].cpy();
            tmp3 = points[0].cpy();
            initialised_ = true;
        }
        controlPoints = points;
        continuous = isContinuous;
        spanCount = isContinuous ? n : n - 3;
        return *this;
    }

    // t from 0 to 1 over the whole spline.
    T& valueAt(T& out, float t) override {
        float u;
        const int32_t i = spanAt(t, spanCount, u);
        return valueAt(out, i, u);
    }
    // u from 0 to 1 within one span.
    T& valueAt(T& out, int32_t span, float u) {
        return calculate(out, continuous ? span : span + 1, u, controlPoints, continuous, tmp);
    }
    T& derivativeAt(T& out, float t) override {
        float u;
        const int32_t i = spanAt(t, spanCount, u);
        return derivativeAt(out, i, u);
    }
    T& derivativeAt(T& out, int32_t span, float u) {
        return derivative(out, continuous ? span : span + 1, u, controlPoints, continuous, tmp);
    }

    // Index of the nearest control point among spanCount - 1 ... 0 candidates, the
    // earliest on ties. ArithmeticError "/ by zero" on a spline without spans.
    int32_t nearest(const T& in) { return nearest(in, 0, spanCount); }
    int32_t nearest(const T& in, int32_t start, int32_t count) {
        const int32_t sc = requireSpans();
        int32_t first = start % sc;
        if (first < 0) first += sc;
        int32_t result = first;
        float best = in.dst2(controlPoints[static_cast<size_t>(result)]);
        for (int32_t i = 1; i < count; i++) {
            const int32_t idx = static_cast<int32_t>((static_cast<int64_t>(first) + i) % sc);
            const float d = in.dst2(controlPoints[static_cast<size_t>(idx)]);
            if (d < best) {
                best = d;
                result = idx;
            }
        }
        return result;
    }

    float approximate(const T& v) override { return approximate(v, nearest(v)); }
    float approximate(const T& in, int32_t start, int32_t count) { return approximate(in, nearest(in, start, count)); }
    // The parameter of the point near v on the segment from the nearest control point
    // toward the nearer of its neighbours. Repeated points give a finite result.
    float approximate(const T& in, int32_t near) {
        const int32_t sc = requireSpans();
        if (near < 0 || near >= sc) throw outOfRange(near, sc);
        int32_t n = near;
        const T& nearest = controlPoints[static_cast<size_t>(n)];
        const T& previous = controlPoints[static_cast<size_t>(n > 0 ? n - 1 : sc - 1)];
        const T& next = controlPoints[static_cast<size_t>((n + 1) % sc)];
        const T* p1;
        const T* p2;
        if (in.dst2(next) < in.dst2(previous)) {
            p1 = &nearest;
            p2 = &next;
        } else {
            p1 = &previous;
            p2 = &nearest;
            n = n > 0 ? n - 1 : sc - 1;
        }
        const float u = Path<T>::chordFraction(in, *p1, *p2);
        return (static_cast<float>(n) + u) / static_cast<float>(sc);
    }
    float locate(const T& v) override { return approximate(v); }
    float approxLength(int32_t samples) override { return Path<T>::polylineLength(samples, tmp2, tmp3); }

    // --- evaluation without an object ---
    static T& calculate(T& out, float t, std::span<const T> points, bool continuous, T& tmp) {
        float u;
        const int32_t i = spanAt(t, static_cast<int32_t>(points.size()) - (continuous ? 0 : 3), u);
        return calculate(out, i, u, points, continuous, tmp);
    }
    // IndexError unless 0 <= i < the number of points.
    static T& calculate(T& out, int32_t i, float u, std::span<const T> points, bool continuous, T& tmp) {
        const int32_t n = checkIndex(i, points);
        const float u2 = u * u;
        const float u3 = u2 * u;
        out.set(points[static_cast<size_t>(i)]).scl(1.5f * u3 - 2.5f * u2 + 1.0f);
        if (continuous || i > 0) out.add(tmp.set(points[static_cast<size_t>((n + i - 1) % n)]).scl(-0.5f * u3 + u2 - 0.5f * u));
        if (continuous || i < n - 1) out.add(tmp.set(points[static_cast<size_t>((i + 1) % n)]).scl(-1.5f * u3 + 2.0f * u2 + 0.5f * u));
        if (continuous || i < n - 2) out.add(tmp.set(points[static_cast<size_t>((i + 2) % n)]).scl(0.5f * u3 - 0.5f * u2));
        return out;
    }
    static T& derivative(T& out, float t, std::span<const T> points, bool continuous, T& tmp) {
        float u;
        const int32_t i = spanAt(t, static_cast<int32_t>(points.size()) - (continuous ? 0 : 3), u);
        return derivative(out, i, u, points, continuous, tmp);
    }
    // With respect to u within the span (not multiplied by the span count).
    static T& derivative(T& out, int32_t i, float u, std::span<const T> points, bool continuous, T& tmp) {
        const int32_t n = checkIndex(i, points);
        const float u2 = u * u;
        out.set(points[static_cast<size_t>(i)]).scl(-u * 5 + u2 * 4.5f);
        if (continuous || i > 0) out.add(tmp.set(points[static_cast<size_t>((n + i - 1) % n)]).scl(-0.5f + u * 2 - u2 * 1.5f));
        if (continuous || i < n - 1) out.add(tmp.set(points[static_cast<size_t>((i + 1) % n)]).scl(0.5f + u * 4 - u2 * 4.5f));
        if (continuous || i < n - 2) out.add(tmp.set(points[static_cast<size_t>((i + 2) % n)]).scl(-u + u2 * 1.5f));
        return out;
    }

private:
    bool initialised_ = false;

    // The span of t over n spans (the last one for t >= 1) and u within it.
    static int32_t spanAt(float t, int32_t n, float& u) noexcept {
        u = t * static_cast<float>(n);
        const int32_t i = t >= 1.0f ? n - 1 : num::f2i(u);
        u -= static_cast<float>(i);
        return i;
    }

    int32_t requireSpans() const {
        if (spanCount <= 0) throw ArithmeticError(String(u"/ by zero"));
        return spanCount;
    }
    static IndexError outOfRange(int64_t index, int64_t length) {
        return IndexError(String(u"Index ") + num::toString(index) + u" out of bounds for length " + num::toString(length));
    }
    static int32_t checkIndex(int32_t i, std::span<const T> points) {
        const int32_t n = static_cast<int32_t>(points.size());
        if (i < 0 || i >= n) throw outOfRange(i, n);
        return n;
    }
};

}  // namespace ruv::math
