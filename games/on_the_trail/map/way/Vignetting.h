#pragma once
// The overlay of the robber's walk: a vignette picture in a centred square and, around a
// slightly smaller square, opaque black, generated for each layout.
#include "engine/scene2d/Group.h"

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::graphics {
class Texture;
}
namespace ruv::ui {
class Image;
}

namespace velmoria::games::on_the_trail::way {

class Vignetting : public ruv::scene2d::Group {
public:
    static constexpr float SIZE_RATIO = 0.98f;
    static constexpr float BORDER_SIZE_RATIO = 0.97f;

    explicit Vignetting(const ruv::Ref<ruv::g2d::TextureRegion>& vignetting);
    ~Vignetting() override;
    // x, y, width, height of the group; the squares come from the scene's size.
    void setComponentsPositionAndSize(float x, float y, float width, float height, float sceneWidth,
                                      float sceneHeight);
    ruv::ui::Image* getVignetting() const noexcept { return vignetting.get(); }
    ruv::ui::Image* getBorder() const noexcept { return border.get(); }
    // Frees the border texture.
    void dispose();

private:
    ruv::Ref<ruv::ui::Image> vignetting;
    ruv::Ref<ruv::ui::Image> border;
    ruv::Ref<ruv::graphics::Texture> borderTexture;
};

}  // namespace velmoria::games::on_the_trail::way
