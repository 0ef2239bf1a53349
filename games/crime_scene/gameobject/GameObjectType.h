#pragma once
// The 123 sounding objects of the crime scene maps. The action number is an object's
// identity on the map, on its card and in the solution; it equals the row's position.

#include "app/framework/random/MediaLibraries.h"

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace velmoria::crime_scene {

class GameObjectType : public ruv::Enum<GameObjectType>, public framework::AssetDescription {
public:
    static const GameObjectType BOOK_BROWSE, BOOK_FALL_1, BUDGIES, CLOCK_1, CLOCK_CUCKOO, CREAK_FLOOR, DRUM, FLUTE, GRAMOPHONE,
        GUITAR, PARROT, PIANO, RADIO_1, SAFE_1, TELEPHONE, VIOLIN, BROOM, CORK, EGG, FRY, GLASS,
        KETTLE, PAN, PLATE, SHARPENING_KNIFE, SLICING, SOUP, SIDEBOARD, CUCUMBERS_JAR, POURING_RICE,
        TAP_1, STOVE, BUCKET_1, DRAWER, TAP_2, LAMP_1, MIRROR, MUSIC_BOX, PAPER_1, PEN_1, PILLOW,
        SHOWER, TEETH, TOILET, WARDROBE, BOOK_FALL_2, BOX, BROKEN_GLASS, CREAK_FLOOR_2, MARBLE,
        MOUSE_1, ROCKING_CHAIR, CAT_HISS, CAT_MEOW, CAT_PURR, CURTAIN_1, DOOR_1, STAIRS_1, WINDOW_1,
        DOG_FRIENDLY, DOG_GROWL, DOG_HOWL, DOG_THREAT, DRIPPING_1, TOY_SQUEAKY, STONE, APPLE_1,
        APPLE_2, BALL_KICK, BIRD_TRILL, BIRD_WHISTLE, CHICKEN_CLUCK, FIRE_FLAME, GATE_GROAN,
        KENNEL_CHAIN, ROOSTER_SQUAWK, SHOVEL_DIGGING, WALK_GRAVEL, WOOD_CHOP, FROG, COINS_1,
        DUSTBIN_COVER, FLOWERPOT_BROKEN, MOUSE_2, RADIO_2, WALK_HEELS, WALK_WATER, WINDOW_2, SHARDS,
        ALARM, STEPS_1, INKPOT, PHONE_HANGUP, PHONE_TALK, PHONE_RING, STAMP, WINDOW_3, BUCKET_2,
        DOOR_2, LAMP_2, CLOCK_2, PAPER_2, PEN_2, BOOKS, TYPEWRITER_TYPING_ALT, TYPEWRITER_TYPING_FAST,
        TYPEWRITER_TYPING_NORMAL, CURTAIN_2, SAFE_2, SMALL_WINDOW, DOOR_3, STAIRS_2, COINS_3, STEPS_2,
        CREAKING_CHAIR, CLOCK_3, DRIPPING_2, MOUSE_3, TINKLE_TOY, KEY_IN_LOCK, KEYS, SAFE_CLOSE, ROD;

    int32_t getActionNumber() const noexcept { return actionNumber_; }
    const ruv::String& getActionTexturePath() const noexcept { return actionTexturePath_; }
    const ruv::String& getSoundPath() const noexcept { return soundPath_; }
    // The map picture.
    ruv::String getResource() const override { return gameObjectTexturePath_; }
    // A copy of the table in its order.
    static std::vector<const GameObjectType*> valuesCopy() { return values(); }
    // The first row with that action number, or null.
    static const GameObjectType* getGameObjectTypeForActionNumber(int32_t actionNumber) noexcept;

private:
    // The paths follow the row's name and folder; a non-null override stands instead.
    GameObjectType(const char16_t* name, int32_t actionNumber, const char* folder, const char* mapPicture = nullptr,
                   const char* cardPicture = nullptr, const char* sound = nullptr);
    int32_t actionNumber_;
    ruv::String gameObjectTexturePath_, actionTexturePath_, soundPath_;
};

}  // namespace velmoria::crime_scene
