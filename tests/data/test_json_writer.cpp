/*
 * Checks the text JsonWriter produces in its json, script and minimal dialects, first against
 * fixed strings and then by reading it back with JsonReader, Python's json module and
 * nlohmann-json. Most tests chain calls on an Out, a writer joined to a memory buffer, and compare
 * the buffer. Inside an object a value needs a name first, pop ends the innermost container, and
 * close ends all that remain and then the target stream. The random tests use fixed seeds, so a
 * failing text comes up again on the next run of the same build.
 */
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"

#include <gtest/gtest.h>

namespace test_json_writer {

using namespace ruv;
using namespace ruv::data;
using OT = JsonWriter::OutputType;

namespace {
struct Out {
    // Must be declared before w: members are initialised in declaration order, and w is built from
    // text.
    Ref<StringWriter> text = make<StringWriter>();
    JsonWriter w{text};
    explicit Out(const OT& type = OT::json) { w.setOutputType(type); }
    std::u16string str() const { return text->buffer(); }
};
template <class F>
std::string stateMessage(F f) {
    // Catches StateError alone, so a misuse reported with another type fails the test instead of
    // matching by its message.
    try {
        f();
    } catch (const StateError& e) {
        return e.getMessage().toUtf8();
    }
    return "<no error>";
}
}  // namespace

TEST(JsonWriter, WritesTheWorkedExampleInEachDialect) {
    // The script dialect drops quotes from names only, the minimal one from values too. The empty
    // note stays quoted even there, as nothing would be left to mark the value.
    const std::pair<const OT*, const char16_t*> cases[] = {
        {&OT::json, u"{\"id\":7,\"name\":\"Old Town\",\"path\":\"a/b\",\"note\":\"\",\"ok\":true}"},
        {&OT::script, u"{id:7,name:\"Old Town\",path:\"a/b\",note:\"\",ok:true}"},
        {&OT::minimal, u"{id:7,name:Old Town,path:a/b,note:\"\",ok:true}"},
    };
    for (auto& [type, expected] : cases) {
        Out o(*type);
        o.w.object().set(u"id", 7).set(u"name", u"Old Town").set(u"path", u"a/b").set(u"note", u"").set(u"ok", true).pop();
        EXPECT_EQ(o.str(), expected) << type->name().toUtf8();
    }
}

TEST(JsonWriter, SeparatorsAndContainers) {
    Out o;
    // Each pop ends the container opened last: the first two give {} and [], the third ends [2,3]
    // and the fourth the outer array.
    o.w.array().object().pop().array().pop().value(1).array(/*nested*/).value(2).value(3).pop().pop();
    EXPECT_EQ(o.str(), u"[{},[],1,[2,3]]");
    Out top;
    top.w.value(1).value(u"a");
    EXPECT_EQ(top.str(), u"1\"a\"") << "top-level values follow one another unseparated";
    Out nested;
    // json copies its text as it stands, so {x:1} appears unquoted even in the json dialect. The
    // second pop ends a, and the root object is left for close to end.
    nested.w.object().object(u"a").array(u"b").pop().json(u"c", u"{x:1}").pop();
    nested.w.close();
    EXPECT_EQ(nested.str(), u"{\"a\":{\"b\":[],\"c\":{x:1}}}");
}

TEST(JsonWriter, RefusesMisuse) {
    Out o;
    o.w.object();
    // A refused call leaves the state alone, which the sequence depends on: name still works after
    // the refused value, and array still takes the name a after the refused pop.
    EXPECT_EQ(stateMessage([&] { o.w.value(1); }), "Name must be set.");
    o.w.name(u"a");
    EXPECT_EQ(stateMessage([&] { o.w.pop(); }), "Expected an object, array, or value since a name was set.");
    o.w.array();
    EXPECT_EQ(stateMessage([&] { o.w.name(u"b"); }), "Current item must be an object.");
    Out top;
    EXPECT_EQ(stateMessage([&] { top.w.name(u"b"); }), "Current item must be an object.");
    EXPECT_THROW(top.w.pop(), StateError);
    // Refusal comes before output, so nothing reached the buffer.
    EXPECT_EQ(top.str(), u"");
}

TEST(JsonWriter, NormalisesNumbers) {
    Out o;
    // Whole floats and doubles lose their fraction, and -0.0 its sign, but 1e20f keeps exponent
    // form. A float is printed from its own shortest digits, 1.0E20, not from the longer expansion
    // it would have as a double. NaN comes out as a bare word, which strict JSON does not have.
    o.w.array().value(3.0f).value(3).value(0.5).value(0.00001).value(std::nan("")).value(-0.0).value(1e20f)
        .value(int64_t(1) << 40).value(1e300).value(-2.5f).pop();
    EXPECT_EQ(o.str(), u"[3,3,0.5,1.0E-5,NaN,0,1.0E20,1099511627776,1.0E300,-2.5]");

    Out q;
    q.w.setQuoteLongValues(true);
    // Only the 64-bit types, long and double, are quoted, as int and float fit a double exactly. A
    // quoted double also keeps its fraction, "3.0", where the float beside it is normalised to 2.
    // The minimal dialect ignores the setting.
    q.w.array().value(int64_t(12)).value(12).value(3.0).value(2.0f).pop();
    EXPECT_EQ(q.str(), u"[\"12\",12,\"3.0\",2]");
    Out m(OT::minimal);
    m.w.setQuoteLongValues(true);
    m.w.array().value(int64_t(12)).pop();
    EXPECT_EQ(m.str(), u"[12]");
}

TEST(JsonWriter, MinimalQuotingRules) {
    // Quotes appear where the bare text would be read as something else: a literal, a container, a
    // comment, an early end of the value, or trimmed spaces. Position counts: a quote or closing
    // brace is treated differently at the start than later on. 12 stays bare, so it reads back as
    // a number and not as a string.
    const std::pair<const char16_t*, const char16_t*> values[] = {
        {u"true", u"\"true\""},     {u"false", u"\"false\""}, {u"null", u"\"null\""},
        {u"", u"\"\""},             {u"a ", u"\"a \""},       {u" a", u"\" a\""},
        {u"[a", u"\"[a\""},         {u"{a", u"\"{a\""},       {u"/a", u"\"/a\""},
        {u"a//b", u"\"a//b\""},     {u"a/*b", u"\"a/*b\""},   {u"a,b", u"\"a,b\""},
        {u"a]", u"\"a]\""},         {u"a}", u"\"a}\""},       {u"Old Town", u"Old Town"},
        {u"a:b", u"a:b"},           {u"cz.pelnor.velmoria.util.Point", u"cz.pelnor.velmoria.util.Point"},
        {u"}a", u"}a"},             {u"a\nb", u"a\\nb"},      {u"a\"b", u"a\"b"},
        {u"\"a", u"\"\\\"a\""},     {u"12", u"12"},
    };
    for (auto& [in, expected] : values) EXPECT_EQ(OT::minimal.quoteValue(String(in)), expected) << String(in).toUtf8();
    EXPECT_EQ(OT::minimal.quoteValue(String()), u"null");

    // Names follow other rules than values: a colon would end a name, so a:b is quoted here but
    // not above, while null is harmless as a name.
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"null", u"null"}, {u"a b", u"a b"}, {u"a:b", u"\"a:b\""}, {u" a", u"\" a\""}, {u"a//b", u"\"a//b\""},
        {u"}a", u"\"}a\""}, {u"$x_1", u"$x_1"},
    };
    for (auto& [in, expected] : names) EXPECT_EQ(OT::minimal.quoteName(String(in)), expected) << String(in).toUtf8();
    // Script names go bare only when they look like identifiers, so a space or a leading digit
    // brings the quotes back.
    EXPECT_EQ(OT::script.quoteName(u"a b"), u"\"a b\"");
    EXPECT_EQ(OT::script.quoteName(u"$x_1"), u"$x_1");
    EXPECT_EQ(OT::script.quoteName(u"1x"), u"\"1x\"");
    EXPECT_EQ(OT::json.quoteName(u"id"), u"\"id\"");
}

