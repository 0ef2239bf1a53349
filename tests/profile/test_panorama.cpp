// The new-profile story hosted headless on the fake clock: catching and unfolding the
// newspaper (by a two-finger spread or by itself), the articles, the street started
// once, three knocks and the four office bubbles leading to the form; the story's
// timers die with the screen.

#include "tests/support/ErrorLineTap.h"
#include "app/menu/screen/createuser/CreateUserModule.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/menu/screen/createuser/ProfileManifest.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/scroll/ScrollPaneWithBorders.h"
#include "app/velmoria/Velmoria.h"
#include "engine/data/Timer.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"
#include "tests/profile/profile_test_support.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/SettingsSwap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace test_panorama {

namespace {

using namespace velmoria;
using namespace velmoria::menu::createuser;
using ruv::make;
using ruv::Ref;
using ruv::String;
using Article = PanoramaScreen::Article;
using ArticleImage = PanoramaScreen::ArticleImage;

// Runs the real story logic but records what it asks for: pictures, sounds, music, articles and
// bubbles. The tests read these lists in place of looking at the screen.
class StoryScreen : public PanoramaScreen {
public:
    // Every request is kept, repeats included, so a test can demand that a picture was asked for
    // exactly once.
    Ref<ruv::g2d::TextureRegion> storyPicture(const String& name) override {
        pictures.push_back(name.toUtf8());
        return test::profile::square();
    }
    String storyText(const String& key) override { return key; }
    // The pair is recorded before the music is handed on, so musics.back() is the latest request
    // and its FakeMusic shows whether that piece plays or was disposed.
    Ref<ruv::backend::Music> storyMusic(const String& path) override {
        auto music = make<test::FakeMusic>();
        musics.push_back({path.toUtf8(), music});
        // Held by the screen as its own music, as getMusic would.
        if (musicThroughScreen) return registerMusic(path, music);
        return music;
    }
    // Off by default, which leaves the fake outside the screen's own list of music. The speech
    // test turns it on because it checks what the screen disposes and counts.
    bool musicThroughScreen = false;
    void playSound(const String& path) override { sounds.push_back(path.toUtf8()); }
    void stopSound(const String&) override {}
    // The base dialog is not built here, so the pending article timer is cancelled in its place.
    // Otherwise it could still fire after the child had chosen an article.
    void showNewsDetailDialog(const Article& article) override {
        cancelArticleTimerForTest();
        shownArticles.push_back(&article);
    }
    // Keeps dialogTouchIndex on the bubble now shown, since officeBubbleTouched refuses any other
    // number. The speech follows the bubble: showDialog(3) asks for mfx/detective/3.mp3.
    void showDialog(int32_t n) override {
        dialogTouchIndex = n;
        bubbles.push_back(n);
        playMusic(String(u"mfx/detective/") + ruv::num::toString(n) + u".mp3");
    }
    void prepareScreenAtlases(std::vector<String>&) override {}
    void prepareScreenSoundAssetNames(std::vector<String>&) override {}
    String prepareScreenTextResourcesAssetName() override { return String(); }
    // The timer exists only between the opening of the newspaper and the first article, hence the
    // null check. Clearing the Ref as well makes the timer count as no longer pending.
    void cancelArticleTimerForTest() {
        if (openVelmoriaArticleTimer) openVelmoriaArticleTimer->cancel();
        openVelmoriaArticleTimer = nullptr;
    }

