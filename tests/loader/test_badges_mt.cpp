// Rank badges on a running headless application: the two pictures per rank, no reload
// for an unchanged rank, a retry after a failed load, placeholders instead of errors,
// and a refresh from another thread whose texture work runs as one runnable.

#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaBadgesManager.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "tests/loader/loader_test_support.h"
#include "tests/support/NullListener.h"

#include <atomic>
#include <thread>

namespace velmoria::loader::test_badges_mt {
namespace {

using namespace test;
using ranks::UserRank;
using ruv::make;
using ruv::Ref;
using ruv::String;

class Ranks : public ranks::IRankService {
public:
    std::atomic<const UserRank*> rank{&UserRank::RANK_NONE};
    const UserRank& getRank(const model::User&) override { return *rank.load(); }
};

class Settings : public DefaultLoaderSettings {
public:
    std::atomic<bool> selected{false};
    Ref<model::User> getSelectedUser() override {
        return selected ? make<model::User>(std::optional<int64_t>(1), String(u"Eva"), 9, nullptr, String(u"3"), String(),
                                            false, false, false)
                        : nullptr;
    }
};

TEST(BadgesMt, PicturesPerRankRetriesAndOffThreadRefresh) {
    EXPECT_EQ(VelmoriaBadgesManager::getInstance(), nullptr);
    ruv::backend::HeadlessHarness h(make<ruv::test::NullListener>());
    h.launch();
    auto settings = make<Settings>();
    auto rankService = make<Ranks>();
    LoaderSettings::set(settings);
    ranks::IRankService::set(rankService);
    fs::path assets = VelmoriaAbstractFileManager::getFileStoragePath(AssetsStorageType::EXTERNAL).toUtf8();
    // Each picture is as wide as its row's ordinal + 1, so the texture tells which it is.
    auto writeBadge = [&](const VelmoriaBadgesManager::FullRankBadges& row) {
        fs::create_directories(assets / "badges");
        auto pixmap = make<ruv::graphics::Pixmap>(row.ordinal() + 1, 4, ruv::graphics::Pixmap::Format::RGBA8888);
        ruv::graphics::PixmapIO::writePNG(
            *make<ruv::backend::FileHandle>(String::fromUtf8((assets / String(row.getFilePath()).toUtf8()).string())),
            *pixmap);
        pixmap->dispose();
    };
    for (const auto* row : VelmoriaBadgesManager::FullRankBadges::values())
        if (row != &VelmoriaBadgesManager::FullRankBadges::BADGE_7) writeBadge(*row);

    VelmoriaBadgesManager::initialize();
    VelmoriaBadgesManager* badges = VelmoriaBadgesManager::getInstance();
    ASSERT_NE(badges, nullptr);
    VelmoriaBadgesManager::initialize();
    EXPECT_EQ(VelmoriaBadgesManager::getInstance(), badges);

    auto widths = [&] {
        return std::make_pair(badges->getCurrentRankBadgeTexture()->getWidth(), badges->getNextRankBadgeTexture()->getWidth());
    };
    struct Case {
        const char* what;
        bool selected;
        const UserRank* rank;
        bool offThread;
        std::pair<int, int> widths;  // ordinal + 1 of the two pictures; 1 = placeholder
        bool successful;
    } cases[] = {
        {"no user: none and the first rank", false, &UserRank::RANK_III, false, {1, 2}, true},
        {"rank III: badge3 and badge4", true, &UserRank::RANK_III, false, {4, 5}, true},
        {"rank XI: badge11 twice", true, &UserRank::RANK_XI, true, {12, 12}, true},
        {"rank VI: badge7 missing, a placeholder", true, &UserRank::RANK_VI, false, {7, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings->selected = c.selected;
        rankService->rank = c.rank;
        if (c.offThread) {
            std::thread dispatcher([&] { badges->refreshBadges(); });
            dispatcher.join();
        } else {
            badges->refreshBadges();
        }
        h.step();
        EXPECT_EQ(widths(), c.widths);
        EXPECT_EQ(badges->isLoadingSuccessful(), c.successful);
    }
    // After the failure the same rank loads again, once the file is there.
    writeBadge(VelmoriaBadgesManager::FullRankBadges::BADGE_7);
    badges->refreshBadges();
    h.step();
    EXPECT_EQ(widths(), std::make_pair(7, 8));
    EXPECT_TRUE(badges->isLoadingSuccessful());
    // An unchanged rank loads nothing: no runnable, the textures stay the same objects.
    auto before = badges->getCurrentRankBadgeTexture();
    std::thread again([&] { badges->refreshBadges(); });
    again.join();
    h.step();
    EXPECT_EQ(badges->getCurrentRankBadgeTexture().get(), before.get());

    EXPECT_EQ(VelmoriaBadgesManager::FullRankBadges::getFilePathForUserRank(nullptr), u"badges/badge_none.png");
    badges->dispose();
    ranks::IRankService::set(nullptr);
    LoaderSettings::set(make<DefaultLoaderSettings>());
    h.terminate();
}

}  // namespace
}  // namespace velmoria::loader::test_badges_mt
