/*
 * Ties a game difficulty to its room, its objects and its round sizes through fixed tables, and
 * looks them up. The constants are matched to a GameDifficulty by address, not by name. The object
 * table carries no key of its own: a row is reached through the ordinal of the matching level, so
 * the level constants and the rows must stay in step. The two lookups on the enum types answer -1
 * or null for a difficulty they don't know, while the two on LevelDefinition throw.
 */
#include "games/protocol/model/gameprotocol/LevelDefinition.h"

#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "app/model/definitions/GameDifficulty.h"

namespace velmoria::games::protocol {

using ProtocolLevel = LevelDefinition::Level;
using LevelDifficulty = LevelDefinition::DifficultyDefinition;

// The order of these four definitions has to match the rows of levels(), because the ordinal found
// for a difficulty picks the row there as well as the entry in values().
const ProtocolLevel ProtocolLevel::TOY_STORE{u"TOY_STORE", GameDifficulty::EASY, u"gfx/screen/background_toy_store"};
const ProtocolLevel ProtocolLevel::JUNK_SHOP{u"JUNK_SHOP", GameDifficulty::MEDIUM, u"gfx/screen/background_junk_shop"};
const ProtocolLevel ProtocolLevel::LABORATORY{u"LABORATORY", GameDifficulty::HARD, u"gfx/screen/laboratory"};
const ProtocolLevel ProtocolLevel::TRAVELER_ROOM{u"TRAVELER_ROOM", GameDifficulty::BONUS, u"gfx/screen/traveler_room"};

// The first triple holds the object counts and the second the limits for BETWEEN relations, both
// indexed by a round from 0 to 2. For EASY, round 1 has 4 objects and a limit of 0, and the three
// rounds add up to 12 objects. A round of 3 or a negative one makes at() throw std::out_of_range.
const LevelDifficulty LevelDifficulty::EASY{u"EASY", GameDifficulty::EASY, {3, 4, 5}, {1, 0, 1}};
const LevelDifficulty LevelDifficulty::MEDIUM{u"MEDIUM", GameDifficulty::MEDIUM, {4, 5, 6}, {1, 1, 2}};
const LevelDifficulty LevelDifficulty::HARD{u"HARD", GameDifficulty::HARD, {5, 6, 7}, {1, 1, 2}};
const LevelDifficulty LevelDifficulty::BONUS{u"BONUS", GameDifficulty::BONUS, {6, 7, 8}, {0, 1, 2}};

int32_t ProtocolLevel::getLevelIndexByDifficulty(const GameDifficulty& difficulty) {
    for (const ProtocolLevel* l : values())
        if (l->difficulty_ == &difficulty) return l->ordinal();
    return -1;
}

const LevelDifficulty* LevelDifficulty::getDefinitionByDifficulty(const GameDifficulty& difficulty) {
    for (const LevelDifficulty* d : values())
        if (d->difficulty_ == &difficulty) return d;
    return nullptr;
}

namespace {

using OT = gameobjects::GameObjectType;

// The rooms' objects, in room order.
const std::vector<std::vector<const OT*>>& levels() {
    // Built on the first call and then handed out by reference. CHESS_TABLE and OPEN_BOOK each
    // stand in two rows, so an object type alone does not tell its room.
    static const std::vector<std::vector<const OT*>> table{
    {&OT::ANGEL, &OT::BABY_CARRIAGE, &OT::BAG_OF_MARBLES, &OT::BEAR, &OT::BIG_DOLL, &OT::BLUE_CAR, &OT::BOWLING, &OT::COLOR_BALL, &OT::CUBES_TOY, &OT::DEVIL, &OT::DOG, &OT::DOLLHOUSE, &OT::DRUM, &OT::FOOTBALL, &OT::HEN, &OT::INK_STAMPS, &OT::NICHOLAS, &OT::SOLDIER, &OT::PAPER_DRAKE, &OT::PULL_DUCK, &OT::RAG_DOLL, &OT::RED_CAR, &OT::ROCK_HORSE, &OT::ROOSTER, &OT::SLINGSHOT, &OT::SMALL_DOLL, &OT::TRAIN, &OT::WHIPPING_TOP, &OT::WHISTLE, &OT::WOODEN_HORSE},
    {&OT::BIG_LAMP, &OT::BOWL, &OT::BOX_WITH_JEWELERY, &OT::CAMERA, &OT::CHAIR, &OT::CHESS_TABLE, &OT::COLLECTION_OF_COINS, &OT::CUCKOO_CLOCK, &OT::GLASS_VASE, &OT::GLOBUS, &OT::LADY_AND_PANDA, &OT::LANDSCAPE, &OT::MIRROR, &OT::PEARLS, &OT::PENDULUM_CLOCK, &OT::PORCELAIN_MUG, &OT::PORCELAIN_PLATE, &OT::PORCELAIN_POTTY, &OT::PORCELAIN_STATUETTE, &OT::PORCELAIN_VASE, &OT::RED_KETTLE, &OT::SEAT, &OT::SMALL_LAMP, &OT::TABLE, &OT::TEA_SET, &OT::TELESCOPE, &OT::TIN_PLATE, &OT::UMBRELLA, &OT::WATCH},
    {&OT::BIG_BOX, &OT::BIG_ROUND_FLASK, &OT::BLACK_INGREDIENT, &OT::BLACK_LIQUID, &OT::BLUE_LIQUID, &OT::BOOK_IN_STAND, &OT::BOOKS, &OT::DIARY, &OT::GRAY_INGREDIENT, &OT::GREEN_LIQUID, &OT::LIGHT_BURNER, &OT::LIGHT_OFF_BURNER, &OT::LIGHT_TUBE, &OT::OBLONG_FLASK, &OT::OPEN_BOOK, &OT::ORANGE_LIQUID, &OT::PAPER_BOX, &OT::PEN, &OT::PILE_OF_BOXES, &OT::ROUND_FLASK, &OT::SMALL_BOX, &OT::SMOKE_TUBE, &OT::TUBE, &OT::TUBES_IN_STAND, &OT::WHITE_INGREDIENT, &OT::YELLOW_LIQUID},
    {&OT::BAG, &OT::BIG_BOOK, &OT::BIG_GLOBE, &OT::BROWN_BOOK, &OT::CHESS_TABLE, &OT::ELEPHANT, &OT::GIRAFFE, &OT::GRAY_BOOK, &OT::KABUKI, &OT::KIMONO, &OT::LETTERS, &OT::LION, &OT::MASK_AFRICA, &OT::OPEN_BOOK, &OT::SHELLS, &OT::SMALL_BOOK, &OT::SMALL_GLOBE, &OT::PILE_OF_BOOKS, &OT::STAND_FOR_POSTER, &OT::TABLE_WITH_MAPS, &OT::CHINESE_VASE, &OT::COMPASS, &OT::TRAVEL_HAT},
    };
    return table;
}

int32_t requireLevel(const GameDifficulty& difficulty) {
    const int32_t index = ProtocolLevel::getLevelIndexByDifficulty(difficulty);
    // Both callers cast the index to size_t, where -1 would become a huge subscript, so it is
    // turned into an exception here.
    if (index < 0) throw ruv::ArgumentError(ruv::String(u"No protocol room for difficulty ") + difficulty.name());
    return index;
}

}  // namespace

const std::vector<const OT*>& LevelDefinition::getObjectsByDifficulty(const GameDifficulty& difficulty) {
    return levels()[static_cast<size_t>(requireLevel(difficulty))];
}

const ProtocolLevel& LevelDefinition::getLevelByDifficulty(const GameDifficulty& difficulty) {
    return *ProtocolLevel::values()[static_cast<size_t>(requireLevel(difficulty))];
}

}  // namespace velmoria::games::protocol
