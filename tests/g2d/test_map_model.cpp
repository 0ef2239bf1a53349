// The map model: layer defaults, render offsets through nested groups, the layer and
// object lists (lookups by position, name, identity and type), property bags, objects.
#include "engine/g2d/maps/Map.h"
#include "engine/g2d/maps/MapLayer.h"
#include "engine/g2d/maps/tiled/TiledMapImageLayer.h"
#include "engine/g2d/maps/tiled/TiledMapTileLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_map_model {

using namespace ruv;
using namespace ruv::g2d::maps;
using Any = utils::reflect::Any;

namespace {

// Makes a new layer at each call, so two calls with one name give layers that share the name but
// not the identity.
Ref<MapLayer> named(const char16_t* name) {
    auto layer = make<MapLayer>();
    layer->setName(String(name));
    return layer;
}

std::vector<std::string> namesOf(MapLayers& layers) {
    std::vector<std::string> names;
    // Keeps the order of the list and its duplicates, so a comparison also shows which entry a
    // removal took.
    for (auto layer : layers) names.push_back(layer->getName().toUtf8());
    return names;
}

}  // namespace

TEST(MapLayerTest, NewLayerDefaults) {
    MapLayer layer;
    EXPECT_EQ(layer.getName(), String(u""));
    // A null string and an empty one are different things here: a new layer has a name, and it is
    // empty.
    EXPECT_FALSE(layer.getName().isNull());
    EXPECT_EQ(layer.getOpacity(), 1.0f);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(layer.getOffsetX(), 0.0f);
    EXPECT_EQ(layer.getOffsetY(), 0.0f);
    EXPECT_EQ(layer.getRenderOffsetX(), 0.0f);
    EXPECT_EQ(layer.getRenderOffsetY(), 0.0f);
    EXPECT_FALSE(layer.getParent());
    // The object list exists from the start, so callers can add to it without creating it first.
    EXPECT_EQ(layer.getObjects()->getCount(), 0);
    EXPECT_FALSE(layer.getProperties()->containsKey(u"x"));
}

TEST(MapLayerTest, RenderOffsetsAddUpThroughNestedGroups) {
    auto outer = make<MapGroupLayer>();
    auto inner = make<MapGroupLayer>();
    auto leaf = make<MapLayer>();
    outer->setOffsetX(100);
    inner->setOffsetX(10);
    inner->setOffsetY(20);
    leaf->setOffsetX(5);
    leaf->setOffsetY(7);
    // Each level is linked in both directions by hand. The list lets a group pass an invalidation
    // down to its children, and the parent link lets a child add the group's offset to its own.
    outer->getLayers()->add(inner);
    inner->setParent(outer);
    inner->getLayers()->add(leaf);
    leaf->setParent(inner);

    // 100 + 10 + 5 = 115 across and 0 + 20 + 7 = 27 up. This read also fills the cache that the
    // change below has to invalidate.
    EXPECT_EQ(leaf->getRenderOffsetX(), 115.0f);
    EXPECT_EQ(leaf->getRenderOffsetY(), 27.0f);
    // The outer group's change reaches the leaf through the groups' invalidation.
    outer->setOffsetX(0);
    // 0 + 10 + 5 = 15. Without the invalidation through both groups the leaf would still answer
    // 115.
    EXPECT_EQ(leaf->getRenderOffsetX(), 15.0f);
    EXPECT_EQ(inner->getRenderOffsetX(), 10.0f);
}

TEST(MapLayerTest, SetParentKeepsTheCachedOffsetAndRefusesSelf) {
    auto group = make<MapGroupLayer>();
    group->setOffsetY(50);
    auto layer = make<MapLayer>();
    layer->setOffsetY(1);
    // Reading the offset caches it, which is what makes the value stale after the parent is set.
    EXPECT_EQ(layer->getRenderOffsetY(), 1.0f);
    layer->setParent(group);
    EXPECT_EQ(layer->getRenderOffsetY(), 1.0f);  // stale until invalidated
    layer->invalidateRenderOffset();
    // Worked out again with the parent: 50 + 1 = 51.
    EXPECT_EQ(layer->getRenderOffsetY(), 51.0f);

    try {
        // The refusal must come before anything changes: the check further down finds the old
        // parent still in place. Being its own parent would leave the sum of offsets without an
        // end.
        layer->setParent(layer);
        FAIL() << "no error";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), String(u"Can't set self as the parent"));
    }
    EXPECT_EQ(layer->getParent().get(), group.get());
    // Null is a valid argument and detaches the layer.
    layer->setParent(nullptr);
    EXPECT_FALSE(layer->getParent());
}

