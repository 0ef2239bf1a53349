/*
 * Holds the table of memory objects as constant rows, each tying an object's pictures to one
 * difficulty and one placement. The rows come in four blocks: 24 easy, 22 medium, 21 hard and 30
 * bonus. Two methods read them: one picks out the rows of a difficulty by comparing addresses, the
 * other passes a row's placement on to PositionPlacement for its maximum. FIXED rows carry their
 * own x and y; for the other placements the possible spots are listed in Positions.
 */
#include "games/memory/model/GameObjects.h"

#include "app/model/definitions/GameDifficulty.h"

namespace velmoria::games::memory {

// The difficulty and placement are kept as pointers to the objects passed in, so those must
// outlive the row; the rows below pass static constants. Only the addresses are taken, so no row
// reads a constant that another source file may not have constructed yet. A null card path becomes
// nullopt before a String is built from it, which keeps a missing card picture distinct from an
// empty path. The flag inTheAir is stored as given and not worked out from the placement.
GameObjects::GameObjects(const char16_t* row, const char16_t* objectName, const char16_t* assetPath,
                         const char16_t* objectCardAssetPath, const GameDifficulty& difficulty, float fixedPositionX,
                         float fixedPositionY, const PositionPlacement& placement, bool inTheAir)
    : Enum(row), objectName_(objectName), assetPath_(assetPath),
      objectCardAssetPath_(objectCardAssetPath ? std::optional<ruv::String>(objectCardAssetPath) : std::nullopt),
      gameDifficulty_(&difficulty), fixedPositionX_(fixedPositionX), fixedPositionY_(fixedPositionY),
      placement_(&placement), inTheAir_(inTheAir) {}

// clang-format off
const GameObjects GameObjects::BASKET{u"BASKET", u"basket", u"gfx/easy/objects/basket", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
// Easy rows pass nullptr as the card path, and the shorter constructor fills in both coordinates.
// Ten easy rows are FREE and Positions has twelve FREE easy spots, so even the full set finds a
// spot each.
const GameObjects GameObjects::BOWL{u"BOWL", u"bowl", u"gfx/easy/objects/bowl", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
const GameObjects GameObjects::CAN{u"CAN", u"can", u"gfx/easy/objects/can", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
const GameObjects GameObjects::CAN2{u"CAN2", u"can2", u"gfx/easy/objects/can2", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
// Five easy rows carry LEFT_WALL: both clocks, PICTURE, PICTURE3 and PICTURE5. There are four such
// spots, so the five cannot all hang at once without two sharing a spot.
const GameObjects GameObjects::CLOCK{u"CLOCK", u"clock", u"gfx/easy/objects/clock", nullptr, GameDifficulty::EASY, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::CLOCK2{u"CLOCK2", u"clock2", u"gfx/easy/objects/clock2", nullptr, GameDifficulty::EASY, PositionPlacement::LEFT_WALL, true};
// CLOTH, CLOTH2 and LADDLE are the only rows with SPECIAL. Its two spots exist only for easy, so a
// SPECIAL row of another difficulty would get an empty list of positions.
const GameObjects GameObjects::CLOTH{u"CLOTH", u"cloth", u"gfx/easy/objects/cloth", nullptr, GameDifficulty::EASY, PositionPlacement::SPECIAL, true};
const GameObjects GameObjects::CLOTH2{u"CLOTH2", u"cloth2", u"gfx/easy/objects/cloth2", nullptr, GameDifficulty::EASY, PositionPlacement::SPECIAL, true};
const GameObjects GameObjects::CUP{u"CUP", u"cup", u"gfx/easy/objects/cup", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
// A FIXED row needs the longer constructor, as its place is part of the row: x 720 and y 75.
// Positions has no FIXED spot to fall back on, and the shorter constructor would leave both
// coordinates at -1, the mark of a row without a fixed place.
const GameObjects GameObjects::CHUNK{u"CHUNK", u"chunk", u"gfx/easy/objects/chunk", nullptr, GameDifficulty::EASY, 720.0f, 75.0f, PositionPlacement::FIXED, false};
const GameObjects GameObjects::KETTLE{u"KETTLE", u"kettle", u"gfx/easy/objects/kettle", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
const GameObjects GameObjects::LADDLE{u"LADDLE", u"laddle", u"gfx/easy/objects/laddle", nullptr, GameDifficulty::EASY, PositionPlacement::SPECIAL, true};
const GameObjects GameObjects::PICTURE{u"PICTURE", u"picture", u"gfx/easy/objects/picture", nullptr, GameDifficulty::EASY, PositionPlacement::LEFT_WALL, true};
// PICTURE2 and PICTURE4 go to the right wall, the other three easy pictures to the left. The easy
// room has one RIGHT_WALL spot, so these two can only take turns on it.
const GameObjects GameObjects::PICTURE2{u"PICTURE2", u"picture2", u"gfx/easy/objects/picture2", nullptr, GameDifficulty::EASY, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::PICTURE3{u"PICTURE3", u"picture3", u"gfx/easy/objects/picture3", nullptr, GameDifficulty::EASY, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::PICTURE4{u"PICTURE4", u"picture4", u"gfx/easy/objects/picture4", nullptr, GameDifficulty::EASY, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::PICTURE5{u"PICTURE5", u"picture5", u"gfx/easy/objects/picture5", nullptr, GameDifficulty::EASY, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::PLATE{u"PLATE", u"plate", u"gfx/easy/objects/plate", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
// PLATE stands on the FREE spots, but PLATE2, PLATE3 and PLATE4 belong to the one shelf spot.
// Making one of them FREE would also change the maximum that applies to it.
const GameObjects GameObjects::PLATE2{u"PLATE2", u"plate2", u"gfx/easy/objects/plate2", nullptr, GameDifficulty::EASY, PositionPlacement::ON_THE_SHELF, false};
const GameObjects GameObjects::PLATE3{u"PLATE3", u"plate3", u"gfx/easy/objects/plate3", nullptr, GameDifficulty::EASY, PositionPlacement::ON_THE_SHELF, false};
const GameObjects GameObjects::PLATE4{u"PLATE4", u"plate4", u"gfx/easy/objects/plate4", nullptr, GameDifficulty::EASY, PositionPlacement::ON_THE_SHELF, false};
const GameObjects GameObjects::POT{u"POT", u"pot", u"gfx/easy/objects/pot", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
const GameObjects GameObjects::ROLLER{u"ROLLER", u"roller", u"gfx/easy/objects/roller", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
const GameObjects GameObjects::VASE{u"VASE", u"vase", u"gfx/easy/objects/vase", nullptr, GameDifficulty::EASY, PositionPlacement::FREE, false};
// From here on each row has a card path. It repeats the object path with objectCards in place of
// objects, but nothing derives one from the other, so a renamed picture has to be changed in both
// arguments. Thirteen medium rows are FREE, against sixteen spots.
const GameObjects GameObjects::BOX1{u"BOX1", u"box1", u"gfx/medium/objects/box1", u"gfx/medium/objectCards/box1", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::BOX2{u"BOX2", u"box2", u"gfx/medium/objects/box2", u"gfx/medium/objectCards/box2", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::BOX3{u"BOX3", u"box3", u"gfx/medium/objects/box3", u"gfx/medium/objectCards/box3", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
// Of the four frames only FRAME3 hangs on the right wall. The other three, PICTURE_LETTER and the
// two medium pictures make six rows for three LEFT_WALL spots.
const GameObjects GameObjects::FRAME{u"FRAME", u"frame", u"gfx/medium/objects/frame", u"gfx/medium/objectCards/frame", GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::FRAME2{u"FRAME2", u"frame2", u"gfx/medium/objects/frame2", u"gfx/medium/objectCards/frame2", GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::FRAME3{u"FRAME3", u"frame3", u"gfx/medium/objects/frame3", u"gfx/medium/objectCards/frame3", GameDifficulty::MEDIUM, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::FRAME4{u"FRAME4", u"frame4", u"gfx/medium/objects/frame4", u"gfx/medium/objectCards/frame4", GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL, true};
// The prefix MED_ keeps these constants apart from the easy ones, but the object names have no
// prefix: MED_CAN2 and CAN2 are both called can2. A search by object name must therefore look at
// the difficulty too; within one difficulty the names are unique.
const GameObjects GameObjects::MED_CAN1{u"MED_CAN1", u"can1", u"gfx/medium/objects/can1", u"gfx/medium/objectCards/can1", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::MED_CAN2{u"MED_CAN2", u"can2", u"gfx/medium/objects/can2", u"gfx/medium/objectCards/can2", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::MED_CLOCK{u"MED_CLOCK", u"clock", u"gfx/medium/objects/clock", u"gfx/medium/objectCards/clock", GameDifficulty::MEDIUM, PositionPlacement::RIGHT_WALL, true};
// The object name has a space where the path has an underscore. PICTURE_LETTER does the same,
// while BROKEN_PICTURE keeps the underscore in both, so paths cannot be built from object names.
const GameObjects GameObjects::DUCK_TAPE{u"DUCK_TAPE", u"duck tape", u"gfx/medium/objects/duck_tape", u"gfx/medium/objectCards/duck_tape", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
// The medium room's only FIXED row. Its place is not checked against the FREE spots: MEDIUM_EIGHT
// at 460, 165 lies 10 to the left and 70 below, so moving the lamp or a spot means comparing both
// tables.
const GameObjects GameObjects::LAMP{u"LAMP", u"lamp", u"gfx/medium/objects/lamp", u"gfx/medium/objectCards/lamp", GameDifficulty::MEDIUM, 470.0f, 235.0f, PositionPlacement::FIXED, false};
const GameObjects GameObjects::LETTER1{u"LETTER1", u"letter1", u"gfx/medium/objects/letter1", u"gfx/medium/objectCards/letter1", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::LETTER2{u"LETTER2", u"letter2", u"gfx/medium/objects/letter2", u"gfx/medium/objectCards/letter2", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::LETTER3{u"LETTER3", u"letter3", u"gfx/medium/objects/letter3", u"gfx/medium/objectCards/letter3", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::PAPERS{u"PAPERS", u"papers", u"gfx/medium/objects/papers", u"gfx/medium/objectCards/papers", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::PICTURE_LETTER{u"PICTURE_LETTER", u"picture letter", u"gfx/medium/objects/picture_letter", u"gfx/medium/objectCards/picture_letter", GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL, false};
const GameObjects GameObjects::MED_PICTURE1{u"MED_PICTURE1", u"picture1", u"gfx/medium/objects/picture1", u"gfx/medium/objectCards/picture1", GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::MED_PICTURE2{u"MED_PICTURE2", u"picture2", u"gfx/medium/objects/picture2", u"gfx/medium/objectCards/picture2", GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::PILLOW{u"PILLOW", u"pillow", u"gfx/medium/objects/pillow", u"gfx/medium/objectCards/pillow", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::STAMP{u"STAMP", u"stamp", u"gfx/medium/objects/stamp", u"gfx/medium/objectCards/stamp", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
const GameObjects GameObjects::TWINE{u"TWINE", u"twine", u"gfx/medium/objects/twine", u"gfx/medium/objectCards/twine", GameDifficulty::MEDIUM, PositionPlacement::FREE, false};
// The hard block begins here. BOX without a number is a hard object, while BOX1 to BOX3 are
// medium; only the difficulty argument decides which room a row belongs to. Fourteen hard rows are
// FREE, against seventeen spots.
const GameObjects GameObjects::BOX{u"BOX", u"box", u"gfx/hard/objects/box", u"gfx/hard/objectCards/box", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::BRICK1{u"BRICK1", u"brick1", u"gfx/hard/objects/brick1", u"gfx/hard/objectCards/brick1", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::BRICK2{u"BRICK2", u"brick2", u"gfx/hard/objects/brick2", u"gfx/hard/objectCards/brick2", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::BRICK3{u"BRICK3", u"brick3", u"gfx/hard/objects/brick3", u"gfx/hard/objectCards/brick3", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::BRICK4{u"BRICK4", u"brick4", u"gfx/hard/objects/brick4", u"gfx/hard/objectCards/brick4", GameDifficulty::HARD, PositionPlacement::FREE, false};
// The three certificates have a single spot between them, HARD_LEFT_WALL, just as the three
// instructions below have only HARD_RIGHT_WALL. One of each kind can hang without sharing a spot.
const GameObjects GameObjects::CERTIFICATE{u"CERTIFICATE", u"certificate", u"gfx/hard/objects/certificate", u"gfx/hard/objectCards/certificate", GameDifficulty::HARD, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::CERTIFICATE2{u"CERTIFICATE2", u"certificate2", u"gfx/hard/objects/certificate2", u"gfx/hard/objectCards/certificate2", GameDifficulty::HARD, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::CERTIFICATE3{u"CERTIFICATE3", u"certificate3", u"gfx/hard/objects/certificate3", u"gfx/hard/objectCards/certificate3", GameDifficulty::HARD, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::COINS1{u"COINS1", u"coins1", u"gfx/hard/objects/coins1", u"gfx/hard/objectCards/coins1", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::COINS2{u"COINS2", u"coins2", u"gfx/hard/objects/coins2", u"gfx/hard/objectCards/coins2", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::CHAQUES{u"CHAQUES", u"chaques", u"gfx/hard/objects/chaques", u"gfx/hard/objectCards/chaques", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::INSTRUCTION{u"INSTRUCTION", u"instruction", u"gfx/hard/objects/instruction", u"gfx/hard/objectCards/instruction", GameDifficulty::HARD, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::INSTRUCTION2{u"INSTRUCTION2", u"instruction2", u"gfx/hard/objects/instruction2", u"gfx/hard/objectCards/instruction2", GameDifficulty::HARD, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::INSTRUCTION3{u"INSTRUCTION3", u"instruction3", u"gfx/hard/objects/instruction3", u"gfx/hard/objectCards/instruction3", GameDifficulty::HARD, PositionPlacement::RIGHT_WALL, true};
// Has the same object name as LAMP but another place: 250, 215 here against 470, 235 in the medium
// room. The methods below compare addresses and not names, so the two do not get mixed up.
const GameObjects GameObjects::HARD_LAMP{u"HARD_LAMP", u"lamp", u"gfx/hard/objects/lamp", u"gfx/hard/objectCards/lamp", GameDifficulty::HARD, 250.0f, 215.0f, PositionPlacement::FIXED, false};
const GameObjects GameObjects::PACK1{u"PACK1", u"pack1", u"gfx/hard/objects/pack1", u"gfx/hard/objectCards/pack1", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::PACK2{u"PACK2", u"pack2", u"gfx/hard/objects/pack2", u"gfx/hard/objectCards/pack2", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::PACK3{u"PACK3", u"pack3", u"gfx/hard/objects/pack3", u"gfx/hard/objectCards/pack3", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::TUBUS1{u"TUBUS1", u"tubus1", u"gfx/hard/objects/tubus1", u"gfx/hard/objectCards/tubus1", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::TUBUS2{u"TUBUS2", u"tubus2", u"gfx/hard/objects/tubus2", u"gfx/hard/objectCards/tubus2", GameDifficulty::HARD, PositionPlacement::FREE, false};
const GameObjects GameObjects::TUBUS3{u"TUBUS3", u"tubus3", u"gfx/hard/objects/tubus3", u"gfx/hard/objectCards/tubus3", GameDifficulty::HARD, PositionPlacement::FREE, false};
// The bonus block has ten FREE rows for twelve spots. No bonus row is FIXED, so each of them
// depends on a spot from Positions and none brings its own coordinates.
const GameObjects GameObjects::BELL{u"BELL", u"bell", u"gfx/bonus/objects/bell", u"gfx/bonus/objectCards/bell", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::BOOK{u"BOOK", u"book", u"gfx/bonus/objects/book", u"gfx/bonus/objectCards/book", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::BROKEN_PICTURE{u"BROKEN_PICTURE", u"broken_picture", u"gfx/bonus/objects/broken_picture", u"gfx/bonus/objectCards/broken_picture", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::HELMET{u"HELMET", u"helmet", u"gfx/bonus/objects/helmet", u"gfx/bonus/objectCards/helmet", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::MEDALLION{u"MEDALLION", u"medallion", u"gfx/bonus/objects/medallion", u"gfx/bonus/objectCards/medallion", GameDifficulty::BONUS, PositionPlacement::FREE, false};
// Ten bonus rows carry LEFT_WALL, the mask and nine pictures, for three spots. The room's full
// list of rows holds far more wall objects than can hang, so its user has to choose.
const GameObjects GameObjects::MASK{u"MASK", u"mask", u"gfx/bonus/objects/mask", u"gfx/bonus/objectCards/mask", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
// One of three rows for the single spot BONUS_RIGHT_WALL, with BONUS_PICTURE4 and BONUS_PLATE3. A
// picture 80 high ends there at 400 + 80 = 480, below the view top of 486; one 90 high would end
// at 490 and stick out.
const GameObjects GameObjects::BONUS_PICTURE{u"BONUS_PICTURE", u"picture", u"gfx/bonus/objects/picture", u"gfx/bonus/objectCards/picture", GameDifficulty::BONUS, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE1{u"BONUS_PICTURE1", u"picture1", u"gfx/bonus/objects/picture1", u"gfx/bonus/objectCards/picture1", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE2{u"BONUS_PICTURE2", u"picture2", u"gfx/bonus/objects/picture2", u"gfx/bonus/objectCards/picture2", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE3{u"BONUS_PICTURE3", u"picture3", u"gfx/bonus/objects/picture3", u"gfx/bonus/objectCards/picture3", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE4{u"BONUS_PICTURE4", u"picture4", u"gfx/bonus/objects/picture4", u"gfx/bonus/objectCards/picture4", GameDifficulty::BONUS, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE5{u"BONUS_PICTURE5", u"picture5", u"gfx/bonus/objects/picture5", u"gfx/bonus/objectCards/picture5", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE6{u"BONUS_PICTURE6", u"picture6", u"gfx/bonus/objects/picture6", u"gfx/bonus/objectCards/picture6", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE7{u"BONUS_PICTURE7", u"picture7", u"gfx/bonus/objects/picture7", u"gfx/bonus/objectCards/picture7", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE8{u"BONUS_PICTURE8", u"picture8", u"gfx/bonus/objects/picture8", u"gfx/bonus/objectCards/picture8", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE9{u"BONUS_PICTURE9", u"picture9", u"gfx/bonus/objects/picture9", u"gfx/bonus/objectCards/picture9", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PICTURE10{u"BONUS_PICTURE10", u"picture10", u"gfx/bonus/objects/picture10", u"gfx/bonus/objectCards/picture10", GameDifficulty::BONUS, PositionPlacement::LEFT_WALL, true};
const GameObjects GameObjects::BONUS_PLATE1{u"BONUS_PLATE1", u"plate1", u"gfx/bonus/objects/plate1", u"gfx/bonus/objectCards/plate1", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::BONUS_PLATE2{u"BONUS_PLATE2", u"plate2", u"gfx/bonus/objects/plate2", u"gfx/bonus/objectCards/plate2", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::BONUS_PLATE3{u"BONUS_PLATE3", u"plate3", u"gfx/bonus/objects/plate3", u"gfx/bonus/objectCards/plate3", GameDifficulty::BONUS, PositionPlacement::RIGHT_WALL, true};
const GameObjects GameObjects::STATUE{u"STATUE", u"statue", u"gfx/bonus/objects/statue", u"gfx/bonus/objectCards/statue", GameDifficulty::BONUS, PositionPlacement::FREE, false};
// Seven rows need BIG_OBJECT, this one and six of the vases. Only the bonus room has such spots,
// and only two, so a big row of another difficulty would find no spot at all.
const GameObjects GameObjects::TUBE{u"TUBE", u"tube", u"gfx/bonus/objects/tube", u"gfx/bonus/objectCards/tube", GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT, false};
const GameObjects GameObjects::VASE1{u"VASE1", u"vase1", u"gfx/bonus/objects/vase1", u"gfx/bonus/objectCards/vase1", GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT, false};
// VASE2 and VASE3 stand on FREE spots, unlike the other six bonus vases. They do not use up a big
// spot, since each placement has its own list.
const GameObjects GameObjects::VASE2{u"VASE2", u"vase2", u"gfx/bonus/objects/vase2", u"gfx/bonus/objectCards/vase2", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::VASE3{u"VASE3", u"vase3", u"gfx/bonus/objects/vase3", u"gfx/bonus/objectCards/vase3", GameDifficulty::BONUS, PositionPlacement::FREE, false};
const GameObjects GameObjects::VASE4{u"VASE4", u"vase4", u"gfx/bonus/objects/vase4", u"gfx/bonus/objectCards/vase4", GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT, false};
const GameObjects GameObjects::VASE5{u"VASE5", u"vase5", u"gfx/bonus/objects/vase5", u"gfx/bonus/objectCards/vase5", GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT, false};
const GameObjects GameObjects::VASE6{u"VASE6", u"vase6", u"gfx/bonus/objects/vase6", u"gfx/bonus/objectCards/vase6", GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT, false};
const GameObjects GameObjects::VASE7{u"VASE7", u"vase7", u"gfx/bonus/objects/vase7", u"gfx/bonus/objectCards/vase7", GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT, false};
const GameObjects GameObjects::VASE8{u"VASE8", u"vase8", u"gfx/bonus/objects/vase8", u"gfx/bonus/objectCards/vase8", GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT, false};
// clang-format on

std::vector<const GameObjects*> GameObjects::getGameObjecsForGameDifficulty(const GameDifficulty& difficulty) {
    // A match means the same GameDifficulty object and not an equal one, so a copy would give an
    // empty list. The order of values() is kept, unlike in getListOfShuffledPositions, so any
    // mixing is left to the caller. The maxima are not applied either: for easy all 24 rows come
    // back.
    std::vector<const GameObjects*> rows;
    for (const GameObjects* row : values())
        if (row->gameDifficulty_ == &difficulty) rows.push_back(row);
    return rows;
}

// The room asked about is the argument, not the row's own gameDifficulty_: BELL, a bonus row,
// asked with EASY gives the easy maximum of FREE. Rows with the same placement all give the same
// number. A difficulty that PositionPlacement does not know is logged there and gives 0.
int32_t GameObjects::getMaximumOfObjectPlacements(const GameDifficulty& difficulty) const {
    return PositionPlacement::getMaximum(placement_, difficulty);
}

}  // namespace velmoria::games::memory
