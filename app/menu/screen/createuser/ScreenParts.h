#pragma once
// Small pieces the profile screens share: click listeners that hold their screen weakly
// (posted work and the stage may outlive it), images of a region that may be missing,
// and the screen changes by registered name.

#include "app/ui/widgets/ClickListenerWithSound.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/String.h"

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::menu::createuser {

// Runs f(screen, event, x, y) on a click while the screen lives; the toolkit's click
// sound only when asked for.
template <class S, class F>
class WeakClick : public ui::ClickListenerWithSound {
public:
    WeakClick(S* screen, F f, bool sound) : screen(screen), f(std::move(f)), sound(sound) {}
    void onClick(ruv::scene2d::InputEvent& event, float x, float y) override {
        if (ruv::Ref<S> s = screen.lock()) f(*s, event, x, y);
    }
    void playButtonSound() override {
        if (sound) ClickListenerWithSound::playButtonSound();
    }

private:
    ruv::WeakRef<S> screen;
    F f;
    bool sound;
};

template <class S, class F>
ruv::Ref<ruv::scene2d::EventListener> weakClick(S* screen, F f, bool sound = false) {
    return ruv::make<WeakClick<S, F>>(screen, std::move(f), sound);
}

// An image of the region scaled to the width at (x, y); an empty image without a region.
ruv::Ref<ruv::ui::Image> imageToWidth(const ruv::Ref<ruv::g2d::TextureRegion>& region, float width, float x, float y);

// Posts the change (asynchronously, faded); logs when the class is not registered.
void changeScreenTo(const ruv::Class* screen, const ruv::String& name);
// The loader and login screen, by its registered name.
void changeToLoaderScreen();

}  // namespace velmoria::menu::createuser
