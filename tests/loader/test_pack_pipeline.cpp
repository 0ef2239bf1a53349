// The asset-pack pipeline end to end on the headless harness (fake clock) against a
// loopback HTTPS asset server: one table of starts, each asserting the outcome, the
// requests the server saw, the questions asked and what assets/ holds afterwards.

#include "app/loader/Checksum.h"
#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsDownloader.h"
#include "app/loader/VelmoriaAssetsManager.h"
#include "app/shell/platform/PlatformServices.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "platform/net/Http.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/AssetServer.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/NullListener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmoria::loader::test_pack_pipeline {
namespace {

using namespace test;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::test::AssetServer;
using shell::BuildType;
using Fault = AssetServer::Fault;

// Keeps the behaviour DefaultLoaderSettings gives a build type and swaps in the address of the
// case's own server. It is installed process-wide through LoaderSettings::set, so a test that sets
// it puts the default settings back before it ends.
class Settings : public DefaultLoaderSettings {
public:
    Settings(const BuildType& type, std::string base) : DefaultLoaderSettings(type), base_(std::move(base)) {}
    String getAssetsBaseUrl() override { return String::fromUtf8(base_); }

private:
    std::string base_;
};

// Answers the loader's free-space check with a number the test chooses, so the result does not
// depend on the disk of the machine that runs the tests.
class FakeSpace : public shell::IFileSystemManager {
public:
    // Atomic because the test writes it on its own thread while the loading task may read it on
    // another. The default, 2^40 bytes (1 TiB), keeps cases that do not set it clear of the space
    // check.
    std::atomic<int64_t> free{int64_t{1} << 40};
    std::optional<int64_t> getSpaceAvailable(const String&) override { return free.load(); }
};

// Reports Wifi until a case sets `mobile`, so the mobile-data question comes up just in the cases
// that ask for it.
class FakeConnection : public shell::IConnectionManager {
public:
    std::atomic<bool> mobile{false};
    ConnectionType getConnectionType() override { return mobile ? ConnectionType::Mobile : ConnectionType::Wifi; }
};

// Records what the user would see and answers questions from a script (accept when
// the script is used up).
class FakeUi : public IAssetsManagerUi {
public:
    // Guards the lists below: the loading task publishes from its own thread while the test owns
    // the object.
    std::mutex lock;
    std::vector<std::string> shown;  // "question:<text>", "notification:<text>", "short:<text>"
    std::vector<AssetsManagerEvent::AssetsManagerEventType> events;
    std::vector<bool> answers;  // true = accept
    bool exited = false;

