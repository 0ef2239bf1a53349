/*
 * Checks Json in both directions, from registered objects to exact text and from text back to
 * objects, along with the messages of failed reads. The container types store plain vectors, and
 * the face objects give Json a type-erased way to size, walk and fill them, found through the
 * ContainerTraits specialisations. registerTypes describes the sample classes to the reflection
 * layer and has to run before a test body uses Json, which the fixture's SetUp sees to. The tests
 * build their own Json objects, so a setting changed in one test does not reach the next.
 */
#include "engine/data/Json.h"

#include "engine/utils/lang/Enum.h"
#include "engine/utils/reflect/Reflection.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace js {
using namespace ruv;
using namespace ruv::data;
using namespace ruv::utils::reflect;


// A sequence container stand-in with a type-erased face (kind Array).
template <class T>
struct Seq {
    std::vector<T> items;
    bool operator==(const Seq&) const = default;
};
// The face receives containers as void* and casts them straight to Seq<T>, so it may only be
// handed a Seq of the same T. The ContainerTraits specialisation for Seq keeps that pairing.
template <class T>
struct SeqFace final : ContainerFace {
    ContainerKind kind() const override { return ContainerKind::Array; }
    int32_t size(const void* c) const override { return static_cast<int32_t>(static_cast<const Seq<T>*>(c)->items.size()); }
    void clear(void* c) const override { static_cast<Seq<T>*>(c)->items.clear(); }
    void forEach(const void* c, const std::function<void(const Any&)>& f) const override {
        for (const T& e : static_cast<const Seq<T>*>(c)->items) f(Any::from(e));
    }
    // The Any has to hold exactly what as<T>() can return; the conversion from JSON to T has
    // happened by the time an element arrives here.
    void add(void* c, const Any& e) const override { static_cast<Seq<T>*>(c)->items.push_back(e.as<T>()); }
};

// Map stand-ins in insertion order, for the engine's ObjectMap and ArrayMap.
template <class K, class V>
struct ObjMap {
    // A vector of pairs keeps insertion order, so the expected texts can be compared character by
    // character.
    std::vector<std::pair<K, V>> entries;
    bool operator==(const ObjMap&) const = default;
};
template <class K, class V>
struct ArrMap {
    std::vector<std::pair<K, V>> entries;
    bool operator==(const ArrMap&) const = default;
};
// One template serves both map types. They store entries alike, so the Kind argument is what tells
// Json which sort of map it is dealing with.
template <class M, class K, class V, ContainerKind Kind>
struct MapFace final : ContainerFace {
    ContainerKind kind() const override { return Kind; }
    int32_t size(const void* c) const override { return static_cast<int32_t>(static_cast<const M*>(c)->entries.size()); }
    void clear(void* c) const override { static_cast<M*>(c)->entries.clear(); }
    void forEachEntry(const void* c, const std::function<void(const Any&, const Any&)>& f) const override {
        for (auto& [k, v] : static_cast<const M*>(c)->entries) f(Any::from(k), Any::from(v));
    }
    void put(void* c, const Any& k, const Any& v) const override {
        // Appends without searching for the key, so putting the same key twice leaves two entries,
        // unlike a real map.
        static_cast<M*>(c)->entries.emplace_back(k.as<K>(), v.as<V>());
    }
};
template <class T>
struct ListOf {
    std::vector<T> items;
    bool operator==(const ListOf&) const = default;
};
// Works like SeqFace but reports List instead of Array. The difference shows when the declared
// type is Object: a list is then wrapped in an object with a class tag and an "items" member.
template <class T>
struct ListFace final : ContainerFace {
    ContainerKind kind() const override { return ContainerKind::List; }
    int32_t size(const void* c) const override { return static_cast<int32_t>(static_cast<const ListOf<T>*>(c)->items.size()); }
    void clear(void* c) const override { static_cast<ListOf<T>*>(c)->items.clear(); }
    void forEach(const void* c, const std::function<void(const Any&)>& f) const override {
        for (const T& e : static_cast<const ListOf<T>*>(c)->items) f(Any::from(e));
    }
    void add(void* c, const Any& e) const override { static_cast<ListOf<T>*>(c)->items.push_back(e.as<T>()); }
};

