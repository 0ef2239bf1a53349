#pragma once
// A nine-patch stretched to the rectangle; paddings and minimum size come from the patch.

#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/TransformDrawable.h"

namespace ruv::graphics {
class Color;
}

namespace ruv::g2d {
class NinePatch;
}

namespace ruv::scene2d::utils {

class NinePatchDrawable : public BaseDrawable, public TransformDrawable {
public:
    using Color = graphics::Color;
    using NinePatch = g2d::NinePatch;

    NinePatchDrawable();
    explicit NinePatchDrawable(const Ref<NinePatch>& patch);
    // The BaseDrawable copy sharing the same patch.
    NinePatchDrawable(const NinePatchDrawable& drawable);
    ~NinePatchDrawable() override;

    void draw(Batch& batch, float x, float y, float width, float height) override;
    void draw(Batch& batch, float x, float y, float originX, float originY, float width, float height, float scaleX,
              float scaleY, float rotation) override;
    // Takes the minimum size and paddings of the patch; null keeps them.
    virtual void setPatch(const Ref<NinePatch>& patch);
    virtual const Ref<NinePatch>& getPatch() const { return patch; }
    // A copy whose patch is a new patch of this one with the colour.
    virtual Ref<NinePatchDrawable> tint(const Color& tint);

private:
    Ref<NinePatch> patch;
};

}  // namespace ruv::scene2d::utils
