// The isometric map pieces: neighbours and drawing order of a staggered diamond grid,
// culling to the parent when the tile group moves, and the clipped, scaled map.
#include "app/ui/tilemap/ParentCullingGroup.h"
#include "app/ui/tilemap/Position.h"
#include "app/ui/tilemap/TileMap.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui_scroll/ui_scroll_test_support.h"

#include <algorithm>
#include <vector>

namespace test_tile_map {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::test::ColorActor;
using velmoria::ui::ParentCullingGroup;
using velmoria::ui::Position;

// The cases below fill these fields by position, so changing their order changes what each row
// means.
struct Neighbours {
    Position from, north, south, west, east, northWest, northEast, southWest, southEast;
};

TEST(Position, NeighboursOfEvenAndOddColumns) {
    // Straight west and east are two columns away, the diagonals one. The row of a diagonal
    // depends on the column: from even 4 the northern ones keep row 5 and the southern go to 6,
    // from odd 3 the northern go to 4 and the southern keep 5. Nothing is cut off at the grid's
    // edge, so (0, 0) has neighbours with negative coordinates.
    const Neighbours cases[] = {
        {{4, 5}, {4, 4}, {4, 6}, {2, 5}, {6, 5}, {3, 5}, {5, 5}, {3, 6}, {5, 6}},
        {{3, 5}, {3, 4}, {3, 6}, {1, 5}, {5, 5}, {2, 4}, {4, 4}, {2, 5}, {4, 5}},
        {{0, 0}, {0, -1}, {0, 1}, {-2, 0}, {2, 0}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
    };
    for (const Neighbours& c : cases) {
        SCOPED_TRACE(c.from.toString().toUtf8());
        EXPECT_EQ(c.from.getNorth(), c.north);
        EXPECT_EQ(c.from.getSouth(), c.south);
        EXPECT_EQ(c.from.getWest(), c.west);
        EXPECT_EQ(c.from.getEast(), c.east);
        EXPECT_EQ(c.from.getNorthWest(), c.northWest);
        EXPECT_EQ(c.from.getNorthEast(), c.northEast);
        EXPECT_EQ(c.from.getSouthWest(), c.southWest);
        EXPECT_EQ(c.from.getSouthEast(), c.southEast);
    }
}

TEST(Position, OppositeDiagonalStepsReturnToTheStart) {
    // Both kinds of column take part, and x = 0 also steps to column -1. There -1 % 2 is -1 in
    // C++, so a parity check against 1 would take the column for even and not lead back to (0, 7).
    for (int x = 0; x < 6; x++) {
        Position start(x, 7);
        EXPECT_EQ(start.getNorthEast().getSouthWest(), start) << x;
        EXPECT_EQ(start.getSouthWest().getNorthEast(), start) << x;
        EXPECT_EQ(start.getNorthWest().getSouthEast(), start) << x;
        EXPECT_EQ(start.getSouthEast().getNorthWest(), start) << x;
    }
}

TEST(Position, SortsRowByRowWithRaisedOddColumnsFirst) {
    std::vector<Position> positions{{2, 1}, {1, 1}, {0, 0}, {3, 1}};
    std::sort(positions.begin(), positions.end(),
              [](const Position& a, const Position& b) { return a.compareTo(b) < 0; });
    // The row decides first. Within row 1 the odd columns 1 and 3 come before the even column 2,
    // and columns of the same kind go in rising order.
    EXPECT_EQ(positions, (std::vector<Position>{{0, 0}, {1, 1}, {3, 1}, {2, 1}}));
    EXPECT_GT(Position(0, 0).compareTo(nullptr), 0);
}

TEST(Position, ValueForms) {
    EXPECT_EQ(Position(3, 7).toString(), ruv::String(u"[3:7]"));
    EXPECT_EQ(Position(-3, 7).toString(), ruv::String(u"[-3:7]"));
    EXPECT_EQ(Position(3, 7), Position(3, 7));
    EXPECT_FALSE(Position(3, 7) == Position(7, 3));
    EXPECT_EQ(Position(-3, 1).hashCode(), 3);
}

class TileMapTest : public velmoria::test::StageTest {};

TEST_F(TileMapTest, CullingFollowsMovesOfTheTileGroupButNotItsScale) {
    auto parent = addActor<ruv::scene2d::Group>(0, 0, 40, 30);
    auto tiles = make<ParentCullingGroup>(4, 2);
    parent->addActor(tiles);
    // The move comes after addActor() because the culling area is worked out from the parent's
    // size.
    tiles->setPosition(-10, -5);
    const ruv::math::Rectangle* area = tiles->getCullingArea();
    ASSERT_NE(area, nullptr);
    // The parent's bounds (10, 5 .. 50, 35 in the group) plus two tiles around.
    EXPECT_EQ(*area, ruv::math::Rectangle(2, 1, 56, 38));

    // A new scale alone leaves the area as it was. The next move takes it into account: the parent
    // measures 40 / 2 by 30 / 2 in the group, and two tiles of 4 x 2 on each side make it 36 x 23
    // from (-8, -4).
    tiles->setScale(2);
    EXPECT_EQ(*tiles->getCullingArea(), ruv::math::Rectangle(2, 1, 56, 38));
    tiles->setPosition(0, 0);
    EXPECT_EQ(*tiles->getCullingArea(), ruv::math::Rectangle(-8, -4, 36, 23));

    // A tile far outside is no longer drawn.
    auto near = make<ColorActor>();
    near->setBounds(2, 2, 4, 2);
    auto far = make<ColorActor>();
    far->setBounds(100, 100, 4, 2);
    tiles->addActor(near);
    tiles->addActor(far);
    stage->draw();
    EXPECT_EQ(near->draws, 1);
    EXPECT_EQ(far->draws, 0);
}

TEST_F(TileMapTest, MapScalesItsTilesAndRefusesDifferentScales) {
    auto tiles = make<ruv::scene2d::Group>();
    auto map = make<velmoria::ui::tilemapgenerator::Map>(tiles);
    EXPECT_EQ(map->getTiles(), tiles.get());
    map->setMapScale(0.5f);
    EXPECT_FLOAT_EQ(map->getMapScale(), 0.5f);
    // Uneven scales can only be set on the tile group itself, since the map's setter takes one
    // value. The getter then has no single answer and throws.
    tiles->setScale(0.5f, 0.6f);
    try {
        map->getMapScale();
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW so
        // that the message can be compared too.
        FAIL() << "no error";
    } catch (const ruv::StateError& e) {
        EXPECT_EQ(e.getMessage(), ruv::String(u"Different scale"));
    }
}

TEST_F(TileMapTest, MapClipsItsTilesAndDebugModeLetsThemBeDragged) {
    auto tiles = make<ruv::scene2d::Group>();
    auto tile = make<ColorActor>();
    // On the stage this tile covers -10 to 90 both ways, far more than the map's 10 to 30. The
    // black pixels at 5 and 35 can therefore only come from the clipping.
    tile->setBounds(-20, -20, 100, 100);
    tile->setColor(1, 0, 0, 1);
    tiles->addActor(tile);
    auto map = make<velmoria::ui::tilemapgenerator::Map>(tiles);
    map->setBounds(10, 10, 20, 20);
    stage->addActor(map);

    clearScreen();
    stage->draw();
    EXPECT_EQ(pixelAt(20, 20), 0xff0000ffu);
    EXPECT_EQ(pixelAt(5, 20), 0x000000ffu);
    EXPECT_EQ(pixelAt(35, 35), 0x000000ffu);

    // Off: touches do not move the tiles; on: they do; off again: not.
    touchDown(20, 20);
    touchDragged(25, 22);
    touchUp(25, 22);
    EXPECT_FLOAT_EQ(tiles->getX(), 0);
    // The same gesture as before, so only the debug switch makes the difference. The tiles move by
    // the drag's own distance, 5 and 2.
    map->setDebug(true);
    touchDown(20, 20);
    touchDragged(25, 22);
    touchUp(25, 22);
    EXPECT_FLOAT_EQ(tiles->getX(), 5);
    EXPECT_FLOAT_EQ(tiles->getY(), 2);
    map->setDebug(false);
    touchDown(20, 20);
    touchDragged(30, 30);
    touchUp(30, 30);
    // The tiles keep the place they were dragged to. Switching debug off stops further drags but
    // does not put them back.
    EXPECT_FLOAT_EQ(tiles->getX(), 5);
}

}  // namespace

}  // namespace test_tile_map
