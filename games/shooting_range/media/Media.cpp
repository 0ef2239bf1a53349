/*
 * Defines the fixed rows that name the game's pictures, sounds and box kinds, and the lists that
 * group them. A row ties a constant to a resource path, and for a picture also to a mirror flag.
 * The target generator draws from the flower pack of its difficulty, while all() gives the
 * complete set of pictures or sounds as asset descriptions. Lists and box kinds store the
 * addresses of rows, and difficulties are matched by address too, so a copy of a row does not
 * count as that row. Nothing here changes once the static objects are built.
 */
#include "games/shooting_range/media/Media.h"

#include "engine/utils/lang/Throwable.h"

namespace velmoria::games::shooting_range {

using MediaDifficulty = ::velmoria::model::definitions::GameDifficulty;

// All rows of each type here, in ordinal order.
const TextureType TextureType::WATCH{u"WATCH", u"watch", false};
const TextureType TextureType::WATCH_HAND{u"WATCH_HAND", u"watch_hand", false};
const TextureType TextureType::CAROUSEL{u"CAROUSEL", u"carousel", false};
const TextureType TextureType::BACKGROUND{u"BACKGROUND", u"background", false};
const TextureType TextureType::FRAME{u"FRAME", u"frame", false};
const TextureType TextureType::BOX_BAD{u"BOX_BAD", u"box_bad", false};
const TextureType TextureType::BOX_GOOD{u"BOX_GOOD", u"box_good", false};
// The numbers in the wave names and in the paths do not run in step, so take the path from the row
// and do not build it from the name.
const TextureType TextureType::WAVE_1{u"WAVE_1", u"plan2", false};
const TextureType TextureType::WAVE_2{u"WAVE_2", u"plan1", false};
const TextureType TextureType::WAVE_3{u"WAVE_3", u"plan3", false};
// The 24 plain flowers carry the same number in the constant and in the path. The easy, medium and
// hard packs below are made of these rows alone.
const TextureType TextureType::FLOWER_1{u"FLOWER_1", u"flowers/1", false};
const TextureType TextureType::FLOWER_2{u"FLOWER_2", u"flowers/2", false};
const TextureType TextureType::FLOWER_3{u"FLOWER_3", u"flowers/3", false};
const TextureType TextureType::FLOWER_4{u"FLOWER_4", u"flowers/4", false};
const TextureType TextureType::FLOWER_5{u"FLOWER_5", u"flowers/5", false};
const TextureType TextureType::FLOWER_6{u"FLOWER_6", u"flowers/6", false};
const TextureType TextureType::FLOWER_7{u"FLOWER_7", u"flowers/7", false};
const TextureType TextureType::FLOWER_8{u"FLOWER_8", u"flowers/8", false};
const TextureType TextureType::FLOWER_9{u"FLOWER_9", u"flowers/9", false};
const TextureType TextureType::FLOWER_10{u"FLOWER_10", u"flowers/10", false};
const TextureType TextureType::FLOWER_11{u"FLOWER_11", u"flowers/11", false};
const TextureType TextureType::FLOWER_12{u"FLOWER_12", u"flowers/12", false};
const TextureType TextureType::FLOWER_13{u"FLOWER_13", u"flowers/13", false};
const TextureType TextureType::FLOWER_14{u"FLOWER_14", u"flowers/14", false};
const TextureType TextureType::FLOWER_15{u"FLOWER_15", u"flowers/15", false};
const TextureType TextureType::FLOWER_16{u"FLOWER_16", u"flowers/16", false};
const TextureType TextureType::FLOWER_17{u"FLOWER_17", u"flowers/17", false};
const TextureType TextureType::FLOWER_18{u"FLOWER_18", u"flowers/18", false};
const TextureType TextureType::FLOWER_19{u"FLOWER_19", u"flowers/19", false};
const TextureType TextureType::FLOWER_20{u"FLOWER_20", u"flowers/20", false};
const TextureType TextureType::FLOWER_21{u"FLOWER_21", u"flowers/21", false};
const TextureType TextureType::FLOWER_22{u"FLOWER_22", u"flowers/22", false};
const TextureType TextureType::FLOWER_23{u"FLOWER_23", u"flowers/23", false};
const TextureType TextureType::FLOWER_24{u"FLOWER_24", u"flowers/24", false};
const TextureType TextureType::FLOWER_1_B{u"FLOWER_1_B", u"flowers/bonus/1", false};
const TextureType TextureType::FLOWER_2_B{u"FLOWER_2_B", u"flowers/bonus/2", false};
const TextureType TextureType::FLOWER_3_B{u"FLOWER_3_B", u"flowers/bonus/3", false};
const TextureType TextureType::FLOWER_4_B{u"FLOWER_4_B", u"flowers/bonus/4", false};
const TextureType TextureType::FLOWER_5_B{u"FLOWER_5_B", u"flowers/bonus/5", false};
const TextureType TextureType::FLOWER_6_B{u"FLOWER_6_B", u"flowers/bonus/7", false};
const TextureType TextureType::FLOWER_8_B{u"FLOWER_8_B", u"flowers/bonus/8", false};
const TextureType TextureType::FLOWER_9_B{u"FLOWER_9_B", u"flowers/bonus/9", false};
const TextureType TextureType::FLOWER_10_B{u"FLOWER_10_B", u"flowers/bonus/10", false};
// The true flag makes these types of their own, even where a plain row names the same picture:
// FLOWER_1_B and FLOWER_1_BM share flowers/bonus/1. The controller's type set compares addresses,
// so it counts the two as different flowers, and one on screen does not stand in for the other.
const TextureType TextureType::FLOWER_1_BM{u"FLOWER_1_BM", u"flowers/bonus/1", true};
const TextureType TextureType::FLOWER_2_BM{u"FLOWER_2_BM", u"flowers/bonus/2", true};
const TextureType TextureType::FLOWER_3_BM{u"FLOWER_3_BM", u"flowers/bonus/3", true};
const TextureType TextureType::FLOWER_4_BM{u"FLOWER_4_BM", u"flowers/bonus/4", true};
const TextureType TextureType::FLOWER_5_BM{u"FLOWER_5_BM", u"flowers/bonus/5", true};
const TextureType TextureType::FLOWER_6_BM{u"FLOWER_6_BM", u"flowers/bonus/6", true};
const TextureType TextureType::FLOWER_7_BM{u"FLOWER_7_BM", u"flowers/bonus/7", true};
const TextureType TextureType::FLOWER_8_BM{u"FLOWER_8_BM", u"flowers/bonus/8", true};
const TextureType TextureType::FLOWER_9_BM{u"FLOWER_9_BM", u"flowers/bonus/9", true};
const TextureType TextureType::FLOWER_10_BM{u"FLOWER_10_BM", u"flowers/bonus/10", true};
const TextureType TextureType::BOX_SMOKE_1{u"BOX_SMOKE_1", u"effects/1smoke", false};
const TextureType TextureType::BOX_SMOKE_2{u"BOX_SMOKE_2", u"effects/2smoke", false};
const TextureType TextureType::BOX_SMOKE_3{u"BOX_SMOKE_3", u"effects/3smoke", false};
const TextureType TextureType::BOX_SMOKE_4{u"BOX_SMOKE_4", u"effects/4smoke", false};
const TextureType TextureType::BOX_SMOKE_5{u"BOX_SMOKE_5", u"effects/5smoke", false};
const TextureType TextureType::BOX_HIT{u"BOX_HIT", u"effects/good_plus1", false};
// The paths call minus bad and plus good, which is the player's view of the time left. GameState
// counts elapsed time upward, so there the bad change is the positive one.
const TextureType TextureType::BOX_TIME_MINUS_7{u"BOX_TIME_MINUS_7", u"effects/bad_minus7", false};
const TextureType TextureType::BOX_TIME_MINUS_5{u"BOX_TIME_MINUS_5", u"effects/bad_minus5", false};
const TextureType TextureType::BOX_TIME_PLUS_5{u"BOX_TIME_PLUS_5", u"effects/good_plus5", false};
const TextureType TextureType::BOX_TIME_PLUS_7{u"BOX_TIME_PLUS_7", u"effects/good_plus7", false};
const TextureType TextureType::BOX_SPEED_UP{u"BOX_SPEED_UP", u"effects/bad_fast", false};
const TextureType TextureType::BOX_SPEED_DOWN{u"BOX_SPEED_DOWN", u"effects/good_slow", false};

// Has to agree with isBox(), which names the same two rows by hand; another box picture would have
// to be added in both places.
const std::vector<const TextureType*> TextureType::BOXES{&BOX_BAD, &BOX_GOOD};
// FLOWER_17 and FLOWER_21 are in the medium pack as well, so a flower alone does not tell the
// difficulty.
const std::vector<const TextureType*> TextureType::FLOWERS_LEVEL_EASY{&FLOWER_1, &FLOWER_6, &FLOWER_9, &FLOWER_13, &FLOWER_17, &FLOWER_21};
// The generator picks evenly from the entries, so a given flower makes up 1 in 12 flower draws
// here against 1 in 6 on easy. Listing a row twice would double its share.
const std::vector<const TextureType*> TextureType::FLOWERS_LEVEL_MEDIUM{
    &FLOWER_2, &FLOWER_4, &FLOWER_5, &FLOWER_7, &FLOWER_11, &FLOWER_12, &FLOWER_14, &FLOWER_15, &FLOWER_17, &FLOWER_19, &FLOWER_21, &FLOWER_22};
// Holds every plain flower, so a new one also has to be entered here if it is to appear on hard.
const std::vector<const TextureType*> TextureType::FLOWERS_LEVEL_HARD{
    &FLOWER_1, &FLOWER_2, &FLOWER_3, &FLOWER_4, &FLOWER_5, &FLOWER_6, &FLOWER_7, &FLOWER_8, &FLOWER_9, &FLOWER_10, &FLOWER_11, &FLOWER_12,
    &FLOWER_13, &FLOWER_14, &FLOWER_15, &FLOWER_16, &FLOWER_17, &FLOWER_18, &FLOWER_19, &FLOWER_20, &FLOWER_21, &FLOWER_22, &FLOWER_23, &FLOWER_24};
// Four pictures, each plain and mirrored, give eight types. The remaining bonus rows are in all()
// but in no pack.
const std::vector<const TextureType*> TextureType::FLOWERS_LEVEL_BONUS{
    &FLOWER_1_B, &FLOWER_1_BM, &FLOWER_4_B, &FLOWER_4_BM, &FLOWER_5_B, &FLOWER_5_BM, &FLOWER_8_B, &FLOWER_8_BM};

// A new row takes a declaration in the header, a definition above and an entry here in the same
// position. The compiler does not notice a forgotten entry; the row would just be absent from the
// list.
std::initializer_list<const framework::AssetDescription*> TextureType::all() {
    // An initializer_list does not own its elements but points at a backing array. Being static
    // gives that array the lifetime of the program, so the returned copy stays valid; a list built
    // in the return statement would leave the caller with a dangling one.
    static const std::initializer_list<const framework::AssetDescription*> rows{&TextureType::WATCH, &TextureType::WATCH_HAND, &TextureType::CAROUSEL, &TextureType::BACKGROUND, &TextureType::FRAME, &TextureType::BOX_BAD, &TextureType::BOX_GOOD, &TextureType::WAVE_1, &TextureType::WAVE_2, &TextureType::WAVE_3, &TextureType::FLOWER_1, &TextureType::FLOWER_2, &TextureType::FLOWER_3, &TextureType::FLOWER_4, &TextureType::FLOWER_5, &TextureType::FLOWER_6, &TextureType::FLOWER_7, &TextureType::FLOWER_8, &TextureType::FLOWER_9, &TextureType::FLOWER_10, &TextureType::FLOWER_11, &TextureType::FLOWER_12, &TextureType::FLOWER_13, &TextureType::FLOWER_14, &TextureType::FLOWER_15, &TextureType::FLOWER_16, &TextureType::FLOWER_17, &TextureType::FLOWER_18, &TextureType::FLOWER_19, &TextureType::FLOWER_20, &TextureType::FLOWER_21, &TextureType::FLOWER_22, &TextureType::FLOWER_23, &TextureType::FLOWER_24, &TextureType::FLOWER_1_B, &TextureType::FLOWER_2_B, &TextureType::FLOWER_3_B, &TextureType::FLOWER_4_B, &TextureType::FLOWER_5_B, &TextureType::FLOWER_6_B, &TextureType::FLOWER_8_B, &TextureType::FLOWER_9_B, &TextureType::FLOWER_10_B, &TextureType::FLOWER_1_BM, &TextureType::FLOWER_2_BM, &TextureType::FLOWER_3_BM, &TextureType::FLOWER_4_BM, &TextureType::FLOWER_5_BM, &TextureType::FLOWER_6_BM, &TextureType::FLOWER_7_BM, &TextureType::FLOWER_8_BM, &TextureType::FLOWER_9_BM, &TextureType::FLOWER_10_BM, &TextureType::BOX_SMOKE_1, &TextureType::BOX_SMOKE_2, &TextureType::BOX_SMOKE_3, &TextureType::BOX_SMOKE_4, &TextureType::BOX_SMOKE_5, &TextureType::BOX_HIT, &TextureType::BOX_TIME_MINUS_7, &TextureType::BOX_TIME_MINUS_5, &TextureType::BOX_TIME_PLUS_5, &TextureType::BOX_TIME_PLUS_7, &TextureType::BOX_SPEED_UP, &TextureType::BOX_SPEED_DOWN};
    return rows;
}

// Returns a view of one of the static vectors, so nothing is copied and the caller has nothing to
// free.
std::span<const TextureType* const> TextureType::getTargetPack(const MediaDifficulty& d) {
    if (&d == &MediaDifficulty::EASY) return FLOWERS_LEVEL_EASY;
    if (&d == &MediaDifficulty::MEDIUM) return FLOWERS_LEVEL_MEDIUM;
    if (&d == &MediaDifficulty::HARD) return FLOWERS_LEVEL_HARD;
    // Only the flowers are special to BONUS: the generator and the waves treat it like EASY for
    // the box probability and the movement.
    if (&d == &MediaDifficulty::BONUS) return FLOWERS_LEVEL_BONUS;
    // A TargetGenerator calls this while it is constructed, so an unsupported difficulty fails
    // there and not later, at the first draw from an empty pack.
    throw ruv::StateError(u"Unknown difficulty");
}

namespace media {

const SoundType SoundType::BELL{u"BELL", u"bell"};
const SoundType SoundType::CAROUSEL_1{u"CAROUSEL_1", u"carousel_1"};
const SoundType SoundType::CAROUSEL_2{u"CAROUSEL_2", u"carousel_2"};
const SoundType SoundType::SWOOSH{u"SWOOSH", u"swoosh"};
const SoundType SoundType::BOX_FAST{u"BOX_FAST", u"box_fast"};
const SoundType SoundType::BOX_SLOW{u"BOX_SLOW", u"box_slow"};
const SoundType SoundType::BOX_SMOKE{u"BOX_SMOKE", u"box_smoke"};
const SoundType SoundType::HIT_1{u"HIT_1", u"hit_1"};
const SoundType SoundType::HIT_2{u"HIT_2", u"hit_2"};
const SoundType SoundType::HIT_3{u"HIT_3", u"hit_3"};
const SoundType SoundType::HIT_4{u"HIT_4", u"hit_4"};
const SoundType SoundType::MISS{u"MISS", u"miss"};
const SoundType SoundType::WRONG{u"WRONG", u"wrong"};
// The variants of the hit sound. A further variant needs its own row, an entry here and one in
// all().
const std::vector<const SoundType*> SoundType::HITS{&HIT_1, &HIT_2, &HIT_3, &HIT_4};

// Static for the same reason as the picture list, and also kept by hand.
std::initializer_list<const framework::AssetDescription*> SoundType::all() {
    static const std::initializer_list<const framework::AssetDescription*> rows{&SoundType::BELL, &SoundType::CAROUSEL_1, &SoundType::CAROUSEL_2, &SoundType::SWOOSH, &SoundType::BOX_FAST, &SoundType::BOX_SLOW, &SoundType::BOX_SMOKE, &SoundType::HIT_1, &SoundType::HIT_2, &SoundType::HIT_3, &SoundType::HIT_4, &SoundType::MISS, &SoundType::WRONG};
    return rows;
}

}  // namespace media

// A box kind keeps the address of its picture row. Three kinds share each picture, so the picture
// shows whether a box is good or bad but not which of the three it is.
const BoxType BoxType::TIME_ADD{u"TIME_ADD", TextureType::BOX_BAD};
// Elapsed time is what gets reduced, which leaves more of the game to play; hence the good picture
// here and the bad one for TIME_ADD.
const BoxType BoxType::TIME_SUB{u"TIME_SUB", TextureType::BOX_GOOD};
const BoxType BoxType::SLOW_DOWN{u"SLOW_DOWN", TextureType::BOX_GOOD};
const BoxType BoxType::SPEED_UP{u"SPEED_UP", TextureType::BOX_BAD};
const BoxType BoxType::HIT{u"HIT", TextureType::BOX_GOOD};
const BoxType BoxType::CLOUD{u"CLOUD", TextureType::BOX_BAD};
// Holds exactly the kinds built with BOX_GOOD, as BAD_BOXES holds those built with BOX_BAD. A kind
// put in the other list would no longer match its picture.
const std::vector<const BoxType*> BoxType::GOOD_BOXES{&HIT, &TIME_SUB, &SLOW_DOWN};
const std::vector<const BoxType*> BoxType::BAD_BOXES{&TIME_ADD, &SPEED_UP, &CLOUD};

}  // namespace velmoria::games::shooting_range