// The constructor is private, so the static constants are the instances to work with, and a field
// refers to one by address. A read is correct when it yields the same pointer, such as
// &Level::HARD.
class Level : public Enum<Level> {
public:
    static const Level EASY, HARD;

private:
    explicit Level(const char16_t* name) : Enum(name) {}
};
// The string is the name that appears in JSON, as in level:EASY.
inline const Level Level::EASY{u"EASY"};
inline const Level Level::HARD{u"HARD"};

class Shape : public Object {
public:
    int32_t id = 0;
};
class Point : public Shape {
public:
    float x = 0, y = 0;
};
// The worked example of the format.
class TagPoint : public Object {
public:
    int32_t x = 0, y = 0;
    String label;
    Seq<String> tags;
};
class LabelledPoint : public TagPoint {
public:
    // Gives the default object a label that is not null. A null label then differs from the
    // default and must be written as label:null, whereas in a plain TagPoint it is left out.
    LabelledPoint() { label = u"none"; }
};
// Gathers one field of each sort the reader and writer have to tell apart. The shape field is
// declared with a base class, so a Point in it needs a class tag; path declares Point elements,
// which need none.
class Record : public Object {
public:
    int32_t id = 0;
    String name;
    float score = 0;
    double ratio = 0;
    std::optional<int32_t> bonus;
    bool ok = false;
    // Points at one of the static Level constants, so nothing here owns or frees it; null means no
    // level.
    const Level* level = nullptr;
    Ref<Shape> shape;
    std::vector<int32_t> codes;
    Seq<Ref<Point>> path;
    int32_t hidden = 0;
};
// Refers to its own type so that a test can nest objects to any depth.
class Chain : public Object {
public:
    Ref<Chain> next;
};
// Cannot be built without an argument, so Json has no default object to compare its fields with.
class NoDefault : public Object {
public:
    explicit NoDefault(int32_t v) : value(v) {}
    int32_t value;
};

class Holder : public Object {
public:
    ObjMap<String, Ref<Shape>> byName;
    ArrMap<String, int32_t> counts;
    ListOf<Ref<Shape>> shapes;
    Ref<Object> anything;
    int32_t old = 0;
};
class Custom : public Object, public Json::Serializable {
public:
    int32_t v = 0;
    // Writes under "v2" rather than the field's name "v", so the output shows whether this method
    // ran or the fields were written by reflection.
    void write(Json& json) override { json.getWriter()->set(u"v2", v); }
    // Accepts an object or a bare value: {v2:4} gives 4 through getInt, and 7 gives 7 through
    // asInt.
    void read(Json&, JsonValue* data) override { v = data->isObject() ? data->getInt(u"v2") : data->asInt(); }
};
// Replaces the field by field form of a Point with a two element array, so x = 1.5 and y = 2
// become [1.5,2]. Both methods must agree on the order, x at index 0 and y at index 1.
class PointAsArray : public Json::Serializer {
public:
    void write(Json& json, const Any& object, const Class*) override {
        auto p = object.as<Ref<Point>>();
        // array() opens the array and pop() closes it; without the pop, whatever is written next
        // would land inside it.
        json.getWriter()->array().value(p->x).value(p->y).pop();
    }
    Any read(Json&, JsonValue* data, const Class*) override {
        auto p = make<Point>();
        p->x = data->getFloat(0);
        p->y = data->getFloat(1);
        return Any(p);
    }
};

