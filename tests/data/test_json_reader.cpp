#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/JsonReader.h"

#include "tests/data/JsonTestUtil.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test_json_reader {

using namespace ruv;
using namespace ruv::data;
using ruv::data::test::describe;

namespace {

std::string parseToText(const std::u16string& in) {
    JsonReader reader;
    return describe(reader.parse(String(in)).get());
}

std::string errorOf(const std::u16string& in) {
    JsonReader reader;
    try {
        Ref<JsonValue> v = reader.parse(String(in));
        return "no error: " + describe(v.get());
    } catch (const SerializationException& e) {
        return e.getMessage().toUtf8();
    }
}

struct Case {
    const char16_t* input;
    const char* expected;
};

}  // namespace

TEST(JsonReader, AcceptsTheRelaxedGrammar) {
    const Case cases[] = {
        {u"{a:1}", "{a=1L}"},
        {u"{a b: hello world}", "{a b='hello world'}"},
        {u"{a,b: 1}", "{a,b=1L}"},
        {u"{a:b:c}", "{a='b:c'}"},
        {u"{a:1 b:2}", "{a='1 b:2'}"},
        {u"{a:1\nb:2}", "{a=1L,b=2L}"},
        {u"{a:1\r\nb:2}", "{a=1L,b=2L}"},
        {u"[1\n2]", "[1L,2L]"},
        {u"[1\r\n2]", "[1L,2L]"},
        {u"[,1]", "[1L]"},
        {u"[,]", "[]"},
        {u"{,a:1}", "{a=1L}"},
        {u"{a:1,}", "{a=1L}"},
        {u"[1,\n]", "[1L]"},
        {u"[1//c\n2]", "[1L,2L]"},
        {u"{a:}", "{a=''}"},
        {u"{a:/*c*/}", "{a=''}"},
        {u"[true,false,null,\"true\",True]", "[true,false,null,'true','True']"},
        {u"{\"a\"\n:\n1}", "{a=1L}"},
        {u"[a{b, c[d]", "['a{b','c[d']"},
        {u"{[a:1}", "{[a=1L}"},
        {u"['x', 'y z']", "[''x'',''y z'']"},
        {u"[ a b \t]", "['a b']"},
        {u"{a\t :\t x  }", "{a='x'}"},
        {u"[\"a\\\"b\"]", "['a\"b']"},
        {u"[\"line\nbreak\"]", "['line\nbreak']"},
        {u"[a/b]", "['a/b']"},
        {u"/* c */ [1] // tail", "[1L]"},
        {u"[1]/", "[1L]"},
        {u"{a:{b:[{}]}}", "{a={b=[{}]}}"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseToText(c.input), c.expected) << String(c.input).toUtf8();
}

TEST(JsonReader, ClassifiesNumbersFromTheirCharacters) {
    const Case cases[] = {
        {u"[1.5]", "[1.5D]"},
        {u"[1e3]", "[1000.0D]"},
        {u"[.5]", "[0.5D]"},
        {u"[5.]", "[5.0D]"},
        {u"[1.0e+5]", "[100000.0D]"},
        {u"[-2]", "[-2L]"},
        {u"[+3]", "[3L]"},
        {u"[007]", "[7L]"},
        {u"[-0]", "[0L]"},
        {u"[-0.0]", "[-0.0D]"},
        {u"[-9223372036854775808]", "[-9223372036854775808L]"},
        {u"[9223372036854775807]", "[9223372036854775807L]"},
        {u"[9223372036854775808]", "['9223372036854775808']"},
        {u"[12345678901234567890]", "['12345678901234567890']"},
        {u"[1-2]", "['1-2']"},
        {u"[-]", "['-']"},
        {u"[+-1]", "['+-1']"},
        {u"[e5]", "['e5']"},
        {u"[1e]", "['1e']"},
        {u"[.]", "['.']"},
        {u"[1.2.3]", "['1.2.3']"},
        {u"[0x10]", "['0x10']"},
        {u"[1e999]", "[InfinityD]"},
        {u"[-1e999]", "[-InfinityD]"},
        {u"[1e-999]", "[0.0D]"},
        {u"[-1e-999]", "[-0.0D]"},
        {u"[4.9e-324]", "[4.9E-324D]"},
        {u"[\"12\"]", "['12']"},
        {u"1", "1L"},
        {u"1 2", "'1 2'"},
        {u"abc", "'abc'"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseToText(c.input), c.expected) << String(c.input).toUtf8();

    // The source text stays with the number.
    JsonReader reader;
    Ref<JsonValue> v = reader.parse(String(u"[1.50, 007, 1e999]"));
    EXPECT_EQ(v->get(0)->asString(), u"1.50");
    EXPECT_EQ(v->get(1)->asString(), u"007");
    EXPECT_EQ(v->get(2)->asString(), u"1e999");
}

TEST(JsonReader, ReturnsNoneForInputsWithoutAValue) {
    for (const char16_t* in : {u"", u"   ", u"/*x*/", u"\"abc", u"// only a comment", u"/"})
        EXPECT_EQ(parseToText(in), "<none>") << String(in).toUtf8();
}

TEST(JsonReader, ReportsSyntaxErrorsWithLineAndContext) {
    const Case cases[] = {
        {u"}", "Error parsing JSON on line 1 near: *ERROR*}"},
        {u"{a: }", "Error parsing JSON on line 1 near: {a: *ERROR*}"},
        {u"[}", "Error parsing JSON on line 1 near: [*ERROR*}"},
        {u"{} {}", "Error parsing JSON on line 1 near: {} *ERROR*{}"},
        {u"abc}", "Error parsing JSON on line 1 near: abc*ERROR*}"},
        {u"\"a\" \"b\"", "Error parsing JSON on line 1 near: \"a\" *ERROR*\"b\""},
        {u"[1\n,]", "Error parsing JSON on line 2 near: [1\n,*ERROR*]"},
        {u"{a:1\n,}", "Error parsing JSON on line 2 near: {a:1\n,*ERROR*}"},
        {u"[1,,2]", "Error parsing JSON on line 1 near: [1,*ERROR*,2]"},
        {u"{a:1,,b:2}", "Error parsing JSON on line 1 near: {a:1,*ERROR*,b:2}"},
        {u"[1/*\n*/2]", "Error parsing JSON on line 2 near: [1/*\n*/*ERROR*2]"},
        {u"{:1}", "Error parsing JSON on line 1 near: {*ERROR*:1}"},
        {u"{a:1]", "Error parsing JSON on line 1 near: {a:1*ERROR*]"},
        {u"[1}", "Error parsing JSON on line 1 near: [1*ERROR*}"},
        {u"[\"a\" b]", "Error parsing JSON on line 1 near: [\"a\" *ERROR*b]"},
        {u"[1, /x]", "Error parsing JSON on line 1 near: [1, /*ERROR*x]"},
        {u"[1 /x]", "no error: ['1 /x']"},
        {u"[1] /* open", "Error parsing JSON on line 1 near: [1] /* ope*ERROR*n"},
        {u"\n\n{a b}", "Error parsing JSON, unmatched brace."},
        {u"\r\r[1,,]", "Error parsing JSON on line 1 near: \r\r[1,*ERROR*,]"},
        {u"[1", "Error parsing JSON, unmatched bracket."},
        {u"{a:[1", "Error parsing JSON, unmatched bracket."},
        {u"{a:1", "Error parsing JSON, unmatched brace."},
        {u"{a: b//c}", "Error parsing JSON, unmatched brace."},
        {u"{\"a", "Error parsing JSON, unmatched brace."},
        {u"[\"x\\q\"]", "Error parsing JSON on line 1 near: [\"x\\q*ERROR*\"]"},
        {u"[\"\\u41\"]", "Error parsing JSON on line 1 near: [\"\\u41*ERROR*\"]"},
        {u"x\\q", "Error parsing JSON: x\\q"},
        {u"{a:\f}", "Error parsing JSON on line 1 near: {a:\f*ERROR*}"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.input), c.expected) << String(c.input).toUtf8();
}

// A text that starts with a closing brace reads nothing before its first character: a
// buffer of exactly its length (as a file's) and a slice of a longer one.
TEST(JsonReader, ALeadingClosingBraceStaysInsideItsBuffer) {
    const std::string expected = "Error parsing JSON on line 1 near: *ERROR*}";
    auto errorOfParse = [](auto&& parse) {
        try {
            JsonReader reader;
            Ref<JsonValue> v = parse(reader);
            return "no error: " + describe(v.get());
        } catch (const SerializationException& e) {
            return e.getMessage().toUtf8();
        }
    };
    auto exact = std::make_unique<char16_t[]>(1);
    exact[0] = u'}';
    EXPECT_EQ(errorOfParse([&](JsonReader& r) { return r.parse(exact.get(), 0, 1); }), expected);
    const char16_t slice[] = u"{a:}";
    EXPECT_EQ(errorOfParse([&](JsonReader& r) { return r.parse(slice, 3, 4); }),
              "Error parsing JSON on line 1 near: {a:*ERROR*}");

    Ref<backend::FileHandle> dir = backend::FileHandle::tempDirectory(u"json_brace");
    Ref<backend::FileHandle> file = dir->child(u"brace.json");
    file->writeString(String(u"}"), false);
    EXPECT_EQ(errorOfParse([&](JsonReader& r) { return r.parse(*file); }),
              "Error parsing file: " + file->path().toUtf8());
    dir->deleteDirectory();
}

TEST(JsonReader, ErrorContextIsBoundedAndCountsLineFeedsOnly) {
    std::u16string before(40, u'x'), after(80, u'y');
    std::u16string in = u"[\n\n" + before + u"]" + after;
    std::string msg = errorOf(in);
    std::string expected = "Error parsing JSON on line 3 near: " + std::string(31, 'x') + "]*ERROR*" + std::string(64, 'y');
    EXPECT_EQ(msg, expected);
}

TEST(JsonReader, EscapeFailuresCarryTheirCause) {
    JsonReader reader;
    try {
        reader.parse(String(u"[\"x\\q\"]"));
        FAIL();
    } catch (const SerializationException& e) {
        ASSERT_TRUE(e.getCause());
        try {
            std::rethrow_exception(e.getCause());
        } catch (const SerializationException& inner) {
            EXPECT_EQ(inner.getMessage(), u"Illegal escaped character: \\q");
        }
    }
}

TEST(JsonReader, UnescapesNamesAndValues) {
    JsonReader reader;
    Ref<JsonValue> v = reader.parse(String(u"{\"a\\u0041\":\"b\\nc\", x\\u0042: y\\tz, s:\"\\/\\b\\f\\r\\\"\\\\\"}"));
    EXPECT_EQ(v->child->name, u"aA");
    EXPECT_EQ(v->child->asString(), u"b\nc");
    EXPECT_EQ(v->get(1)->name, u"xB");
    EXPECT_EQ(v->get(1)->asString(), u"y\tz");
    EXPECT_EQ(v->get(2)->asString(), u"/\b\f\r\"\\");
    // Escapes may yield lone surrogates; a sign among the four digits reads as a sign.
    Ref<JsonValue> s = reader.parse(String(u"[\"\\ud800\", \"\\u+041\"]"));
    EXPECT_EQ(s->get(0)->asString().charAt(0), char16_t(0xD800));
    EXPECT_EQ(s->get(1)->asString(), u"A");
    EXPECT_THROW(reader.parse(String(u"[\"\\u-041\"]")), SerializationException);
}

TEST(JsonReader, BuildsLinkedTreesAndIsReusable) {
    JsonReader reader;
    EXPECT_THROW(reader.parse(String(u"{a:{b:[1")), SerializationException);
    Ref<JsonValue> v = reader.parse(String(u"{a:1,b:[x,y,z]}"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->parent, nullptr);
    EXPECT_EQ(v->name, String());
    EXPECT_EQ(v->size, 2);
    JsonValue* b = v->get(u"b");
    EXPECT_EQ(b->parent, v.get());
    EXPECT_EQ(b->prev, v->child.get());
    EXPECT_EQ(b->size, 3);
    JsonValue* z = b->get(2);
    EXPECT_EQ(z->prev, b->get(1));
    EXPECT_EQ(z->next, nullptr);
    EXPECT_EQ(z->parent, b);
}

TEST(JsonReader, ParsesFromReadersWithAGrowingBuffer) {
    std::u16string text = u"[";
    while (text.size() < 3000) text += u"\"abcdefgh\",";
    text += u"1]";
    JsonReader reader;
    std::string direct = describe(reader.parse(String(text)).get());
    auto sr = make<StringReader>(String(text));
    EXPECT_EQ(describe(reader.parse(Ref<Reader>(sr)).get()), direct);

    auto bytes = make<ByteArrayInputStream>(std::string("{\"caf\xC3\xA9\":\"\xF0\x9F\x98\x80\"}"));
    Ref<JsonValue> v = reader.parse(Ref<InputStream>(bytes));
    EXPECT_EQ(v->child->name, u"caf\u00e9");
    EXPECT_EQ(v->child->asString(), u"\U0001F600");
}

// Hands its bytes out a few at a time (the piece sizes in turn), as a file or a socket
// may; a failure after `failAfter` bytes when set.
class PiecewiseStream : public InputStream {
public:
    PiecewiseStream(std::string bytes, std::vector<int32_t> pieces, int32_t failAfter = -1)
        : bytes_(std::move(bytes)), pieces_(std::move(pieces)), failAfter_(failAfter) {}
    using InputStream::read;
    int32_t read(uint8_t* buf, int32_t off, int32_t len) override {
        if (failAfter_ >= 0 && pos_ >= static_cast<size_t>(failAfter_)) throw IOException(u"disk gone");
        if (pos_ >= bytes_.size()) return -1;
        const size_t piece = static_cast<size_t>(pieces_[turn_++ % pieces_.size()]);
        const size_t n = std::min({piece, static_cast<size_t>(len), bytes_.size() - pos_});
        std::memcpy(buf + off, bytes_.data() + pos_, n);
        pos_ += n;
        return static_cast<int32_t>(n);
    }
    void close() override { closed = true; }
    bool closed = false;

private:
    std::string bytes_;
    std::vector<int32_t> pieces_;
    int32_t failAfter_;
    size_t pos_ = 0, turn_ = 0;
};

// ICU's decoding, one U+FFFD for each maximal ill-formed subpart.
std::u16string icuUtf16(const std::string& bytes) {
    std::u16string out(bytes.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, bytes.data(),
                         static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<size_t>(length));
    return out;
}

// A stream's bytes give the text ICU decodes from them, however the stream hands them
// out: sequences split between reads, long ASCII runs with a foreign byte at every
// place of a block, ill-formed bytes (a lone continuation byte, an overlong form, an
// encoded surrogate, a sequence cut short at the end).
TEST(JsonReader, Utf8StreamsDecodeAsIcuDoesWhateverTheReads) {
    std::string ascii;
    for (int i = 0; i < 70; ++i) ascii += static_cast<char>('a' + i % 26);
    std::vector<std::string> payloads = {
        "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC4\x8D\xC5\xA1",
        "\x80 x \xC0\xAF y \xED\xA0\x80 z \xF4\x90\x80\x80 \xE2\x82",
        "\xF0\x9F\x98",
    };
    for (size_t at = 0; at < 40; at += 3) {
        std::string p = ascii;
        p.insert(at, "\xC5\xBE");
        payloads.push_back(p);
    }
    const std::vector<std::vector<int32_t>> readings = {{1}, {2, 3}, {5, 1, 7}, {16}, {4096}};
    for (const std::string& payload : payloads)
        for (const auto& pieces : readings) {
            SCOPED_TRACE("payload of " + std::to_string(payload.size()) + " bytes, first piece " +
                         std::to_string(pieces[0]));
            auto stream = make<PiecewiseStream>("[\"" + payload + "\"]", pieces);
            JsonReader reader;
            Ref<JsonValue> v = reader.parse(Ref<InputStream>(stream));
            ASSERT_TRUE(v && v->child);
            EXPECT_EQ(std::u16string(v->child->asString().data(), static_cast<size_t>(v->child->asString().length())),
                      icuUtf16(payload));
            EXPECT_TRUE(stream->closed);
        }
    // Bytes held in memory are decoded where they lie: the same text, from wherever
    // the stream stands, and the stream is at its end afterwards.
    for (const std::string& payload : payloads) {
        const std::string doc = "[\"" + payload + "\"]";
        for (size_t skip : {size_t{0}, size_t{5}}) {
            SCOPED_TRACE("in memory, " + std::to_string(payload.size()) + " bytes, " + std::to_string(skip) + " read before");
            auto stream = make<ByteArrayInputStream>(std::string("junk!").substr(0, skip) + doc);
            for (size_t i = 0; i < skip; ++i) stream->read();
            JsonReader reader;
            Ref<JsonValue> v = reader.parse(Ref<InputStream>(stream));
            ASSERT_TRUE(v && v->child);
            EXPECT_EQ(v->child->asString().toU16(), icuUtf16(payload));
            EXPECT_EQ(stream->read(), -1);
            EXPECT_EQ(stream->available(), 0);
        }
    }
}

// A stream derived from the in-memory one keeps its own reads.
TEST(JsonReader, DerivedInMemoryStreamsAreReadThroughTheirReads) {
    struct Counting : ByteArrayInputStream {
        using ByteArrayInputStream::ByteArrayInputStream;
        using ByteArrayInputStream::read;
        int32_t read(uint8_t* buf, int32_t off, int32_t len) override {
            ++reads;
            const int32_t n = ByteArrayInputStream::read(buf, off, len);
            if (n > 0) buf[off] = '[';  // what the reads give, not what is held, is the document
            return n;
        }
        int reads = 0;
    };
    auto stream = make<Counting>(std::string_view("x1,2]"));
    JsonReader reader;
    Ref<JsonValue> v = reader.parse(Ref<InputStream>(stream));
    EXPECT_GT(stream->reads, 0);
    ASSERT_TRUE(v && v->isArray());
    EXPECT_EQ(describe(v.get()), "[1L,2L]");
}

// A reader or a byte stream failing part-way: the reader's own error, the cause kept,
// the source closed.
TEST(JsonReader, ReadFailuresBecomeErrorReadingInput) {
    struct FailingReader : Reader {
        bool closed = false;
        int32_t read(char16_t*, int32_t, int32_t) override { throw IOException(u"disk gone"); }
        void close() override { closed = true; }
    };
    auto r = make<FailingReader>();
    auto stream = make<PiecewiseStream>("[\"" + std::string(60, 'a') + "\"]", std::vector<int32_t>{7}, 20);
    const std::vector<std::pair<std::function<void(JsonReader&)>, const bool*>> sources = {
        {[&](JsonReader& reader) { reader.parse(Ref<Reader>(r)); }, &r->closed},
        {[&](JsonReader& reader) { reader.parse(Ref<InputStream>(stream)); }, &stream->closed},
    };
    for (const auto& [parse, closed] : sources) {
        JsonReader reader;
        try {
            parse(reader);
            FAIL();
        } catch (const SerializationException& e) {
            EXPECT_EQ(e.getMessage(), u"Error reading input.");
            EXPECT_TRUE(e.causedBy<IOException>());
        }
        EXPECT_TRUE(*closed);
    }
}

TEST(JsonReader, DeepAndLongDocumentsNeedNoStack) {
    const int depth = 200000;
    std::u16string deep(depth, u'[');
    deep += std::u16string(depth, u']');
    JsonReader reader;
    Ref<JsonValue> v = reader.parse(String(deep));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isArray());
    v = nullptr;  // destroying the chain must not recurse either

    std::u16string longArray = u"[";
    for (int i = 0; i < 100000; ++i) longArray += u"1,";
    longArray += u"]";
    v = reader.parse(String(longArray));
    EXPECT_EQ(v->size, 100000);
}

TEST(JsonReader, ByteOrderMarkStartsAnUnquotedValue) {
    // U+FEFF is not whitespace in this dialect: a marked file reads as a string root.
    JsonReader reader;
    Ref<JsonValue> v = reader.parse(String(u"\uFEFFabc"));
    EXPECT_EQ(v->asString(), u"\uFEFFabc");
    EXPECT_THROW(reader.parse(String(u"\uFEFF{}")), SerializationException);
}

}  // namespace test_json_reader

#include <random>

namespace test_json_reader {

namespace {
// An optional minus, 1 to maxInt digits, and in fracOdds - 1 of fracOdds cases a
// point and 1 to maxFrac digits.
template <class Rng>
std::string randomDecimal(Rng& rng, int maxInt, int maxFrac, unsigned fracOdds) {
    std::string t;
    if (rng() % 2) t += '-';
    int intDigits = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxInt));
    for (int k = 0; k < intDigits; ++k) t += static_cast<char>('0' + rng() % 10);
    if (rng() % fracOdds) {
        t += '.';
        int frac = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxFrac));
        for (int k = 0; k < frac; ++k) t += static_cast<char>('0' + rng() % 10);
    }
    return t;
}
}  // namespace

