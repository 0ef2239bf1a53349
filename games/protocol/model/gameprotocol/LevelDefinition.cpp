#include "games/protocol/model/gameprotocol/LevelDefinition.h"

#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "app/model/definitions/GameDifficulty.h"

namespace velmoria::games::protocol {

using Level = LevelDefinition::Level;
using Definition = LevelDefinition::DifficultyDefinition;

const Level Level::TOY_STORE{u"TOY_STORE", GameDifficulty::EASY, u"gfx/screen/background_toy_store"};
const Level Level::JUNK_SHOP{u"JUNK_SHOP", GameDifficulty::MEDIUM, u"gfx/screen/background_junk_shop"};
const Level Level::LABORATORY{u"LABORATORY", GameDifficulty::HARD, u"gfx/screen/laboratory"};
const Level Level::TRAVELER_ROOM{u"TRAVELER_ROOM", GameDifficulty::BONUS, u"gfx/screen/traveler_room"};

const Definition Definition::EASY{u"EASY", GameDifficulty::EASY, {3, 4, 5}, {1, 0, 1}};
const Definition Definition::MEDIUM{u"MEDIUM", GameDifficulty::MEDIUM, {4, 5, 6}, {1, 1, 2}};
const Definition Definition::HARD{u"HARD", GameDifficulty::HARD, {5, 6, 7}, {1, 1, 2}};
const Definition Definition::BONUS{u"BONUS", GameDifficulty::BONUS, {6, 7, 8}, {0, 1, 2}};

int32_t Level::getLevelIndexByDifficulty(const GameDifficulty& difficulty) {
    for (const Level* l : values())
        if (l->difficulty_ == &difficulty) return l->ordinal();
    return -1;
}

const Definition* Definition::getDefinitionByDifficulty(const GameDifficulty& difficulty) {
    for (const Definition* d : values())
        if (d->difficulty_ == &difficulty) return d;
    return nullptr;
}

namespace {

using T = gameobjects::GameObjectType;

// The rooms' objects, in room order.
const std::vector<std::vector<const T*>>& levels() {
    static const std::vector<std::vector<const T*>> table{
    {&T::ANGEL, &T::BABY_CARRIAGE, &T::BAG_OF_MARBLES, &T::BEAR, &T::BIG_DOLL, &T::BLUE_CAR, &T::BOWLING, &T::COLOR_BALL, &T::CUBES_TOY, &T::DEVIL, &T::DOG, &T::DOLLHOUSE, &T::DRUM, &T::FOOTBALL, &T::HEN, &T::INK_STAMPS, &T::NICHOLAS, &T::SOLDIER, &T::PAPER_DRAKE, &T::PULL_DUCK, &T::RAG_DOLL, &T::RED_CAR, &T::ROCK_HORSE, &T::ROOSTER, &T::SLINGSHOT, &T::SMALL_DOLL, &T::TRAIN, &T::WHIPPING_TOP, &T::WHISTLE, &T::WOODEN_HORSE},
    {&T::BIG_LAMP, &T::BOWL, &T::BOX_WITH_JEWELERY, &T::CAMERA, &T::CHAIR, &T::CHESS_TABLE, &T::COLLECTION_OF_COINS, &T::CUCKOO_CLOCK, &T::GLASS_VASE, &T::GLOBUS, &T::LADY_AND_PANDA, &T::LANDSCAPE, &T::MIRROR, &T::PEARLS, &T::PENDULUM_CLOCK, &T::PORCELAIN_MUG, &T::PORCELAIN_PLATE, &T::PORCELAIN_POTTY, &T::PORCELAIN_STATUETTE, &T::PORCELAIN_VASE, &T::RED_KETTLE, &T::SEAT, &T::SMALL_LAMP, &T::TABLE, &T::TEA_SET, &T::TELESCOPE, &T::TIN_PLATE, &T::UMBRELLA, &T::WATCH},
    {&T::BIG_BOX, &T::BIG_ROUND_FLASK, &T::BLACK_INGREDIENT, &T::BLACK_LIQUID, &T::BLUE_LIQUID, &T::BOOK_IN_STAND, &T::BOOKS, &T::DIARY, &T::GRAY_INGREDIENT, &T::GREEN_LIQUID, &T::LIGHT_BURNER, &T::LIGHT_OFF_BURNER, &T::LIGHT_TUBE, &T::OBLONG_FLASK, &T::OPEN_BOOK, &T::ORANGE_LIQUID, &T::PAPER_BOX, &T::PEN, &T::PILE_OF_BOXES, &T::ROUND_FLASK, &T::SMALL_BOX, &T::SMOKE_TUBE, &T::TUBE, &T::TUBES_IN_STAND, &T::WHITE_INGREDIENT, &T::YELLOW_LIQUID},
    {&T::BAG, &T::BIG_BOOK, &T::BIG_GLOBE, &T::BROWN_BOOK, &T::CHESS_TABLE, &T::ELEPHANT, &T::GIRAFFE, &T::GRAY_BOOK, &T::KABUKI, &T::KIMONO, &T::LETTERS, &T::LION, &T::MASK_AFRICA, &T::OPEN_BOOK, &T::SHELLS, &T::SMALL_BOOK, &T::SMALL_GLOBE, &T::PILE_OF_BOOKS, &T::STAND_FOR_POSTER, &T::TABLE_WITH_MAPS, &T::CHINESE_VASE, &T::COMPASS, &T::TRAVEL_HAT},
    };
    return table;
}

int32_t requireLevel(const GameDifficulty& difficulty) {
    const int32_t index = Level::getLevelIndexByDifficulty(difficulty);
    if (index < 0) throw ruv::ArgumentError(ruv::String(u"No protocol room for difficulty ") + difficulty.name());
    return index;
}

}  // namespace

const std::vector<const T*>& LevelDefinition::getObjectsByDifficulty(const GameDifficulty& difficulty) {
    return levels()[static_cast<size_t>(requireLevel(difficulty))];
}

const Level& LevelDefinition::getLevelByDifficulty(const GameDifficulty& difficulty) {
    return *Level::values()[static_cast<size_t>(requireLevel(difficulty))];
}

}  // namespace velmoria::games::protocol
