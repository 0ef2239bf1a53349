/*
 * Exercises JsonValue trees: lookup, conversion, editing of the child list, changes of kind, and
 * printing. Most tests parse a short relaxed-JSON literal with the local parse helper, keep the
 * root in a Ref and work on raw pointers into it; a few build nodes by hand. Children form a
 * linked list through child, next and prev, with parent and size alongside, and the editing tests
 * check that these stay consistent. Failures are compared by message through messageOf, or by type
 * where the type is what counts.
 */
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"

#include "tests/data/JsonTestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace test_json_value {

using namespace ruv;
using namespace ruv::data;
using VT = JsonValue::ValueType;

namespace {
// The reader is gone when this returns, so the tests rely on the tree standing on its own.
Ref<JsonValue> parse(const char16_t* text) {
    JsonReader reader;
    return reader.parse(String(text));
}
template <class F>
std::string messageOf(F f) {
    // The marker at the end makes a call that fails to throw show up as a readable mismatch. An
    // exception that is neither of the two caught types passes through to gtest.
    try {
        f();
    } catch (const SerializationException& e) {
        return e.getMessage().toUtf8();
    } catch (const Throwable& e) {
        return e.getMessage().toUtf8();
    }
    return "<no error>";
}
}  // namespace

TEST(JsonValue, LooksUpByIndexAndByNameIgnoringCase) {
    Ref<JsonValue> v = parse(u"{name:1, NAME:2, x:3}");
    // The first match in document order wins, even though the second key is spelled exactly like
    // the one asked for.
    EXPECT_EQ(v->get(u"NAME")->asInt(), 1);
    // A negative index gives the first child, as 0 does, whereas an index past the end gives null.
    // require turns that null into an exception.
    EXPECT_EQ(v->get(-1)->asInt(), 1);
    EXPECT_EQ(v->get(0)->asInt(), 1);
    EXPECT_EQ(v->get(5), nullptr);
    EXPECT_EQ(v->get(u"missing"), nullptr);
    EXPECT_TRUE(v->has(u"X"));
    EXPECT_EQ(messageOf([&] { v->require(7); }), "Child not found with index: 7");
    EXPECT_EQ(messageOf([&] { v->require(u"q"); }), "Child not found with name: q");
}

TEST(JsonValue, ConvertsJavaStyle) {
    Ref<JsonValue> v = parse(u"[3.9, -3.9, 1e20, 300, \"\", TRUE, yes, 1.50, 007, -1e20, NaNx]");
    // Fractions are cut toward zero, so -3.9 gives -3, and values out of range for int or long
    // stop at the limit. Narrowing to a byte keeps the low eight bits instead: 300 - 256 = 44.
    EXPECT_EQ(v->get(0)->asInt(), 3);
    EXPECT_EQ(v->get(1)->asInt(), -3);
    EXPECT_EQ(v->get(2)->asInt(), 2147483647);
    EXPECT_EQ(v->get(9)->asLong(), INT64_MIN);
    EXPECT_EQ(v->get(3)->asByte(), 44);
    EXPECT_EQ(v->get(3)->asShort(), 300);
    EXPECT_EQ(v->get(4)->asChar(), 0);
    // The unquoted TRUE is a string node: it reads as true whatever its case, but asFloat at the
    // end of this test throws on it. Any such word other than true, here yes, reads as false.
    EXPECT_TRUE(v->get(5)->asBoolean());
    EXPECT_FALSE(v->get(6)->asBoolean());
    EXPECT_EQ(v->get(7)->asString(), u"1.50");
    EXPECT_EQ(v->get(8)->asString(), u"007");
    EXPECT_EQ(v->get(7)->toJson(JsonWriter::OutputType::json), u"1.50");
    // Twenty characters reach exactly to the end of 300. Within the array the token 1e20 is
    // printed in the value's own spelling, 1.0E20, while 1.50 printed alone above keeps its token.
    EXPECT_EQ(v->toJson(JsonWriter::OutputType::json).toUtf8().substr(0, 20), "[3.9,-3.9,1.0E20,300");
    EXPECT_THROW(v->get(5)->asFloat(), NumberFormatError);
}