// Numbers keep their source text: asString gives the token exactly, whatever the
// reader decides to store.
TEST(JsonReader, NumbersGiveBackTheirTokens) {
    std::mt19937 rng(11);
    std::vector<std::string> tokens = {"0.0", "-0.0", "2.0", "0.001", "0.0001", "1234567.5", "12345678.5", "0.1",
                                       "0.30000000000000004", "123456789012345.6", "1.10", "007", "-0", "+3", "10",
                                       "-9223372036854775808", "9999999.0", "1.5e3", "100.25"};
    for (int i = 0; i < 3000; ++i) tokens.push_back(randomDecimal(rng, 9, 17, 4));
    JsonReader reader;
    for (const std::string& t : tokens) {
        Ref<JsonValue> v = reader.parse(String("[" + t + "]"));
        EXPECT_EQ(v->child->asString().toUtf8(), t);
        EXPECT_TRUE(v->child->isNumber()) << t;
    }
}

}  // namespace test_json_reader

#include <array>
#include <bit>
#include <charconv>

namespace test_json_reader {

// Simple decimals convert without the general algorithm; every token must still
// give the double the standard library gives.
TEST(JsonReader, DecimalsMatchTheStandardConversion) {
    std::mt19937_64 rng(5);
    std::vector<std::string> tokens = {"9007199254740992.0", "9007199254740993.0", "9007199254740991e22",
                                       "9007199254740993e-22", "1e22",  "1e23", "1e-22", "1e-23", "0.1", "-0.0",
                                       "123456789012345678.5", "1234567890123456789.5", "12345678901234567890.5",
                                       "0.000000000000000000000000001", "4.35", "179769313486231570e290",
                                       "2.2250738585072014e-308", "0.30000000000000004", "1E+23", "-2.5E-30",
                                       "1.7976931348623157e+308", "4.9e-324"};
    for (int i = 0; i < 20000; ++i) {
        std::string t = randomDecimal(rng, 20, 20, 3);
        if (rng() % 2) t += "e" + std::to_string(static_cast<int>(rng() % 61) - 30);
        if (t.find_first_of(".e") == std::string::npos) t += ".0";
        tokens.push_back(t);
    }
    JsonReader reader;
    for (const std::string& t : tokens) {
        double expected = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), expected);
        ASSERT_EQ(r.ec, std::errc()) << t;
        Ref<JsonValue> v = reader.parse(String("[" + t + "]"));
        ASSERT_TRUE(v->child->isDouble()) << t;
        EXPECT_EQ(std::bit_cast<uint64_t>(v->child->asDouble()), std::bit_cast<uint64_t>(expected)) << t;
    }
}

