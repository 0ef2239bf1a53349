/*
 * Checks reading and writing of the key=value properties format by turning each loaded map into
 * one canonical text and comparing strings. Input text goes through load into a fresh map, dump
 * sorts and escapes the pairs, and loadDump adds the error case, so a table row needs just an
 * input and an expected string. Further tests cover null arguments and a store followed by a load.
 * The last test feeds generated inputs to a small Java program whose output has the same form as
 * dump, and skips itself when no JDK is found.
 */
#include "engine/data/PropertiesUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace test_properties {

using namespace ruv;
using namespace ruv::data;

namespace {
using Map = PropertiesUtils::Map;

// The map starts empty, so the result holds nothing but what the text defines. Errors thrown by
// the reader pass through to the caller.
Map load(const std::u16string& text) {
    Map map;
    StringReader reader{String(text)};
    PropertiesUtils::load(&map, &reader);
    return map;
}

// "key=value" lines in key order, units outside printable ASCII as \uXXXX.
std::string dump(Map& map) {
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (auto& e : map) pairs.emplace_back(e.key.toU16(), e.value.toU16());
    // Sorting makes the text independent of the map's iteration order. It compares UTF-16 units,
    // which is also how the Java program's TreeMap orders its strings, so both sides list the keys
    // alike.
    std::sort(pairs.begin(), pairs.end());
    auto esc = [](const std::u16string& s) {
        std::string out;
        // Seven bytes are needed: backslash, u, four hex digits for a 16-bit unit, and the
        // terminating zero.
        char buf[8];
        for (char16_t c : s) {
            if (c >= 0x21 && c <= 0x7E && c != '\\' && c != '=') {
                out.push_back(static_cast<char>(c));
            } else {
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            }
        }
        return out;
    };
    std::string out;
    for (auto& [k, v] : pairs) out += esc(k) + "=" + esc(v) + "\n";
    return out;
}

// An ArgumentError becomes part of the result, so a table row can expect a failure like any other
// output. Pairs stored before the error are dropped with the map. Other exceptions are not caught
// and fail the test.
std::string loadDump(const std::u16string& text) {
    try {
        Map m = load(text);
        return dump(m);
    } catch (const ArgumentError& e) {
        return "ERROR " + e.getMessage().toUtf8();
    }
}
}  // namespace

TEST(PropertiesUtils, ReadsTheFormat) {
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"  key  =  value  ", "key=value\\u0020\\u0020\n"},
        {u"key value", "key=value\n"},
        {u"a\\=b=c", "a\\u003db=c\n"},
        {u"  # comment\nk=v", "k=v\n"},
        {u"! comment\r\nk:v", "k=v\n"},
        {u"k=x # not a comment", "k=x\\u0020#\\u0020not\\u0020a\\u0020comment\n"},
        {u"k=\\u0041\\u00e9", "k=A\\u00e9\n"},
        // An escaped character is a stored one: "#" and "!" after it are plain.
        {u"\\u00e9#", "\\u00e9#=\n"},
        {u"\\u0041!x=1\n\\u0020# y", "\\u0020#=y\nA!x=1\n"},
        {u"k=v\\", "k=v\\u0000\n"},
        {u"=", "=\n"},
        {u"k=1\nk=2", "k=2\n"},
        {u"key", "key=\n"},
        {u"k=a\\\n    b", "k=ab\n"},
        {u"k=a\\\r\n  b\rj=c", "j=c\nk=ab\n"},
        {u"k=\\t\\n\\r\\f\\b\\q\\\\", "k=\\u0009\\u000a\\u000d\\u000c\\u0008q\\u005c\n"},
        {u"\\ key\\ 2 = v", "\\u0020key\\u00202=v\n"},
        {u"", ""},
        {u"\n\n", ""},
        {u"k=\\u004", "ERROR Invalid Unicode sequence: expected format \\uxxxx"},
        {u"k=\\u00g1", "ERROR Invalid Unicode sequence: illegal character"},
    };
    for (auto& [in, expected] : cases) EXPECT_EQ(loadDump(in), expected) << String(in).toUtf8();
}

TEST(PropertiesUtils, RefusesMissingArguments) {
    Map map;
    StringReader reader{String(u"")};
    try {
        // Both arguments are null here, and the message expected below pins the order of the
        // checks: the map is looked at before the reader.
        PropertiesUtils::load(nullptr, nullptr);
        FAIL();
    } catch (const NullPointerError& e) {
        EXPECT_EQ(e.getMessage(), u"properties cannot be null");
    }
    try {
        PropertiesUtils::load(&map, nullptr);
        FAIL();
    } catch (const NullPointerError& e) {
        EXPECT_EQ(e.getMessage(), u"reader cannot be null");
    }
}