    void publish(const Ref<ruv::Object>& event) override {
        // An event of another type, or a null one, gives a null pointer here and is ignored.
        if (auto* e = dynamic_cast<AssetsManagerEvent*>(event.get())) {
            std::lock_guard<std::mutex> l(lock);
            // Progress events are dropped so that the rest form a fixed sequence which a case can
            // compare as a whole.
            if (e->getEventType() != AssetsManagerEvent::AssetsManagerEventType::DownloadProgress) events.push_back(e->getEventType());
        }
    }
    // The key comes back as the text, so the expected messages in the cases are text keys such as
    // "assets_manager_error" and do not depend on a language.
    String getText(const String& key) override { return key; }
    void showQuestion(const String& name, const String& message, const String&, const String&,
                      std::function<void()> onYes, std::function<void()> onNo) override {
        bool accept = true;
        {
            // The lock ends with this block, before the answer is given. The callbacks run loader
            // code that may call this UI again, and std::mutex is not recursive, so holding it
            // across them could deadlock.
            std::lock_guard<std::mutex> l(lock);
            EXPECT_EQ(name, u"downloadRequest");
            shown.push_back("question:" + message.toUtf8());
            // Answers are used from the front: with {true, false} the first question is accepted,
            // the second declined, and a third would be accepted by default.
            if (!answers.empty()) {
                accept = answers.front();
                answers.erase(answers.begin());
            }
        }
        // The answer is given inside the call, on the caller's thread, so no run waits for a user.
        accept ? onYes() : onNo();
    }
    // Records the text and drops the callback, as if the notification were left open.
    void showNotification(const String& message, std::function<void()>) override {
        std::lock_guard<std::mutex> l(lock);
        shown.push_back("notification:" + message.toUtf8());
    }
    // Neither callback is run, so an offered rollback is recorded but not carried out.
    void showShortQuestion(const String& message, std::function<void()>, std::function<void()>) override {
        std::lock_guard<std::mutex> l(lock);
        shown.push_back("short:" + message.toUtf8());
    }
    void requestLocaleReset() override {}
    void exitApplication() override { exited = true; }
};

// Success demands that update() returns true and that assets/ equals the source tree. The other
// two both demand false and an untouched assets/; what tells them apart is the text the case
// expects in `shown`.
enum class Outcome { Success, Unsuccessful, NotEnoughSpace };
// Bundle puts the pack in the app bundle's download folder and Server in the folder the test
// server serves. Nowhere leaves both without it, so the server has nothing to send for it.
enum class Where { Bundle, Server, Nowhere };
// What assets/ holds before the start. ChangedByte flips one bit in a picture and keeps its size;
// ChangedByteOrAddedFile leaves the pack's files alone and adds extra.txt. Both change the digest
// of the tree.
enum class Assets { Absent, Valid, ChangedByte, ChangedByteOrAddedFile };

// The defaults describe the plainest start: a sound bundled pack, no assets yet, RELEASE, Wifi and
// plenty of space. Empty `requests` and `logged` are compared and mean that nothing was requested
// or logged, whereas empty `shown` or `events` mean that the case does not check them.
struct Case {
    const char* what = "";
    Where pack = Where::Bundle;
    Assets assets = Assets::Absent;
    const BuildType* buildType = &BuildType::RELEASE;
    // Entries for the same file are used in order, one per request. Once they run out the server
    // answers normally, which is how a resumed download gets to finish.
    std::vector<std::pair<std::string, AssetServer::Script>> faults;  // "pack" / "checksum" -> fault
    std::vector<bool> answers;
    bool mobile = false;
    int64_t freeSpace = int64_t{1} << 40;
    // Wins over otherTree should both be set, because placePack looks at it first.
    bool corruptBundled = false;
    // A sound pack with its own right checksum file, but of a tree one byte off the build's.
    bool otherTree = false;
    Outcome outcome = Outcome::Success;
    // "checksum bytes=0-", "pack bytes=N-" (N the cut), "snapshot" ...
    std::vector<std::string> requests;
    std::vector<std::string> shown;
    // Events other than progress, when the case checks them.
    std::vector<AssetsManagerEvent::AssetsManagerEventType> events;
    // The error lines the case logs (each dropped or stalled attempt; a server's refusal is a
    // question to the child, not an error).
    std::vector<std::string> logged;
};

// Compared as the whole logged line, so a change to the logger's wording or prefix has to be made
// here too.
const std::string DOWNLOAD_FAILED = "[error] VelmoriaHttpResponseListener: Download failed";
const std::string NOT_UNPACKED = "[error] VelmoriaAssetsAsyncTask: Cannot unpack assets package!";

class PackPipelineTest : public TempDirTest {
protected:
    // Builds three archives for the cases to choose from: a sound one, one that cannot be
    // unpacked, and one that unpacks cleanly into the wrong tree.
    void SetUp() override {
        TempDirTest::SetUp();
        // The tree of a small pack, with a folder, a hidden file and a bigger picture.
        src = tmp / "src";
        writeFile(src / "_global/application/application.atlas", "application.png\nsize: 64, 64\n");
        // Random bytes hardly compress, so the three random files of 40000, 3000 and 9000 bytes
        // keep the zip near 52000 bytes. The cuts used below, the furthest at 31000, must stay
        // inside that size.
        writeFile(src / "_global/application/application.png", randomBytes(40000, 3));
        writeFile(src / "badges/badge1.png", randomBytes(3000, 4));
        writeFile(src / "game/_global/victoryscreen_show.mp3", randomBytes(9000, 5));
        checksum = Checksum::md5OfFileUtf8(src / "badges/badge1.png");  // replaced below
        // The digest of the unpacked tree, not of the zip. It names the pack and is what load() is
        // told to expect, while packMd5 is the digest of the archive itself, the kind of value a
        // .checksum file holds.
        checksum = Checksum::getMd5OfDir(src).toUtf8();
        zipFile = tmp / "pack.zip";
        // Zipping from inside the folder makes the entry names relative to the tree's root, and -X
        // leaves out extra file attributes. A failed assertion in SetUp keeps the test body from
        // running.
        ASSERT_EQ(run("cd " + q(src.string()) + " && zip -q -r -X " + q(zipFile.string()) + " .").status, 0);
        packName = "cs_" + checksum;
        packMd5 = Checksum::md5OfFileUtf8(zipFile);
        // A pack whose second entry has a wrong CRC, with a matching checksum file.
        corruptZip = tmp / "corrupt.zip";
        ASSERT_EQ(run(python() + " " + q((sourceDir() / "tests/loader/make_zip.py").string()) + " crc " +
                      q(corruptZip.string())).status, 0);
        fs::path other = tmp / "other";
        fs::copy(src, other, fs::copy_options::recursive);
        std::string bytes = readFile(other / "badges/badge1.png");
        // Flips the lowest bit of the eighth byte. Size and name stay the same, so just a digest
        // of the contents can tell this tree from the right one.
        bytes[7] = static_cast<char>(bytes[7] ^ 1);
        writeFile(other / "badges/badge1.png", bytes);
        otherZip = tmp / "other.zip";
        ASSERT_EQ(run("cd " + q(other.string()) + " && zip -q -r -X " + q(otherZip.string()) + " .").status, 0);
    }

    // The pack gets the name of the sound tree whichever archive is copied, and its checksum file
    // is computed from the copy. A corrupt or foreign pack therefore passes the archive check, and
    // has to be caught while unpacking or by the digest of the tree.
    void placePack(const fs::path& dir, bool corrupt, bool other = false) {
        fs::create_directories(dir);
        fs::copy_file(corrupt ? corruptZip : other ? otherZip : zipFile, dir / (packName + ".zip"), fs::copy_options::overwrite_existing);
        writeFile(dir / (packName + ".checksum"), Checksum::md5OfFileUtf8(dir / (packName + ".zip")));
    }

    // One digest line per file, in byte order so that two listings compare as plain strings.
    // Zero-separated names survive spaces, and -r keeps md5sum from running on no input. A missing
    // folder gives "", the same as an empty one, and empty subfolders do not show.
    std::string listing(const fs::path& dir) {
        return run("cd " + q(dir.string()) + " 2>/dev/null && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r md5sum").out;
    }