// Numbers and literals ended by a closer are read in one pass; the same token with a
// blank before its closer takes the general path. Both must give the same node (type,
// value to the bit, text), and a double the value the standard library gives: short
// tokens at every exponent, the limits of the one-pass reading (18 digits, 2^53, ten
// to the 22nd) and tokens that only look like numbers.
TEST(JsonReader, TokensBeforeACloserReadAsWithABlankBeforeIt) {
    std::mt19937_64 rng(9);
    std::vector<std::string> tokens = {
        "0", "-0", "007", "-007", "1", "-1", "123456789012345678", "-123456789012345678", "1234567890123456789",
        "9223372036854775807", "-9223372036854775808", "9223372036854775808", "0.0", "-0.0", "0.5", "00.5",
        "0.001", "0.0001", "0.00010", "1.50", "9007199254740992.0", "9007199254740993.0", "900719925474099.3",
        "1e22", "1e23", "1e-22", "1e-23", "1E+2", "1e+022", "1e0022", "1e99999999999", "-2.5e-00000000001", "-1.5e3", "2.5E-3", "1.e5", "1.5e", "1.5e+",
        "-", "--1", "+1", "+1.5", "1.2.3", "0x10", "1e5x", "true", "false", "null", "truex", "nul", "fals", "True",
        "12345678901234567.5", "1234567.5", "12345678.5", "0.30000000000000004", "4.35"};
    for (int i = 0; i < 4000; ++i) {
        std::string t = randomDecimal(rng, 9, 9, 2);
        if (rng() % 2) t += (rng() % 2 ? "e" : "E") + std::string(rng() % 3 ? "" : "-") + std::to_string(rng() % 30);
        tokens.push_back(t);
    }
    JsonReader reader;
    for (const std::string& t : tokens) {
        SCOPED_TRACE(t);
        for (const char* closer : {"]", ",]", "\n]"}) {
            Ref<JsonValue> direct = reader.parse(String("[" + t + closer));
            Ref<JsonValue> general = reader.parse(String("[" + t + " " + closer));
            ASSERT_TRUE(direct && direct->child && general && general->child);
            const JsonValue &a = *direct->child, &b = *general->child;
            ASSERT_EQ(a.type(), b.type());
            EXPECT_EQ(a.asString(), b.asString());
            if (a.isDouble()) {
                EXPECT_EQ(std::bit_cast<uint64_t>(a.asDouble()), std::bit_cast<uint64_t>(b.asDouble()));
                double expected = 0;
                if (std::from_chars(t.data(), t.data() + t.size(), expected).ec == std::errc())
                    EXPECT_EQ(std::bit_cast<uint64_t>(a.asDouble()), std::bit_cast<uint64_t>(expected));
            }
            if (a.isLong() || a.isBoolean()) EXPECT_EQ(a.asLong(), b.asLong());
            // Canonical numbers keep no text of their own: printed, they are the token.
            EXPECT_EQ(direct->toJson(JsonWriter::OutputType::json), general->toJson(JsonWriter::OutputType::json));
        }
    }
}