void registerTypes() {
    // SetUp calls this before each test, but the definitions should be made once per process, so
    // later calls return here.
    static bool done = false;
    if (done) return;
    done = true;
    define<Level>(u"cz.pelnor.velmoria.test.Level");
    define<Shape>(u"cz.pelnor.velmoria.test.Shape").ctor().field(u"id", &Shape::id);
    // Naming Shape as the base gives Point the inherited id field as well. It does not show in the
    // expected texts because it stays at its default 0.
    define<Point>(u"cz.pelnor.velmoria.util.Point").base<Shape>().ctor().field(u"x", &Point::x).field(u"y", &Point::y);
    define<TagPoint>(u"a.b.Point")
        .ctor()
        .field(u"x", &TagPoint::x)
        .field(u"y", &TagPoint::y)
        .field(u"label", &TagPoint::label)
        .field(u"tags", &TagPoint::tags);
    define<LabelledPoint>(u"a.b.LabelledPoint").base<TagPoint>().ctor();
    // The order of the field calls is the order of the members in the output when sorting is off.
    // The Transient modifier on hidden keeps that field out of both writing and reading.
    define<Record>(u"cz.pelnor.velmoria.test.Record")
        .ctor()
        .field(u"id", &Record::id)
        .field(u"name", &Record::name)
        .field(u"score", &Record::score)
        .field(u"ratio", &Record::ratio)
        .field(u"bonus", &Record::bonus)
        .field(u"ok", &Record::ok)
        .field(u"level", &Record::level)
        .field(u"shape", &Record::shape)
        .field(u"codes", &Record::codes)
        .field(u"path", &Record::path)
        .field(u"hidden", &Record::hidden, Modifier::Public | Modifier::Transient);
    // Containers used at the top level learn their face from their class; the field
    // registrations above do that for the types they declare.
    define<Seq<String>>(u"js.SeqOfString").ctor();
    define<Seq<Ref<Point>>>(u"js.SeqOfPoint").ctor();
    define<Seq<Ref<TagPoint>>>(u"js.SeqOfTagPoint").ctor();
    define<Seq<Seq<Ref<Point>>>>(u"js.SeqOfSeq").ctor();
    // No field registered here has one of these two types, so their faces are attached by asking
    // for the type classes explicitly. Seq<Ref<Point>> needs no such call, being the type of
    // Record::path.
    ruv::utils::reflect::detail::typeClass<Seq<Ref<TagPoint>>>();
    ruv::utils::reflect::detail::typeClass<Seq<Seq<Ref<Point>>>>();
    define<Holder>(u"cz.pelnor.velmoria.test.Holder")
        .ctor()
        .field(u"byName", &Holder::byName)
        .field(u"counts", &Holder::counts)
        .field(u"shapes", &Holder::shapes)
        .field(u"anything", &Holder::anything)
        .field(u"old", &Holder::old, Modifier::Public, {make<utils::reflect::Deprecated>()});
    define<ListOf<Ref<Shape>>>(u"js.ListOfShape").ctor();
    define<Custom>(u"cz.pelnor.velmoria.test.Custom").implements<Json::Serializable>().ctor();
    define<Chain>(u"cz.pelnor.velmoria.test.Chain").ctor().field(u"next", &Chain::next);
    // There is no ctor() call, since the class has no default constructor to register.
    define<NoDefault>(u"cz.pelnor.velmoria.test.NoDefault").field(u"value", &NoDefault::value);
}

}  // namespace js

// These specialisations stand outside namespace js because a template of ruv::utils::reflect can
// only be specialised from a namespace that encloses it, here the global one.
template <class K, class V>
struct ruv::utils::reflect::ContainerTraits<js::ObjMap<K, V>> {
    static const ContainerFace& face() {
        // A function-local static gives one face per map type, built on first use, and keeps the
        // returned reference valid afterwards.
        static const js::MapFace<js::ObjMap<K, V>, K, V, ContainerKind::ObjectMap> f;
        return f;
    }
};
template <class K, class V>
struct ruv::utils::reflect::ContainerTraits<js::ArrMap<K, V>> {
    static const ContainerFace& face() {
        static const js::MapFace<js::ArrMap<K, V>, K, V, ContainerKind::ArrayMap> f;
        return f;
    }
};
template <class T>
struct ruv::utils::reflect::ContainerTraits<js::ListOf<T>> {
    static const ContainerFace& face() {
        static const js::ListFace<T> f;
        return f;
    }
};
template <class T>
struct ruv::utils::reflect::ContainerTraits<js::Seq<T>> {
    static const ContainerFace& face() {
        static const js::SeqFace<T> f;
        return f;
    }
};

