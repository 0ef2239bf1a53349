// Rank badges on a first start: while the pack is awaited a refresh (from the dispatcher's
// thread, as the selected-user event comes) looks for no picture, so nothing is logged
// missing; once the pack is in, the refresh asked meanwhile loads the two pictures, and
// without one asked nothing loads.

#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaBadgesManager.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/NullListener.h"

#include <mutex>
#include <thread>

namespace velmoria::loader::test_badges_pack_wait_mt {
namespace {

using namespace test;
using ranks::UserRank;
using ruv::make;
using ruv::Ref;
using ruv::String;

class NoRank : public ranks::IRankService {
public:
    const UserRank& getRank(const model::User&) override { return UserRank::RANK_NONE; }
};

// The lines the engine's logger gets, from any thread.
class Lines : public ruv::backend::ApplicationLogger {
public:
    void log(const String& tag, const String& message) override { note(tag, message); }
    void log(const String& tag, const String& message, std::exception_ptr) override { note(tag, message); }
    void debug(const String& tag, const String& message) override { note(tag, message); }
    void debug(const String& tag, const String& message, std::exception_ptr) override { note(tag, message); }
    void error(const String& tag, const String& message) override { note(tag, message); }
    void error(const String& tag, const String& message, std::exception_ptr) override { note(tag, message); }
    std::vector<std::string> missing() {
        std::lock_guard l(lock);
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.find("not found") != std::string::npos) out.push_back(line);
        return out;
    }

private:
    void note(const String& tag, const String& message) {
        std::lock_guard l(lock);
        lines.push_back(tag.toUtf8() + ": " + message.toUtf8());
    }
    std::mutex lock;
    std::vector<std::string> lines;
};

TEST(BadgesPackWaitMt, ARefreshWhileThePackIsAwaitedLoadsOnceItIsIn) {
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>());
    h.launch();
    auto lines = make<Lines>();
    h.app().setApplicationLogger(lines);
    shell::Log::setLoglevel(shell::Log::VelmoriaLogLevel::DEBUG);
    LoaderSettings::set(make<DefaultLoaderSettings>());
    ranks::IRankService::set(make<NoRank>());
    const fs::path assets = VelmoriaAbstractFileManager::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8();
    ASSERT_FALSE(fs::exists(assets / "badges")) << "a first start: no pack yet";

    VelmoriaBadgesManager::initialize();
    VelmoriaBadgesManager* badges = VelmoriaBadgesManager::getInstance();
    ASSERT_NE(badges, nullptr);
    auto widths = [&] {
        return std::make_pair(badges->getCurrentRankBadgeTexture()->getWidth(),
                              badges->getNextRankBadgeTexture()->getWidth());
    };

    // Awaited, with nothing asked meanwhile: the pack's arrival loads nothing.
    badges->waitForPack();
    badges->packReady();
    h.step();
    EXPECT_EQ(badges->getLoadedRank(), nullptr);

    badges->waitForPack();
    std::thread dispatcher([&] { badges->refreshBadges(); });
    dispatcher.join();
    h.step(3);
    EXPECT_EQ(badges->getLoadedRank(), nullptr) << "nothing looked for before the pack";
    EXPECT_EQ(lines->missing(), std::vector<std::string>{});

    // The pack unpacked: the picture of no rank 3 pixels wide, the first rank's 5.
    fs::create_directories(assets / "badges");
    for (auto [row, width] : {std::pair{&VelmoriaBadgesManager::FullRankBadges::BADGE_NONE, 3},
                              std::pair{&VelmoriaBadgesManager::FullRankBadges::BADGE_1, 5}}) {
        auto pixmap = make<ruv::graphics::Pixmap>(width, 4, ruv::graphics::Pixmap::Format::RGBA8888);
        ruv::graphics::PixmapIO::writePNG(
            *make<ruv::backend::FileHandle>(String::fromUtf8((assets / String(row->getFilePath()).toUtf8()).string())),
            *pixmap);
        pixmap->dispose();
    }
    std::thread loader([&] { badges->packReady(); });
    loader.join();
    h.step();
    EXPECT_EQ(badges->getLoadedRank(), &UserRank::RANK_NONE);
    EXPECT_TRUE(badges->isLoadingSuccessful());
    EXPECT_EQ(widths(), std::make_pair(3, 5));
    EXPECT_EQ(lines->missing(), std::vector<std::string>{});

    badges->dispose();
    ranks::IRankService::set(nullptr);
    h.terminate();
}

}  // namespace
}  // namespace velmoria::loader::test_badges_pack_wait_mt