// Quoted strings are scanned four units at a time: a quote or an escape at any
// offset of a group, and an end of input inside one, must read as before.
TEST(JsonReader, QuotedStringsAtEveryAlignment) {
    JsonReader reader;
    for (int before = 0; before < 9; ++before) {
        for (int after = 0; after < 9; ++after) {
            std::u16string a(static_cast<size_t>(before), u'a'), b(static_cast<size_t>(after), u'\u00e9');
            std::u16string in = u"[\"" + a + u"\\\"" + b + u"\",\"" + a + u"\\\\\"," + u"\"" + b + u"\"]";
            Ref<JsonValue> v = reader.parse(String(in));
            ASSERT_EQ(v->size, 3) << before << " " << after;
            EXPECT_EQ(v->get(0)->asString(), String(a + u"\"" + b));
            EXPECT_EQ(v->get(1)->asString(), String(a + u"\\"));
            EXPECT_EQ(v->get(2)->asString(), String(b));
            // Unterminated inside the root: no value.
            EXPECT_EQ(reader.parse(String(u"\"" + a + b)), nullptr);
            EXPECT_EQ(reader.parse(String(u"\"" + a + u"\\")), nullptr);
        }
    }
}

// Plain runs between escapes are found eight units at a time and copied whole: an
// escape at any offset of a group, after a run of any length (short, or around the
// 256 units a short text is unescaped into), reads as an outside decoder reads the
// same strict JSON (nlohmann-json, from the UTF-8 text).
TEST(JsonReader, EscapedStringsReadAsAnOutsideDecoderReadsThem) {
    const char* escapes[] = {"\\n", "\\u00e9", "\\\\", "\\\"", "\\ud83d\\ude00", "\\/"};
    std::vector<int> runs;
    for (int before = 0; before < 19; ++before) runs.push_back(before);
    for (int before = 226; before <= 258; ++before) runs.push_back(before);
    JsonReader reader;
    for (const char* escape : escapes) {
        for (int before : runs) {
            for (int after = 0; after < 19; after += 3) {
                const std::string text = std::string(static_cast<size_t>(before), 'a') + escape +
                                         std::string(static_cast<size_t>(after), 'z') + escape;
                const std::string doc = "{\"" + text + "\":\"" + text + "\"}";
                const nlohmann::json outside = nlohmann::json::parse(doc);
                const String expected = String::fromUtf8(outside.begin().key());
                ASSERT_EQ(expected, String::fromUtf8(outside.begin().value().get<std::string>()));
                Ref<JsonValue> v = reader.parse(String::fromUtf8(doc));
                ASSERT_TRUE(v && v->child) << doc;
                EXPECT_EQ(v->child->name, expected) << doc;
                EXPECT_EQ(v->child->asString(), expected) << doc;
            }
        }
    }
}

