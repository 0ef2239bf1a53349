// Game pages on the harness: the page folder, the stored difficulty shown silently,
// choices stored at once, the locked bonus snapping back to hard, the start button,
// the rank progress and the new-game label.
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/scene2d/Group.h"
#include "tests/office/office_test_support.h"

namespace velmoria::office_test::test_game_page {
namespace {

using screens::gamemenu::GamePageGroup;
using screens::gamemenu::GamePageScreen;
using Difficulty = model::definitions::GameDifficulty;
using Game = framework::GameDefinition;

// A page that keeps the shared sounds it was asked to play.
class RecordingPage : public GamePageScreen {
public:
    explicit RecordingPage(const Game& game)
        : GamePageScreen(Ref<Game>(const_cast<Game*>(&game)), loader::AssetsStorageType::INTERNAL) {}
    // The name is noted before the base class handles it, so the list keeps the order of the
    // requests and the page otherwise behaves as usual.
    void playCommonSound(const String& name) override {
        played.push_back(name.toUtf8());
        GamePageScreen::playCommonSound(name);
    }
    std::vector<std::string> played;
};

// SetUp calls this before each test, but the class is entered under its name only once in a
// process, hence the once flag.
void registerRecordingPage() {
    static std::once_flag once;
    std::call_once(once, [] {
        ruv::utils::reflect::define<RecordingPage>(u"test.office.RecordingPage").base<GamePageScreen>();
    });
}

class GamePageTest : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        registerRecordingPage();
    }
    void TearDown() override {
        // The dialog factory was set up on the page's stage, so it is let go before the base class
        // takes down the rest.
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        OfficeTest::TearDown();
    }
    // Makes a new page and ties the dialog factory to that page's stage before the page is shown,
    // so that a dialog opened from it lands on the right stage. The dispose first matters to tests
    // that open several pages in a row. If the page does not show, the test is marked failed but
    // the page is still returned.
    Ref<RecordingPage> open(const Game& game = Game::ON_THE_TRAIL) {
        page = make<RecordingPage>(game);
        ui::VelmoriaComponentDialogFactory::disposeInstance();
        ui::VelmoriaComponentDialogFactory::init(page->getStage());
        EXPECT_TRUE(host->showVisible(page, 3000));
        return page;
    }
    GamePageGroup& group() { return *page->getPageGroup(); }
    int64_t uid() const { return *user->getId(); }
    // One line of "game:difficulty" for each setting the user has, or an empty string for none.
    // Tests compare the whole text, so a stray row for another game fails them too.
    std::string stored() {
        return sql("SELECT game_number || ':' || difficulty_number FROM user_difficulty_setting WHERE user_id = " +
                   std::to_string(uid()) + ";");
    }
    std::string trail(int difficulty) {
        return std::to_string(Game::ON_THE_TRAIL.getGameNumber()) + ":" + std::to_string(difficulty) + "\n";
    }
    // The thumb the knob shows.
    int32_t shownThumb() {
        // Gives the index of the single visible thumb, which equals the step from 0 to 3. It gives
        // -1 when none is visible and -2 when more than one is, so neither can pass for a real
        // step.
        auto& children = group().getDiffStack()->getChildren();
        int32_t shown = -1;
        for (int32_t i = 0; i < children.size; ++i)
            if (children.get(i)->isVisible()) shown = shown == -1 ? i : -2;
        return shown;
    }
    // A missing actor ends only this helper, not the calling test, which goes on with the failure
    // recorded.
    void tapActor(const char16_t* name) {
        auto* actor = group().findActor(String(name));
        ASSERT_NE(actor, nullptr) << String(name).toUtf8();
        const auto at = centreOf(*actor);
        tap(*page->getStage(), at.x, at.y);
    }
    // Drags the knob from its centre to the x of a step's snap point, then lets go.
    void dragKnobTo(int32_t step) {
        auto& stage = *page->getStage();
        auto* knob = group().getDiffStack();
        const auto from = centreOf(*knob);
        // The snap point is the knob's left edge in the group's coordinates. Half the knob's width
        // turns it into a centre, and the group's x turns it into a stage position: a snap point
        // of 200, a knob 40 wide and a group at 100 give 320. The y is the knob's own, so the drag
        // is level.
        ruv::math::Vector2 to(group().getSnapPointPosition(step) + knob->getWidth() / 2, knob->getHeight() / 2);
        to.y = from.y;
        to.x += group().getX();
        const auto a = toScreen(stage, from.x, from.y);
        const auto b = toScreen(stage, to.x, to.y);
        stage.touchDown(static_cast<int32_t>(a.x), static_cast<int32_t>(a.y), 0, 0);
        // Four moves at a quarter, half, three quarters and the full way. The last one reaches the
        // target before the release, so the switch hears of the final step while still being
        // dragged.
        for (int i = 1; i <= 4; ++i) {
            const float f = static_cast<float>(i) / 4;
            stage.touchDragged(static_cast<int32_t>(a.x + (b.x - a.x) * f), static_cast<int32_t>(a.y), 0);
        }
        stage.touchUp(static_cast<int32_t>(b.x), static_cast<int32_t>(b.y), 0, 0);
    }
    // Ten such games unlock the bonus and nine do not. Each gets its own value, 10000 apart
    // (1000000, 1010000 and so on), so no two are stored alike.
    void storeHardGames(int count) {
        for (int i = 0; i < count; ++i)
            storeGame(model::definitions::GameDefinition::ON_THE_TRAIL, Difficulty::HARD, 1000000 + i * 10000,
                      model::definitions::GameResultDefinition::THREE_STAR);
    }

