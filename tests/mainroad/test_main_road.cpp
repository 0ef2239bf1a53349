// The main road: the whole product on the headless harness as a child meets it, with
// touches on the view where a finger goes: an empty home, the bundled pack unpacked,
// the new-profile story and form (the signature drawn by a finger), the office, the wall
// of games, the dark house's page, its tutorial and then its easy house solved card by
// card to the result dialog, the hall of fame and the profile, the logout; then the whole
// application torn down and a new one started in this process on the same home, where
// the profile, the finished games and their stars are found again, through the product
// and in the database file read by the sqlite3 tool.
#include "tests/tour/tour_support.h"

#include "tests/support/DarkHousePlan.h"
#include "tests/support/ScenarioRecorder.h"

#include "app/framework/result/GameResultServices.h"
#include "app/menu/menu/main/MainMenu.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/screen/profile/ProfileScreen.h"
#include "app/model/db/GameDAO.h"
#include "app/ranks/UserRank.h"
#include "app/ranks/halloffame/HallOfFameScreen.h"
#include "tests/model_db/DbTestSupport.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/createuser/form/SignatureInputPane.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "engine/scene2d/InputEvent.h"
#include "platform/input/Input.h"

#include <cstdio>
#include <iostream>

namespace velmoria::mainroad {
namespace {

using namespace velmoria::tour;
using ruv::make;
using ruv::Ref;
using ruv::String;
namespace fs = std::filesystem;

class MainRoad : public TourTest {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmoria_mainroad_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home = pattern;
    }
    void TearDown() override {
        TourTest::TearDown();
        std::error_code ec;
        fs::remove_all(home, ec);
    }


    template <class S>
    S* current() { return dynamic_cast<S*>(app::VelmoriaApplication::getActualScreen().get()); }
    ruv::scene2d::Stage& screenStage() { return *app::VelmoriaApplication::getActualScreen()->getStage(); }

