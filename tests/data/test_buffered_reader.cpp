// Buffered reader: lines against a table and against java.io.BufferedReader (when a JDK
// is installed), for several buffer sizes and for a source that hands out only a few
// units per read, so line ends fall on every fill boundary; then mark, reset and close.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/Streams.h"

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

namespace test_buffered_reader {

using namespace ruv;
using namespace ruv::data;

namespace {

// Hands out at most `chunk` units per read, with an empty read in between.
class TrickleReader : public Reader {
public:
    // The chunk must be positive: with 0 each non-idle read would copy nothing and the end of the
    // text would never come.
    TrickleReader(std::u16string text, int32_t chunk) : text_(std::move(text)), chunk_(chunk) {}
    using Reader::read;
    int32_t read(char16_t* buf, int32_t off, int32_t len) override {
        if (pos_ >= text_.size()) return -1;
        // The flag flips on each read while text is left, so the reads alternate between 0 units
        // and data, starting with 0. A caller must take 0 as "ask again" and only -1 as the end.
        if ((idle_ = !idle_)) return 0;
        // The smallest of the caller's room, the chunk and the rest of the text. With "ab\r\ncd",
        // chunk 5 and room for 3, the data reads give 3, 3 and 0 units is never the result of this
        // line while len is positive.
        const size_t n = std::min({static_cast<size_t>(len), static_cast<size_t>(chunk_), text_.size() - pos_});
        std::copy_n(text_.data() + pos_, n, buf + off);
        pos_ += n;
        return static_cast<int32_t>(n);
    }
    void close() override { closed = true; }
    // Public so that a test holding its own reference can see that closing the wrapping reader
    // reached the source.
    bool closed = false;

private:
    std::u16string text_;
    int32_t chunk_;
    size_t pos_ = 0;
    bool idle_ = false;
};

// Each line as "[line]\n", units outside printable ASCII as \uXXXX: the Java side writes the same.
std::string escape(const std::u16string& line) {
    std::string out = "[";
    // Room for the backslash, the u, four hex digits and the terminating zero, seven bytes in all;
    // a char16_t never needs more than four digits.
    char hex[8];
    for (char16_t c : line) {
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
        } else {
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
            out += hex;
        }
    }
    return out + "]\n";
}

// Builds a new reader per call, so no position or pending "\n" carries over from one combination
// to the next. The loop stops at the null String, not at an empty one: "\n\n" yields two "[]"
// lines, an empty text yields nothing.
std::string lines(const std::u16string& text, int32_t bufferSize, int32_t chunk) {
    BufferedReader reader(make<TrickleReader>(text, chunk), bufferSize);
    std::string out;
    for (String line = reader.readLine(); !line.isNull(); line = reader.readLine()) out += escape(line.toU16());
    return out;
}

constexpr int32_t kBufferSizes[] = {1, 2, 3, 4, 8192};
// The last chunk is longer than any text here, which leaves the buffer size alone to decide where
// a fill ends.
constexpr int32_t kChunks[] = {1, 2, 5, 1 << 20};

struct Case {
    const char16_t* text;
    const char* expected;
};
// Each of "\n", "\r" and "\r\n" ends one line, and an end at the very end of the text opens no
// further line. So "\n\r\r\n\n\r" splits as "\n", "\r", "\r\n", "\n", "\r" and gives five empty
// lines. The texts are read up to their terminating zero, so none may contain a zero unit.
const Case kCases[] = {
    {u"", ""},
    {u"a", "[a]\n"},
    {u"a\n", "[a]\n"},
    {u"a\r\nb", "[a]\n[b]\n"},
    {u"\r\r\n", "[]\n[]\n"},
    {u"\n\n", "[]\n[]\n"},
    {u"\r", "[]\n"},
    {u"first\nlast unended", "[first]\n[last unended]\n"},
    {u"abcdefghijklmnopqrstuvwxyz\nq", "[abcdefghijklmnopqrstuvwxyz]\n[q]\n"},
    // "\r" as the last unit of a three-unit fill, its "\n" in the next one.
    {u"ab\r\ncd", "[ab]\n[cd]\n"},
    {u"\n\r\r\n\n\r", "[]\n[]\n[]\n[]\n[]\n"},
    {u"\u00e9\u20ac\r\n\U0001F600", "[\\u00e9\\u20ac]\n[\\ud83d\\ude00]\n"},
};

}  // namespace

