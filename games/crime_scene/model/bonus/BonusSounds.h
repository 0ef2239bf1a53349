/*
 * Pairs sound files with their volumes and groups them by kind of place, both as closed sets of
 * constants whose private constructors keep other code from adding values. A round asks a kind for
 * a random setting, then reads path and volume from the setting it gets back.
 */
#pragma once
// The background sounds of a bonus round, by kind of place.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::crime_scene {

class BonusSoundsSetting : public ruv::Enum<BonusSoundsSetting> {
public:
    static const BonusSoundsSetting BANK, COFFEE, TOWN, MENU_TOWN, NIGHTWATCH_DAY, SANDGLASS, WAY_OFFICE, CLOCKWORK,
        NIGHTWATCH_NIGHT, TRAIN_TRACKING;
    const ruv::String& getSoundPath() const noexcept { return soundPath_; }
    float getVolume() const noexcept { return volume_; }

private:
    BonusSoundsSetting(const char16_t* name, const char16_t* soundPath, float volume)
        : Enum(name), soundPath_(soundPath), volume_(volume) {}
    ruv::String soundPath_;
    float volume_;
};

class BonusSoundsDefinition : public ruv::Enum<BonusSoundsDefinition> {
public:
    static const BonusSoundsDefinition INTERIOR, EXTERIOR, UNDERGROUND;
    const std::vector<const BonusSoundsSetting*>& getSoundsPath() const noexcept { return soundsPath_; }
    // One nextInt over the kind's settings.
    const BonusSoundsSetting& getRandomSoundPath(framework::VelmoriaRandom& random) const;

private:
    BonusSoundsDefinition(const char16_t* name, std::vector<const BonusSoundsSetting*> sounds)
        : Enum(name), soundsPath_(std::move(sounds)) {}
    // Not owned: the pointers refer to the static settings above. A null entry would break
    // getRandomSoundPath, which dereferences its pick unchecked.
    std::vector<const BonusSoundsSetting*> soundsPath_;
};

}  // namespace velmoria::crime_scene
