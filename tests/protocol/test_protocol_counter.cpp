// The solution store and the placement shift of the round's given object.
#include "tests/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace velmoria::games::protocol::test::test_protocol_counter {
namespace {

using T = GameObjectType;
using Shift = std::array<float, 2>;

// Two sets of checks share the object types but no state. The first feeds tables of relations into
// a PositionCounter and compares the summed x and depth shift of one target, where each step is 15
// units. Nodes come from initRoots, so it has to run before computeShift, and countMiddleShifts
// then walks the recorded relations. The second fills an ObjectsController with types and
// positions, reads them back, and clears it.
TEST(ProtocolCounter, ShiftsSumAlongTheRecordedRelations) {
    struct Relation {
        const Preposition* preposition;
        const T* object;
        const T* reference;
        // Second reference, set for BETWEEN alone; the other prepositions pass null.
        const T* extra;
    };
    struct Case {
        const char* name;
        std::vector<Relation> relations;
        // These decide which way BETWEEN spreads its two references: 1 and 1 goes sideways, 2 and
        // 1 goes in depth.
        int32_t horizontal, vertical;
        const T* target;
        Shift expected;
    };
    const T *a = &T::ANGEL, *b = &T::BEAR, *c = &T::DOG, *d = &T::DEVIL;
    // Reading a chain against its direction flips each sign. With a RIGHT of b and b in FRONT of
    // d, the walk from d gives b's side -15 on x and +15 in depth, so {-15, 15}. A repeated
    // relation replaces the earlier one: LEFT then FRONT gives {0, -15}, not {-15, -15}.
    const Case cases[] = {
        {"no relations", {}, 0, 0, a, {0, 0}},
        {"left of, then behind", {{&Preposition::LEFT, a, b, nullptr}, {&Preposition::BEHIND, b, c, nullptr}}, 0, 0, a,
         {-15, 15}},
        {"the reference moves the other way", {{&Preposition::LEFT, a, b, nullptr}}, 0, 0, b, {15, 0}},
        {"between spreads sideways", {{&Preposition::BETWEEN, a, b, c}}, 1, 1, a, {0, 0}},
        {"between against the reference", {{&Preposition::BETWEEN, a, b, c}}, 1, 1, b, {15, 0}},
        {"between spreads in depth", {{&Preposition::BETWEEN, a, b, c}}, 2, 1, c, {0, -15}},
        {"the later relation to one reference wins",
         {{&Preposition::LEFT, a, b, nullptr}, {&Preposition::FRONT, a, b, nullptr}}, 0, 0, a, {0, -15}},
        {"on moves nothing", {{&Preposition::ON, a, b, nullptr}}, 0, 0, a, {0, 0}},
        {"a chain towards the target", {{&Preposition::RIGHT, a, b, nullptr}, {&Preposition::FRONT, b, d, nullptr}}, 0, 0,
         d, {-15, 15}},
    };
    for (const Case& k : cases) {
        PositionCounter counter;
        counter.initRoots({a, b, c, d});
        // Fed in table order, which the "later relation wins" case depends on.
        for (const Relation& r : k.relations)
            counter.computeShift(*r.preposition, *r.object, *r.reference, r.extra, k.horizontal, k.vertical);
        EXPECT_EQ(counter.countMiddleShifts(*k.target), k.expected) << k.name;
    }
    PositionCounter empty;
    empty.computeShift(Preposition::LEFT, *a, *b, nullptr, 0, 0);  // no node: logged, nothing kept
    EXPECT_TRUE(empty.getQueueMap().empty());
    EXPECT_EQ(empty.countMiddleShifts(*a), (Shift{0, 0}));
    // A cycle does not keep the walk going.
    PositionCounter cycle;
    cycle.initRoots({a, b});
    cycle.computeShift(Preposition::LEFT, *a, *b, nullptr, 0, 0);
    cycle.computeShift(Preposition::LEFT, *b, *a, nullptr, 0, 0);
    // Passing means returning at all; the shift of a cycle is not pinned down.
    cycle.countMiddleShifts(*a);
}

TEST(ProtocolCounter, SolutionKeepsOrderAndWalls) {
    ObjectsController controller;
    controller.addGameObjectTypeToSolution(T::MIRROR);
    controller.addPositionToSolution(T::BEAR, Preposition::BETWEEN, T::DOG);
    controller.addPositionToSolution(T::BEAR, Preposition::BETWEEN, T::ANGEL);
    // BEAR already has an entry from its positions, so this must neither add a second one nor drop
    // the two descriptions.
    controller.addGameObjectTypeToSolution(T::BEAR);
    controller.addPositionToSolution(T::MIRROR, Preposition::ON, WallType::LEFT_WALL);
    controller.addPositionToSolution(T::CHAIR, Preposition::ON, FurnitureType::MEDIUM_BIG_SHELF_LEFT);
    // MIRROR, BEAR and CHAIR: one entry per type, in order of first mention.
    ASSERT_EQ(controller.getSolution().size(), 3u);
    EXPECT_EQ(controller.getSolution()[0].first, &T::MIRROR);
    const auto& bear = *controller.getPositionDescriptionByGameObjectType(T::BEAR);
    ASSERT_EQ(bear.size(), 2u);
    EXPECT_EQ(bear[0].toString(), u"PRE: BETWEEN -> DOG");
    EXPECT_EQ(bear[1].toString(), u"PRE: BETWEEN -> ANGEL");
    EXPECT_TRUE(controller.isObjectOnWall(T::MIRROR));
    // ON alone is not enough: the chair stands on furniture, not on a wall.
    EXPECT_FALSE(controller.isObjectOnWall(T::CHAIR));
    EXPECT_TRUE(controller.isObjectOnWall(T::KIMONO));  // as it stands: drawn hanging whatever was recorded
    EXPECT_EQ(controller.getPositionDescriptionByGameObjectType(T::DOG), nullptr);
    controller.clearSolution();
    EXPECT_TRUE(controller.getSolution().empty());
    EXPECT_FALSE(controller.isObjectOnWall(T::MIRROR));
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_counter
