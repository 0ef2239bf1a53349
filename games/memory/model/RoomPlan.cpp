/*
 * Chooses the objects that stand in a memory room, gives each a spot, and picks further rows from
 * what is left over. selectRoomObjects draws rows with the seeded generator and asks RoomSpots for
 * a spot for each; the spot lists are shuffled once, on construction, and shrink as spots are
 * taken. Its `remaining` rows have the form that the two card choosers take as `candidates`. Those
 * choosers draw nothing at random: they walk the list in order and remove what they chose. Kinds,
 * difficulties and rows are matched by address, so a copy of one would match nothing.
 */
#include "games/memory/model/RoomPlan.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace velmoria::games::memory {

// The numbers are the numbered objects, all objects in the room, the confusing objects and the
// photo delay. The second must not be below the first, because the difference is the count of
// unnumbered objects: EASY gives 9 - 4 = 5, HARD 13 - 7 = 6.
const MemoryGameDifficulty MemoryGameDifficulty::EASY{u"EASY", GameDifficulty::EASY, 4, 9, 0, 5.0f};
const MemoryGameDifficulty MemoryGameDifficulty::MEDIUM{u"MEDIUM", GameDifficulty::MEDIUM, 5, 11, 4, 10.0f};
const MemoryGameDifficulty MemoryGameDifficulty::HARD{u"HARD", GameDifficulty::HARD, 7, 13, 4, 10.0f};
const MemoryGameDifficulty MemoryGameDifficulty::BONUS{u"BONUS", GameDifficulty::BONUS, 5, 11, 3, 15.0f};

const MemoryGameDifficulty& MemoryGameDifficulty::forGameDifficulty(const GameDifficulty& difficulty) {
    for (const MemoryGameDifficulty* row : values())
        if (row->gameDifficulty_ == &difficulty) return *row;
    throw ruv::ArgumentError(u"No memory game difficulty for " + difficulty.name());
}

namespace {

const char16_t* const kTag = u"AbstractObjectPositioner";

// The pair of log lines for a kind that has run out of spots, one per coordinate; for some kinds
// the two wordings differ.
struct Missing {
    const char16_t* x;
    const char16_t* y;
};

// FREE has no test of its own and gets the last pair. FIXED does not reach this function, because
// take answers such rows before it looks at a list.
Missing missingTexts(const PositionPlacement& placement) {
    if (&placement == &PositionPlacement::LEFT_WALL)
        return {u"There is not enought left wall positions! Still remains some objects without position.",
                u"There is not enought left wall positions! Still remains some objects without position."};
    if (&placement == &PositionPlacement::RIGHT_WALL)
        return {u"There is not enought right wall positions! Still remains some objects without position.",
                u"There is not enought right wall positions! Still remains some objects without position."};
    if (&placement == &PositionPlacement::BIG_OBJECT)
        return {u"There is not enought big objects positions! Still remains some objects without position.",
                u"There is not enought big object positions! Still remains some objects without position."};
    if (&placement == &PositionPlacement::SPECIAL)
        return {u"There is not enought special positions! Still remains some objects without position.",
                u"There is not enought special positions! Still remains some objects without position."};
    if (&placement == &PositionPlacement::ON_THE_SHELF)
        return {u"There is not enought on the shelf positions! Still remains some objects without position.",
                u"There is not enought on the shelf positions! Still remains some objects without position."};
    return {u"There is not enought free positions! Still remains some objects without position.",
            u"There is not enought positions! Still remains some objects without position."};
}

// Kinds without a cap: no maximum is looked up for them, and a numbered object of such a kind asks
// for no matching card.
bool isUnlimited(const PositionPlacement& placement) {
    return &placement == &PositionPlacement::FREE || &placement == &PositionPlacement::FIXED;
}

int32_t countOf(const std::vector<PlacedObject>& objects, const PositionPlacement& placement) {
    int32_t n = 0;
    for (const PlacedObject& o : objects)
        if (&o.row->getPlacement() == &placement) ++n;
    return n;
}

}  // namespace

// The lists are shuffled one after another in the order the members are declared, so reordering
// the members changes which draws each list gets when a test fixes them.
RoomSpots::RoomSpots(const GameDifficulty& difficulty)
    : free_(Positions::getListOfShuffledPositions(difficulty, PositionPlacement::FREE)),
      leftWall_(Positions::getListOfShuffledPositions(difficulty, PositionPlacement::LEFT_WALL)),
      rightWall_(Positions::getListOfShuffledPositions(difficulty, PositionPlacement::RIGHT_WALL)),
      bigObjects_(Positions::getListOfShuffledPositions(difficulty, PositionPlacement::BIG_OBJECT)),
      special_(Positions::getListOfShuffledPositions(difficulty, PositionPlacement::SPECIAL)),
      onTheShelf_(Positions::getListOfShuffledPositions(difficulty, PositionPlacement::ON_THE_SHELF)) {}