namespace test_json_serialization {

using namespace ruv;
using namespace ruv::data;
using namespace ruv::utils::reflect;

using namespace js;

namespace {
class JsonSerialization : public ::testing::Test {
protected:
    void SetUp() override { registerTypes(); }
};
// Runs f and returns the message of the SerializationException it throws. The marker "<no error>"
// stands for a normal return, so a missing failure shows up as a text mismatch. Exceptions of
// other types pass through and fail the test.
template <class F>
std::string serializationMessage(F f) {
    try {
        f();
    } catch (const SerializationException& e) {
        return e.getMessage().toUtf8();
    }
    return "<no error>";
}
// Leaves id at 0, so the expected texts contain only x and y, and of those only the ones that
// differ from 0.
Ref<Point> point(float x, float y) {
    auto p = make<Point>();
    p->x = x;
    p->y = y;
    return p;
}
}  // namespace

TEST_F(JsonSerialization, WritesTheWorkedExample) {
    Json json;
    auto p = make<TagPoint>();
    p->x = 3;
    p->tags.items.push_back(u"a");
    // y is 0 and label is null, as in a freshly made TagPoint, so both are left out.
    EXPECT_EQ(json.toJson(Any(p)), u"{x:3,tags:[a]}");
    // With Object as the known type, the reader could not tell what to build, so the class name is
    // added as the first member.
    EXPECT_EQ(json.toJson(Any(p), &Class::of<Object>()), u"{class:a.b.Point,x:3,tags:[a]}");
    Seq<Ref<TagPoint>> list;
    list.items.push_back(p);
    EXPECT_EQ(json.toJson(Any::handle(&list)), u"[{class:a.b.Point,x:3,tags:[a]}]") << "an array without element type";
    auto labelled = make<LabelledPoint>();
    labelled->label = String();
    EXPECT_EQ(json.toJson(Any(labelled)), u"{label:null}");
    // Without default objects to compare with, the same point shows every field, y:0 and
    // label:null included.
    json.setUsePrototypes(false);
    EXPECT_EQ(json.toJson(Any(p)), u"{x:3,y:0,label:null,tags:[a]}");
}

TEST_F(JsonSerialization, WritesTheSignatureFormat) {
    Json json;
    Seq<Seq<Ref<Point>>> strokes;
    strokes.items.push_back(Seq<Ref<Point>>{{point(0.61f, 0.42f), point(0.7f, 0.5f)}});
    strokes.items.push_back(Seq<Ref<Point>>{{point(1, -0.0f)}});
    EXPECT_EQ(json.toJson(Any::handle(&strokes)),
              u"[[{class:cz.pelnor.velmoria.util.Point,x:0.61,y:0.42},{class:cz.pelnor.velmoria.util.Point,x:0.7,y:0.5}],"
              u"[{class:cz.pelnor.velmoria.util.Point,x:1,y:0}]]") << "-0 differs from the default 0 and is written as 0";

    // Only the container type is passed, not an element type, so the class tag inside the element
    // is what makes it a Point.
    Any back = json.fromJson(&Class::of<Seq<Ref<Point>>>(), u"[{class:cz.pelnor.velmoria.util.Point,x:0.61,y:0.42}]");
    auto* seq = back.handleAs<Seq<Ref<Point>>>();
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->items.size(), 1u);
    // Exact comparison is intended: the short text 0.61 must parse back to the very float it was
    // written from.
    EXPECT_EQ(seq->items[0]->x, 0.61f);
    EXPECT_EQ(seq->items[0]->y, 0.42f);
}

