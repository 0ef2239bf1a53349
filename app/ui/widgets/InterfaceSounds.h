#pragma once
// The interface sounds of the application package ("sfx/button_clicked.mp3", ...),
// played through the sound wrapper so the user's mute switch and level apply. They
// come from the application's internal sound manager unless a source is installed
// (tests count the plays that way). Main thread.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::backend {
class Sound;
}

namespace velmoria::ui {

class InterfaceSoundSource : public ruv::Object {
public:
    // Null when the sound is not there.
    virtual ruv::Ref<ruv::backend::Sound> getSound(const ruv::String& name) = 0;
};

class InterfaceSounds {
public:
    // Null restores the internal sound manager.
    static void setSource(ruv::Ref<InterfaceSoundSource> source);
    // Nothing when the sound is not loaded (before the loaders ran).
    static void play(const ruv::String& name);
    static void playButtonClicked();
};

}  // namespace velmoria::ui