TEST(MapLayerTest, ParentIsNotKeptAliveByItsChild) {
    auto layer = make<MapLayer>();
    layer->setOffsetX(3);
    {
        auto group = make<MapGroupLayer>();
        group->setOffsetX(40);
        // The group's list owns the layer, so the layer must not own the group in return, or the
        // two would keep each other alive.
        group->getLayers()->add(layer);
        layer->setParent(group);
        EXPECT_EQ(layer->getRenderOffsetX(), 43.0f);
    }
    // The last reference to the group went with the block, and the layer then reports no parent
    // instead of a dangling one.
    EXPECT_FALSE(layer->getParent());
    // The group's end does not refresh the child: the cached 40 + 3 = 43 has to be invalidated
    // before the layer's own 3 shows.
    layer->invalidateRenderOffset();
    EXPECT_EQ(layer->getRenderOffsetX(), 3.0f);
}

TEST(MapLayersTest, LookupsByPositionNameAndIdentity) {
    MapLayers layers;
    // Two layers share a name on purpose, so that lookups by name and by identity give different
    // answers.
    auto first = named(u"ground"), second = named(u"ground"), third = named(u"sky");
    layers.add(first);
    layers.add(second);
    layers.add(third);
    layers.add(first);  // duplicates are allowed

    EXPECT_EQ(layers.getCount(), 4);
    EXPECT_EQ(layers.size(), 4);
    EXPECT_EQ(layers.get(u"ground").get(), first.get());
    EXPECT_EQ(layers.getIndex(u"sky"), 2);
    EXPECT_EQ(layers.getIndex(u"Sky"), -1);  // case-sensitive
    EXPECT_FALSE(layers.get(u"none"));
    EXPECT_EQ(layers.getIndex(second), 1);
    EXPECT_EQ(layers.getIndex(named(u"sky")), -1);  // same name, other object
    // A null name is an error, unlike a name that is not found, which gives -1.
    EXPECT_THROW(layers.getIndex(String()), NullPointerError);

    try {
        // The index equals the count, the first one past the end.
        layers.get(4);
        FAIL() << "no error";
    } catch (const IndexError& e) {
        EXPECT_EQ(e.getMessage(), String(u"index can't be >= size: 4 >= 4"));
    }
    EXPECT_THROW(layers.get(-1), IndexError);

    // Removal by identity takes the first occurrence and leaves a namesake alone.
    layers.remove(first);
    EXPECT_EQ(namesOf(layers), (std::vector<std::string>{"ground", "sky", "ground"}));
    EXPECT_EQ(layers.get(0).get(), second.get());
    // A layer that is not in the list is ignored without an error, even though one of the same
    // name is there.
    layers.remove(named(u"sky"));
    EXPECT_EQ(layers.getCount(), 3);
    // By position this time: sky goes, second and first remain, and index 2 is then out of range.
    layers.remove(1);
    EXPECT_EQ(layers.get(1).get(), first.get());
    EXPECT_THROW(layers.remove(2), IndexError);
}

TEST(MapLayersTest, ByTypeSelectsSubclassesInOrderIntoAClearedList) {
    MapLayers layers;
    auto tiles = make<TiledMapTileLayer>(2, 2, 16, 16);
    auto group = make<MapGroupLayer>();
    auto image = make<TiledMapImageLayer>(nullptr, 0.0f, 0.0f);
    layers.add(tiles);
    layers.add(group);
    layers.add(image);

    auto onlyTiles = layers.getByType<TiledMapTileLayer>();
    ASSERT_EQ(onlyTiles.size, 1);
    EXPECT_EQ(onlyTiles.get(0).get(), tiles.get());

    utils::Array<Ref<MapLayer>> fill;
    // An entry from before, to show that the list is cleared first: three layers come out, not
    // four.
    fill.add(make<MapLayer>());
    // The element type of the list picks the type to select. With the base class every layer
    // matches, and the list passed in is itself returned, not a copy.
    EXPECT_EQ(&layers.getByType(fill), &fill);
    ASSERT_EQ(fill.size, 3);
    EXPECT_EQ(fill.get(0).get(), tiles.get());
    EXPECT_EQ(fill.get(1).get(), group.get());
    EXPECT_EQ(fill.get(2).get(), image.get());

    EXPECT_EQ(layers.getByType<MapGroupLayer>().size, 1);
}

