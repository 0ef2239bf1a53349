#include "games/crime_scene/model/LevelDefinition.h"

#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/tilemap/Position.h"
#include "engine/utils/lang/Throwable.h"

#include <array>
#include <memory>

namespace velmoria::crime_scene {

using model::definitions::GameDifficulty;
using SceneLevel = LevelDefinition::Level;
using BonusSoundDefs = BonusSoundsDefinition;

const SceneLevel SceneLevel::EASY_1{u"EASY_1", &GameDifficulty::EASY, 1, u"gfx/background/easy_game_map_one", &BonusSoundDefs::INTERIOR};
const SceneLevel SceneLevel::EASY_2{u"EASY_2", &GameDifficulty::EASY, 2, u"gfx/background/easy_game_map_two", &BonusSoundDefs::INTERIOR};
const SceneLevel SceneLevel::EASY_3{u"EASY_3", &GameDifficulty::EASY, 3, u"gfx/background/easy_game_map_three", &BonusSoundDefs::INTERIOR};
const SceneLevel SceneLevel::EASY_4{u"EASY_4", &GameDifficulty::EASY, 4, u"gfx/background/easy_game_map_four", &BonusSoundDefs::INTERIOR};
const SceneLevel SceneLevel::MEDIUM_1{u"MEDIUM_1", &GameDifficulty::MEDIUM, 1, u"gfx/background/medium_game_map_one_two", &BonusSoundDefs::EXTERIOR};
const SceneLevel SceneLevel::MEDIUM_2{u"MEDIUM_2", &GameDifficulty::MEDIUM, 2, u"gfx/background/medium_game_map_one_two", &BonusSoundDefs::EXTERIOR};
const SceneLevel SceneLevel::MEDIUM_3{u"MEDIUM_3", &GameDifficulty::MEDIUM, 3, u"gfx/background/medium_game_map_three_four", &BonusSoundDefs::EXTERIOR};
const SceneLevel SceneLevel::MEDIUM_4{u"MEDIUM_4", &GameDifficulty::MEDIUM, 4, u"gfx/background/medium_game_map_three_four", &BonusSoundDefs::EXTERIOR};
const SceneLevel SceneLevel::HARD_1{u"HARD_1", &GameDifficulty::HARD, 1, u"gfx/background/hard_game_map_one", &BonusSoundDefs::INTERIOR};
const SceneLevel SceneLevel::HARD_2{u"HARD_2", &GameDifficulty::HARD, 2, u"gfx/background/hard_game_map_two", &BonusSoundDefs::INTERIOR};
const SceneLevel SceneLevel::HARD_3{u"HARD_3", &GameDifficulty::HARD, 3, u"gfx/background/hard_game_map_three", &BonusSoundDefs::UNDERGROUND};
const SceneLevel SceneLevel::HARD_4{u"HARD_4", &GameDifficulty::HARD, 4, u"gfx/background/hard_game_map_four", &BonusSoundDefs::UNDERGROUND};

const SceneLevel* SceneLevel::getLevelByDifficulty(const GameDifficulty& d, int32_t number) noexcept {
    for (const SceneLevel* level : values())
        if (&level->getDifficulty() == &d && level->getLevelNumber() == number) return level;
    return nullptr;
}

const SceneLevel& SceneLevel::getRandomLevelForBonus(framework::VelmoriaRandom& random) {
    return *values()[static_cast<size_t>(random.nextInt(static_cast<int32_t>(values().size())))];
}

namespace {

struct Spot {
    int32_t level, action, x, y;
};

// Built once, whichever thread asks first; never freed.
using ActionTable = std::vector<std::array<std::optional<ui::Position>, LevelDefinition::ACTION_SLOTS>>;
const ActionTable& actionTable() {
    static const ActionTable* built = [] {
        static const Spot spots[] = {
        {0, 0, 70, 120},  // EASY_1 BOOK_BROWSE
        {0, 1, 260, 15},  // EASY_1 BOOK_FALL_1
        {0, 2, 250, 50},  // EASY_1 BUDGIES
        {0, 3, 30, 380},  // EASY_1 CLOCK_1
        {0, 4, 75, 330},  // EASY_1 CLOCK_CUCKOO
        {0, 5, 140, 80},  // EASY_1 CREAK_FLOOR
        {0, 6, 360, 80},  // EASY_1 DRUM
        {0, 7, 240, 190},  // EASY_1 FLUTE
        {0, 8, 360, 120},  // EASY_1 GRAMOPHONE
        {0, 9, 20, 145},  // EASY_1 GUITAR
        {0, 10, 300, 285},  // EASY_1 PARROT
        {0, 11, 85, 180},  // EASY_1 PIANO
        {0, 12, 520, 165},  // EASY_1 RADIO_1
        {0, 13, 200, 220},  // EASY_1 SAFE_1
        {0, 14, 180, 65},  // EASY_1 TELEPHONE
        {0, 15, 310, 250},  // EASY_1 VIOLIN
        {0, 52, 300, 150},  // EASY_1 CAT_HISS
        {0, 53, 475, 150},  // EASY_1 CAT_MEOW
        {0, 54, 300, 75},  // EASY_1 CAT_PURR
        {0, 55, 200, 375},  // EASY_1 CURTAIN_1
        {0, 56, 450, 240},  // EASY_1 DOOR_1
        {0, 57, 360, 290},  // EASY_1 STAIRS_1
        {0, 58, 140, 345},  // EASY_1 WINDOW_1
        {1, 16, 300, 330},  // EASY_2 BROOM
        {1, 17, 150, 150},  // EASY_2 CORK
        {1, 18, 400, 165},  // EASY_2 EGG
        {1, 19, 450, 280},  // EASY_2 FRY
        {1, 20, 200, 100},  // EASY_2 GLASS
        {1, 21, 200, 150},  // EASY_2 KETTLE
        {1, 22, 200, 200},  // EASY_2 PAN
        {1, 23, 350, 250},  // EASY_2 PLATE
        {1, 24, 200, 300},  // EASY_2 SHARPENING_KNIFE
        {1, 25, 400, 100},  // EASY_2 SLICING
        {1, 26, 550, 200},  // EASY_2 SOUP
        {1, 27, 70, 220},  // EASY_2 SIDEBOARD
        {1, 28, 450, 220},  // EASY_2 CUCUMBERS_JAR
        {1, 29, 300, 240},  // EASY_2 POURING_RICE
        {1, 30, 20, 250},  // EASY_2 TAP_1
        {1, 31, 405, 305},  // EASY_2 STOVE
        {1, 52, 300, 150},  // EASY_2 CAT_HISS
        {1, 53, 475, 150},  // EASY_2 CAT_MEOW
        {1, 54, 300, 75},  // EASY_2 CAT_PURR
        {1, 55, 200, 375},  // EASY_2 CURTAIN_1
        {1, 56, 630, 239},  // EASY_2 DOOR_1
        {1, 57, 550, 282},  // EASY_2 STAIRS_1
        {1, 58, 140, 345},  // EASY_2 WINDOW_1
        {2, 32, 255, 200},  // EASY_3 BUCKET_1
        {2, 33, 130, 250},  // EASY_3 DRAWER
        {2, 34, 440, 350},  // EASY_3 TAP_2
        {2, 35, 540, 150},  // EASY_3 LAMP_1
        {2, 36, 450, 400},  // EASY_3 MIRROR
        {2, 37, 340, 90},  // EASY_3 MUSIC_BOX
        {2, 38, 380, 120},  // EASY_3 PAPER_1
        {2, 39, 380, 210},  // EASY_3 PEN_1
        {2, 40, 140, 150},  // EASY_3 PILLOW
        {2, 41, 590, 180},  // EASY_3 SHOWER
        {2, 42, 500, 270},  // EASY_3 TEETH
        {2, 43, 520, 330},  // EASY_3 TOILET
        {2, 44, 20, 210},  // EASY_3 WARDROBE
        {2, 45, 260, 280},  // EASY_3 BOOK_FALL_2
        {2, 52, 300, 150},  // EASY_3 CAT_HISS
        {2, 53, 475, 150},  // EASY_3 CAT_MEOW
        {2, 54, 300, 75},  // EASY_3 CAT_PURR
        {2, 55, 200, 430},  // EASY_3 CURTAIN_1
        {2, 56, 700, 255},  // EASY_3 DOOR_1
        {2, 57, 315, 330},  // EASY_3 STAIRS_1
        {2, 58, 130, 410},  // EASY_3 WINDOW_1
        {3, 46, 150, 150},  // EASY_4 BOX
        {3, 47, 300, 250},  // EASY_4 BROKEN_GLASS
        {3, 48, 600, 200},  // EASY_4 CREAK_FLOOR_2
        {3, 49, 400, 200},  // EASY_4 MARBLE
        {3, 50, 50, 230},  // EASY_4 MOUSE_1
        {3, 51, 400, 300},  // EASY_4 ROCKING_CHAIR
        {3, 52, 300, 150},  // EASY_4 CAT_HISS
        {3, 53, 475, 150},  // EASY_4 CAT_MEOW
        {3, 54, 300, 75},  // EASY_4 CAT_PURR
        {3, 55, 200, 375},  // EASY_4 CURTAIN_1
        {3, 56, 650, 270},  // EASY_4 DOOR_1
        {3, 57, 560, 320},  // EASY_4 STAIRS_1
        {3, 58, 100, 330},  // EASY_4 WINDOW_1
        {3, 118, 200, 250},  // EASY_4 TINKLE_TOY
        {4, 52, 300, 150},  // MEDIUM_1 CAT_HISS
        {4, 53, 475, 150},  // MEDIUM_1 CAT_MEOW
        {4, 54, 300, 75},  // MEDIUM_1 CAT_PURR
        {4, 59, 100, 150},  // MEDIUM_1 DOG_FRIENDLY
        {4, 60, 180, 170},  // MEDIUM_1 DOG_GROWL
        {4, 61, 490, 100},  // MEDIUM_1 DOG_HOWL
        {4, 62, 320, 250},  // MEDIUM_1 DOG_THREAT
        {4, 63, 650, 190},  // MEDIUM_1 DRIPPING_1
        {4, 64, 250, 150},  // MEDIUM_1 TOY_SQUEAKY
        {4, 65, 70, 200},  // MEDIUM_1 STONE
        {4, 66, 220, 120},  // MEDIUM_1 APPLE_1
        {4, 67, 320, 20},  // MEDIUM_1 APPLE_2
        {4, 68, 450, 300},  // MEDIUM_1 BALL_KICK
        {4, 69, 430, 150},  // MEDIUM_1 BIRD_TRILL
        {4, 70, 260, 210},  // MEDIUM_1 BIRD_WHISTLE
        {4, 71, 250, 60},  // MEDIUM_1 CHICKEN_CLUCK
        {4, 72, 350, 100},  // MEDIUM_1 FIRE_FLAME
        {4, 73, 80, 240},  // MEDIUM_1 GATE_GROAN
        {4, 74, 500, 300},  // MEDIUM_1 KENNEL_CHAIN
        {4, 75, 620, 290},  // MEDIUM_1 ROOSTER_SQUAWK
        {4, 76, 550, 200},  // MEDIUM_1 SHOVEL_DIGGING
        {4, 77, 420, 200},  // MEDIUM_1 WALK_GRAVEL
        {4, 78, 500, 230},  // MEDIUM_1 WOOD_CHOP
        {4, 79, 170, 250},  // MEDIUM_1 FROG
        {5, 52, 300, 150},  // MEDIUM_2 CAT_HISS
        {5, 53, 475, 150},  // MEDIUM_2 CAT_MEOW
        {5, 54, 300, 75},  // MEDIUM_2 CAT_PURR
        {5, 59, 100, 150},  // MEDIUM_2 DOG_FRIENDLY
        {5, 60, 180, 170},  // MEDIUM_2 DOG_GROWL
        {5, 61, 490, 100},  // MEDIUM_2 DOG_HOWL
        {5, 62, 320, 250},  // MEDIUM_2 DOG_THREAT
        {5, 63, 650, 190},  // MEDIUM_2 DRIPPING_1
        {5, 64, 250, 150},  // MEDIUM_2 TOY_SQUEAKY
        {5, 65, 70, 200},  // MEDIUM_2 STONE
        {5, 66, 220, 120},  // MEDIUM_2 APPLE_1
        {5, 67, 320, 20},  // MEDIUM_2 APPLE_2
        {5, 68, 450, 300},  // MEDIUM_2 BALL_KICK
        {5, 69, 430, 150},  // MEDIUM_2 BIRD_TRILL
        {5, 70, 260, 210},  // MEDIUM_2 BIRD_WHISTLE
        {5, 71, 250, 60},  // MEDIUM_2 CHICKEN_CLUCK
        {5, 72, 350, 100},  // MEDIUM_2 FIRE_FLAME
        {5, 73, 80, 240},  // MEDIUM_2 GATE_GROAN
        {5, 74, 500, 300},  // MEDIUM_2 KENNEL_CHAIN
        {5, 75, 620, 290},  // MEDIUM_2 ROOSTER_SQUAWK
        {5, 76, 550, 200},  // MEDIUM_2 SHOVEL_DIGGING
        {5, 77, 420, 200},  // MEDIUM_2 WALK_GRAVEL
        {5, 78, 500, 230},  // MEDIUM_2 WOOD_CHOP
        {5, 79, 170, 250},  // MEDIUM_2 FROG
        {6, 52, 300, 150},  // MEDIUM_3 CAT_HISS
        {6, 53, 475, 100},  // MEDIUM_3 CAT_MEOW
        {6, 54, 300, 75},  // MEDIUM_3 CAT_PURR
        {6, 59, 120, 155},  // MEDIUM_3 DOG_FRIENDLY
        {6, 60, 150, 250},  // MEDIUM_3 DOG_GROWL
        {6, 61, 230, 250},  // MEDIUM_3 DOG_HOWL
        {6, 62, 450, 250},  // MEDIUM_3 DOG_THREAT
        {6, 63, 700, 220},  // MEDIUM_3 DRIPPING_1
        {6, 64, 250, 150},  // MEDIUM_3 TOY_SQUEAKY
        {6, 65, 400, 100},  // MEDIUM_3 STONE
        {6, 80, 45, 230},  // MEDIUM_3 COINS_1
        {6, 81, 600, 250},  // MEDIUM_3 DUSTBIN_COVER
        {6, 82, 530, 150},  // MEDIUM_3 FLOWERPOT_BROKEN
        {6, 83, 110, 275},  // MEDIUM_3 MOUSE_2
        {6, 84, 25, 280},  // MEDIUM_3 RADIO_2
        {6, 85, 330, 250},  // MEDIUM_3 WALK_HEELS
        {6, 86, 400, 180},  // MEDIUM_3 WALK_WATER
        {6, 87, 150, 360},  // MEDIUM_3 WINDOW_2
        {6, 88, 600, 150},  // MEDIUM_3 SHARDS
        {7, 52, 300, 150},  // MEDIUM_4 CAT_HISS
        {7, 53, 475, 100},  // MEDIUM_4 CAT_MEOW
        {7, 54, 300, 75},  // MEDIUM_4 CAT_PURR
        {7, 59, 120, 155},  // MEDIUM_4 DOG_FRIENDLY
        {7, 60, 150, 250},  // MEDIUM_4 DOG_GROWL
        {7, 61, 230, 250},  // MEDIUM_4 DOG_HOWL
        {7, 62, 450, 250},  // MEDIUM_4 DOG_THREAT
        {7, 63, 700, 220},  // MEDIUM_4 DRIPPING_1
        {7, 64, 250, 150},  // MEDIUM_4 TOY_SQUEAKY
        {7, 65, 400, 100},  // MEDIUM_4 STONE
        {7, 80, 45, 230},  // MEDIUM_4 COINS_1
        {7, 81, 600, 250},  // MEDIUM_4 DUSTBIN_COVER
        {7, 82, 530, 150},  // MEDIUM_4 FLOWERPOT_BROKEN
        {7, 83, 110, 275},  // MEDIUM_4 MOUSE_2
        {7, 84, 25, 280},  // MEDIUM_4 RADIO_2
        {7, 85, 330, 250},  // MEDIUM_4 WALK_HEELS
        {7, 86, 400, 180},  // MEDIUM_4 WALK_WATER
        {7, 87, 150, 360},  // MEDIUM_4 WINDOW_2
        {7, 88, 600, 150},  // MEDIUM_4 SHARDS
        {8, 89, 50, 400},  // HARD_1 ALARM
        {8, 90, 450, 120},  // HARD_1 STEPS_1
        {8, 91, 530, 170},  // HARD_1 INKPOT
        {8, 92, 100, 200},  // HARD_1 PHONE_HANGUP
        {8, 93, 200, 200},  // HARD_1 PHONE_TALK
        {8, 94, 300, 200},  // HARD_1 PHONE_RING
        {8, 95, 250, 100},  // HARD_1 STAMP
        {8, 96, 600, 400},  // HARD_1 WINDOW_3
        {8, 97, 500, 300},  // HARD_1 BUCKET_2
        {8, 98, 100, 278},  // HARD_1 DOOR_2
        {8, 99, 600, 250},  // HARD_1 LAMP_2
        {8, 100, 710, 245},  // HARD_1 CLOCK_2
        {8, 101, 380, 120},  // HARD_1 PAPER_2
        {8, 102, 380, 200},  // HARD_1 PEN_2
        {8, 111, 300, 332},  // HARD_1 STAIRS_2
        {9, 91, 530, 170},  // HARD_2 INKPOT
        {9, 92, 100, 200},  // HARD_2 PHONE_HANGUP
        {9, 93, 200, 200},  // HARD_2 PHONE_TALK
        {9, 94, 300, 200},  // HARD_2 PHONE_RING
        {9, 95, 350, 50},  // HARD_2 STAMP
        {9, 96, 800, 350},  // HARD_2 WINDOW_3
        {9, 97, 450, 300},  // HARD_2 BUCKET_2
        {9, 98, 100, 258},  // HARD_2 DOOR_2
        {9, 99, 550, 250},  // HARD_2 LAMP_2
        {9, 100, 860, 205},  // HARD_2 CLOCK_2
        {9, 101, 380, 120},  // HARD_2 PAPER_2
        {9, 102, 380, 200},  // HARD_2 PEN_2
        {9, 103, 620, 205},  // HARD_2 BOOKS
        {9, 104, 200, 100},  // HARD_2 TYPEWRITER_TYPING_ALT
        {9, 105, 650, 100},  // HARD_2 TYPEWRITER_TYPING_FAST
        {9, 106, 300, 300},  // HARD_2 TYPEWRITER_TYPING_NORMAL
        {9, 107, 200, 375},  // HARD_2 CURTAIN_2
        {9, 108, 760, 135},  // HARD_2 SAFE_2
        {9, 111, 700, 320},  // HARD_2 STAIRS_2
        {10, 109, 450, 450},  // HARD_3 SMALL_WINDOW
        {10, 110, 150, 300},  // HARD_3 DOOR_3
        {10, 111, 310, 297},  // HARD_3 STAIRS_2
        {10, 112, 600, 200},  // HARD_3 COINS_3
        {10, 113, 450, 120},  // HARD_3 STEPS_2
        {10, 114, 300, 50},  // HARD_3 CREAKING_CHAIR
        {10, 115, 530, 480},  // HARD_3 CLOCK_3
        {10, 119, 50, 330},  // HARD_3 KEY_IN_LOCK
        {10, 120, 400, 230},  // HARD_3 KEYS
        {10, 121, 437, 299},  // HARD_3 SAFE_CLOSE
        {10, 122, 200, 200},  // HARD_3 ROD
        {11, 110, 120, 285},  // HARD_4 DOOR_3
        {11, 111, 290, 265},  // HARD_4 STAIRS_2
        {11, 112, 670, 200},  // HARD_4 COINS_3
        {11, 113, 450, 120},  // HARD_4 STEPS_2
        {11, 114, 300, 50},  // HARD_4 CREAKING_CHAIR
        {11, 115, 530, 480},  // HARD_4 CLOCK_3
        {11, 116, 200, 200},  // HARD_4 DRIPPING_2
        {11, 117, 150, 225},  // HARD_4 MOUSE_3
        {11, 119, 30, 330},  // HARD_4 KEY_IN_LOCK
        {11, 120, 400, 210},  // HARD_4 KEYS
        {11, 121, 437, 298},  // HARD_4 SAFE_CLOSE
        {11, 122, 570, 250},  // HARD_4 ROD
        };
        auto* t = new ActionTable(SceneLevel::values().size());
        for (const Spot& s : spots) (*t)[static_cast<size_t>(s.level)][static_cast<size_t>(s.action)].emplace(s.x, s.y);
        return t;
    }();
    return *built;
}

}  // namespace

std::vector<const GameObjectType*> LevelDefinition::getGameObjectsByLevelIndex(int32_t index) {
    const ActionTable& t = actionTable();
    if (index < 0 || index >= static_cast<int32_t>(t.size())) throw ruv::IndexError(u"No such level");
    std::vector<const GameObjectType*> objects;
    const auto& row = t[static_cast<size_t>(index)];
    for (int32_t column = 0; column < ACTION_SLOTS; ++column)
        if (row[static_cast<size_t>(column)]) objects.push_back(GameObjectType::getGameObjectTypeForActionNumber(column));
    return objects;
}

std::vector<const GameObjectType*> LevelDefinition::getGameObjectsByLevel(const Level& level) {
    return getGameObjectsByLevelIndex(level.ordinal());
}

const ui::Position* LevelDefinition::getGameObjectsPosition(const Level& level, const GameObjectType& type) {
    const auto& cell = actionTable()[static_cast<size_t>(level.ordinal())].at(static_cast<size_t>(type.getActionNumber()));
    return cell ? &*cell : nullptr;
}

}  // namespace velmoria::crime_scene
