/*
 * Declares an enum-like class whose instances are shared constants with read-only data. The
 * private constructor keeps outside code from adding entries, and the getters return references
 * into those constants, so nothing needs to be copied or released. Code that handles objects
 * through the general descriptor interface sees only the ordinal and the name.
 */
#pragma once
// The 106 objects of the protocol game: pictures, noun key, reference points and the
// places each may take.

#include "games/protocol/model/gameprotocol/RoomPosition.h"
#include "engine/utils/lang/Enum.h"

#include <optional>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::protocol::gameobjects {

// The Enum base supplies the name and ordinal that the two overrides pass on to
// TypeObjectDescriptor.
class GameObjectType : public ruv::Enum<GameObjectType>, public TypeObjectDescriptor {
public:
    static const GameObjectType ANGEL, BABY_CARRIAGE, BAG_OF_MARBLES, BEAR, BIG_DOLL, BLUE_CAR, BOWLING, COLOR_BALL,
        CUBES_TOY, DEVIL, DOG, DOLLHOUSE, DRUM, FOOTBALL, HEN, INK_STAMPS, NICHOLAS, SOLDIER, PAPER_DRAKE, PULL_DUCK,
        RAG_DOLL, RED_CAR, ROCK_HORSE, ROOSTER, SLINGSHOT, SMALL_DOLL, TRAIN, WHIPPING_TOP, WHISTLE, WOODEN_HORSE,
        BIG_LAMP, BOWL, BOX_WITH_JEWELERY, CAMERA, CHAIR, CHESS_TABLE, COLLECTION_OF_COINS, CUCKOO_CLOCK, GLASS_VASE,
        GLOBUS, LADY_AND_PANDA, LANDSCAPE, MIRROR, PEARLS, PENDULUM_CLOCK, PORCELAIN_MUG, PORCELAIN_PLATE,
        PORCELAIN_POTTY, PORCELAIN_STATUETTE, PORCELAIN_VASE, RED_KETTLE, SEAT, SMALL_LAMP, TABLE, TEA_SET, TELESCOPE,
        TIN_PLATE, UMBRELLA, WATCH, BIG_BOX, BIG_ROUND_FLASK, BLACK_INGREDIENT, BLACK_LIQUID, BLUE_LIQUID,
        BOOK_IN_STAND, BOOKS, DIARY, GRAY_INGREDIENT, GREEN_LIQUID, LIGHT_BURNER, LIGHT_OFF_BURNER, LIGHT_TUBE,
        OBLONG_FLASK, OPEN_BOOK, ORANGE_LIQUID, PAPER_BOX, PEN, PILE_OF_BOXES, ROUND_FLASK, SMALL_BOX, SMOKE_TUBE, TUBE,
        TUBES_IN_STAND, WHITE_INGREDIENT, YELLOW_LIQUID, BAG, BIG_BOOK, BIG_GLOBE, BROWN_BOOK, ELEPHANT, GIRAFFE,
        GRAY_BOOK, KABUKI, KIMONO, LETTERS, LION, MASK_AFRICA, SHELLS, SMALL_BOOK, SMALL_GLOBE, PILE_OF_BOOKS,
        STAND_FOR_POSTER, TABLE_WITH_MAPS, CHINESE_VASE, COMPASS, TRAVEL_HAT;

    const ruv::String& getCardTexturePath() const noexcept { return cardTexturePath_; }
    const ruv::String& getObjectTexturePath() const noexcept { return objectTexturePath_; }
    const ruv::String& getTextPath() const noexcept { return textPath_; }
    const Ratio& getCenterRatio() const noexcept { return centerRatio_; }
    // Empty for entries that may not stand on furniture; test it first, because dereferencing an
    // empty optional is undefined behaviour. The same care applies to getWallRatio().
    const std::optional<Ratio>& getPutRatio() const noexcept { return putRatio_; }
    const std::optional<Ratio>& getWallRatio() const noexcept { return wallRatio_; }
    const std::vector<RoomPosition>& getCanDragPosition() const noexcept { return canDragPosition_; }

    // Returns true only for places in the entry's own list.
    bool checkPosition(RoomPosition position) const noexcept;
    // One draw of nextInt(2): zero hangs the object on a wall, anything else puts it on furniture.
    RoomPosition chooseFurnitureOrWallPosition(framework::VelmoriaRandom& random) const;

    // The number handed out is the position in the catalogue, so reordering the definitions
    // changes it for any code that keeps it.
    int32_t getOriginType() const override { return ordinal(); }
    const ruv::String& getTypeName() const override { return name(); }

private:
    GameObjectType(const char16_t* name, const char16_t* stem, const char16_t* textPath, Ratio center,
                   std::optional<Ratio> put, std::optional<Ratio> wall, std::vector<RoomPosition> positions);
    // Initialisation follows this member order, which matches the constructor's initialiser list.
    ruv::String cardTexturePath_;
    ruv::String objectTexturePath_;
    ruv::String textPath_;
    Ratio centerRatio_;
    std::optional<Ratio> putRatio_;
    std::optional<Ratio> wallRatio_;
    // Filled once and not changed afterwards; it holds between one and three places.
    std::vector<RoomPosition> canDragPosition_;
};

}  // namespace velmoria::games::protocol::gameobjects
