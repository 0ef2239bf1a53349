#pragma once
// Four corner ratios (left top, left bottom, right top, right bottom) of a picture or
// a wall, turned into points for a given size.

#include "games/protocol/model/gameprotocol/RoomPosition.h"
#include "engine/math/Vector2.h"

namespace velmoria::games::protocol {

class EdgePoints {
public:
    EdgePoints(Ratio lT, Ratio lB, Ratio rT, Ratio rB) : lT_(lT), lB_(lB), rT_(rT), rB_(rB) {}

    const Ratio& getlTRatio() const noexcept { return lT_; }
    const Ratio& getlBRatio() const noexcept { return lB_; }
    const Ratio& getrTRatio() const noexcept { return rT_; }
    const Ratio& getrBRatio() const noexcept { return rB_; }

    ruv::math::Vector2 getlTPoint(float width, float height) const { return point(lT_, width, height); }
    ruv::math::Vector2 getlBPoint(float width, float height) const { return point(lB_, width, height); }
    ruv::math::Vector2 getrTPoint(float width, float height) const { return point(rT_, width, height); }
    ruv::math::Vector2 getrBPoint(float width, float height) const { return point(rB_, width, height); }

private:
    static ruv::math::Vector2 point(const Ratio& r, float width, float height) {
        return ruv::math::Vector2(r[0] * width, r[1] * height);
    }
    Ratio lT_, lB_, rT_, rB_;
};

}  // namespace velmoria::games::protocol
