/*
 * Keeps the two tables that decide where objects may stand: the placements with a maximum per
 * difficulty, and the spots with their coordinates. A spot names one difficulty and one placement,
 * and getListOfShuffledPositions uses that pair to pick the spots of a room and mix their order.
 * GameObjects rows name the same placements, so the placement is the link between an object, its
 * spots and its maximum. Both lookups compare addresses, so callers must pass the constants
 * themselves and not copies.
 */
#include "games/memory/model/Positions.h"

#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Throwable.h"


namespace velmoria::games::memory {

// Declared first: the spots below point at these rows.
const PositionPlacement PositionPlacement::FREE{u"FREE", 9, 11, 13, 11};
// Has the same numbers as FREE, but no spot below is FIXED: such objects carry their own
// coordinates in GameObjects.
const PositionPlacement PositionPlacement::FIXED{u"FIXED", 9, 11, 13, 11};
// Read as easy, medium, hard and bonus, the numbers stay within the LEFT_WALL spots below: 2 of 4,
// 2 of 3, 1 of 1 and 3 of 3. Where the two are equal, raising a maximum needs a further spot.
const PositionPlacement PositionPlacement::LEFT_WALL{u"LEFT_WALL", 2, 2, 1, 3};
const PositionPlacement PositionPlacement::RIGHT_WALL{u"RIGHT_WALL", 1, 1, 1, 1};
// The only number above zero matches the two big spots, which are both in the bonus room.
const PositionPlacement PositionPlacement::BIG_OBJECT{u"BIG_OBJECT", 0, 0, 0, 2};
const PositionPlacement PositionPlacement::SPECIAL{u"SPECIAL", 1, 0, 0, 0};
const PositionPlacement PositionPlacement::ON_THE_SHELF{u"ON_THE_SHELF", 1, 0, 0, 0};

// The difficulty is matched by identity. Anything but the four constants is logged and gives 0,
// the same answer as for a placement the room does not have, so only the log tells the two cases
// apart.
int32_t PositionPlacement::getMaxForDifficulty(const GameDifficulty& difficulty) const {
    if (&difficulty == &GameDifficulty::EASY) return maxEasy_;
    if (&difficulty == &GameDifficulty::MEDIUM) return maxMedium_;
    if (&difficulty == &GameDifficulty::HARD) return maxHard_;
    if (&difficulty == &GameDifficulty::BONUS) return maxBonus_;
    shell::Log::err(ruv::Class::of<PositionPlacement>(), u"Unknown game difficulty!");
    return 0;
}

// The pointer is only compared with the rows and not followed, so null or a foreign pointer ends
// in the log and 0. A known row hands over to getMaxForDifficulty, which can itself log and return
// 0 for an unknown difficulty.
int32_t PositionPlacement::getMaximum(const PositionPlacement* placement, const GameDifficulty& difficulty) {
    for (const PositionPlacement* row : values())
        if (row == placement) return row->getMaxForDifficulty(difficulty);
    shell::Log::err(ruv::String(u"PositionPlacement"), ruv::String(u"Unknown PositionPlacement!"));
    return 0;
}

// The two numbers are x and y, with y growing upwards: EASY_FIVE at 250, 225 lies 150 above
// EASY_THREE at 250, 75. The lookup reads only the difficulty and placement of a row, so the
// numbering in the names has no effect on which spots are found.
const Positions Positions::EASY_ONE{u"EASY_ONE", 180, 35, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_TWO{u"EASY_TWO", 240, 30, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_THREE{u"EASY_THREE", 250, 75, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_FOUR{u"EASY_FOUR", 320, 35, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_FIVE{u"EASY_FIVE", 250, 225, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_SIX{u"EASY_SIX", 420, 155, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_SEVEN{u"EASY_SEVEN", 520, 185, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_EIGHT{u"EASY_EIGHT", 560, 30, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_NINE{u"EASY_NINE", 620, 45, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_TEN{u"EASY_TEN", 740, 315, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_ELEVEN{u"EASY_ELEVEN", 830, 170, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_TWELVE{u"EASY_TWELVE", 920, 165, GameDifficulty::EASY, PositionPlacement::FREE};
const Positions Positions::EASY_LEFT_WALL_1{u"EASY_LEFT_WALL_1", 50, 155, GameDifficulty::EASY, PositionPlacement::LEFT_WALL};
const Positions Positions::EASY_LEFT_WALL_2{u"EASY_LEFT_WALL_2", 130, 235, GameDifficulty::EASY, PositionPlacement::LEFT_WALL};
const Positions Positions::EASY_LEFT_WALL_3{u"EASY_LEFT_WALL_3", 70, 335, GameDifficulty::EASY, PositionPlacement::LEFT_WALL};
const Positions Positions::EASY_LEFT_WALL_4{u"EASY_LEFT_WALL_4", 230, 325, GameDifficulty::EASY, PositionPlacement::LEFT_WALL};
const Positions Positions::EASY_RIGHT_WALL_1{u"EASY_RIGHT_WALL_1", 910, 325, GameDifficulty::EASY, PositionPlacement::RIGHT_WALL};
// The two SPECIAL spots lie only 20 apart across and 5 in height, so they are alternatives for one
// object rather than room for two; no SPECIAL maximum is above 1.
const Positions Positions::EASY_SPECIAL_1{u"EASY_SPECIAL_1", 390, 60, GameDifficulty::EASY, PositionPlacement::SPECIAL};
const Positions Positions::EASY_SPECIAL_2{u"EASY_SPECIAL_2", 370, 65, GameDifficulty::EASY, PositionPlacement::SPECIAL};
// The only shelf spot in any room, so the lookup returns it alone and without a random draw.
const Positions Positions::EASY_ON_THE_SHELF{u"EASY_ON_THE_SHELF", 815, 305, GameDifficulty::EASY, PositionPlacement::ON_THE_SHELF};
const Positions Positions::MEDIUM_ONE{u"MEDIUM_ONE", 200, 30, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_TWO{u"MEDIUM_TWO", 130, 115, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_THREE{u"MEDIUM_THREE", 280, 235, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_FOUR{u"MEDIUM_FOUR", 310, 30, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_FIVE{u"MEDIUM_FIVE", 350, 145, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_SIX{u"MEDIUM_SIX", 400, 35, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_SEVEN{u"MEDIUM_SEVEN", 380, 230, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_EIGHT{u"MEDIUM_EIGHT", 460, 165, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_NINE{u"MEDIUM_NINE", 500, 30, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_TEN{u"MEDIUM_TEN", 730, 55, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_ELEVEN{u"MEDIUM_ELEVEN", 680, 30, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_TWELVE{u"MEDIUM_TWELVE", 785, 225, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_THIRTEEN{u"MEDIUM_THIRTEEN", 850, 125, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_FOURTEEN{u"MEDIUM_FOURTEEN", 780, 310, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_FIVETEEN{u"MEDIUM_FIVETEEN", 870, 255, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_SIXNTEEN{u"MEDIUM_SIXNTEEN", 870, 335, GameDifficulty::MEDIUM, PositionPlacement::FREE};
const Positions Positions::MEDIUM_LEFT_WALL_1{u"MEDIUM_LEFT_WALL_1", 40, 265, GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL};
const Positions Positions::MEDIUM_LEFT_WALL_2{u"MEDIUM_LEFT_WALL_2", 80, 405, GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL};
const Positions Positions::MEDIUM_LEFT_WALL_3{u"MEDIUM_LEFT_WALL_3", 210, 295, GameDifficulty::MEDIUM, PositionPlacement::LEFT_WALL};
// Ends in 3, yet it is the medium room's only RIGHT_WALL spot.
const Positions Positions::MEDIUM_RIGHT_WALL_3{u"MEDIUM_RIGHT_WALL_3", 610, 245, GameDifficulty::MEDIUM, PositionPlacement::RIGHT_WALL};
// The hard room has seventeen FREE spots for fourteen FREE rows in GameObjects, so at least three
// stay empty even with all of those objects out.
const Positions Positions::HARD_ONE{u"HARD_ONE", 35, 185, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_TWO{u"HARD_TWO", 170, 210, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_THREE{u"HARD_THREE", 180, 30, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_FOUR{u"HARD_FOUR", 300, 65, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_FIVE{u"HARD_FIVE", 110, 165, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_SIX{u"HARD_SIX", 390, 110, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_SEVEN{u"HARD_SEVEN", 500, 160, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_EIGHT{u"HARD_EIGHT", 470, 240, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_NINE{u"HARD_NINE", 580, 255, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_TEN{u"HARD_TEN", 540, 30, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_ELEVEN{u"HARD_ELEVEN", 630, 155, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_TWELVE{u"HARD_TWELVE", 640, 45, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_THIRTEEN{u"HARD_THIRTEEN", 670, 115, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_FOURTEEN{u"HARD_FOURTEEN", 450, 35, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_FIVETEEN{u"HARD_FIVETEEN", 525, 110, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_SIXTEEN{u"HARD_SIXTEEN", 715, 200, GameDifficulty::HARD, PositionPlacement::FREE};
const Positions Positions::HARD_SEVENTEEN{u"HARD_SEVENTEEN", 740, 30, GameDifficulty::HARD, PositionPlacement::FREE};
// LEFT_WALL works as a matching key here and sets no coordinate: this spot has x 900, to the right
// of all the hard FREE spots, and the RIGHT_WALL spot after it has x 70. Moving an object from one
// wall placement to the other therefore moves it across the room.
const Positions Positions::HARD_LEFT_WALL{u"HARD_LEFT_WALL", 900, 255, GameDifficulty::HARD, PositionPlacement::LEFT_WALL};
const Positions Positions::HARD_RIGHT_WALL{u"HARD_RIGHT_WALL", 70, 285, GameDifficulty::HARD, PositionPlacement::RIGHT_WALL};
const Positions Positions::BONUS_ONE{u"BONUS_ONE", 450, 30, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_TWO{u"BONUS_TWO", 405, 70, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_THREE{u"BONUS_THREE", 480, 235, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_FOUR{u"BONUS_FOUR", 510, 130, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_FIVE{u"BONUS_FIVE", 560, 35, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_SIX{u"BONUS_SIX", 560, 235, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_SEVEN{u"BONUS_SEVEN", 560, 140, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_EIGHT{u"BONUS_EIGHT", 645, 165, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_NINE{u"BONUS_NINE", 620, 245, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_TEN{u"BONUS_TEN", 700, 35, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_ELEVEN{u"BONUS_ELEVEN", 800, 145, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_TWELVE{u"BONUS_TWELVE", 835, 215, GameDifficulty::BONUS, PositionPlacement::FREE};
const Positions Positions::BONUS_LEFT_WALL_1{u"BONUS_LEFT_WALL_1", 100, 255, GameDifficulty::BONUS, PositionPlacement::LEFT_WALL};
const Positions Positions::BONUS_LEFT_WALL_2{u"BONUS_LEFT_WALL_2", 300, 255, GameDifficulty::BONUS, PositionPlacement::LEFT_WALL};
const Positions Positions::BONUS_LEFT_WALL_3{u"BONUS_LEFT_WALL_3", 810, 315, GameDifficulty::BONUS, PositionPlacement::LEFT_WALL};
// 45 lower than the drawn room asked: the wall pictures (80 high) stay under the phone's view top (486).
const Positions Positions::BONUS_RIGHT_WALL{u"BONUS_RIGHT_WALL", 830, 400, GameDifficulty::BONUS, PositionPlacement::RIGHT_WALL};
const Positions Positions::BONUS_BIG_OBJECT_1{u"BONUS_BIG_OBJECT_1", 330, 65, GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT};
const Positions Positions::BONUS_BIG_OBJECT_2{u"BONUS_BIG_OBJECT_2", 160, 55, GameDifficulty::BONUS, PositionPlacement::BIG_OBJECT};

std::vector<const Positions*> Positions::getListOfShuffledPositions(const GameDifficulty& difficulty,
                                                                    const PositionPlacement& placement) {
    std::vector<const Positions*> collected;
    for (const Positions* row : values())
        if (row->placement_ == &placement && row->gameDifficulty_ == &difficulty) collected.push_back(row);
    // With one spot or none there is nothing to mix, so the list goes back as it is and no random
    // number is used up. Empty is the normal answer for FIXED, and for BIG_OBJECT outside the
    // bonus room.
    if (collected.size() < 2) return collected;
    std::vector<const Positions*> result;
    result.reserve(collected.size());
    // Each round moves one random spot from the remaining ones to the result, so no spot appears
    // twice and none is lost. With A, B, C and draws 1, 1, 0 the result is B, C, A. The bound
    // shrinks with the list, and nextInt must stay below it or the access would run past the end.
    // The last round still draws, with bound 1.
    while (!collected.empty()) {
        const auto index = static_cast<size_t>(MemoryRandom::nextInt(static_cast<int32_t>(collected.size())));
        result.push_back(collected[index]);
        collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The caller gets its own list, but the pointers lead to the static rows and must not be
    // deleted.
    return result;
}

}  // namespace velmoria::games::memory