    // The page opened last; the helpers above work on it, so open() must come before them.
    Ref<RecordingPage> page;
};

TEST_F(GamePageTest, EachGameHasItsFolderAndTheTrailKeepsItsSpelling) {
    // Equal counts together with a path for each game in the loop below mean that a newly added
    // game needs a folder entry as well.
    EXPECT_EQ(GamePageScreen::GamePageDefinition::values().size(), Game::values().size());
    for (const Game* game : Game::values())
        EXPECT_FALSE(GamePageScreen::GamePageDefinition::getGamePagePathForGameDefinition(game).isEmpty())
            << game->name().toUtf8();
    EXPECT_TRUE(GamePageScreen::GamePageDefinition::getGamePagePathForGameDefinition(nullptr).isNull());
    open();
    // The folder says "trial" where the game's constant says TRAIL. This is the exact path the
    // page uses, so tidying the spelling on one side alone breaks the check.
    EXPECT_EQ(page->getScreenAssetsPath(), String(u"screen/onthetrialpage/"));
    // Pages of one game are one screen; of two games, two.
    auto same = make<GamePageScreen>(Ref<Game>(const_cast<Game*>(&Game::ON_THE_TRAIL)));
    auto other = make<GamePageScreen>(Ref<Game>(const_cast<Game*>(&Game::ROBBERY)));
    EXPECT_TRUE(same->equals(make<GamePageScreen>(Ref<Game>(const_cast<Game*>(&Game::ON_THE_TRAIL))).get()));
    EXPECT_FALSE(same->equals(other.get()));
}

TEST_F(GamePageTest, TheKnobShowsTheStoredStepSilentlyAndWritesNothing) {
    struct Case {
        std::optional<int> stored;
        int32_t step;
    };
    // A stored difficulty n stands at step n - 1: 2 at step 1, 3 at step 2. With nothing stored
    // the knob stands at step 0.
    for (const Case& c : {Case{std::nullopt, 0}, Case{2, 1}, Case{3, 2}}) {
        // The page of the round before goes first, then the settings are cleared and set, and only
        // then is the next page built, which reads them.
        host->dispose();
        host->settle(2);
        sql("DELETE FROM user_difficulty_setting;");
        if (c.stored) model::db::UserDifficultySettingsDAO::saveSettingsForUser(uid(), Game::ON_THE_TRAIL.getGameNumber(), *c.stored);
        // Taken before the page opens. In the first round it is empty, so a page that saved its
        // default step on opening would be caught.
        const std::string before = stored();
        open();
        host->settle(5);
        EXPECT_FLOAT_EQ(group().getDiffStack()->getX(), group().getSnapPointPosition(c.step)) << c.step;
        EXPECT_EQ(shownThumb(), c.step);
        EXPECT_TRUE(page->played.empty()) << "no step sound while the page is built";
        EXPECT_EQ(stored(), before) << "nothing written";
    }
}