// Names of one length that agree at the units the name cache hashes must still come
// back as written: the cache compares every unit, for names of every length.
TEST(JsonReader, NamesAlikeAtTheirEndsStayApart) {
    JsonReader reader;
    for (size_t n = 1; n <= 12; ++n) {
        for (size_t k = 0; k < n; ++k) {
            std::u16string a(n, u'a'), b = a;
            b[k] = u'b';
            const std::u16string in = u"{" + a + u":1," + b + u":2," + a + u":3," + b + u":4}";
            Ref<JsonValue> v = reader.parse(String(in));
            ASSERT_EQ(v->size, 4);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(v->get(i)->name, String(i % 2 ? b : a)) << n << " " << k << " " << i;
        }
    }
}

TEST(JsonReader, UnquotedTokensAreClassifiedWithoutTheirTrailingBlanks) {
    const Case cases[] = {
        {u"[1 ]", "[1L]"},           {u"[1.5\t]", "[1.5D]"},      {u"{a:-2 }", "{a=-2L}"},
        {u"[1 x]", "['1 x']"},       {u"[1\f]", "[1L]"},       {u"[1:2]", "['1:2']"},
        {u"[1/2]", "['1/2']"},       {u"[1\\u0032]", "['12']"},   {u"[12\u0661]", "['12\u0661']"},
        {u"[-1.5e3 //c\n]", "[-1500.0D]"},
    };
    for (const Case& c : cases) EXPECT_EQ(parseToText(c.input), c.expected) << String(c.input).toUtf8();
}