    // Finds a named actor on the application's stage (menus, dialogs) or the screen's.
    ruv::scene2d::Actor* named(const String& name) {
        if (auto* a = app::VelmoriaApplication::getStage()->getRoot()->findActor(name)) return a;
        auto screen = app::VelmoriaApplication::getActualScreen();
        if (screen && screen->getStage()) return screen->getStage()->getRoot()->findActor(name);
        return nullptr;
    }
    // Where a point of the actor's stage is on the view, in points.
    ruv::math::Vector2 onView(ruv::scene2d::Actor& actor, float x, float y) {
        ruv::math::Vector2 p(x, y);
        actor.localToStageCoordinates(p);
        actor.getStage()->stageToScreenCoordinates(p);
        return p;
    }
    // A finger on the glass: down, held a frame, up.
    void tap(ruv::scene2d::Actor& actor) {
        const auto p = onView(actor, actor.getWidth() / 2, actor.getHeight() / 2);
        harness->touch(platform::input::TouchPhase::Began, p.x, p.y);
        stepOnce();
        harness->touch(platform::input::TouchPhase::Ended, p.x, p.y);
        stepOnce();
    }
    static void buttonsIn(ruv::scene2d::Actor& root, std::vector<ui::StandardVelmoriaButton*>& out) {
        if (auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(&root)) out.push_back(button);
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&root))
            for (int32_t i = 0; i < group->getChildren().size; i++) buttonsIn(*group->getChildren().get(i), out);
    }
    // Answers yes to a question on the application's stage.
    void answerYes() {
        const String yes = loader::ApplicationTextManager::getInstance().getText(String(u"system_yes"));
        if (auto* button = test::buttonLabelled(*app::VelmoriaApplication::getStage()->getRoot(), yes))
            if (button->isEnabled() && reachable(*button)) tap(*button);
    }
    // Whether a point of the stage is on the view.
    bool visible(ruv::scene2d::Stage& stage, float x, float y) {
        ruv::math::Vector2 p(x, y);
        stage.stageToScreenCoordinates(p);
        auto* g = ruv::backend::Ruv::graphics;
        return p.x >= 1 && p.y >= 1 && p.x < g->getWidth() - 1 && p.y < g->getHeight() - 1;
    }
    // Whether a finger at the actor's middle would reach it: on the view, not covered.
    bool reachable(ruv::scene2d::Actor& actor) {
        if (!actor.getStage()) return false;
        ruv::math::Vector2 c(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(c);
        const auto p = onView(actor, actor.getWidth() / 2, actor.getHeight() / 2);
        auto* g = ruv::backend::Ruv::graphics;
        if (p.x < 0 || p.y < 0 || p.x >= g->getWidth() || p.y >= g->getHeight()) return false;
        for (auto* hit = actor.getStage()->hit(c.x, c.y, true); hit; hit = hit->getParent())
            if (hit == &actor) return true;
        return false;
    }
    // Waits until the named actor can be reached, then taps it.
    bool tapNamed(const String& name, int frames = 600) {
        ruv::scene2d::Actor* a = nullptr;
        if (!stepUntil([&] { return (a = named(name)) != nullptr && reachable(*a); }, frames)) return false;
        tap(*a);
        return true;
    }
    // A finger drawn along the points given (the actor's own coordinates).
    void stroke(ruv::scene2d::Actor& actor, const std::vector<ruv::math::Vector2>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            const auto p = onView(actor, points[i].x, points[i].y);
            const auto phase = i == 0 ? platform::input::TouchPhase::Began
                               : i + 1 == points.size() ? platform::input::TouchPhase::Ended
                                                        : platform::input::TouchPhase::Moved;
            harness->touch(phase, p.x, p.y);
            stepOnce();
        }
    }
    bool settle(const ruv::Class& screen, int frames = 3000) {
        return stepUntil([&] {
            pressPreloaderButton();
            return settledOn(&screen);
        }, frames);
    }


    // A finger carries a dark house card from the palette onto the strip's next place.
    void carry(in_the_darkness::DaZozUvodudadGame& game, const test::darkhouse::Card& type) {
        ui::ActionsStripWidget& strip = *game.getActionsStripWidget();
        const size_t before = strip.getSelectedActions().size();
        strip.displaySelectedActions(static_cast<int32_t>(before));
        step(30);
        ui::actionwidget::Action* card = nullptr;
        for (const auto& c : game.getActionsWidget()->getAction())
            if (c->getActionNumber() == type.getActionNumber()) card = c.get();
        ASSERT_NE(card, nullptr) << type.name().toUtf8();
        ASSERT_TRUE(stepUntil([&] { return card->isClickable(); }, 120)) << type.name().toUtf8();
        ruv::scene2d::Actor& field = *strip.getNextActionField();
        const auto from = onView(*card, card->getWidth() / 2, card->getHeight() / 2);
        const auto to = onView(field, field.getWidth() / 2, field.getHeight() / 2);
        harness->touch(platform::input::TouchPhase::Began, from.x, from.y);
        stepOnce();
        for (int i = 1; i <= 6; ++i) {
            harness->touch(platform::input::TouchPhase::Moved, from.x + (to.x - from.x) * float(i) / 6,
                           from.y + (to.y - from.y) * float(i) / 6);
            stepOnce();
        }
        step(20);
        harness->touch(platform::input::TouchPhase::Ended, to.x, to.y);
        ASSERT_TRUE(stepUntil([&] { return strip.getSelectedActions().size() == before + 1; }, 60))
            << "card " << type.name().toUtf8() << " at " << before;
        step(20);
    }

    // From the game page: the start button, the preloader, the house solved card by card,
    // the start pressed, and the result dialog left with its finish button.
    void playDarkHouse(const model::definitions::GameDifficulty& expected, int32_t stars) {
        SCOPED_TRACE(expected.name().toUtf8());
        auto steps = test::ScenarioRecorder::start();
        ASSERT_TRUE(tapNamed(String(screens::gamemenu::GamePageGroup::START_BUTTON)));
        const ruv::Class& gameClass = ruv::Class::of<in_the_darkness::DaZozUvodudadGame>();
        ASSERT_TRUE(settle(gameClass)) << "the dark house";
        auto* game = current<in_the_darkness::DaZozUvodudadGame>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(stepUntil([&] { return steps->has(in_the_darkness::DaZozUvodudadGame::EVENT_SHOW_ANIMATION_FINISHED); },
                              600));
        EXPECT_EQ(&game->getGameDifficulty(), &expected);
        step(40);
        const std::vector<const test::darkhouse::Card*> cards = test::darkhouse::plan(*game);
        ASSERT_FALSE(cards.empty());
        for (const auto* card : cards) ASSERT_NO_FATAL_FAILURE(carry(*game, *card));
        ASSERT_TRUE(game->getStartButton()->isEnabled());
        tap(*game->getStartButton());
        ASSERT_TRUE(game->isSequenceStarted());
        ASSERT_TRUE(stepUntil([&] { return game->isGameFinished(); }, 60 * 30 + 60 * int32_t(cards.size())));
        ASSERT_TRUE(stepUntil([&] { return steps->has(framework::GameResultServices::EVENT_VICTORY_DIALOG_READY); }, 600));
        if (stars > 0) {
            ASSERT_NE(game->getGameResult(), nullptr);
            EXPECT_EQ(game->getGameResult()->getStarCount(), stars);
        }
        steps->stop();
        auto services = ruv::dynamicRef<framework::GameResultServices>(framework::GameServices::current());
        ASSERT_TRUE(services);
        ASSERT_TRUE(stepUntil([&] { return services->areButtonsEnabled(); }, 1200)) << "the result dialog's buttons";
        // Trophies won show their dialogs over the result; each is closed by the back key.
        // The dialog's two buttons: finish, then play again.
        ui::StandardVelmoriaButton* finish = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            auto* dialog = named(String(framework::GameResultServices::VICTORY_DIALOG_NAME));
            std::vector<ui::StandardVelmoriaButton*> buttons;
            if (dialog) buttonsIn(*dialog, buttons);
            finish = buttons.size() == 2 ? buttons[0] : nullptr;
            return finish && reachable(*finish);
        }, 1200)) << "the finish button";
        EXPECT_EQ(finish->getLabel().getText().toString(), String(u"Hotovo"));
        for (const auto& trophy : services->getNewTrophies()) newTrophies.push_back(trophy->name());
        tap(*finish);
        ASSERT_TRUE(settle(*ruv::Class::forName(screens::GAME_PAGE_SCREEN))) << "back on the game page";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }


    // A finger on an object of the office picture: the middle of its painted area that
    // the view shows, as the office's own listener (on the group that holds the
    // picture) reads touches.
    void tapOffice(screens::gamemenu::OfficeObject object) {
        auto* officeScreen = current<screens::gamemenu::OfficeMenuScreen>();
        ASSERT_NE(officeScreen, nullptr);
        ruv::scene2d::Actor* picture = nullptr;
        ruv::math::Vector2 middle(float(ruv::backend::Ruv::graphics->getWidth()) / 2,
                                  float(ruv::backend::Ruv::graphics->getHeight()) / 2);
        screenStage().screenToStageCoordinates(middle);
        for (auto* h = screenStage().hit(middle.x, middle.y, true); h && !picture; h = h->getParent())
            if (h->getListeners().size > 0) picture = h;
        ASSERT_NE(picture, nullptr) << "the office's listener";
        const float sw = officeScreen->getSceneWidth(), sh = officeScreen->getSceneOuterHeight();
        float sx = 0, sy = 0;
        int n = 0;
        for (float y = 0; y < sh; y += sh / 60)
            for (float x = 0; x < sw; x += sw / 60) {
                ruv::math::Vector2 p(x, y);
                picture->localToStageCoordinates(p);
                if (officeScreen->getTouchedObject(x, y) == object && visible(screenStage(), p.x, p.y)) {
                    sx += p.x;
                    sy += p.y;
                    ++n;
                }
            }
        ASSERT_GT(n, 0) << "the object is on the view";
        ruv::math::Vector2 p(sx / float(n), sy / float(n));
        screenStage().stageToScreenCoordinates(p);
        harness->touch(platform::input::TouchPhase::Began, p.x, p.y);
        stepOnce();
        harness->touch(platform::input::TouchPhase::Ended, p.x, p.y);
        stepOnce();
    }
    // The back button in the corner of the application.
    void back(const ruv::Class& to) {
        ASSERT_TRUE(tapNamed(String(u"back button name")));
        ASSERT_TRUE(settle(to)) << to.getName().toUtf8();
    }
    std::string cli(const std::string& sql) { return velmoria::test::sqliteCli(db, sql); }

    void dump(ruv::scene2d::Actor& actor, int depth = 0) {
        if (!actor.getName().isEmpty())
            std::cerr << std::string(size_t(depth) * 2, ' ') << actor.getName().toUtf8() << " ("
                      << actor.getClass().getName().toUtf8() << ")" << (actor.isVisible() ? "" : " hidden") << "\n";
        if (auto* g = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < g->getChildren().size; ++i) dump(*g->getChildren().get(i), depth + 1);
    }

    std::string home, db;
    std::vector<String> newTrophies;
};

