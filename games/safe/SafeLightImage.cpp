/*
 * Keeps a light's colour state and its picture in step, and plays the light's sound. Every colour
 * change goes through show(), which records the state and swaps the drawable. The recorded state
 * decides whether a light may turn blue, so a red or green light must go grey first. The
 * definition rows at the top supply texture paths and, for the hard ones, an angle.
 */
#include "games/safe/SafeLightImage.h"

#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "games/safe/SafeGame.h"

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;

const SafeLightImageTypeDefinition SafeLightImageTypeDefinition::TYPE_1{
    u"TYPE_1", u"gfx/easy/lights/light1_grey", u"gfx/easy/lights/light1_red", u"gfx/easy/lights/light1_green",
    u"gfx/easy/lights/light1_blue"};
const SafeLightImageTypeDefinition SafeLightImageTypeDefinition::TYPE_2{
    u"TYPE_2", u"gfx/easy/lights/light2_grey", u"gfx/easy/lights/light2_red", u"gfx/easy/lights/light2_green",
    u"gfx/easy/lights/light2_blue"};
const SafeLightImageTypeDefinition SafeLightImageTypeDefinition::TYPE_3{
    u"TYPE_3", u"gfx/easy/lights/light3_grey", u"gfx/easy/lights/light3_red", u"gfx/easy/lights/light3_green",
    u"gfx/easy/lights/light3_blue"};

// These rows list blue, green, grey, red, unlike the grey, red, green, blue above. All are plain
// text pointers, so the compiler won't catch a swap.
const SafeLightHardDefinition SafeLightHardDefinition::TYPE_1{
    u"TYPE_1", u"gfx/hard/1", u"gfx/lights/1blue", u"gfx/lights/1green", u"gfx/lights/1grey", u"gfx/lights/1red", 70};
const SafeLightHardDefinition SafeLightHardDefinition::TYPE_2{
    u"TYPE_2", u"gfx/hard/2", u"gfx/lights/2blue", u"gfx/lights/2green", u"gfx/lights/2grey", u"gfx/lights/2red", 110};
const SafeLightHardDefinition SafeLightHardDefinition::TYPE_3{
    u"TYPE_3", u"gfx/hard/3", u"gfx/lights/3blue", u"gfx/lights/3green", u"gfx/lights/3grey", u"gfx/lights/3red", 35};
const SafeLightHardDefinition SafeLightHardDefinition::TYPE_4{
    u"TYPE_4", u"gfx/hard/4", u"gfx/lights/4blue", u"gfx/lights/4green", u"gfx/lights/4grey", u"gfx/lights/4red", 145};

SafeLightImage::SafeLightImage(SafeGame& game, const String& grey, const String& red, const String& green,
                               const String& blue, Ref<ruv::backend::Music> sound, float angle)
    : grey_(game.getScreenTextureRegion(grey)),
      red_(game.getScreenTextureRegion(red)),
      green_(game.getScreenTextureRegion(green)),
      blue_(game.getScreenTextureRegion(blue)),
      sound_(std::move(sound)),
      angle_(angle) {
    // Sets the first state; without it lightBlue() would find no grey to start from.
    show(GREY, grey_);
    // Uses the member, since the parameter has been moved from.
    game.addMusicToMusicList(sound_);
}

void SafeLightImage::show(const char16_t* state, const Ref<ruv::g2d::TextureRegion>& region) {
    textureColor_ = String(state);
    // Without a region the old picture stays, though the state has already changed.
    if (region) setDrawable(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(region));
}

void SafeLightImage::lightGrey() { show(GREY, grey_); }
void SafeLightImage::lightRed() { show(RED, red_); }
void SafeLightImage::lightGreen() { show(GREEN, green_); }
void SafeLightImage::lightBlue() {
    if (textureColor_ == GREY) show(BLUE, blue_);
}

void SafeLightImage::lightWithoutSound(const Lights* lights, const SafeLightImage* keep) {
    // On a red or green light this does nothing, yet the others still go grey.
    lightBlue();
    if (!lights) return;
    for (const auto& other : *lights)
        if (other.get() != this && other.get() != keep) other->lightGrey();
}

void SafeLightImage::light(const Lights* lights, const SafeLightImage* keep) {
    lightWithoutSound(lights, keep);
    // Plays even when the light kept its red or green.
    if (sound_) sound_->play();
}

// Clears red and green too, so each light can turn blue again.
void SafeLightImage::turnOffAllLights(const Lights* lights) {
    if (!lights) return;
    for (const auto& light : *lights) light->lightGrey();
}

void SafeLightImage::setInputListener(Ref<ruv::scene2d::InputListener> listener) {
    // Only stored for the getter; nothing is attached to the actor here.
    inputListener_ = std::move(listener);
}

}  // namespace velmoria::safe
