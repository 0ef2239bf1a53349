// Checksums of files, texts and folders, against md5sum and an independent Python
// script of the folder rule; the command-line tool.

#include "app/loader/Checksum.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/loader/loader_test_support.h"

#include <sstream>
#include <vector>

namespace velmoria::loader::test_checksum {
namespace {

using namespace test;
using ruv::String;

constexpr const char* EMPTY = "d41d8cd98f00b204e9800998ecf8427e";

class ChecksumTest : public TempDirTest {
protected:
    std::string dirMd5(const fs::path& p) { return Checksum::getMd5OfDir(p).toUtf8(); }
    std::string pythonMd5(const fs::path& p) {
        RunResult r = run(python() + " " + q((sourceDir() / "tests/loader/folder_md5.py").string()) + " " + q(p.string()));
        EXPECT_EQ(r.status, 0);
        return trimmed(r.out);
    }
};

TEST_F(ChecksumTest, ValuesOfTheRule) {
    // Empty file and empty folder: the MD5 of no bytes.
    writeFile(tmp / "empty", "");
    fs::create_directories(tmp / "emptydir");
    EXPECT_EQ(Checksum::getMd5OfFile(tmp / "empty").toUtf8(), EMPTY);
    EXPECT_EQ(dirMd5(tmp / "emptydir"), EMPTY);

    // One empty file; one level deeper the value is summed again.
    writeFile(tmp / "one/x", "");
    EXPECT_EQ(dirMd5(tmp / "one"), "74be16979710d4c4e7c6647856088456");
    fs::create_directories(tmp / "outer");
    fs::rename(tmp / "one", tmp / "outer/one");
    EXPECT_EQ(dirMd5(tmp / "outer"), Checksum::getMD5OfString(u"74be16979710d4c4e7c6647856088456").toUtf8());

    // b = "abc", c empty; swapping the contents swaps the order; renaming in order does not.
    writeFile(tmp / "bc/b", "abc");
    writeFile(tmp / "bc/c", "");
    EXPECT_EQ(dirMd5(tmp / "bc"), "2c69a13837f9865084354f29aea77b1a");
    writeFile(tmp / "swapped/b", "");
    writeFile(tmp / "swapped/c", "abc");
    EXPECT_NE(dirMd5(tmp / "swapped"), "2c69a13837f9865084354f29aea77b1a");
    writeFile(tmp / "renamed/p", "abc");
    writeFile(tmp / "renamed/q", "");
    EXPECT_EQ(dirMd5(tmp / "renamed"), "2c69a13837f9865084354f29aea77b1a");

    // A file given as folder: its file checksum.
    EXPECT_EQ(dirMd5(tmp / "bc/b"), Checksum::getMd5OfFile(tmp / "bc/b").toUtf8());
}

TEST_F(ChecksumTest, TextChecksums) {
    struct Case {
        String text;
        const char* md5;
    } cases[] = {
        {u"", EMPTY},
        {u"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // UTF-8 bytes of "žluťoučký"
        {u"\u017elu\u0165ou\u010dk\u00fd", nullptr},
    };
    for (const auto& c : cases) {
        std::string expected = c.md5 ? c.md5 : trimmed(run("printf '%s' " + q(c.text.toUtf8()) + " | md5sum | cut -c1-32").out);
        EXPECT_EQ(Checksum::getMD5OfString(c.text).toUtf8(), expected);
    }
    // A digest byte below 16 keeps its leading zero.
    const unsigned char bytes[] = {0x0f, 0x00, 0xa0, 0xff};
    EXPECT_EQ(Checksum::toHex(bytes), "0f00a0ff");
}

TEST_F(ChecksumTest, FilesAgreeWithMd5sum) {
    // Small files, and around the 1 MiB block and past it.
    const size_t sizes[] = {0, 1, 1023, 1024, 1025, 4096, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, 3 << 20};
    for (size_t n : sizes) {
        fs::path p = tmp / ("f" + std::to_string(n));
        writeFile(p, randomBytes(n, static_cast<uint32_t>(n)));
        RunResult ref = run("md5sum " + q(p.string()) + " | cut -c1-32");
        ASSERT_EQ(ref.status, 0);
        EXPECT_EQ(Checksum::getMd5OfFile(p).toUtf8(), trimmed(ref.out)) << n;
    }
}

TEST_F(ChecksumTest, FoldersAgreeWithThePythonReference) {
    fs::path root = tmp / "tree";
    // Uppercase before lowercase, "10" before "9", hidden entries, nesting, and names
    // whose UTF-16 order differs from their UTF-8 byte order (U+1F600 is a surrogate
    // pair, so it sorts before U+FF21 in UTF-16 but after it in UTF-8).
    writeFile(root / "Z.png", "zz");
    writeFile(root / "a.png", "aa");
    writeFile(root / "10.png", "10");
    writeFile(root / "9.png", "9");
    writeFile(root / ".hidden", "h");
    writeFile(root / "sub/.DS_Store", "x");
    writeFile(root / "sub/deeper/\xF0\x9F\x98\x80.txt", "emoji");
    writeFile(root / "sub/deeper/\xEF\xBC\xA1.txt", "fullwidth A");
    writeFile(root / "sub/deeper/\xC5\xBE.txt", "z caron");
    fs::create_directories(root / "emptydir");
    writeFile(root / "big.bin", randomBytes(300000, 7));
    EXPECT_EQ(dirMd5(root), pythonMd5(root));
    EXPECT_EQ(dirMd5(root / "sub/deeper"), pythonMd5(root / "sub/deeper"));

    // Code-unit order gives a different value from byte order here: build the text by hand.
    std::string text = Checksum::md5OfFileUtf8(root / "sub/deeper/\xC5\xBE.txt") +
                       Checksum::md5OfFileUtf8(root / "sub/deeper/\xF0\x9F\x98\x80.txt") +
                       Checksum::md5OfFileUtf8(root / "sub/deeper/\xEF\xBC\xA1.txt");
    EXPECT_EQ(dirMd5(root / "sub/deeper"), Checksum::md5OfBytes(text));

    // A hidden file anywhere changes the value.
    std::string before = dirMd5(root);
    writeFile(root / "sub/deeper/.x", "");
    EXPECT_NE(dirMd5(root), before);
    EXPECT_EQ(dirMd5(root), pythonMd5(root));
}

TEST_F(ChecksumTest, KnownDigestsStandInForReadsOnly) {
    fs::path root = tmp / "tree";
    writeFile(root / "a.png", "aa");
    writeFile(root / "sub/\xC5\xBE.txt", "z caron");
    writeFile(root / "sub/deeper/.hidden", "h");
    fs::create_directories(root / "emptydir");
    const std::string reference = pythonMd5(root);
    auto md5sum = [&](const std::string& rel) {
        RunResult r = run("md5sum " + q((root / rel).string()) + " | cut -c1-32");
        EXPECT_EQ(r.status, 0);
        return trimmed(r.out);
    };
    const std::string a = md5sum("a.png"), z = md5sum("sub/\xC5\xBE.txt"), h = md5sum("sub/deeper/.hidden");
    struct Case {
        const char* what;
        KnownDigests known;
        bool same;
    } cases[] = {
        {"every file known", {{"a.png", a}, {"sub/\xC5\xBE.txt", z}, {"sub/deeper/.hidden", h}}, true},
        {"some known, the rest read", {{"sub/deeper/.hidden", h}}, true},
        // Names come from the folder: a known file that is not there adds nothing.
        {"a known name the folder lacks", {{"a.png", a}, {"gone.png", a}, {"emptydir/x", a}}, true},
        // A known value is taken as it is: whoever gives it vouches for it.
        {"a wrong known value", {{"a.png", z}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Checksum::getMd5OfDir(root, c.known).toUtf8() == reference, c.same);
    }
}

TEST_F(ChecksumTest, ReadFailuresAreIoErrors) {
    EXPECT_THROW(Checksum::getMd5OfFile(tmp / "missing"), ruv::IOException);
    EXPECT_THROW(Checksum::getMd5OfDir(tmp / "missing"), ruv::IOException);
    // A dangling link inside a folder fails the folder.
    fs::create_directories(tmp / "d");
    fs::create_symlink(tmp / "nowhere", tmp / "d/link");
    EXPECT_THROW(Checksum::getMd5OfDir(tmp / "d"), ruv::IOException);
}

TEST_F(ChecksumTest, CommandLineTool) {
    writeFile(tmp / "bc/b", "abc");
    writeFile(tmp / "bc/c", "");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{(tmp / "bc").string()}, 0, "2c69a13837f9865084354f29aea77b1a\n"},
        {{(tmp / "bc/b").string()}, 0, "900150983cd24fb0d6963f7d28e17f72\n"},
        {{}, 1, ""},
        {{(tmp / "missing").string()}, 1, ""},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(Checksum::main(c.args, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str().empty(), c.status == 0);
    }
}

}  // namespace
}  // namespace velmoria::loader::test_checksum
