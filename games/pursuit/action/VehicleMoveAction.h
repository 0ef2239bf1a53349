#pragma once
// The drive: the vehicle follows the route spline at a uniform rate of its parameter,
// centred on it and facing along it, with its engine sound looping; pausing holds the
// vehicle and the sound where they are.

#include "app/ui/drag/MoveAlongAction.h"
#include "engine/math/CatmullRomSpline.h"

#include <vector>

namespace ruv::backend {
class Music;
}

namespace velmoria::games::pursuit {

// An open Catmull-Rom spline that owns its control points.
class RouteSpline : public ruv::math::CatmullRomSpline<ruv::math::Vector2> {
public:
    explicit RouteSpline(std::vector<ruv::math::Vector2> points) : points(std::move(points)) {
        set(std::span<ruv::math::Vector2>(this->points), false);
    }
    RouteSpline(const RouteSpline&) = delete;
    RouteSpline& operator=(const RouteSpline&) = delete;

private:
    std::vector<ruv::math::Vector2> points;
};

class VehicleMoveAction : public ui::MoveAlongAction {
public:
    VehicleMoveAction(std::shared_ptr<VectorPath> path, float duration, float parentSize,
                      ruv::Ref<ruv::backend::Music> vehicleMusic);
    bool act(float delta) override;
    void pause();
    void resume();
    bool isActing() const { return acting; }

protected:
    void begin() override;
    void update(float percent) override;
    void end() override;

private:
    ruv::Ref<ruv::backend::Music> vehicleMusic;
    ruv::math::Vector2 value;
    float parentSize;
    bool acting = true;
};

}  // namespace velmoria::games::pursuit
