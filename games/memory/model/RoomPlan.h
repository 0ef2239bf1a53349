#pragma once
// The memory game's difficulty rows, and the choice of a room's objects and their spots:
// which rows stand in the room, which of them are numbered, and where each stands.

#include "games/memory/model/GameObjects.h"

#include <cstdint>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::memory {

class MemoryGameDifficulty : public ruv::Enum<MemoryGameDifficulty> {
public:
    static const MemoryGameDifficulty EASY, MEDIUM, HARD, BONUS;

    // ArgumentError for a difficulty without a row (the tutorial).
    static const MemoryGameDifficulty& forGameDifficulty(const GameDifficulty& difficulty);

    const GameDifficulty& getGameDifficulty() const noexcept { return *gameDifficulty_; }
    int32_t getNumberOfSelectedObjects() const noexcept { return selected_; }
    int32_t getNumberOfObjectsOnScene() const noexcept { return onScene_; }
    int32_t getNumberOfConfusingObjects() const noexcept { return confusing_; }
    float getPhotoDelay() const noexcept { return photoDelay_; }

private:
    MemoryGameDifficulty(const char16_t* name, const GameDifficulty& difficulty, int32_t selected, int32_t onScene,
                         int32_t confusing, float photoDelay)
        : Enum(name), gameDifficulty_(&difficulty), selected_(selected), onScene_(onScene), confusing_(confusing),
          photoDelay_(photoDelay) {}
    const GameDifficulty* gameDifficulty_;
    int32_t selected_, onScene_, confusing_;
    float photoDelay_;
};

// One object of the room: its row and its place from the scene's left edge and inner bottom.
struct PlacedObject {
    const GameObjects* row;
    int32_t x, y;
    bool operator==(const PlacedObject&) const = default;
};

struct RoomSelection {
    std::vector<PlacedObject> others;
    // Entry k carries number card k + 1.
    std::vector<PlacedObject> selected;
    // The difficulty's rows not placed: the never drawn in table order, then the refused in
    // the order they were refused.
    std::vector<const GameObjects*> remaining;
    // Objects that found no spot of their kind (each also logged); the tables keep it 0.
    int32_t missingPositions = 0;
};

// The room's spots of one game, one shuffled list per kind; the head is the next free spot.
class RoomSpots {
public:
    explicit RoomSpots(const GameDifficulty& difficulty);

    // The spot the row takes (its own coordinates for FIXED rows), consumed; false with a
    // logged error when its kind has no spot left.
    bool take(const GameObjects& row, int32_t& x, int32_t& y);

private:
    std::vector<const Positions*>* listOf(const PositionPlacement& placement);
    std::vector<const Positions*> free_, leftWall_, rightWall_, bigObjects_, special_, onTheShelf_;
};

// Draws the room's other objects, then its numbered ones, from the game's seeded generator;
// a row of a limited kind is refused once the room holds the kind's maximum. Stops early,
// logged, if the candidates run out.
RoomSelection selectRoomObjects(const MemoryGameDifficulty& row, RoomSpots& spots,
                                framework::VelmoriaRandom& random);

}  // namespace velmoria::games::memory

namespace velmoria::games::memory {

// The placement kinds the numbered objects need, in card order, each once; FREE and FIXED
// are left out (any object may take their spots).
std::vector<const PositionPlacement*> findNeededPositions(const std::vector<const GameObjects*>& selected);

// The confusing objects of the card strip, chosen from what the room left over: first one
// per kind a numbered object needs, then FREE or FIXED rows, taking any row once the rows
// left are no more than the open slots. The chosen rows leave `candidates` afterwards.
std::vector<const GameObjects*> chooseConfusingObjects(const std::vector<const GameObjects*>& selected,
                                                       std::vector<const GameObjects*>& candidates, int32_t slots);

struct BonusChoice {
    std::vector<const GameObjects*> confusing;
    // The two objects that appear in the room after the photograph.
    std::vector<const GameObjects*> extra;
};

// As chooseConfusingObjects, but after the first pass two new room objects are chosen
// (a limited kind only while the room holds fewer than its maximum), and only then the
// remaining confusing slots are filled. `room` holds every placed row (others and numbered).
BonusChoice chooseBonusObjects(const MemoryGameDifficulty& difficulty, const std::vector<const GameObjects*>& room,
                               const std::vector<const GameObjects*>& selected,
                               std::vector<const GameObjects*>& candidates, int32_t confusingSlots, int32_t extraSlots);

}  // namespace velmoria::games::memory
