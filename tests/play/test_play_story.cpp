// A first start played with the mouse and the keyboard: the log of the first start names
// nothing missing (the badges wait for the pack), the new-profile story's newspaper is
// caught by a click and spread by the mouse with Alt held (two fingers mirrored about
// the window's centre drawn apart), the story clicked and dragged through to the form,
// and the child's name typed on keys into the form's name field.
#include "tests/play/play_support.h"

#include "app/loader/VelmoriaBadgesManager.h"
#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"

namespace velmoria::play::test_play_story {

using namespace velmoria::menu::createuser;

namespace {

class Story : public PlayTest {
protected:
    // The newspaper caught, spread by Alt and the mouse, its article clicked and its bubble.
    void newspaper() {
        ASSERT_TRUE(arriveAt(ruv::Class::of<PanoramaScreen>())) << "the new-profile story";
        auto* story = current<PanoramaScreen>();
        ASSERT_NE(story, nullptr);
        ruv::scene2d::Stage& stage = *story->getStage();
        const float W = stage.getWidth();
        {
            auto* balcony = named(String(PanoramaScreen::NEWSPAPERS));
            ASSERT_NE(balcony, nullptr);
            ruv::math::Vector2 at(0.5f * W, 0.25f * W);
            balcony->stageToLocalCoordinates(at);
            ASSERT_TRUE(reaches(*balcony, at.x, at.y)) << "the flying newspaper is out of reach";
            click(onView(*balcony, at.x, at.y));
            ASSERT_TRUE(story->isNewspaperCaught());
        }
        ASSERT_TRUE(stepUntil([&] { return story->getVisibleFrame() == 1 || story->isNewspapersOpened(); }, 300))
            << "the folded newspaper";
        ASSERT_FALSE(story->isNewspapersOpened()) << "opened by itself before the mouse came";
        // Alt held: the pointer right of the centre and its mirror left of it, drawn apart.
        const ruv::math::Vector2 c = windowCentre();
        const float unit = toView(stage, {W, 0}).x - toView(stage, {0, 0}).x;
        events::keyDown(SDL_SCANCODE_LALT);
        stepOnce();
        press({c.x + 0.1f * unit, c.y});
        stepOnce();
        for (int i = 1; i <= 6 && !story->isNewspapersOpened(); ++i) {
            moveTo({c.x + (0.1f + 0.04f * float(i)) * unit, c.y});
            stepOnce();
        }
        release({c.x + 0.34f * unit, c.y});
        events::keyUp(SDL_SCANCODE_LALT);
        stepOnce();
        ASSERT_TRUE(story->isNewspapersOpened()) << "the two fingers unfolded the newspaper";
        EXPECT_TRUE(story->isOpenArticleTimerPending()) << "before the article opens by itself";
        step(10);
        {
            const auto& r = PanoramaScreen::ArticleImage::ARTICLE5.rectFor(String::fromUtf8(language));
            const float x = r.x + r.width / 2, y = r.y + r.height / 2;
            ASSERT_TRUE(visible(stage, x, y)) << "the article is on the view";
            click(toView(stage, {x, y}));
            EXPECT_FALSE(story->isOpenArticleTimerPending()) << "the click opened it, not the timer";
        }
        ASSERT_TRUE(clickNamed(String(PanoramaScreen::NEWSPAPERS_CONTINUE_DIALOG))) << "the article's bubble";
        ASSERT_TRUE(stepUntil([&] { return story->getStreetStarts() == 1; }, 60)) << "the street";
        step(60);
    }