TEST_F(JsonSerialization, BodiesInTheJsonDialectRoundTrip) {
    // This output type quotes member names and strings, where the default one writes them bare
    // when it can.
    Json json(JsonWriter::OutputType::json);
    auto r = make<Record>();
    r->id = 7;
    r->name = u"Eva \"E\"\n";
    r->score = 2.0f;
    // Equals 0.0 under ==, yet the expected text contains "ratio":0, so the comparison with the
    // default has to tell the two zeros apart.
    r->ratio = -0.0;
    r->bonus = 5;
    r->ok = true;
    r->level = &Level::HARD;
    r->shape = point(1.5f, 2);
    r->codes = {1, 2};
    r->path.items.push_back(point(0.5f, 0.25f));
    r->hidden = 99;
    String text = json.toJson(Any(r));
    EXPECT_EQ(text,
              u"{\"id\":7,\"name\":\"Eva \\\"E\\\"\\n\",\"score\":2,\"ratio\":0,\"bonus\":5,\"ok\":true,\"level\":\"HARD\","
              u"\"shape\":{\"class\":\"cz.pelnor.velmoria.util.Point\",\"x\":1.5,\"y\":2},\"codes\":[1,2],"
              u"\"path\":[{\"x\":0.5,\"y\":0.25}]}");

    Ref<Record> back = json.fromJsonObject<Record>(text);
    EXPECT_EQ(back->id, 7);
    EXPECT_EQ(back->name, r->name);
    EXPECT_EQ(back->score, 2.0f);
    EXPECT_EQ(back->bonus, 5);
    EXPECT_TRUE(back->ok);
    // Compares addresses: the name "HARD" has to resolve to the existing constant.
    EXPECT_EQ(back->level, &Level::HARD);
    ASSERT_TRUE(dynamicRef<Point>(back->shape));
    EXPECT_EQ(dynamicRef<Point>(back->shape)->x, 1.5f);
    EXPECT_EQ(back->codes, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(back->path.items.size(), 1u);
    EXPECT_EQ(back->path.items[0]->y, 0.25f);
    EXPECT_EQ(back->hidden, 0) << "transient fields are neither written nor read";
}

TEST_F(JsonSerialization, SettingsShapeTheOutput) {
    Json json;
    auto r = make<Record>();
    r->id = 1;
    r->name = u"x";
    json.setSortFields(true);
    EXPECT_EQ(json.toJson(Any(r), &Class::of<Object>()), u"{class:cz.pelnor.velmoria.test.Record,id:1,name:x}");
    Json noTags;
    // A null type name turns class tags off. The text then no longer says that the shape is a
    // Point, so it comes out as {x:1} only.
    noTags.setTypeName(String());
    r->shape = point(1, 0);
    r->level = &Level::EASY;
    EXPECT_EQ(noTags.toJson(Any(r), &Class::of<Object>()), u"{id:1,name:x,level:EASY,shape:{x:1}}");
    Json tagged;
    // The short tag works both ways: P replaces the full class name when writing and finds Point
    // again when reading.
    tagged.addClassTag(u"P", Class::of<Point>());
    EXPECT_EQ(tagged.toJson(Any(r)), u"{id:1,name:x,level:EASY,shape:{class:P,x:1}}");
    EXPECT_EQ(tagged.getTag(Class::of<Point>()), u"P");
    EXPECT_EQ(tagged.getClass(u"P"), &Class::of<Point>());
    Ref<Record> back = tagged.fromJsonObject<Record>(u"{shape:{class:P,x:4}}");
    EXPECT_EQ(dynamicRef<Point>(back->shape)->x, 4.0f);
    // A bare number has no room for a tag, so under the type Object it is wrapped in an object,
    // with the number in a "value" member.
    EXPECT_EQ(json.toJson(Any(int32_t(3)), &Class::of<Object>()), u"{class:java.lang.Integer,value:3}");
    EXPECT_EQ(json.toJson(Any(make<NoDefault>(0))), u"{value:0}") << "no prototype: every field is written";
}

TEST_F(JsonSerialization, ReadsValuesByTheRequestedType) {
    Json json;
    // The values deliberately mismatch their fields: a quoted "12" for an int, a bare 34 for a
    // string, TRUE in capitals, a quoted "2.5" for a float and null for an optional, which becomes
    // empty.
    Ref<Record> r = json.fromJsonObject<Record>(u"{id:\"12\", name:34, ok:TRUE, score:\"2.5\", \"bonus\":null}");
    EXPECT_EQ(r->id, 12);
    EXPECT_EQ(r->name, u"34");
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->score, 2.5f);
    EXPECT_FALSE(r->bonus);
    // A word other than true reads as false here instead of raising an error.
    EXPECT_FALSE(json.fromJsonObject<Record>(u"{ok:yes}")->ok);
    // The quoted text "1.5" is parsed as an int and refused, while the bare number 1.9 further
    // down is cut to 1.
    EXPECT_EQ(serializationMessage([&] { json.fromJsonObject<Record>(u"{id:\"1.5\"}"); }),
              "Unable to convert value to required type: id: 1.5 (int)\nSerialization trace:\nid (cz.pelnor.velmoria.test.Record)");
    // An int cannot hold null. rfind with position 0 returns 0 only if the message starts with the
    // given text, so the rest of the message is left open.
    EXPECT_EQ(serializationMessage([&] { json.fromJsonObject<Record>(u"{id:null}"); })
                  .rfind("Error accessing field: id (cz.pelnor.velmoria.test.Record)", 0),
              0u);
    EXPECT_EQ(json.fromJsonObject<Record>(u"{id:1.9}")->id, 1) << "a JSON number narrows";
    // Without a requested type the JSON decides: a number comes back as a float, and an object
    // with no class tag stays a JsonValue tree.
    Any number = json.fromJson(nullptr, u"3");
    EXPECT_EQ(number.kind(), Any::Kind::Float);
    Any tree = json.fromJson(nullptr, u"{a:1}");
    EXPECT_TRUE(dynamic_cast<JsonValue*>(tree.getObject().get()));
    Ref<Record> spaced = json.fromJsonObject<Record>(u"{\"id\":3}");
    EXPECT_EQ(spaced->id, 3);
}