    fs::path src, zipFile, corruptZip, otherZip;
    std::string checksum, packName, packMd5;
};

TEST_F(PackPipelineTest, StartsFromBundleServerAndFaults) {
    using S = AssetServer::Script;
    using E = AssetsManagerEvent::AssetsManagerEventType;
    // Each case starts from the defaults of Case and changes what it needs.
    auto C = [](const char* what, const std::function<void(Case&)>& set) {
        // A fresh Case for each entry, so what one setter changes cannot leak into the next.
        Case c;
        c.what = what;
        set(c);
        return c;
    };
    const std::vector<Case> cases = {
        C("valid bundled pack: unpacked, nothing requested", [](Case& c) {
            // With a bundled pack to look at, the check event comes twice before the extraction. A
            // start whose assets are already valid, as in the next case, publishes it once.
            c.events = {E::AssetCheckStarted, E::AssetCheckStarted, E::ExtractingAssetsStarted, E::LoadFinished};
        }),
        C("assets already valid: nothing looked at", [](Case& c) {
            c.assets = Assets::Valid;
            c.events = {E::AssetCheckStarted, E::LoadFinished};
        }),
        C("assets changed by one byte: re-unpacked", [](Case& c) { c.assets = Assets::ChangedByte; }),
        C("assets changed: re-unpacked from the bundle", [](Case& c) { c.assets = Assets::ChangedByteOrAddedFile; }),
        C("bundled pack missing: downloaded", [](Case& c) {
            c.pack = Where::Server;
            c.requests = {"checksum bytes=0-", "pack bytes=0-"};
        }),
        C("cut after 10000 bytes: one bytes=10000- request", [](Case& c) {
            c.pack = Where::Server;
            // The first answer ends after 10000 bytes. Those are kept, so the next request asks
            // from offset 10000, the first byte still lacking.
            c.faults = {{"pack", S(Fault::CutAfter, 10000)}};
            c.requests = {"checksum bytes=0-", "pack bytes=0-", "pack bytes=10000-"};
            c.logged = {DOWNLOAD_FAILED};
        }),
        // The line drops with the last byte: the bytes that came are kept all the same.
        C("cut right after 20000 bytes: one bytes=20000- request", [](Case& c) {
            c.pack = Where::Server;
            c.faults = {{"pack", S(Fault::CutRightAfter, 20000)}};
            c.requests = {"checksum bytes=0-", "pack bytes=0-", "pack bytes=20000-"};
            c.logged = {DOWNLOAD_FAILED};
        }),
        C("cut right after 1000 and then after 30000 more bytes", [](Case& c) {
            c.pack = Where::Server;
            // The second cut counts the bytes of its own answer: 1000 bytes are on disk, 30000
            // more arrive, and the third request starts at 31000.
            c.faults = {{"pack", S(Fault::CutRightAfter, 1000)}, {"pack", S(Fault::CutRightAfter, 30000)}};
            c.requests = {"checksum bytes=0-", "pack bytes=0-", "pack bytes=1000-", "pack bytes=31000-"};
            c.logged = {DOWNLOAD_FAILED, DOWNLOAD_FAILED};
        }),
        C("200 on resume: the file starts over", [](Case& c) {
            c.pack = Where::Server;
            // The second answer carries the whole file although the rest was asked for. Appending
            // it to the 10000 bytes on disk would give a file that fails its checksum, so the part
            // is overwritten; the complete file is then there without a third request.
            c.faults = {{"pack", S(Fault::CutAfter, 10000)}, {"pack", S(Fault::IgnoreRange)}};
            c.requests = {"checksum bytes=0-", "pack bytes=0-", "pack bytes=10000-"};
            c.logged = {DOWNLOAD_FAILED};
        }),
        C("stall over 2500 ms: a failed attempt, then the rest", [](Case& c) {
            c.pack = Where::Server;
            // No byte of the pack arrived before the stall, so the second attempt asks from 0
            // again.
            c.faults = {{"pack", S(Fault::Stall)}};
            c.requests = {"checksum bytes=0-", "pack bytes=0-", "pack bytes=0-"};
            c.logged = {DOWNLOAD_FAILED};
        }),
        C("chunked answer without a length", [](Case& c) {
            c.pack = Where::Server;
            // Without a length the end of the chunks is what marks the file complete, and no
            // further request may follow.
            c.faults = {{"pack", S(Fault::Chunked)}};
            c.requests = {"checksum bytes=0-", "pack bytes=0-"};
        }),
        C("wrong 416 total: the file starts over", [](Case& c) {
            c.pack = Where::Server;
            // The 5000 bytes on disk lead to a request from 5000. The refusal names a total that
            // does not fit them, so the part is given up and the third request starts at 0. Just
            // the cut is logged.
            c.faults = {{"pack", S(Fault::CutAfter, 5000)}, {"pack", S(Fault::Range416Wrong)}};
            c.requests = {"checksum bytes=0-", "pack bytes=0-", "pack bytes=5000-", "pack bytes=0-"};
            c.logged = {DOWNLOAD_FAILED};
        }),
        C("three 500s, the question, retry, a 500, the question at once, decline", [](Case& c) {
            c.pack = Where::Server;
            c.faults = {{"checksum", S(Fault::ServerError)}, {"checksum", S(Fault::ServerError)},
                        {"checksum", S(Fault::ServerError)}, {"checksum", S(Fault::ServerError)}};
            // The first answer follows the third 500 and pays for one more request, not three: the
            // fourth 500 brings the question back at once, and the second answer ends the start.
            // The checksum file is fetched first, so the pack itself is never asked for.
            c.answers = {true, false};
            c.outcome = Outcome::Unsuccessful;
            c.requests = {"checksum bytes=0-", "checksum bytes=0-", "checksum bytes=0-", "checksum bytes=0-"};
            c.shown = {"question:assets_manager_error", "question:assets_manager_error",
                       "short:assets_manager_rollback_request"};
        }),
        C("404 in RELEASE: no snapshot", [](Case& c) {
            // A 404 is final for the file: one request, no retry and no download question, just
            // the rollback offer.
            c.pack = Where::Nowhere;
            c.outcome = Outcome::Unsuccessful;
            c.requests = {"checksum bytes=0-"};
            c.shown = {"short:assets_manager_rollback_request"};
        }),
        C("404 in DEBUG: the snapshot is tried", [](Case& c) {
            c.pack = Where::Nowhere;
            // In a DEBUG build the missing checksum file leads to one more request, for the
            // snapshot. The server does not have that either, so the start still fails.
            c.buildType = &BuildType::DEBUG;
            c.outcome = Outcome::Unsuccessful;
            c.requests = {"checksum bytes=0-", "snapshot bytes=0-"};
        }),
        C("mobile data declined: nothing requested", [](Case& c) {
            c.pack = Where::Server;
            c.answers = {false};
            // The question comes before the first request, so declining it must leave the server's
            // log empty.
            c.mobile = true;
            c.outcome = Outcome::Unsuccessful;
            c.shown = {"question:assets_manager_download_request", "short:assets_manager_rollback_request"};
        }),
        C("mobile data accepted", [](Case& c) {
            c.pack = Where::Server;
            c.answers = {true};
            c.mobile = true;
            c.requests = {"checksum bytes=0-", "pack bytes=0-"};
            c.shown = {"question:assets_manager_download_request"};
        }),
        C("free space exactly 230,686,720 bytes", [](Case& c) {
            c.pack = Where::Server;
            // This is 220 * 1024 * 1024 bytes. Exactly this much still counts as too little, and
            // the start ends with the notification before anything is requested.
            c.freeSpace = 230686720;
            c.outcome = Outcome::NotEnoughSpace;
            c.shown = {"notification:assets_manager_not_enough_space"};
        }),
        C("downloaded pack does not match its checksum file", [](Case& c) {
            c.pack = Where::Server;
            // The transfer succeeds but brings 50000 letters instead of the zip, while the
            // checksum file is the right one. The mismatch ends the start without another attempt
            // and without an error line.
            c.faults = {{"pack", S(Fault::WrongBody, 0, std::string(50000, 'x'))}};
            c.outcome = Outcome::Unsuccessful;
            c.requests = {"checksum bytes=0-", "pack bytes=0-"};
        }),
        C("corrupt bundled zip: assets untouched", [](Case& c) {
            // The added file makes the present tree invalid; with a valid one the bundled pack
            // would not be opened at all. The failure does not fall back to the server either,
            // since `requests` stays empty.
            c.assets = Assets::ChangedByteOrAddedFile;
            c.corruptBundled = true;
            c.outcome = Outcome::Unsuccessful;
            c.logged = {NOT_UNPACKED};
        }),
        C("bundled pack of another tree: unpacked, refused, assets untouched", [](Case& c) {
            c.assets = Assets::ChangedByteOrAddedFile;
            // The archive matches its checksum file and each entry unpacks, so the digest of the
            // unpacked tree is what refuses it. That check has to come before the swap, or assets/
            // would already be replaced.
            c.otherTree = true;
            c.outcome = Outcome::Unsuccessful;
            c.logged = {NOT_UNPACKED};
        }),
    };
    // The loopback server's certificate comes from a test CA, which the client has to be told
    // about before the first HTTPS request. The setting holds for the whole process.
    platform::net::HttpConnection::setCaFile(AssetServer::caFile());
    // One instance serves the whole table. Each case sets its value before its load starts.
    auto space = make<FakeSpace>();
    auto connection = make<FakeConnection>();
    shell::PlatformServices::setFileSystemManager(space);
    shell::PlatformServices::setConnectionManager(connection);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The index comes from the element's address, which works because the loop takes
        // references into a contiguous vector; iterating over copies would break it.
        fs::path caseDir = tmp / ("case" + std::to_string(&c - cases.data()));
        // Separate folders for each case, so a part file or an unpacked tree of one case cannot
        // help or disturb the next.
        fs::path bundle = caseDir / "bundle", home = caseDir / "home", served = caseDir / "served";
        writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
        fs::create_directories(served);
        if (c.pack == Where::Bundle) placePack(bundle / "download", c.corruptBundled, c.otherTree);
        if (c.pack == Where::Server) placePack(served, false);
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        // Declared before the harness and the manager and so destroyed after them: the server is
        // still there while the manager's destructor ends a task that may be talking to it.
        AssetServer server(served);
        for (const auto& [file, fault] : c.faults)
            server.script(packName + (file == "pack" ? ".zip" : ".checksum"), {fault});
        space->free = c.freeSpace;
        connection->mobile = c.mobile;

        ruv::backend::HeadlessOptions options;
        options.home = home.string();
        fs::create_directories(home);
        ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
        h.launch();
        LoaderSettings::set(make<Settings>(*c.buildType, server.base()));
        // Asked for after launch(), since the path lies in the home given to the harness.
        fs::path assets = VelmoriaAbstractFileManager::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8();
        if (c.assets != Assets::Absent) {
            fs::create_directories(assets);
            fs::copy(src, assets, fs::copy_options::recursive);
            if (c.assets == Assets::ChangedByteOrAddedFile) writeFile(assets / "extra.txt", "x");
            if (c.assets == Assets::ChangedByte) {
                std::string bytes = readFile(assets / "badges/badge1.png");
                // Byte 100 lies inside the 3000-byte picture, and flipping one bit keeps the
                // file's size.
                bytes[100] = static_cast<char>(bytes[100] ^ 1);
                writeFile(assets / "badges/badge1.png", bytes);
            }
        }
        // Taken before the load as the yardstick for failed starts. With absent assets it is "",
        // so a failed start must not leave a single file there.
        std::string before = listing(assets);

        auto ui = make<FakeUi>();
        ui->answers = c.answers;
        auto manager = make<VelmoriaAssetsManager>(ui);
        // Maps the pack's name to the tree digest it must have. Nothing runs yet: the first
        // update() submits the task.
        manager->load(u"cs", {{String(u"cs"), String::fromUtf8(checksum)}});
        bool done = false;
        // Real time, not the harness's fake clock, because the server and the loading task run on
        // real threads.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            // Each pass drives the harness and then the manager, as a game frame would, and the
            // short sleep leaves the task time to work. `done` keeps the value of the last
            // update(), the one that saw the result.
            h.step();
            done = manager->update();
            if (manager->getResultState() != VelmoriaDataManager::ResultState::PENDING) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        h.step(3);  // dialogs posted last
        // Still pending after 60 seconds means that the load hangs, and the checks below would
        // compare a half-finished state.
        ASSERT_NE(manager->getResultState(), VelmoriaDataManager::ResultState::PENDING);
        // However many attempts and questions there were, the result may be reported just once.
        EXPECT_EQ(manager->outcomeCount(), 1);

        EXPECT_EQ(done, c.outcome == Outcome::Success);
        if (c.outcome == Outcome::Success) {
            // Comparing the full listings also proves that extra.txt is gone: the tree is
            // replaced, not merged into.
            EXPECT_EQ(listing(assets), listing(src));
        } else {
            EXPECT_EQ(listing(assets), before);  // untouched
        }
        // No half-made tree is left beside assets/.
        std::error_code none;
        // The error_code overload turns a missing parent folder into an empty loop instead of an
        // exception.
        for (const auto& e : fs::directory_iterator(assets.parent_path(), none))
            EXPECT_EQ(e.path().filename().string().find(".unpacking-"), std::string::npos) << e.path();
        std::vector<std::string> seen;
        for (const auto& r : server.log()) {
            // The snapshot test has to come first, because a snapshot's path also contains
            // ".checksum" or ".zip", as the check below demands of each path.
            std::string kind = r.path.find("SNAPSHOT") != std::string::npos ? "snapshot"
                               : r.path.find(".checksum") != std::string::npos ? "checksum"
                                                                                 : "pack";
            EXPECT_EQ(r.path.find(".checksum") != std::string::npos || r.path.find(".zip") != std::string::npos, true);
            seen.push_back(kind + " " + r.range);
        }
        // Compares order and number as well, so an extra retry or a download without its range
        // fails the case.
        EXPECT_EQ(seen, c.requests);
        if (!c.shown.empty()) {
            EXPECT_EQ(ui->shown, c.shown);
        }
        if (!c.events.empty()) {
            std::lock_guard<std::mutex> l(ui->lock);
            EXPECT_EQ(ui->events, c.events);
        }
        // Taking the lines also clears them. Otherwise the errors of one case would be counted
        // again in the next.
        EXPECT_EQ(velmoria::test::takeErrorLines(), c.logged);
        h.terminate();
    }
    // These settings are process-wide and would otherwise reach later tests with fakes and an
    // address meant for this one.
    LoaderSettings::set(make<DefaultLoaderSettings>());
    shell::PlatformServices::setFileSystemManager(nullptr);
    shell::PlatformServices::setConnectionManager(nullptr);
    platform::net::HttpConnection::setCaFile("");
}

}  // namespace
}  // namespace velmoria::loader::test_pack_pipeline