    std::vector<std::pair<std::string, Ref<test::FakeMusic>>> musics;
    std::vector<std::string> sounds, pictures;
    // Addresses of the shared Article constants, in the order shown, so tests compare pointers.
    std::vector<const Article*> shownArticles;
    std::vector<int> bubbles;
};

using FakeLoader = test::profile::FakeLoaderScreen;

// Shows a fresh StoryScreen for each test, on a host that is shared by all of them. What a test
// changes on the host or in the settings therefore lasts until it is put back.
class PanoramaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // StreetTest inherits this function and runs it again for its own suite; the flag keeps
        // the class from being defined twice.
        static std::once_flag once;
        std::call_once(once, [] {
            test::profile::profileHost();
            ruv::utils::reflect::define<StoryScreen>(u"test.profile.StoryScreen").base<PanoramaScreen>();
        });
    }
    void SetUp() override {
        host = &test::ScreenHost::get();
        host->openDatabase();
        // Started before the screen is shown, so no screen change can slip by unrecorded.
        changes = test::EventRecorder<app::Velmoria::ChangeScreenEvent>::start();
        screen = make<StoryScreen>();
        ASSERT_TRUE(host->showVisible(screen));
        // Stage width, the unit for touch positions and finger distances in these tests, so they
        // don't depend on the host's size.
        W = screen->getStage()->getWidth();
    }
    void TearDown() override {
        changes->stop();
        host->dispose();
        // A few frames between disposing the screen and closing the database let work that is
        // still queued finish while the database is open.
        host->settle(3);
        host->closeDatabase();
    }
    // Frames of the harness's clock: the story's actions run on frame time.
    void frames(int n) { host->settle(n); }
    // Moves the fake clock, which counts nanoseconds, then wakes the timer thread to notice it.
    // The twenty frames let the due callbacks reach the screen; without them a timer could have
    // expired with nothing to see yet.
    void seconds(float s) {
        host->harness().advanceClock(static_cast<int64_t>(s * 1e9));
        ruv::data::Timer::wake();
        host->settle(20);
    }
    // Clicks inside the newspaper's area and gives its flight 200 frames to land. The check ends
    // just this helper when it fails, not the calling test.
    void catchNewspaper() {
        screen->balconyClicked(0.5f * W, 0.2f * W);
        frames(200);
        ASSERT_EQ(screen->getVisibleFrame(), 1) << "the folded newspaper is shown";
    }
    // Compares the direct children of the stage root with the current panel by address; a panel
    // nested deeper would not be counted.
    int panelsOnStage() {
        int n = 0;
        auto& children = screen->getStage()->getRoot()->getChildren();
        for (int32_t i = 0; i < children.size; ++i) n += children.get(i).get() == screen->getPanel();
        return n;
    }

    test::ScreenHost* host = nullptr;
    Ref<StoryScreen> screen;
    Ref<test::EventRecorder<app::Velmoria::ChangeScreenEvent>> changes;
    float W = 0;
};

// The limits are shares of the width, here 1000: up to 2.5 the paper stays folded, up to 50 it
// shows frame 2, and past 125, an eighth, the result 0 means opened. The cases sit on a limit and
// just beyond it.
TEST(PanoramaRules, TheSpreadPicksTheFrameAndOpensPastAnEighth) {
    struct Case {
        float d;
        int frame;
    } cases[] = {{0, 1}, {2.5f, 1}, {2.6f, 2}, {50, 2}, {50.1f, 3}, {75.1f, 4}, {100.1f, 5}, {125, 5}, {125.1f, 0}};
    for (const auto& c : cases) EXPECT_EQ(PanoramaScreen::frameForSpread(c.d, 1000), c.frame) << c.d;
}

TEST(PanoramaRules, ArticleRectanglesFollowTheLanguage) {
    EXPECT_EQ(ArticleImage::ARTICLE1.rectFor(u"de").x, 505);
    EXPECT_EQ(ArticleImage::ARTICLE1.rectFor(u"sk").x, 140);
    EXPECT_EQ(ArticleImage::ARTICLE1.rectFor(u"cs").x, 130);
    EXPECT_EQ(ArticleImage::ARTICLE3.rectFor(u"en").x, 525) << "any other language: the CZ column";
    EXPECT_EQ(ArticleImage::ARTICLE5.articleDialog, &Article::DETECTIVE_ARTICLE);
    EXPECT_EQ(Article::BALOON_ARTICLE.picture(), u"gfx/newspaper/detail02");
    EXPECT_EQ(Article::DETECTIVE_ARTICLE.textKey(), u"newuseranim_topic_5");
}

