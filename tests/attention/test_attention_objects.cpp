// The scene objects' geometry: the two contact tests at their edges, the balloon table
// and the size an object takes from its row or its picture.
#include "games/attention/actors/BalloonPositionDefinition.h"
#include "games/attention/model/GameObjectDefinition.h"
#include "games/attention/scene/DetectiveContact.h"

#include <gtest/gtest.h>

namespace attention_objects_test {

using namespace velmoria::games::attention;
using O = GameObjectDefinition;

// The detective as the easy scene places him: x 50, 130 x 180, feet at 215.
constexpr DetectiveContact::Rect detective{50, 215, 130, 180};

// Both tests take the object's lower left corner and size. The detective spans x 50 to 180 and y
// 215 to 395, so every number in the table depends on that rectangle and must move with it.
TEST(AttentionContact, EdgesOfTheStrictAndFavoredTests) {
    struct Case {
        const char* what;
        float x, y, w, h;
        // In this table a favored contact is also a strict one, never the other way round.
        bool strict, favored;
    };
    // Each row after the first moves the object along one axis and keeps the other well inside, so
    // a failure points to one edge. Strict counts touching edges: x -5 plus 55 ends exactly at 50.
    // Favored needs 40 of overlap sideways (35 + 55 - 50) and 27 in height (395 - 368, or 187 + 55
    // - 215), with both limits included.
    const std::vector<Case> cases{
        {"inside", 100, 250, 55, 55, true, true},
        {"touching his right edge", 180, 250, 55, 55, true, false},
        {"just right of him", 180.5f, 250, 55, 55, false, false},
        {"touching his left edge", -5, 250, 55, 55, true, false},
        {"just left of him", -5.5f, 250, 55, 55, false, false},
        {"reaching exactly 40 in from the right", 140, 250, 55, 55, true, true},
        {"reaching 39 in from the right", 141, 250, 55, 55, true, false},
        {"reaching exactly 40 in from the left", 35, 250, 55, 55, true, true},
        {"reaching 39 in from the left", 34, 250, 55, 55, true, false},
        {"sitting on his head", 100, 395, 55, 55, true, false},
        {"27 below his top", 100, 368, 55, 55, true, true},
        {"26 below his top", 100, 369, 55, 55, true, false},
        {"under his feet", 100, 160, 55, 55, true, false},
        {"27 above his feet", 100, 187, 55, 55, true, true},
        {"just below his feet", 100, 159, 55, 55, false, false},
        {"above him", 100, 395.5f, 55, 55, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectiveContact::strict(detective, c.x, c.y, c.w, c.h), c.strict) << c.what;
        EXPECT_EQ(DetectiveContact::favored(detective, c.x, c.y, c.w, c.h), c.favored) << c.what;
    }
}

// Walks every kind, so a new one that gets a balloon row fails here until it is added to the
// condition.
TEST(AttentionBalloons, OnlyBonusEvidenceHangsFromBalloons) {
    for (const O* kind : O::values()) {
        const BalloonPositionDefinition* row = BalloonPositionDefinition::getOffsetDefinitionForObjectDefinition(*kind);
        if (kind == &O::BAG || kind == &O::KEY || kind == &O::DOCUMENTS) {
            // An assertion that ends the test, because the next check dereferences the row.
            ASSERT_NE(row, nullptr) << kind->name().toUtf8();
            // Compares addresses: the row must refer to the shared definition itself, not to a
            // copy of it.
            EXPECT_EQ(&row->getObjectDefinition(), kind);
        } else {
            EXPECT_EQ(row, nullptr) << kind->name().toUtf8();
        }
    }
    EXPECT_EQ(&BalloonPositionDefinition::DOCUMENTS.getBalloonObjectDefinition(), &O::BALLOONS);
    EXPECT_EQ(&BalloonPositionDefinition::KEY.getBalloonObjectDefinition(), &O::BALLOON);
}

// Without a size in its row, an object gets its picture scaled until the longer side is 55,
// keeping the proportions. Small pictures grow too: 30 x 60 is scaled by 55/60 to 27.5 x 55.
TEST(AttentionObjectSize, PreferredSizeOrPictureFittedTo55) {
    struct Case {
        const O* row;
        // The picture's size, followed by the size expected for the object.
        float w, h;
        float width, height;
    };
    const std::vector<Case> cases{
        {&O::KEY, 40, 40, 55, 55},       // square picture
        {&O::KEY, 110, 55, 55, 27.5f},   // wide: 55 wide
        {&O::KEY, 30, 60, 27.5f, 55},    // tall: 55 high
        {&O::BANANA, 10, 300, 60, 35},   // the row's size wins
        {&O::BOMB, 200, 100, 55, 27.5f}, // an obstacle without one
    };
    for (const Case& c : cases) {
        const GameObjectSize size = GameObjectSize::fit(*c.row, c.w, c.h);
        EXPECT_FLOAT_EQ(size.width, c.width) << c.row->name().toUtf8() << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(size.height, c.height) << c.row->name().toUtf8() << " " << c.w << "x" << c.h;
    }
}

}  // namespace attention_objects_test