TEST(JsonWriter, EscapesControlsAndLoneSurrogatesInEveryDialect) {
    std::u16string tricky = u"a\x01\x1f\t\r\n\\\"b";
    tricky.push_back(char16_t(0xD800));
    tricky += u"x\U0001F600";
    for (const OT* type : OT::values()) {
        String quoted = type->quoteValue(String(tricky));
        // Even where the minimal dialect adds no quotes, control characters must come out escaped.
        for (char16_t c : quoted.view()) EXPECT_GE(c, 0x20) << type->name().toUtf8();
        // What is written reads back unchanged.
        JsonReader reader;
        Out o(*type);
        o.w.array().value(String(tricky)).pop();
        Ref<JsonValue> back = reader.parse(String(o.str()));
        EXPECT_EQ(back->child->asString().view(), tricky) << type->name().toUtf8();
    }
    EXPECT_EQ(OT::json.quoteValue(String(u"\x01")), u"\"\\u0001\"");
}

TEST(JsonWriter, CloseEndsEveryContainerAndTheStream) {
    // Records the close call, to show that the writer passes it on to its target after ending the
    // array and the object.
    struct Closing : StringWriter {
        bool closed = false;
        void close() override { closed = true; }
    };
    auto target = make<Closing>();
    JsonWriter w(target);
    w.object().array(u"a");
    w.close();
    EXPECT_EQ(target->buffer(), u"{\"a\":[]}");
    EXPECT_TRUE(target->closed);
}

