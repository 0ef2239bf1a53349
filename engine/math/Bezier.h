#pragma once
// A Bezier curve of degree one, two or three over Vector2 or Vector3. The control
// points are the caller's objects, held by pointer: moving a point moves the curve.

#include "engine/math/Path.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace ruv::utils {
template <class T> class Array;
}  // namespace ruv::utils

namespace ruv::math {

template <Vector T>
class Bezier : public Path<T> {
public:
    // The 2, 3 or 4 control points, by reference.
    std::vector<T*> points;
    T tmp, tmp2, tmp3;

    Bezier() = default;
    explicit Bezier(std::span<T> pts) { set(pts); }
    Bezier(std::span<T> pts, int32_t offset, int32_t length) { set(pts, offset, length); }
    Bezier(std::initializer_list<T*> pts) { set(pts); }

    Bezier& set(std::span<T> pts) { return set(pts, 0, static_cast<int32_t>(pts.size())); }
    // RuvRuntimeException unless 2 <= length <= 4 (the old points stay); IndexError for
    // a range outside the array (the old points are cleared first).
    Bezier& set(std::span<T> pts, int32_t offset, int32_t length) {
        checkDegree(length);
        if (pts.empty()) throw IndexError(String(u"Index 0 out of bounds for length 0"));
        if (!initialised_) initScratch(pts[0]);
        points.clear();
        checkRange(pts.size(), offset, length);
        for (int32_t i = 0; i < length; i++) points.push_back(&pts[static_cast<size_t>(offset + i)]);
        return *this;
    }
    // The same from an array of pointers to the caller's points.
    Bezier& set(std::span<T* const> pts, int32_t offset, int32_t length) {
        checkDegree(length);
        if (pts.empty()) throw IndexError(String(u"Index 0 out of bounds for length 0"));
        if (!initialised_) initScratch(*requireNonNull(pts[0]));
        points.clear();
        checkRange(pts.size(), offset, length);
        for (int32_t i = 0; i < length; i++) points.push_back(requireNonNull(pts[static_cast<size_t>(offset + i)]));
        return *this;
    }
    // Points of an engine Array (pointers into its storage: do not grow it meanwhile).
    Bezier& set(utils::Array<T>& pts, int32_t offset, int32_t length) {
        return set(std::span<T>(pts.items.data(), static_cast<size_t>(pts.size)), offset, length);
    }
    Bezier& set(std::initializer_list<T*> pts) {
        return set(std::span<T* const>(pts.begin(), pts.size()), 0, static_cast<int32_t>(pts.size()));
    }

    T& valueAt(T& out, float t) override {
        switch (points.size()) {
            case 2: return linear(out, t, *points[0], *points[1], tmp);
            case 3: return quadratic(out, t, *points[0], *points[1], *points[2], tmp);
            case 4: return cubic(out, t, *points[0], *points[1], *points[2], *points[3], tmp);
            default: return out;
        }
    }

    T& derivativeAt(T& out, float t) override {
        switch (points.size()) {
            case 2: return linear_derivative(out, t, *points[0], *points[1], tmp);
            case 3: return quadratic_derivative(out, t, *points[0], *points[1], *points[2], tmp);
            case 4: return cubic_derivative(out, t, *points[0], *points[1], *points[2], *points[3], tmp);
            default: return out;
        }
    }

    // The projection of v onto the chord from the first to the last point, as a
    // fraction from the first; the inner points are ignored. IndexError without points.
    float approximate(const T& v) override {
        if (points.empty()) throw IndexError(String(u"Index 0 out of bounds for length 0"));
        return Path<T>::chordFraction(v, *points.front(), *points.back());
    }
    float locate(const T& v) override { return approximate(v); }
    float approxLength(int32_t samples) override { return Path<T>::polylineLength(samples, tmp2, tmp3); }

    static T& linear(T& out, float t, const T& p0, const T& p1, T& tmp) {
        return out.set(p0).scl(1.0f - t).add(tmp.set(p1).scl(t));
    }
    static T& linear_derivative(T& out, float, const T& p0, const T& p1, T&) { return out.set(p1).sub(p0); }
    static T& quadratic(T& out, float t, const T& p0, const T& p1, const T& p2, T& tmp) {
        const float dt = 1.0f - t;
        return out.set(p0).scl(dt * dt).add(tmp.set(p1).scl(dt * 2 * t)).add(tmp.set(p2).scl(t * t));
    }
    static T& quadratic_derivative(T& out, float t, const T& p0, const T& p1, const T& p2, T& tmp) {
        return out.set(p1).sub(p0).scl(2).scl(1 - t).add(tmp.set(p2).sub(p1).scl(t).scl(2));
    }
    static T& cubic(T& out, float t, const T& p0, const T& p1, const T& p2, const T& p3, T& tmp) {
        const float dt = 1.0f - t;
        const float dt2 = dt * dt;
        const float t2 = t * t;
        return out.set(p0)
            .scl(dt2 * dt)
            .add(tmp.set(p1).scl(dt2 * 3 * t))
            .add(tmp.set(p2).scl(dt * 3 * t2))
            .add(tmp.set(p3).scl(t2 * t));
    }
    static T& cubic_derivative(T& out, float t, const T& p0, const T& p1, const T& p2, const T& p3, T& tmp) {
        const float dt = 1.0f - t;
        const float dt2 = dt * dt;
        const float t2 = t * t;
        return out.set(p1)
            .sub(p0)
            .scl(dt2 * 3)
            .add(tmp.set(p2).sub(p1).scl(dt * t * 6))
            .add(tmp.set(p3).sub(p2).scl(t2 * 3));
    }

private:
    bool initialised_ = false;

    void initScratch(const T& first) {
        tmp = first.cpy();
        tmp2 = first.cpy();
        tmp3 = first.cpy();
        initialised_ = true;
    }
    static void checkDegree(int32_t length) {
        if (length < 2 || length > 4) {
            throw RuvRuntimeException(String(u"Only first, second and third degree Bezier curves are supported."));
        }
    }
    static void checkRange(size_t size, int32_t offset, int32_t length) {
        if (offset < 0 || static_cast<int64_t>(offset) + length > static_cast<int64_t>(size)) {
            throw IndexError(String(u"offset + length must be <= size: ") + num::toString(offset) + u" + " +
                             num::toString(length) + u" <= " + num::toString(static_cast<int64_t>(size)));
        }
    }
};

}  // namespace ruv::math
