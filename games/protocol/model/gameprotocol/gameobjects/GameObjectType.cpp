/*
 * Defines the fixed catalogue of placeable objects, with the constructor that fills an entry and
 * two small placement helpers. Each constant passes a picture stem, a text key, up to three
 * reference points and a list of allowed places; the constructor expands the stem into two texture
 * paths and stores the rest. Placement code can then ask an entry whether a place is allowed, or
 * draw a place at random. The constants are built during static initialisation in the order
 * written here, so code that runs during another source file's static initialisation must not rely
 * on them being ready.
 */
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

#include "app/framework/random/VelmoriaRandom.h"

#include <algorithm>

namespace velmoria::games::protocol::gameobjects {

// One stem serves both pictures: "bear" becomes "gfx/cards/bear" and "gfx/objects/bear", so both
// folders need a picture under the same stem. The centre point is mandatory, while the other two
// may be nullopt. Nothing here compares the optional points with the position list, so each
// catalogue line has to keep them in step itself: a put ratio goes with FURNITURE and a wall ratio
// goes with WALL. The list is taken by value and moved into the member, which avoids a second
// copy.
GameObjectType::GameObjectType(const char16_t* name, const char16_t* stem, const char16_t* textPath, Ratio center,
                               std::optional<Ratio> put, std::optional<Ratio> wall, std::vector<RoomPosition> positions)
    : Enum(name), cardTexturePath_(ruv::String(u"gfx/cards/") + stem),
      objectTexturePath_(ruv::String(u"gfx/objects/") + stem), textPath_(textPath), centerRatio_(center),
      putRatio_(put), wallRatio_(wall), canDragPosition_(std::move(positions)) {}

// A plain linear search, cheap because no catalogue entry lists more than three places. FLOOR gets
// no special treatment: it is refused like any other place when the list leaves it out, as
// CUCKOO_CLOCK does.
bool GameObjectType::checkPosition(RoomPosition position) const noexcept {
    // Reaching end() means the place is not in the list, so an empty list would refuse everything.
    return std::find(canDragPosition_.begin(), canDragPosition_.end(), position) != canDragPosition_.end();
}

// The result does not depend on the entry: canDragPosition_ is not consulted, so a caller has to
// know beforehand that both places are allowed. That holds for LADY_AND_PANDA and LANDSCAPE alone.
// For MIRROR the draw could give FURNITURE, which checkPosition refuses.
RoomPosition GameObjectType::chooseFurnitureOrWallPosition(framework::VelmoriaRandom& random) const {
    // Exactly one number is taken from the caller's generator on each call, so an extra or dropped
    // call shifts the numbers that later users of the same generator receive.
    return random.nextInt(2) != 0 ? RoomPosition::FURNITURE : RoomPosition::WALL;
}

// The catalogue, in ordinal order.
const GameObjectType GameObjectType::ANGEL{u"ANGEL", u"angel", u"game_protocol_easy_angel", Ratio{0.38f, 0.102f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// All entries from ANGEL to WOODEN_HORSE accept the floor only, so both optional points are
// nullopt. Letting one of them onto furniture takes two edits on its line: a put ratio, and
// FURNITURE in the list.
const GameObjectType GameObjectType::BABY_CARRIAGE{u"BABY_CARRIAGE", u"baby_carriage", u"game_protocol_easy_baby_carriage", Ratio{0.76f, 0.135f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::BAG_OF_MARBLES{u"BAG_OF_MARBLES", u"bag_of_marbles", u"game_protocol_easy_bag_of_marbles", Ratio{0.38f, 0.27f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::BEAR{u"BEAR", u"bear", u"game_protocol_easy_bear", Ratio{0.43f, 0.07f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::BIG_DOLL{u"BIG_DOLL", u"big_doll", u"game_protocol_easy_big_doll", Ratio{0.44f, 0.055f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// Shares its text key and its centre point with RED_CAR. The noun text alone therefore cannot tell
// the two cars apart; only the name, the ordinal and the pictures differ.
const GameObjectType GameObjectType::BLUE_CAR{u"BLUE_CAR", u"blue_car", u"game_protocol_easy_car", Ratio{0.34f, 0.18f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::BOWLING{u"BOWLING", u"bowling", u"game_protocol_easy_bowling", Ratio{0.44f, 0.08f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// The key ending in "ball" is used by FOOTBALL too, so a text key must not be used to look up a
// single entry.
const GameObjectType GameObjectType::COLOR_BALL{u"COLOR_BALL", u"color_ball", u"game_protocol_easy_ball", Ratio{0.37f, 0.178f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::CUBES_TOY{u"CUBES_TOY", u"cubes_toy", u"game_protocol_easy_cubes_toy", Ratio{0.34f, 0.33f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::DEVIL{u"DEVIL", u"devil", u"game_protocol_easy_devil", Ratio{0.49f, 0.345f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::DOG{u"DOG", u"dog", u"game_protocol_easy_dog", Ratio{0.527f, 0.217f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::DOLLHOUSE{u"DOLLHOUSE", u"dollhouse", u"game_protocol_easy_dollhouse", Ratio{0.447f, 0.126f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::DRUM{u"DRUM", u"drum", u"game_protocol_easy_drum", Ratio{0.38f, 0.316f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::FOOTBALL{u"FOOTBALL", u"football", u"game_protocol_easy_ball", Ratio{0.41f, 0.21f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::HEN{u"HEN", u"hen", u"game_protocol_easy_hen", Ratio{0.35f, 0.18f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::INK_STAMPS{u"INK_STAMPS", u"ink_stamps", u"game_protocol_easy_ink_stamps", Ratio{0.37f, 0.23f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::NICHOLAS{u"NICHOLAS", u"nicholas", u"game_protocol_easy_nicholas", Ratio{0.38f, 0.04f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// The stem is not always the lower-case name. This entry loads "gfx/cards/nutcracker" and
// "gfx/objects/nutcracker", so a path built from getTypeName() would miss the pictures.
const GameObjectType GameObjectType::SOLDIER{u"SOLDIER", u"nutcracker", u"game_protocol_easy_soldier", Ratio{0.328f, 0.085f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// Name and stem agree here, but the text key ends in "dragon". The three strings are independent,
// and renaming one does not require renaming the others.
const GameObjectType GameObjectType::PAPER_DRAKE{u"PAPER_DRAKE", u"paper_drake", u"game_protocol_easy_dragon", Ratio{0.346f, 0.085f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// The stem is "pulling_duck", not the lower-case form of the name.
const GameObjectType GameObjectType::PULL_DUCK{u"PULL_DUCK", u"pulling_duck", u"game_protocol_easy_duck", Ratio{0.389f, 0.32f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// Uses the same text key as SMALL_DOLL, although the pictures and centre points differ. BIG_DOLL
// has a key of its own.
const GameObjectType GameObjectType::RAG_DOLL{u"RAG_DOLL", u"rag_doll", u"game_protocol_easy_small_doll", Ratio{0.41f, 0.236f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::RED_CAR{u"RED_CAR", u"red_car", u"game_protocol_easy_car", Ratio{0.34f, 0.18f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// The stem is "rocking_horse" and the key ends in "big_horse". WOODEN_HORSE uses "small_horse", so
// the two horses, unlike the two cars, have separate noun texts.
const GameObjectType GameObjectType::ROCK_HORSE{u"ROCK_HORSE", u"rocking_horse", u"game_protocol_easy_big_horse", Ratio{0.417f, 0.043f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::ROOSTER{u"ROOSTER", u"rooster", u"game_protocol_easy_rooster", Ratio{0.365f, 0.032f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::SLINGSHOT{u"SLINGSHOT", u"slingshot", u"game_protocol_easy_slingshot", Ratio{0.548f, 0.072f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::SMALL_DOLL{u"SMALL_DOLL", u"small_doll", u"game_protocol_easy_small_doll", Ratio{0.4f, 0.037f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::TRAIN{u"TRAIN", u"train", u"game_protocol_easy_train", Ratio{0.43f, 0.053f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// The pictures are filed under "trompo", while the text key follows the constant's name.
const GameObjectType GameObjectType::WHIPPING_TOP{u"WHIPPING_TOP", u"trompo", u"game_protocol_easy_whipping_top", Ratio{0.385f, 0.03f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::WHISTLE{u"WHISTLE", u"whistle", u"game_protocol_easy_whistle", Ratio{0.55f, 0.245f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::WOODEN_HORSE{u"WOODEN_HORSE", u"wooden_horse", u"game_protocol_easy_small_horse", Ratio{0.389f, 0.035f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// The "medium" text keys start here and run through WATCH. From this point on the allowed places
// vary from line to line, so the optional points have to be checked for each entry.
const GameObjectType GameObjectType::BIG_LAMP{u"BIG_LAMP", u"big_lamp", u"game_protocol_medium_big_lamp", Ratio{0.526f, 0.029f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// The first entry with two places. It has one point for the floor, (0.515, 0.189), and another for
// furniture, (0.5, 0.2). Because FURNITURE is listed, getPutRatio() holds a value; WALL is not, so
// getWallRatio() is empty.
const GameObjectType GameObjectType::BOWL{u"BOWL", u"bowl", u"game_protocol_medium_bowl", Ratio{0.515f, 0.189f}, Ratio{0.5f, 0.2f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The two points can lie far apart: the second fraction is 0.254 in the centre point and 0.54 in
// the put point. One cannot stand in for the other.
const GameObjectType GameObjectType::BOX_WITH_JEWELERY{u"BOX_WITH_JEWELERY", u"box_with_jewelery", u"game_protocol_medium_jewelery", Ratio{0.333f, 0.254f}, Ratio{0.45f, 0.54f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::CAMERA{u"CAMERA", u"camera", u"game_protocol_medium_camera", Ratio{0.47f, 0.069f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::CHAIR{u"CHAIR", u"chair", u"game_protocol_medium_chair", Ratio{0.57f, 0.033f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// Shares its text key with TABLE; TABLE_WITH_MAPS further down has a separate one.
const GameObjectType GameObjectType::CHESS_TABLE{u"CHESS_TABLE", u"chess_table", u"game_protocol_medium_table", Ratio{0.532f, 0.035f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::COLLECTION_OF_COINS{u"COLLECTION_OF_COINS", u"collection_of_coins", u"game_protocol_medium_collection", Ratio{0.476f, 0.118f}, Ratio{0.47f, 0.51f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Accepts only the wall, so checkPosition(FLOOR) is false. The centre point is still given,
// because that constructor argument is not optional. The text key is the same as that of
// PENDULUM_CLOCK, which in turn accepts only the floor.
const GameObjectType GameObjectType::CUCKOO_CLOCK{u"CUCKOO_CLOCK", u"cuckoo_clock", u"game_protocol_medium_clock", Ratio{0.7f, 0.65f}, std::nullopt, Ratio{0.55f, 0.58f}, {RoomPosition::WALL}};
// GLASS_VASE, PORCELAIN_VASE and CHINESE_VASE use one text key, so changing that text changes the
// noun of all three.
const GameObjectType GameObjectType::GLASS_VASE{u"GLASS_VASE", u"glass_vase", u"game_protocol_medium_vase", Ratio{0.58f, 0.09f}, Ratio{0.5f, 0.07f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::GLOBUS{u"GLOBUS", u"globus", u"game_protocol_medium_globus", Ratio{0.365f, 0.089f}, Ratio{0.32f, 0.1f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Together with LANDSCAPE, this is an entry that allows all three places and therefore carries all
// three points. Its furniture point repeats the centre point, and its wall point is the middle,
// (0.5, 0.5).
const GameObjectType GameObjectType::LADY_AND_PANDA{u"LADY_AND_PANDA", u"lady_and_panda", u"game_protocol_medium_lady", Ratio{0.623f, 0.15f}, Ratio{0.623f, 0.15f}, Ratio{0.5f, 0.5f}, {RoomPosition::FLOOR, RoomPosition::FURNITURE, RoomPosition::WALL}};
// The put ratio is a copy of the centre ratio, not a link to it, so adjusting one leaves the other
// at its old value.
const GameObjectType GameObjectType::LANDSCAPE{u"LANDSCAPE", u"landscape", u"game_protocol_medium_landscape", Ratio{0.53f, 0.189f}, Ratio{0.53f, 0.189f}, Ratio{0.5f, 0.5f}, {RoomPosition::FLOOR, RoomPosition::FURNITURE, RoomPosition::WALL}};
// Allows the floor and the wall but not furniture. A filled wall ratio therefore does not imply a
// put ratio, and each optional has to be tested separately before it is read.
const GameObjectType GameObjectType::MIRROR{u"MIRROR", u"mirror", u"game_protocol_medium_mirror", Ratio{0.428f, 0.072f}, std::nullopt, Ratio{0.45f, 0.42f}, {RoomPosition::FLOOR, RoomPosition::WALL}};
const GameObjectType GameObjectType::PEARLS{u"PEARLS", u"pearls", u"game_protocol_medium_pearls", Ratio{0.39f, 0.053f}, Ratio{0.41f, 0.2f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Stands on the floor only, so it has no wall ratio even though it shares its noun text with the
// wall-only CUCKOO_CLOCK.
const GameObjectType GameObjectType::PENDULUM_CLOCK{u"PENDULUM_CLOCK", u"pendulum_clock", u"game_protocol_medium_clock", Ratio{0.664f, 0.024f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::PORCELAIN_MUG{u"PORCELAIN_MUG", u"porcelain_mug", u"game_protocol_medium_mug", Ratio{0.483f, 0.2f}, Ratio{0.42f, 0.19f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Shares its text key with TIN_PLATE. Both use the middle, (0.5, 0.5), as their furniture point
// but have slightly different centre points.
const GameObjectType GameObjectType::PORCELAIN_PLATE{u"PORCELAIN_PLATE", u"porcelain_plate", u"game_protocol_medium_plate", Ratio{0.548f, 0.25f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::PORCELAIN_POTTY{u"PORCELAIN_POTTY", u"porcelain_potty", u"game_protocol_medium_potty", Ratio{0.62f, 0.178f}, Ratio{0.58f, 0.28f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::PORCELAIN_STATUETTE{u"PORCELAIN_STATUETTE", u"porcelain_statuette", u"game_protocol_medium_statuette", Ratio{0.546f, 0.09f}, Ratio{0.48f, 0.15f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::PORCELAIN_VASE{u"PORCELAIN_VASE", u"porcelain_vase", u"game_protocol_medium_vase", Ratio{0.61f, 0.089f}, Ratio{0.55f, 0.06f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::RED_KETTLE{u"RED_KETTLE", u"red_kettle", u"game_protocol_medium_kettle", Ratio{0.54f, 0.11f}, Ratio{0.54f, 0.15f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::SEAT{u"SEAT", u"seat", u"game_protocol_medium_seat", Ratio{0.578f, 0.059f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// Its key ends in "small_lamp" and that of BIG_LAMP in "big_lamp", so the size is already part of
// the key instead of being shared as with the vases.
const GameObjectType GameObjectType::SMALL_LAMP{u"SMALL_LAMP", u"small_lamp", u"game_protocol_medium_small_lamp", Ratio{0.548f, 0.09f}, Ratio{0.48f, 0.12f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::TABLE{u"TABLE", u"table", u"game_protocol_medium_table", Ratio{0.5f, 0.067f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::TEA_SET{u"TEA_SET", u"tea_set", u"game_protocol_medium_set", Ratio{0.58f, 0.07f}, Ratio{0.5f, 0.28f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::TELESCOPE{u"TELESCOPE", u"telescope", u"game_protocol_medium_telescope", Ratio{0.55f, 0.304f}, Ratio{0.5f, 0.48f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::TIN_PLATE{u"TIN_PLATE", u"tin_plate", u"game_protocol_medium_plate", Ratio{0.54f, 0.247f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::UMBRELLA{u"UMBRELLA", u"umbrella", u"game_protocol_medium_umbrella", Ratio{0.266f, 0.064f}, Ratio{0.25f, 0.08f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::WATCH{u"WATCH", u"watch", u"game_protocol_medium_watch", Ratio{0.43f, 0.188f}, Ratio{0.42f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The "hard" text keys start here. BIG_BOX and PILE_OF_BOXES are the entries of this block, which
// ends at YELLOW_LIQUID, that accept only the floor; the others also go on furniture.
const GameObjectType GameObjectType::BIG_BOX{u"BIG_BOX", u"big_box", u"game_protocol_hard_box", Ratio{0.59f, 0.053f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
// One text key covers BIG_ROUND_FLASK, ROUND_FLASK and OBLONG_FLASK, so the noun text does not say
// which flask is meant.
const GameObjectType GameObjectType::BIG_ROUND_FLASK{u"BIG_ROUND_FLASK", u"big_round_flask", u"game_protocol_hard_flask", Ratio{0.49f, 0.104f}, Ratio{0.44f, 0.1f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The black, gray and white ingredients share this text key but have separate pictures and points.
const GameObjectType GameObjectType::BLACK_INGREDIENT{u"BLACK_INGREDIENT", u"black_ingredient", u"game_protocol_hard_ingredient", Ratio{0.573f, 0.204f}, Ratio{0.48f, 0.2f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Five liquids share one text key. This one also has the same centre point as BLUE_LIQUID, (0.57,
// 0.07), yet their furniture points differ, so the lines are not interchangeable.
const GameObjectType GameObjectType::BLACK_LIQUID{u"BLACK_LIQUID", u"black_liquid", u"game_protocol_hard_liquid", Ratio{0.57f, 0.07f}, Ratio{0.5f, 0.09f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::BLUE_LIQUID{u"BLUE_LIQUID", u"blue_liquid", u"game_protocol_hard_liquid", Ratio{0.57f, 0.07f}, Ratio{0.52f, 0.1f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The key ending in "hard_book" recurs for OPEN_BOOK and, further down, for BIG_BOOK, BROWN_BOOK,
// GRAY_BOOK and SMALL_BOOK. Editing that text affects all six.
const GameObjectType GameObjectType::BOOK_IN_STAND{u"BOOK_IN_STAND", u"book_in_stand", u"game_protocol_hard_book", Ratio{0.294f, 0.148f}, Ratio{0.68f, 0.18f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The key ends in "books", one letter more than the shared "book" key, and belongs to this entry
// alone.
const GameObjectType GameObjectType::BOOKS{u"BOOKS", u"books", u"game_protocol_hard_books", Ratio{0.6f, 0.135f}, Ratio{0.62f, 0.36f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::DIARY{u"DIARY", u"diary", u"game_protocol_hard_diary", Ratio{0.51f, 0.14f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::GRAY_INGREDIENT{u"GRAY_INGREDIENT", u"gray_ingredient", u"game_protocol_hard_ingredient", Ratio{0.51f, 0.148f}, Ratio{0.5f, 0.45f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::GREEN_LIQUID{u"GREEN_LIQUID", u"green_liquid", u"game_protocol_hard_liquid", Ratio{0.565f, 0.148f}, Ratio{0.52f, 0.14f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Shares its text key with LIGHT_OFF_BURNER; the lit and unlit burners have their own pictures and
// points.
const GameObjectType GameObjectType::LIGHT_BURNER{u"LIGHT_BURNER", u"light_burner", u"game_protocol_hard_burner", Ratio{0.64f, 0.07f}, Ratio{0.59f, 0.1f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::LIGHT_OFF_BURNER{u"LIGHT_OFF_BURNER", u"light_off_burner", u"game_protocol_hard_burner", Ratio{0.61f, 0.104f}, Ratio{0.52f, 0.18f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// For LIGHT_TUBE, SMOKE_TUBE and TUBE the furniture point equals the centre point. The value still
// has to be written twice, since a nullopt would leave a FURNITURE entry without its point.
const GameObjectType GameObjectType::LIGHT_TUBE{u"LIGHT_TUBE", u"light_tube", u"game_protocol_hard_tube", Ratio{0.38f, 0.069f}, Ratio{0.38f, 0.069f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::OBLONG_FLASK{u"OBLONG_FLASK", u"oblong_flask", u"game_protocol_hard_flask", Ratio{0.619f, 0.085f}, Ratio{0.52f, 0.09f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::OPEN_BOOK{u"OPEN_BOOK", u"open_book", u"game_protocol_hard_book", Ratio{0.66f, 0.14f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::ORANGE_LIQUID{u"ORANGE_LIQUID", u"orange_liquid", u"game_protocol_hard_liquid", Ratio{0.53f, 0.08f}, Ratio{0.52f, 0.08f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::PAPER_BOX{u"PAPER_BOX", u"paper_box", u"game_protocol_hard_box", Ratio{0.49f, 0.075f}, Ratio{0.5f, 0.25f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::PEN{u"PEN", u"pen", u"game_protocol_hard_pen", Ratio{0.4f, 0.16f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::PILE_OF_BOXES{u"PILE_OF_BOXES", u"pile_of_boxes", u"game_protocol_hard_pile", Ratio{0.44f, 0.047f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::ROUND_FLASK{u"ROUND_FLASK", u"round_flask", u"game_protocol_hard_flask", Ratio{0.58f, 0.136f}, Ratio{0.5f, 0.13f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The key ends in "box_s", unlike the plain "box" key used by BIG_BOX, PAPER_BOX and SHELLS.
const GameObjectType GameObjectType::SMALL_BOX{u"SMALL_BOX", u"small_box", u"game_protocol_hard_box_s", Ratio{0.54f, 0.17f}, Ratio{0.5f, 0.42f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::SMOKE_TUBE{u"SMOKE_TUBE", u"smoke_tube", u"game_protocol_hard_tube", Ratio{0.358f, 0.089f}, Ratio{0.358f, 0.089f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::TUBE{u"TUBE", u"tube", u"game_protocol_hard_tube", Ratio{0.42f, 0.12f}, Ratio{0.42f, 0.12f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Has its own "tubes" key, separate from the "tube" key shared by the three single tubes.
const GameObjectType GameObjectType::TUBES_IN_STAND{u"TUBES_IN_STAND", u"tubes_in_stand", u"game_protocol_hard_tubes", Ratio{0.44f, 0.07f}, Ratio{0.52f, 0.23f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::WHITE_INGREDIENT{u"WHITE_INGREDIENT", u"white_ingredient", u"game_protocol_hard_ingredient", Ratio{0.57f, 0.14f}, Ratio{0.52f, 0.14f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::YELLOW_LIQUID{u"YELLOW_LIQUID", u"yellow_liquid", u"game_protocol_hard_liquid", Ratio{0.55f, 0.104f}, Ratio{0.5f, 0.14f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The "bonus" keys start here, but the block also reuses earlier ones: the four books and SHELLS
// take "hard" keys, and CHINESE_VASE takes a "medium" key. The prefix of a text key is thus no
// reliable sign of where an entry stands in the catalogue.
const GameObjectType GameObjectType::BAG{u"BAG", u"bag", u"game_protocol_bonus_bag", Ratio{0.44f, 0.07f}, Ratio{0.62f, 0.29f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::BIG_BOOK{u"BIG_BOOK", u"big_book", u"game_protocol_hard_book", Ratio{0.44f, 0.08f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::BIG_GLOBE{u"BIG_GLOBE", u"big_globe", u"game_protocol_bonus_globe", Ratio{0.5f, 0.04f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::BROWN_BOOK{u"BROWN_BOOK", u"brown_book", u"game_protocol_hard_book", Ratio{0.62f, 0.06f}, Ratio{0.5f, 0.58f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::ELEPHANT{u"ELEPHANT", u"elephant", u"game_protocol_bonus_statuette_elephant", Ratio{0.45f, 0.1f}, Ratio{0.4f, 0.25f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::GIRAFFE{u"GIRAFFE", u"giraffe", u"game_protocol_bonus_statuette_giraffe", Ratio{0.5f, 0.06f}, Ratio{0.5f, 0.2f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::GRAY_BOOK{u"GRAY_BOOK", u"gray_book", u"game_protocol_hard_book", Ratio{0.44f, 0.12f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Another wall-only entry, like MASK_AFRICA and TRAVEL_HAT below: there is a wall ratio, no put
// ratio, and FLOOR is refused.
const GameObjectType GameObjectType::KABUKI{u"KABUKI", u"kabuki", u"game_protocol_bonus_kabuki", Ratio{0.63f, 0.35f}, std::nullopt, Ratio{0.5f, 0.5f}, {RoomPosition::WALL}};
const GameObjectType GameObjectType::KIMONO{u"KIMONO", u"kimono", u"game_protocol_bonus_kimono", Ratio{0.45f, 0.02f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::LETTERS{u"LETTERS", u"letters", u"game_protocol_bonus_letter", Ratio{0.31f, 0.12f}, Ratio{0.45f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::LION{u"LION", u"lion", u"game_protocol_bonus_statuette_lion", Ratio{0.5f, 0.1f}, Ratio{0.5f, 0.3f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::MASK_AFRICA{u"MASK_AFRICA", u"mask_africa", u"game_protocol_bonus_mask", Ratio{0.6f, 0.45f}, std::nullopt, Ratio{0.5f, 0.5f}, {RoomPosition::WALL}};
// The noun text is that of the boxes, while the pictures are found under "shells".
const GameObjectType GameObjectType::SHELLS{u"SHELLS", u"shells", u"game_protocol_hard_box", Ratio{0.42f, 0.07f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::SMALL_BOOK{u"SMALL_BOOK", u"small_book", u"game_protocol_hard_book", Ratio{0.57f, 0.1f}, Ratio{0.5f, 0.5f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::SMALL_GLOBE{u"SMALL_GLOBE", u"small_globe", u"game_protocol_bonus_globe", Ratio{0.58f, 0.1f}, Ratio{0.56f, 0.12f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// The pictures are filed under "stack_of_books". The key ends in "bonus_pile" and differs from the
// "hard_pile" key of PILE_OF_BOXES.
const GameObjectType GameObjectType::PILE_OF_BOOKS{u"PILE_OF_BOOKS", u"stack_of_books", u"game_protocol_bonus_pile", Ratio{0.47f, 0.08f}, Ratio{0.45f, 0.3f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::STAND_FOR_POSTER{u"STAND_FOR_POSTER", u"stand_for_poster", u"game_protocol_bonus_stand", Ratio{0.54f, 0.04f}, Ratio{0.52f, 0.08f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::TABLE_WITH_MAPS{u"TABLE_WITH_MAPS", u"table_with_maps", u"game_protocol_bonus_table", Ratio{0.5f, 0.04f}, std::nullopt, std::nullopt, {RoomPosition::FLOOR}};
const GameObjectType GameObjectType::CHINESE_VASE{u"CHINESE_VASE", u"chinese_vase", u"game_protocol_medium_vase", Ratio{0.5f, 0.06f}, Ratio{0.5f, 0.08f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
const GameObjectType GameObjectType::COMPASS{u"COMPASS", u"compass", u"game_protocol_bonus_compass", Ratio{0.5f, 0.1f}, Ratio{0.48f, 0.48f}, std::nullopt, {RoomPosition::FLOOR, RoomPosition::FURNITURE}};
// Wall-only, with a wall point that repeats the centre point. As the ordinal follows the order of
// this list, a new entry added after this line leaves the existing ordinals alone, while one
// inserted higher up shifts all that follow it.
const GameObjectType GameObjectType::TRAVEL_HAT{u"TRAVEL_HAT", u"travel_hat", u"game_protocol_bonus_hat", Ratio{0.62f, 0.41f}, std::nullopt, Ratio{0.62f, 0.41f}, {RoomPosition::WALL}};

}  // namespace velmoria::games::protocol::gameobjects
