#pragma once
// A cell of a staggered diamond grid: rows run north (small y) to south, horizontal
// neighbours on screen are two columns apart, and odd columns sit half a row further
// north than even ones. A plain value.

#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::ui {

class Position {
public:
    Position(int32_t x, int32_t y) : x(x), y(y) {}

    int32_t getX() const { return x; }
    int32_t getY() const { return y; }
    Position getNorth() const { return {x, y - 1}; }
    Position getSouth() const { return {x, y + 1}; }
    Position getWest() const { return {x - 2, y}; }
    Position getEast() const { return {x + 2, y}; }
    Position getNorthWest() const { return odd() ? Position(x - 1, y - 1) : Position(x - 1, y); }
    Position getNorthEast() const { return odd() ? Position(x + 1, y - 1) : Position(x + 1, y); }
    Position getSouthWest() const { return odd() ? Position(x - 1, y) : Position(x - 1, y + 1); }
    Position getSouthEast() const { return odd() ? Position(x + 1, y) : Position(x + 1, y + 1); }

    // Drawing order: row by row from north, and in a row the raised odd columns
    // first. A missing other sorts first.
    int32_t compareTo(const Position* other) const;
    int32_t compareTo(const Position& other) const { return compareTo(&other); }

    bool operator==(const Position& other) const { return x == other.x && y == other.y; }
    // The absolute column.
    int32_t hashCode() const { return x < 0 ? -x : x; }
    // "[3:7]".
    ruv::String toString() const;

private:
    // x % 2 keeps the sign of x: -1 is odd too.
    bool odd() const { return x % 2 != 0; }

    int32_t x, y;
};

}  // namespace velmoria::ui