namespace velmoria::loader::test_pack_pipeline {
namespace {

// A file already complete in the download folder: the range request past its end gets
// 416 "bytes */T" with T its length, which means complete (no question, no loop).
TEST_F(PackPipelineTest, RangePastTheEndOfACompleteFileIsComplete) {
    fs::path served = tmp / "served", home = tmp / "home";
    placePack(served, false);
    AssetServer server(served);
    platform::net::HttpConnection::setCaFile(AssetServer::caFile());
    ruv::backend::HeadlessOptions options;
    options.home = home.string();
    fs::create_directories(home);
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
    h.launch();
    LoaderSettings::set(make<Settings>(BuildType::RELEASE, server.base()));
    fs::path local = tmp / "download" / (packName + ".zip");
    fs::create_directories(local.parent_path());
    // The complete file is put in place beforehand, so the downloader finds nothing left to fetch.
    fs::copy_file(zipFile, local);
    auto ui = make<FakeUi>();
    auto manager = make<VelmoriaAssetsManager>(ui);
    // Takes a plain pointer to the manager, which is declared first and so outlives it.
    VelmoriaAssetsDownloader downloader(manager.get());
    // Called directly on the test's thread; no load() or update() is involved, so the log shows
    // this one file's traffic alone.
    EXPECT_TRUE(downloader.downloadFile(local));
    // Must stop the test on failure, since the next lines index the first entry.
    ASSERT_EQ(server.log().size(), 1u);
    EXPECT_EQ(server.log()[0].status, 416);
    // In a file of T bytes the last offset is T-1, so a range from T starts just past the end, and
    // that is what draws the 416.
    EXPECT_EQ(server.log()[0].range, "bytes=" + std::to_string(fs::file_size(zipFile)) + "-");
    EXPECT_EQ(Checksum::md5OfFileUtf8(local), packMd5);
    EXPECT_TRUE(ui->shown.empty());
    // The name is joined to the base with one "/" and percent-encoded.
    EXPECT_EQ(VelmoriaAssetsDownloader::requestUrl(u"https://h//", "cs a+b.zip"), u"https://h/cs%20a%2Bb.zip");
    LoaderSettings::set(make<DefaultLoaderSettings>());
    platform::net::HttpConnection::setCaFile("");
    h.terminate();
}

}  // namespace
}  // namespace velmoria::loader::test_pack_pipeline

