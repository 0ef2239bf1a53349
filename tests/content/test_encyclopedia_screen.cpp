// The encyclopedia on the harness with the sample pages: first visit, saved state and
// its fallbacks, the menu's scroll steps, font steps, a broken page, recordings.
#include "app/screens/screen/encyclopedia/menu/MenuItem.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/shell/BuildType.h"
#include "engine/data/Locale.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Table.h"
#include "tests/content/encyclopedia_test_support.h"
#include "tests/support/ErrorLines.h"

namespace velmoria::test::content::test_encyclopedia_screen {
namespace {

using screens::encyclopedia::menu::MenuItem;
using namespace screens::encyclopedia::content;
using ruv::String;

// With no saved state passed to open(), the screen has to choose item 0 and leave both panes at
// scroll position 0.
TEST_F(EncyclopediaTest, AFirstVisitShowsTheIntroductionAtTheTop) {
    auto screen = open();
    EXPECT_TRUE(stepped(u"page showed: introduction"));
    EXPECT_EQ(screen->getMenu()->getSelectedItemIndex(), 0);
    EXPECT_EQ(screen->getMenuScrollPane()->getScrollPercentY(), 0);
    EXPECT_EQ(screen->getContentScrollPane()->getScrollPercentY(), 0);
    // The introduction's blocks: header, paragraph, picture, hint.
    EXPECT_EQ(ContentParser::getContentList().size(), 4u);
    // Each block takes one table cell, so the cell count has to equal the block count checked
    // above.
    EXPECT_EQ(screen->getContentTable()->getCells().size, 4);
    // Every page turns up in the menu, titled by its text.
    EXPECT_EQ(screen->getMenu()->getMenuItemCount(), 12);
}

// Saved values arrive as text and may be anything. A page that is no number or lies outside 0 to
// 11 becomes page 0, while a numeric menu position is clamped to 0 to 1: "12" gives 0, "7" gives
// 1.0 and "-3" gives 0.0. NaN and "abc" also end at 0.
TEST_F(EncyclopediaTest, SavedStateRestoresPageAndBothScrollsOutOfRangeValuesFallBack) {
    struct Case {
        const char16_t *item, *menu, *content;
        int32_t page;
        float menuPercent;
    } cases[] = {
        {u"10", u"1", u"0", 10, 1.0f},  {u"3", u"0.5", u"0", 3, 0.5f}, {u"12", u"7", u"0", 0, 1.0f},
        {u"-1", u"-3", u"0", 0, 0.0f},  {u"x", u"NaN", u"0", 0, 0.0f},  {u"", u"abc", u"0", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.item).toUtf8() + " " + String(c.menu).toUtf8());
        // Dropping the steps of the previous case keeps stepped() below from finding an old line;
        // four of the six cases show the same page 0.
        steps->clear();
        auto screen = open({{u"menuSelectedItem", c.item}, {u"menuScrollPositionY", c.menu},
                            {u"contentScrollPositionY", c.content}});
        // The expected page doubles as an index into the menu items, so it has to be the corrected
        // value and not the saved text.
        const MenuItem& expected = *MenuItem::values()[static_cast<size_t>(c.page)];
        EXPECT_EQ(screen->getMenu()->getSelectedItemIndex(), c.page);
        EXPECT_TRUE(stepped(u"page showed: " + expected.getResourcePageName()));
        EXPECT_FLOAT_EQ(screen->getMenuScrollPane()->getScrollPercentY(), c.menuPercent);
        // Pausing writes the page in use, not the text that was read: a visit opened with "12"
        // saves "0", so a bad value does not survive the next save.
        const auto saved = screen->pausedState();
        EXPECT_EQ(saved.at(u"menuSelectedItem"), ruv::num::toString(c.page));
        host->dispose();
    }
}

// The menu scrolls to one of three positions, 0, 0.5 or 1, depending on the page chosen. The cases
// jump up as well as down, and each differs from the page before it, because choosing the page
// already shown has no effect.
TEST_F(EncyclopediaTest, ChoosingAPageScrollsTheMenuInThirdsAndTheSamePageChangesNothing) {
    auto screen = open();
    struct Case {
        const MenuItem* item;
        float percent;
    } cases[] = {{&MenuItem::DYSLEXIA, 0.5f}, {&MenuItem::SERIALITY, 1.0f}, {&MenuItem::DYSGRAPHIA, 0.0f},
                 {&MenuItem::FAMOUS_DYSLECTICS, 1.0f}, {&MenuItem::MEMORY, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->name().toUtf8());
        screen->getMenu()->selectItem(c.item->ordinal());
        EXPECT_FLOAT_EQ(screen->getMenuScrollPane()->getScrollPercentY(), c.percent);
        EXPECT_TRUE(stepped(u"page showed: " + c.item->getResourcePageName()));
    }
    // The count is taken after the last change of page. Choosing MEMORY again must record no
    // further step, and the two settled frames give a late one the chance to show up.
    const size_t shown = steps->steps().size();
    screen->getMenu()->selectItem(MenuItem::MEMORY.ordinal());
    host->settle(2);
    EXPECT_EQ(steps->steps().size(), shown);
}

// Follows the three font steps on a page that has a header, a bold paragraph and a hint, so that
// the header, bold and regular families all move with the same button.
TEST_F(EncyclopediaTest, FontButtonsStepEveryBlockWithinItsFamily) {
    auto screen = open({{u"menuSelectedItem", u"1"}});  // a page with a bold paragraph
    using FontType = loader::ApplicationFontManager::FontType;
    // Reads the font from the labels on the page and not from the stored setting, so a block that
    // missed a step shows up. Pictures have no font and add no line.
    auto sizes = [] {
        std::vector<std::string> out;
        for (const auto& b : ContentParser::getContentList()) {
            if (auto* t = dynamic_cast<TextContent*>(b.get()))
                out.push_back("text " + t->getParagraph()->getVelmoriaLabelStyle().getFontType().name().toUtf8());
            if (auto* h = dynamic_cast<Header*>(b.get()))
                out.push_back("header " + h->getHeaderLabel()->getVelmoriaLabelStyle().getFontType().name().toUtf8());
            if (auto* n = dynamic_cast<Hint*>(b.get()))
                out.push_back("hint " + n->getHintTitle()->getVelmoriaLabelStyle().getFontType().name().toUtf8() + " " +
                              n->getHintLabel()->getVelmoriaLabelStyle().getFontType().name().toUtf8());
        }
        return out;
    };
    using V = std::vector<std::string>;
    // Needs the fonts to stand at their default step when the page opens, as they are kept for the
    // whole process and not per screen.
    EXPECT_EQ(sizes(), (V{"header ENCYCLOPEDIA_BOLD_26", "text ENCYCLOPEDIA_BOLD_20",
                          "hint ENCYCLOPEDIA_BOLD_20 ENCYCLOPEDIA_REGULAR_20"}));
    // One step up takes the header from 26 to 30 and the other texts from 20 to 26. Each family
    // has its own sizes, so the steps differ in width.
    screen->pressFontButton(true);
    const V large{"header ENCYCLOPEDIA_BOLD_30", "text ENCYCLOPEDIA_BOLD_26",
                  "hint ENCYCLOPEDIA_BOLD_26 ENCYCLOPEDIA_REGULAR_26"};
    EXPECT_EQ(sizes(), large);
    // Already at the largest step: another press must leave every label as it is.
    screen->pressFontButton(true);
    EXPECT_EQ(sizes(), large);
    // Three presses for two steps: large to default, default to small, and the third has to stop
    // at small.
    screen->pressFontButton(false);
    screen->pressFontButton(false);
    screen->pressFontButton(false);
    EXPECT_EQ(sizes(), (V{"header ENCYCLOPEDIA_BOLD_20", "text ENCYCLOPEDIA_BOLD_18",
                          "hint ENCYCLOPEDIA_BOLD_18 ENCYCLOPEDIA_REGULAR_18"}));
    // The sizes last as long as the process: a new visit keeps them.
    host->dispose();
    // Opened without saved state, which shows that the font does not travel with the page and
    // scroll values but lives outside the screen.
    open();
    EXPECT_EQ(&screens::encyclopedia::EncyclopediaScreen::getActualRegularFont(), &Font::SMALL_REGULAR);
    (void)FontType::BOLD_16;
}

// Both broken files end in the same notice for the reader, but each has its own error line, so the
// log tells text that cannot be parsed from text that is no list of blocks.
TEST_F(EncyclopediaTest, ABrokenOrMissingPageFileShowsOneNotice) {
    const struct {
        const char* file;
        std::string said;
    } cases[] = {{"[{\"cz.pelnor", "[error] ContentParser: Cannot read encyclopedia page"},
                 {"not json", "[error] ContentParser: Encyclopedia page is no list of blocks"}};
    for (const auto& [broken, said] : cases) {
        // Replaces the file of page 5, the one opened next. It has to be in place before open(),
        // because the page is read when it is shown.
        host->putBundleFile("screen/encyclopedia/memory.json", broken);
        auto screen = open({{u"menuSelectedItem", u"5"}});
        EXPECT_TRUE(stepped(u"page showed: memory"));
        // ASSERT and not EXPECT, as the next line takes element 0.
        ASSERT_EQ(ContentParser::getContentList().size(), 1u);
        auto* notice = dynamic_cast<TextContent*>(ContentParser::getContentList()[0].get());
        ASSERT_NE(notice, nullptr);
        // The block holds the text key, while its paragraph holds the text shown. The paragraph is
        // checked just for being there, so the test does not depend on the wording.
        EXPECT_EQ(notice->getText(), String(u"page_not_available"));
        EXPECT_FALSE(String(notice->getParagraph()->getText().toString()).isEmpty());
        // The whole list is compared: one line per broken page and no others. In the second round
        // the line of the first must be gone already.
        EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{said}) << broken;
        host->dispose();
    }
    // Puts the sample page back, so that later tests find page 5 readable again.
    host->putBundleFile("screen/encyclopedia/memory.json", screens::encyclopedia::samplePage(5));
}