TEST(JsonWriter, OutputTypeConstants) {
    EXPECT_EQ(OT::values().size(), 3u);
    // Compares addresses: valueOf hands back the constant itself. The lookup is case-sensitive, so
    // JSON is refused.
    EXPECT_EQ(&OT::valueOf(u"minimal"), &OT::minimal);
    EXPECT_EQ(OT::script.ordinal(), 1);
    EXPECT_THROW(OT::valueOf(u"JSON"), ArgumentError);
}

}  // namespace test_json_writer

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace test_json_writer {

// Python's strict json module reads back what the json dialect writes, for any text.
TEST(JsonWriter, JsonDialectIsStrictJsonForAnyText) {
    if (std::system("/usr/bin/python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    std::mt19937 rng(3);
    // Fixed texts for cases the random ones may miss: the empty string, DEL, the two Unicode line
    // separators, and a slash, which needs no escape.
    std::vector<std::u16string> texts = {u"", u"\x7f", u"\u2028\u2029", u"\"\\/"};
    for (int i = 0; i < 200; ++i) {
        std::u16string s;
        int n = static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) {
            switch (rng() % 4) {
                case 0: s.push_back(static_cast<char16_t>(rng() % 0x20)); break;                 // controls
                // 0x800 values from 0xD800 cover both halves of the surrogate range, so pairs in
                // the right order arise only by chance.
                case 1: s.push_back(static_cast<char16_t>(0xD800 + rng() % 0x800)); break;       // surrogates, often lone
                case 2: s.push_back(static_cast<char16_t>(0x20 + rng() % 0x60)); break;          // ASCII
                default: s.push_back(static_cast<char16_t>(rng() % 0x10000)); break;
            }
        }
        texts.push_back(s);
    }
    // The writer's characters go through a UTF-8 encoder into memory. UTF-8 has no form for a lone
    // surrogate, so the document is readable only if the writer escaped it.
    auto bytes = make<ByteArrayOutputStream>();
    auto utf8 = make<OutputStreamWriter>(bytes);
    JsonWriter w(utf8);
    w.setOutputType(OT::json);
    w.array();
    for (auto& t : texts) w.value(String(t));
    // Ends the array; before this the bytes are not a complete document.
    w.close();

    // An array and not a pointer to a literal, since mkstemp writes the chosen name over the X's.
    char path[] = "/tmp/velmoria_strict_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, bytes->bytes().data(), bytes->bytes().size()), static_cast<ssize_t>(bytes->bytes().size()));
    close(fd);
    // Python prints each string as hex of its UTF-16 units, one per line, so line breaks inside a
    // text cannot split the output. The surrogatepass handler lets lone surrogates through.
    std::string cmd = std::string("/usr/bin/python3 -c '") +
                      "import json,sys\n"
                      "data = json.load(open(sys.argv[1], encoding=\"utf-8\"))\n"
                      "for s in data: print(s.encode(\"utf-16-le\", \"surrogatepass\").hex())\n' " + path;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
    int status = pclose(p);
    // Removed before the status check, so the file goes away even when Python refuses the
    // document.
    unlink(path);
    ASSERT_EQ(status, 0) << "python refused the document";
    std::istringstream lines(out);
    std::string line;
    size_t i = 0;
    for (; std::getline(lines, line) && i < texts.size(); ++i) {
        std::u16string back;
        // Four hex digits make one unit, low byte first: 3dd8 gives 0x3d | 0xd8 << 8 = 0xD83D. An
        // empty text arrives as an empty line and skips the loop.
        for (size_t k = 0; k + 3 < line.size(); k += 4)
            back.push_back(static_cast<char16_t>(std::stoi(line.substr(k, 2), nullptr, 16) |
                                                 (std::stoi(line.substr(k + 2, 2), nullptr, 16) << 8)));
        EXPECT_EQ(back, texts[i]) << i;
    }
    // Fewer lines than texts would otherwise pass unnoticed.
    EXPECT_EQ(i, texts.size());
}

}  // namespace test_json_writer

#include "engine/data/JsonValue.h"

#include <nlohmann/json.hpp>

namespace test_json_writer {

namespace {
// Random text of every kind the escaper treats apart: plain runs, quotes, backslashes,
// controls, surrogate pairs (no lone surrogates: strict readers refuse them).
std::u16string randomText(std::mt19937& rng) {
    std::u16string s;
    int n = static_cast<int>(rng() % 24);
    for (int k = 0; k < n; ++k) {
        switch (rng() % 6) {
            case 0: s.push_back(static_cast<char16_t>(rng() % 0x20)); break;
            case 1: s.push_back(rng() % 2 ? u'"' : u'\\'); break;
            case 2: s += u"\U0001F600"; break;
            // Starts just above the surrogates, so the only surrogates in these texts come from
            // the whole pair in the case before.
            case 3: s.push_back(static_cast<char16_t>(0xE000 + rng() % 0x1000)); break;
            // Covers 0x20 to 0x7E. Two of the six draws land here, which gives the plain runs
            // between escapes.
            default: s.push_back(static_cast<char16_t>(0x20 + rng() % 0x5f)); break;
        }
    }
    return s;
}

Ref<JsonValue> randomTree(std::mt19937& rng, int depth) {
    // Below depth 3 only the five leaf kinds can be drawn, which ends the recursion: containers
    // occur at depths 0 to 3, and leaves at 4 at the latest.
    const int kind = depth > 3 ? static_cast<int>(rng() % 5) : static_cast<int>(rng() % 7);
    switch (kind) {
        case 0: return make<JsonValue>(String(randomText(rng)));
        // Shifts an unsigned 32-bit draw to the range -2^31 to 2^31 - 1, so negative numbers are
        // covered.
        case 1: return make<JsonValue>(static_cast<int64_t>(rng()) - (int64_t{1} << 31));
        // Dividing by a power of two keeps the fraction exact, for example 5 and 3 give 5 / 8 =
        // 0.625. Whole doubles turn up as well.
        case 2: return make<JsonValue>(std::ldexp(static_cast<double>(rng() % 100000), -static_cast<int>(rng() % 12)));
        case 3: return make<JsonValue>(rng() % 2 == 0);
        case 4: return make<JsonValue>(JsonValue::ValueType::nullValue);
        default: {
            auto c = make<JsonValue>(kind == 5 ? JsonValue::ValueType::array : JsonValue::ValueType::object);
            const int n = static_cast<int>(rng() % 6);
            // The ending #a, #b and so on makes names unique within one object. Duplicates would
            // collapse into one member in the model, which keeps a single value per key.
            for (int i = 0; i < n; ++i) {
                if (kind == 5)
                    c->addChild(randomTree(rng, depth + 1));
                else
                    c->addChild(String(randomText(rng) + u"#" + std::u16string(1, char16_t(u'a' + i))), randomTree(rng, depth + 1));
            }
            return c;
        }
    }
}

// Builds the expected document straight from the nodes, without any printing. nlohmann-json sorts
// its keys, so the comparison does not cover the order of members.
nlohmann::json modelOf(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::ValueType::object: {
            nlohmann::json o = nlohmann::json::object();
            for (JsonValue* c : v) o[c->name.toUtf8()] = modelOf(*c);
            return o;
        }
        case JsonValue::ValueType::array: {
            nlohmann::json a = nlohmann::json::array();
            for (JsonValue* c : v) a.push_back(modelOf(*c));
            return a;
        }
        case JsonValue::ValueType::stringValue: return v.asString().toUtf8();
        case JsonValue::ValueType::longValue: return v.asLong();
        case JsonValue::ValueType::doubleValue: return v.asDouble();
        case JsonValue::ValueType::booleanValue: return v.asBoolean();
        default: return nullptr;
    }
}
}  // namespace

// The json dialect of the printer and of the streaming writer reads back in
// nlohmann-json as the same document.
TEST(JsonWriter, PrintedTreesReadBackInAnotherParser) {
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        Ref<JsonValue> tree = randomTree(rng, 0);
        if (tree->isValue()) continue;  // a lone value prints as its plain text
        const String text = tree->toJson(OT::json);
        const nlohmann::json expected = modelOf(*tree);
        nlohmann::json back;
        // Stops at the first document that does not parse, as the comparison after it would have
        // nothing to work on.
        ASSERT_NO_THROW(back = nlohmann::json::parse(text.toUtf8())) << text.toUtf8();
        EXPECT_EQ(back, expected) << text.toUtf8();

        Out streamed;
        // A std::function, because the lambda has to call itself by name for the children.
        std::function<void(const JsonValue&)> write = [&](const JsonValue& v) {
            // The name goes out before the value it belongs to, and only under an object; an array
            // would refuse it, and the root has no parent.
            if (!v.name.isNull() && v.parent && v.parent->isObject()) streamed.w.name(v.name);
            switch (v.type()) {
                case JsonValue::ValueType::object:
                case JsonValue::ValueType::array:
                    if (v.isObject()) streamed.w.object(); else streamed.w.array();
                    for (JsonValue* c : v) write(*c);
                    streamed.w.pop();
                    break;
                case JsonValue::ValueType::stringValue: streamed.w.value(v.asString()); break;
                case JsonValue::ValueType::longValue: streamed.w.value(v.asLong()); break;
                case JsonValue::ValueType::doubleValue: streamed.w.value(v.asDouble()); break;
                case JsonValue::ValueType::booleanValue: streamed.w.value(v.asBoolean()); break;
                default: streamed.w.value(nullptr); break;
            }
        };
        write(*tree);
        // The streaming writer writes whole doubles as integers: same values, other text.
        EXPECT_EQ(nlohmann::json::parse(String(streamed.str()).toUtf8()), expected) << String(streamed.str()).toUtf8();
    }
}

