#pragma once
// A mutable pair of coordinates (positions and sizes in screens, games, listeners).
// An object, so listeners can share one and see each other's changes. No locking.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace velmoria::ui {

class Point : public ruv::Object {
public:
    Point() = default;
    Point(float x, float y) : x(x), y(y) {}

    ruv::Ref<Point> cpy() const { return ruv::make<Point>(x, y); }
    Point& scl(float scaleX, float scaleY) {
        x *= scaleX;
        y *= scaleY;
        return *this;
    }
    // "X: 3.0, Y:6.0" (no blank after "Y:").
    ruv::String toString() const override;

    float x = 0;
    float y = 0;
};

}  // namespace velmoria::ui