TEST_F(GamePageTest, TappingAStepMovesOnceSoundsByTheOldStepAndStores) {
    open();
    // Nothing is stored, so the knob starts at step 0. The jump goes straight to hard, yet the
    // sound is 1_2: it is named after the old difficulty and its neighbour on the way, not after
    // the target. From hard to medium it is 3_2.
    tapActor(u"difficulty button hard");
    host->settle(5);
    EXPECT_EQ(page->played, std::vector<std::string>{"sfx/step_1_2.mp3"});
    EXPECT_EQ(stored(), trail(3));
    EXPECT_EQ(shownThumb(), 2);
    page->played.clear();
    tapActor(u"difficulty button medium");
    host->settle(5);
    EXPECT_EQ(page->played, std::vector<std::string>{"sfx/step_3_2.mp3"});
    EXPECT_EQ(stored(), trail(2));
}

TEST_F(GamePageTest, ALockedBonusSnapsBackToHardStoresHardAndExplainsOnce) {
    struct Case {
        int hardGames;
        bool unlocked;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        host->dispose();
        host->settle(2);
        // Without this the second round would count 19 games instead of 10 and no longer test the
        // exact limit.
        sql("DELETE FROM game_score; DELETE FROM game; DELETE FROM user_difficulty_setting;");
        storeHardGames(c.hardGames);
        // Hard is stored so that the knob starts next to the bonus and the first sound must be
        // 3_4.
        model::db::UserDifficultySettingsDAO::saveSettingsForUser(uid(), Game::ON_THE_TRAIL.getGameNumber(), 3);
        open();
        ASSERT_EQ(group().isBonusDifficultyUnlocked(), c.unlocked) << c.hardGames;
        EXPECT_EQ(group().getBonusLabel()->getVelmoriaLabelStyle().getColor() == GamePageGroup::LOCKED_BONUS_COLOR, !c.unlocked);
        dragKnobTo(3);
        host->settle(60);  // the release's glide runs out
        // Only the first sound is checked here; the test leaves open whether others follow.
        EXPECT_EQ(page->played.front(), "sfx/step_3_4.mp3") << c.hardGames;
        if (c.unlocked) {
            EXPECT_EQ(stored(), trail(4));
            EXPECT_FLOAT_EQ(group().getDiffStack()->getX(), group().getSnapPointPosition(3));
            EXPECT_EQ(group().getBonusDialogsShown(), 0);
            continue;
        }
        EXPECT_EQ(stored(), trail(3)) << "bonus is never stored while locked";
        EXPECT_FLOAT_EQ(group().getDiffStack()->getX(), group().getSnapPointPosition(2)) << "the knob stands at hard";
        EXPECT_EQ(shownThumb(), 2);
        EXPECT_EQ(group().getBonusDialogsShown(), 1);
        ASSERT_NE(group().getBonusDifficultyLockedDialog(), nullptr);
        EXPECT_EQ(group().getBonusDifficultyLockedDialog()->getName(),
                  String(GamePageGroup::BONUS_DIFFICULTY_LOCKED_DIALOG_NAME));
        // The first dialog has not been closed, so this second try meets it still open.
        dragKnobTo(3);
        host->settle(60);
        EXPECT_EQ(group().getBonusDialogsShown(), 1) << "no second dialog while one is open";
        EXPECT_EQ(stored(), trail(3));
    }
}

