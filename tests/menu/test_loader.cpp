// The loader and login screen on the headless host: the asset-pack event table, the
// warning for a device that never had a profile, the login caption following only
// the user menu (and only newer menu events), the bar's drawing read back as pixels
// (a progress of 1.7 fills it, the idle block stays inside the frame), the login
// music's fade cancelled at disposal, and the winter background by the local month.
#include "tests/menu/menu_test_support.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/menu/menu/MenuNames.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/screen/loader/LoaderScreen.h"
#include "app/menu/screen/loader/LoadingStatusText.h"
#include "app/model/db/UserDAO.h"
#include "engine/data/ScreenUtils.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/support/SettingsSwap.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace velmoria::menu_test::test_loader {
namespace {

using menu::LoaderScreen;
using menu::LoadingBar;
using Event = loader::AssetsManagerEvent;

class OtherMenuStandIn {};

struct LoaderFixture {
    test::ScreenHost& host = test::ScreenHost::get();
    Ref<LoaderScreen> screen;

    explicit LoaderFixture(bool withUser = false, bool deletedUser = false) {
        loadFontsAndTextures();
        static bool once = [] {
            LoaderScreen::registerClasses();
            menu::UserMenu::registerClasses();
            return true;
        }();
        (void)once;
        host.openDatabase();
        if (withUser) {
            Ref<model::User> u = host.createUser();
            if (deletedUser) {
                u->setDeleted(true);
                model::db::UserDAO::updateUser(*u);
            }
        }
        screen = make<LoaderScreen>();
        EXPECT_TRUE(host.showVisible(screen));
    }
    ~LoaderFixture() {
        host.dispose();
        host.closeDatabase();
    }
    void send(const Ref<Event>& e) {
        screen->onVelmoriaAssetsManagerEvent(e);
        host.settle(3);
    }
    void fade() { host.settle(60); }
    LoadingBar& bar() { return *screen->getLoadingBar(); }
};

TEST(LoaderScreenTest, AssetEventTable) {
    LoaderFixture f(true);
    using Activity = LoadingBar::LoadingBarActivity;
    EXPECT_FALSE(f.bar().isVisible());  // until the first check or download
    // Progress or an end of download without a start changes nothing.
    f.send(Event::downloadProgress(0.5f));
    f.send(Event::downloadFinished());
    EXPECT_EQ(f.bar().getCurrentPercentage(), 0.0f);
    EXPECT_FALSE(f.bar().isVisible());

    f.send(Event::assetsCheckStartedEvent());
    EXPECT_TRUE(f.bar().isVisible());
    EXPECT_EQ(f.bar().getActivity(), Activity::IDLE);
    auto* status = dynamic_cast<menu::LoadingStatusText*>(f.screen->getLoadingStatusText());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getStatus(), menu::LoadingStatusText::StatusText::ASSETS_CHECK);

    f.send(Event::downloadStarted());
    EXPECT_EQ(f.bar().getActivity(), Activity::PROGRESS);
    struct Case {
        float sent, shown;
    } cases[] = {{0.25f, 0.25f}, {1.7f, 1.0f}, {-0.3f, 0.0f}};
    for (const Case& c : cases) {
        f.send(Event::downloadProgress(c.sent));
        EXPECT_EQ(f.bar().getCurrentPercentage(), c.shown) << c.sent;
    }
    f.fade();
    EXPECT_EQ(status->getStatus(), menu::LoadingStatusText::StatusText::DOWNLOADING_ASSETS);
    f.send(Event::downloadFinished());
    EXPECT_EQ(f.bar().getActivity(), Activity::IDLE);
    f.send(Event::downloadProgress(0.1f));  // after the end: ignored
    EXPECT_EQ(f.bar().getCurrentPercentage(), 0.0f);
    f.send(Event::downloadInconsistentConnection());
    EXPECT_TRUE(f.bar().isVisible());
    f.send(Event::loadFinished());
    f.fade();
    EXPECT_FALSE(f.bar().isVisible());
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(f.screen->getWarningContent(), nullptr);  // a profile exists
}

// The winter background from December to February by the device's local calendar: an
// hour across a month's edge in Prague is the other season, whatever UTC says.
TEST(LoaderScreenTest, WinterBackgroundFollowsTheLocalMonths) {
    test::ScreenHost::get();  // the settings
    test::LocalWallClock clock("Europe/Prague");
    for (const test::LocalMoment& c : test::PRAGUE_WINTER_EDGES) {
        SCOPED_TRACE(c.when);
        clock.at(c.utc);
        LoaderFixture f;
        EXPECT_EQ(f.screen->getBackgroundAsset(),
                  String(c.winter ? LoaderScreen::BACKGROUND_WINTER : LoaderScreen::BACKGROUND));
        EXPECT_FALSE(f.screen->isLoadingFailed());
    }
}