TEST(JsonValue, ConversionFailures) {
    Ref<JsonValue> v = parse(u"{o:{}, n:null, s:abc, t:\"300\"}");
    EXPECT_EQ(messageOf([&] { v->get(u"o")->asFloat(); }), "Value cannot be converted to float: object");
    // A null node refuses numeric conversion, yet asString answers it with a null String.
    EXPECT_EQ(messageOf([&] { v->get(u"n")->asInt(); }), "Value cannot be converted to int: nullValue");
    EXPECT_EQ(v->get(u"n")->asString(), String());
    EXPECT_THROW(v->get(u"s")->asInt(), NumberFormatError);
    // Text is parsed with a range check, so "300" fails as a byte, unlike the number 300, which
    // wraps to 44.
    EXPECT_THROW(v->get(u"t")->asByte(), NumberFormatError);
    EXPECT_EQ(messageOf([&] { v->asIntArray(); }), "Value is not an array: object");
}

TEST(JsonValue, ConvertsArrays) {
    Ref<JsonValue> v = parse(u"[1.50, 7, true, null]");
    auto s = v->asStringArray();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], u"1.50");
    EXPECT_EQ(s[1], u"7");
    EXPECT_EQ(s[2], u"true");
    // A JSON null becomes a null String, not the text "null".
    EXPECT_TRUE(s[3].isNull());
    EXPECT_EQ(parse(u"[0, 2, false]")->asBooleanArray(), (std::vector<bool>{false, true, false}));
    // The error names the null at index 3, so 1.50, 7 and true before it did convert. One bad
    // element fails the whole array.
    EXPECT_EQ(messageOf([&] { v->asIntArray(); }), "Value cannot be converted to int: nullValue");
    EXPECT_EQ(parse(u"[1, 2.5, \"3\"]")->asFloatArray(), (std::vector<float>{1, 2.5f, 3}));
}

TEST(JsonValue, GettersWithDefaultsAndMustSucceed) {
    Ref<JsonValue> v = parse(u"{o:{}, n:null, i:4, pts:[1,2]}");
    // The default stands in for a missing key, for an object and for null alike. Without a
    // default, a missing key throws.
    for (const char16_t* key : {u"a", u"o", u"n"}) EXPECT_EQ(v->getInt(key, 5), 5) << String(key).toUtf8();
    EXPECT_EQ(v->getInt(u"i", 5), 4);
    EXPECT_EQ(messageOf([&] { v->getInt(u"a"); }), "Named value not found: a");
    JsonValue* pts = v->get(u"pts");
    EXPECT_EQ(pts->getFloat(1), 2.0f);
    // The message names the container that was searched, not the index. The root has no name,
    // hence "null" in the next check.
    EXPECT_EQ(messageOf([&] { pts->getFloat(3); }), "Indexed value not found: pts");
    EXPECT_EQ(messageOf([&] { v->getInt(9); }), "Indexed value not found: null");
    // getChild goes one level down, to the first child of pts. For the same reason hasChild is
    // false for o, which exists but is empty.
    EXPECT_EQ(v->getChild(u"pts")->asInt(), 1);
    EXPECT_TRUE(v->hasChild(u"pts"));
    EXPECT_FALSE(v->hasChild(u"o"));
}

TEST(JsonValue, RemovesAndIteratesKeepingLinks) {
    Ref<JsonValue> v = parse(u"[a,b,c]");
    // Unlinking the head must move child to b, clear b's prev and lower size. The removed node
    // still points at its old neighbour and parent, so those links do not tell whether a node is
    // in a tree.
    Ref<JsonValue> a = v->remove(0);
    EXPECT_EQ(v->child->asString(), u"b");
    EXPECT_EQ(v->child->prev, nullptr);
    EXPECT_EQ(v->size, 2);
    EXPECT_EQ(a->next->asString(), u"b") << "a removed node keeps its links";
    EXPECT_EQ(a->parent, v.get());

    Ref<JsonValue> one = parse(u"[x]");
    one->remove(0);
    EXPECT_EQ(one->child, nullptr);
    EXPECT_EQ(one->size, 0);

    // Here v still holds b and c. The iterator must find its way on after the current node has
    // been unlinked, and next throws once nothing is left.
    auto it = v->iterator();
    while (it.hasNext()) {
        it.next();
        it.remove();
    }
    EXPECT_EQ(v->size, 0);
    EXPECT_EQ(v->child, nullptr);
    EXPECT_THROW(it.next(), NoSuchElementError);

    Ref<JsonValue> o = parse(u"{a:1,b:2,c:3}");
    // Removal by name ignores case too. Taking out the middle node has to join c back to a, which
    // the prev check covers.
    Ref<JsonValue> b = o->remove(u"B");
    EXPECT_EQ(o->get(2), nullptr);
    EXPECT_EQ(o->get(1)->prev, o->child.get());
    o->get(u"c")->remove();
    EXPECT_EQ(o->size, 1);
    // A node removes itself through its parent, so a root refuses.
    EXPECT_THROW(o->remove(), StateError);
    // Iterating over a missing name gives an empty iteration, not an error.
    EXPECT_EQ(o->iterator(u"none").hasNext(), false);
}