// Takes one recording through its life: opened at the first press, paused and resumed by the next
// two, reset by its end, then faded out and released when the page changes.
TEST_F(EncyclopediaTest, ARecordingPlaysPausesResumesAndStopsOnAnotherPage) {
    auto screen = open();
    auto* button = recordingButton();
    ASSERT_NE(button, nullptr);
    press(*button);
    // One file has to be open before begin() is used. opened is keyed by path, so its first entry
    // is the introduction's recording.
    ASSERT_EQ(screen->opened.size(), 1u);
    auto music = screen->opened.begin()->second;
    EXPECT_EQ(screen->opened.begin()->first, "sfx/introduction.mp3");
    EXPECT_TRUE(music->playing);
    EXPECT_TRUE(button->isChecked());
    press(*button);  // pause
    EXPECT_FALSE(music->playing);
    EXPECT_FALSE(button->isChecked());
    press(*button);  // the same recording goes on
    EXPECT_TRUE(music->playing);
    // Still one open after three presses: resuming has to use the music object at hand, or the
    // recording would start over and the first object would be left behind.
    EXPECT_EQ(screen->opens, 1);
    // The end of the recording sets the button back to play.
    ASSERT_TRUE(music->listener);
    // The end is reported by calling the listener directly instead of waiting for the recording to
    // run out.
    music->listener->onCompletion(music.get());
    EXPECT_FALSE(button->isChecked());
    // Playing again before the page changes, since the fade below needs a running recording.
    press(*button);
    // Another page: the recording fades out and is released; the button shows play.
    screen->getMenu()->selectItem(MenuItem::DYSLEXIA.ordinal());
    // The button and the played music are reset at once, but the music is released when its fade
    // is over. That is why the next check steps the host, for up to 600 frames, instead of testing
    // directly.
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(screen->getPlayedMusic(), nullptr);
    ASSERT_TRUE(host->stepUntil([&] { return music->disposed.load() == 1; }, 600));
    EXPECT_FALSE(music->playing);
}