// Runs the whole product, 12 texts by 5 buffer sizes by 4 chunks, 240 combinations; the expected
// lines depend on the text alone.
TEST(BufferedReader, SplitsLinesWhereverTheFillsEnd) {
    for (const Case& c : kCases)
        for (int32_t size : kBufferSizes)
            for (int32_t chunk : kChunks)
                EXPECT_EQ(lines(c.text, size, chunk), c.expected)
                    << String(c.text).toUtf8() << " buffer " << size << " chunk " << chunk;
}

// java.io.BufferedReader.readLine as the reference, when a JDK is installed.
TEST(BufferedReader, AgreesWithJavaReadLine) {
    if (std::system("command -v javac >/dev/null 2>&1 && command -v java >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no JDK";
    // A writable array rather than a pointer to a literal, because mkdtemp replaces the X
    // characters in place.
    char dir[] = "/tmp/velmoria_lines_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string d = dir;
    {
        // The inner block ends the stream's life, which flushes and closes the file before javac
        // reads it.
        std::ofstream java(d + "/Lines.java");
        // A raw string, so the backslashes reach javac as they stand here. The program takes the
        // buffer size first and then the input paths, and writes the lines of each input to a file
        // named after it with "." and the size appended.
        java << R"J(
import java.io.*; import java.nio.charset.StandardCharsets;
public class Lines {
  public static void main(String[] a) throws Exception {
    int size = Integer.parseInt(a[0]);
    for (int k = 1; k < a.length; k++) {
      StringBuilder out = new StringBuilder();
      try (BufferedReader r = new BufferedReader(new InputStreamReader(new FileInputStream(a[k]), StandardCharsets.UTF_8), size)) {
        for (String line; (line = r.readLine()) != null; ) {
          out.append('[');
          for (char c : line.toCharArray()) { if (c >= 0x20 && c < 0x7F) out.append(c); else out.append(String.format("\\u%04x", (int) c)); }
          out.append("]\n");
        }
      }
      try (Writer w = new OutputStreamWriter(new FileOutputStream(a[k] + "." + size), StandardCharsets.UTF_8)) { w.write(out.toString()); }
    }
  }
})J";
    }
    ASSERT_EQ(std::system(("cd " + d + " && javac Lines.java 2>/dev/null").c_str()), 0);

    std::vector<std::u16string> inputs;
    // The table texts go to Java as well, so a wrong expectation in the table shows up as a
    // disagreement between the two tests.
    for (const Case& c : kCases) inputs.emplace_back(c.text);
    // Tokens can meet to form new line ends: "\r" followed by "\n" becomes a single end, and "\r"
    // followed by "\r\n" becomes two.
    const std::u16string tokens[] = {u"a", u"bc", u"\r", u"\n", u"\r\n", u"\u00e9", u" ", u"long line text"};
    // A fixed seed, and mt19937's sequence is set by the standard, so each run checks the same 150
    // texts. The token count runs from 0 to 11, so a text may be empty.
    std::mt19937 rng(11);
    for (int i = 0; i < 150; ++i) {
        std::u16string text;
        const int n = static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) text += tokens[rng() % std::size(tokens)];
        inputs.push_back(text);
    }
    std::string files;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string path = d + "/c" + std::to_string(i);
        // Binary mode keeps the line ends as they are. The temporary stream closes at the end of
        // the statement, so the file is complete before Java opens it.
        std::ofstream(path, std::ios::binary) << String(inputs[i]).toUtf8();
        files += " " + path;
    }
    for (int32_t size : kBufferSizes) {
        // One Java start per buffer size handles all 162 inputs, instead of one start for each
        // input.
        ASSERT_EQ(std::system(("cd " + d + " && java -cp . Lines " + std::to_string(size) + files).c_str()), 0);
        for (size_t i = 0; i < inputs.size(); ++i) {
            std::ifstream in(d + "/c" + std::to_string(i) + "." + std::to_string(size), std::ios::binary);
            std::stringstream java;
            // For an empty text the Java output is an empty file; inserting its buffer then just
            // sets the fail bit of the string stream, and str() is still the empty text wanted.
            java << in.rdbuf();
            // How the source splits its reads must not show in the lines, so one Java result is
            // the reference for all four chunks.
            for (int32_t chunk : kChunks)
                EXPECT_EQ(lines(inputs[i], size, chunk), java.str())
                    << String(inputs[i]).toUtf8() << " buffer " << size << " chunk " << chunk;
        }
    }
    std::system(("rm -rf " + d).c_str());
}