TEST(JsonValue, AddsChildren) {
    auto o = make<JsonValue>(VT::object);
    // An object member without a name could not be written out, so both the nameless call and the
    // null name are refused. The message quotes the child's value, 1.
    EXPECT_EQ(messageOf([&] { o->addChild(make<JsonValue>(int64_t(1))); }), "An object child requires a name: 1");
    EXPECT_EQ(messageOf([&] { o->addChild(String(), make<JsonValue>(int64_t(1))); }), "name cannot be null.");
    o->addChild(u"a", make<JsonValue>(int64_t(1)));
    o->addChild(u"b", make<JsonValue>(u"x"));
    EXPECT_EQ(o->size, 2);
    EXPECT_EQ(o->get(1)->prev, o->child.get());
    EXPECT_EQ(o->toJson(JsonWriter::OutputType::json), u"{\"a\":1,\"b\":\"x\"}");
}

// The tree printer keeps a whole double recognisable, 1.0 and not 1, so it reads back as a double.
// The streaming JsonWriter differs here and writes 3.0 as 3.
TEST(JsonValue, CompactTextKeepsDoublesAsDoubles) {
    auto d = make<JsonValue>(VT::array);
    d->addChild(make<JsonValue>(1.0));
    d->addChild(make<JsonValue>(1e7));
    d->addChild(make<JsonValue>(0.0001));
    d->addChild(make<JsonValue>(int64_t(-5)));
    d->addChild(make<JsonValue>(true));
    d->addChild(make<JsonValue>(JsonValue::ValueType::nullValue));
    d->addChild(make<JsonValue>(u"Old Town"));
    EXPECT_EQ(d->toJson(JsonWriter::OutputType::minimal), u"[1.0,1.0E7,1.0E-4,-5,true,null,Old Town]");
    EXPECT_EQ(d->toJson(JsonWriter::OutputType::json), u"[1.0,1.0E7,1.0E-4,-5,true,null,\"Old Town\"]");
    EXPECT_EQ(make<JsonValue>(u"x")->toJson(JsonWriter::OutputType::json), u"x") << "a value prints unquoted";
}

TEST(JsonValue, PrettyPrints) {
    Ref<JsonValue> v = parse(u"{a:1,b:{c:2}}");
    // The root is broken over lines although it would fit in 40 columns, because it holds another
    // container; the inner object stays on one line. With 0 columns the inner one is broken too.
    // The minimal dialect needs no comma where a line ends, and toString matches that second form.
    EXPECT_EQ(v->prettyPrint(JsonWriter::OutputType::json, 40), u"{\n\"a\": 1,\n\"b\": { \"c\": 2 }\n}");
    EXPECT_EQ(v->prettyPrint(JsonWriter::OutputType::minimal, 0), u"{\na: 1\nb: {\n\tc: 2\n}\n}");
    EXPECT_EQ(v->toString(), u"{\na: 1\nb: {\n\tc: 2\n}\n}");

    std::u16string numbers = u"[";
    for (int i = 0; i < 100; ++i) numbers += (i ? u"," : u"") + num::toString(i).toU16();
    numbers += u"]";
    Ref<JsonValue> n = parse(numbers.c_str());
    // Arrays of numbers stay on one line however long they are, here 100 numbers against a limit
    // of 10, unless wrapNumericArrays is set.
    EXPECT_EQ(n->prettyPrint(JsonWriter::OutputType::json, 10).indexOf(u'\n'), -1);
    JsonValue::PrettyPrintSettings wrap;
    wrap.outputType = &JsonWriter::OutputType::json;
    wrap.singleLineColumns = 10;
    wrap.wrapNumericArrays = true;
    EXPECT_NE(n->prettyPrint(wrap).indexOf(u'\n'), -1);

    StringWriter w;
    parse(u"{a:1,b:[1,2],c:{d:x}}")->prettyPrint(JsonWriter::OutputType::minimal, w);
    EXPECT_EQ(w.toString(), u"{\na: 1\nb: [ 1, 2 ]\nc: { d: x }\n}");
    StringWriter flat;
    parse(u"{a:1,b:2}")->prettyPrint(JsonWriter::OutputType::json, flat);
    EXPECT_EQ(flat.toString(), u"{ \"a\": 1, \"b\": 2 }");
}

