#pragma once
// The loader's bar: a frame picture over a dark shadow with either a determinate fill
// (PROGRESS) or a block that runs back and forth inside the frame (IDLE).

#include "engine/graphics/Color.h"
#include "engine/scene2d/Actor.h"

namespace ruv::graphics {
class Texture;
}

namespace velmoria::menu {

class LoadingBar : public ruv::scene2d::Actor {
public:
    enum class LoadingBarActivity { PROGRESS, IDLE };

    static constexpr float IDLE_BAR_SPEED = 0.75f;
    static constexpr float IDLE_BAR_WIDTH = 0.1f;
    static constexpr float SHADOW_ALPHA_VALUE = 0.52f;

    // The frame is larger than the fill: half the difference is the frame's border.
    class LoadingBarSkin : public ruv::Object {
    public:
        LoadingBarSkin(ruv::Ref<ruv::graphics::Texture> foreground, ruv::Ref<ruv::graphics::Texture> background,
                       ruv::Ref<ruv::graphics::Texture> shadow);
        const ruv::Ref<ruv::graphics::Texture>& getForegroundImage() const { return foregroundImage; }
        const ruv::Ref<ruv::graphics::Texture>& getBackgroundImage() const { return backgroundImage; }
        const ruv::Ref<ruv::graphics::Texture>& getShadow() const { return shadowImage; }
        // The frame and the fill; the shadow belongs to the atlas manager's colour cache.
        void dispose();

    private:
        ruv::Ref<ruv::graphics::Texture> foregroundImage, backgroundImage, shadowImage;
    };

    LoadingBar(float current, ruv::Ref<LoadingBarSkin> skin);
    void setCurrentPercentage(float value);
    float getCurrentPercentage() const { return current; }
    float getIdleCurrent() const { return idleCurrent; }
    void changeActivity(LoadingBarActivity activity) { this->activity = activity; }
    LoadingBarActivity getActivity() const { return activity; }
    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    void dispose();

private:
    LoadingBarActivity activity = LoadingBarActivity::IDLE;
    ruv::Ref<LoadingBarSkin> skin;
    float current;
    float idleCurrent = 0;
    bool idleRight = true;
};

}  // namespace velmoria::menu
