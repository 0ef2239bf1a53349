/*
 * Fixes the background sounds of a bonus round as constants: ten settings, each a sound path with
 * a volume, and three place kinds that list the settings fitting them. The kinds hold addresses of
 * the settings, not copies, so a setting shared by two kinds, such as MENU_TOWN in INTERIOR and
 * EXTERIOR, is one object with one volume. A caller picks a kind and draws from its list with a
 * random source it supplies.
 */
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include "app/framework/random/VelmoriaRandom.h"

namespace velmoria::crime_scene {

const BonusSoundsSetting BonusSoundsSetting::BANK{u"BANK", u"bonus/bank_bonus_back.mp3", 0.8f};
const BonusSoundsSetting BonusSoundsSetting::COFFEE{u"COFFEE", u"bonus/coffee_bonus_back.mp3", 0.8f};
const BonusSoundsSetting BonusSoundsSetting::TOWN{u"TOWN", u"bonus/town_bonus_back.mp3", 0.8f};
const BonusSoundsSetting BonusSoundsSetting::MENU_TOWN{u"MENU_TOWN", u"bonus/menu_town_bonus_back.mp3", 0.8f};
const BonusSoundsSetting BonusSoundsSetting::NIGHTWATCH_DAY{u"NIGHTWATCH_DAY", u"bonus/nightwatch_day_bonus_back.mp3", 0.8f};
const BonusSoundsSetting BonusSoundsSetting::SANDGLASS{u"SANDGLASS", u"bonus/sandglass_bonus_back.mp3", 0.8f};
const BonusSoundsSetting BonusSoundsSetting::WAY_OFFICE{u"WAY_OFFICE", u"bonus/way_office_bonus_back.mp3", 0.5f};
const BonusSoundsSetting BonusSoundsSetting::CLOCKWORK{u"CLOCKWORK", u"bonus/clockwork_bonus_back.mp3", 0.8f};
const BonusSoundsSetting BonusSoundsSetting::NIGHTWATCH_NIGHT{u"NIGHTWATCH_NIGHT", u"bonus/nightwatch_night_bonus_back.mp3",
                                                              0.8f};
const BonusSoundsSetting BonusSoundsSetting::TRAIN_TRACKING{u"TRAIN_TRACKING", u"bonus/train_tracking_bonus_back.mp3", 0.3f};

// Storing addresses of namespace-level constants keeps these pointers valid for the whole run and
// lets a setting be recognised by its address.
const BonusSoundsDefinition BonusSoundsDefinition::INTERIOR{
    u"INTERIOR",
    {&BonusSoundsSetting::BANK, &BonusSoundsSetting::COFFEE, &BonusSoundsSetting::TOWN, &BonusSoundsSetting::MENU_TOWN,
     &BonusSoundsSetting::NIGHTWATCH_DAY, &BonusSoundsSetting::SANDGLASS}};
const BonusSoundsDefinition BonusSoundsDefinition::EXTERIOR{
    u"EXTERIOR",
    {&BonusSoundsSetting::WAY_OFFICE, &BonusSoundsSetting::CLOCKWORK, &BonusSoundsSetting::MENU_TOWN,
     &BonusSoundsSetting::NIGHTWATCH_NIGHT, &BonusSoundsSetting::TRAIN_TRACKING}};
const BonusSoundsDefinition BonusSoundsDefinition::UNDERGROUND{
    u"UNDERGROUND",
    {&BonusSoundsSetting::CLOCKWORK, &BonusSoundsSetting::NIGHTWATCH_NIGHT, &BonusSoundsSetting::SANDGLASS}};

// Draws one index, so it moves the caller's random sequence on by one step. The list must not be
// empty, and the index has to stay below its size: 0 to 2 for UNDERGROUND.
const BonusSoundsSetting& BonusSoundsDefinition::getRandomSoundPath(framework::VelmoriaRandom& random) const {
    return *soundsPath_[static_cast<size_t>(random.nextInt(static_cast<int32_t>(soundsPath_.size())))];
}

}  // namespace velmoria::crime_scene