TEST_F(JsonSerialization, UnknownMembersAndClassTags) {
    Json json;
    EXPECT_EQ(serializationMessage([&] { json.fromJsonObject<Record>(u"{id:1,color:red}"); }),
              "Field not found: color (cz.pelnor.velmoria.test.Record)\nSerialization trace:\n{}.color");
    json.setIgnoreUnknownFields(true);
    EXPECT_EQ(json.fromJsonObject<Record>(u"{id:1,color:red}")->id, 1);
    EXPECT_EQ(json.fromJsonObject<Record>(u"{class:cz.pelnor.velmoria.test.Record,id:2}")->id, 2);
    // A tag that names another type than the field holds is refused by the field.
    std::string msg = serializationMessage(
        [&] { json.fromJsonObject<Record>(u"{shape:{class:cz.pelnor.velmoria.test.Record,id:1}}"); });
    EXPECT_EQ(msg.rfind("Error accessing field: shape (cz.pelnor.velmoria.test.Record)", 0), 0u) << msg;
    // Checks only that the unknown class name raises a SerializationException, not its wording.
    EXPECT_NE(serializationMessage([&] { json.fromJsonObject<Record>(u"{shape:{class:no.such.Type}}"); }), "<no error>");
    Json plain;
    // With the type name set to null, "class" loses its special meaning and is looked up as an
    // ordinary field, which Record lacks.
    plain.setTypeName(String());
    EXPECT_EQ(serializationMessage([&] { plain.fromJsonObject<Record>(u"{class:x}"); }),
              "Field not found: class (cz.pelnor.velmoria.test.Record)\nSerialization trace:\n{}.class");
}

TEST_F(JsonSerialization, TracesNameThePathOfAFailure) {
    Json json;
    // The first element is valid and the second is not. The trace runs from the inside out: x in
    // Point comes first, then path in Record.
    std::string msg = serializationMessage([&] { json.fromJsonObject<Record>(u"{path:[{x:1},{x:oops}]}"); });
    EXPECT_EQ(msg, "Unable to convert value to required type: x: oops (float)\nSerialization trace:\n"
                   "x (cz.pelnor.velmoria.util.Point)\npath (cz.pelnor.velmoria.test.Record)");
    // An exception that only wraps another has no message of its own, so its text starts directly
    // with the trace. Entries appear in the order they were added.
    SerializationException wrapped(std::make_exception_ptr(StateError(u"inner")));
    wrapped.addTrace(u"a");
    wrapped.addTrace(u"b");
    EXPECT_EQ(wrapped.getMessage(), u"Serialization trace:\na\nb");
    SerializationException m(u"m");
    m.addTrace(u"f");
    EXPECT_EQ(m.getMessage(), u"m\nSerialization trace:\nf");
    EXPECT_THROW(m.addTrace(String()), ArgumentError);
}

