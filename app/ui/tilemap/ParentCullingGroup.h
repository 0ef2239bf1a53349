#pragma once
// A group of tiles that draws only the tiles near its parent's visible area: each
// time it moves, its culling area becomes the parent's bounds in its own coordinates
// plus two tiles on every side. Scaling it or resizing the parent changes nothing
// until it moves again.

#include "engine/math/Rectangle.h"
#include "engine/scene2d/Group.h"

#include <cstdint>

namespace velmoria::ui {

class ParentCullingGroup : public ruv::scene2d::Group {
public:
    ParentCullingGroup(int32_t tileBaseWidth, int32_t tileBaseHeight)
        : tileBaseWidth(tileBaseWidth), tileBaseHeight(tileBaseHeight) {}

    void positionChanged() override;

protected:
    int32_t tileBaseWidth, tileBaseHeight;

private:
    ruv::math::Rectangle area;
};

}  // namespace velmoria::ui
