// Replays every fuzz corpus file (tools/fuzz/corpus/<reader>/) through the same entry
// points the libFuzzer binaries use, under the normal sanitizer build: a file that once
// made a reader fault keeps it from coming back.
#include "app/model/db/Hooks.h"
#include "app/model/db/Statement.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/sync/SyncWork.h"
#include "engine/graphics/ruv2d/StbImage.h"
#include "tests/support/ErrorLines.h"
#include "tools/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_fuzz_replay {

namespace fs = std::filesystem;
using namespace velmoria::fuzz;

namespace {
fs::path corpusRoot() {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return fs::path(root ? root : ".") / "tools" / "fuzz" / "corpus";
}

// What a reader says when it refuses an input: error lines under its own tags only (a
// line of another part, a failed task or a music that cannot start, is a fault the
// input reached).
const std::map<std::string, std::set<std::string>>& refusalTags() {
    static const std::map<std::string, std::set<std::string>> tags = {
        {"dbrows", {"GameDAO"}},
        {"encyclopedia", {"ContentParser"}},
        {"reportstore", {"DiskBuffer", "VelmoriaBeacon"}},
        {"screenstate", {"FuzzGame"}},
        {"sync", {"DownloadUser", "UserDAO", "GameScoreDAO"}},
    };
    return tags;
}

void expectOnlyRefusals(const std::string& target) {
    const auto it = refusalTags().find(target);
    for (const std::string& line : velmoria::test::takeErrorLines()) {
        const std::string tag = line.substr(8, line.find(':', 8) - 8);
        EXPECT_TRUE(it != refusalTags().end() && it->second.count(tag)) << target << " said: " << line;
    }
}

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(FuzzReplay, EveryReaderHasACorpusAndReadsItWithoutFault) {
    setUpFuzzing();
    ASSERT_TRUE(fs::is_directory(corpusRoot())) << corpusRoot();
    for (const FuzzTarget& target : fuzzTargets()) {
        const fs::path dir = corpusRoot() / target.name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << target.name;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            const std::vector<uint8_t> bytes = bytesOf(file);
            EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
        }
        expectOnlyRefusals(target.name);
    }
}

// The pixmap target decodes with a copy of the decoder that carries this build's
// sanitizers: a fault in decoding a downloaded picture shows here.
TEST(FuzzReplay, TheImageDecoderCarriesTheSanitizers) {
#if defined(__SANITIZE_ADDRESS__)
    const bool sanitizedBuild = true;
#elif defined(__has_feature)
    const bool sanitizedBuild = __has_feature(address_sanitizer);
#else
    const bool sanitizedBuild = false;
#endif
    EXPECT_EQ(ruv::graphics::stb::sanitized(), sanitizedBuild);
    ASSERT_TRUE(findFuzzTarget("image"));
    for (const char* name : {"obj", "g3dj", "g3db"}) EXPECT_TRUE(findFuzzTarget(name)) << name;
    for (const char* name : {"report", "reportstore", "json", "sync", "dbrows", "screenstate", "encyclopedia", "unzip"})
        EXPECT_TRUE(findFuzzTarget(name)) << name;
}

// What an avatar answer leaves for the main thread runs with its input: left queued,
// it piled up from input to input, which made libFuzzer take every avatar input for
// a leak and, after a thousand heap scans, stop looking for leaks at all.
TEST(FuzzReplay, TheSyncReaderRunsWhatAnAvatarLeavesForTheMainThread) {
    setUpFuzzing();
    const FuzzTarget* sync = findFuzzTarget("sync");
    ASSERT_TRUE(sync);
    int updates = 0;
    velmoria::model::db::Hooks::setPublisher([&](const ruv::Ref<ruv::Object>& event) {
        if (dynamic_cast<const velmoria::model::sync::DownloadAvatar::AvatarUpdatedEvent*>(event.get())) ++updates;
    });
    const std::vector<uint8_t> bytes = bytesOf(corpusRoot() / "sync" / "loopback_avatar_no_time.json");
    ASSERT_FALSE(bytes.empty());
    for (int input = 1; input <= 3; ++input) {
        EXPECT_EQ(sync->run(bytes.data(), bytes.size()), 0);
        EXPECT_EQ(updates, input);
    }
    expectOnlyRefusals("sync");
    velmoria::model::db::Hooks::setPublisher(nullptr);
}

// The row readers run each input in a block that is rolled back: what one input
// stored is gone before the next, which meets the rows its reader made, so an input
// that faults does so again alone. Run in turns, each reader makes its rows again.
TEST(FuzzReplay, TheRowReadersLeaveNothingOfAnInputBehind) {
    setUpFuzzing();
    const auto count = [](const char* sql) {
        auto st = velmoria::model::db::VelmoriaStorage::getInstance().prepare(sql);
        EXPECT_TRUE(st.step()) << sql;
        return st.getLong(0);
    };
    const auto join = [](const std::vector<std::string>& fields) {
        std::string in;
        for (const std::string& f : fields) in += f + '\xff';
        return std::vector<uint8_t>(in.begin(), in.end());
    };
    // dbrows: fields 8 and 9 a pause (integers), which it stores and reads back.
    std::vector<std::string> rows(10);
    rows[8] = "\x01" "5";
    rows[9] = "\x01" "7";
    const std::vector<uint8_t> dbInput = join(rows);
    // screenstate: one stored key and value.
    const std::vector<uint8_t> stateInput = join({"\x02" "game_id", "\x02" "999"});
    const FuzzTarget* dbrows = findFuzzTarget("dbrows");
    const FuzzTarget* screenstate = findFuzzTarget("screenstate");
    ASSERT_TRUE(dbrows && screenstate);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(dbrows->run(dbInput.data(), dbInput.size()), 0);
        EXPECT_EQ(count("SELECT count(*) FROM game_pause"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM user WHERE name = 'Eva'"), 1);
        EXPECT_EQ(screenstate->run(stateInput.data(), stateInput.size()), 0);
        EXPECT_EQ(count("SELECT count(*) FROM screen_state"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM game"), 4);
    }
}

// An empty input and a single byte reach every reader's first check.
TEST(FuzzReplay, TinyInputsAreRefusedCleanly) {
    setUpFuzzing();
    const uint8_t one[] = {0x7f};
    for (const FuzzTarget& target : fuzzTargets()) {
        SCOPED_TRACE(target.name);
        EXPECT_EQ(target.run(one, 0), 0);
        EXPECT_EQ(target.run(one, 1), 0);
        expectOnlyRefusals(target.name);
    }
}

}  // namespace test_fuzz_replay
