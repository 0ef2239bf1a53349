// The main road: the whole product on the headless harness as a child meets it, with
// touches on the view where a finger goes: an empty home, the bundled pack unpacked,
// the new-profile story and form (the signature drawn by a finger), the office, the wall
// of games, the dark house's page, its tutorial and then its easy house solved card by
// card to the result dialog, the hall of fame and the profile, the logout; then the whole
// application torn down and a new one started in this process on the same home, where
// the profile, the finished games and their stars are found again, through the product
// and in the database file read by the sqlite3 tool. Every step of the story and the form
// is a finger on the view (two for the newspaper) and the name is typed on keys; one road
// per language, its texts read from the language's bundle.
//
// The road runs at the screen tour's 1024 x 768 and pictures each screen on its way once
// settled (the loader with its bar, the login's bottom bar with the languages open and
// the sound muted, every step of the story and the form, the office with and without its
// help, the wall of games, the quit question, the result dialog, the celebrations of a
// rank and of all trophies, the hall of fame, the profile, the main menu's games, the
// login after the logout) into <build>/mainroad-screenshots as
// <language>_road_<nn>_<what>.png, and a copy into the folder TOUR_SCREENSHOTS names, if
// one. At its end tesseract reads them all (tests/tour/tour_names.h): no name of a
// picture may show in any.
#pragma once

#include "tests/tour/tour_names.h"
#include "tests/tour/tour_support.h"

#include "tests/support/DarkHousePlan.h"
#include "tests/support/ScenarioRecorder.h"

#include "app/framework/result/GameResultServices.h"
#include "app/menu/menu/AbstractMenu.h"
#include "app/menu/menu/main/BottomBar.h"
#include "app/menu/menu/main/MainMenu.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/screen/profile/ProfileScreen.h"
#include "app/model/db/GameDAO.h"
#include "app/ranks/IRankAnimations.h"
#include "app/ranks/UserRank.h"
#include "app/ranks/halloffame/HallOfFameScreen.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "tests/model_db/DbTestSupport.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageGroup.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/menu/screen/loader/LoaderScreen.h"
#include "app/menu/screen/loader/LoadingBar.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/createuser/form/SignatureInputPane.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "engine/scene2d/InputEvent.h"
#include "platform/input/Input.h"

#include <gtest/gtest-spi.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <iostream>
#include <optional>

