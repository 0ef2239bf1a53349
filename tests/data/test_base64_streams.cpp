/*
 * Compares Base64 coding with fixed vectors and with the system's base64 tool, then covers stream
 * copying, the UTF-8 writer and the level filter of Logger. Small helpers turn bytes and
 * exceptions into plain strings, so that a mismatch is readable. The Logger test replaces the
 * global Ruv::app with a recording fake and puts the old pointer back at its end.
 */
#include "engine/data/Base64Coder.h"
#include "engine/data/Logger.h"
#include "engine/data/StreamUtils.h"

#include "engine/backend_ios/core/Ruv.h"
#include "tests/data/FakeApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace test_base64_streams {

using namespace ruv;
using namespace ruv::data;

namespace {
std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }
std::string text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }
// Tells three outcomes apart: the message, "<null>" for an ArgumentError without one, and "<no
// error>" when nothing is thrown. Other exception types pass through to the test.
template <class F>
std::string argumentMessage(F f) {
    try {
        f();
    } catch (const ArgumentError& e) {
        return e.getMessage().isNull() ? "<null>" : e.getMessage().toUtf8();
    }
    return "<no error>";
}
// Runs a shell command on the bytes and returns what it prints.
std::string pipeThrough(const std::string& command, const std::vector<uint8_t>& input) {
    // mkstemp writes the final name into this array, so it cannot be a string literal. The input
    // goes through a file because popen gives a pipe in one direction only.
    char path[] = "/tmp/velmoria_b64_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return "<no temp file>";
    if (!input.empty() && write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return "<write>";
    close(fd);
    std::string out;
    if (FILE* p = popen((command + " < " + path).c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    unlink(path);
    return out;
}
}  // namespace

TEST(Base64Coder, Rfc4648Vectors) {
    // The lengths run through the padding cases: one byte left over ends in two '=', two bytes in
    // one, and full groups of three in none.
    const std::pair<const char*, const char16_t*> vectors[] = {
        {"", u""},         {"f", u"Zg=="},         {"fo", u"Zm8="},         {"foo", u"Zm9v"},
        {"foob", u"Zm9vYg=="}, {"fooba", u"Zm9vYmE="}, {"foobar", u"Zm9vYmFy"},
    };
    for (auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Coder::encode(bytesOf(plain)), encoded) << plain;
        EXPECT_EQ(text(Base64Coder::decode(String(encoded))), plain) << plain;
    }
    // The ä takes two bytes in UTF-8, which makes 14 bytes and thus 20 characters with one '='.
    EXPECT_EQ(Base64Coder::encodeString(u"user:pässword"), u"dXNlcjpww6Rzc3dvcmQ=");
    EXPECT_EQ(Base64Coder::decodeString(u"dXNlcjpww6Rzc3dvcmQ="), u"user:pässword");
}

TEST(Base64Coder, AgreesWithCoreutils) {
    if (system("command -v base64 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no base64 tool";
    // The fixed seed gives the same bytes on every run.
    std::mt19937 rng(42);
    // 57 bytes fill a line of 76 characters exactly, so 56, 57 and 58 lie around the point where a
    // second line begins.
    for (size_t len : {0u, 1u, 2u, 3u, 56u, 57u, 58u, 200u, 1000u}) {
        std::vector<uint8_t> data(len);
        for (auto& b : data) b = static_cast<uint8_t>(rng());
        std::string expected = pipeThrough("base64 -w0", data);
        EXPECT_EQ(String(Base64Coder::encode(data)).toUtf8(), expected) << len;
        EXPECT_EQ(Base64Coder::encodeLines(data).toUtf8(), pipeThrough("base64 -w76", data)) << len;
        EXPECT_EQ(Base64Coder::decodeLines(Base64Coder::encodeLines(data)), data) << len;
    }
}

TEST(Base64Coder, LinesAndAlphabets) {
    std::vector<uint8_t> b57(57, 0xFB), b58(58, 0xFB);
    String one = Base64Coder::encodeLines(b57);
    // 57 / 3 * 4 = 76 characters plus the line feed, which follows the last line too. The 58th
    // byte adds a padded group of four and another line feed, 82 in all.
    EXPECT_EQ(one.length(), 77);
    EXPECT_EQ(one.charAt(76), u'\n');
    EXPECT_EQ(Base64Coder::encodeLines(b58).length(), 76 + 1 + 4 + 1);
    EXPECT_EQ(Base64Coder::encodeLines({}), u"");
    EXPECT_EQ(argumentMessage([] { Base64Coder::encodeLines(nullptr, 0, 0, 1, u"\n", Base64Coder::regularMap); }), "<null>");

    // These 24 bits split into the values 62, 63, 62, 63, exactly the two digits in which the
    // alphabets differ. Each alphabet refuses the other's digits.
    std::vector<uint8_t> data{0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64Coder::encode(data), u"+/+/");
    EXPECT_EQ(Base64Coder::encode(data, Base64Coder::urlsafeMap), u"-_-_");
    EXPECT_EQ(Base64Coder::decode(u"-_-_", Base64Coder::urlsafeMap), data);
    EXPECT_THROW(Base64Coder::decode(u"+/+/", Base64Coder::urlsafeMap), ArgumentError);
    EXPECT_THROW(Base64Coder::decode(u"-_-_"), ArgumentError);
    EXPECT_EQ(Base64Coder::decodeLines(u"Zm9v\r\nYmFy\r\n"), bytesOf("foobar"));
}

TEST(Base64Coder, RefusesMalformedText) {
    EXPECT_EQ(argumentMessage([] { Base64Coder::decode(u"Zm9vY"); }),
              "Length of Base64 encoded input string is not a multiple of 4.");
    for (const char16_t* bad : {u"Zm*v", u"Z===", u"Zm=v", u"Zm9\u00e9"})
        EXPECT_EQ(argumentMessage([&] { Base64Coder::decode(String(bad)); }), "Illegal character in Base64 encoded data.")
            << String(bad).toUtf8();
    // Padding alone decodes to no bytes, while "Z===" above is refused: a single digit holds only
    // six bits of a byte.
    EXPECT_TRUE(Base64Coder::decode(u"====").empty());
}

TEST(StreamUtils, CopiesStreams) {
    std::string payload(10000, 'x');
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 26);
    ByteArrayInputStream in(payload);
    ByteArrayOutputStream out;
    // 10000 is 1428 * 7 + 4, so the last read fills the buffer only partly and no stale bytes may
    // follow it.
    StreamUtils::copyStream(in, out, 7);
    EXPECT_EQ(text(out.bytes()), payload);

    ByteArrayInputStream exact(payload);
    auto all = StreamUtils::copyStreamToByteArray(exact);
    EXPECT_EQ(all.size(), payload.size());
    ByteArrayInputStream none(payload);
    // A second argument of 0 still yields the whole payload, so it does not limit the result.
    EXPECT_EQ(text(StreamUtils::copyStreamToByteArray(none, 0)), payload);

    // The literal is split before "ern" because the e would otherwise be read as part of the hex
    // escape.
    std::string utf8 = "P\xC5\x99\xC3\xAD\xC5\xA1" "ern\xC4\x9B \xF0\x9F\x98\x80";
    std::string big;
    for (int i = 0; i < 1000; ++i) big += utf8;  // sequences cross the reader's chunk edges
    ByteArrayInputStream textIn(big);
    EXPECT_EQ(StreamUtils::copyStreamToString(textIn), String(big));
    ByteArrayInputStream other("x");
    EXPECT_THROW(StreamUtils::copyStreamToString(other, 0, u"ISO-8859-2"), IOException);
}

TEST(StreamUtils, ClosesQuietly) {
    struct Failing : Closeable {
        int closes = 0;
        void close() override {
            ++closes;
            throw IOException(u"cannot close");
        }
    } failing;
    // The exception from close() is swallowed after exactly one call, and a null pointer is
    // accepted.
    StreamUtils::closeQuietly(&failing);
    EXPECT_EQ(failing.closes, 1);
    StreamUtils::closeQuietly(static_cast<Closeable*>(nullptr));
}

TEST(Streams, WriterKeepsSurrogatePairsAcrossWrites) {
    auto bytes = make<ByteArrayOutputStream>();
    OutputStreamWriter w(bytes);
    std::u16string s = u"a\U0001F600";
    // The first write ends on the high surrogate of the pair, which the writer has to hold until
    // the second write brings the low one. Only then can it put out the four bytes of U+1F600. The
    // lone low surrogate that follows becomes U+FFFD, the bytes EF BF BD.
    w.write(s.data(), 0, 2);
    w.write(s.data(), 2, 1);
    char16_t lone = 0xDC00;
    w.write(&lone, 0, 1);
    w.close();
    EXPECT_EQ(text(bytes->bytes()), "a\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(Logger, ForwardsByItsOwnLevel) {
    // Ruv::app is a raw pointer, so this reference keeps the fake alive while it is installed.
    auto keep = make<test::FakeApplication>();
    test::FakeApplication* app = keep.get();
    backend::Application* saved = backend::Ruv::app;
    backend::Ruv::app = app;
    // Without a level of its own a Logger passes errors only. The fake keeps whatever reaches it,
    // so the lines missing below were held back by Logger.
    Logger onlyTag(u"Assets");
    onlyTag.error(u"e");
    onlyTag.info(u"i");
    onlyTag.debug(u"d");
    Logger all(u"All", Logger::DEBUG);
    all.info(u"i");
    all.debug(u"d", nullptr);
    all.setLevel(Logger::NONE);
    all.error(u"x");
    EXPECT_EQ(app->lines(), (std::vector<std::string>{"error Assets: e", "info All: i", "debug All: d"}));
    backend::Ruv::app = saved;
}

}  // namespace test_base64_streams