// The pack's three opened newspapers differ, each with article columns exactly where
// its language's article pictures are placed (rows from the top in the picture).
TEST(PanoramaRules, EachLanguageHasItsOwnOpenedNewspaper) {
    // The pages are painted straight from the story's manifest, so this needs neither a screen nor
    // a packed atlas.
    manifest::AssetManifest m;
    profile_manifest::describeStory(m);
    std::map<std::string, Ref<ruv::graphics::Pixmap>> pages;
    for (const manifest::AtlasRegionEntry& e : m.regions()) {
        // rfind with start 0 can match only at the beginning, which makes this a prefix test.
        if (e.name.rfind("gfx/newspaper/opened_", 0) != 0) continue;
        ASSERT_TRUE(e.painter) << e.name;
        auto pixmap = make<ruv::graphics::Pixmap>(e.width, e.height, ruv::graphics::Pixmap::Format::RGBA8888);
        e.painter(*pixmap);
        // Keyed by the last two letters of the name: gfx/newspaper/opened_sk is stored under "sk".
        pages[e.name.substr(e.name.size() - 2)] = pixmap;
    }
    ASSERT_EQ(pages.size(), 3u);
    // True as soon as one pixel differs. It walks the size of the first page, so it takes the
    // pages to be equally large.
    auto differ = [&](const char* a, const char* b) {
        const auto &p = pages[a], &q = pages[b];
        for (int32_t y = 0; y < p->getHeight(); ++y)
            for (int32_t x = 0; x < p->getWidth(); ++x)
                if (p->getPixel(x, y) != q->getPixel(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(differ("cs", "sk"));
    EXPECT_TRUE(differ("cs", "de"));
    EXPECT_TRUE(differ("sk", "de"));
    // Packed as RGBA8888 with the alpha in the lowest byte, the format of the pixmaps above, so
    // whole pixels can be compared as one number.
    const uint32_t column = 0x5A524AFFu, paper = 0xEDE6D2FFu;
    // Article rectangles measure y from the bottom but the pixmap counts rows from the top, so y
    // is flipped: y = 0 reads row height - 1.
    auto at = [&](const std::string& lang, float x, float y) {
        const auto& p = pages[lang];
        return static_cast<uint32_t>(p->getPixel(static_cast<int32_t>(x), p->getHeight() - 1 - static_cast<int32_t>(y)));
    };
    for (const char* lang : {"cs", "sk", "de"})
        for (const ArticleImage* row : ArticleImage::values()) {
            const auto& r = row->rectFor(String::fromUtf8(lang));
            // Two opposite corners just inside the rectangle are tested, so a column of the wrong
            // size shows up as well as one in the wrong place.
            EXPECT_EQ(at(lang, r.x + 1, r.y + 1), column) << lang << row->id;
            EXPECT_EQ(at(lang, r.x + r.width - 1, r.y + r.height - 1), column) << lang << row->id;
        }
    // The German first article stands where the Czech page is bare paper.
    const auto& de1 = ArticleImage::ARTICLE1.rectFor(u"de");
    EXPECT_EQ(at("cs", de1.x + de1.width - 2, de1.y + de1.height - 2), paper);
}

// The balcony in winter (December to February by the local calendar of the device)
// shows its winter pictures; one hour across a month's edge in Prague is the other
// season, whatever the UTC date says.
TEST_F(PanoramaTest, TheBalconyFollowsTheLocalWinterMonths) {
    test::LocalWallClock clock("Europe/Prague");
    for (const test::LocalMoment& c : test::PRAGUE_WINTER_EDGES) {
        SCOPED_TRACE(c.when);
        // The clock has to be set before the new screen is made, because the balcony's pictures
        // are asked for while it is shown.
        clock.at(c.utc);
        EXPECT_EQ(shell::VelmoriaSettings::isWinterMode(), c.winter);
        host->dispose();
        host->settle(3);
        // A new screen starts with an empty pictures list, so the counts below belong to this date
        // alone.
        screen = make<StoryScreen>();
        ASSERT_TRUE(host->showVisible(screen));
        auto asked = [&](const char* name) {
            return std::count(screen->pictures.begin(), screen->pictures.end(), std::string(name));
        };
        // Each season must ask for its own sharp and blurred picture once and for none of the
        // other season's, so a mixed pair fails too.
        EXPECT_EQ(asked("gfx/balcony_winter"), c.winter ? 1 : 0);
        EXPECT_EQ(asked("gfx/balcony_blur_winter"), c.winter ? 1 : 0);
        EXPECT_EQ(asked("gfx/balcony"), c.winter ? 0 : 1);
        EXPECT_EQ(asked("gfx/balcony_blur"), c.winter ? 0 : 1);
    }
}

// The opened newspaper is the current language's own picture, its articles laid on the
// columns of that language.
TEST_F(PanoramaTest, TheOpenedNewspaperIsTheLanguagesOwn) {
    using LD = shell::VelmoriaSettings::LocaleDefinition;
    struct Case {
        const LD* locale;
        const char* picture;
        float article1X;
    } cases[] = {
        {&LD::cs_CZ, "gfx/newspaper/opened_cs", 130},
        {&LD::sk_SK, "gfx/newspaper/opened_sk", 140},
        {&LD::de_DE, "gfx/newspaper/opened_de", 505},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Chosen before the screen is built, so that the whole story runs in this language.
        shell::VelmoriaSettings::getInstance()->setLocale(*c.locale);
        host->dispose();
        host->settle(3);
        screen = make<StoryScreen>();
        ASSERT_TRUE(host->showVisible(screen));
        catchNewspaper();
        // Forgets what the balcony and the folded paper asked for, leaving the requests made by
        // the opening itself.
        screen->pictures.clear();
        screen->spreadDown(0, 0.4f * W);
        screen->spreadDown(1, 0.6f * W);
        // The fingers start 0.2 W apart and end 0.33 W apart. The spread is the growth, 0.13 W,
        // which is just past the 0.125 W that opens the paper.
        screen->spreadDragged(1, 0.6f * W + 0.13f * W);
        ASSERT_TRUE(screen->isNewspapersOpened());
        auto& p = screen->pictures;
        EXPECT_EQ(std::count(p.begin(), p.end(), std::string(c.picture)), 1);
        // The list also holds the name without a language, so falling back to a common picture
        // would be noticed.
        for (const char* other : {"gfx/newspaper/opened_cs", "gfx/newspaper/opened_sk", "gfx/newspaper/opened_de",
                                  "gfx/newspaper/opened"})
            if (std::string(other) != c.picture) {
                EXPECT_EQ(std::count(p.begin(), p.end(), std::string(other)), 0) << other;
            }
        // Takes the language from the last two characters of the picture's name: for opened_sk
        // that is "sk", whose first article starts at x = 140.
        EXPECT_EQ(ArticleImage::ARTICLE1.rectFor(String::fromUtf8(c.picture + std::strlen(c.picture) - 2)).x,
                  c.article1X);
    }
    // The settings object is a singleton that outlives this test, so the locale is set to Czech
    // again for the tests that follow.
    shell::VelmoriaSettings::getInstance()->setLocale(LD::cs_CZ);
}

TEST_F(PanoramaTest, ASpreadPastAnEighthOpensTheNewspaperForGood) {
    screen->balconyClicked(0.05f * W, 0.05f * W);
    EXPECT_FALSE(screen->isNewspaperCaught()) << "outside the newspaper area";
    catchNewspaper();
    EXPECT_EQ(screen->sounds.front(), "sfx/noviny_prilet.mp3");
    screen->spreadDown(0, 0.4f * W);
    screen->spreadDown(1, 0.6f * W);
    // A growth of 0.06 W is 60 on a width of 1000, which lies between the limits 50 and 75 and so
    // gives frame 3.
    screen->spreadDragged(1, 0.6f * W + 0.06f * W);
    EXPECT_EQ(screen->getVisibleFrame(), 3);
    screen->spreadUp(1);
    EXPECT_EQ(screen->getVisibleFrame(), 1) << "a release folds it again";
    // The first finger is still down. Putting the second one back starts a new measurement from
    // 0.2 W, so nothing of the earlier spread is carried over.
    screen->spreadDown(1, 0.6f * W);
    screen->spreadDragged(1, 0.6f * W + 0.13f * W);
    EXPECT_TRUE(screen->isNewspapersOpened());
    // Opening by hand drops the timer that would have opened the paper by itself and starts the
    // one that leads to the article.
    EXPECT_FALSE(screen->isOpenNewspaperTimerPending());
    EXPECT_TRUE(screen->isOpenArticleTimerPending());
    screen->spreadDragged(1, 0.6f * W);
    EXPECT_TRUE(screen->isNewspapersOpened()) << "after opening, spreading changes nothing";
}

// The two timers run one after the other: five seconds to open the paper, then five more, counted
// from the opening, to show the article. Each wait of 5.1 s goes just past one of them.
TEST_F(PanoramaTest, WithoutFingersTheTimersOpenTheNewspaperAndTheDetectiveArticle) {
    catchNewspaper();
    EXPECT_FALSE(screen->isNewspapersOpened());
    EXPECT_TRUE(screen->isOpenNewspaperTimerPending());
    seconds(5.1f);
    EXPECT_TRUE(screen->isNewspapersOpened());
    // The second timer starts only with the opening, so one long wait must not be taken to cover
    // both.
    EXPECT_TRUE(screen->shownArticles.empty());
    seconds(5.1f);
    ASSERT_EQ(screen->shownArticles.size(), 1u);
    EXPECT_EQ(screen->shownArticles[0], &Article::DETECTIVE_ARTICLE);
    ASSERT_FALSE(screen->musics.empty());
    // The timer takes the same path as a tap, speech included: the detective article is number 5
    // and so is its recording.
    EXPECT_EQ(screen->musics.back().first, "mfx/newspaper/5.mp3");
}

TEST_F(PanoramaTest, OnlyTheDetectiveArticleLeadsOnAndTheStreetStartsOnce) {
    catchNewspaper();
    screen->hideHintsAndOpenNewspaper();
    screen->articleTapped(Article::BEARD_ARTICLE);
    EXPECT_FALSE(screen->isOpenArticleTimerPending()) << "a tapped article cancels the timer";
    // Neither closing another article nor the bubble call with false first may start the street;
    // the count stays at 0.
    screen->detailDialogTouched(Article::BEARD_ARTICLE);
    screen->bubbleTouched(false, true);
    EXPECT_EQ(screen->getStreetStarts(), 0);
    screen->articleTapped(Article::DETECTIVE_ARTICLE);
    // One touch inside the bubble reaches both dialogs.
    screen->bubbleTouched(true, true);
    screen->detailDialogTouched(Article::DETECTIVE_ARTICLE);
    // Both calls above ask for the street. The frames give a second start time to show itself
    // before the count is read.
    frames(60);
    EXPECT_EQ(screen->getStreetStarts(), 1);
    EXPECT_EQ(panelsOnStage(), 1) << "exactly one street panel";
}

TEST_F(PanoramaTest, ThreeKnocksThenFourBubblesOpenTheForm) {
    catchNewspaper();
    screen->hideHintsAndOpenNewspaper();
    screen->moveToStreet();
    frames(60);
    // One knock more than the door takes, to show that the counter stops at 3.
    for (int i = 0; i < 4; ++i) screen->knock(100, 100);
    EXPECT_EQ(screen->getKnocks(), 3) << "a fourth knock does nothing";
    // Looks at the end of the list because the newspaper's sounds come first. A sound from the
    // fourth knock would push tuk_1 out of these three.
    EXPECT_EQ(std::vector<std::string>(screen->sounds.end() - 3, screen->sounds.end()),
              (std::vector<std::string>{"sfx/tuk_1.mp3", "sfx/tuk_2.mp3", "sfx/tuk_3.mp3"}));
    frames(200);
    ASSERT_TRUE(screen->isOfficeShown());
    // The first bubble comes by itself with the office; the others need a touch on the one before.
    ASSERT_EQ(screen->bubbles, std::vector<int>{1});
    EXPECT_FALSE(screen->officeBubbleTouched(2)) << "not the current bubble: it stays";
    // Touching bubble n brings up n + 1, so three touches give 1, 2, 3, 4. The change of screen
    // must wait for the touch on the fourth.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(screen->officeBubbleTouched(n));
    EXPECT_EQ(screen->bubbles, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(changes->events().empty());
    EXPECT_TRUE(screen->officeBubbleTouched(4));
    ASSERT_TRUE(changes->waitForCount(host->harness(), 1, 200));
    // Class objects are compared by address; the event names the class to show next and not an
    // instance of it.
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<FormScreen>());
}

// The street's swipe hint: a finger that shows the swipe 3 s after the street appears
// and after every scroll movement, until the street is scrolled to 70 %; a second finger
// never scrolls it; a resize, also in the middle of a drag, builds the street and its hint
// again for the new size where the child had scrolled it.
class StreetTest : public PanoramaTest {
protected:
    // Leaves each test with the street standing and unscrolled and the hint's finger created but
    // not yet showing.
    void SetUp() override {
        PanoramaTest::SetUp();
        catchNewspaper();
        screen->hideHintsAndOpenNewspaper();
        screen->moveToStreet();
        frames(60);
        ASSERT_NE(screen->getStreetScrollPane(), nullptr);
        ASSERT_NE(screen->getHintFinger(), nullptr);
    }
    ruv::ui::Image& finger() { return *screen->getHintFinger(); }
    // Both conditions are needed: while fading, the actor can be visible and yet almost fully
    // transparent.
    bool fingerShows() { return finger().isVisible() && finger().getColor().a > 0.05f; }
    // Stage positions become screen pixels, because the stage's touch methods take screen
    // coordinates. The conversion changes v in place.
    std::pair<int32_t, int32_t> screenPoint(float stageX, float stageY) {
        ruv::math::Vector2 v(stageX, stageY);
        screen->getStage()->stageToScreenCoordinates(v);
        return {ruv::num::round(v.x), ruv::num::round(v.y)};
    }
    // Half the panel's height, so the touches land on the street whatever the viewport's offset
    // is.
    float middleY() { return screen->getPanel()->getY() + screen->getPanel()->getHeight() / 2; }
    // Goes through the stage and not straight to the scroll pane, so hit testing and the handling
    // of pointers are tested too.
    void down(float x, int32_t pointer) {
        auto [sx, sy] = screenPoint(x, middleY());
        screen->getStage()->touchDown(sx, sy, pointer, 0);
    }
    void drag(float x, int32_t pointer) {
        auto [sx, sy] = screenPoint(x, middleY());
        screen->getStage()->touchDragged(sx, sy, pointer);
    }
    void up(float x, int32_t pointer) {
        auto [sx, sy] = screenPoint(x, middleY());
        screen->getStage()->touchUp(sx, sy, pointer, 0);
    }
    // A first-finger swipe to the left over a fraction of the screen.
    void swipe(float from, float to) {
        down(from * W, 0);
        // Ten small steps make this a drag and not a jump. The last one, i = 10, lands on the
        // target, so the finger is lifted where it already stands.
        for (int i = 1; i <= 10; ++i) drag((from + (to - from) * static_cast<float>(i) / 10) * W, 0);
        up(to * W, 0);
        frames(90);  // the fling settles
    }
    float percent() { return screen->getStreetScrollPane()->getScrollPercentX(); }
};

TEST_F(StreetTest, TheSwipeHintComesBackAfterEveryScrollUntilSeventyPercent) {
    EXPECT_FALSE(fingerShows()) << "not at once";
    // The 0.7 s beyond the delay of 3 s leave the finger time to become visible.
    seconds(3.7f);
    EXPECT_TRUE(fingerShows()) << "3 s after the street appeared";
    // Short on purpose: the street has to move but stay below 70 %, or the hint would not come
    // back.
    swipe(0.6f, 0.45f);
    ASSERT_GT(percent(), 0.0f);
    ASSERT_LT(percent(), 0.7f);
    seconds(0.5f);
    EXPECT_FALSE(fingerShows()) << "gone while the child scrolls";
    // The animation changes the finger's scale and position. Both must be reset, or the next hint
    // would start from where this one was broken off.
    EXPECT_FLOAT_EQ(finger().getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(finger().getX(), 0.1f * W) << "back at its start";
    seconds(3.5f);
    EXPECT_TRUE(fingerShows()) << "back 3 s after the scroll";
    // Swipes until the limit is reached, at most eight times, so a street that refuses to scroll
    // fails the check below and does not hang the test.
    for (int i = 0; i < 8 && percent() < 0.7f; ++i) swipe(0.9f, 0.1f);
    ASSERT_GE(percent(), 0.7f);
    // Waits in two parts: the first lets the last movement be noticed, which is when a hint would
    // be planned, and the second goes well past its 3 s.
    seconds(0.5f);
    seconds(5.0f);
    EXPECT_FALSE(fingerShows()) << "scrolled far enough: no more hint";
}

TEST_F(StreetTest, ASecondFingerNeverScrollsTheStreet) {
    // Starts from a scrolled position, so the street has room to move both ways and an unchanged
    // value means something.
    swipe(0.6f, 0.5f);
    const float before = screen->getStreetScrollPane()->getScrollX();
    down(0.8f * W, 0);
    // The first finger rests at 0.8 W while the second drags from 0.7 W to 0.2 W, a distance that
    // would clearly scroll the street if it counted.
    down(0.7f * W, 1);
    for (int i = 1; i <= 10; ++i) drag((0.7f - 0.05f * static_cast<float>(i)) * W, 1);
    up(0.2f * W, 1);
    up(0.8f * W, 0);
    frames(90);
    EXPECT_FLOAT_EQ(screen->getStreetScrollPane()->getScrollX(), before);
}

TEST_F(StreetTest, AResizeRebuildsTheStreetWhereItWasScrolledAlsoInADrag) {
    swipe(0.6f, 0.4f);
    const float kept = percent();
    ASSERT_GT(kept, 0.0f);
    for (bool midDrag : {false, true}) {
        SCOPED_TRACE(midDrag ? "in the middle of a drag" : "at rest");
        // Kept for comparing addresses only; after the resize the old pane may be gone and must
        // not be used.
        ruv::scene2d::Actor* oldPane = screen->getStreetScrollPane();
        // A tiny movement with the finger still down, so the resize meets a touch that belongs to
        // the old pane.
        if (midDrag) {
            down(0.7f * W, 0);
            drag(0.69f * W, 0);
        }
        // The size is the present one, so the street is built again on each call and not just when
        // the numbers change.
        screen->resize(ruv::backend::Ruv::graphics->getWidth(), ruv::backend::Ruv::graphics->getHeight());
        EXPECT_NE(screen->getStreetScrollPane(), oldPane) << "built again";
        EXPECT_EQ(screen->getStreetScrollPane()->getParent(), screen->getPanel());
        EXPECT_EQ(screen->getHintFinger()->getParent(), screen->getPanel());
        // The new pane takes over the scrolled share and not the pixel offset, which is what keeps
        // the place when the width differs.
        EXPECT_NEAR(percent(), kept, 0.01f);
        EXPECT_EQ(screen->getPanel()->getY(), screen->getViewportBottomY());
        if (midDrag) {
            // The finger goes on with the touch it began on the old pane. That drag must not be
            // passed to the new one, or the street would jump.
            drag(0.5f * W, 0);
            up(0.5f * W, 0);
            frames(60);
        }
        EXPECT_NEAR(percent(), kept, 0.01f) << "the old street's drag moves nothing";
        // The door still takes knocks.
        EXPECT_NE(screen->getPanel()->findActor(PanoramaScreen::STREET_DOOR), nullptr);
    }
    // The resize plans the hint anew for the new finger, so the full delay has to pass again.
    seconds(3.7f);
    EXPECT_TRUE(fingerShows()) << "the rebuilt hint runs";
}

using ErrorTap = velmoria::test::ErrorLineTap;

// A child who reads each bubble longer than its speech: the ended speeches go as the
// bubbles do (one still playing too), and the story ends without an error line.
TEST_F(PanoramaTest, EndedBubbleSpeechesAreDisposedWithTheirBubbles) {
    ruv::backend::Application& app = *ruv::backend::Ruv::app;
    // Wraps the logger in use, which stays reachable as tap->next and is put back at the end.
    auto tap = make<ErrorTap>(Ref<ruv::backend::ApplicationLogger>(app.getApplicationLogger()));
    app.setApplicationLogger(tap);
    // From here on the screen holds the music itself, so its own disposal and its count of open
    // music are what gets tested.
    screen->musicThroughScreen = true;
    const size_t before = screen->getOpenMusicCount();
    catchNewspaper();
    screen->hideHintsAndOpenNewspaper();
    screen->moveToStreet();
    frames(60);
    for (int i = 0; i < 3; ++i) screen->knock(100, 100);
    frames(200);
    ASSERT_TRUE(screen->isOfficeShown());
    std::vector<Ref<test::FakeMusic>> speeches;
    for (int n = 1; n <= 4; ++n) {
        // The speech has to be the newest request; otherwise the Ref saved below would belong to
        // other music.
        ASSERT_EQ(screen->musics.back().first, "mfx/detective/" + std::to_string(n) + ".mp3");
        speeches.push_back(screen->musics.back().second);
        ASSERT_TRUE(speeches.back()->playing.load());
        // The third is still speaking when tapped; the others have ended.
        if (n != 3) speeches.back()->playing = false;
        ASSERT_TRUE(screen->officeBubbleTouched(n));
    }
    for (size_t i = 0; i < speeches.size(); ++i) {
        // Exactly 1: a speech left behind gives 0, and one disposed both with its bubble and later
        // again gives 2.
        EXPECT_EQ(speeches[i]->disposed.load(), 1) << "speech " << i + 1;
        EXPECT_FALSE(speeches[i]->playing.load()) << "speech " << i + 1;
    }
    ASSERT_TRUE(changes->waitForCount(host->harness(), 1, 200));
    // Disposed while the tap is still in place, because lines about music left open would come
    // during this step.
    host->dispose();
    host->settle(3);
    app.setApplicationLogger(tap->next);
    for (const std::string& line : tap->taken()) EXPECT_EQ(line.find("IS NOT DISPOSED"), std::string::npos) << line;
    // At most the count from the start and not equal to it, since the dispose may also release
    // music that was open then.
    EXPECT_LE(screen->getOpenMusicCount(), before);
}

TEST_F(PanoramaTest, TimersDieWithTheScreenAndMusicIsReleased) {
    catchNewspaper();
    ASSERT_TRUE(screen->isOpenNewspaperTimerPending());
    // Holds the first screen past its dispose and past the reuse of the member, so it can still be
    // asked whether the timer touched it.
    Ref<StoryScreen> kept = screen;
    host->dispose();
    // Longer than the five seconds after which the paper would have opened by itself.
    seconds(6);
    EXPECT_FALSE(kept->isNewspapersOpened()) << "the cancelled timer did not open it";
    screen = make<StoryScreen>();
    ASSERT_TRUE(host->showVisible(screen));
    catchNewspaper();
    screen->hideHintsAndOpenNewspaper();
    screen->articleTapped(Article::MOTOBIKE_ARTICLE);
    // The recording started by the tapped article, kept here so it can be checked after the screen
    // has gone.
    auto music = screen->musics.back().second;
    ASSERT_TRUE(music->playing.load());
    screen->backButtonPressed();
    ASSERT_TRUE(changes->waitForCount(host->harness(), 1, 200));
    // Going back leads to the loader and not to the form, even with an article open.
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<FakeLoader>());
    host->dispose();
    // Music still playing when the screen is disposed has to be stopped and released, and released
    // just once.
    EXPECT_EQ(music->disposed.load(), 1);
    EXPECT_FALSE(music->playing.load());
}

}  // namespace

}  // namespace test_panorama
