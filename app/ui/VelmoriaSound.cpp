/*
 * Puts the user's mute switch and sound level in front of a wrapped sound, asking the settings
 * anew at each start or resume by id.
 */
#include "app/ui/VelmoriaSound.h"

#include "app/shell/VelmoriaSettings.h"
#include "engine/utils/lang/Throwable.h"

namespace velmoria::ui {

namespace {

// Before the launcher made the settings nothing is muted and the level is full.
bool muted() {
    auto settings = shell::VelmoriaSettings::findInstance();
    return settings && settings->isSoundMuted();
}
float level() {
    auto settings = shell::VelmoriaSettings::findInstance();
    return settings ? settings->getSoundLevel() : 1.0f;
}

}  // namespace

// A null sound fails here, at construction, and not at the first play.
VelmoriaSound::VelmoriaSound(const ruv::Ref<ruv::backend::Sound>& sound)
    : sound(ruv::requireNonNull(sound, u"sound")) {}

int64_t VelmoriaSound::play(float volume, float pitch, float pan) {
    if (muted()) return -1;
    // A volume of 0.8 at a level of 0.5 reaches the wrapped sound as 0.4.
    return sound->play(volume * level(), pitch, pan);
}

int64_t VelmoriaSound::loop(float volume, float pitch, float pan) {
    if (muted()) return -1;
    return sound->loop(volume, pitch, pan);
}

void VelmoriaSound::resume(int64_t soundId) {
    if (muted()) return;
    sound->resume(soundId);
}

}  // namespace velmoria::ui