TEST_F(JsonSerialization, RefusesExcessiveNesting) {
    // Builds 600 links below the head, deep enough to pass the nesting limit. Json must answer
    // with an exception rather than recurse until the stack runs out.
    auto head = make<Chain>();
    Chain* tail = head.get();
    for (int i = 0; i < 600; ++i) {
        tail->next = make<Chain>();
        tail = tail->next.get();
    }
    Json json;
    EXPECT_THROW(json.toJson(Any(head)), SerializationException);
    // Spells the same depth as text: 600 times "{next:", an empty object in the middle, then 600
    // closing braces.
    std::u16string deep;
    for (int i = 0; i < 600; ++i) deep += u"{next:";
    deep += u"{}";
    for (int i = 0; i < 600; ++i) deep += u"}";
    EXPECT_THROW(json.fromJsonObject<Chain>(String(deep)), SerializationException);
    // Unlink iteratively: a 600-long chain of counted objects would recurse on release.
    while (head) head = std::move(head->next);
}

TEST_F(JsonSerialization, CopiesFields) {
    Json json;
    auto a = make<Record>();
    a->id = 4;
    a->name = u"n";
    auto b = make<Record>();
    json.copyFields(Any(a), Any(b));
    EXPECT_EQ(b->id, 4);
    EXPECT_EQ(b->name, u"n");
    auto p = make<Point>();
    // Point inherits id from Shape, so that field finds its match; name is the next field of
    // Record and the first one Point lacks.
    EXPECT_EQ(serializationMessage([&] { json.copyFields(Any(a), Any(p)); }), "To object is missing field: name");
}

TEST_F(JsonSerialization, MapsListsAndTheirElementTypes) {
    Json json;
    auto h = make<Holder>();
    h->byName.entries.emplace_back(u"p", Ref<Shape>(point(1, 2)));
    h->counts.entries.emplace_back(u"a", 5);
    h->shapes.items.push_back(point(3, 0));
    // The field is declared as Object, so the value needs a class tag. Custom writes v2:0 after it
    // although 0 is the initial value, because its own write method does not compare with a
    // default.
    h->anything = Ref<Object>(make<Custom>());
    String text = json.toJson(Any(h));
    EXPECT_EQ(text, u"{byName:{p:{class:cz.pelnor.velmoria.util.Point,x:1,y:2}},counts:{a:5},"
                    u"shapes:[{class:cz.pelnor.velmoria.util.Point,x:3}],anything:{class:cz.pelnor.velmoria.test.Custom,v2:0}}");
    Ref<Holder> back = json.fromJsonObject<Holder>(text);
    ASSERT_EQ(back->byName.entries.size(), 1u);
    EXPECT_EQ(dynamicRef<Point>(back->byName.entries[0].second)->y, 2.0f);
    // The values of an ArrayMap field are read as its value type (not as its key type).
    ASSERT_EQ(back->counts.entries.size(), 1u);
    EXPECT_EQ(back->counts.entries[0].second, 5);
    ASSERT_EQ(back->shapes.items.size(), 1u);
    EXPECT_TRUE(dynamicRef<Custom>(back->anything));

    // A general list in a field of another type is written with "items" and read back.
    Json lists;
    ListOf<Ref<Shape>> list;
    list.items.push_back(point(1, 1));
    String tagged = lists.toJson(Any::handle(&list), &Class::of<Object>());
    // The first "items:[" must begin one character after the comma of ",items", so the member
    // follows the class tag directly.
    EXPECT_EQ(tagged.indexOf(u"items:["), tagged.indexOf(u",items") + 1) << tagged.toUtf8();
    Any read = lists.fromJson(nullptr, tagged);
    ASSERT_NE(read.handleAs<ListOf<Ref<Shape>>>(), nullptr);
    EXPECT_EQ(read.handleAs<ListOf<Ref<Shape>>>()->items.size(), 1u);
    String name = Class::of<ListOf<Ref<Shape>>>().getName();
    // A tag that names a list class but brings no "items" member leaves nothing to fill the list
    // from, and the read fails.
    EXPECT_EQ(serializationMessage([&] { lists.fromJson(nullptr, u"{class:\"" + name + u"\"}"); }).rfind(
                  "Unable to convert object to collection: ", 0),
              0u);
}

