#pragma once
// Keeps a minimum world visible and extends the world along the axis where the window
// has room, up to an optional maximum (0 = no limit); what is left becomes centred bars.

#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/Viewport.h"

namespace ruv::scene2d::viewport {

class ExtendViewport : public Viewport {
public:
    using Scaling = utils::Scaling;

    // These two make an orthographic camera.
    ExtendViewport(float minWorldWidth, float minWorldHeight);
    ExtendViewport(float minWorldWidth, float minWorldHeight, float maxWorldWidth, float maxWorldHeight);
    ExtendViewport(float minWorldWidth, float minWorldHeight, const Ref<Camera>& camera);
    ExtendViewport(float minWorldWidth, float minWorldHeight, float maxWorldWidth, float maxWorldHeight,
                   const Ref<Camera>& camera);

    using Viewport::update;
    void update(int32_t screenWidth, int32_t screenHeight, bool centerCamera) override;

    virtual float getMinWorldWidth() const { return minWorldWidth; }
    virtual void setMinWorldWidth(float minWorldWidth) { this->minWorldWidth = minWorldWidth; }
    virtual float getMinWorldHeight() const { return minWorldHeight; }
    virtual void setMinWorldHeight(float minWorldHeight) { this->minWorldHeight = minWorldHeight; }
    virtual float getMaxWorldWidth() const { return maxWorldWidth; }
    virtual void setMaxWorldWidth(float maxWorldWidth) { this->maxWorldWidth = maxWorldWidth; }
    virtual float getMaxWorldHeight() const { return maxWorldHeight; }
    virtual void setMaxWorldHeight(float maxWorldHeight) { this->maxWorldHeight = maxWorldHeight; }
    virtual void setScaling(const Scaling& scaling) { this->scaling = &scaling; }

private:
    float minWorldWidth, minWorldHeight;
    float maxWorldWidth, maxWorldHeight;
    const Scaling* scaling = &Scaling::fit;
};

}  // namespace ruv::scene2d::viewport