TEST(PropertiesUtils, StoresWhatItLoadsBack) {
    Map map;
    // The key has an inner blank, and the value a leading blank plus separators, comment signs, a
    // backslash and control characters, which would be misread on loading if written bare.
    map.put(u"a key", u" lead and : = # ! \\ \t\n");
    map.put(u"\u010de\u0161", u"hodnota");
    StringWriter out;
    // The comment mixes both kinds of line end and has one line that already starts with "#",
    // which must not get a second one.
    PropertiesUtils::store(&map, &out, u"first\nsecond\r\n#third \u0100");
    std::u16string text = out.buffer();
    // Searching backwards from position 0 can match only there, so this is a prefix test. The
    // final "#" shows that one more comment line follows the given ones.
    EXPECT_EQ(text.rfind(u"#first\n#second\n#third \\u0100\n#", 0), 0u) << String(text).toUtf8();
    EXPECT_NE(text.find(u"\na\\ key=\\ lead and \\: \\= \\# \\! \\\\ \\t\\n"), std::u16string::npos) << String(text).toUtf8();
    Map back = load(text);
    EXPECT_EQ(dump(back), dump(map));
}

// java.util.Properties.load(Reader) as the reference, when a JDK is installed.
TEST(PropertiesUtils, AgreesWithJavaProperties) {
    if (std::system("command -v javac >/dev/null 2>&1 && command -v java >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no JDK";
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/velmoria_props_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string d = dir;
    {
        // The inner block closes the stream, which flushes the source to disk before javac reads
        // it.
        std::ofstream java(d + "/Dump.java");
        // The esc method below repeats the rule in dump and must change together with it, or equal
        // maps would compare as different.
        java << R"J(
import java.io.*; import java.nio.charset.StandardCharsets; import java.util.*;
public class Dump {
  static String esc(String s) { StringBuilder b = new StringBuilder();
    for (char c : s.toCharArray()) { if (c >= 0x21 && c <= 0x7E && c != '\\' && c != '=') b.append(c); else b.append(String.format("\\u%04x", (int) c)); }
    return b.toString(); }
  public static void main(String[] a) throws Exception {
    for (String f : a) {
      StringBuilder out = new StringBuilder();
      try (Reader r = new InputStreamReader(new FileInputStream(f), StandardCharsets.UTF_8)) {
        Properties p = new Properties(); p.load(r);
        TreeMap<String, String> sorted = new TreeMap<>();
        for (String k : p.stringPropertyNames()) sorted.put(k, p.getProperty(k));
        for (Map.Entry<String, String> e : sorted.entrySet()) out.append(esc(e.getKey())).append('=').append(esc(e.getValue())).append('\n');
      } catch (IllegalArgumentException e) { out = new StringBuilder("ERROR"); }
      try (Writer w = new OutputStreamWriter(new FileOutputStream(f + ".out"), StandardCharsets.UTF_8)) { w.write(out.toString()); }
    }
  }
})J";
    }
    ASSERT_EQ(std::system(("cd " + d + " && javac Dump.java 2>/dev/null").c_str()), 0);

    // Where the format's own rules differ from the JDK's, by design, the generator
    // stays away: "#" and "!" start a comment only on a fresh line here (a line whose
    // first stored character has not come yet also counts, unlike the JDK), and "\\b" is
    // a backspace here but a plain "b" there.
    const std::vector<std::u16string> tokens = {u"a", u"c", u"key", u" ", u"  ", u"\t", u"\f", u"=", u":", u"\\",
                                                u"\n", u"\r", u"\r\n", u"\r\n\n# comment\n", u"\r\n\n! note\r\n",
                                                u"\\u0041", u"\\u00e9", u"\u00e9", u"\\ ", u"\\n", u"\\\n  ",
                                                u"\\\r\n\t", u"\\=", u"\\:", u"\\#", u"x y"};
    // A fixed seed and plain remainders instead of a library distribution give the same inputs on
    // each platform, so a failing case can be repeated.
    std::mt19937 rng(7);
    std::vector<std::u16string> inputs;
    std::string args;
    for (int i = 0; i < 400; ++i) {
        std::u16string text;
        int n = static_cast<int>(rng() % 16);
        for (int k = 0; k < n; ++k) text += tokens[rng() % tokens.size()];
        // Known difference: a backslash as the very last character, also when only a
        // line continuation's blanks follow it.
        size_t end = text.find_last_not_of(u" \t\f\r\n");
        // With "z" added, text ending in a backslash gets an escaped letter, and "a", backslash,
        // line end gets a continuation with something after it.
        if (end != std::u16string::npos && text[end] == u'\\') text += u"z";
        inputs.push_back(text);
        std::string path = d + "/c" + std::to_string(i);
        // Binary mode keeps \r and \n as generated. The temporary stream is closed at the end of
        // the statement, before Java opens the file.
        std::ofstream(path, std::ios::binary) << String(text).toUtf8();
        args += " " + path;
    }
    ASSERT_EQ(std::system(("cd " + d + " && java -cp . Dump" + args).c_str()), 0);
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::ifstream in(d + "/c" + std::to_string(i) + ".out", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string mine = loadDump(inputs[i]);
        // Java's side writes the bare word. No token can build a key beginning with ERROR, so the
        // prefix does mean a failure.
        if (mine.rfind("ERROR", 0) == 0) mine = "ERROR";  // the messages differ by design
        EXPECT_EQ(mine, ss.str()) << String(inputs[i]).toUtf8();
    }
    std::system(("rm -rf " + d).c_str());
}

}  // namespace test_properties
