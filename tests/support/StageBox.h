#pragma once
// An actor's bounds on the stage (y up), for layout checks: whether two meet, whether one
// lies inside another, and a line that says where it is.
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace velmoria::test {

struct StageBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool meets(const StageBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool inside(const StageBox& o, float slack = 0.5f) const {
        return left >= o.left - slack && bottom >= o.bottom - slack && right <= o.right + slack && top <= o.top + slack;
    }
    std::string text() const {
        std::ostringstream s;
        s << left << "," << bottom << " .. " << right << "," << top;
        return s.str();
    }
};

// The box of (0, 0) .. (width, height) of the actor, or of the size given, on the stage.
inline StageBox stageBoxOf(ruv::scene2d::Actor& actor, float width, float height) {
    ruv::math::Vector2 p(0, 0), q(width, height);
    actor.localToStageCoordinates(p);
    actor.localToStageCoordinates(q);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}
inline StageBox stageBoxOf(ruv::scene2d::Actor& actor) { return stageBoxOf(actor, actor.getWidth(), actor.getHeight()); }

}  // namespace velmoria::test