TEST(BufferedReader, ReadsUnitsAndLinesTogether) {
    BufferedReader reader(make<TrickleReader>(u"ab\r\ncd\r\nef", 3), 3);
    EXPECT_EQ(reader.readLine(), u"ab");
    EXPECT_EQ(reader.read(), u'c');  // the "\n" of "\r\n" is skipped, also for single units
    char16_t buf[8] = {};
    EXPECT_EQ(reader.read(buf, 0, 0), 0);
    // Offset 1 and length 1 check that the unit lands at the offset, not at the start of the
    // array.
    EXPECT_EQ(reader.read(buf, 1, 1), 1);
    EXPECT_EQ(buf[1], u'd');
    EXPECT_EQ(reader.readLine(), u"");  // the rest of "cd\r"
    // This overload reports the end by its return value and replaces the old content; at the end
    // it returns false and leaves the string empty.
    std::u16string line = u"old";
    EXPECT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, u"ef");
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(reader.read(), -1);
    EXPECT_EQ(reader.read(buf, 0, 8), -1);
    // The arguments are checked even at the end of the stream, where a valid request gives -1.
    EXPECT_THROW(reader.read(buf, -1, 1), IndexError);

    // A request as big as the buffer, and bulk reads after "\r" that skip the "\n".
    BufferedReader bulk(make<StringReader>(String(u"x\r\nyz")), 2);
    EXPECT_EQ(bulk.readLine(), u"x");
    // In steps of two the source splits into "x\r", "\ny" and "z". Dropping the "\n" leaves one
    // unit of the second step, so 1 comes back although 8 were asked for: a bulk read may return
    // less than requested before the end.
    EXPECT_EQ(bulk.read(buf, 0, 8), 1);
    EXPECT_EQ(buf[0], u'y');
    EXPECT_EQ(bulk.read(buf, 0, 8), 1);
    EXPECT_EQ(buf[0], u'z');
    EXPECT_EQ(bulk.read(buf, 0, 8), -1);
}

