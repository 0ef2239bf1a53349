// The file-level steps of the pack process: the assets and pack checks, clean-up of
// the download folder by name, deletes, and the keystore copy.

#include "app/loader/Checksum.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "tests/loader/storage_test_support.h"

#include <algorithm>

namespace velmoria::loader::test_assets_util {
namespace {

using namespace test;
using ruv::String;

// Drives the pack and folder helpers against real files under tmp and judges them by what they
// return, what they throw or which names are left on disk. The expected digests come from Checksum
// itself, so these tests cover the comparison and not the MD5 rule. The last test lays out packs
// under bundle, loads a manager with one checksum per language and counts the events that reach a
// silent UI.
class AssetsUtilTest : public FilesTest {
protected:
    // Directory iteration has no defined order, hence the sort. It goes by byte value, so digits
    // come before capitals and capitals before small letters: cs_0..., cs_SNAPSHOT, cs_old.
    // Subfolders appear by name only, without their contents.
    std::vector<std::string> names(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(AssetsUtilTest, PackCheckComparesTheWholeText) {
    writeFile(tmp / "p.zip", "pack bytes");
    std::string md5 = Checksum::md5OfFileUtf8(tmp / "p.zip");
    std::string upper = md5;
    // The upper-case row needs at least one letter a to f in the digest; with digits alone, upper
    // would equal md5 and the check would rightly succeed.
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    struct Case {
        const char* what;
        std::string text;
        bool valid;
    } cases[] = {
        {"exact", md5, true},
        {"with a line end", md5 + "\n", false},
        {"upper case", upper, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(tmp / "p.checksum", c.text);
        EXPECT_EQ(VelmoriaAssetsUtil::checkAssetsPackage(tmp / "p.checksum", tmp / "p.zip"), c.valid);
    }
    // The loop's last row left an empty checksum file. The matching text goes back in so that the
    // refusals below come from the missing or unusual path alone.
    writeFile(tmp / "p.checksum", md5);
    EXPECT_FALSE(VelmoriaAssetsUtil::checkAssetsPackage(tmp / "missing.checksum", tmp / "p.zip"));
    EXPECT_FALSE(VelmoriaAssetsUtil::checkAssetsPackage(tmp / "p.checksum", tmp / "missing.zip"));
    // A folder with the pack's name must give false, not an exception out of the hashing.
    fs::create_directories(tmp / "dir.zip");
    EXPECT_FALSE(VelmoriaAssetsUtil::checkAssetsPackage(tmp / "p.checksum", tmp / "dir.zip"));
}

TEST_F(AssetsUtilTest, AssetsCheck) {
    writeFile(tmp / "assets/a.png", "a");
    String value = Checksum::getMd5OfDir(tmp / "assets");
    EXPECT_TRUE(VelmoriaAssetsUtil::checkAssets(value, tmp / "assets"));
    EXPECT_FALSE(VelmoriaAssetsUtil::checkAssets(String(), tmp / "assets"));
    // getMd5OfDir throws IOException for a missing folder, while checkAssets has to answer false.
    EXPECT_FALSE(VelmoriaAssetsUtil::checkAssets(value, tmp / "missing"));
    // A file where the folder should be.
    writeFile(tmp / "file", "a");
    // getMd5OfDir accepts a plain file and returns that file's checksum, so the digests would
    // agree here. Only a test that the path is a folder can give false.
    EXPECT_FALSE(VelmoriaAssetsUtil::checkAssets(Checksum::getMd5OfFile(tmp / "file"), tmp / "file"));
}

TEST_F(AssetsUtilTest, CleanUpByName) {
    const std::string C = "0123456789abcdef0123456789abcdef";
    const std::vector<std::string> all = {"cs_" + C + ".zip", "cs_" + C + ".checksum", "cs_old.zip", "cs_old.checksum",
                                          "cs_SNAPSHOT.zip", "cs_SNAPSHOT.checksum", "sk_" + C + ".zip", "sk_old.zip"};
    // The names in left must stand in the order names() gives. The first row, for example, drops
    // the two cs_old files from the eight and lists the other six.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> op;
        std::vector<std::string> left;
    } cases[] = {
        {"unnecessary: other checksums of the language",
         [&](const fs::path& d) { VelmoriaAssetsUtil::removeUnnecessaryPackageFiles(d, u"cs", String::fromUtf8(C)); },
         {"cs_" + C + ".checksum", "cs_" + C + ".zip", "cs_SNAPSHOT.checksum", "cs_SNAPSHOT.zip", "sk_" + C + ".zip",
          "sk_old.zip"}},
        {"invalid: the language's current pair",
         [&](const fs::path& d) { VelmoriaAssetsUtil::removeInvalidPackageFiles(d, u"cs", String::fromUtf8(C)); },
         {"cs_SNAPSHOT.checksum", "cs_SNAPSHOT.zip", "cs_old.checksum", "cs_old.zip", "sk_" + C + ".zip", "sk_old.zip"}},
        {"snapshots of the language",
         [&](const fs::path& d) { VelmoriaAssetsUtil::removeSnapshotsForLocale(d, u"cs"); },
         {"cs_" + C + ".checksum", "cs_" + C + ".zip", "cs_old.checksum", "cs_old.zip", "sk_" + C + ".zip",
          "sk_old.zip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path d = tmp / "download";
        // The operations delete files, so the folder is rebuilt for each row. The files hold just
        // their own names and are no real packs, which leaves the name as the thing to decide by.
        fs::remove_all(d);
        for (const auto& n : all) writeFile(d / n, n);
        c.op(d);
        EXPECT_EQ(names(d), c.left);
    }
}

TEST_F(AssetsUtilTest, DeletesMoveAsideAndNeverFollowLinks) {
    writeFile(tmp / "keep/precious.txt", "keep");
    writeFile(tmp / "tree/a/b.txt", "b");
    writeFile(tmp / "tree/.hidden", "h");
    // A recursive delete that followed this link would take precious.txt with it. Removing tree
    // must remove the link and leave its target.
    fs::create_directory_symlink(tmp / "keep", tmp / "tree/link");
    EXPECT_TRUE(VelmoriaAssetsUtil::deleteDirectory(tmp / "tree"));
    EXPECT_FALSE(fs::exists(tmp / "tree"));
    EXPECT_TRUE(fs::exists(tmp / "keep/precious.txt"));
    EXPECT_FALSE(VelmoriaAssetsUtil::deleteDirectory(tmp / "tree"));
    EXPECT_FALSE(VelmoriaAssetsUtil::deleteFile(tmp / "missing"));
    // Nothing is left beside the folder either (the moved-aside names).
    EXPECT_EQ(names(tmp), std::vector<std::string>({"bundle", "home", "keep"}));
}

TEST_F(AssetsUtilTest, KeystoreIsCopiedToLocalStorage) {
    EXPECT_THROW(VelmoriaAssetsUtil::prepareKeyStore(), ruv::IOException);
    writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
    VelmoriaAssetsUtil::prepareKeyStore();
    VelmoriaAssetsUtil::prepareKeyStore();  // replaces
    bool found = false;
    // Only the file name, its content and its parent folder's name are fixed here; where the
    // keystore folder lies below home is left open.
    for (const auto& e : fs::recursive_directory_iterator(home))
        if (e.path().filename() == "velmoriaTrustKeystore") {
            found = true;
            EXPECT_EQ(readFile(e.path()), "placeholder");
            EXPECT_EQ(e.path().parent_path().filename(), "keystore");
        }
    // Without this flag the test would pass when nothing was copied, since the checks in the loop
    // would not run.
    EXPECT_TRUE(found);
}

// Counts the start-of-check events and ignores the rest. The question and notification callbacks
// are never run, so a flow that waits for an answer does not continue with this UI.
class QuietUi : public IAssetsManagerUi {
public:
    int checks = 0;
    void publish(const ruv::Ref<ruv::Object>& e) override {
        // The cast gives null for an event of another type, which is then not counted.
        auto* event = dynamic_cast<AssetsManagerEvent*>(e.get());
        if (event && event->getEventType() == AssetsManagerEvent::AssetsManagerEventType::AssetCheckStarted) ++checks;
    }
    String getText(const String& key) override { return key; }
    void showQuestion(const String&, const String&, const String&, const String&, std::function<void()>,
                      std::function<void()>) override {}
    void showNotification(const String&, std::function<void()>) override {}
    void showShortQuestion(const String&, std::function<void()>, std::function<void()>) override {}
    void requestLocaleReset() override {}
    void exitApplication() override {}
};

TEST_F(AssetsUtilTest, AvailablePackagesAreTheValidPairs) {
    // Bundled packs (the default platform): cs valid, sk with a pack that differs from
    // its checksum file, de absent.
    const std::string cs = "0123456789abcdef0123456789abcdef", sk = "fedcba9876543210fedcba9876543210";
    writeFile(bundle / "download" / ("cs_" + cs + ".zip"), "cs pack");
    // The checksum in the file name is not the digest of the content. A pair is valid when the
    // text of the .checksum file matches the zip; the name only serves to find the two.
    writeFile(bundle / "download" / ("cs_" + cs + ".checksum"), Checksum::md5OfFileUtf8(bundle / "download" / ("cs_" + cs + ".zip")));
    writeFile(bundle / "download" / ("sk_" + sk + ".zip"), "sk pack");
    // A well-formed digest of other bytes, so sk fails on the comparison and not on the format.
    writeFile(bundle / "download" / ("sk_" + sk + ".checksum"), Checksum::md5OfBytes("another pack"));
    auto ui = ruv::make<QuietUi>();
    auto manager = ruv::make<VelmoriaAssetsManager>(ui);
    manager->load(u"cs", {{String(u"cs"), String::fromUtf8(cs)}, {String(u"sk"), String::fromUtf8(sk)},
                          {String(u"de"), String(u"00000000000000000000000000000000")}});
    auto found = manager->checkAvailablePackages({String(u"cs"), String(u"sk"), String(u"de")});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], u"cs");
    // One event for the whole call, although three languages were asked about.
    EXPECT_EQ(ui->checks, 1);
    // Nothing valid anywhere: empty, after the event.
    writeFile(bundle / "download" / ("cs_" + cs + ".checksum"), cs);
    EXPECT_TRUE(manager->checkAvailablePackages({String(u"cs"), String(u"sk")}).empty());
    EXPECT_EQ(ui->checks, 2);
}

}  // namespace
}  // namespace velmoria::loader::test_assets_util