namespace velmoria::loader::test_pack_pipeline {
namespace {

// This program again, running only the test `filter` with `extra` added to the
// environment; its process id, or -1.
pid_t spawnChild(const std::string& filter, const std::vector<std::string>& extra) {
    // /proc/self/exe is the running test binary, so the child has the same build of the loader
    // without knowing its path.
    std::vector<std::string> args = {"/proc/self/exe", "--test_file=test_pack_pipeline.cpp", "--gtest_filter=" + filter};
    std::vector<std::string> env;
    // The child inherits the whole environment, including VELMORIA_BUNDLE set by the test. Extras
    // are appended and do not replace an entry of the same name, so they need names that are not
    // set yet.
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> argv, envp;
    // The pointers lead into the strings of `args` and `env`, so both vectors must be complete by
    // now and stay unchanged until the spawn. The calls expect a null pointer at the end of each
    // list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn returns an error number rather than -1, hence the test against 0. The child gets
    // its own copies of the arguments, so the vectors may go when this function returns.
    if (::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return child;
}

// Runs the pack check on the harness until it ends or the limit passes; true on success.
bool loadPack(ruv::backend::HeadlessHarness& h, const std::string& base, const std::string& checksum,
              std::chrono::seconds limit) {
    LoaderSettings::set(make<Settings>(BuildType::RELEASE, base));
    auto ui = make<FakeUi>();
    // No answers are scripted, so FakeUi accepts each question it is asked.
    auto manager = make<VelmoriaAssetsManager>(ui);
    manager->load(u"cs", {{String(u"cs"), String::fromUtf8(checksum)}});
    bool done = false;
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        h.step();
        done = manager->update();
        if (manager->getResultState() != VelmoriaDataManager::ResultState::PENDING) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    LoaderSettings::set(make<DefaultLoaderSettings>());
    // False covers both a failed load and one still pending at the limit.
    return done;
}

// The process the kill test starts and kills: it downloads the pack into the home it is
// given until the server holds the line. Run alone it skips.
TEST(PackResumeChild, DownloadsUntilKilled) {
    // The child is a new process that shares no memory with the test, so its parameters come
    // through the environment. Without them, as in a normal run of the whole suite, it skips.
    const char* base = std::getenv("VELMORIA_PACK_CHILD_URL");
    const char* home = std::getenv("VELMORIA_PACK_CHILD_HOME");
    const char* checksum = std::getenv("VELMORIA_PACK_CHILD_CHECKSUM");
    const char* ca = std::getenv("VELMORIA_PACK_CHILD_CA");  // the test CA of the parent's server
    if (!base || !home || !checksum || !ca) GTEST_SKIP() << "started by AKilledDownloadResumesAfterTheRestart";
    // The CA setting of the parent does not carry over to a new process.
    platform::net::HttpConnection::setCaFile(ca);
    ruv::backend::HeadlessOptions options;
    options.home = home;
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
    h.launch();
    // The server holds the line, so this call is expected to be still running when the kill comes.
    // Getting past it means that the kill was missed.
    loadPack(h, base, checksum, std::chrono::seconds(60));
    ADD_FAILURE() << "not killed";
}

// A download killed with SIGKILL in the middle, then the game started again on the same
// home: the part on disk stays, the server is asked for the rest with a range request,
// and the pack that results is verified and unpacked.
TEST_F(PackPipelineTest, AKilledDownloadResumesAfterTheRestart) {
    fs::path bundle = tmp / "bundle", home = tmp / "home", served = tmp / "served";
    writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
    placePack(served, false);
    fs::create_directories(home);
    ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
    // Runs in the parent, so it survives the child and its log covers both starts.
    AssetServer server(served);
    constexpr size_t HELD = 30000;
    // Applies to the first request for the pack. The second start finds the script used up and
    // gets a normal answer.
    server.script(packName + ".zip", {AssetServer::Script(Fault::HoldAfter, HELD)});

    pid_t child = spawnChild("PackResumeChild.DownloadsUntilKilled",
                             {"VELMORIA_PACK_CHILD_URL=" + server.base(), "VELMORIA_PACK_CHILD_HOME=" + home.string(),
                              "VELMORIA_PACK_CHILD_CHECKSUM=" + checksum, "VELMORIA_PACK_CHILD_CA=" + AssetServer::caFile()});
    // Also keeps a failed spawn away from the kill below, where a process id of -1 would address
    // every process the user may signal.
    ASSERT_GT(child, 0);

    // The part grows to what the server sent, and there the line is held.
    auto partSize = [&]() -> uintmax_t {
        // Looks the part up by name anywhere below home, so the test need not know the download
        // folder. Until the file exists the result is 0 and the wait goes on.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->path().filename() == packName + ".zip") return fs::file_size(it->path(), ec);
        return 0;
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits until the held bytes are on disk. A kill sent earlier could leave a shorter part, and
    // the offset checked at the end would not be 30000.
    while (partSize() < HELD && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Proves that the child was still running when killed, not that it skipped or failed. Having
    // waited for it, the test also knows that nothing else writes to `home` during the second
    // start.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The part must hold the full 30000 bytes although the process had no chance to flush or close
    // anything.
    ASSERT_EQ(partSize(), HELD);

    platform::net::HttpConnection::setCaFile(AssetServer::caFile());
    auto space = make<FakeSpace>();
    shell::PlatformServices::setFileSystemManager(space);
    {
        ruv::backend::HeadlessOptions options;
        options.home = home.string();
        ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
        h.launch();
        EXPECT_TRUE(loadPack(h, server.base(), checksum, std::chrono::seconds(60)));
        fs::path assets = VelmoriaAbstractFileManager::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8();
        EXPECT_EQ(listing(assets), listing(src));
        h.terminate();
    }
    std::vector<std::string> seen;
    for (const auto& r : server.log())
        seen.push_back((r.path.find(".checksum") != std::string::npos ? "checksum " : "pack ") + r.range);
    // The second start fetches the small checksum file afresh but asks for the pack from byte
    // 30000. A last entry of "pack bytes=0-" would mean that the part had been thrown away.
    EXPECT_EQ(seen, (std::vector<std::string>{"checksum bytes=0-", "pack bytes=0-", "checksum bytes=0-",
                                              "pack bytes=" + std::to_string(HELD) + "-"}));
    shell::PlatformServices::setFileSystemManager(nullptr);
    platform::net::HttpConnection::setCaFile("");
}

}  // namespace
}  // namespace velmoria::loader::test_pack_pipeline

namespace velmoria::loader::test_pack_pipeline {
namespace {

// The folders beside assets/, as names.
std::vector<std::string> besideAssets(const fs::path& assets) {
    // Lists assets/ itself too, so a clean state is exactly one name. Directory order is
    // unspecified, hence the sort, and a missing parent gives an empty list.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(assets.parent_path(), ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Starts with the folders a kill or a power loss leaves at each moment of the swap: the
// start finishes or undoes the swap, removes what is left, and ends with the build's
// tree, even where no pack is left to unpack it again.
TEST_F(PackPipelineTest, AStartMendsAnInterruptedSwap) {
    // Valid is the build's tree, Old the same tree with another picture, and Partial a single
    // picture cut to its first 1000 of 3000 bytes.
    enum class Tree { None, Valid, Old, Partial };
    struct Layout {
        const char* what;
        Tree assets, unpacking, old;
        bool sameStamp;     // the unpacking and old folders are of one swap
        // Where this is false, neither the bundle nor the server can supply a pack, so the start
        // can succeed just by using a tree that is already on disk.
        bool packInBundle;  // else there is nothing to unpack again
        int strayUnpacking; // more cut unzips of earlier starts
    } layouts[] = {
        {"cut in the unzip, the old tree in place", Tree::Valid, Tree::Partial, Tree::None, true, false, 0},
        {"cut between the two renames", Tree::None, Tree::Valid, Tree::Old, true, false, 0},
        {"cut between the renames, the unpacked folder gone", Tree::None, Tree::None, Tree::Valid, true, false, 0},
        {"cut after the swap, before the old tree went", Tree::Valid, Tree::None, Tree::Old, true, false, 0},
        {"first unzip cut, no tree yet", Tree::None, Tree::Partial, Tree::None, true, true, 0},
        {"cut unzips of three earlier starts", Tree::Valid, Tree::Partial, Tree::None, true, false, 2},
        {"cut between the renames after older cut unzips", Tree::None, Tree::Valid, Tree::Old, true, false, 2},
    };
    auto space = make<FakeSpace>();
    shell::PlatformServices::setFileSystemManager(space);
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        const fs::path caseDir = tmp / ("swap" + std::to_string(&l - layouts));
        const fs::path bundle = caseDir / "bundle", home = caseDir / "home";
        writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
        if (l.packInBundle) placePack(bundle / "download", false);
        fs::create_directories(home);
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        ruv::backend::HeadlessOptions options;
        options.home = home.string();
        ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
        h.launch();
        fs::path assets = VelmoriaAbstractFileManager::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8();
        while (!assets.has_filename()) assets = assets.parent_path();
        // Lays out one folder as an interrupted start would leave it; for None it creates nothing,
        // not even an empty folder.
        auto place = [&](Tree tree, const fs::path& at) {
            if (tree == Tree::None) return;
            fs::create_directories(at);
            if (tree == Tree::Partial) {
                writeFile(at / "badges/badge1.png", readFile(src / "badges/badge1.png").substr(0, 1000));
                return;
            }
            fs::copy(src, at, fs::copy_options::recursive);
            if (tree == Tree::Old) writeFile(at / "badges/badge1.png", "the previous pack's picture");
        };
        const std::string name = assets.filename().string();
        place(l.assets, assets);
        place(l.unpacking, assets.parent_path() / (name + ".unpacking-1798400000200"));
        place(l.old, assets.parent_path() / (name + (l.sameStamp ? ".old-1798400000200" : ".old-1798400000100")));
        // Gives stamps ending in 0 and 1, which are lower than the 1798400000200 of the main
        // unpacking folder, so these count as older starts.
        for (int i = 0; i < l.strayUnpacking; ++i)
            place(Tree::Partial, assets.parent_path() / (name + ".unpacking-179840000000" + std::to_string(i)));

        // The base URL names a local port for which this test starts no server, so a download
        // cannot hide a failed repair.
        EXPECT_TRUE(loadPack(h, "https://127.0.0.1:9", checksum, std::chrono::seconds(60)));
        // The right tree may have to come from any of the three places. With assets/ gone, a valid
        // unpacking folder beats the old tree; when the unpacking folder is gone too, the old tree
        // has to be put back.
        EXPECT_EQ(listing(assets), listing(src));
        EXPECT_EQ(besideAssets(assets), std::vector<std::string>{name});
        h.terminate();
    }
    shell::PlatformServices::setFileSystemManager(nullptr);
}

// The process the kill test starts and kills: it makes sure of the pack (unpacking it
// from the bundle) in the home it is given, then waits to be killed. Run alone it skips.
TEST(PackUnpackChild, UnpacksUntilKilled) {
    const char* home = std::getenv("VELMORIA_UNPACK_CHILD_HOME");
    const char* checksum = std::getenv("VELMORIA_UNPACK_CHILD_CHECKSUM");
    if (!home || !checksum) GTEST_SKIP() << "started by AKillWhileUnpackingLeavesNothingBehind";
    // The parent's fake does not exist in this process, so the child installs its own.
    shell::PlatformServices::setFileSystemManager(make<FakeSpace>());
    ruv::backend::HeadlessOptions options;
    options.home = home;
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
    h.launch();
    loadPack(h, "https://127.0.0.1:9", checksum, std::chrono::seconds(60));
    // On a fast machine the unpacking may be over before the kill. Staying alive means that the
    // signal still finds a running process, as the parent asserts.
    std::this_thread::sleep_for(std::chrono::seconds(60));
    ADD_FAILURE() << "not killed";
}

// The product's loader unpacks a large pack over a changed tree and is killed with
// SIGKILL at several moments of the unzip and the swap; each next start ends with the
// build's tree and nothing beside it.
TEST_F(PackPipelineTest, AKillWhileUnpackingLeavesNothingBehind) {
    // A pack big enough that the kills land inside the unzip.
    const fs::path big = tmp / "big";
    fs::copy(src, big, fs::copy_options::recursive);
    // 160 files of 100000 bytes add 16 MB, so the unzip takes long enough for the shorter delays
    // to hit it.
    for (int i = 0; i < 160; ++i) writeFile(big / "sfx" / ("noise" + std::to_string(i) + ".bin"), randomBytes(100000, 100 + i));
    const std::string bigChecksum = Checksum::getMd5OfDir(big).toUtf8();
    const fs::path bundle = tmp / "bundle", home = tmp / "home";
    writeFile(bundle / "keystore/velmoriaTrustKeystore", "placeholder");
    // Named after the big tree's own digest, so placePack, which uses the small pack's name, does
    // not fit here.
    const fs::path pack = bundle / "download" / ("cs_" + bigChecksum + ".zip");
    fs::create_directories(pack.parent_path());
    // -0 stores the entries without compressing them.
    ASSERT_EQ(run("cd " + q(big.string()) + " && zip -q -r -X -0 " + q(pack.string()) + " .").status, 0);
    writeFile(bundle / "download" / ("cs_" + bigChecksum + ".checksum"), Checksum::md5OfFileUtf8(pack));
    fs::create_directories(home);
    ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
    auto space = make<FakeSpace>();
    shell::PlatformServices::setFileSystemManager(space);

    // The parent has to watch this folder while the child runs, so a harness is launched once on
    // the same home just to learn the path.
    fs::path assets;
    {
        ruv::backend::HeadlessOptions options;
        options.home = home.string();
        ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
        h.launch();
        assets = VelmoriaAbstractFileManager::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8();
        h.terminate();
    }
    while (!assets.has_filename()) assets = assets.parent_path();
    const std::string name = assets.filename().string();
    auto unpacking = [&] {
        // Matches names that begin with the prefix, since the stamp after it is not known in
        // advance.
        for (const std::string& n : besideAssets(assets))
            if (n.rfind(name + ".unpacking-", 0) == 0) return true;
        return false;
    };
    // Counts the rounds in which the kill left more, or less, than assets/ alone.
    int cut = 0;
    // The delays spread the kills from the first moments of the unzip to about its end or the
    // swap. Where exactly each one lands depends on the machine.
    for (int delayMs : {0, 20, 60, 150}) {
        SCOPED_TRACE("killed " + std::to_string(delayMs) + " ms into the unzip");
        // A tree one byte off: the start unpacks the pack again and swaps it in.
        if (fs::exists(assets / "badges/badge1.png")) writeFile(assets / "badges/badge1.png", "changed");
        pid_t child = spawnChild("PackUnpackChild.UnpacksUntilKilled", {"VELMORIA_UNPACK_CHILD_HOME=" + home.string(),
                                                                       "VELMORIA_UNPACK_CHILD_CHECKSUM=" + bigChecksum});
        ASSERT_GT(child, 0);
        // Killed a while after its unzip began, or after a fixed time should it be missed.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // Polls each millisecond because the delay is counted from the moment the folder appears.
        // After 8 seconds the kill goes ahead anyway, so a missed unzip cannot hang the test.
        while (!unpacking() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        if (besideAssets(assets) != std::vector<std::string>{name}) ++cut;

        ruv::backend::HeadlessOptions options;
        options.home = home.string();
        ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>(), {}, options);
        h.launch();
        // Starts on the same home and bundle that the killed child used, so it has to cope with
        // whatever that one left.
        EXPECT_TRUE(loadPack(h, "https://127.0.0.1:9", bigChecksum, std::chrono::seconds(120)));
        EXPECT_EQ(listing(assets), listing(big));
        // Holds after each round, so leftovers cannot pile up from one kill to the next.
        EXPECT_EQ(besideAssets(assets), std::vector<std::string>{name});
        h.terminate();
    }
    // Without this the test could pass with every kill landing outside the critical time, and
    // would prove nothing about recovery.
    EXPECT_GT(cut, 0) << "no kill landed in the unpacking";
    shell::PlatformServices::setFileSystemManager(nullptr);
}

}  // namespace
}  // namespace velmoria::loader::test_pack_pipeline
