#pragma once
// The light of a safe option: its sound and four looks (grey idle, blue chosen or
// heard, green right, red wrong), and at hard difficulty its direction.

#include "engine/scene2d/InputListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Enum.h"

#include <vector>

namespace ruv::backend {
class Music;
}
namespace ruv::scene2d {
class InputListener;
}
namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::safe {

class SafeGame;
class SafeLightImage;
using Lights = std::vector<ruv::Ref<SafeLightImage>>;

class SafeLightImage : public ruv::ui::Image {
public:
    static constexpr float DEFAULT_ANGLE = -1;
    static constexpr const char16_t* GREY = u"grey";
    static constexpr const char16_t* RED = u"red";
    static constexpr const char16_t* BLUE = u"blue";
    static constexpr const char16_t* GREEN = u"green";

    SafeLightImage(SafeGame& game, const ruv::String& grey, const ruv::String& red, const ruv::String& green,
                   const ruv::String& blue, ruv::Ref<ruv::backend::Music> sound, float angle = DEFAULT_ANGLE);

    void lightGrey();
    void lightRed();
    void lightGreen();
    // Only a grey light turns blue.
    void lightBlue();
    // This light blue, every other of the list grey except the one to keep (may be null).
    void lightWithoutSound(const Lights* lights, const SafeLightImage* keep);
    // The same, then the sound plays.
    void light(const Lights* lights, const SafeLightImage* keep);
    // Every light of the list grey; nothing without a list.
    static void turnOffAllLights(const Lights* lights);

    const ruv::Ref<ruv::backend::Music>& getSound() const noexcept { return sound_; }
    float getAngle() const noexcept { return angle_; }
    const ruv::String& getTextureColor() const noexcept { return textureColor_; }
    void setInputListener(ruv::Ref<ruv::scene2d::InputListener> listener);
    const ruv::Ref<ruv::scene2d::InputListener>& getInputListener() const noexcept { return inputListener_; }

private:
    void show(const char16_t* state, const ruv::Ref<ruv::g2d::TextureRegion>& region);
    ruv::Ref<ruv::g2d::TextureRegion> grey_, red_, green_, blue_;
    ruv::Ref<ruv::backend::Music> sound_;
    float angle_;
    ruv::Ref<ruv::scene2d::InputListener> inputListener_;
    ruv::String textureColor_;
};

// The looks of the easy dial's lights.
class SafeLightImageTypeDefinition : public ruv::Enum<SafeLightImageTypeDefinition> {
public:
    static const SafeLightImageTypeDefinition TYPE_1, TYPE_2, TYPE_3;
    const char16_t* getGreyTextureRegion() const noexcept { return grey_; }
    const char16_t* getRedTextureRegion() const noexcept { return red_; }
    const char16_t* getGreenTextureRegion() const noexcept { return green_; }
    const char16_t* getBlueTextureRegion() const noexcept { return blue_; }

private:
    SafeLightImageTypeDefinition(const char16_t* name, const char16_t* grey, const char16_t* red,
                                 const char16_t* green, const char16_t* blue)
        : Enum(name), grey_(grey), red_(red), green_(green), blue_(blue) {}
    const char16_t *grey_, *red_, *green_, *blue_;
};

// The hard peaks: the peak picture, the light's looks and its direction.
class SafeLightHardDefinition : public ruv::Enum<SafeLightHardDefinition> {
public:
    static const SafeLightHardDefinition TYPE_1, TYPE_2, TYPE_3, TYPE_4;
    const char16_t* getLight() const noexcept { return light_; }
    const char16_t* getBlueTextureRegion() const noexcept { return blue_; }
    const char16_t* getGreenTextureRegion() const noexcept { return green_; }
    const char16_t* getGreyTextureRegion() const noexcept { return grey_; }
    const char16_t* getRedTextureRegion() const noexcept { return red_; }
    float getAngle() const noexcept { return angle_; }

private:
    SafeLightHardDefinition(const char16_t* name, const char16_t* light, const char16_t* blue, const char16_t* green,
                            const char16_t* grey, const char16_t* red, float angle)
        : Enum(name), light_(light), blue_(blue), green_(green), grey_(grey), red_(red), angle_(angle) {}
    const char16_t *light_, *blue_, *green_, *grey_, *red_;
    float angle_;
};

}  // namespace velmoria::safe
