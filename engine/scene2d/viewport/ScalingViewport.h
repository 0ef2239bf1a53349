#pragma once
// A world of fixed size fitted into the window by a Scaling, centred.

#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/Viewport.h"

namespace ruv::scene2d::viewport {

class ScalingViewport : public Viewport {
public:
    using Scaling = utils::Scaling;

    // Makes an orthographic camera.
    ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight);
    ScalingViewport(const Scaling& scaling, float worldWidth, float worldHeight, const Ref<Camera>& camera);

    using Viewport::update;
    void update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) override;

    virtual const Scaling& getScaling() const { return *scaling; }
    virtual void setScaling(const Scaling& scaling) { this->scaling = &scaling; }

private:
    const Scaling* scaling;
};

}  // namespace ruv::scene2d::viewport