TEST_F(MainRoad, FromAnEmptyHomeThroughAGameToASecondStart) {
    using namespace velmoria::menu::createuser;
    ASSERT_NO_FATAL_FAILURE(launch(ruv::data::Locale(u"cs", u"CZ"), home));
    const fs::path assets = fs::path(home) / "Library/local/.velmoria/assets";
    EXPECT_TRUE(fs::is_directory(assets / "game/dazozuvodudad")) << "the bundled pack unpacked into the home";
    db = (fs::path(home) / "Library/local/.velmoria/data/velmoria.db").string();
    ASSERT_TRUE(fs::exists(db));
    EXPECT_EQ(app::VelmoriaApplication::getActualScreenClass(), ruv::Class::forName(screens::LOADER_SCREEN));

    // No profile yet: the login offers a new one, and the story begins.
    ASSERT_TRUE(tapNamed(String(menu::UserMenu::NEW_USER_BUTTON)));
    ASSERT_TRUE(settle(ruv::Class::of<PanoramaScreen>())) << "the new-profile story";
    auto* story = current<PanoramaScreen>();
    ASSERT_NE(story, nullptr);
    const float W = story->getStage()->getWidth();
    story->balconyClicked(0.5f * W, 0.2f * W);
    step(200);
    story->spreadDown(0, 0.4f * W);
    story->spreadDown(1, 0.6f * W);
    story->spreadDragged(1, 0.75f * W);
    ASSERT_TRUE(story->isNewspapersOpened());
    story->articleTapped(PanoramaScreen::Article::DETECTIVE_ARTICLE);
    step(30);
    story->bubbleTouched(true, true);
    story->detailDialogTouched(PanoramaScreen::Article::DETECTIVE_ARTICLE);
    step(60);
    for (int i = 0; i < 3; ++i) story->knock(100, 100);
    step(200);
    ASSERT_TRUE(story->isOfficeShown());
    for (int n = 1; n <= 4; ++n) {
        step(10);
        EXPECT_TRUE(story->officeBubbleTouched(n)) << n;
    }
    ASSERT_TRUE(settle(ruv::Class::of<FormScreen>())) << "the form";
    auto* form = current<FormScreen>();
    ASSERT_NE(form, nullptr);
    step(30);
    form->showMugshotDialog();
    step(5);
    form->chooseAvatar(model::definitions::UserAvatarDefinition::AVATAR_7);
    form->showAlternativeTextField();
    form->getAlternativeTextField()->setText(String(u"Ema"));
    form->acceptAlternativeText();
    step(5);
    form->hintTouched(FormValidationEnum::AGE);
    form->getGenderSwitch()->switchToStep(FormScreen::GENDER_SWITCH_FEMALE);
    step(5);
    form->penDropped(600, -250);
    step(10);
    ASSERT_NE(form->getSignatureInputPane(), nullptr) << "the signature dialog is open";
    {
        SignatureInputPane& pane = *form->getSignatureInputPane();
        std::vector<ruv::math::Vector2> line;
        for (float x = 10; x < 200; x += 5) line.emplace_back(x, 10 + x / 4);
        stroke(pane, line);
        step(5);
        ASSERT_FALSE(pane.getSignature().empty()) << "the finger drew the signature";
    }
    {
        auto* dialog = named(String(FormScreen::FORM_SIGNATURE_DIALOG));
        ASSERT_NE(dialog, nullptr);
        auto* sign = test::buttonLabelled(*dialog, form->getText(u"createuser_form_sign"));
        ASSERT_NE(sign, nullptr) << "the dialog's sign button";
        tap(*sign);
        ASSERT_TRUE(stepUntil([&] { return named(String(FormScreen::FORM_SIGNATURE_DIALOG)) == nullptr; }, 300))
            << "the signature dialog closes";
    }
    step(10);
    EXPECT_EQ(form->getShownHint(), &FormValidationEnum::STAMP);
    form->stampDropped(700, 0);
    ASSERT_TRUE(settle(*office)) << "stamped: the office";
    EXPECT_EQ(errors->take(), std::vector<std::string>{});

    // The office: a new child's first visit shows the help over it, which the help
    // button closes; the wall of games is where the office's click map says.
    auto* officeScreen = current<screens::gamemenu::OfficeMenuScreen>();
    ASSERT_NE(officeScreen, nullptr);
    ASSERT_TRUE(stepUntil([&] { return officeScreen->getHelpOverlayGroup()->isVisible(); }, 300)) << "the help";
    step(60);
    ASSERT_TRUE(tapNamed(String(screens::gamemenu::OfficeMenuScreen::TOGGLE_HELP_OVERLAY_BUTTON_NAME)));
    ASSERT_TRUE(stepUntil([&] { return !officeScreen->getHelpOverlayGroup()->isVisible(); }, 300)) << "the help closed";
    ASSERT_NO_FATAL_FAILURE(tapOffice(screens::gamemenu::OfficeObject::WALL_OF_GAMES));
    ASSERT_TRUE(stepUntil([&] { return officeScreen->getWallOfGames() && officeScreen->getWallOfGames()->isShown(); }, 600))
        << "the wall of games";
    ASSERT_TRUE(tapNamed(String(u"DAZOZUVODUDAD"))) << "the dark house on the wall";
    ASSERT_TRUE(settle(*ruv::Class::forName(screens::GAME_PAGE_SCREEN))) << "its game page";

    // First the tutorial, then the easy house for its stars.
    ASSERT_NO_FATAL_FAILURE(playDarkHouse(model::definitions::GameDifficulty::TUTORIAL, 0));
    ASSERT_NO_FATAL_FAILURE(playDarkHouse(model::definitions::GameDifficulty::EASY, 3));

    // The hall of fame holds what the result dialogs announced.
    ASSERT_NO_FATAL_FAILURE(back(*office));
    ASSERT_NO_FATAL_FAILURE(tapOffice(screens::gamemenu::OfficeObject::HALL_OF_FAME));
    ASSERT_TRUE(settle(ruv::Class::of<ranks::HallOfFameScreen>())) << "the hall of fame";
    {
        auto* hall = current<ranks::HallOfFameScreen>();
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->getAchievedTrophies(), int32_t(newTrophies.size()));
        for (const String& name : newTrophies) EXPECT_NE(hall->findTrophyActor(name), nullptr) << name.toUtf8();
    }
    step(30);
    ASSERT_NO_FATAL_FAILURE(back(*office));

    // The profile shows the rank the stars earned.
    ASSERT_NO_FATAL_FAILURE(tapOffice(screens::gamemenu::OfficeObject::PROFILE));
    ASSERT_TRUE(settle(ruv::Class::of<menu::profile::ProfileScreen>())) << "the profile";
    Ref<model::User> child = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    ASSERT_TRUE(child);
    const auto& rank = ranks::IRankService::get()->getRank(*child);
    EXPECT_NE(named(rank.name()), nullptr) << "the rank's badge";
    EXPECT_GT(current<menu::profile::ProfileScreen>()->getProgressPercent(), 0.f);
    step(30);
    EXPECT_EQ(errors->take(), std::vector<std::string>{});

    // Logging out through the main menu leads back to the login.
    ASSERT_TRUE(tapNamed(String(u"open/close menu button")));
    ASSERT_TRUE(tapNamed(menu::MainMenuDefinition::LOGOUT.getTitle())) << "the menu's logout row";
    ASSERT_TRUE(stepUntil([&] {
        answerYes();
        return settledOn(ruv::Class::forName(screens::LOADER_SCREEN));
    }, 1200)) << "logged out" << (dump(*app::VelmoriaApplication::getStage()->getRoot()), "");

    // The whole application torn down, and a new one started on the same home: the pack
    // is there already, the profile is offered at the login.
    harness.reset();
    app = nullptr;
    shell::VelmoriaSettings::services() = {};
    ASSERT_NO_FATAL_FAILURE(launch(ruv::data::Locale(u"cs", u"CZ"), home));
    ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile at the login";
    ASSERT_TRUE(settle(*office)) << "logged in again";
    child = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->getName(), u"Ema");
    EXPECT_EQ(child->getAvatar(), u"7");

    // The finished games and the stars, through the product and straight from the file.
    const int32_t darkHouse = framework::GameDefinition::IN_THE_DARKNESS.getGameNumber();
    EXPECT_EQ(cli("SELECT name, gender, avatar, signature != '' FROM user WHERE deleted = 0;"), "Ema|0|7|1\n");
    EXPECT_EQ(cli("SELECT id, game_number, difficulty_number, end_time IS NOT NULL FROM game ORDER BY id;"),
              "1|" + std::to_string(darkHouse) + "|0|1\n2|" + std::to_string(darkHouse) + "|1|1\n");
    EXPECT_EQ(cli("SELECT value FROM game_score WHERE game_id = 2 AND key = 'errors_count';"), "0\n");
    Ref<model::Game> easy = model::db::GameDAO::getGameForId(2);
    ASSERT_TRUE(easy);
    ASSERT_TRUE(easy->getUser());
    EXPECT_EQ(easy->getUser()->getId(), child->getId());
    EXPECT_EQ(easy->getGameNumber(), darkHouse);
    const auto* result = model::db::GameDAO::getGameResult(*easy);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->number(), 3) << "three stars";
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmoria::mainroad