// The minimal and script dialects quote a text that needs it in place, after escaping:
// every '"' of the escaped text gets its backslash, wherever the text sits in the line.
TEST(JsonWriter, InPlaceQuotingInsideALine) {
    // In a"b," it is the comma that forces the quotes, and then both inner quotes need a
    // backslash. The tab alone is escaped without quotes. The neighbours 1 and 2 show that the
    // insertion disturbs nothing before or after the text.
    const std::tuple<const OT*, const char16_t*, const char16_t*> cases[] = {
        {&OT::minimal, u"a\"b,\"", u"[1,\"a\\\"b,\\\"\",2]"},
        {&OT::minimal, u"\"", u"[1,\"\\\"\",2]"},
        {&OT::script, u"q\"\\", u"[1,\"q\\\"\\\\\",2]"},
        {&OT::minimal, u"x\ty", u"[1,x\\ty,2]"},
    };
    for (auto& [type, in, expected] : cases) {
        Out o(*type);
        o.w.array().value(1).value(String(in)).value(2).pop();
        EXPECT_EQ(String(o.str()), String(expected)) << String(in).toUtf8();
        Out named(*type);
        // The same text as a name goes through the name rules, and is checked by reading it back,
        // not against a fixed form.
        named.w.object().set(String(in), 1).pop();
        JsonReader reader;
        EXPECT_EQ(reader.parse(String(named.str()))->child->name, String(in)) << String(named.str()).toUtf8();
    }
}