TEST(BufferedReader, MarkAndReset) {
    auto reader = [](const char16_t* text, int32_t size) {
        return make<BufferedReader>(make<TrickleReader>(text, 2), size);
    };
    // Returns "(reset)" when the reset succeeds, so a missing error fails the comparison with a
    // readable value. A successful call also moves the reader back to its mark.
    auto ioMessage = [](const Ref<BufferedReader>& r) {
        try {
            r->reset();
        } catch (const IOException& e) {
            return e.getMessage();
        }
        return String(u"(reset)");
    };

    auto unmarked = reader(u"a\nb", 8);
    EXPECT_TRUE(unmarked->markSupported());
    EXPECT_EQ(ioMessage(unmarked), u"Stream not marked");
    EXPECT_THROW(unmarked->mark(-1), ArgumentError);

    // Push back one line, within one fill and across many (the buffer grows to the limit).
    for (int32_t size : {64, 3}) {
        // After "head\n" there are 17 + 4 = 21 units left, well below the limit of 100, so the
        // mark has to survive whatever the buffer size. Size 64 has room for all 26 units, while
        // size 3 cannot hold even the marked line without growing.
        auto r = reader(u"head\nsome longer line\ntail", size);
        EXPECT_EQ(r->readLine(), u"head");
        r->mark(100);
        EXPECT_EQ(r->readLine(), u"some longer line");
        r->reset();
        EXPECT_EQ(r->readLine(), u"some longer line") << size;
        EXPECT_EQ(r->readLine(), u"tail");
        r->reset();  // the mark stays until a fill passes the limit
        EXPECT_EQ(r->readLine(), u"some longer line") << size;
    }

    // Reading past the limit drops the mark once a fill has to move it.
    auto tooFar = reader(u"abcdefghij\nk", 4);
    // The line and its "\n" are 11 units, past both the limit of 3 and the buffer of 4. The error
    // then differs from that of a reader never marked, and the lost mark does not disturb further
    // reading.
    tooFar->mark(3);
    EXPECT_EQ(tooFar->readLine(), u"abcdefghij");
    EXPECT_EQ(ioMessage(tooFar), u"Mark invalid");
    EXPECT_EQ(tooFar->readLine(), u"k");

    // The mark remembers a pending "\n" to skip.
    auto crlf = reader(u"a\r\nb", 8);
    EXPECT_EQ(crlf->readLine(), u"a");
    // "a" ended at "\r" and its "\n" is still unread here. Reading 'b' uses up the pending skip,
    // so reset has to restore it with the position; otherwise the next line would be the empty one
    // before the "\n".
    crlf->mark(10);
    EXPECT_EQ(crlf->read(), u'b');
    crlf->reset();
    EXPECT_EQ(crlf->readLine(), u"b");
    EXPECT_TRUE(crlf->readLine().isNull());
}

TEST(BufferedReader, CloseAndArguments) {
    auto source = make<TrickleReader>(u"a\nb", 4);
    auto reader = make<BufferedReader>(source);
    EXPECT_EQ(reader->readLine(), u"a");
    reader->close();
    EXPECT_TRUE(source->closed);
    reader->close();
    // The unary plus turns each lambda into a plain function pointer. Without it the four lambdas
    // would have four different types and the braced list could not be deduced.
    for (auto use : {+[](BufferedReader& r) { r.readLine(); }, +[](BufferedReader& r) { r.read(); },
                     +[](BufferedReader& r) { r.mark(1); }, +[](BufferedReader& r) { r.reset(); }}) {
        try {
            use(*reader);
            ADD_FAILURE() << "no error";
        } catch (const IOException& e) {
            EXPECT_EQ(e.getMessage(), u"Stream closed");
        }
    }

    try {
        BufferedReader none(make<StringReader>(String(u"")), 0);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"Buffer size <= 0");
    }
    EXPECT_THROW(BufferedReader(nullptr), NullPointerError);

    // of() keeps a reader that already buffers and wraps any other.
    Ref<Reader> plain = make<StringReader>(String(u"x"));
    Ref<BufferedReader> wrapped = BufferedReader::of(plain, 16);
    // Compared as Reader pointers, since the two references have different static types.
    EXPECT_NE(static_cast<Reader*>(wrapped.get()), plain.get());
    EXPECT_EQ(BufferedReader::of(wrapped).get(), wrapped.get());
    EXPECT_EQ(wrapped->readLine(), u"x");
}

TEST(BufferedReader, FileReadersOfABufferSizeAreLineReaders) {
    auto file = make<backend::FileHandle>(String::fromUtf8(::testing::TempDir() + "velmoria_lines.txt"));
    file->writeString(u"one\r\ntwo", false);
    for (bool withCharset : {false, true}) {
        // Each pass opens the file anew from its start. Four units are "one\r", so with this size
        // the "\n" lies just beyond a full buffer.
        Ref<Reader> reader = withCharset ? file->reader(4, u"UTF-8") : file->reader(4);
        Ref<BufferedReader> lines = dynamicRef<BufferedReader>(reader);
        ASSERT_TRUE(lines);
        EXPECT_EQ(BufferedReader::of(reader, 4).get(), lines.get());
        EXPECT_EQ(lines->readLine(), u"one");
        EXPECT_EQ(lines->readLine(), u"two");
        EXPECT_TRUE(lines->readLine().isNull());
        lines->close();
    }
    EXPECT_THROW(file->reader(0), ArgumentError);
    file->delete_();
}

}  // namespace test_buffered_reader