TEST(LoaderScreenTest, WarningOnlyOnADeviceThatNeverHadAProfile) {
    struct Case {
        const char* what;
        bool user, deleted, warning;
    } cases[] = {{"empty user table", false, false, true},
                 {"one profile", true, false, false},
                 {"only a deleted profile", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoaderFixture f(c.user, c.deleted);
        f.send(Event::assetsCheckStartedEvent());
        f.send(Event::downloadStarted());  // the bar is visible already: no second panel
        f.host.settle(3);
        auto* warning = f.screen->getWarningContent();
        ASSERT_EQ(warning != nullptr, c.warning);
        if (!warning) continue;
        int panels = 0;
        auto& actors = f.screen->getStage()->getRoot()->getChildren();
        for (int32_t i = 0; i < actors.size; ++i) panels += actors.get(i).get() == warning;
        EXPECT_EQ(panels, 1);
        EXPECT_NEAR(warning->getY() + warning->getHeight(), f.bar().getY(), 1e-3);  // directly below the bar
        f.send(Event::downloadFailed());
        f.fade();
        EXPECT_FALSE(warning->isVisible());
    }
}

TEST(LoaderScreenTest, LoginCaptionFollowsOnlyNewerUserMenuEvents) {
    LoaderFixture f(true);
    auto* caption = f.screen->getLoginText();
    ASSERT_NE(caption, nullptr);
    const ruv::Class* user = ruv::Class::forName(menu::USER_MENU_NAME);
    ASSERT_NE(user, nullptr);
    using T = menu::MenuEvent::MenuEventType;
    auto send = [&](const ruv::Class* c, T type, int64_t number) {
        f.screen->onMenuEvent(make<menu::MenuEvent>(c, type, number));
        f.fade();
    };
    send(&ruv::Class::of<OtherMenuStandIn>(), T::Open, menu::MenuEventOrder::next());
    EXPECT_EQ(caption->getColor().a, 0.0f);  // another menu: nothing
    const int64_t older = menu::MenuEventOrder::next();
    const int64_t newer = menu::MenuEventOrder::next();
    send(user, T::Open, newer);
    EXPECT_EQ(caption->getColor().a, 1.0f);
    send(user, T::Close, older);  // overtaken on the bus: ignored
    EXPECT_EQ(caption->getColor().a, 1.0f);
    send(user, T::Close, menu::MenuEventOrder::next());
    EXPECT_EQ(caption->getColor().a, 0.0f);
}

TEST(LoaderScreenTest, LoginMusicFadeEndsWithTheScreen) {
    LoaderFixture f(true);
    const ruv::Class* user = ruv::Class::forName(menu::USER_MENU_NAME);
    using T = menu::MenuEvent::MenuEventType;
    f.screen->onMenuEvent(make<menu::MenuEvent>(user, T::Open, menu::MenuEventOrder::next()));
    f.host.settle(40);
    f.screen->onMenuEvent(make<menu::MenuEvent>(user, T::Close, menu::MenuEventOrder::next()));
    f.host.settle(3);
    const bool fading = f.screen->isLoginMusicFading();
    Ref<LoaderScreen> kept = f.screen;
    f.host.dispose();  // during the fade
    EXPECT_FALSE(kept->isLoginMusicFading());
    f.host.settle(80);  // a fade step after disposal would touch the released music
    (void)fading;
}

// ---- the bar's pixels ----------------------------------------------------------------

Ref<ruv::graphics::Texture> solidTexture(int32_t w, int32_t h, ruv::graphics::Color outer, int32_t border,
                                         ruv::graphics::Color inner) {
    auto p = make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    p->setBlending(ruv::graphics::Pixmap::Blending::None);
    p->setColor(outer);
    p->fill();
    if (border > 0) {
        p->setColor(inner);
        p->fillRectangle(border, border, w - 2 * border, h - 2 * border);
    }
    auto t = make<ruv::graphics::Texture>(p);
    p->dispose();
    return t;
}

// The clock face lies under the hands: the background alone drawn around the hands' pivot
// (as the stage places both) is the face's light paper at the pivot and all round the
// circle the hands' tips sweep.
TEST(LoaderScreenTest, TheHandsTurnOnTheClockFace) {
    using ruv::backend::GL20;
    using ruv::backend::Ruv;
    LoaderFixture f;
    ruv::scene2d::Actor* background = nullptr;
    std::vector<ruv::scene2d::Actor*> hands;
    for (const Ref<ruv::scene2d::Actor>& a : f.screen->getStage()->getActors().walk()) {
        if (!background) background = a.get();
        if (a->getWidth() == LoaderScreen::CLOCK_HANDS_WIDTH && a->getHeight() == LoaderScreen::CLOCK_HANDS_HEIGHT)
            hands.push_back(a.get());
    }
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(hands.size(), 2u);
    const float px = hands[0]->getX() + hands[0]->getOriginX(), py = hands[0]->getY() + hands[0]->getOriginY();
    const float reach = hands[0]->getHeight() - hands[0]->getOriginY();
    constexpr int32_t SIDE = 100;  // world units around the pivot, one pixel each
    auto batch = make<ruv::g2d::SpriteBatch>();
    Ruv::gl->glViewport(0, 0, SIDE, SIDE);
    Ruv::gl->glClearColor(0, 0, 0, 1);
    Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    batch->getProjectionMatrix().setToOrtho2D(px - SIDE / 2.0f, py - SIDE / 2.0f, SIDE, SIDE);
    batch->begin();
    background->draw(*batch, 1);
    batch->end();
    Ref<ruv::graphics::Pixmap> shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, SIDE, SIDE);
    auto paper = [&](float dx, float dy) {
        auto p = static_cast<uint32_t>(shot->getPixel(SIDE / 2 + static_cast<int32_t>(dx), SIDE / 2 + static_cast<int32_t>(dy)));
        return (p >> 24) > 230 && (p >> 16 & 255) > 225 && (p >> 8 & 255) > 205;
    };
    EXPECT_TRUE(paper(0, 0)) << "the pivot";
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 8;
        EXPECT_TRUE(paper(reach * std::cos(a), reach * std::sin(a))) << "the tips at " << i * 22.5 << " degrees";
    }
    shot->dispose();
    batch->dispose();
}

