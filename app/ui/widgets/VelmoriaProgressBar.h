#pragma once
// A horizontal bar of a frame picture and a fill picture; the fill can glide to a new
// value at a set speed. Its height always follows its width and the frame's
// proportions. Main thread only.

#include "engine/scene2d/Group.h"
#include "engine/ui/Image.h"

namespace ruv::g2d {
class NinePatch;
class TextureRegion;
}  // namespace ruv::g2d

namespace velmoria::ui {

class VelmoriaProgressBar : public ruv::scene2d::Group {
public:
    static constexpr int32_t DEFAULT_PATH_WIDTH = 80;
    static constexpr int32_t DEFAULT_PATCH_HEIGHT = 8;
    static constexpr float DEFAULT_OFFSET_X = 1;
    static constexpr float DEFAULT_OFFSET_Y = 1;

    VelmoriaProgressBar(const ruv::Ref<ruv::g2d::NinePatch>& frame, const ruv::Ref<ruv::g2d::TextureRegion>& fill)
        : VelmoriaProgressBar(frame, fill, DEFAULT_PATH_WIDTH, DEFAULT_PATCH_HEIGHT) {}
    VelmoriaProgressBar(const ruv::Ref<ruv::g2d::NinePatch>& frame, const ruv::Ref<ruv::g2d::TextureRegion>& fill,
                        int32_t width, int32_t height);
    VelmoriaProgressBar(const ruv::Ref<ruv::g2d::TextureRegion>& frame, const ruv::Ref<ruv::g2d::TextureRegion>& fill);
    VelmoriaProgressBar(const ruv::Ref<ruv::ui::Image>& frame, const ruv::Ref<ruv::g2d::TextureRegion>& fill,
                        int32_t width);

    // Clamped to [0, 1]; drawn at once unless smooth.
    virtual void setPercent(float percent);
    virtual void setSmooth(bool smooth) { this->smooth = smooth; }
    // Seconds for the drawn value to cover the whole range.
    virtual void setSpeed(float speed) { this->speed = speed; }
    virtual float getFillOffsetX() const { return fillOffsetX; }
    virtual float getFillOffsetY() const { return fillOffsetY; }
    virtual float getPercent() const { return percent; }
    float getVisualPercent() const noexcept { return visualPercent; }

    using Group::setPosition;
    using Group::setX;
    using Group::setY;
    void setWidth(float width) override;
    // Ignored: the height follows the width.
    void setHeight(float) override {}
    void setBounds(float x, float y, float width, float height) override;
    void setSize(float width, float) override { setWidth(width); }
    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

protected:
    ruv::Ref<ruv::ui::Image> progressbar;
    ruv::Ref<ruv::g2d::TextureRegion> fill;
    float fillOffsetX = 0, fillOffsetY = 0;
    float percent = 0, visualPercent = 0;
    bool smooth = false;
    float speed = 1;
    bool patchOffset = false;
};

}  // namespace velmoria::ui
