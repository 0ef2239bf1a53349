// Tiled maps: cells and their grid, tile sets and their lookup order, static tile
// copies, animated tiles' frame choice on the shared clock, owned resources.
#include "engine/g2d/maps/tiled/AnimatedTiledMapTile.h"
#include "engine/g2d/maps/tiled/StaticTiledMapTile.h"
#include "engine/g2d/maps/tiled/TiledMap.h"
#include "engine/g2d/maps/tiled/TiledMapTileLayer.h"
#include "engine/g2d/maps/tiled/TiledMapTileSets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_tiled_map {

using namespace ruv;
using namespace ruv::g2d;
using namespace ruv::g2d::maps;
using Cell = TiledMapTileLayer::Cell;

namespace {

// The region has no texture, which is enough because these tests compare objects and never draw.
// Each call makes a new tile, so pointer comparisons can tell tiles apart.
Ref<StaticTiledMapTile> tile() { return make<StaticTiledMapTile>(make<TextureRegion>()); }

// Turns the thrown message into UTF-8 for comparison. When nothing is thrown, the returned
// placeholder makes the comparison fail with a readable text; exceptions of other types pass
// through to the test.
template <class F>
std::string runtimeMessageOf(F&& f) {
    try {
        f();
    } catch (const RuvRuntimeException& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

// The animation clock, in milliseconds after the class's first use.
int64_t fakeMillis = 0;
// setClock takes the address of a plain function, so the time it reports has to live in a variable
// outside it.
int64_t fakeClock() { return fakeMillis; }

// The clock is static state shared by the animated tiles, so it is installed before each test and
// replaced afterwards, to keep the fake time from leaking into other tests.
class AnimatedTileTest : public ::testing::Test {
protected:
    void SetUp() override { AnimatedTiledMapTile::setClock(&fakeClock); }
    void TearDown() override { AnimatedTiledMapTile::setClock(nullptr); }
    // Sets the time first, then has the tiles sample it; in the other order they would keep the
    // previous time. Adding the initial offset lets tests give times counted from zero, whatever
    // that offset is.
    static void clockAt(int64_t sinceStart) {
        fakeMillis = AnimatedTiledMapTile::getInitialTimeOffset() + sinceStart;
        AnimatedTiledMapTile::updateAnimationBaseTime();
    }
    static utils::Array<Ref<StaticTiledMapTile>> frames(int n) {
        utils::Array<Ref<StaticTiledMapTile>> list;
        for (int i = 0; i < n; i++) list.add(tile());
        return list;
    }
};

// Logs its id on every dispose call without guarding against repeats, so the log shows both order
// and count. It holds the log by reference, so the log must outlive it.
struct CountingResource : Object, backend::Disposable {
    explicit CountingResource(std::vector<int>& log, int id) : log(log), id(id) {}
    void dispose() override { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

}  // namespace

TEST(TiledMapCellTest, DefaultsAndChainedSetters) {
    auto cell = make<Cell>();
    EXPECT_FALSE(cell->getTile());
    EXPECT_FALSE(cell->getFlipHorizontally());
    EXPECT_FALSE(cell->getFlipVertically());
    EXPECT_EQ(cell->getRotation(), Cell::ROTATE_0);

    auto t = tile();
    // Each setter returns the cell itself by reference, which the address check below confirms.
    Cell& same = cell->setTile(t).setFlipHorizontally(true).setRotation(Cell::ROTATE_90);
    EXPECT_EQ(&same, cell.get());
    EXPECT_EQ(cell->getTile().get(), t.get());
    EXPECT_TRUE(cell->getFlipHorizontally());
    EXPECT_EQ(cell->getRotation(), 1);
    cell->setRotation(7);  // kept, though it draws unturned
    EXPECT_EQ(cell->getRotation(), 7);
}

TEST(TiledMapTileLayerTest, CellsInsideTheGridOnly) {
    // Width and height differ so that swapping x and y cannot go unnoticed.
    TiledMapTileLayer layer(10, 4, 32, 16);
    EXPECT_EQ(layer.getWidth(), 10);
    EXPECT_EQ(layer.getHeight(), 4);
    EXPECT_EQ(layer.getTileWidth(), 32);
    EXPECT_EQ(layer.getTileHeight(), 16);
    for (int x = 0; x < 10; x++)
        for (int y = 0; y < 4; y++) EXPECT_FALSE(layer.getCell(x, y)) << x << "," << y;

    auto cell = make<Cell>();
    // The last valid column and row, one short of the 10 by 4 size.
    layer.setCell(9, 3, cell);
    layer.setCell(2, 1, cell);  // one cell may stand in several places
    EXPECT_EQ(layer.getCell(9, 3).get(), cell.get());
    EXPECT_EQ(layer.getCell(2, 1).get(), cell.get());
    EXPECT_FALSE(layer.getCell(3, 9));  // x is the column, y the row

    // Steps just past each edge, where 10 and 4 are the first invalid column and row, plus the
    // integer extremes.
    struct Outside {
        int x, y;
    } outside[] = {{-1, 0}, {10, 0}, {0, 4}, {0, -1}, {INT32_MIN, INT32_MAX}};
    for (auto p : outside) {
        // A write outside the grid is ignored without an error, and reading the same place gives
        // null.
        layer.setCell(p.x, p.y, make<Cell>());
        EXPECT_FALSE(layer.getCell(p.x, p.y)) << p.x << "," << p.y;
    }
    // Counts the whole grid to show that no ignored write landed in another slot: only 9,3 and 2,1
    // are filled.
    int set = 0;
    for (int x = 0; x < 10; x++)
        for (int y = 0; y < 4; y++) set += layer.getCell(x, y) ? 1 : 0;
    EXPECT_EQ(set, 2);
    // Storing null empties the slot.
    layer.setCell(9, 3, nullptr);
    EXPECT_FALSE(layer.getCell(9, 3));

    // A negative size is refused, while a zero size is allowed and makes a layer in which even 0,0
    // lies outside.
    EXPECT_THROW(TiledMapTileLayer(-1, 2, 8, 8), ArgumentError);
    TiledMapTileLayer empty(0, 0, 8, 8);
    EXPECT_FALSE(empty.getCell(0, 0));
}

TEST(TiledMapTileSetsTest, LaterSetsHideEarlierIds) {
    auto first = make<TiledMapTileSet>(), second = make<TiledMapTileSet>();
    EXPECT_TRUE(first->getName().isNull());
    first->setName(u"ground");
    second->setName(u"ground");
    // Id 7 is put in both sets, id 1 only in the first, and id 2 in neither, which covers hiding,
    // falling through and missing.
    auto a = tile(), b = tile(), c = tile();
    first->putTile(7, a);
    first->putTile(1, c);
    second->putTile(7, b);
    EXPECT_EQ(first->size(), 2);

    TiledMapTileSets sets;
    sets.addTileSet(first);
    sets.addTileSet(second);
    // Lookup by id prefers the set added last, so 7 gives b, while 1 is absent there and is found
    // in the first set.
    EXPECT_EQ(sets.getTile(7).get(), b.get());
    EXPECT_EQ(sets.getTile(1).get(), c.get());
    EXPECT_FALSE(sets.getTile(2));
    // Lookup by name goes the other way: of two sets with the same name, the one added first is
    // returned.
    EXPECT_EQ(sets.getTileSet(u"ground").get(), first.get());
    EXPECT_FALSE(sets.getTileSet(u"water"));
    EXPECT_EQ(sets.getTileSet(1).get(), second.get());
    // An unknown name gives null, but an index past the end throws.
    EXPECT_THROW(sets.getTileSet(2), IndexError);

    // Removing the later set uncovers the tile it was hiding.
    sets.removeTileSet(second);
    EXPECT_EQ(sets.getTile(7).get(), a.get());
    first->removeTile(7);
    // Removing an id the set does not hold does nothing.
    first->removeTile(99);
    EXPECT_FALSE(sets.getTile(7));
    int tiles = 0;
    for (auto t : first->iterator()) tiles += t.get() == c.get() ? 1 : 0;
    EXPECT_EQ(tiles, 1);
    int count = 0;
    for (auto s : sets.iterator()) count += s ? 1 : 0;
    EXPECT_EQ(count, 1);
    // An int argument removes by index. With no sets left, id 1 is no longer found.
    sets.removeTileSet(0);
    EXPECT_FALSE(sets.getTile(1));
}

TEST(StaticTiledMapTileTest, CopyTakesRegionIdObjectsAndPropertiesOnly) {
    auto original = tile();
    original->setId(42);
    original->setOffsetX(3);
    original->setOffsetY(4);
    original->setBlendMode(TiledMapTile::BlendMode::NONE);
    original->getProperties()->put(u"kind", u"grass");
    // Asking for the objects creates them, and doing so before the copy is what lets both tiles
    // share them. The bare tile below is asked only after copying, so the two end up with separate
    // ones.
    const Ref<MapObjects>& objects = original->getObjects();

    auto copy = make<StaticTiledMapTile>(*original);
    EXPECT_EQ(copy->getId(), 42);
    EXPECT_EQ(copy->getTextureRegion().get(), original->getTextureRegion().get());
    EXPECT_EQ(copy->getObjects().get(), objects.get());
    // Offsets and blend mode are not carried over: the copy starts with 0, 0 and ALPHA although
    // the original has 3, 4 and NONE.
    EXPECT_EQ(copy->getOffsetX(), 0.0f);
    EXPECT_EQ(copy->getOffsetY(), 0.0f);
    EXPECT_EQ(copy->getBlendMode(), TiledMapTile::BlendMode::ALPHA);
    // Properties are copied, not shared.
    EXPECT_NE(copy->getProperties().get(), original->getProperties().get());
    EXPECT_EQ(copy->getProperties()->get<String>(u"kind"), String(u"grass"));

    // Nothing made on the original stays unmade on the copy until asked for.
    auto bare = tile();
    auto bareCopy = make<StaticTiledMapTile>(*bare);
    EXPECT_NE(bareCopy->getObjects().get(), bare->getObjects().get());
    // Created on first use and then kept, so repeated calls return the same object.
    EXPECT_EQ(bare->getProperties().get(), bare->getProperties().get());
}

TEST(StaticTiledMapTileTest, BlendModeNames) {
    using BM = TiledMapTile::BlendMode;
    ASSERT_EQ(TiledMapTile::blendModeValues().size(), 2u);
    EXPECT_EQ(TiledMapTile::blendModeValues()[0], BM::NONE);
    EXPECT_EQ(TiledMapTile::blendModeName(BM::ALPHA), String(u"ALPHA"));
    EXPECT_EQ(TiledMapTile::blendModeValueOf(u"NONE"), BM::NONE);
    // Names are matched with their case.
    EXPECT_THROW(TiledMapTile::blendModeValueOf(u"alpha"), ArgumentError);
    EXPECT_EQ(tile()->getBlendMode(), BM::ALPHA);
}

TEST_F(AnimatedTileTest, FrameForTheClockOfTheLastRender) {
    auto list = frames(3);
    AnimatedTiledMapTile animated(0.25f, list);
    // The interval is given in seconds and held in milliseconds: 0.25 becomes 250, and three
    // frames make 750.
    EXPECT_EQ(animated.getLoopDuration(), 750);
    for (int i = 0; i < 3; i++) EXPECT_EQ(animated.getAnimationIntervals()[i], 250);

    // A frame's end belongs to that frame: 250 still shows frame 0 and 251 shows frame 1. Time
    // wraps at the loop duration, so 750 is back at frame 0 and 1001 counts as 251.
    struct Case {
        int64_t clock;
        int32_t frame;
    } cases[] = {{0, 0}, {250, 0}, {251, 1}, {500, 1}, {501, 2}, {749, 2}, {750, 0}, {1001, 1}, {750L * 1000000, 0}};
    for (auto c : cases) {
        clockAt(c.clock);
        EXPECT_EQ(animated.getCurrentFrameIndex(), c.frame) << c.clock;
        EXPECT_EQ(animated.getCurrentFrame().get(), list.get(c.frame).get()) << c.clock;
        EXPECT_EQ(animated.getTextureRegion().get(), list.get(c.frame)->getTextureRegion().get());
    }
    // The clock moves only with updateAnimationBaseTime.
    clockAt(251);
    // Time 551 would be frame 2, but it has not been sampled, so frame 1 stays.
    fakeMillis += 300;
    EXPECT_EQ(animated.getCurrentFrameIndex(), 1);
    // A clock that went back shows the first frame.
    clockAt(-600);
    EXPECT_EQ(animated.getCurrentFrameIndex(), 0);
}

TEST_F(AnimatedTileTest, PerFrameIntervalsAndTheirReplacement) {
    auto list = frames(3);
    // Only the middle frame has an offset, so reading 6 from the animated tile proves the value
    // comes from the current frame.
    list.get(1)->setOffsetX(6);
    utils::IntArray intervals;
    intervals.add(100);
    intervals.add(10);
    intervals.add(40);
    AnimatedTiledMapTile animated(intervals, list);
    EXPECT_EQ(animated.getLoopDuration(), 150);
    intervals.set(0, 1);  // the tile holds its own copy
    EXPECT_EQ(animated.getAnimationIntervals()[0], 100);
    // Frame 0 ends at 100 and frame 1 at 110, so 105 falls in the short middle frame.
    clockAt(105);
    EXPECT_EQ(animated.getCurrentFrameIndex(), 1);
    EXPECT_EQ(animated.getOffsetX(), 6.0f);

    utils::Storage<int32_t> two(2);
    // The interval count must match the frame count. A refused array leaves the earlier timing in
    // place, as the unchanged loop duration shows.
    EXPECT_EQ(runtimeMessageOf([&] { animated.setAnimationIntervals(two); }),
              "Cannot set 2 frame intervals. The given int[] must have a size of 3.");
    EXPECT_EQ(animated.getLoopDuration(), 150);

    utils::Storage<int32_t> three(3);
    three[0] = 100, three[1] = 200, three[2] = 300;
    animated.setAnimationIntervals(three);
    EXPECT_EQ(animated.getLoopDuration(), 600);
    EXPECT_EQ(animated.getAnimationIntervals().data(), three.data());  // kept, not copied
    // The first two frames end at 100 and 300, so 301 is the first millisecond of frame 2.
    clockAt(301);
    EXPECT_EQ(animated.getCurrentFrameIndex(), 2);
}

TEST_F(AnimatedTileTest, RefusedChangesAndShapes) {
    auto list = frames(2);
    AnimatedTiledMapTile animated(0.1f, list);
    // Region and offsets are read from the current frame, so setting them on the animated tile
    // throws.
    EXPECT_EQ(runtimeMessageOf([&] { animated.setTextureRegion(make<TextureRegion>()); }),
              "Cannot set the texture region of AnimatedTiledMapTile.");
    EXPECT_EQ(runtimeMessageOf([&] { animated.setOffsetX(1); }), "Cannot set offset of AnimatedTiledMapTile.");
    EXPECT_EQ(runtimeMessageOf([&] { animated.setOffsetY(1); }), "Cannot set offset of AnimatedTiledMapTile.");
    EXPECT_EQ(animated.getProperties().get(), animated.getProperties().get());
    EXPECT_EQ(animated.getFrameTiles().length(), 2);

    utils::Array<Ref<StaticTiledMapTile>> none;
    // Construction needs at least one frame, and as many intervals as frames: here one interval
    // meets two frames.
    EXPECT_THROW(AnimatedTiledMapTile(0.1f, none), ArgumentError);
    utils::IntArray one;
    one.add(5);
    EXPECT_THROW(AnimatedTiledMapTile(one, list), ArgumentError);

    // Intervals summing to 0 would divide by zero: the first frame shows.
    AnimatedTiledMapTile instant(0.0001f, list);
    EXPECT_EQ(instant.getLoopDuration(), 0);
    clockAt(12345);
    EXPECT_EQ(instant.getCurrentFrameIndex(), 0);

    // Negative intervals can leave no frame for the time.
    utils::IntArray odd;
    odd.add(-5);
    odd.add(2);
    // The constructor accepts these intervals and the error comes only at lookup. The frames end
    // at -5 and -3, so time 1 lies past both.
    AnimatedTiledMapTile broken(odd, list);
    clockAt(1);
    EXPECT_EQ(runtimeMessageOf([&] { broken.getCurrentFrameIndex(); }),
              "Could not determine current animation frame in AnimatedTiledMapTile.  This should never happen.");
}

TEST(TiledMapTest, DisposesExactlyItsOwnedResourcesInOrder) {
    // Declared before the map so that it is destroyed after the resources that refer to it.
    std::vector<int> log;
    TiledMap map;
    map.dispose();  // nothing owned
    // The tile sets exist from the start, and a lookup in them while empty gives null.
    EXPECT_EQ(map.getTileSets()->getTile(0), nullptr);

    auto resources = make<TiledMap::Resources>();
    resources->add(make<CountingResource>(log, 1));
    resources->add(make<CountingResource>(log, 2));
    map.setOwnedResources(resources);
    map.getLayers()->add(make<TiledMapTileLayer>(1, 1, 1, 1));
    map.dispose();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // The map keeps its list after disposing, so a second call disposes every resource again.
    // Owners of real resources must call it once.
    map.dispose();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2}));
    // Disposing leaves the layers in place.
    EXPECT_EQ(map.getLayers()->getCount(), 1);

    // A replaced list is not disposed.
    auto other = make<TiledMap::Resources>();
    other->add(make<CountingResource>(log, 3));
    map.setOwnedResources(other);
    // Cleared so that the log shows only what the next dispose reaches, which is resource 3 and
    // not 1 or 2.
    log.clear();
    map.dispose();
    EXPECT_EQ(log, (std::vector<int>{3}));

    // The map shares this list with the test, so an entry added after setOwnedResources still
    // counts. The list accepts an object that is not disposable, and the cast fails only when
    // dispose reaches it.
    other->add(make<MapLayer>());
    EXPECT_THROW(map.dispose(), ClassCastError);
}

}  // namespace test_tiled_map