TEST(JsonValue, ToStringOfValues) {
    Ref<JsonValue> v = parse(u"{a:x, n:null}");
    EXPECT_EQ(v->child->toString(), u"a: x");
    EXPECT_EQ(v->get(1)->toString(), u"n: null");
    // With neither name nor value to show, the result is a null String. The named null above still
    // prints.
    EXPECT_TRUE(make<JsonValue>(VT::nullValue)->toString().isNull());
}

TEST(JsonValue, Traces) {
    Ref<JsonValue> v = parse(u"{a:[0,1,x], \"a.b\":1, \"q\\\"d.\":2}");
    // A trace starts from the root's brackets and adds .name or [index] per level. A name
    // containing a dot is quoted, and its own quotes escaped, so that it cannot be read as two
    // steps. A bare root value has an empty trace.
    EXPECT_EQ(v->get(u"a")->get(2)->trace(), u"{}.a[2]");
    EXPECT_EQ(v->get(u"a.b")->trace(), u"{}.\"a.b\"");
    EXPECT_EQ(v->get(2)->trace(), u"{}.\"q\\\"d.\"");
    EXPECT_EQ(parse(u"[1]")->trace(), u"[]");
    EXPECT_EQ(parse(u"1")->trace(), u"");
}

TEST(JsonValue, PrintersRefuseExcessiveNesting) {
    std::u16string deep(600, u'[');
    deep += std::u16string(600, u']');
    // The reader takes 600 levels, since this line stands outside the throw checks. The printers
    // refuse that depth but must still print 500.
    Ref<JsonValue> v = parse(deep.c_str());
    EXPECT_THROW(v->toJson(JsonWriter::OutputType::json), SerializationException);
    EXPECT_THROW(v->toString(), SerializationException);
    std::u16string ok(500, u'[');
    ok += std::u16string(500, u']');
    EXPECT_EQ(parse(ok.c_str())->toJson(JsonWriter::OutputType::json), String(ok));
}

// A node keeps one number field for its double and its long: a number whose kind
// changes is converted, never read as the other kind's bits.
TEST(JsonValue, ANumberChangingKindKeepsItsValue) {
    struct Case {
        const char* what;
        std::function<Ref<JsonValue>()> make;
        VT to;
        double asDouble;
        int64_t asLong;
        bool asBoolean;
    };
    // Each row gives the kind to change to and the three readings expected afterwards.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so even asLong then gives ...992.
    // Changing to boolean stores 1 or 0, so -7 reads back as 1, and 0.5 counts as false because
    // its fraction is cut first. Setting the kind a node already has leaves INT64_MAX intact.
    const Case cases[] = {
        {"long to double", [] { return make<JsonValue>(int64_t{5}); }, VT::doubleValue, 5.0, 5, true},
        {"parsed long past 2^53 to double", [] { return parse(u"[9007199254740993]")->child; }, VT::doubleValue,
         9007199254740992.0, 9007199254740992, true},
        {"negative long to boolean", [] { return make<JsonValue>(int64_t{-7}); }, VT::booleanValue, 1.0, 1, true},
        {"double to long", [] { return make<JsonValue>(2.75); }, VT::longValue, 2.0, 2, true},
        {"parsed double to long", [] { return parse(u"[-3.5]")->child; }, VT::longValue, -3.0, -3, true},
        {"huge double to long", [] { return make<JsonValue>(-1e20); }, VT::longValue, -9223372036854775808.0,
         INT64_MIN, true},
        {"half to boolean", [] { return make<JsonValue>(0.5); }, VT::booleanValue, 0.0, 0, false},
        {"true to long", [] { return make<JsonValue>(true); }, VT::longValue, 1.0, 1, true},
        {"true to double", [] { return parse(u"[true]")->child; }, VT::doubleValue, 1.0, 1, true},
        {"false to double", [] { return make<JsonValue>(false); }, VT::doubleValue, 0.0, 0, false},
        {"double kept a double", [] { return make<JsonValue>(3.25); }, VT::doubleValue, 3.25, 3, true},
        {"long kept a long", [] { return make<JsonValue>(int64_t{INT64_MAX}); }, VT::longValue,
         9223372036854775807.0, INT64_MAX, true},
    };
    for (const Case& c : cases) {
        Ref<JsonValue> v = c.make();
        v->setType(c.to);
        EXPECT_EQ(v->type(), c.to) << c.what;
        EXPECT_EQ(v->asDouble(), c.asDouble) << c.what;
        EXPECT_EQ(v->asLong(), c.asLong) << c.what;
        EXPECT_EQ(v->asBoolean(), c.asBoolean) << c.what;
    }
}