// Long texts are escaped piece by piece: a surrogate pair, a lone surrogate or an escape
// at any place around a piece's end comes out as it does anywhere else, from the
// streaming writer and from the printer alike.
TEST(JsonWriter, LongTextsEscapeAlikeAtEveryPlace) {
    struct Case {
        std::u16string special;
        std::u16string escaped;  // as the json dialect writes it
    };
    const Case cases[] = {
        {u"\U0001F600", u"\U0001F600"},
        {std::u16string(1, char16_t(0xD83D)), u"\\ud83d"},
        {std::u16string(1, char16_t(0xDE00)), u"\\ude00"},
        {u"\n\"", u"\\n\\\""},
        {u"\x01", u"\\u0001"},
    };
    for (const Case& c : cases) {
        // Slides the special text through 140 positions, so it straddles any piece end in that
        // range without the test knowing the piece size. At least one b always follows it.
        for (size_t at = 0; at < 140; ++at) {
            const std::u16string text = std::u16string(at, u'a') + c.special + std::u16string(140 - at, u'b');
            const std::u16string expected =
                u"[\"" + std::u16string(at, u'a') + c.escaped + std::u16string(140 - at, u'b') + u"\"]";
            Out o;
            o.w.array().value(String(text)).pop();
            EXPECT_EQ(String(o.str()), String(expected)) << at;
            auto tree = make<JsonValue>(JsonValue::ValueType::array);
            tree->addChild(make<JsonValue>(String(text)));
            EXPECT_EQ(tree->toJson(OT::json), String(expected)) << at;
            JsonReader reader;
            // Runs the expected text back through the reader, so unescaping is checked at the same
            // positions.
            EXPECT_EQ(reader.parse(String(expected))->child->asString(), String(text)) << at;
        }
    }
}

}  // namespace test_json_writer
