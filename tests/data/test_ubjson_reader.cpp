/*
 * Checks the binary JSON reader by parsing byte lists and comparing a text description of the
 * resulting tree. The helper read chooses between the two format generations, and readText turns
 * exceptions into strings, so values and failures share one table. Other tests look at links
 * between elements, very deep nesting and element counts that no data backs. Where Python's
 * encoder is installed, its output is read back and compared with the same document parsed from
 * JSON text.
 */
#include "engine/data/UBJsonReader.h"

#include "tests/data/JsonTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test_ubjson_reader {

using namespace ruv;
using namespace ruv::data;
using ruv::data::test::describe;

namespace {
Ref<JsonValue> read(const std::vector<uint8_t>& bytes, bool oldFormat = true) {
    UBJsonReader reader;
    reader.oldFormat = oldFormat;
    return reader.parse(Ref<InputStream>(make<ByteArrayInputStream>(bytes)));
}
// The class name is part of the result, so the tables also tell truncated input, reported as
// SerializationException with an empty message, from a marker the reader does not know.
std::string readText(const std::vector<uint8_t>& bytes, bool oldFormat = true) {
    try {
        return describe(read(bytes, oldFormat).get());
    } catch (const SerializationException& e) {
        return "SerializationException: " + e.getMessage().toUtf8();
    } catch (const RuvRuntimeException& e) {
        return "RuvRuntimeException: " + e.getMessage().toUtf8();
    }
}
// Taking int lets character markers and values such as 0xFF stand in one list without narrowing
// errors; the cast keeps the low eight bits.
std::vector<uint8_t> b(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int x : v) out.push_back(static_cast<uint8_t>(x));
    return out;
}
std::vector<uint8_t> hexBytes(const std::string& hex) {
    std::vector<uint8_t> out;
    // Two digits make one byte, so "0aff" gives 0x0A and 0xFF. A single digit left at the end is
    // ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}
}  // namespace

TEST(UBJsonReader, MarkersOfBothGenerations) {
    struct Case {
        std::vector<uint8_t> bytes;
        // Decides the width of some markers: "i" takes two bytes in the old format (FF FE is -2)
        // and one in the new (FF is -1), while "I" takes four and two. Lengths and counts differ:
        // there "i" is followed by one byte even in the old format, as in the row with count 3 and
        // two-byte elements.
        bool oldFormat;
        const char* expected;
    } cases[] = {
        {b({'i', 0xFF, 0xFE}), true, "-2L"},
        {b({'i', 0xFF}), false, "-1L"},
        {b({'I', 0, 0, 1, 0}), true, "256L"},
        {b({'I', 0xFF, 0xFE}), false, "-2L"},
        {b({'U', 0xFF}), true, "255L"},
        {b({'B', 0x80}), true, "128L"},
        // A char is one byte of text in both generations.
        {b({'C', 0x41}), true, "'A'"},
        {b({'C', 'x'}), false, "'x'"},
        {b({'[', 'C', 'a', 'i', 7, ']'}), false, "['a',7L]"},
        {b({'C'}), false, "SerializationException: "},
        {b({'l', 0x80, 0, 0, 0}), true, "-2147483648L"},
        {b({'L', 0, 0, 0, 1, 0, 0, 0, 0}), true, "4294967296L"},
        {b({'d', 0x3F, 0xC0, 0, 0}), true, "1.5D"},
        {b({'D', 0x40, 0x04, 0, 0, 0, 0, 0, 0}), true, "2.5D"},
        {b({'Z'}), true, "null"},
        {b({'T'}), true, "true"},
        {b({'S', 0, 0, 0, 3, 'a', 'b', 'c'}), true, "'abc'"},
        {b({'S', 'i', 3, 'a', 'b', 'c'}), true, "'abc'"},
        {b({'s', 2, 0xC3, 0xA9}), true, "'\xC3\xA9'"},
        {b({'S', 'i', 0}), true, "''"},
        {b({'[', '$', 'i', '#', 'i', 3, 0, 1, 0, 2, 0, 3}), true, "[1L,2L,3L]"},
        {b({'[', '$', 'i', '#', 'i', 0}), true, "[]"},
        {b({'[', 'i', 0, 1, 'T', ']'}), true, "[1L,true]"},
        {b({'[', '[', ']', '[', 'Z', ']', ']'}), true, "[[],[null]]"},
        {b({'{', 'i', 3, 'a', 'b', 'c', 'T', '}'}), true, "{abc=true}"},
        {b({'{', '#', 'i', 2, 'i', 1, 'x', 'F', 'S', 'i', 1, 'y', 'Z'}), true, "{x=false,y=null}"},
        {b({'{', '$', 'T', '#', 'i', 1, 'i', 1, 'k'}), true, "{k=true}"},
        {b({'a', 'd', 2, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}), true, "[1.0D,2.0D]"},
        {b({'A', 'U', 0, 0, 0, 2, 7, 8}), true, "[7L,8L]"},
        {b({'A', 'U', 0xFF, 0xFF, 0xFF, 0xFF}), true, "[]"},
        {b({'[', 'T'}), true, "[]"},  // no bytes left after the marker: the array ends
        {b({'X'}), true, "RuvRuntimeException: Unrecognized data type"},
        {b({'{', 'T', 'Z', '}'}), true, "RuvRuntimeException: Unrecognized data type, string expected"},
        {b({'[', '#', 'l', 0xFF, 0xFF, 0xFF, 0xFF}), true, "RuvRuntimeException: Unrecognized data type"},
        {b({'l', 0, 0}), true, "SerializationException: "},
        {b({'S', 0x7F, 0xFF, 0xFF, 0xFF, 'a'}), true, "SerializationException: "},
        {b({'A', 'D', 0x7F, 0xFF, 0xFF, 0xFF, 0}), true, "SerializationException: "},
    };
    for (auto& c : cases) EXPECT_EQ(readText(c.bytes, c.oldFormat), c.expected) << c.expected;
}

