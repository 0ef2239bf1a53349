#include "engine/data/Json.h"

#include "engine/utils/lang/Enum.h"
#include "engine/utils/reflect/Reflection.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace ruv;
using namespace ruv::data;
using namespace ruv::utils::reflect;

namespace js {

// A sequence container stand-in with a type-erased face (kind Array).
template <class T>
struct Seq {
    std::vector<T> items;
    bool operator==(const Seq&) const = default;
};
template <class T>
struct SeqFace final : ContainerFace {
    ContainerKind kind() const override { return ContainerKind::Array; }
    int32_t size(const void* c) const override { return static_cast<int32_t>(static_cast<const Seq<T>*>(c)->items.size()); }
    void clear(void* c) const override { static_cast<Seq<T>*>(c)->items.clear(); }
    void forEach(const void* c, const std::function<void(const Any&)>& f) const override {
        for (const T& e : static_cast<const Seq<T>*>(c)->items) f(Any::from(e));
    }
    void add(void* c, const Any& e) const override { static_cast<Seq<T>*>(c)->items.push_back(e.as<T>()); }
};

class Level : public Enum<Level> {
public:
    static const Level EASY, HARD;

private:
    explicit Level(const char16_t* name) : Enum(name) {}
};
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
    LabelledPoint() { label = u"none"; }
};
class Record : public Object {
public:
    int32_t id = 0;
    String name;
    float score = 0;
    double ratio = 0;
    std::optional<int32_t> bonus;
    bool ok = false;
    const Level* level = nullptr;
    Ref<Shape> shape;
    std::vector<int32_t> codes;
    Seq<Ref<Point>> path;
    int32_t hidden = 0;
};
class Chain : public Object {
public:
    Ref<Chain> next;
};
class NoDefault : public Object {
public:
    explicit NoDefault(int32_t v) : value(v) {}
    int32_t value;
};

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    define<Level>(u"cz.pelnor.velmoria.test.Level");
    define<Shape>(u"cz.pelnor.velmoria.test.Shape").ctor().field(u"id", &Shape::id);
    define<Point>(u"cz.pelnor.velmoria.util.Point").base<Shape>().ctor().field(u"x", &Point::x).field(u"y", &Point::y);
    define<TagPoint>(u"a.b.Point")
        .ctor()
        .field(u"x", &TagPoint::x)
        .field(u"y", &TagPoint::y)
        .field(u"label", &TagPoint::label)
        .field(u"tags", &TagPoint::tags);
    define<LabelledPoint>(u"a.b.LabelledPoint").base<TagPoint>().ctor();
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
    ruv::utils::reflect::detail::typeClass<Seq<Ref<TagPoint>>>();
    ruv::utils::reflect::detail::typeClass<Seq<Seq<Ref<Point>>>>();
    define<Chain>(u"cz.pelnor.velmoria.test.Chain").ctor().field(u"next", &Chain::next);
    define<NoDefault>(u"cz.pelnor.velmoria.test.NoDefault").field(u"value", &NoDefault::value);
}

}  // namespace js

template <class T>
struct ruv::utils::reflect::ContainerTraits<js::Seq<T>> {
    static const ContainerFace& face() {
        static const js::SeqFace<T> f;
        return f;
    }
};

using namespace js;

namespace {
class JsonSerialization : public ::testing::Test {
protected:
    void SetUp() override { registerTypes(); }
};
template <class F>
std::string serializationMessage(F f) {
    try {
        f();
    } catch (const SerializationException& e) {
        return e.getMessage().toUtf8();
    }
    return "<no error>";
}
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
    EXPECT_EQ(json.toJson(Any(p)), u"{x:3,tags:[a]}");
    EXPECT_EQ(json.toJson(Any(p), &Class::of<Object>()), u"{class:a.b.Point,x:3,tags:[a]}");
    Seq<Ref<TagPoint>> list;
    list.items.push_back(p);
    EXPECT_EQ(json.toJson(Any::handle(&list)), u"[{class:a.b.Point,x:3,tags:[a]}]") << "an array without element type";
    auto labelled = make<LabelledPoint>();
    labelled->label = String();
    EXPECT_EQ(json.toJson(Any(labelled)), u"{label:null}");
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

