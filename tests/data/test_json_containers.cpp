// The serialiser on the engine's own containers: the JSON shape of each, class tags of
// their elements, reading back by declared type, and untyped arrays.
#include "engine/data/Json.h"

#include "engine/utils/Array.h"
#include "engine/utils/ArrayMap.h"
#include "engine/utils/DelayedRemovalArray.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/IntMap.h"
#include "engine/utils/IntSet.h"
#include "engine/utils/LongMap.h"
#include "engine/utils/ObjectFloatMap.h"
#include "engine/utils/ObjectIntMap.h"
#include "engine/utils/ObjectMap.h"
#include "engine/utils/ObjectSet.h"
#include "engine/utils/OrderedMap.h"
#include "engine/utils/Queue.h"
#include "engine/utils/SnapshotArray.h"
#include "engine/utils/reflect/Reflection.h"

#include <gtest/gtest.h>

namespace jc {
using namespace ruv;
using namespace ruv::data;
using namespace ruv::utils;
using ruv::utils::reflect::Any;


// Point and Other are siblings under this class, so an Other offered where Point is declared is an
// object of a known but unfitting type.
class Shape : public Object {};
class Point : public Shape {
public:
    // Both start at 0, and a field equal to its default is not written: point(0.5f, 0) becomes
    // {x:0.5}.
    float x = 0, y = 0;
    // The cast gives null for a null argument as well as for another class, so both compare as
    // unequal.
    bool equals(const Object* o) const override {
        auto* p = dynamic_cast<const Point*>(o);
        return p && p->x == x && p->y == y;
    }
};
class Other : public Shape {};

// The containers up to the snapshot array are held by value and are empty in a new object. The
// last two are references and start out null, so a test has to create them before filling them.
class Holder : public Object {
public:
    Array<Ref<Point>> points;
    Array<String> tags;
    FloatArray floats;
    IntArray ints;
    IntMap<String> names;
    LongMap<int32_t> big;
    ObjectMap<String, int32_t> counts;
    OrderedMap<String, String> ordered;
    ArrayMap<String, Ref<Point>> pairs;
    ObjectSet<String> set;
    IntSet ids;
    ObjectIntMap<String> scores;
    ObjectFloatMap<String> weights;
    Queue<int32_t> queue;
    SnapshotArray<String> snapshot;
    Ref<Array<Ref<Array<Ref<Point>>>>> strokes;
    Ref<Array<String>> shared;
};

Ref<Point> point(float x, float y) {
    auto p = make<Point>();
    p->x = x;
    p->y = y;
    return p;
}

}  // namespace jc

namespace test_json_containers {

using namespace ruv;
using namespace ruv::data;
using namespace ruv::utils;
using ruv::utils::reflect::Any;

using namespace jc;

namespace {

class JsonContainers : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The names given here are the class tags in the
    // JSON texts below, and the fields are written in the order listed, so a change here has to be
    // matched in those texts.
    static void SetUpTestSuite() {
        using utils::reflect::define;
        define<Shape>(u"jc.Shape").ctor();
        define<Point>(u"cz.pelnor.velmoria.util.Point").base<Shape>().ctor().field(u"x", &Point::x).field(u"y", &Point::y);
        define<Other>(u"jc.Other").base<Shape>().ctor();
        define<Holder>(u"jc.Holder")
            .ctor()
            .field(u"points", &Holder::points)
            .field(u"tags", &Holder::tags)
            .field(u"floats", &Holder::floats)
            .field(u"ints", &Holder::ints)
            .field(u"names", &Holder::names)
            .field(u"big", &Holder::big)
            .field(u"counts", &Holder::counts)
            .field(u"ordered", &Holder::ordered)
            .field(u"pairs", &Holder::pairs)
            .field(u"set", &Holder::set)
            .field(u"ids", &Holder::ids)
            .field(u"scores", &Holder::scores)
            .field(u"weights", &Holder::weights)
            .field(u"queue", &Holder::queue)
            .field(u"snapshot", &Holder::snapshot)
            .field(u"strokes", &Holder::strokes)
            .field(u"shared", &Holder::shared);
    }

    // The containers without a fixed order get one entry each, so the written text cannot depend
    // on hashing. Those with several entries keep an order of their own.
    static Ref<Holder> filled() {
        auto h = make<Holder>();
        h->points.add(point(1, 2));
        h->tags.add(u"a");
        h->tags.add(u"b c");
        h->floats.add(1.5f, 2.0f);
        h->ints.add(-3);
        h->names.put(7, u"seven");
        // Beyond the 32-bit range, so a key cut to an int on the way out or back would show.
        h->big.put(int64_t{5000000000}, 1);
        h->counts.put(u"n", 4);
        // Put in as z, a, m, which is not alphabetical, so sorted keys would be noticed.
        h->ordered.put(u"z", u"last");
        h->ordered.put(u"a", u"first");
        h->ordered.put(u"m", u"mid");
        h->pairs.put(u"p", point(0.5f, 0));
        h->set.add(u"s");
        h->ids.add(42);
        h->scores.put(u"k", 3);
        h->weights.put(u"w", 0.25f);
        h->queue.addLast(1);
        h->queue.addLast(2);
        // Added last but at the front, so the queue has to be written as 0,1,2 from its head and
        // not in the order of the calls.
        h->queue.addFirst(0);
        h->snapshot.add(u"snap");
        return h;
    }