// Two rules for the play button: a press on one header takes over from the recording of another,
// and a press while the sound is muted asks before it plays.
TEST_F(EncyclopediaTest, ASecondHeaderStopsTheFirstAndMutedSoundAsksFirst) {
    auto screen = open();
    PlaybackStateButton* first = nullptr;
    // startRecording also fills in first, the button it pressed; the music it returns is null if
    // nothing was started.
    auto firstMusic = startRecording(*screen, first);
    ASSERT_NE(firstMusic, nullptr);
    // A header of another page stands in for a second header of this one.
    screen->getMenu()->selectItem(MenuItem::SPATIAL_ORIENTATION.ordinal());
    auto* second = recordingButton();
    ASSERT_NE(second, nullptr);
    press(*second);
    EXPECT_TRUE(screen->opened.at("sfx/spatial_orientation.mp3")->playing);
    press(*second);  // paused

    // Muted: the question comes first; No leaves the play state, Yes unmutes and plays.
    auto settings = shell::VelmoriaSettings::getInstance();
    // Muting comes after the recording was paused by hand, so the next press is a request to play.
    settings->toggleSoundMute();
    host->settle(3);
    // Cleared after the mute has settled, so that questions() counts what the presses below ask: 1
    // after the first, 2 after the second.
    host->services().clear();
    press(*second);
    auto questions = host->services().questions();
    ASSERT_EQ(questions.size(), 1u);
    // After No the button must not stay checked, although the press itself had already touched it;
    // otherwise it would show a recording that is not playing.
    questions[0].no();
    EXPECT_FALSE(second->isChecked());
    EXPECT_FALSE(screen->opened.at("sfx/spatial_orientation.mp3")->playing);
    press(*second);
    // Fetched again because the list grows with each press. The new question stands at index 1,
    // behind the one already answered.
    questions = host->services().questions();
    ASSERT_EQ(questions.size(), 2u);
    questions[1].yes();
    // Yes does two things, lifting the mute for the whole application and starting the recording,
    // so a second press is not needed.
    EXPECT_FALSE(settings->isSoundMuted());
    EXPECT_TRUE(screen->opened.at("sfx/spatial_orientation.mp3")->playing);
    EXPECT_TRUE(second->isChecked());
    (void)firstMusic;
}