// Records repeat their members in one order, and the cache first tries the name that
// followed the last one: records whose order changes, skips a member, or has a name
// of the expected one's length but other units must still read as written.
TEST(JsonReader, NamesInChangingOrdersComeBackAsWritten) {
    const std::vector<std::vector<std::u16string>> records = {
        {u"id", u"name", u"score"}, {u"id", u"name", u"score"}, {u"id", u"nomé", u"score"},
        {u"id", u"score"},          {u"score", u"id", u"name"}, {u"id", u"nam", u"name", u"names"},
        {u"id", u"id", u"id"},      {u"", u"id", u""},          {u"id", u"name", u"score"}};
    std::u16string in = u"[";
    for (const auto& record : records) {
        in += u"{";
        for (const std::u16string& name : record) in += u"\"" + name + u"\":1,";
        in += u"},";
    }
    in += u"]";
    JsonReader reader;
    Ref<JsonValue> v = reader.parse(String(in));
    ASSERT_EQ(v->size, static_cast<int32_t>(records.size()));
    size_t r = 0;
    for (JsonValue* object : *v) {
        ASSERT_EQ(object->size, static_cast<int32_t>(records[r].size()));
        size_t m = 0;
        for (JsonValue* member : *object) EXPECT_EQ(member->name, String(records[r][m++])) << r;
        ++r;
    }
}

// Freeing a tree gives its names' references back a batch at a time: copies of the
// names taken before, from nodes kept and from nodes freed, read as written after it,
// with more distinct names in rotation than the batches held at once.
TEST(JsonReader, NamesCopiedFromATreeOutliveItsFreeing) {
    std::u16string in = u"[";
    for (int r = 0; r < 300; ++r) {
        in += u"{";
        for (int k = 0; k < 20; ++k) in += u"n" + num::toString(k * 7 % 20).toU16() + u":" + num::toString(r).toU16() + u",";
        in += u"},";
    }
    in += u"]";
    JsonReader reader;
    std::vector<String> names;
    Ref<JsonValue> kept;
    {
        Ref<JsonValue> root = reader.parse(String(in));
        for (JsonValue* member : *root->get(150)) names.push_back(member->name);
        kept = Ref<JsonValue>(root->get(299)->get(3));
    }
    ASSERT_EQ(names.size(), 20u);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(names[static_cast<size_t>(k)], u"n" + num::toString(k * 7 % 20));
    EXPECT_EQ(kept->name, u"n1");
    EXPECT_EQ(kept->asInt(), 299);
}

