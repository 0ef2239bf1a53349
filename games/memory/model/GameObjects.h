/*
 * Declares the object rows and the read access to them. A row is constant and links an object's
 * name and picture paths with a difficulty, a placement and, for FIXED ones, coordinates. The
 * static lookup picks the rows of a room, and the getters of each row then tell how to show and
 * place it.
 */
#pragma once
// The table of every object that can stand in a memory room.

#include "games/memory/model/Positions.h"

#include "engine/utils/lang/String.h"

#include <optional>

namespace velmoria::games::memory {

// The constructors are private, so code outside cannot build further rows, and comparing addresses
// is enough to tell rows apart.
class GameObjects : public ruv::Enum<GameObjects> {
public:
    // One line per difficulty: easy, medium, hard, bonus. A row declared here also needs its
    // definition in the source file.
    static const GameObjects BASKET, BOWL, CAN, CAN2, CLOCK, CLOCK2, CLOTH, CLOTH2, CUP, CHUNK, KETTLE, LADDLE, PICTURE, PICTURE2, PICTURE3, PICTURE4, PICTURE5, PLATE, PLATE2, PLATE3, PLATE4, POT, ROLLER, VASE;
    static const GameObjects BOX1, BOX2, BOX3, FRAME, FRAME2, FRAME3, FRAME4, MED_CAN1, MED_CAN2, MED_CLOCK, DUCK_TAPE, LAMP, LETTER1, LETTER2, LETTER3, PAPERS, PICTURE_LETTER, MED_PICTURE1, MED_PICTURE2, PILLOW, STAMP, TWINE;
    static const GameObjects BOX, BRICK1, BRICK2, BRICK3, BRICK4, CERTIFICATE, CERTIFICATE2, CERTIFICATE3, COINS1, COINS2, CHAQUES, INSTRUCTION, INSTRUCTION2, INSTRUCTION3, HARD_LAMP, PACK1, PACK2, PACK3, TUBUS1, TUBUS2, TUBUS3;
    static const GameObjects BELL, BOOK, BROKEN_PICTURE, HELMET, MEDALLION, MASK, BONUS_PICTURE, BONUS_PICTURE1, BONUS_PICTURE2, BONUS_PICTURE3, BONUS_PICTURE4, BONUS_PICTURE5, BONUS_PICTURE6, BONUS_PICTURE7, BONUS_PICTURE8, BONUS_PICTURE9, BONUS_PICTURE10, BONUS_PLATE1, BONUS_PLATE2, BONUS_PLATE3, STATUE, TUBE, VASE1, VASE2, VASE3, VASE4, VASE5, VASE6, VASE7, VASE8;

    // A new list, in table order, of the rows of that difficulty; the caller owns it.
    static std::vector<const GameObjects*> getGameObjecsForGameDifficulty(const GameDifficulty& difficulty);

    // Not unique in the table: LAMP and HARD_LAMP both return lamp.
    const ruv::String& getObjectName() const noexcept { return objectName_; }
    const ruv::String& getAssetPath() const noexcept { return assetPath_; }
    // None for the easy rows, which never become cards.
    const std::optional<ruv::String>& getObjectCardAssetPath() const noexcept { return objectCardAssetPath_; }
    const GameDifficulty& getGameDifficulty() const noexcept { return *gameDifficulty_; }
    // -1 for rows whose placement is not FIXED.
    float getFixedPositionX() const noexcept { return fixedPositionX_; }
    float getFixedPositionY() const noexcept { return fixedPositionY_; }
    const PositionPlacement& getPlacement() const noexcept { return *placement_; }
    bool isInTheAir() const noexcept { return inTheAir_; }
    // The maximum for this row's placement in the given room, which need not be the row's own.
    int32_t getMaximumOfObjectPlacements(const GameDifficulty& difficulty) const;

private:
    GameObjects(const char16_t* row, const char16_t* objectName, const char16_t* assetPath,
                const char16_t* objectCardAssetPath, const GameDifficulty& difficulty, float fixedPositionX,
                float fixedPositionY, const PositionPlacement& placement, bool inTheAir);
    // Leaving out the coordinates selects this constructor. A FIXED row must use the one above, or
    // its place would read as -1, -1.
    GameObjects(const char16_t* row, const char16_t* objectName, const char16_t* assetPath,
                const char16_t* objectCardAssetPath, const GameDifficulty& difficulty,
                const PositionPlacement& placement, bool inTheAir)
        : GameObjects(row, objectName, assetPath, objectCardAssetPath, difficulty, -1.0f, -1.0f, placement,
                      inTheAir) {}
    ruv::String objectName_, assetPath_;
    std::optional<ruv::String> objectCardAssetPath_;
    // Set from a reference and so not null, which lets the getter dereference it unchecked.
    const GameDifficulty* gameDifficulty_;
    float fixedPositionX_, fixedPositionY_;
    const PositionPlacement* placement_;
    bool inTheAir_;
};

}  // namespace velmoria::games::memory
