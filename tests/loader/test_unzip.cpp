// The guarded unzip against archives made by Info-ZIP zip, bsdtar and Python's
// zipfile: good archives unpack to what Info-ZIP unzip gives, file by file; hostile
// ones are refused and leave nothing behind.

#include "app/loader/VelmoriaAssetsUtil.h"
#include "tests/loader/loader_test_support.h"

#include <functional>
#include <map>
#include <utility>

namespace velmoria::loader::test_unzip {
namespace {

using namespace test;

class UnzipTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        src = tmp / "src";
        writeFile(src / "gfx/atlas.atlas", std::string("page.png\nsize: 64, 64\n") + std::string(2000, 'a'));
        writeFile(src / "gfx/page.png", randomBytes(70000, 1));
        writeFile(src / "sfx/a/b/deep.mp3", randomBytes(9000, 2));
        writeFile(src / ".hidden", "hidden");
        writeFile(src / "empty.txt", "");
        writeFile(src / "text/\xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD.properties", "k=v\n");
    }

    std::string makeZip(const std::string& command) {
        fs::path out = tmp / ("a" + std::to_string(counter++) + ".zip");
        // One pass over the template: a temporary folder's random name may itself hold "PY" or "OUT".
        const std::pair<std::string, std::string> words[] = {
            {"OUT", q(out.string())},
            {"SRC", q(src.string())},
            {"PY", python() + " " + q((sourceDir() / "tests/loader/make_zip.py").string())},
        };
        std::string cmd;
        for (size_t at = 0; at < command.size();) {
            bool replaced = false;
            for (const auto& [word, with] : words) {
                if (command.compare(at, word.size(), word) == 0) {
                    cmd += with;
                    at += word.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) cmd += command[at++];
        }
        RunResult r = run("(" + cmd + ") >/dev/null 2>&1");
        EXPECT_EQ(r.status, 0) << cmd;
        return out.string();
    }

    // "md5  ./path" lines of every regular file below `dir`, sorted: md5sum's own view.
    std::string md5Listing(const fs::path& dir) {
        return run("cd " + q(dir.string()) + " && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum").out;
    }

    fs::path src;
    int counter = 0;
};

// "md5  ./path" lines of the digests the unzip gave, in md5Listing's order.
std::string digestListing(const KnownDigests& written) {
    std::map<std::string, std::string> sorted(written.begin(), written.end());
    std::string out;
    for (const auto& [path, md5] : sorted) out += md5 + "  ./" + path + "\n";
    return out;
}

TEST_F(UnzipTest, GoodArchivesUnpackAsInfoZipUnzipDoes) {
    // Entries larger than a block: several reads in, several blocks out.
    writeFile(src / "big/noise.bin", randomBytes((3 << 20) + 17, 3));
    std::string lines;
    for (int64_t i = 0; i < 400000; ++i) lines += std::to_string(i * 7919 % 100003) + "\n";
    writeFile(src / "big/lines.txt", lines);
    struct Case {
        const char* what;
        const char* make;
    } cases[] = {
        {"Info-ZIP stored", "cd SRC && zip -q -r -0 OUT ."},
        {"Info-ZIP deflated", "cd SRC && zip -q -r -9 OUT ."},
        {"Info-ZIP streamed through a pipe (data descriptors)", "cd SRC && zip -q -r - . | cat > OUT"},
        {"bsdtar deflated", "bsdtar --format zip -cf OUT -C SRC ."},
        {"bsdtar stored", "bsdtar --format zip --options zip:compression=store -cf OUT -C SRC ."},
        {"zipfile: folder entry, stored, deflated, nested, empty, UTF-8 name", "PY mixed OUT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string zip = makeZip(c.make);
        fs::path ours = tmp / ("ours" + std::to_string(counter));
        fs::path ref = tmp / ("ref" + std::to_string(counter));
        KnownDigests written;
        ASSERT_NO_THROW(VelmoriaAssetsUtil::unzip(zip, ours, {}, &written));
        ASSERT_EQ(run("unzip -q " + q(zip) + " -d " + q(ref.string())).status, 0);
        std::string expected = md5Listing(ref);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(md5Listing(ours), expected);
        // The digests taken while writing are md5sum's of the files written.
        EXPECT_EQ(digestListing(written), expected);
    }
}

enum class Refusal { Security, Format };

TEST_F(UnzipTest, HostileArchivesAreRefusedAndLeaveNothing) {
    struct Case {
        const char* what;
        const char* make;
        Refusal refusal;
        const char* message;
    } cases[] = {
        {"../x.png after a good entry", "PY dotdot OUT", Refusal::Security, "not underneath an expected directory! \nexpected extract path: "},
        {"absolute name", "PY absolute OUT", Refusal::Security, "not underneath"},
        {"a/../../x", "PY inner-dotdot OUT", Refusal::Security, "not underneath"},
        {"../assets2/x.png, a sibling named like the folder", "PY sibling OUT", Refusal::Security, "not underneath"},
        {"Info-ZIP -y symbolic link", "cd SRC && ln -s /etc link && zip -q -y OUT empty.txt link", Refusal::Security, "Symbolic link entries"},
        {"zipfile symbolic link with an entry below it", "PY symlink OUT", Refusal::Security, "Symbolic link entries"},
        {"220 MiB cap: 240 MiB of zeros in about a quarter megabyte", "PY bomb OUT 251658240", Refusal::Security, "inflates too far"},
        {"Info-ZIP encrypted", "cd SRC && zip -q -P secret OUT empty.txt .hidden", Refusal::Format, "encrypted entries"},
        {"Info-ZIP zip64", "cd SRC && zip -q -fz OUT .hidden", Refusal::Format, "zip64"},
        {"zipfile zip64", "PY zip64 OUT", Refusal::Format, "zip64"},
        {"bzip2 method", "PY bzip2 OUT", Refusal::Format, "method 12"},
        {"LZMA method", "PY lzma OUT", Refusal::Format, "method 14"},
        {"sizes that lie: 2 MiB inflated, 100 bytes declared", "PY lying OUT 2097152", Refusal::Format, "inflates past its size"},
        {"CRC of the second entry wrong", "PY crc OUT", Refusal::Format, "CRC mismatch: second.txt"},
        {"truncated archive", "cd SRC && zip -q -r - . | head -c 30000 > OUT", Refusal::Format, "not a ZIP archive"},
        {"not an archive", "head -c 5000 /dev/urandom > OUT", Refusal::Format, "not a ZIP archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string zip = makeZip(c.make);
        fs::path assets = tmp / "home/assets";
        fs::create_directories(tmp / "home");
        try {
            VelmoriaAssetsUtil::unzip(zip, assets);
            ADD_FAILURE() << "unpacked";
        } catch (const SecurityError& e) {
            EXPECT_EQ(c.refusal, Refusal::Security);
            EXPECT_NE(e.getMessage().toUtf8().find(c.message), std::string::npos) << e.getMessage().toUtf8();
        } catch (const ZipException& e) {
            EXPECT_EQ(c.refusal, Refusal::Format);
            EXPECT_NE(e.getMessage().toUtf8().find(c.message), std::string::npos) << e.getMessage().toUtf8();
        }
        // Nothing in the folder (not even the folder), nothing beside it.
        EXPECT_FALSE(fs::exists(assets));
        EXPECT_TRUE(fs::is_empty(tmp / "home"));
        EXPECT_FALSE(fs::exists(tmp / "x.png"));
        EXPECT_FALSE(fs::exists(tmp / "x"));
        EXPECT_FALSE(fs::exists("/tmp/velmoria-abs.txt"));
        fs::remove_all(tmp / "home");
    }
}

TEST_F(UnzipTest, LimitsOnEntriesRatioAndBytes) {
    std::string zip = makeZip("cd SRC && zip -q -r -9 OUT .");
    struct Case {
        const char* what;
        UnzipLimits limits;
        bool refused;
    } cases[] = {
        {"defaults", UnzipLimits{}, false},
        {"at most 5 entries", UnzipLimits{230686720, 5, 200, 1 << 20}, true},
        {"ratio 2 without allowance (the atlas text compresses 50:1)", UnzipLimits{230686720, 30000, 2, 0}, true},
        {"at most 80,000 bytes", UnzipLimits{80000, 30000, 200, 1 << 20}, true},
        {"at most 80,000 bytes, no ratio limit", UnzipLimits{80000, 30000, 1 << 30, 1 << 20}, true},
        {"exactly the tree's bytes", UnzipLimits{2022 + 70000 + 9000 + 6 + 0 + 4, 30000, 200, 1 << 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path out = tmp / "out";
        if (c.refused) {
            EXPECT_THROW(VelmoriaAssetsUtil::unzip(zip, out, c.limits), SecurityError);
            EXPECT_FALSE(fs::exists(out));
        } else {
            EXPECT_NO_THROW(VelmoriaAssetsUtil::unzip(zip, out, c.limits));
            EXPECT_EQ(md5Listing(out), md5Listing(src));
        }
        fs::remove_all(out);
    }
}

// The caller's stop is asked before each entry: once it holds, the unpacking ends there
// and removes what it wrote (a folder that was there keeps what it had).
TEST_F(UnzipTest, StopEndsTheUnpackingAtTheNextEntry) {
    std::string zip = makeZip("cd SRC && zip -q -r -9 OUT .");
    struct Case {
        const char* what;
        int stopAt;  // the number of entries begun before the stop holds
        bool existingFolder;
    } cases[] = {
        {"before the first entry", 0, false},
        {"after three entries", 3, false},
        {"after three entries, into a folder with a file of its own", 3, true},
        {"never", 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path out = tmp / "out";
        if (c.existingFolder) writeFile(out / "own.txt", "kept");
        int asked = 0;
        auto stop = [&] { return asked++ == c.stopAt; };
        if (c.stopAt == 1000) {
            EXPECT_NO_THROW(VelmoriaAssetsUtil::unzip(zip, out, {}, nullptr, stop));
            EXPECT_EQ(md5Listing(out), md5Listing(src));
        } else {
            EXPECT_THROW(VelmoriaAssetsUtil::unzip(zip, out, {}, nullptr, stop), UnzipStopped);
            EXPECT_EQ(asked, c.stopAt + 1);
            if (c.existingFolder) {
                EXPECT_EQ(std::distance(fs::recursive_directory_iterator(out), {}), 1);
                EXPECT_EQ(readFile(out / "own.txt"), "kept");
            } else {
                EXPECT_FALSE(fs::exists(out));
            }
        }
        fs::remove_all(out);
    }
}

TEST_F(UnzipTest, LinkedRootsAndLinksInsideTheFolder) {
    std::string zip = makeZip("PY mixed OUT");
    // The extract folder reached through a link: canonical forms compare equal.
    fs::create_directories(tmp / "real");
    fs::create_directory_symlink(tmp / "real", tmp / "linked");
    KnownDigests written;
    EXPECT_NO_THROW(VelmoriaAssetsUtil::unzip(zip, tmp / "linked", {}, &written));
    EXPECT_EQ(readFile(tmp / "real/a/b/c.png").size(), 256u * 40);
    EXPECT_EQ(digestListing(written), md5Listing(tmp / "real"));

    // A link inside the folder that stays inside is followed; one file may then be
    // reached by two names, so no digest is handed on.
    fs::create_directories(tmp / "inside/elsewhere");
    fs::create_directory_symlink("elsewhere", tmp / "inside/a");
    written = {{"stale", "0"}};
    EXPECT_NO_THROW(VelmoriaAssetsUtil::unzip(zip, tmp / "inside", {}, &written));
    EXPECT_EQ(readFile(tmp / "inside/elsewhere/b/c.png").size(), 256u * 40);
    EXPECT_TRUE(written.empty());

    // A link already inside the folder pointing at a sibling whose name begins with
    // the folder's: refused by component, nothing written there.
    fs::create_directories(tmp / "assets");
    fs::create_directories(tmp / "assets2");
    fs::create_directory_symlink(tmp / "assets2", tmp / "assets/a");
    EXPECT_THROW(VelmoriaAssetsUtil::unzip(zip, tmp / "assets"), SecurityError);
    EXPECT_TRUE(fs::is_empty(tmp / "assets2"));
    // What the refused archive had written before is gone again; what was there stays.
    EXPECT_FALSE(fs::exists(tmp / "assets/dir"));
    EXPECT_TRUE(fs::is_symlink(tmp / "assets/a"));
}

}  // namespace
}  // namespace velmoria::loader::test_unzip