// Member names go through a small cache whose entries displace each other.
TEST(JsonReader, ManyDistinctAndRepeatedNames) {
    std::u16string in = u"[";
    for (int round = 0; round < 3; ++round) {
        in += u"{";
        for (int i = 0; i < 1500; ++i) in += u"k" + num::toString(i).toU16() + u":" + num::toString(i).toU16() + u",";
        in += u"\"" + std::u16string(40, u'n') + u"\":1, \"e\\u0301\":2, \"\":3}";
        in += u",";
    }
    in += u"]";
    JsonReader reader;
    Ref<JsonValue> v = reader.parse(String(in));
    ASSERT_EQ(v->size, 3);
    for (JsonValue* object : *v) {
        int i = 0;
        for (JsonValue* member : *object) {
            if (i < 1500) {
                EXPECT_EQ(member->name, u"k" + num::toString(i));
                EXPECT_EQ(member->asInt(), i);
            }
            ++i;
        }
        EXPECT_EQ(object->get(1500)->name, String(std::u16string(40, u'n')));
        EXPECT_EQ(object->get(1501)->name, u"e\u0301");
        EXPECT_EQ(object->get(1502)->name, u"");
    }
}

// Nodes share blocks of memory: a node kept from a dropped tree, nodes made by
// hand and nodes of derived types all live and die on their own counts.
TEST(JsonReader, NodesOutliveTheirTreesAndMixWithOtherNodes) {
    std::u16string in = u"[";
    for (int i = 0; i < 5000; ++i) in += u"{v:" + num::toString(i).toU16() + u",s:\"x" + num::toString(i).toU16() + u"\"},";
    in += u"]";
    JsonReader reader;
    std::vector<Ref<JsonValue>> kept;
    {
        Ref<JsonValue> root = reader.parse(String(in));
        for (int i : {0, 1, 2499, 4999}) kept.push_back(Ref<JsonValue>(root->get(i)));
        struct Tagged : JsonValue {
            Tagged() : JsonValue(int64_t{42}) {}
            int64_t extra[4] = {1, 2, 3, 4};
        };
        auto tagged = make<Tagged>();
        root->addChild(Ref<JsonValue>(tagged));
        root->addChild(make<JsonValue>(u"by hand"));
        kept.push_back(Ref<JsonValue>(root->get(5001)));
    }
    for (int k = 0; k < 4; ++k) {
        int i = std::array<int, 4>{0, 1, 2499, 4999}[static_cast<size_t>(k)];
        EXPECT_EQ(kept[static_cast<size_t>(k)]->getInt(u"v"), i);
        EXPECT_EQ(kept[static_cast<size_t>(k)]->getString(u"s"), u"x" + num::toString(i));
    }
    EXPECT_EQ(kept[4]->asString(), u"by hand");
    kept.clear();
    EXPECT_EQ(describe(reader.parse(String(u"{a:[1,2]}")).get()), "{a=[1L,2L]}");
}

namespace {
// A derived node the size of a plain one (carved like one) that counts its instances.
struct Counted : JsonValue {
    static inline int live = 0;
    Counted() : JsonValue(int64_t{7}) { ++live; }
    ~Counted() override { --live; }
};
static_assert(sizeof(Counted) == sizeof(JsonValue));
}  // namespace

// Freeing a tree takes most of its nodes apart without their counts' release: a node
// with a weak reference, one kept, one of a derived type and one not made by make()
// each go, or stay, as their holders say.
TEST(JsonReader, FreeingATreeHonoursEveryOtherHolder) {
    JsonValue onStack(u"on stack");
    WeakRef<JsonValue> gone, watched;
    Ref<JsonValue> held;
    {
        // The node kept is the last: a node held elsewhere keeps its later siblings.
        Ref<JsonValue> root = JsonReader().parse(String(u"[{a:1,b:[x,y]},{a:3},{a:2,b:[z]}]"));
        gone = WeakRef<JsonValue>(root->get(0)->get(u"b"));
        held = Ref<JsonValue>(root->get(2));
        watched = WeakRef<JsonValue>(held->get(u"b"));
        root->get(1)->addChild(u"c", make<Counted>());
        root->get(1)->addChild(u"d", Ref<JsonValue>(&onStack));
        EXPECT_EQ(Counted::live, 1);
    }
    EXPECT_FALSE(gone.lock());
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(onStack.refCount(), 0);
    EXPECT_EQ(onStack.asString(), u"on stack");
    ASSERT_TRUE(watched.lock());
    EXPECT_EQ(describe(held.get()), "{a=2L,b=['z']}");
    held = nullptr;
    EXPECT_FALSE(watched.lock());

    // A subtree moved into another tree goes with that tree, not with its first one.
    Ref<JsonValue> other = JsonReader().parse(String(u"{kept:[]}"));
    {
        Ref<JsonValue> first = JsonReader().parse(String(u"[{m:{n:[1,\"t\\u0041\"]}},{o:2}]"));
        other->get(u"kept")->addChild(first->get(0)->remove(u"m"));
        other->addChild(u"last", first->remove(1));
    }
    EXPECT_EQ(describe(other.get()), "{kept=[{n=[1L,'tA']}],last={o=2L}}");
}

namespace {

// The text a quoted name or value reads as, or what its failure says.
std::string quotedText(const std::u16string& in, bool asName) {
    try {
        Ref<JsonValue> v = JsonReader().parse(String(in));
        if (!v || !v->child) return "<none>";
        return (asName ? v->child->name : v->child->asString()).toUtf8();
    } catch (const SerializationException& e) {
        if (!e.getCause()) return "error: " + e.getMessage().toUtf8();
        try {
            std::rethrow_exception(e.getCause());
        } catch (const Throwable& inner) {
            return "cause: " + inner.getMessage().toUtf8();
        }
    }
    return "?";
}

}  // namespace

