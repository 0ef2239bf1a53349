#pragma once
// The product's three image variants: one that carries a text identifier, one drawn
// in BT.601 grey through a shader of its own, and one drawn with blending off
// (opaque backgrounds and tiles overwrite what lies below). Main thread only.

#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/String.h"

namespace ruv::graphics {
class ShaderProgram;
}

namespace velmoria::ui {

class VelmoriaImage : public ruv::ui::Image {
public:
    VelmoriaImage(const ruv::Ref<ruv::g2d::TextureRegion>& region, const ruv::String& id);
    virtual const ruv::String& getId() const { return id; }

private:
    const ruv::String id;
};

class VelmoriaGreyScaleImage : public ruv::ui::Image {
public:
    // Compiles the shared program when it does not exist yet; RuntimeError
    // "Couldn't compile GreyScale shader! Compile log: <log>" when that fails (nothing
    // is kept, so the next image tries again).
    explicit VelmoriaGreyScaleImage(const ruv::Ref<ruv::g2d::TextureRegion>& region);
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

    static const char16_t* const vertexShader;
    static const char16_t* const fragmentShader;
    // None until the first grey-scale image; lives for the rest of the run.
    static const ruv::Ref<ruv::graphics::ShaderProgram>& getGreyScaleShader();
};

class VelmoriaNoBlendingImage : public ruv::ui::Image {
public:
    VelmoriaNoBlendingImage() = default;
    explicit VelmoriaNoBlendingImage(const ruv::Ref<ruv::g2d::NinePatch>& patch) : Image(patch) {}
    explicit VelmoriaNoBlendingImage(const ruv::Ref<ruv::g2d::TextureRegion>& region) : Image(region) {}
    explicit VelmoriaNoBlendingImage(const ruv::Ref<ruv::graphics::Texture>& texture) : Image(texture) {}
    VelmoriaNoBlendingImage(const ruv::Ref<ruv::ui::Skin>& skin, const ruv::String& drawableName)
        : Image(skin, drawableName) {}
    explicit VelmoriaNoBlendingImage(const ruv::Ref<Drawable>& drawable) : Image(drawable) {}
    VelmoriaNoBlendingImage(const ruv::Ref<Drawable>& drawable, const Scaling& scaling) : Image(drawable, scaling) {}
    VelmoriaNoBlendingImage(const ruv::Ref<Drawable>& drawable, const Scaling& scaling, int32_t align)
        : Image(drawable, scaling, align) {}
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
};

}  // namespace velmoria::ui
