/*
 * Finds a sound by name, in the installed source or else in the internal manager, and plays it
 * through the wrapper.
 */
#include "app/ui/widgets/InterfaceSounds.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/shell/Holder.h"
#include "app/ui/VelmoriaSound.h"
#include "engine/backend_ios/core/Audio.h"

namespace velmoria::ui {

using loader::ApplicationInternalSoundManager;

void InterfaceSounds::setSource(ruv::Ref<InterfaceSoundSource> source) {
    shell::Holder<InterfaceSoundSource>::set(std::move(source));
}

void InterfaceSounds::play(const ruv::String& name) {
    ruv::Ref<ruv::backend::Sound> sound;
    // An installed source replaces the manager entirely: a null from it means silence, not a
    // second lookup in the manager.
    if (auto source = shell::Holder<InterfaceSoundSource>::get()) {
        sound = source->getSound(name);
    } else {
        auto& manager = ApplicationInternalSoundManager::getInstance();
        // Asking first keeps getSound from being called for a name that is not loaded.
        if (manager.isLoaded(name, ruv::Class::of<ruv::backend::Sound>())) sound = manager.getSound(name);
    }
    if (sound) VelmoriaSound(sound).play();
}

void InterfaceSounds::playButtonClicked() { play(ApplicationInternalSoundManager::BUTTON_CLICKED); }

}  // namespace velmoria::ui