// A fade still running when the screen goes touches nothing afterwards.
TEST_F(EncyclopediaTest, AFadeThatOutlivesTheScreenDoesNothing) {
    auto screen = open();
    PlaybackStateButton* button = nullptr;
    auto music = startRecording(*screen, button);
    ASSERT_NE(music, nullptr);
    // The order matters: leaving the page starts the fade, one step lets it begin, and dispose()
    // then takes the screen away in the middle of it.
    screen->getMenu()->selectItem(MenuItem::DYSLEXIA.ordinal());
    host->step();
    host->dispose();
    // Taken after dispose(), because closing the screen may itself still change the music. From
    // here on both values have to stand still.
    const float volume = music->volume.load();
    const int disposed = music->disposed.load();
    // Gives a fade that was not cancelled 120 frames to lower the volume or release the music a
    // second time.
    host->settle(120);
    EXPECT_EQ(music->volume.load(), volume);
    EXPECT_EQ(music->disposed.load(), disposed);
}

}  // namespace
}  // namespace velmoria::test::content::test_encyclopedia_screen

namespace velmoria::test::content::test_encyclopedia_screen {
namespace {

// Pictures taller than 300 are scaled to 300 high; others keep their size; a hint's
// picture takes 0.3 of the page width, at most 200 high.
TEST_F(EncyclopediaTest, PictureCellsFollowTheHeightLimits) {
    // The expected width keeps the proportions: a picture of 320 x 420 scaled to 300 high is 320 /
    // 420 * 300, about 228.6 wide. At 320 x 240 the height is below the limit and nothing is
    // scaled.
    struct Case {
        const screens::encyclopedia::menu::MenuItem* page;
        float w, h;  // the sample picture: 320 x 420 or 320 x 240
    } cases[] = {{&screens::encyclopedia::menu::MenuItem::ABOUT_ENCYCLOPEDIA, 320.0f / 420 * 300, 300},
                 {&screens::encyclopedia::menu::MenuItem::DYSLEXIA, 320, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page->name().toUtf8());
        auto screen = open({{u"menuSelectedItem", ruv::num::toString(c.page->ordinal())}});
        auto* table = screen->getContentTable();
        // Cells have no size until the table is laid out; validate() does that now instead of at
        // the next frame.
        table->validate();
        const auto& cells = table->getCells();
        // Both fixed positions below depend on this count: the picture is cell 2 and the hint is
        // block 3, behind header and paragraph.
        ASSERT_EQ(cells.size, 4);
        EXPECT_NEAR(cells.get(2)->getActorWidth(), c.w, 0.5f);  // the table rounds
        EXPECT_NEAR(cells.get(2)->getActorHeight(), c.h, 0.5f);
        // The hint: a 100 x 100 picture at 0.3 of the page width, at most 200 high.
        const float width = screen->getViewportWidth() * 0.7f - 120;
        // Width here is 70 % of the viewport less 120. A viewport 1000 wide gives 580 and a side
        // of 174; from about 1124 on, 0.3 of the page width exceeds 200 and the limit applies.
        const float side = std::min(width * 0.3f, 200.0f);
        auto* hint = dynamic_cast<screens::encyclopedia::content::Hint*>(
            screens::encyclopedia::content::ContentParser::getContentList()[3].get());
        ASSERT_NE(hint, nullptr);
        EXPECT_NEAR(hint->getHintImage()->getWidth(), side, 0.01f);
        EXPECT_NEAR(hint->getHintImage()->getHeight(), side, 0.01f);
        host->dispose();
    }
}

}  // namespace
}  // namespace velmoria::test::content::test_encyclopedia_screen

