/*
 * Defines the fixed table of object types and works out three resource paths for each: map
 * picture, card picture and sound. The constructor builds a path from the folder and the
 * lower-cased name unless the row gives one in full, so most rows need only a name, a number and a
 * folder. Lookup by action number walks the list of values. The rows are static objects built in
 * the order written, and static initialisers in other files must not rely on them, as the order
 * between files is not fixed.
 */
#include "games/crime_scene/gameobject/GameObjectType.h"

#include <string>

namespace velmoria::crime_scene {

namespace {
// The row's base name: lower case, a final _1, _2 or _3 written out.
std::string baseName(const char16_t* name) {
    std::string s = ruv::String(name).toLowerCase().toUtf8();
    static const std::pair<const char*, const char*> endings[] = {{"_1", "_one"}, {"_2", "_two"}, {"_3", "_three"}};
    // Only the last two characters are compared, and the first match ends it: book_fall_1 loses _1
    // and becomes book_fall_one. The size check leaves a name that is nothing but an ending as it
    // is.
    for (const auto& [from, to] : endings)
        if (s.size() > 2 && s.compare(s.size() - 2, 2, from) == 0) return s.substr(0, s.size() - 2) + to;
    // Names without such an ending pass through, so creak_floor stays creak_floor, and a final _4
    // would stay too.
    return s;
}
// The slash belongs to the folder, so a row without one gets gfx/gameobjects/cat_hiss and no
// doubled slash.
std::string inFolder(const char* folder) { return folder ? std::string(folder) + "/" : std::string(); }
}  // namespace

// With nothing but a folder, BOOK_BROWSE in level1 gets gfx/gameobjects/level1/book_browse,
// gfx/actioncards/level1/book_browse and sfx/level1/book_browse.mp3. Each null path is made up for
// on its own, so a row can replace one path and keep the other two.
GameObjectType::GameObjectType(const char16_t* name, int32_t actionNumber, const char* folder, const char* mapPicture,
                               const char* cardPicture, const char* sound)
    : Enum(name), actionNumber_(actionNumber) {
    const std::string base = baseName(name);
    // A given path is taken whole: folder and base name are not added to it.
    gameObjectTexturePath_ = ruv::String(mapPicture ? std::string(mapPicture) : "gfx/gameobjects/" + inFolder(folder) + base);
    actionTexturePath_ = ruv::String(cardPicture ? std::string(cardPicture) : "gfx/actioncards/" + inFolder(folder) + base);
    // The extension comes only with the built path, so a given sound has to carry its own .mp3,
    // while the pictures are named without an extension.
    soundPath_ = ruv::String(sound ? std::string(sound) : "sfx/" + inFolder(folder) + base + ".mp3");
}

// Walks the list in order and returns the first match, so a number used twice would hide the later
// row.
const GameObjectType* GameObjectType::getGameObjectTypeForActionNumber(int32_t actionNumber) noexcept {
    for (const GameObjectType* type : values())
        if (type->getActionNumber() == actionNumber) return type;
    // Null for a number no row has, such as -1 or 123; callers have to check, as GameObject does
    // when a card is dropped.
    return nullptr;
}

// The table, in its order: the position is the action number.
const GameObjectType GameObjectType::BOOK_BROWSE{u"BOOK_BROWSE", 0, "level1"};
// The number in the name parts the pictures, book_fall_one here and book_fall_two in BOOK_FALL_2,
// while both rows play one sound that lies outside the level folders.
const GameObjectType GameObjectType::BOOK_FALL_1{u"BOOK_FALL_1", 1, "level1", nullptr, nullptr, "sfx/book_fall.mp3"};
const GameObjectType GameObjectType::BUDGIES{u"BUDGIES", 2, "level1"};
// Shares its sound with CLOCK_3 only; CLOCK_2 keeps the built path sfx/level1_2/clock_two.mp3. The
// folder need not match the neighbouring rows: this one takes its pictures from level4.
const GameObjectType GameObjectType::CLOCK_1{u"CLOCK_1", 3, "level4", nullptr, nullptr, "sfx/clock_one_three.mp3"};
const GameObjectType GameObjectType::CLOCK_CUCKOO{u"CLOCK_CUCKOO", 4, "level1"};
const GameObjectType GameObjectType::CREAK_FLOOR{u"CREAK_FLOOR", 5, "level1"};
const GameObjectType GameObjectType::DRUM{u"DRUM", 6, "level1"};
const GameObjectType GameObjectType::FLUTE{u"FLUTE", 7, "level1"};
const GameObjectType GameObjectType::GRAMOPHONE{u"GRAMOPHONE", 8, "level1"};
const GameObjectType GameObjectType::GUITAR{u"GUITAR", 9, "level1"};
const GameObjectType GameObjectType::PARROT{u"PARROT", 10, "level1"};
const GameObjectType GameObjectType::PIANO{u"PIANO", 11, "level1"};
// Both radios have their own sounds, radio_one.mp3 in level1 and radio_two.mp3 in level3_4, as
// neither row gives a path.
const GameObjectType GameObjectType::RADIO_1{u"RADIO_1", 12, "level1"};
const GameObjectType GameObjectType::SAFE_1{u"SAFE_1", 13, "level1", nullptr, nullptr, "sfx/safe.mp3"};
const GameObjectType GameObjectType::TELEPHONE{u"TELEPHONE", 14, "level1"};
const GameObjectType GameObjectType::VIOLIN{u"VIOLIN", 15, "level1"};
const GameObjectType GameObjectType::BROOM{u"BROOM", 16, "level2"};
const GameObjectType GameObjectType::CORK{u"CORK", 17, "level2"};
const GameObjectType GameObjectType::EGG{u"EGG", 18, "level2"};
const GameObjectType GameObjectType::FRY{u"FRY", 19, "level2"};
const GameObjectType GameObjectType::GLASS{u"GLASS", 20, "level2"};
const GameObjectType GameObjectType::KETTLE{u"KETTLE", 21, "level2"};
const GameObjectType GameObjectType::PAN{u"PAN", 22, "level2"};
const GameObjectType GameObjectType::PLATE{u"PLATE", 23, "level2"};
const GameObjectType GameObjectType::SHARPENING_KNIFE{u"SHARPENING_KNIFE", 24, "level2"};
const GameObjectType GameObjectType::SLICING{u"SLICING", 25, "level2"};
const GameObjectType GameObjectType::SOUP{u"SOUP", 26, "level2"};
const GameObjectType GameObjectType::SIDEBOARD{u"SIDEBOARD", 27, "level2"};
const GameObjectType GameObjectType::CUCUMBERS_JAR{u"CUCUMBERS_JAR", 28, "level2"};
const GameObjectType GameObjectType::POURING_RICE{u"POURING_RICE", 29, "level2"};
const GameObjectType GameObjectType::TAP_1{u"TAP_1", 30, "level2", nullptr, nullptr, "sfx/tap.mp3"};
const GameObjectType GameObjectType::STOVE{u"STOVE", 31, "level2"};
const GameObjectType GameObjectType::BUCKET_1{u"BUCKET_1", 32, "level3", nullptr, nullptr, "sfx/bucket.mp3"};
const GameObjectType GameObjectType::DRAWER{u"DRAWER", 33, "level3"};
const GameObjectType GameObjectType::TAP_2{u"TAP_2", 34, "level3", nullptr, nullptr, "sfx/tap.mp3"};
const GameObjectType GameObjectType::LAMP_1{u"LAMP_1", 35, "level3", nullptr, nullptr, "sfx/lamp.mp3"};
const GameObjectType GameObjectType::MIRROR{u"MIRROR", 36, "level3"};
const GameObjectType GameObjectType::MUSIC_BOX{u"MUSIC_BOX", 37, "level3"};
const GameObjectType GameObjectType::PAPER_1{u"PAPER_1", 38, "level3", nullptr, nullptr, "sfx/paper.mp3"};
const GameObjectType GameObjectType::PEN_1{u"PEN_1", 39, "level3", nullptr, nullptr, "sfx/pen.mp3"};
const GameObjectType GameObjectType::PILLOW{u"PILLOW", 40, "level3"};
const GameObjectType GameObjectType::SHOWER{u"SHOWER", 41, "level3"};
const GameObjectType GameObjectType::TEETH{u"TEETH", 42, "level3"};
const GameObjectType GameObjectType::TOILET{u"TOILET", 43, "level3"};
const GameObjectType GameObjectType::WARDROBE{u"WARDROBE", 44, "level3"};
const GameObjectType GameObjectType::BOOK_FALL_2{u"BOOK_FALL_2", 45, "level3", nullptr, nullptr, "sfx/book_fall.mp3"};
const GameObjectType GameObjectType::BOX{u"BOX", 46, "level4"};
const GameObjectType GameObjectType::BROKEN_GLASS{u"BROKEN_GLASS", 47, "level4"};
// Written out as creak_floor_two, next to the plain creak_floor of CREAK_FLOOR: the first of a
// pair need not carry a number.
const GameObjectType GameObjectType::CREAK_FLOOR_2{u"CREAK_FLOOR_2", 48, "level4"};
const GameObjectType GameObjectType::MARBLE{u"MARBLE", 49, "level4"};
// All three paths are given, so the folder may be null and the name shapes none of them. MOUSE_2
// repeats the same three and differs in name and action number alone.
const GameObjectType GameObjectType::MOUSE_1{u"MOUSE_1", 50, nullptr, "gfx/gameobjects/mouse_one_two", "gfx/actioncards/mouse_one_two_three", "sfx/mouse_one_two.mp3"};
const GameObjectType GameObjectType::ROCKING_CHAIR{u"ROCKING_CHAIR", 51, "level4"};
// Without a folder the files lie directly under the three roots: the sound here is
// sfx/cat_hiss.mp3.
const GameObjectType GameObjectType::CAT_HISS{u"CAT_HISS", 52, nullptr};
const GameObjectType GameObjectType::CAT_MEOW{u"CAT_MEOW", 53, nullptr};
const GameObjectType GameObjectType::CAT_PURR{u"CAT_PURR", 54, nullptr};
const GameObjectType GameObjectType::CURTAIN_1{u"CURTAIN_1", 55, nullptr, nullptr, nullptr, "sfx/curtain.mp3"};
// The sound is shared with DOOR_2; DOOR_3 has sfx/level3_4/door_three.mp3 for itself.
const GameObjectType GameObjectType::DOOR_1{u"DOOR_1", 56, nullptr, nullptr, nullptr, "sfx/door_one_two.mp3"};
const GameObjectType GameObjectType::STAIRS_1{u"STAIRS_1", 57, nullptr};
const GameObjectType GameObjectType::WINDOW_1{u"WINDOW_1", 58, nullptr, nullptr, nullptr, "sfx/window.mp3"};
const GameObjectType GameObjectType::DOG_FRIENDLY{u"DOG_FRIENDLY", 59, nullptr};
const GameObjectType GameObjectType::DOG_GROWL{u"DOG_GROWL", 60, nullptr};
const GameObjectType GameObjectType::DOG_HOWL{u"DOG_HOWL", 61, nullptr};
const GameObjectType GameObjectType::DOG_THREAT{u"DOG_THREAT", 62, nullptr};
const GameObjectType GameObjectType::DRIPPING_1{u"DRIPPING_1", 63, nullptr};
const GameObjectType GameObjectType::TOY_SQUEAKY{u"TOY_SQUEAKY", 64, nullptr};
const GameObjectType GameObjectType::STONE{u"STONE", 65, nullptr};
// Only the name's ending is written out, not the folder's: the map picture is
// gfx/gameobjects/level1_2/apple_one.
const GameObjectType GameObjectType::APPLE_1{u"APPLE_1", 66, "level1_2"};
const GameObjectType GameObjectType::APPLE_2{u"APPLE_2", 67, "level1_2"};
const GameObjectType GameObjectType::BALL_KICK{u"BALL_KICK", 68, "level1_2"};
const GameObjectType GameObjectType::BIRD_TRILL{u"BIRD_TRILL", 69, "level1_2"};
const GameObjectType GameObjectType::BIRD_WHISTLE{u"BIRD_WHISTLE", 70, "level1_2"};
const GameObjectType GameObjectType::CHICKEN_CLUCK{u"CHICKEN_CLUCK", 71, "level1_2"};
const GameObjectType GameObjectType::FIRE_FLAME{u"FIRE_FLAME", 72, "level1_2"};
const GameObjectType GameObjectType::GATE_GROAN{u"GATE_GROAN", 73, "level1_2"};
const GameObjectType GameObjectType::KENNEL_CHAIN{u"KENNEL_CHAIN", 74, "level1_2"};
const GameObjectType GameObjectType::ROOSTER_SQUAWK{u"ROOSTER_SQUAWK", 75, "level1_2"};
const GameObjectType GameObjectType::SHOVEL_DIGGING{u"SHOVEL_DIGGING", 76, "level1_2"};
const GameObjectType GameObjectType::WALK_GRAVEL{u"WALK_GRAVEL", 77, "level1_2"};
const GameObjectType GameObjectType::WOOD_CHOP{u"WOOD_CHOP", 78, "level1_2"};
const GameObjectType GameObjectType::FROG{u"FROG", 79, "level1_2"};
const GameObjectType GameObjectType::COINS_1{u"COINS_1", 80, nullptr};
const GameObjectType GameObjectType::DUSTBIN_COVER{u"DUSTBIN_COVER", 81, "level3_4"};
const GameObjectType GameObjectType::FLOWERPOT_BROKEN{u"FLOWERPOT_BROKEN", 82, "level3_4"};
const GameObjectType GameObjectType::MOUSE_2{u"MOUSE_2", 83, nullptr, "gfx/gameobjects/mouse_one_two", "gfx/actioncards/mouse_one_two_three", "sfx/mouse_one_two.mp3"};
const GameObjectType GameObjectType::RADIO_2{u"RADIO_2", 84, "level3_4"};
const GameObjectType GameObjectType::WALK_HEELS{u"WALK_HEELS", 85, "level3_4"};
const GameObjectType GameObjectType::WALK_WATER{u"WALK_WATER", 86, "level3_4"};
// WINDOW_1, WINDOW_2 and WINDOW_3 play one sound, while SMALL_WINDOW builds its own path in
// level3.
const GameObjectType GameObjectType::WINDOW_2{u"WINDOW_2", 87, "level3_4", nullptr, nullptr, "sfx/window.mp3"};
const GameObjectType GameObjectType::SHARDS{u"SHARDS", 88, "level3_4"};
// The folder goes back to level1 here: rows follow the action number and not the level, so a new
// row belongs at the end with the next number.
const GameObjectType GameObjectType::ALARM{u"ALARM", 89, "level1"};
const GameObjectType GameObjectType::STEPS_1{u"STEPS_1", 90, "level1", nullptr, nullptr, "sfx/steps.mp3"};
const GameObjectType GameObjectType::INKPOT{u"INKPOT", 91, "level1_2"};
const GameObjectType GameObjectType::PHONE_HANGUP{u"PHONE_HANGUP", 92, "level1_2"};
const GameObjectType GameObjectType::PHONE_TALK{u"PHONE_TALK", 93, "level1_2"};
const GameObjectType GameObjectType::PHONE_RING{u"PHONE_RING", 94, "level1_2"};
const GameObjectType GameObjectType::STAMP{u"STAMP", 95, "level1_2"};
const GameObjectType GameObjectType::WINDOW_3{u"WINDOW_3", 96, "level1_2", nullptr, nullptr, "sfx/window.mp3"};
const GameObjectType GameObjectType::BUCKET_2{u"BUCKET_2", 97, "level1", nullptr, nullptr, "sfx/bucket.mp3"};
const GameObjectType GameObjectType::DOOR_2{u"DOOR_2", 98, "level1_2", nullptr, nullptr, "sfx/door_one_two.mp3"};
const GameObjectType GameObjectType::LAMP_2{u"LAMP_2", 99, "level1_2", nullptr, nullptr, "sfx/lamp.mp3"};
const GameObjectType GameObjectType::CLOCK_2{u"CLOCK_2", 100, "level1_2"};
const GameObjectType GameObjectType::PAPER_2{u"PAPER_2", 101, "level2", nullptr, nullptr, "sfx/paper.mp3"};
const GameObjectType GameObjectType::PEN_2{u"PEN_2", 102, "level1_2", nullptr, nullptr, "sfx/pen.mp3"};
const GameObjectType GameObjectType::BOOKS{u"BOOKS", 103, "level2"};
const GameObjectType GameObjectType::TYPEWRITER_TYPING_ALT{u"TYPEWRITER_TYPING_ALT", 104, "level2"};
const GameObjectType GameObjectType::TYPEWRITER_TYPING_FAST{u"TYPEWRITER_TYPING_FAST", 105, "level2"};
const GameObjectType GameObjectType::TYPEWRITER_TYPING_NORMAL{u"TYPEWRITER_TYPING_NORMAL", 106, "level2"};
const GameObjectType GameObjectType::CURTAIN_2{u"CURTAIN_2", 107, "level2", nullptr, nullptr, "sfx/curtain.mp3"};
const GameObjectType GameObjectType::SAFE_2{u"SAFE_2", 108, "level2", nullptr, nullptr, "sfx/safe.mp3"};
const GameObjectType GameObjectType::SMALL_WINDOW{u"SMALL_WINDOW", 109, "level3"};
const GameObjectType GameObjectType::DOOR_3{u"DOOR_3", 110, "level3_4"};
const GameObjectType GameObjectType::STAIRS_2{u"STAIRS_2", 111, nullptr};
// The table has no COINS_2: the number in the name only shapes the file names, coins_three here.
const GameObjectType GameObjectType::COINS_3{u"COINS_3", 112, "level3_4"};
const GameObjectType GameObjectType::STEPS_2{u"STEPS_2", 113, "level3_4", nullptr, nullptr, "sfx/steps.mp3"};
const GameObjectType GameObjectType::CREAKING_CHAIR{u"CREAKING_CHAIR", 114, "level3_4"};
const GameObjectType GameObjectType::CLOCK_3{u"CLOCK_3", 115, "level3_4", nullptr, nullptr, "sfx/clock_one_three.mp3"};
const GameObjectType GameObjectType::DRIPPING_2{u"DRIPPING_2", 116, "level4"};
// Only the card picture is given, the one used by the other two mice; the map picture and the
// sound are built as mouse_three in level4.
const GameObjectType GameObjectType::MOUSE_3{u"MOUSE_3", 117, "level4", nullptr, "gfx/actioncards/mouse_one_two_three", nullptr};
const GameObjectType GameObjectType::TINKLE_TOY{u"TINKLE_TOY", 118, "level4"};
const GameObjectType GameObjectType::KEY_IN_LOCK{u"KEY_IN_LOCK", 119, "level3_4"};
const GameObjectType GameObjectType::KEYS{u"KEYS", 120, "level3_4"};
const GameObjectType GameObjectType::SAFE_CLOSE{u"SAFE_CLOSE", 121, "level3_4"};
// The numbers run from 0 to 122 without a gap, which makes 123 rows; the next free one is 123.
const GameObjectType GameObjectType::ROD{u"ROD", 122, "level3_4"};

}  // namespace velmoria::crime_scene