struct BarPixels {
    // Frame 40 x 20 with a 4 px blue border and a clear middle; fill 32 x 12 green.
    Ref<LoadingBar> bar;
    Ref<ruv::g2d::SpriteBatch> batch = make<ruv::g2d::SpriteBatch>();
    Ref<ruv::graphics::Pixmap> shot;
    static constexpr float X = 8, Y = 8, W = 80, H = 40;  // inner area: 16..80 x 16..40
    BarPixels() {
        test::ScreenHost::get();
        auto skin = make<LoadingBar::LoadingBarSkin>(
            solidTexture(40, 20, {0, 0, 1, 1}, 4, {0, 0, 0, 0}), solidTexture(32, 12, {0, 1, 0, 1}, 0, {}),
            solidTexture(1, 1, {0, 0, 0, 1}, 0, {}));
        bar = make<LoadingBar>(0.0f, skin);
        bar->setBounds(X, Y, W, H);
    }
    ~BarPixels() {
        if (shot) shot->dispose();
        bar->dispose();
        batch->dispose();
    }
    void draw() {
        using ruv::backend::GL20;
        using ruv::backend::Ruv;
        Ruv::gl->glViewport(0, 0, 100, 60);
        Ruv::gl->glClearColor(1, 1, 1, 1);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        batch->getProjectionMatrix().setToOrtho2D(0, 0, 100, 60);
        batch->begin();
        bar->draw(*batch, 1);
        batch->end();
        if (shot) shot->dispose();
        shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, 100, 60);
    }
    // Pixmap rows from the bottom, as GL stores them.
    bool green(int32_t x, int32_t y) const {
        auto p = static_cast<uint32_t>(shot->getPixel(x, y));
        return (p >> 16 & 255) > 200 && (p >> 24) < 60 && (p >> 8 & 255) < 60;
    }
};

TEST(LoadingBarTest, ProgressBeyondOneFillsTheWholeInnerArea) {
    BarPixels b;
    b.bar->changeActivity(LoadingBar::LoadingBarActivity::PROGRESS);
    struct Case {
        float progress;
        int32_t greenColumnsFrom, greenColumnsTo;  // half-open, inner area x 16..80
    } cases[] = {{1.7f, 16, 80}, {-1.0f, 16, 16}, {0.5f, 16, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        b.bar->setCurrentPercentage(c.progress);
        b.bar->act(0.016f);
        b.draw();
        for (int32_t x = 18; x < 78; ++x) EXPECT_EQ(b.green(x, 28), x >= c.greenColumnsFrom && x < c.greenColumnsTo) << x;
        EXPECT_FALSE(b.green(12, 28));  // the frame
        EXPECT_FALSE(b.green(84, 28));
    }
}

TEST(LoadingBarTest, IdleBlockBouncesInsideTheFrame) {
    BarPixels b;
    b.bar->changeActivity(LoadingBar::LoadingBarActivity::IDLE);
    float minSeen = 1, maxSeen = 0;
    for (int i = 0; i < 200; ++i) {
        b.bar->act(i % 7 == 0 ? 0.4f : 0.05f);  // long frames overshoot the ends
        minSeen = std::min(minSeen, b.bar->getIdleCurrent());
        maxSeen = std::max(maxSeen, b.bar->getIdleCurrent());
        if (i % 25 == 0) {
            b.draw();
            for (int32_t x = 0; x < 100; ++x)
                if (x < 16 || x >= 80) {
                    EXPECT_FALSE(b.green(x, 28)) << x << " at " << b.bar->getIdleCurrent();
                }
        }
    }
    EXPECT_GE(minSeen, 0.0f);
    EXPECT_LE(maxSeen, 0.9f);
    EXPECT_GT(maxSeen, 0.85f);  // it reaches the right end and comes back
}

}  // namespace
}  // namespace velmoria::menu_test::test_loader
