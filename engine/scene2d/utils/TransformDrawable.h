#pragma once
// A drawable that can also draw scaled and rotated (degrees, about the origin, which is
// relative to x and y).

#include "engine/scene2d/utils/Drawable.h"

namespace ruv::scene2d::utils {

class TransformDrawable : public virtual Drawable {
public:
    using Drawable::draw;
    virtual void draw(Batch& batch, float x, float y, float originX, float originY, float width, float height,
                      float scaleX, float scaleY, float rotation) = 0;

protected:
    TransformDrawable() = default;
};

}  // namespace ruv::scene2d::utils