// Null stands for FIXED, whose rows bring their own coordinates and use up no spot. A new kind
// without a branch here would be handled as FIXED too.
std::vector<const Positions*>* RoomSpots::listOf(const PositionPlacement& placement) {
    if (&placement == &PositionPlacement::LEFT_WALL) return &leftWall_;
    if (&placement == &PositionPlacement::RIGHT_WALL) return &rightWall_;
    if (&placement == &PositionPlacement::BIG_OBJECT) return &bigObjects_;
    if (&placement == &PositionPlacement::SPECIAL) return &special_;
    if (&placement == &PositionPlacement::ON_THE_SHELF) return &onTheShelf_;
    if (&placement == &PositionPlacement::FREE) return &free_;
    return nullptr;
}

bool RoomSpots::take(const GameObjects& row, int32_t& x, int32_t& y) {
    const PositionPlacement& placement = row.getPlacement();
    std::vector<const Positions*>* list = listOf(placement);
    if (list == nullptr) {
        x = static_cast<int32_t>(row.getFixedPositionX());
        y = static_cast<int32_t>(row.getFixedPositionY());
        return true;
    }
    if (list->empty()) {
        const Missing texts = missingTexts(placement);
        shell::Log::err(ruv::String(kTag), ruv::String(texts.x));
        shell::Log::err(ruv::String(kTag), ruv::String(texts.y));
        // Both outputs are written on failure as well, so the caller ends up with 0, 0 and not
        // with stale values.
        x = 0;
        y = 0;
        return false;
    }
    x = list->front()->getX();
    y = list->front()->getY();
    // Dropping the head keeps the next object of this kind off the same spot, and the rest stay in
    // their shuffled order.
    list->erase(list->begin());
    return true;
}

RoomSelection selectRoomObjects(const MemoryGameDifficulty& difficulty, RoomSpots& spots,
                                framework::VelmoriaRandom& random) {
    const GameDifficulty& gameDifficulty = difficulty.getGameDifficulty();
    std::vector<const GameObjects*> candidates = GameObjects::getGameObjecsForGameDifficulty(gameDifficulty);
    // Refused rows are set aside and not put back into the draw. The counts only grow during the
    // selection, so a row over its maximum could not be accepted later.
    std::vector<const GameObjects*> rejected;
    RoomSelection result;

    // Fills the slots of one list; `limitCount` counts the kind among every accepted object.
    auto fill = [&](std::vector<PlacedObject>& into, int32_t slots) {
        // `slots` is the size the list should reach, not a number to add. A refused row leaves the
        // size unchanged, but every pass removes one candidate, so the loop ends even if all are
        // refused.
        while (static_cast<int32_t>(into.size()) < slots) {
            if (candidates.empty()) {
                shell::Log::err(ruv::String(kTag), ruv::String(u"No objects left to fill the room."));
                return;
            }
            // The empty check above guarantees a bound of at least 1 for the draw.
            const auto index = static_cast<size_t>(random.nextInt(static_cast<int32_t>(candidates.size())));
            const GameObjects* row = candidates[index];
            // Erasing in place keeps the other candidates in table order. Swapping with the last
            // one would change both `remaining` and the rows that later draws hit for the same
            // seed.
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
            const PositionPlacement& placement = row->getPlacement();
            const int32_t held = countOf(result.others, placement) + countOf(result.selected, placement);
            // With a maximum of 2 and one such row already among the others, one more can be
            // numbered and the next is refused.
            if (!isUnlimited(placement) && held >= row->getMaximumOfObjectPlacements(gameDifficulty)) {
                rejected.push_back(row);
                continue;
            }
            PlacedObject placed{row, 0, 0};
            // An object that finds no spot is still placed, at 0, 0; it is only counted here, so
            // the list sizes do not depend on the spots.
            if (!spots.take(*row, placed.x, placed.y)) ++result.missingPositions;
            into.push_back(placed);
        }
    };
    // The unnumbered objects go first and so have first claim on limited kinds and spots. For EASY
    // this fills 5, then the next call fills 4. Swapping the calls would give another room for the
    // same seed.
    fill(result.others, difficulty.getNumberOfObjectsOnScene() - difficulty.getNumberOfSelectedObjects());
    fill(result.selected, difficulty.getNumberOfSelectedObjects());
    candidates.insert(candidates.end(), rejected.begin(), rejected.end());
    result.remaining = std::move(candidates);
    return result;
}

}  // namespace velmoria::games::memory

