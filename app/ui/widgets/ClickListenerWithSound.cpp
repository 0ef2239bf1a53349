/*
 * Handles a click as base handling, then onClick, then the sound; overriding clicked itself, as
 * the switch's drag listener does, drops all three.
 */
#include "app/ui/widgets/ClickListenerWithSound.h"

#include "app/ui/widgets/InterfaceSounds.h"

namespace velmoria::ui {

void ClickListenerWithSound::clicked(ruv::scene2d::InputEvent& event, float x, float y) {
    ClickListener::clicked(event, x, y);
    onClick(event, x, y);
    playButtonSound();
}

void ClickListenerWithSound::playButtonSound() { InterfaceSounds::playButtonClicked(); }

}  // namespace velmoria::ui