// A release that finds the knob nearest the locked bonus (its last drag report was
// hard): the switch queues its glide to the bonus point before it reports the step.
TEST_F(GamePageTest, AReleaseOnTheLockedBonusEndsOnHardAndNeverStoresBonus) {
    storeHardGames(9);
    model::db::UserDifficultySettingsDAO::saveSettingsForUser(uid(), Game::ON_THE_TRAIL.getGameNumber(), 3);
    open();
    auto* knob = group().getDiffStack();
    // Setting x directly moves the knob without a drag, so the switch still takes hard as its last
    // step. Three units short of the bonus point, the tap's release then finds the bonus nearest.
    knob->setX(group().getSnapPointPosition(3) - 3);
    const auto at = centreOf(*knob);
    tap(*page->getStage(), at.x, at.y);
    // The glide to the bonus point must run out before the checks, or they could see the knob on
    // its way.
    host->settle(60);
    EXPECT_EQ(page->played, std::vector<std::string>{"sfx/step_3_4.mp3"});
    EXPECT_EQ(stored(), trail(3)) << "bonus is never stored while locked";
    EXPECT_FLOAT_EQ(knob->getX(), group().getSnapPointPosition(2)) << "after the queued frames the knob is at hard";
    EXPECT_EQ(shownThumb(), 2);
    EXPECT_EQ(group().getBonusDialogsShown(), 1);
}

TEST_F(GamePageTest, StartProgressAndNewGameLabel) {
    {
        // The block ends before the page opens, so the lock is not held while the page asks for
        // its progress. The text "5/9" expected below agrees with 14 - 9 = 5 done out of 18 - 9 =
        // 9.
        std::lock_guard lk(ranksService->lock);
        ranksService->progress[Game::ON_THE_TRAIL.getGameNumber()] = {9, 14, 18};
    }
    // Set before the page opens, since the label is looked for right after. Games are told apart
    // by address, which works because each is a single shared object.
    screens::gamemenu::RankQueries::setNewGameCheck(
        [](const model::User&, const Game& game) { return &game == &Game::ON_THE_TRAIL; });
    open();
    EXPECT_EQ(group().getProgressLabel()->getText().toString(), String(u"5/9"));
    auto* label = group().findActor(String(GamePageGroup::NEW_GAME_LABEL_NAME));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getX(), group().getProgressLabel()->getX() + group().getProgressLabel()->getWidth());

    tapActor(GamePageGroup::START_BUTTON);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<TrailGameStandIn>());

    // Forgets the change to the game, so that the wait below counts only what the bar causes.
    changes->clear();
    // Two taps in a row, before any frame is awaited, stand for an impatient double tap. The extra
    // 20 frames after the first change give a second one time to show up before they are counted.
    tapActor(GamePageGroup::PROGRESS_BAR_NAME);
    tapActor(GamePageGroup::PROGRESS_BAR_NAME);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 300));
    host->settle(20);
    EXPECT_EQ(changesTo(ruv::Class::of<ProfileStandIn>()), 1u) << "the bar opens the profile once";

    // Another game is not new: no label.
    host->dispose();
    host->settle(2);
    // The check set above answers yes for the trail game only, so this page must come up without
    // the label.
    open(Game::ROBBERY);
    EXPECT_EQ(group().findActor(String(GamePageGroup::NEW_GAME_LABEL_NAME)), nullptr);
}

TEST_F(GamePageTest, TheIntroPlaysOneSecondAfterThePageIsBuilt) {
    open();
    EXPECT_EQ(page->getOpenMusicCount(), 0u);
    // At 60 frames a second these 30 frames are half a second and the 40 below bring it to about
    // 1.17, so the start has to fall between the last two checks.
    host->settle(30);
    EXPECT_EQ(page->getOpenMusicCount(), 0u);
    host->settle(40);
    EXPECT_EQ(page->getOpenMusicCount(), 1u);
}

}  // namespace
}  // namespace velmoria::office_test::test_game_page