TEST(UBJsonReader, LinksElementsBothWays) {
    Ref<JsonValue> v = read(b({'a', 'd', 2, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}));
    ASSERT_EQ(v->size, 2);
    // The second element must point back to the first, which the array holds as its child. Sibling
    // and parent links are set while reading, and code walking the tree backwards depends on them.
    EXPECT_EQ(v->get(1)->prev, v->child.get());
    EXPECT_EQ(v->get(1)->parent, v.get());
}

TEST(UBJsonReader, DeepNestingNeedsNoStack) {
    // One call per level would need 200000 nested frames, so reading has to work in a loop. The
    // tree is also released at the end of the test, which must cope with the same depth.
    std::vector<uint8_t> deep(200000, '[');
    deep.insert(deep.end(), 200000, ']');
    Ref<JsonValue> v = read(deep);
    EXPECT_TRUE(v->isArray());
}

TEST(UBJsonReader, ReadsWhatPythonsEncoderWrites) {
    if (std::system("/usr/bin/python3 -c 'import ubjson' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3-ubjson missing";
    // Python writes each document as hex UBJSON and as JSON text; both must give the
    // same tree (strings of one character, keys and values, come as "C" elements).
    const char* script = R"PY(
import ubjson, json
docs = [
  {"name": "Old Town", "pts": [1, -5, 300, 70000, 2**40, -2**40, 2.5, -0.25], "ok": True, "none": None},
  [[], {}, [[["deep"]]], "\u010de\u0161tina", "\U0001F600 emoji"],
  {"nested": {"a": [True, False, None], "bb": {"cc": "dd"}}},
  list(range(-130, 300, 7)),
  {"long key " * 40: "v" * 1000},
  {"id": "x", "k": ["a", "bc", "", "z"], "c": {"d": "e"}},
]
for count in (False, True):
    for d in docs:
        print(ubjson.dumpb(d, container_count=count).hex() + "\t" + json.dumps(d))
)PY";
    // The script is passed between single quotes, so it must not contain one itself.
    std::string cmd = std::string("/usr/bin/python3 -c '") + script + "'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    // Counting the lines keeps the test from passing when Python printed nothing and the loop
    // compared nothing.
    int lines = 0;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t eol = out.find('\n', pos);
        // Without a final line end, eol is npos and the length is larger than what is left; substr
        // then stops at the end of the text.
        std::string line = out.substr(pos, eol - pos);
        pos = eol == std::string::npos ? out.size() : eol + 1;
        // The hex part has no tab and json.dumps escapes tabs inside strings, so the first one is
        // the separator.
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        JsonReader text;
        std::string expected = describe(text.parse(String(line.substr(tab + 1))).get());
        // Python writes the newer generation, so the old format has to be switched off or the
        // integers would be read with the wrong widths.
        EXPECT_EQ(readText(hexBytes(line.substr(0, tab)), false), expected) << line;
        ++lines;
    }
    // Six documents, each written with and without container counts.
    EXPECT_EQ(lines, 12);
}