// A value's plain escapes are undone as it is scanned; anything else (a sign, a quote
// or too few units among \u's digits, an illegal escape, no closing quote, more than
// a short text's room) goes the general way, which names always take: a value and a
// name of one text read alike, or fail alike.
TEST(JsonReader, ValueEscapesReadAsNameEscapes) {
    const std::u16string run(254, u'q');
    const std::u16string texts[] = {
        u"a\\tb",   u"\\u0041",   u"x\\ud83d\\ude00y", u"\\u+041",      u"\\u12",   u"\\u004",
        u"a\\q",    u"\\uZZZZ",   u"\\u-041",         u"\\/\\\"\\\\", u"\\",       u"a\\",
        u"\\u00e9\\n" + run, run + u"\\n\\n",  run + u"q\\n",        u"\\n" + run + u"\\u0041", run + u"qq\\n",
    };
    for (const std::u16string& t : texts) {
        const std::string asName = quotedText(u"{\"" + t + u"\":1}", true);
        const std::string asValue = quotedText(u"{a:\"" + t + u"\"}", false);
        EXPECT_EQ(asValue, asName) << String(t).toUtf8();
    }
    EXPECT_EQ(quotedText(u"{a:\"x\\u0041\\n\"}", false), "xA\n");
    EXPECT_EQ(quotedText(u"{a:\"\\q\"}", false), "cause: Illegal escaped character: \\q");
}

namespace {

// Passes every event on to the reader's own tree building, logging it on the way.
class LoggingReader : public JsonReader {
public:
    std::string log;

protected:
    void startObject(const String& name) override {
        log += "{" + name.toUtf8() + " ";
        JsonReader::startObject(name);
    }
    void startArray(const String& name) override {
        log += "[" + name.toUtf8() + " ";
        JsonReader::startArray(name);
    }
    void pop() override {
        log += "pop ";
        JsonReader::pop();
    }
    void string(const String& name, const String& value) override {
        log += name.toUtf8() + "=s:" + (value.isNull() ? "<null>" : value.toUtf8()) + " ";
        JsonReader::string(name, value);
    }
    void number(const String& name, double value, const String& text) override {
        log += name.toUtf8() + "=d:" + num::toStdString(value) + "/" + text.toUtf8() + " ";
        JsonReader::number(name, value, text);
    }
    void number(const String& name, int64_t value, const String& text) override {
        log += name.toUtf8() + "=l:" + std::to_string(value) + "/" + text.toUtf8() + " ";
        JsonReader::number(name, value, text);
    }
    void boolValue(const String& name, bool value) override {
        log += name.toUtf8() + "=b:" + (value ? "true" : "false") + " ";
        JsonReader::boolValue(name, value);
    }
};

// What asString gives for every value of a tree, in document order.
std::string leafTexts(const JsonValue* v) {
    if (!v->isObject() && !v->isArray()) return valueOrNull(v->asString()).toUtf8() + " ";
    std::string out;
    for (JsonValue* c = v->child.get(); c; c = c->next.get()) out += leafTexts(c);
    return out;
}

}  // namespace

// A derived reader gets every event, and the tree its base builds from them is the
// tree the plain reader builds (names, values and the source text of numbers).
TEST(JsonReader, DerivedReaderSeesEventsAndBuildsTheSameTree) {
    const struct {
        std::u16string in;
        std::string events;
    } cases[] = {
        {u"{a:1,b:\"x\\u0041\",c:[true,null,-0,1.50],d:{},\"e\\n\":2.5}",
         "{ a=l:1/ b=s:xA [c =b:true =s:<null> =l:0/-0 =d:1.5/1.50 pop {d pop e\n=d:2.5/ pop "},
        {u"[{n:1},{n:2},{n:3}]", "[ { n=l:1/ pop { n=l:2/ pop { n=l:3/ pop pop "},
        {u"plain", "=s:plain "},
        {u"{x:}", "{ x=s: pop "},
        // Tokens that are not the text their value prints as keep it on both paths.
        {u"{t:[007,+1,-1.5e3,0.25,1e999],f:false}", "{ [t =l:7/007 =l:1/+1 =d:-1500.0/-1.5e3 =d:0.25/ =d:Infinity/1e999 pop f=b:false pop "},
    };
    for (const auto& c : cases) {
        LoggingReader derived;
        Ref<JsonValue> viaEvents = derived.parse(String(c.in));
        EXPECT_EQ(derived.log, c.events) << String(c.in).toUtf8();
        Ref<JsonValue> direct = JsonReader().parse(String(c.in));
        EXPECT_EQ(describe(viaEvents.get()), describe(direct.get())) << String(c.in).toUtf8();
        EXPECT_EQ(leafTexts(viaEvents.get()), leafTexts(direct.get())) << String(c.in).toUtf8();
        EXPECT_EQ(viaEvents->toJson(JsonWriter::OutputType::json), direct->toJson(JsonWriter::OutputType::json));
    }
}

// Names and texts taken out of a document outlive it, whichever goes first: nodes
// kept after their document, names copied out of nodes, and the document freed while
// copies of its names are still held.
TEST(JsonReader, NamesAndTextsOutliveTheirDocument) {
    const String in(u"[{id:1,name:\"a\\tb\",tags:[x,y]},{id:2,name:plain,tags:[]},{\"long name that the reader keeps whole\":3}]");
    std::vector<String> names;
    Ref<JsonValue> kept;
    {
        Ref<JsonValue> root = JsonReader().parse(in);
        for (JsonValue* record : *root)
            for (JsonValue* member : *record) names.push_back(member->name);
        kept = root->get(1)->remove(u"name");
        // A second document read by the same reader shares nothing with the first.
        Ref<JsonValue> again = JsonReader().parse(in);
        again = nullptr;
    }
    std::vector<std::string> texts;
    for (const String& n : names) texts.push_back(n.toUtf8());
    EXPECT_EQ(texts, (std::vector<std::string>{"id", "name", "tags", "id", "name", "tags",
                                               "long name that the reader keeps whole"}));
    EXPECT_EQ(kept->name.toUtf8(), "name");
    EXPECT_EQ(kept->asString().toUtf8(), "plain");
}

}  // namespace test_json_reader