    // Serves both as expected output and as input for reading back. Points carry no class tag
    // since the field declares their type, integer keys become member names, and the two sets are
    // objects with a "values" array.
    static constexpr const char16_t* kFilled =
        u"{points:[{x:1,y:2}],tags:[a,b c],floats:[1.5,2],ints:[-3],names:{7:seven},big:{5000000000:1},"
        u"counts:{n:4},ordered:{z:last,a:first,m:mid},pairs:{p:{x:0.5}},set:{values:[s]},ids:{values:[42]},"
        u"scores:{k:3},weights:{w:0.25},queue:[0,1,2],snapshot:[snap]}";
};

TEST_F(JsonContainers, EachContainerFieldHasItsShape) {
    Json json;
    // A new object has nothing that differs from its prototype, which leaves an empty object and
    // not a list of empty containers.
    EXPECT_EQ(json.toJson(Any(make<Holder>())), u"{}") << "empty containers equal the prototype's and are left out";
    EXPECT_EQ(json.toJson(Any(filled())), kFilled);
}

TEST_F(JsonContainers, ContainerFieldsReadBackAndRoundTrip) {
    Json json;
    Ref<Holder> h = json.fromJsonObject<Holder>(kFilled);
    ASSERT_EQ(h->points.size, 1);
    EXPECT_EQ(h->points.get(0)->x, 1.0f);
    EXPECT_EQ(h->points.get(0)->y, 2.0f);
    EXPECT_EQ(h->tags.get(1), u"b c");
    EXPECT_EQ(h->floats.get(0), 1.5f);
    EXPECT_EQ(h->ints.get(0), -3);
    EXPECT_EQ(h->names.get(7), u"seven");
    EXPECT_EQ(h->big.get(int64_t{5000000000}), 1);
    // The fallback of -1 differs from the stored 4, so a lost key cannot pass as a value.
    EXPECT_EQ(h->counts.get(u"n", -1), 4);
    ASSERT_EQ(h->ordered.size, 3);
    EXPECT_EQ(h->ordered.orderedKeys().get(0), u"z") << "document order kept";
    EXPECT_EQ(h->ordered.orderedKeys().get(2), u"m");
    ASSERT_TRUE(h->pairs.get(u"p")) << "ArrayMap values read as the second type argument";
    EXPECT_EQ(h->pairs.get(u"p")->x, 0.5f);
    EXPECT_TRUE(h->set.contains(u"s"));
    EXPECT_TRUE(h->ids.contains(42));
    EXPECT_EQ(h->scores.get(u"k", 0), 3);
    EXPECT_EQ(h->weights.get(u"w", 0), 0.25f);
    ASSERT_EQ(h->queue.size, 3);
    EXPECT_EQ(h->queue.first(), 0);
    EXPECT_EQ(h->queue.last(), 2);
    EXPECT_EQ(h->snapshot.get(0), u"snap");
    // Writing the object that was read must give the text it came from, which also covers what the
    // single checks above leave out.
    EXPECT_EQ(json.toJson(Any(h)), kFilled);
}

TEST_F(JsonContainers, ContainersHeldByReferenceAndTheSignature) {
    Json json;
    auto h = make<Holder>();
    // Two levels of arrays held by reference: one stroke with two points is enough to see which
    // level still knows its element type.
    h->strokes = make<Array<Ref<Array<Ref<Point>>>>>();
    auto stroke = make<Array<Ref<Point>>>();
    stroke->add(point(0.61f, 0.42f));
    stroke->add(point(0.58f, 0.44f));
    h->strokes->add(stroke);
    const String signature =
        u"[[{class:cz.pelnor.velmoria.util.Point,x:0.61,y:0.42},{class:cz.pelnor.velmoria.util.Point,x:0.58,y:0.44}]]";
    EXPECT_EQ(json.toJson(Any(h->strokes)), signature) << "elements of an untyped inner array carry their tag";
    EXPECT_EQ(json.toJson(Any(make<Array<Ref<Array<Ref<Point>>>>>())), u"[]");
    EXPECT_EQ(json.toJson(Any(h)), u"{strokes:" + signature + u"}")
        << "the field's element type reaches the outer array only";

    // Read without a type: engine arrays, the points rebuilt from their tags.
    Any back = json.fromJson(nullptr, signature);
    // Without a declared type the arrays come back as arrays of Any, not of points, so each level
    // has to be unwrapped by that type.
    auto outer = back.as<Ref<Array<Any>>>();
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->size, 1);
    auto inner = outer->get(0).as<Ref<Array<Any>>>();
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->size, 2);
    auto p = inner->get(1).as<Ref<Point>>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 0.58f);
    EXPECT_EQ(json.toJson(back), signature) << "the untyped array writes back the same text";

    // The same text read into a declared field gives the typed nested arrays, so the points can be
    // reached without any unwrapping.
    Ref<Holder> read = json.fromJsonObject<Holder>(u"{strokes:" + signature + u",shared:[q]}");
    ASSERT_TRUE(read->strokes);
    EXPECT_EQ(read->strokes->get(0)->get(1)->y, 0.44f);
    ASSERT_TRUE(read->shared);
    EXPECT_EQ(read->shared->get(0), u"q");
}