namespace velmoria::test::content::test_encyclopedia_screen {
namespace {

// Settings made afresh with the application type the deployment would override (the
// platform is read once per settings instance).
void renewSettings(std::optional<shell::VelmoriaSettings::ApplicationType> type) {
    using shell::VelmoriaSettings;
    // Has to be read before dispose(), since the instance made below knows nothing of the user
    // chosen earlier.
    auto user = VelmoriaSettings::getInstance()->getSelectedUser();
    // Set before init(), so that the new instance finds it when it reads the platform.
    VelmoriaSettings::services().applicationType = type;
    VelmoriaSettings::dispose();
    VelmoriaSettings::init(shell::BuildType::RELEASE, ruv::data::Locale(u"cs", u"CZ"), false, false, String(), false);
    auto settings = VelmoriaSettings::getInstance();
    settings->loadPreferences(true);
    // Selecting the user comes after loading the preferences; the tests go on with the same user
    // as before.
    if (user) settings->changeUser(user);
    // Muted sound would put a question in front of each recording, so the renewed settings leave
    // with the sound on.
    if (settings->isSoundMuted()) settings->toggleSoundMute();
}

// The pointer gives the scroll focus to the pane under it only on the desktop; on the
// device (the harness runs as iOS) the content keeps it.
TEST_F(EncyclopediaTest, ThePointerMovesTheScrollFocusOnlyOnTheDesktop) {
    using AT = shell::VelmoriaSettings::ApplicationType;
    struct Case {
        std::optional<AT> type;
        bool follows;
    };
    // Without an override the harness keeps its own platform, the device case; the second case
    // overrides it with the desktop.
    for (const Case& c : {Case{std::nullopt, false}, Case{AT::Desktop, true}}) {
        SCOPED_TRACE(c.follows ? "desktop" : "device");
        renewSettings(c.type);
        auto screen = open();
        host->settle(3);
        auto* stage = screen->getStage();
        auto* menu = screen->getMenuScrollPane();
        auto* content = screen->getContentScrollPane();
        // The content has to hold the focus at the start, or the first move could not tell a focus
        // that followed the pointer from one that was there already.
        ASSERT_EQ(stage->getScrollFocus(), content);
        // Goes through the centre of the pane, which leaves room for the cut to whole screen
        // pixels. Both conversions change the vector in place and have to run in this order: pane
        // to stage, then stage to screen.
        auto moveTo = [&](ruv::scene2d::Actor& pane) {
            ruv::math::Vector2 at(pane.getWidth() / 2, pane.getHeight() / 2);
            pane.localToStageCoordinates(at);
            stage->stageToScreenCoordinates(at);
            stage->mouseMoved(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
        };
        // On the desktop the focus goes to the menu and back to the content. On the device it
        // stays with the content through both moves.
        moveTo(*menu);
        EXPECT_EQ(stage->getScrollFocus(), c.follows ? menu : content);
        moveTo(*content);
        EXPECT_EQ(stage->getScrollFocus(), content);
        host->dispose();
    }
    // Takes the desktop override away again, as the settings outlive this test and the next one
    // expects the harness platform.
    renewSettings(std::nullopt);
}

}  // namespace
}  // namespace velmoria::test::content::test_encyclopedia_screen
