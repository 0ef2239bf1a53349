// The about screen: the links of each language reach the system opener, logo sizes,
// the social row's order, the libraries dialog and the kept scroll position.
#include "app/screens/screen/about/AboutScreen.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/ui/ScrollPane.h"
#include "platform/foundation/Foundation.h"
#include "tests/office/office_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

namespace velmoria::office_test::test_about_screen {
namespace {

using screens::about::AboutScreen;
using screens::about::Links;
using screens::about::LocaleLinks;
using LocaleRow = shell::VelmoriaSettings::LocaleDefinition;
using framework::AbstractVelmoriaScreen;

// Replaces the system's address opener with a list, so a test can compare which addresses were
// asked for, and in which order.
class AboutTest : public OfficeTest {
protected:
    void SetUp() override {
        // The base must run first: it sets host, which the copying below uses.
        OfficeTest::SetUp();
        static bool copied = false;
        if (!copied) {
            copied = true;
            host->copyBundleDir(unpackedPack().string(), "screen/about");
            host->copyBundleDir(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle", "text");
        }
        // Captures this, so TearDown removes the opener before the fixture is gone.
        platform::foundation::setURLOpener([this](const std::string& uri) {
            std::lock_guard lk(lock);
            opened.push_back(uri);
            return true;
        });
    }
    void TearDown() override {
        // The dialog factory is bound to the about screen's stage, so it goes before the base
        // disposes of the screen.
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        platform::foundation::setURLOpener(nullptr);
        // The settings outlive the test. The language loop ends on German, and without this the
        // following tests would run in it.
        shell::VelmoriaSettings::getInstance()->setLocale(LocaleRow::cs_CZ);
        OfficeTest::TearDown();
    }
    Ref<AboutScreen> open(const AbstractVelmoriaScreen::State& state = {}) {
        about = make<AboutScreen>(loader::AssetsStorageType::INTERNAL);
        // The state must be in place before the screen is shown, as it decides where the column
        // starts.
        about->setInitialState(state);
        // The factory serves one stage at a time; each new screen brings its own, so the old
        // instance is dropped and a new one bound to it.
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        ui::VelmoriaComponentDialogFactory::init(about->getStage());
        EXPECT_TRUE(host->showVisible(about, 3000));
        return about;
    }
    // A click on the actor itself, wherever the column has scrolled it.
    void click(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 at(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(at);
        // Events are fired straight at the actor, past the stage's hit test, so a link scrolled
        // out of view still gets its click. Both halves carry the same stage point, so the release
        // lands where the press did.
        for (auto type : {ruv::scene2d::InputEvent::Type::touchDown, ruv::scene2d::InputEvent::Type::touchUp}) {
            auto event = make<ruv::scene2d::InputEvent>();
            event->setStage(about->getStage());
            event->setType(type);
            event->setStageX(at.x);
            event->setStageY(at.y);
            event->setPointer(0);
            event->setButton(0);
            actor.fire(*event);
        }
    }
    std::vector<std::string> takeOpened() {
        std::lock_guard lk(lock);
        // Hands over the list and empties it under one lock, so each call returns just the
        // addresses opened since the previous one.
        return std::exchange(opened, {});
    }
    std::mutex lock;
    std::vector<std::string> opened;
    Ref<AboutScreen> about;
};

TEST_F(AboutTest, EachLanguagesColumnOpensItsOwnAddresses) {
    struct Case {
        const LocaleRow* language;
        const LocaleLinks* links;
    };
    for (const Case& c : {Case{&LocaleRow::cs_CZ, &LocaleLinks::CS}, Case{&LocaleRow::sk_SK, &LocaleLinks::SK},
                          Case{&LocaleRow::de_DE, &LocaleLinks::DE}}) {
        // The previous language's screen is closed before the setting changes, and the new one is
        // built after it, because the test expects the links of the language set at opening.
        host->dispose();
        host->settle(2);
        shell::VelmoriaSettings::getInstance()->setLocale(*c.language);
        open();
        const auto address = [](const Links& l) { return l.getLinkAddress().toUtf8(); };
        // Column order: product logo, maker's logo, repository, privacy page, the three
        // social icons, the big link at the bottom.
        const std::vector<std::string> expected{address(c.links->getVelmoriaWeb()),  address(c.links->getPelnorWeb()),
                                                address(Links::VELMORIA_GIT),        address(c.links->getZOOU()),
                                                address(Links::VELMORIA_FACEBOOK),   address(Links::VELMORIA_MAIL),
                                                address(Links::VELMORIA_TWITTER),    address(c.links->getVelmoriaWeb())};
        // Stops here on a wrong count, before any click, since the comparison by position below
        // would then say little.
        ASSERT_EQ(about->getLinkActors().size(), expected.size()) << c.language->name().toUtf8();
        takeOpened();
        for (const auto& [actor, shown] : about->getLinkActors()) click(*actor);
        // The lists are compared whole, so two swapped icons fail even when every address is among
        // those opened.
        EXPECT_EQ(takeOpened(), expected) << c.language->name().toUtf8();
    }
    // Slovak: its own web section and privacy page, the maker's site as for Czech.
    EXPECT_EQ(LocaleLinks::SK.getPelnorWeb().getLinkAddress(), LocaleLinks::CS.getPelnorWeb().getLinkAddress());
}

TEST_F(AboutTest, ImagesKeepTheirProportionsUnderTheLargestHeight) {
    struct Case {
        float w, h, max, expectedW, expectedH;
    };
    // Only the height is limited, and nothing is enlarged. 300 x 120 under 60 is scaled by 60 /
    // 120 = 0.5 to 150 x 60; 10 x 90 under 45 becomes 5 x 45; 30 x 30 under 40 stays as it is.
    for (const Case& c : {Case{300, 120, 60, 150, 60}, Case{30, 30, 40, 30, 30}, Case{40, 40, 40, 40, 40},
                          Case{90, 45, 45, 90, 45}, Case{10, 90, 45, 5, 45}}) {
        auto [w, h] = AboutScreen::fitHeight(c.w, c.h, c.max);
        EXPECT_FLOAT_EQ(w, c.expectedW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(h, c.expectedH) << c.w << "x" << c.h;
    }
    open();
    // The generated logo is 300 x 120: its cell is 150 x 60.
    auto* logo = about->getLinkActors().front().first;
    // Forces the layout now, so the sizes read below are the final ones.
    about->getContent()->layout();
    EXPECT_FLOAT_EQ(logo->getWidth(), 150);
    EXPECT_FLOAT_EQ(logo->getHeight(), 60);
}

TEST_F(AboutTest, TheLibrariesDialogListsElevenLibrariesWithTwoAddressesEach) {
    open();
    // The dialog's links are appended to the same list, so this count marks where they begin.
    const size_t column = about->getLinkActors().size();
    auto* label = about->getContent()->findActor(String(AboutScreen::LIBRARIES_LINK_NAME));
    ASSERT_NE(label, nullptr);
    // Drops anything opened so far, so the check after the click speaks for the label alone.
    takeOpened();
    click(*label);
    host->settle(5);
    ASSERT_NE(about->getLibrariesDialog(), nullptr);
    EXPECT_TRUE(takeOpened().empty()) << "the label opens the dialog, no address";
    const auto& actors = about->getLinkActors();
    // Two links per library: 11 libraries add 22 entries to the column's own.
    ASSERT_EQ(actors.size(), column + 2 * AboutScreen::LibraryDefinition::values().size());
    EXPECT_EQ(AboutScreen::LibraryDefinition::values().size(), 11u);
    std::vector<std::string> expected;
    for (const auto* library : AboutScreen::LibraryDefinition::values()) {
        // The licence comes before the library's own address. The third library's pair therefore
        // sits at column + 4 and column + 5.
        expected.push_back(library->getLicence().getURL().toUtf8());
        expected.push_back(library->getUrl().toUtf8());
    }
    for (size_t i = column; i < actors.size(); ++i) click(*actors[i].first);
    EXPECT_EQ(takeOpened(), expected);
}

TEST_F(AboutTest, TheScrollPositionSurvivesAPauseAndBadValuesAreHeldInRange) {
    open();
    auto* pane = about->getContentScrollPane();
    ASSERT_NE(pane, nullptr);
    // Laid out first, because a percentage means something only once the pane knows how far it can
    // scroll.
    pane->layout();
    pane->setScrollPercentY(1);
    // Brings the shown position to the new target at once instead of over several frames.
    pane->updateVisualScroll();
    // No frame is run before the query, so the row has to be in the database when pause returns.
    about->pause();
    // The query has no condition, so an additional stored row would fail the comparison too.
    EXPECT_EQ(sql("SELECT screen || '|' || key || '=' || value FROM screen_state;"),
              "cz.pelnor.velmoria.screen.about.AboutScreen|scrollPositionY=1.0\n");

    struct Case {
        const char16_t* stored;
        float percent;
    };
    // Beyond the two good values: 7 is held at 1, -3 at 0, and text that is no number gives 0. NaN
    // has its own case because every ordered comparison with it is false, so a simple range check
    // can let it through.
    for (const Case& c : {Case{u"1.0", 1}, Case{u"0.5", 0.5f}, Case{u"7", 1}, Case{u"-3", 0}, Case{u"abc", 0},
                          Case{u"NaN", 0}}) {
        host->dispose();
        host->settle(2);
        // Each value needs a new screen, since the stored state is handed over before showing.
        open({{String(AboutScreen::SCREEN_STATE_SCROLL_POSITION_Y), String(c.stored)}});
        // The tolerance leaves room for rounding between a percentage and a scroll offset.
        EXPECT_NEAR(about->getContentScrollPane()->getScrollPercentY(), c.percent, 0.01f)
            << String(c.stored).toUtf8();
    }
}

}  // namespace
}  // namespace velmoria::office_test::test_about_screen