    // The street dragged by the mouse to the office door, three knocks, the bubbles.
    void street() {
        auto* story = current<PanoramaScreen>();
        ASSERT_NE(story, nullptr);
        ruv::scene2d::Actor* door = nullptr;
        for (int swipes = 0; swipes < 12; ++swipes) {
            door = named(String(PanoramaScreen::STREET_DOOR));
            if (door && reachable(*door)) break;
            swipeLeftByMouse();
        }
        ASSERT_NE(door, nullptr);
        ASSERT_TRUE(stepUntil([&] { return reachable(*door); }, 120)) << "the office door";
        for (int i = 1; i <= PanoramaScreen::NUMBER_OF_OFFICE_KNOCKS; ++i) {
            clickActor(*door);
            EXPECT_EQ(story->getKnocks(), i);
            step(5);
        }
        ASSERT_TRUE(stepUntil([&] { return story->isOfficeShown(); }, 120)) << "the office";
        for (int n = 1; n <= PanoramaScreen::NUMBER_OF_OFFICE_DIALOGS; ++n)
            ASSERT_TRUE(clickNamed(String(PanoramaScreen::DETECTIVES_DIALOG) + ruv::num::toString(n)))
                << "bubble " << n;
    }
};

TEST_F(Story, AFirstStartNamesNothingMissingAndTheStoryAndTheFormArePlayedByMouseAndKeys) {
    ASSERT_NO_FATAL_FAILURE(start(ruv::data::Locale(u"cs", u"CZ"), true));
    EXPECT_TRUE(fs::is_directory(fs::path(home) / "Library/local/.velmoria/assets/badges"))
        << "the pack unpacked on this start";
    step(60);
    EXPECT_EQ(log->missing(), std::vector<std::string>{}) << "the first start looked for files before the pack";
    // The badges of no rank, loaded once the pack is there.
    loader::VelmoriaBadgesManager* badges = loader::VelmoriaBadgesManager::getInstance();
    ASSERT_NE(badges, nullptr);
    EXPECT_TRUE(stepUntil(
        [&] { return badges->getLoadedRank() == &ranks::UserRank::RANK_NONE && badges->isLoadingSuccessful(); }, 120));
    EXPECT_EQ(errors->take(), std::vector<std::string>{});

    ASSERT_TRUE(clickNamed(String(menu::UserMenu::NEW_USER_BUTTON)));
    ASSERT_NO_FATAL_FAILURE(newspaper());
    ASSERT_NO_FATAL_FAILURE(street());

    ASSERT_TRUE(arriveAt(ruv::Class::of<FormScreen>())) << "the form";
    auto* form = current<FormScreen>();
    ASSERT_NE(form, nullptr);
    step(30);
    // The picture first: the frame, then picture 7 on the strip dragged by the mouse.
    ASSERT_TRUE(clickNamed(String(FormScreen::FORM_AVATAR_IMAGE))) << "the picture frame";
    ASSERT_NE(form->getMugshots(), nullptr) << "the pictures to choose from";
    {
        const String seven = ruv::num::toString(model::definitions::UserAvatarDefinition::AVATAR_7.number());
        ruv::scene2d::Actor* picture = nullptr;
        for (int swipes = 0; swipes < 12; ++swipes) {
            step(10);
            picture = form->getMugshots()->findActor(seven);
            if (picture && reachable(*picture)) break;
            swipeLeftByMouse();
        }
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(reachable(*picture)) << "picture 7";
        clickActor(*picture);
    }
    ASSERT_EQ(form->getUserAvatarDefinition(), &model::definitions::UserAvatarDefinition::AVATAR_7);
    step(10);
    ASSERT_TRUE(clickNamed(String(FormScreen::FIELD_FORM_NAME))) << "the name field";
    ASSERT_TRUE(stepUntil([&] { return form->getAlternativeTextFieldGroup()->isVisible(); }, 30)) << "the larger field";
    // Keys with their text, as SDL reports typing; a held Shift types nothing itself.
    events::keyDown(SDL_SCANCODE_LSHIFT);
    ASSERT_NO_FATAL_FAILURE(type(u"E"));
    events::keyUp(SDL_SCANCODE_LSHIFT);
    ASSERT_NO_FATAL_FAILURE(type(u"mma"));
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(form->getAlternativeTextField()->getText(), String(u"Emm"));
    ASSERT_NO_FATAL_FAILURE(type(u"a"));
    ASSERT_TRUE(clickNamed(String(FormScreen::YES_ICON)));
    EXPECT_FALSE(form->getAlternativeTextFieldGroup()->isVisible());
    EXPECT_EQ(form->getNameField()->getText(), String(u"Emma"));
    step(10);
    EXPECT_EQ(log->missing(), std::vector<std::string>{});
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmoria::play::test_play_story