// Null and boolean elements of a shared marker read no bytes: their counts are capped.
// Other counts grow only with the data, so a short file fails as truncated.
TEST(UBJsonReader, CountsNotBackedByDataAreRefused) {
    // The number that follows is the refused count in full: an eight-byte count appears as
    // 9223372036854775807 and not cut to 32 bits. Bytes 00 01 00 01 make 65537, one more than the
    // cap.
    const std::string tooMany = "RuvRuntimeException: Too many elements without data: ";
    struct Case {
        std::vector<uint8_t> bytes;
        std::string expected;
    } cases[] = {
        {b({'A', 'F', 0x7F, 0xFF, 0xFF, 0xFF}), tooMany + "2147483647"},
        {b({'A', 'Z', 0x00, 0x01, 0x00, 0x01}), tooMany + "65537"},
        {b({'A', 'T', 0x00, 0x00, 0x00, 0x03}), "[true,true,true]"},
        {b({'a', 'Z', 2}), "[null,null]"},
        {b({'[', '$', 'T', '#', 'l', 0x7F, 0xFF, 0xFF, 0xFF}), tooMany + "2147483647"},
        {b({'[', '$', 'Z', '#', 'L', 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), tooMany + "9223372036854775807"},
        {b({'[', '$', 'F', '#', 'i', 2}), "[false,false]"},
        // A typed array without a count ends only with the input (its "]" would be read
        // as no marker of its own).
        {b({'[', '$', 'Z', 'Z', ']'}), tooMany + "65537"},
        {b({'[', '$', 'T', 'F'}), "[]"},
        // Elements with data: the count is only a promise, and a counted container that
        // ends early is truncated.
        {b({'[', '$', 'U', '#', 'l', 0x7F, 0xFF, 0xFF, 0xFF, 1, 2}), "SerializationException: "},
        {b({'{', '$', 'Z', '#', 'l', 0x7F, 0xFF, 0xFF, 0xFF, 'i', 1, 'k'}), "SerializationException: "},
        {b({'A', 'A', 0x7F, 0xFF, 0xFF, 0xFF, 'T', 0, 0, 0, 1}), "SerializationException: "},
    };
    for (auto& c : cases) EXPECT_EQ(readText(c.bytes), c.expected) << c.expected;

    // The cap itself is accepted, as Python's decoder reads it.
    std::vector<uint8_t> atCap = b({'[', '$', 'T', '#', 'l', 0x00, 0x01, 0x00, 0x00});
    // The count bytes 00 01 00 00 make 65536, so the last valid index is 65535.
    Ref<JsonValue> v = read(atCap);
    EXPECT_EQ(v->size, 65536);
    EXPECT_TRUE(v->get(65535)->asBoolean());
    // Without Python just this comparison is left out; the checks above have already run, so the
    // test is not marked as skipped.
    if (std::system("/usr/bin/python3 -c 'import ubjson' >/dev/null 2>&1") == 0) {
        // The doubled backslashes leave \x00 for Python to decode, since a command line cannot
        // carry a zero byte. The single quotes keep the shell from expanding $T.
        FILE* p = popen("/usr/bin/python3 -c 'import ubjson; print(len(ubjson.loadb(b\"[$T#l\\x00\\x01\\x00\\x00\")))'", "r");
        ASSERT_NE(p, nullptr);
        char buf[64] = {};
        size_t n = fread(buf, 1, sizeof buf - 1, p);
        pclose(p);
        EXPECT_EQ(std::string(buf, n), "65536\n");
    }
}

}  // namespace test_ubjson_reader