TEST_F(JsonSerialization, SerializablesAndSerializers) {
    Json json;
    auto c = make<Custom>();
    c->v = 3;
    EXPECT_EQ(json.toJson(Any(c)), u"{v2:3}");
    EXPECT_EQ(json.fromJsonObject<Custom>(u"{v2:4}")->v, 4);
    EXPECT_EQ(json.fromJsonObject<Custom>(u"7")->v, 7) << "read from any JSON value";

    json.setSerializer(Class::of<Point>(), std::make_shared<PointAsArray>());
    auto r = make<Record>();
    r->shape = point(1.5f, 2);
    // The serializer is chosen by the actual class Point, although the field is declared as Shape,
    // and its array carries no class tag.
    EXPECT_EQ(json.toJson(Any(r)), u"{shape:[1.5,2]}");
    // The class is passed explicitly because the bare array does not name one.
    EXPECT_EQ(json.fromJson(&Class::of<Point>(), u"[4,5]").as<Ref<Point>>()->y, 5.0f);
}

TEST_F(JsonSerialization, DeprecatedFieldsAndSingleFields) {
    Json json;
    auto h = make<Holder>();
    h->old = 9;
    EXPECT_EQ(json.toJson(Any(h)), u"{old:9}");
    // Affects both directions: old disappears from the output, and a value in the text is skipped
    // without an error, leaving 0.
    json.setIgnoreDeprecated(true);
    EXPECT_EQ(json.toJson(Any(h)), u"{}");
    EXPECT_EQ(json.fromJsonObject<Holder>(u"{old:4}")->old, 0);
    // Lifts the restriction for reading alone, so {old:4} is stored again.
    json.setReadDeprecated(true);
    EXPECT_EQ(json.fromJsonObject<Holder>(u"{old:4}")->old, 4);
    // Removes the mark from this one field, so it is written even though deprecated fields are
    // still being ignored.
    json.setDeprecated(Class::of<Holder>(), u"old", false);
    EXPECT_EQ(json.toJson(Any(h)), u"{old:9}");
    EXPECT_EQ(serializationMessage([&] { json.setElementType(Class::of<Holder>(), u"nope", nullptr); }),
              "Field not found: nope (cz.pelnor.velmoria.test.Holder)");

    auto buffer = make<StringWriter>();
    // The single field calls write to the current writer, so one has to be set first, and
    // writeObjectStart and writeObjectEnd must enclose them.
    json.setWriter(buffer);
    auto r = make<Record>();
    json.writeObjectStart();
    json.writeField(Any(r), u"id");
    // The first name selects the field of Record and the second is the member name in the JSON;
    // the readField call below uses the same pair in the other direction.
    json.writeField(Any(r), u"name", u"title", nullptr);
    json.writeObjectEnd();
    EXPECT_EQ(buffer->toString(), u"{id:0,title:null}") << "writeField writes default values too";
    auto target = make<Record>();
    JsonReader reader;
    Ref<JsonValue> tree = reader.parse(String(u"{title:abc}"));
    json.readField(Any(target), u"name", u"title", nullptr, tree.get());
    EXPECT_EQ(target->name, u"abc");
    json.readField(Any(target), u"id", tree.get());
    EXPECT_EQ(target->id, 0) << "a missing member leaves the field";
    // The tree has no member "missing", so the default 8 passed in is returned.
    EXPECT_EQ(json.readValue(u"missing", &Class::of<int32_t>(), nullptr, Any(int32_t(8)), tree.get()).getInt(), 8);
}

}  // namespace test_json_serialization
