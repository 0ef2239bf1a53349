#pragma once
// Moves an actor along a path over a duration. The path's points are offsets from
// where the actor stood when the action began; with rotation on, the actor turns to
// the path's direction.

#include "engine/math/Path.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/actions/TemporalAction.h"

#include <memory>

namespace velmoria::ui {

class MoveAlongAction : public ruv::scene2d::actions::TemporalAction {
public:
    using VectorPath = ruv::math::Path<ruv::math::Vector2>;

    MoveAlongAction() = default;
    MoveAlongAction(std::shared_ptr<VectorPath> path, float duration) : TemporalAction(duration), path(std::move(path)) {}

    virtual const std::shared_ptr<VectorPath>& getPath() const { return path; }
    virtual void setPath(std::shared_ptr<VectorPath> value) { path = std::move(value); }
    virtual bool isRotate() const { return rotate; }
    virtual void setRotate(bool value) { rotate = value; }

    // Forgets the path too.
    void reset() override;

protected:
    void begin() override;
    void update(float percent) override;

private:
    std::shared_ptr<VectorPath> path;
    ruv::math::Vector2 value;
    float x = 0, y = 0;
    bool rotate = false;
};

}  // namespace velmoria::ui