namespace velmoria::mainroad {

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
        // The road's pictures go into the build tree (TOUR_SCREENSHOTS also makes the
        // product start at the tour's 1024 x 768); a folder TOUR_SCREENSHOTS named before
        // gets a copy of each, for people to look at.
        if (const char* given = std::getenv("TOUR_SCREENSHOTS")) peopleFolder = given;
        pictures = fs::path(VELMORIA_GENERATED_ASSETS_DIR).parent_path() / "mainroad-screenshots";
        std::error_code ec;
        fs::create_directories(pictures, ec);
        ASSERT_TRUE(fs::is_directory(pictures)) << pictures;
        ::setenv("TOUR_SCREENSHOTS", pictures.c_str(), 1);
    }
    void TearDown() override {
        TourTest::TearDown();
        if (peopleFolder.empty())
            ::unsetenv("TOUR_SCREENSHOTS");
        else
            ::setenv("TOUR_SCREENSHOTS", peopleFolder.c_str(), 1);
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    // ---- pictures of the road -----------------------------------------------------

    // The road's pictures of a language go before it takes new ones: a run checks its own.
    void clearPictures() {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(pictures, ec))
            if (entry.path().filename().string().rfind(language + "_road_", 0) == 0) fs::remove(entry.path(), ec);
    }

    // The frame as it stands once settled (no change of screen running, a second for the
    // fades of menus, dialogs and bubbles, unless the caller waited for what it shows), as
    // <language>_road_<nn>_<what>.png.
    void picture(const std::string& what, int rest = 30) {
        ASSERT_TRUE(stepUntil([&] { return !app->isTransitionRunning(); }, 600)) << what << ": the change of screen";
        // Ends on a frame drawn now (a wait draws one frame in many).
        step(std::max(rest, 1));
        char number[8];
        std::snprintf(number, sizeof number, "%02d", ++pictureCount);
        const std::string stop = std::string("road ") + number + " " + what;
        screenshot(stop, readFrame());
        std::string file = language + "_" + stop;
        for (char& c : file)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        taken[what] = pictures / (file + ".png");
        if (peopleFolder.empty()) return;
        std::error_code ec;
        fs::create_directories(peopleFolder, ec);
        const fs::path to = fs::path(peopleFolder) / (file + ".png");
        if (!fs::equivalent(pictures, peopleFolder, ec))
            fs::copy_file(pictures / (file + ".png"), to, fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << "copy to " << to << ": " << ec.message();
    }

    // No name of a picture shows in any of the road's pictures of this language.
    void checkPictures() {
        const int read = namecheck::checkFolder(pictures, {language});
        EXPECT_EQ(read, pictureCount) << "the road's pictures read";
    }

    // The check fails on a name shown: the office's picture with one box labelled as the
    // sample pack labels a picture it lacks (a region name in a small plain font).
    void checkTheCheck() {
        ASSERT_TRUE(taken.count("office"));
        namecheck::ScratchFolder scratch;
        ASSERT_FALSE(scratch.path.empty());
        const fs::path labelled = scratch.path / (language + "_road_labelled.png");
        const std::string command = "convert " + namecheck::quoted(taken["office"].string()) +
                                    " -fill '#c8c8c8' -stroke '#505050' -draw 'rectangle 600,420 820,470' -stroke none"
                                    " -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 16"
                                    " -fill '#202020' -annotate +618+451 menuitem_background " +
                                    namecheck::quoted(labelled.string());
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_NONFATAL_FAILURE(namecheck::checkFolder(scratch.path, {language}), "menuitem_background\"");
    }

    // The first visible actor of that class under the actor that passes the test.
    template <class T>
    static T* findShown(ruv::scene2d::Actor& actor, const std::function<bool(T&)>& pass = {}) {
        if (!actor.isVisible()) return nullptr;
        if (auto* found = dynamic_cast<T*>(&actor); found && (!pass || pass(*found))) return found;
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i)
                if (T* found = findShown<T>(*group->getChildren().get(i), pass)) return found;
        return nullptr;
    }
    // The open menu panel of the application's stage (the others wait out of the view).
    static menu::AbstractMenu* openMenu() {
        ruv::scene2d::Stage* stage = applicationStage();
        return stage ? findShown<menu::AbstractMenu>(*stage->getRoot(), [](menu::AbstractMenu& m) { return m.isMenuOpen(); })
                     : nullptr;
    }

    // The open menu's bottom bar: the sound muted and the language box opened, pictured
    // together; then the list closed by the box and the sound unmuted.
    void bottomBar(const std::string& where) {
        menu::AbstractMenu* panel = nullptr;
        ASSERT_TRUE(stepUntil([&] { return (panel = openMenu()) != nullptr && !panel->hasActions(); }, 300)) << where;
        auto* box = dynamic_cast<menu::LocaleSelectBox*>(panel->getLocaleBox());
        auto* sound = dynamic_cast<menu::SoundMuteButton*>(panel->getSoundControl());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->getButtonGroup(), nullptr);
        const bool muted = sound->isShowingMuted();
        tap(*sound->getButtonGroup());
        ASSERT_TRUE(stepUntil([&] { return sound->isShowingMuted() != muted; }, 60)) << "the mute button";
        tap(*box);
        ASSERT_TRUE(stepUntil([&] { return box->getScrollPane().hasParent(); }, 60)) << "the list of languages";
        ASSERT_NO_FATAL_FAILURE(picture(where + " languages muted"));
        tap(*box);
        ASSERT_TRUE(stepUntil([&] { return !box->getScrollPane().hasParent(); }, 60)) << "the list closed";
        tap(*sound->getButtonGroup());
        ASSERT_TRUE(stepUntil([&] { return sound->isShowingMuted() == muted; }, 60)) << "the mute button again";
    }

    // Whether an action runs on the actor or under it (a fade, a change of text).
    static bool acting(ruv::scene2d::Actor& actor) {
        if (actor.hasActions()) return true;
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i)
                if (acting(*group->getChildren().get(i))) return true;
        return false;
    }
    // Whether the actor is on its stage, it and its parents visible and opaque, and
    // nothing of it changing.
    static bool shownWhole(ruv::scene2d::Actor* actor) {
        if (!actor || !actor->getStage() || acting(*actor)) return false;
        for (ruv::scene2d::Actor* a = actor; a; a = a->getParent())
            if (!a->isVisible() || a->getColor().a < 1) return false;
        return true;
    }

    // The launch as the tour's, with the loader pictured while its bar runs through the
    // bundled pack's unpacking (once, the bar faded in).
    void launchWatchingTheLoader(const ruv::data::Locale& locale) {
        ASSERT_TRUE(product.start(locale, home, 1024, 768)) << "the generated bundle";
        app = product.app;
        harness = std::move(product.harness);
        harness->setFrameNanos(FRAME_NANOS);
        glObjects = test::countGLObjects(*harness);
        language = locale.getLanguage().toUtf8();
        clearPictures();
        errors = make<ErrorLines>(Ref<ruv::backend::ApplicationLogger>(harness->app().getApplicationLogger()));
        harness->app().setApplicationLogger(errors);
        bool pictured = false;
        ASSERT_TRUE(stepUntil([&] {
            if (!pictured)
                if (auto* loader = current<menu::LoaderScreen>())
                    if (shownWhole(loader->getLoadingBar()) && shownWhole(loader->getLoadingStatusText())) {
                        picture("loader", 0);
                        pictured = true;
                    }
            return app->isLoadingComplete();
        }, 3000)) << "the bundled pack and the loaders";
        EXPECT_TRUE(pictured) << "the loader's bar showed a part of the pack";
        office = ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
        ASSERT_NE(office, nullptr);
    }

    fs::path pictures;
    std::string peopleFolder;
    int pictureCount = 0;
    std::map<std::string, fs::path> taken;  // by what they show


    template <class S>
    S* current() { return dynamic_cast<S*>(app::VelmoriaApplication::getActualScreen().get()); }

    // Answers yes to a question on the application's stage.
    void answerYes() { tapLabelled(loader::ApplicationTextManager::getInstance().getText(String(u"system_yes"))); }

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
        if (&expected == &model::definitions::GameDifficulty::TUTORIAL) {
            // The back button asks whether the game is to be left: no.
            ASSERT_TRUE(tapNamed(String(app::Velmoria::BACK_BUTTON_NAME))) << "the game's back button";
            ASSERT_TRUE(stepUntil([&] { return named(String(product::EXIT_QUESTION_NAME)) != nullptr; }, 300))
                << "the quit question";
            ASSERT_NO_FATAL_FAILURE(picture("quit question"));
            ASSERT_TRUE(stepUntil([&] {
                tapLabelled(loader::ApplicationTextManager::getInstance().getText(String(u"system_no")));
                return named(String(product::EXIT_QUESTION_NAME)) == nullptr;
            }, 300)) << "the quit question answered no";
            // The main menu it came with closed by its button.
            step(30);
            if (openMenu()) {
                ASSERT_TRUE(tapNamed(String(u"open/close menu button")));
                ASSERT_TRUE(stepUntil([&] { return openMenu() == nullptr; }, 300)) << "the menu closed";
            }
            step(30);
            EXPECT_EQ(current<in_the_darkness::DaZozUvodudadGame>(), game) << "still in the game";
        }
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
        EXPECT_EQ(finish->getLabel().getText().toString(),
                  loader::ApplicationTextManager::getInstance().getText(String(u"victoryscreen_button_finish")));
        // The dialog with its cups lit, pictured after its speech has started (two
        // seconds in): the speech goes with the dialog when it is finished.
        if (stars > 0) {
            ASSERT_NO_FATAL_FAILURE(picture("result", 240));
        }
        for (const auto& trophy : services->getNewTrophies()) newTrophies.push_back(trophy->name());
        tap(*finish);
        ASSERT_TRUE(settle(*ruv::Class::forName(screens::GAME_PAGE_SCREEN))) << "back on the game page";
        EXPECT_EQ(errors->take(), std::vector<std::string>{});
    }


    // A celebration of the ranks made by the product's own factory, shown on the dialogs'
    // stage as a result shows it, pictured once it has come in, then hidden and removed.
    void celebration(const std::string& what, const std::function<Ref<ranks::RankAnimationActor>(ruv::scene2d::Stage&)>& make) {
        ruv::scene2d::Stage* stage = ui::VelmoriaComponentDialogFactory::getDialogStage();
        ASSERT_NE(stage, nullptr);
        ASSERT_TRUE(ranks::IRankAnimations::get()) << "the product's celebrations";
        Ref<ranks::RankAnimationActor> shown = make(*stage);
        ASSERT_TRUE(shown) << what;
        stage->addActor(shown);
        shown->show();
        ASSERT_NO_FATAL_FAILURE(picture(what, 60));
        shown->hide();
        ASSERT_TRUE(stepUntil([&] { return shown->isHidden() && !shown->hasActions(); }, 120)) << what << " hidden";
        shown->remove();
        step(5);
    }

    // A finger on an object of the office picture: the middle of its painted area that
    // the view shows, as the office's own listener (on the group that holds the
    // picture) reads touches.
    void tapOffice(screens::gamemenu::OfficeObject object) {
        auto* officeScreen = current<screens::gamemenu::OfficeMenuScreen>();
        ASSERT_NE(officeScreen, nullptr);
        const auto at = officeObjectOnView(*officeScreen, object, [](const ruv::math::Vector2&) { return true; });
        ASSERT_TRUE(at) << "the object is on the view";
        const ruv::math::Vector2 p = *at;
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

    std::string home, db;
    std::vector<String> newTrophies;

    // The story: the newspaper caught on the balcony, unfolded by two fingers, the
    // detective's article, the street scrolled to the office door, three knocks and the
    // detective's four bubbles.
    void story() {
        using namespace velmoria::menu::createuser;
        ASSERT_TRUE(settle(ruv::Class::of<PanoramaScreen>())) << "the new-profile story";
        auto* story = current<PanoramaScreen>();
        ASSERT_NE(story, nullptr);
        ruv::scene2d::Stage& stage = *story->getStage();
        const float W = stage.getWidth();
        ASSERT_NO_FATAL_FAILURE(picture("balcony", 10));
        {
            // The newspaper flies in the middle of the balcony's upper part.
            auto* balcony = named(String(PanoramaScreen::NEWSPAPERS));
            ASSERT_NE(balcony, nullptr);
            ruv::math::Vector2 at(0.5f * W, 0.25f * W);
            balcony->stageToLocalCoordinates(at);
            ASSERT_TRUE(reaches(*balcony, at.x, at.y)) << "the flying newspaper is out of reach";
            tapView(onView(*balcony, at.x, at.y));
            ASSERT_TRUE(story->isNewspaperCaught());
        }
        ASSERT_TRUE(stepUntil([&] { return story->getVisibleFrame() == 1 || story->isNewspapersOpened(); }, 300))
            << "the folded newspaper";
        if (!story->isNewspapersOpened()) {
            // Two fingers on the newspaper drawn apart.
            const float y = stage.getHeight() / 2;
            auto at = [&](float x) {
                ruv::math::Vector2 p(x, y);
                stage.stageToScreenCoordinates(p);
                return p;
            };
            const auto left = at(0.4f * W);
            harness->touch(platform::input::TouchPhase::Began, left.x, left.y, 1);
            stepOnce();
            auto right = at(0.6f * W);
            harness->touch(platform::input::TouchPhase::Began, right.x, right.y, 2);
            stepOnce();
            for (int i = 1; i <= 6 && !story->isNewspapersOpened(); ++i) {
                right = at((0.6f + 0.04f * float(i)) * W);
                harness->touch(platform::input::TouchPhase::Moved, right.x, right.y, 2);
                stepOnce();
            }
            harness->touch(platform::input::TouchPhase::Ended, right.x, right.y, 2);
            harness->touch(platform::input::TouchPhase::Ended, left.x, left.y, 1);
            stepOnce();
            ASSERT_TRUE(story->isNewspapersOpened()) << "the fingers unfolded the newspaper";
            EXPECT_TRUE(story->isOpenArticleTimerPending()) << "before the article opens by itself";
        }
        ASSERT_NO_FATAL_FAILURE(picture("newspaper"));
        {
            // The detective's article where this language's newspaper prints it.
            const auto& r = PanoramaScreen::ArticleImage::ARTICLE5.rectFor(String::fromUtf8(language));
            ASSERT_EQ(PanoramaScreen::ArticleImage::ARTICLE5.articleDialog, &PanoramaScreen::Article::DETECTIVE_ARTICLE);
            const float x = r.x + r.width / 2, y = r.y + r.height / 2;
            ASSERT_TRUE(visible(stage, x, y)) << "the article is on the view";
            ruv::scene2d::Actor* article = stage.hit(x, y, true);
            ASSERT_NE(article, nullptr);
            ASSERT_GT(article->getListeners().size, 0) << "the article listens for a finger";
            ASSERT_TRUE(story->isOpenArticleTimerPending());
            ruv::math::Vector2 p(x, y);
            stage.stageToScreenCoordinates(p);
            tapView(p);
            EXPECT_FALSE(story->isOpenArticleTimerPending()) << "the finger opened it, not the timer";
        }
        ASSERT_NO_FATAL_FAILURE(picture("article"));
        // Its bubble leads on to the street.
        ASSERT_TRUE(tapNamed(String(PanoramaScreen::NEWSPAPERS_CONTINUE_DIALOG))) << "the article's bubble";
        ASSERT_TRUE(stepUntil([&] { return story->getStreetStarts() == 1; }, 60)) << "the street";
        ASSERT_NO_FATAL_FAILURE(picture("street", 60));
        {
            // The street scrolled by a finger until the office door is in reach.
            ruv::scene2d::Actor* door = nullptr;
            for (int swipes = 0; swipes < 12; ++swipes) {
                door = named(String(PanoramaScreen::STREET_DOOR));
                if (door && reachable(*door)) break;
                swipeLeft();
            }
            ASSERT_NE(door, nullptr);
            ASSERT_TRUE(stepUntil([&] { return reachable(*door); }, 120)) << "the office door";
            ASSERT_NO_FATAL_FAILURE(picture("door"));
            for (int i = 1; i <= PanoramaScreen::NUMBER_OF_OFFICE_KNOCKS; ++i) {
                tap(*door);
                EXPECT_EQ(story->getKnocks(), i);
                step(5);
            }
        }
        ASSERT_TRUE(stepUntil([&] { return story->isOfficeShown(); }, 120)) << "the office";
        for (int n = 1; n <= PanoramaScreen::NUMBER_OF_OFFICE_DIALOGS; ++n) {
            if (n == 2) {
                // The bubble pictured as soon as it has come in, while its speech (the
                // longest of the four) still plays.
                ruv::scene2d::Actor* bubble = nullptr;
                ASSERT_TRUE(stepUntil([&] {
                    bubble = named(String(PanoramaScreen::DETECTIVES_DIALOG) + u"2");
                    return bubble && !bubble->hasActions() && reachable(*bubble);
                }, 300)) << "the detective's second bubble";
                ASSERT_NO_FATAL_FAILURE(picture("detective", 0));
            }
            ASSERT_TRUE(tapNamed(String(PanoramaScreen::DETECTIVES_DIALOG) + ruv::num::toString(n))) << "bubble " << n;
            if (n < PanoramaScreen::NUMBER_OF_OFFICE_DIALOGS) {
                EXPECT_EQ(story->getDialogTouchIndex(), n + 1);
            }
        }
    }

    // The form: the picture chosen from the strip, the name typed, the age, the gender,
    // the pen carried to the signature line and a finger's signature, then the stamp.
    void form(const std::u16string& name) {
        using namespace velmoria::menu::createuser;
        ASSERT_TRUE(settle(ruv::Class::of<FormScreen>())) << "the form";
        auto* form = current<FormScreen>();
        ASSERT_NE(form, nullptr);
        step(30);
        ASSERT_TRUE(tapNamed(String(FormScreen::FORM_AVATAR_IMAGE))) << "the picture frame";
        ASSERT_NE(form->getMugshots(), nullptr) << "the pictures to choose from";
        ASSERT_NO_FATAL_FAILURE(picture("form pictures"));
        {
            const String seven = ruv::num::toString(model::definitions::UserAvatarDefinition::AVATAR_7.number());
            ruv::scene2d::Actor* picture = nullptr;
            for (int swipes = 0; swipes < 12; ++swipes) {
                step(10);
                picture = form->getMugshots()->findActor(seven);
                if (picture && reachable(*picture)) break;
                swipeLeft();
            }
            ASSERT_NE(picture, nullptr);
            ASSERT_TRUE(reachable(*picture)) << "picture 7";
            tap(*picture);
        }
        ASSERT_EQ(form->getUserAvatarDefinition(), &model::definitions::UserAvatarDefinition::AVATAR_7);
        step(10);
        // The name field opens the larger field over the form; the name is typed there.
        ASSERT_TRUE(tapNamed(String(FormScreen::FIELD_FORM_NAME))) << "the name field";
        ASSERT_TRUE(stepUntil([&] { return form->getAlternativeTextFieldGroup()->isVisible(); }, 30)) << "the larger field";
        ASSERT_NO_FATAL_FAILURE(type(name));
        EXPECT_EQ(form->getAlternativeTextField()->getText(), String(name));
        ASSERT_TRUE(tapNamed(String(FormScreen::YES_ICON)));
        EXPECT_FALSE(form->getAlternativeTextFieldGroup()->isVisible());
        EXPECT_EQ(form->getNameField()->getText(), String(name));
        step(10);
        ASSERT_TRUE(tapNamed(String(FormScreen::BUTTON_FORM_AGE_PLUS))) << "the age";
        EXPECT_EQ(form->getAge(), FormScreen::DEFAULT_USER_AGE + 1);
        step(5);
        ASSERT_TRUE(tapNamed(String(FormScreen::SWITCH_BUTTON_FORM_GENDER_FEMALE))) << "the gender";
        EXPECT_EQ(form->getGender(), &model::definitions::GenderDefinition::FEMALE);
        step(5);
        {
            // The pen carried from its place to the signature line.
            ruv::scene2d::Actor& pen = *form->getPen();
            ASSERT_NO_FATAL_FAILURE(drag(pen, 613 - pen.getX(), -245 - pen.getY()));
        }
        ASSERT_TRUE(stepUntil([&] { return form->getSignatureInputPane() != nullptr; }, 30)) << "the signature dialog";
        step(10);
        ASSERT_NO_FATAL_FAILURE(drawSignature(*form));
        ASSERT_NO_FATAL_FAILURE(picture("form signature"));
        ASSERT_NO_FATAL_FAILURE(pressSign(*form));
        step(10);
        EXPECT_EQ(form->getShownHint(), &FormValidationEnum::STAMP);
        ASSERT_TRUE(stepUntil([&] { return !form->getPen()->hasActions(); }, 120)) << "the pen back in its place";
        {
            ruv::scene2d::Actor& stamp = *form->getStamp();
            ASSERT_NO_FATAL_FAILURE(drag(stamp, 700 - stamp.getX(), 0 - stamp.getY()));
        }
        // Stamped: pictured before the form darkens on its way to the office.
        ASSERT_NO_FATAL_FAILURE(picture("form stamped", 0));
    }

    // A finger draws a signature on the open pad.
    void drawSignature(menu::createuser::FormScreen& form) {
        menu::createuser::SignatureInputPane& pane = *form.getSignatureInputPane();
        std::vector<ruv::math::Vector2> line;
        for (float x = 10; x < 200; x += 5) line.emplace_back(x, 10 + x / 4);
        stroke(pane, line);
        step(5);
        ASSERT_FALSE(pane.getSignature().empty()) << "the finger drew the signature";
    }
    // The pad's sign button, and the pad gone.
    void pressSign(menu::createuser::FormScreen& form) {
        using menu::createuser::FormScreen;
        auto* dialog = named(String(FormScreen::FORM_SIGNATURE_DIALOG));
        ASSERT_NE(dialog, nullptr);
        auto* sign = test::buttonLabelled(*dialog, form.getText(u"createuser_form_sign"));
        ASSERT_NE(sign, nullptr) << "the dialog's sign button";
        tap(*sign);
        ASSERT_TRUE(stepUntil([&] { return named(String(FormScreen::FORM_SIGNATURE_DIALOG)) == nullptr; }, 300))
            << "the signature dialog closes";
    }

    void road(const ruv::data::Locale& locale) {
    ASSERT_NO_FATAL_FAILURE(launchWatchingTheLoader(locale));
    const fs::path assets = fs::path(home) / "Library/local/.velmoria/assets";
    EXPECT_TRUE(fs::is_directory(assets / "game/dazozuvodudad")) << "the bundled pack unpacked into the home";
    db = (fs::path(home) / "Library/local/.velmoria/data/velmoria.db").string();
    ASSERT_TRUE(fs::exists(db));
    EXPECT_EQ(app::VelmoriaApplication::getActualScreenClass(), ruv::Class::forName(screens::LOADER_SCREEN));

    // No profile yet: the login offers a new one, and the story begins.
    {
        ruv::scene2d::Actor* newUser = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            newUser = named(String(menu::UserMenu::NEW_USER_BUTTON));
            return newUser && reachable(*newUser);
        }, 600)) << "the login";
        ASSERT_NO_FATAL_FAILURE(bottomBar("login"));
    }
    ASSERT_TRUE(tapNamed(String(menu::UserMenu::NEW_USER_BUTTON)));
    ASSERT_NO_FATAL_FAILURE(story());
    ASSERT_NO_FATAL_FAILURE(form(u"Ema"));
    ASSERT_TRUE(settle(*office)) << "stamped: the office";
    EXPECT_EQ(errors->take(), std::vector<std::string>{});

    // The office: a new child's first visit shows the help over it, which the help
    // button closes; the wall of games is where the office's click map says.
    auto* officeScreen = current<screens::gamemenu::OfficeMenuScreen>();
    ASSERT_NE(officeScreen, nullptr);
    ASSERT_TRUE(stepUntil([&] { return officeScreen->getHelpOverlayGroup()->isVisible(); }, 300)) << "the help";
    ASSERT_NO_FATAL_FAILURE(picture("office help", 60));
    ASSERT_TRUE(tapNamed(String(screens::gamemenu::OfficeMenuScreen::TOGGLE_HELP_OVERLAY_BUTTON_NAME)));
    ASSERT_TRUE(stepUntil([&] { return !officeScreen->getHelpOverlayGroup()->isVisible(); }, 300)) << "the help closed";
    ASSERT_NO_FATAL_FAILURE(picture("office"));
    ASSERT_NO_FATAL_FAILURE(tapOffice(screens::gamemenu::OfficeObject::WALL_OF_GAMES));
    ASSERT_TRUE(stepUntil([&] { return officeScreen->getWallOfGames() && officeScreen->getWallOfGames()->isShown(); }, 600))
        << "the wall of games";
    ASSERT_NO_FATAL_FAILURE(picture("wall of games"));
    ASSERT_TRUE(tapNamed(String(u"DAZOZUVODUDAD"))) << "the dark house on the wall";
    ASSERT_TRUE(settle(*ruv::Class::forName(screens::GAME_PAGE_SCREEN))) << "its game page";

    // First the tutorial, then the easy house for its stars.
    ASSERT_NO_FATAL_FAILURE(playDarkHouse(model::definitions::GameDifficulty::TUTORIAL, 0));
    ASSERT_NO_FATAL_FAILURE(playDarkHouse(model::definitions::GameDifficulty::EASY, 3));

    // The celebrations a result brings at a child's first rank and at the last trophy,
    // over the office the child comes back to.
    ASSERT_NO_FATAL_FAILURE(back(*office));
    ASSERT_NO_FATAL_FAILURE(celebration("all trophies", [](ruv::scene2d::Stage& stage) {
        return ranks::IRankAnimations::get()->createAllTrophyAnimation(stage);
    }));
    ASSERT_NO_FATAL_FAILURE(celebration("rank up", [](ruv::scene2d::Stage& stage) {
        return ranks::IRankAnimations::get()->createRankAnimation(stage, ranks::UserRank::RANK_NONE, ranks::UserRank::RANK_I);
    }));

    // The hall of fame holds what the result dialogs announced.
    ASSERT_NO_FATAL_FAILURE(tapOffice(screens::gamemenu::OfficeObject::HALL_OF_FAME));
    ASSERT_TRUE(settle(ruv::Class::of<ranks::HallOfFameScreen>())) << "the hall of fame";
    {
        auto* hall = current<ranks::HallOfFameScreen>();
        ASSERT_NE(hall, nullptr);
        EXPECT_EQ(hall->getAchievedTrophies(), int32_t(newTrophies.size()));
        for (const String& name : newTrophies) EXPECT_NE(hall->findTrophyActor(name), nullptr) << name.toUtf8();
    }
    ASSERT_NO_FATAL_FAILURE(picture("hall of fame"));
    ASSERT_NO_FATAL_FAILURE(back(*office));

    // The profile shows the rank the stars earned.
    ASSERT_NO_FATAL_FAILURE(tapOffice(screens::gamemenu::OfficeObject::PROFILE));
    ASSERT_TRUE(settle(ruv::Class::of<menu::profile::ProfileScreen>())) << "the profile";
    Ref<model::User> child = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    ASSERT_TRUE(child);
    const auto& rank = ranks::IRankService::get()->getRank(*child);
    EXPECT_NE(named(rank.name()), nullptr) << "the rank's badge";
    EXPECT_GT(current<menu::profile::ProfileScreen>()->getProgressPercent(), 0.f);
    ASSERT_NO_FATAL_FAILURE(picture("profile"));
    EXPECT_EQ(errors->take(), std::vector<std::string>{});

    // The main menu and its games, then the logout through it, which leads back to the
    // login after its question.
    ASSERT_TRUE(tapNamed(String(u"open/close menu button")));
    ASSERT_TRUE(stepUntil([&] { return named(menu::MainMenuDefinition::LOGOUT.getTitle()) != nullptr; }, 300));
    {
        menu::MainMenu* mainMenu = nullptr;
        ASSERT_TRUE(stepUntil([&] {
            mainMenu = dynamic_cast<menu::MainMenu*>(openMenu());
            return mainMenu && !mainMenu->hasActions();
        }, 300)) << "the main menu open";
        ASSERT_TRUE(tapNamed(menu::MainMenuDefinition::GAMES.getTitle())) << "the menu's games row";
        ASSERT_TRUE(stepUntil([&] { return mainMenu->isSubmenuShown(menu::MainMenuDefinition::GAMES); }, 120));
        ASSERT_NO_FATAL_FAILURE(picture("main menu games"));
        ASSERT_TRUE(tapNamed(menu::MainMenuDefinition::GAMES.getTitle())) << "the games row again";
        ASSERT_TRUE(stepUntil([&] { return !mainMenu->isSubmenuShown(menu::MainMenuDefinition::GAMES); }, 120));
    }
    ASSERT_TRUE(tapNamed(menu::MainMenuDefinition::LOGOUT.getTitle())) << "the menu's logout row";
    ASSERT_TRUE(stepUntil([&] {
        answerYes();
        return settledOn(ruv::Class::forName(screens::LOADER_SCREEN));
    }, 1200)) << "logged out" << (dump(*app::VelmoriaApplication::getStage()->getRoot()), "");
    ASSERT_NO_FATAL_FAILURE(picture("logged out, the login with the profile"));

    // The whole application torn down, and a new one started on the same home: the pack
    // is there already, the profile is offered at the login.
    harness.reset();
    app = nullptr;
    shell::VelmoriaSettings::services() = {};
    ASSERT_NO_FATAL_FAILURE(launch(locale, home));
    ASSERT_TRUE(tapNamed(String(u"Ema"))) << "the profile at the login";
    ASSERT_TRUE(settle(*office)) << "logged in again, on "
                                 << app::VelmoriaApplication::getActualScreenClass()->getName().toUtf8() << " "
                                 << ::testing::PrintToString(errors->take())
                                 << (dump(*app::VelmoriaApplication::getStage()->getRoot()), "");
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

    // No name of a picture shows on any screen of the road; one shown would be read.
    checkPictures();
    checkTheCheck();
    }
};

}  // namespace velmoria::mainroad
