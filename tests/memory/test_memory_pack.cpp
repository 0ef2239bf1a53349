// The generated pack's memory pictures read by Pillow (a decoder no one here wrote): the
// objects are large enough to recognise in the room, no two objects of one room look
// alike, and every raised spot of the spot table and every fixed object stands on a
// shelf of the room's picture.
#include "games/memory/model/GameObjects.h"
#include "games/memory/model/Positions.h"
#include "tests/runes/pack_check_support.h"

#include "app/model/definitions/GameDifficulty.h"

#include <gtest/gtest.h>

#include <map>

namespace memory_pack_test {

using namespace velmoria::games::memory;

// The smallest object is drawn 56 pixels across; its visible part must keep most of it.
constexpr int MIN_VISIBLE_SIDE = 48;
constexpr int FLOOR_SPOT_MAX_Y = 50;

std::string folder(const velmoria::model::definitions::GameDifficulty& d) { return d.name().toLowerCase().toUtf8(); }

TEST(MemoryPack, ObjectsAreLargeAndDistinctAndRaisedSpotsStandOnShelves) {
    std::map<std::string, std::string> rooms;
    std::string spots;
    for (const GameObjects* row : GameObjects::values()) {
        std::string& room = rooms[folder(row->getGameDifficulty())];
        room += (room.empty() ? "" : ",") + row->getAssetPath().toUtf8();
        if (&row->getPlacement() == &PositionPlacement::FIXED && row->getFixedPositionY() > FLOOR_SPOT_MAX_Y)
            spots += (spots.empty() ? "" : ";") + folder(row->getGameDifficulty()) + ":" +
                     std::to_string(static_cast<int>(row->getFixedPositionX())) + ":" +
                     std::to_string(static_cast<int>(row->getFixedPositionY())) + ":40";
    }
    int raised = 0;
    for (const Positions* spot : Positions::values()) {
        const PositionPlacement& kind = spot->getPlacement();
        if (spot->getY() <= FLOOR_SPOT_MAX_Y ||
            (&kind != &PositionPlacement::FREE && &kind != &PositionPlacement::ON_THE_SHELF &&
             &kind != &PositionPlacement::BIG_OBJECT))
            continue;
        spots += ";" + folder(spot->getGameDifficulty()) + ":" + std::to_string(spot->getX()) + ":" +
                 std::to_string(spot->getY()) + ":40";
        ++raised;
    }
    ASSERT_GT(raised, 30);
    std::string objects;
    for (const auto& [difficulty, names] : rooms) objects += (objects.empty() ? "" : ";") + names;
    ASSERT_EQ(rooms.size(), 4u);
    const auto check = reaction_test::runPackCheck("tests/memory/check_memory_pack.py",
                                                   std::to_string(MIN_VISIBLE_SIDE) + " '" + objects + "' '" + spots + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "ok\n");
}

}  // namespace memory_pack_test