TEST(MapObjectsTest, SameListOperationsOverObjects) {
    // Adds nothing to its base, so the runtime type is the one thing a lookup by type can go by.
    struct Marker : MapObject {};
    MapObjects objects;
    auto plain = make<MapObject>();
    auto marker = make<Marker>();
    marker->setName(u"flag");
    objects.add(plain);
    objects.add(marker);
    EXPECT_EQ(objects.get(u"flag").get(), marker.get());
    // An object that was never named has the empty name and is found under it.
    EXPECT_EQ(objects.getIndex(u""), 0);
    EXPECT_EQ(objects.getIndex(marker), 1);
    auto markers = objects.getByType<Marker>();
    ASSERT_EQ(markers.size, 1);
    EXPECT_EQ(markers.get(0).get(), marker.get());
    objects.remove(plain);
    EXPECT_EQ(objects.getCount(), 1);
}

TEST(MapObjectTest, DefaultsAndColourInPlace) {
    MapObject object;
    EXPECT_EQ(object.getName(), String(u""));
    EXPECT_EQ(object.getOpacity(), 1.0f);
    EXPECT_TRUE(object.isVisible());
    EXPECT_EQ(object.getColor(), graphics::Color::WHITE);
    // The getter gives access to the object's own colour, so this changes the object without a
    // setter. The object must therefore hold a copy of white, or every user of the constant would
    // turn red.
    object.getColor().set(1, 0, 0, 1);
    EXPECT_EQ(object.getColor(), graphics::Color::RED);
    // White sets all 32 bits of the packed value, which reads as -1 in a signed integer.
    EXPECT_EQ(graphics::Color::WHITE.toIntBits(), -1);  // the constant is untouched
    object.setColor(graphics::Color::BLUE);
    EXPECT_EQ(object.getColor(), graphics::Color::BLUE);
}

TEST(MapPropertiesTest, TypedLookupsDefaultsAndCopies) {
    MapProperties props;
    auto marker = make<MapLayer>();
    // The value is stored with its exact type and must be asked for with that type later, hence
    // the explicit int32_t.
    props.put(u"width", int32_t(12));
    props.put(u"name", u"trail");
    props.put(u"layer", marker);
    // A key with a null value is present for containsKey, yet a lookup with a default treats it
    // like a missing key and returns the default.
    props.put(u"nothing", nullptr);

    EXPECT_TRUE(props.containsKey(u"width"));
    EXPECT_TRUE(props.containsKey(u"nothing"));
    EXPECT_FALSE(props.containsKey(u"height"));
    EXPECT_TRUE(props.get(u"height").isNull());
    EXPECT_EQ(props.get<int32_t>(u"width"), 12);
    EXPECT_EQ(props.get<String>(u"name"), String(u"trail"));
    EXPECT_EQ(props.get<Ref<MapLayer>>(u"layer").get(), marker.get());
    EXPECT_EQ(props.get(u"height", int32_t(5)), 5);
    EXPECT_EQ(props.get(u"nothing", int32_t(5)), 5);
    EXPECT_EQ(props.get(u"width", int32_t(5)), 12);
    // A value of another type is an error; it is neither converted nor replaced by a default.
    EXPECT_THROW(props.get<int32_t>(u"name"), ClassCastError);

    MapProperties other;
    other.put(u"width", int32_t(20));
    other.put(u"depth", 1.5f);
    // Keys that exist in both are overwritten, so width goes from 12 to 20, and depth is added.
    props.putAll(other);
    EXPECT_EQ(props.get<int32_t>(u"width"), 20);
    EXPECT_EQ(props.get<float>(u"depth"), 1.5f);

    props.remove(u"layer");
    EXPECT_FALSE(props.containsKey(u"layer"));
    int keys = 0;
    for (auto key : props.getKeys()) keys += props.containsKey(key) ? 1 : 0;
    // Width, name, nothing and depth remain. The null value counts as a key but not among the
    // non-null values below, which leaves 3.
    EXPECT_EQ(keys, 4);
    int values = 0;
    for (auto value : props.getValues()) values += value.isNull() ? 0 : 1;
    EXPECT_EQ(values, 3);
    props.clear();
    EXPECT_FALSE(props.containsKey(u"width"));
}

TEST(MapTest, HoldsItsListsAndDisposesNothing) {
    Map map;
    // The map hands out one lasting list, so what is added through one call is seen through the
    // next.
    EXPECT_EQ(map.getLayers().get(), map.getLayers().get());
    map.getLayers()->add(named(u"a"));
    map.getProperties()->put(u"k", true);
    map.dispose();
    // A second dispose must do no harm. Layers and properties stay usable after both.
    map.dispose();
    EXPECT_EQ(map.getLayers()->getCount(), 1);
    EXPECT_TRUE(map.getProperties()->get<bool>(u"k"));
}

}  // namespace test_map_model