TEST_F(JsonContainers, UntypedArraysBecomeEngineArrays) {
    Json json;
    Any v = json.fromJson(nullptr, u"[1,x,true,null,[2]]");
    auto a = v.as<Ref<Array<Any>>>();
    ASSERT_TRUE(a);
    // The null entry counts as an element: the array has five places, and the fourth holds a null
    // Any.
    ASSERT_EQ(a->size, 5);
    EXPECT_EQ(a->get(0), Any(1.0f)) << "numbers without a type are floats";
    EXPECT_EQ(a->get(1), Any(u"x"));
    EXPECT_EQ(a->get(2), Any(true));
    EXPECT_TRUE(a->get(3).isNull());
    EXPECT_TRUE(a->get(4).as<Ref<Array<Any>>>());
    EXPECT_TRUE(json.fromJson(&Class::of<Object>(), u"[]").as<Ref<Array<Any>>>()) << "the root object type too";
}

TEST_F(JsonContainers, RefusalsAreSerialisationErrors) {
    Json json;
    // Just the start of a message is compared, since what follows is not fixed here. The trace
    // gives the path in the document and then the field with its class, as in "{}.points" and
    // "points (jc.Holder)".
    struct Case {
        const char16_t* text;
        const char16_t* message;  // start of the message
    } cases[] = {
        // An element of another runtime class than the declared element type.
        {u"{points:[{class:jc.Other}]}", u"Serialization trace:\n{}.points\npoints (jc.Holder)"},
        {u"{pairs:{p:{class:jc.Other}}}", u"Serialization trace:\n{}.pairs\npairs (jc.Holder)"},
        // Maps and sets have no array form.
        {u"{counts:[1]}", u"Unable to convert value to required type: "},
        {u"{set:[s]}", u"Unable to convert value to required type: "},
        // Integer-map keys are decimal numbers.
        {u"{names:{x:y}}", u"Serialization trace:\n{}.names\nnames (jc.Holder)"},
    };
    for (const Case& c : cases) {
        try {
            json.fromJsonObject<Holder>(c.text);
            // Reached when the text was accepted; the failure is recorded and the loop goes on
            // with the next case.
            ADD_FAILURE() << String(c.text).toUtf8();
        } catch (const SerializationException& e) {
            String m = e.getMessage();
            EXPECT_TRUE(m.startsWith(c.message)) << m.toUtf8();
            // Needed for the conversion errors, whose compared start does not yet name the class;
            // the trace still has to lead to it.
            EXPECT_GE(m.indexOf(u"(jc.Holder)"), 0) << m.toUtf8();
        }
    }
}

TEST_F(JsonContainers, OnlyTheArrayTypeItselfIsWrittenInPlaceOfAnotherType) {
    Json json;
    auto snapshot = make<SnapshotArray<String>>();
    snapshot->add(u"x");
    // The element type is passed apart from the container type; given it, the strings are written
    // bare, without class and value.
    const Class* string = &Class::of<String>();
    EXPECT_EQ(json.toJson(Any(snapshot)), u"[{class:java.lang.String,value:x}]") << "no element type: tagged scalars";
    EXPECT_EQ(json.toJson(Any(snapshot), &Class::of<SnapshotArray<String>>(), string), u"[x]") << "its own type";
    try {
        // The object is a SnapshotArray while the known type is Array, and the output would not
        // say so; this is refused instead of written.
        json.toJson(Any(snapshot), &Class::of<Array<String>>(), string);
        ADD_FAILURE();
    } catch (const SerializationException& e) {
        EXPECT_TRUE(e.getMessage().startsWith(
            u"Serialization of an Array other than the known type is not supported.\nKnown type: class "));
    }
    auto plain = make<Array<String>>();
    plain->add(u"y");
    // The reverse case is accepted: a plain Array may stand where a SnapshotArray or an Object is
    // the known type, and it is written without a tag.
    EXPECT_EQ(json.toJson(Any(plain), &Class::of<SnapshotArray<String>>(), string), u"[y]") << "Array itself always is";
    EXPECT_EQ(json.toJson(Any(plain), &Class::of<Object>(), string), u"[y]");
}

}  // namespace

}  // namespace test_json_containers