// A number keeps the token it was read from when that is not the text its value
// prints as: short tokens and long ones alike, through a change of kind and until a
// new value or text replaces it.
TEST(JsonValue, AReadNumbersTokenIsItsTextUntilReplaced) {
    // The tokens run from 2 to 10 characters, and their spelling differs from the value's printed
    // form through a sign, leading or trailing zeros, or an exponent.
    const struct {
        const char16_t* token;
        double value;
    } cases[] = {
        {u"1.50", 1.5},        {u"-1.5e3", -1500},    {u"+1234567", 1234567},       {u"0.100000", 0.1},
        {u"+12345678", 12345678}, {u"1.000000e1", 10}, {u"007", 7},                 {u"-0", 0},
    };
    for (const auto& c : cases) {
        const std::string what = String(c.token).toUtf8();
        // The same token appears four times because each block below changes its node for good and
        // needs a fresh one.
        Ref<JsonValue> doc = parse((u"{a:" + std::u16string(c.token) + u",b:" + c.token + u",c:" + c.token + u",d:" +
                                    c.token + u"}").c_str());
        JsonValue* a = doc->get(u"a");
        EXPECT_EQ(a->asString(), c.token) << what;
        // For -0 this check cannot see the sign, as -0.0 equals 0; only the text keeps it.
        EXPECT_EQ(a->asDouble(), c.value) << what;
        EXPECT_EQ(a->toString(), u"a: " + String(c.token)) << what;
        // Through a flag and back, the token stays; as a string node it is the string.
        const VT kind = a->type();
        // Only the text is checked after the round trip, since the value may not survive it: 7
        // comes back from a boolean as 1.
        a->setType(VT::booleanValue);
        a->setType(kind);
        EXPECT_EQ(a->asString(), c.token) << what;
        JsonValue* b = doc->get(u"b");
        b->setType(VT::stringValue);
        EXPECT_EQ(b->asString(), c.token) << what;
        EXPECT_EQ(b->asDouble(), c.value) << what;
        EXPECT_EQ(doc->get(u"b")->toJson(JsonWriter::OutputType::json), String(c.token)) << what;
        // A new value or text replaces it.
        JsonValue* cNode = doc->get(u"c");
        // A null String as second argument means the text comes from the value, 2.5. Text that is
        // given wins over the number, so 7 reads as "seven".
        cNode->set(2.5, String());
        EXPECT_EQ(cNode->asString(), u"2.5") << what;
        cNode->set(int64_t{7}, String(u"seven"));
        EXPECT_EQ(cNode->asString(), u"seven") << what;
        JsonValue* d = doc->get(u"d");
        d->set(String(u"text"));
        EXPECT_EQ(d->asString(), u"text") << what;
        // Setting a null String turns the node into a JSON null instead of an empty string.
        d->set(String());
        EXPECT_TRUE(d->isNull()) << what;
        EXPECT_TRUE(d->asString().isNull()) << what;
    }
}

TEST(JsonValue, ValueTypeNames) {
    EXPECT_EQ(JsonValue::valueTypes().size(), 7u);
    // Names must match the enumerator's full spelling; a near miss throws and has no fallback.
    EXPECT_EQ(JsonValue::valueTypeOf(u"booleanValue"), VT::booleanValue);
    EXPECT_THROW(JsonValue::valueTypeOf(u"boolean"), ArgumentError);
}

}  // namespace test_json_value
