#pragma once
// The operations Vector2 and Vector3 share, as a concept: code generic over the
// vector type (the curves) is a template constrained by it. A concept rather than a
// virtual base keeps the vectors plain two- and three-float values.

#include <concepts>

namespace ruv::math {

class Interpolation;

template <class T>
concept Vector = std::copyable<T> && requires(T v, const T& cv, const T& o, float f, const Interpolation& in) {
    { cv.cpy() } -> std::same_as<T>;
    { cv.len() } -> std::same_as<float>;
    { cv.len2() } -> std::same_as<float>;
    { v.limit(f) } -> std::same_as<T&>;
    { v.limit2(f) } -> std::same_as<T&>;
    { v.setLength(f) } -> std::same_as<T&>;
    { v.setLength2(f) } -> std::same_as<T&>;
    { v.clamp(f, f) } -> std::same_as<T&>;
    { v.set(o) } -> std::same_as<T&>;
    { v.sub(o) } -> std::same_as<T&>;
    { v.nor() } -> std::same_as<T&>;
    { v.add(o) } -> std::same_as<T&>;
    { cv.dot(o) } -> std::same_as<float>;
    { v.scl(f) } -> std::same_as<T&>;
    { v.scl(o) } -> std::same_as<T&>;
    { cv.dst(o) } -> std::same_as<float>;
    { cv.dst2(o) } -> std::same_as<float>;
    { v.lerp(o, f) } -> std::same_as<T&>;
    { v.interpolate(o, f, in) } -> std::same_as<T&>;
    { v.setToRandomDirection() } -> std::same_as<T&>;
    { cv.isUnit() } -> std::same_as<bool>;
    { cv.isUnit(f) } -> std::same_as<bool>;
    { cv.isZero() } -> std::same_as<bool>;
    { cv.isZero(f) } -> std::same_as<bool>;
    { cv.isOnLine(o, f) } -> std::same_as<bool>;
    { cv.isOnLine(o) } -> std::same_as<bool>;
    { cv.isCollinear(o, f) } -> std::same_as<bool>;
    { cv.isCollinear(o) } -> std::same_as<bool>;
    { cv.isCollinearOpposite(o, f) } -> std::same_as<bool>;
    { cv.isCollinearOpposite(o) } -> std::same_as<bool>;
    { cv.isPerpendicular(o) } -> std::same_as<bool>;
    { cv.isPerpendicular(o, f) } -> std::same_as<bool>;
    { cv.hasSameDirection(o) } -> std::same_as<bool>;
    { cv.hasOppositeDirection(o) } -> std::same_as<bool>;
    { cv.epsilonEquals(o, f) } -> std::same_as<bool>;
    { v.mulAdd(o, f) } -> std::same_as<T&>;
    { v.mulAdd(o, o) } -> std::same_as<T&>;
    { v.setZero() } -> std::same_as<T&>;
};

}  // namespace ruv::math