    Any back = json.fromJson(&Class::of<Seq<Ref<Point>>>(), u"[{class:cz.pelnor.velmoria.util.Point,x:0.61,y:0.42}]");
    auto* seq = back.handleAs<Seq<Ref<Point>>>();
    ASSERT_NE(seq, nullptr);
    ASSERT_EQ(seq->items.size(), 1u);
    EXPECT_EQ(seq->items[0]->x, 0.61f);
    EXPECT_EQ(seq->items[0]->y, 0.42f);
}

TEST_F(JsonSerialization, BodiesInTheJsonDialectRoundTrip) {
    Json json(JsonWriter::OutputType::json);
    auto r = make<Record>();
    r->id = 7;
    r->name = u"Eva \"E\"\n";
    r->score = 2.0f;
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
    noTags.setTypeName(String());
    r->shape = point(1, 0);
    r->level = &Level::EASY;
    EXPECT_EQ(noTags.toJson(Any(r), &Class::of<Object>()), u"{id:1,name:x,level:EASY,shape:{x:1}}");
    Json tagged;
    tagged.addClassTag(u"P", Class::of<Point>());
    EXPECT_EQ(tagged.toJson(Any(r)), u"{id:1,name:x,level:EASY,shape:{class:P,x:1}}");
    EXPECT_EQ(tagged.getTag(Class::of<Point>()), u"P");
    EXPECT_EQ(tagged.getClass(u"P"), &Class::of<Point>());
    Ref<Record> back = tagged.fromJsonObject<Record>(u"{shape:{class:P,x:4}}");
    EXPECT_EQ(dynamicRef<Point>(back->shape)->x, 4.0f);
    EXPECT_EQ(json.toJson(Any(int32_t(3)), &Class::of<Object>()), u"{class:java.lang.Integer,value:3}");
    EXPECT_EQ(json.toJson(Any(make<NoDefault>(0))), u"{value:0}") << "no prototype: every field is written";
}

TEST_F(JsonSerialization, ReadsValuesByTheRequestedType) {
    Json json;
    Ref<Record> r = json.fromJsonObject<Record>(u"{id:\"12\", name:34, ok:TRUE, score:\"2.5\", \"bonus\":null}");
    EXPECT_EQ(r->id, 12);
    EXPECT_EQ(r->name, u"34");
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->score, 2.5f);
    EXPECT_FALSE(r->bonus);
    EXPECT_FALSE(json.fromJsonObject<Record>(u"{ok:yes}")->ok);
    EXPECT_EQ(serializationMessage([&] { json.fromJsonObject<Record>(u"{id:\"1.5\"}"); }),
              "Unable to convert value to required type: id: 1.5 (int)\nSerialization trace:\nid (cz.pelnor.velmoria.test.Record)");
    EXPECT_EQ(serializationMessage([&] { json.fromJsonObject<Record>(u"{id:null}"); })
                  .rfind("Error accessing field: id (cz.pelnor.velmoria.test.Record)", 0),
              0u);
    EXPECT_EQ(json.fromJsonObject<Record>(u"{id:1.9}")->id, 1) << "a JSON number narrows";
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
    EXPECT_NE(serializationMessage([&] { json.fromJsonObject<Record>(u"{shape:{class:no.such.Type}}"); }), "<no error>");
    Json plain;
    plain.setTypeName(String());
    EXPECT_EQ(serializationMessage([&] { plain.fromJsonObject<Record>(u"{class:x}"); }),
              "Field not found: class (cz.pelnor.velmoria.test.Record)\nSerialization trace:\n{}.class");
}

TEST_F(JsonSerialization, TracesNameThePathOfAFailure) {
    Json json;
    std::string msg = serializationMessage([&] { json.fromJsonObject<Record>(u"{path:[{x:1},{x:oops}]}"); });
    EXPECT_EQ(msg, "Unable to convert value to required type: x: oops (float)\nSerialization trace:\n"
                   "x (cz.pelnor.velmoria.util.Point)\npath (cz.pelnor.velmoria.test.Record)");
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
    auto head = make<Chain>();
    Chain* tail = head.get();
    for (int i = 0; i < 600; ++i) {
        tail->next = make<Chain>();
        tail = tail->next.get();
    }
    Json json;
    EXPECT_THROW(json.toJson(Any(head)), SerializationException);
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
    EXPECT_EQ(serializationMessage([&] { json.copyFields(Any(a), Any(p)); }), "To object is missing field: name");
}