namespace velmoria::games::memory {

std::vector<const PositionPlacement*> findNeededPositions(const std::vector<const GameObjects*>& selected) {
    std::vector<const PositionPlacement*> needed;
    for (const GameObjects* row : selected) {
        // A null entry ends the scan, so rows behind it are ignored.
        if (row == nullptr) break;
        const PositionPlacement* p = &row->getPlacement();
        if (isUnlimited(*p)) continue;
        // Kinds keep the order of their first use: LEFT_WALL, FREE, SPECIAL, LEFT_WALL gives
        // LEFT_WALL, SPECIAL.
        if (std::find(needed.begin(), needed.end(), p) == needed.end()) needed.push_back(p);
    }
    return needed;
}

namespace {

// One candidate per needed kind, while slots remain; `removeAtOnce` drops each chosen row
// from the candidates as it is taken.
void firstPass(const std::vector<const GameObjects*>& selected, std::vector<const GameObjects*>& candidates,
               int32_t slots, bool removeAtOnce, std::vector<const GameObjects*>& chosen) {
    // A kind that no candidate has is passed over, and its slot stays open for the caller's own
    // filling.
    for (const PositionPlacement* placement : findNeededPositions(selected)) {
        if (static_cast<int32_t>(chosen.size()) >= slots) return;
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (&(*it)->getPlacement() == placement) {
                chosen.push_back(*it);
                // Erasing invalidates `it`, so the break has to follow at once. Without the erase
                // a row still cannot be chosen twice here, since each kind comes up once.
                if (removeAtOnce) candidates.erase(it);
                break;
            }
    }
}

void removeChosen(std::vector<const GameObjects*>& candidates, const std::vector<const GameObjects*>& chosen) {
    for (const GameObjects* row : chosen) {
        auto it = std::find(candidates.begin(), candidates.end(), row);
        // A row that is no longer among the candidates is skipped without complaint.
        if (it != candidates.end()) candidates.erase(it);
    }
}

}  // namespace

std::vector<const GameObjects*> chooseConfusingObjects(const std::vector<const GameObjects*>& selected,
                                                       std::vector<const GameObjects*>& candidates, int32_t slots) {
    std::vector<const GameObjects*> chosen;
    firstPass(selected, candidates, slots, false, chosen);
    // The size can be read once because nothing is erased until removeChosen runs after the loop.
    const auto size = static_cast<int32_t>(candidates.size());
    for (int32_t i = 0; i < size && static_cast<int32_t>(chosen.size()) < slots; ++i) {
        const GameObjects* row = candidates[static_cast<size_t>(i)];
        // A row taken for its kind stays in the list (it counts for the tail) but is not
        // taken twice: two cards of one object would make one of them always wrong.
        if (std::find(chosen.begin(), chosen.end(), row) != chosen.end()) continue;
        const int32_t open = slots - static_cast<int32_t>(chosen.size());
        // With 6 candidates and 3 open slots, rows 0 to 2 are taken only if FREE or FIXED. If none
        // was, at i = 3 there are 6 - 3 = 3 rows left for 3 slots, and from then on any kind is
        // accepted.
        if (isUnlimited(row->getPlacement()) || size - i <= open) chosen.push_back(row);
    }
    removeChosen(candidates, chosen);
    return chosen;
}

BonusChoice chooseBonusObjects(const MemoryGameDifficulty& difficulty, const std::vector<const GameObjects*>& room,
                               const std::vector<const GameObjects*>& selected,
                               std::vector<const GameObjects*>& candidates, int32_t confusingSlots,
                               int32_t extraSlots) {
    BonusChoice choice;
    // Chosen rows are removed at once, so the scan below cannot offer them again as an extra
    // object or a second card.
    firstPass(selected, candidates, confusingSlots, true, choice.confusing);
    const GameDifficulty& gameDifficulty = difficulty.getGameDifficulty();
    // Counts the extras chosen so far as well as the room: with a maximum of 2 and one in the
    // room, the first extra of that kind fits and a second does not.
    auto held = [&](const PositionPlacement& placement) {
        int32_t n = 0;
        for (const GameObjects* row : room)
            if (&row->getPlacement() == &placement) ++n;
        for (const GameObjects* row : choice.extra)
            if (&row->getPlacement() == &placement) ++n;
        return n;
    };
    // Removal waits until the scan is over, because erasing from `candidates` inside the loop
    // would invalidate its iterators.
    std::vector<const GameObjects*> taken;
    for (const GameObjects* row : candidates) {
        // Until the extras are complete, no row goes to the confusing slots; one refused for its
        // maximum is passed over and stays in `candidates`. With two extra slots and two FREE rows
        // in front, the scan turns to confusing objects at the third row.
        if (static_cast<int32_t>(choice.extra.size()) < extraSlots) {
            const PositionPlacement& placement = row->getPlacement();
            if (isUnlimited(placement) || held(placement) < row->getMaximumOfObjectPlacements(gameDifficulty)) {
                choice.extra.push_back(row);
                taken.push_back(row);
            }
            continue;
        }
        if (static_cast<int32_t>(choice.confusing.size()) >= confusingSlots) break;
        // No kind is checked here, since these rows become cards and take no spot in the room.
        choice.confusing.push_back(row);
        taken.push_back(row);
    }
    removeChosen(candidates, taken);
    return choice;
}

}  // namespace velmoria::games::memory
