// The new-profile form as the game runs it: its atlas, texts and spoken hints from the
// generated Czech pack, the application atlas for the avatars and the bubbles, and the
// real hint bubble and signature dialog. The form is filled in and stamped, and the
// frames between the steps are drawn.

#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/createuser/form/SignatureInputPane.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/ScreenUtils.h"
#include "engine/graphics/Pixmap.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Stack.h"
#include "tests/profile/profile_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>


namespace test_form_pack {

namespace {

using namespace velmoria;
using namespace velmoria::menu::createuser;
using ruv::make;
using ruv::Ref;
using ruv::String;
using E = FormValidationEnum;

class FormPackTest : public test::profile::PackScreenTest {
protected:
    void SetUp() override {
        PackScreenTest::SetUp();
        host->services().initialScreenClass = &ruv::Class::of<test::profile::FakeOfficeScreen>();
        ProfileHooks hooks;
        hooks.onNewUser = [](const model::User&) {};
        ProfileHooks::set(hooks);
        form = make<FormScreen>();
        open(form);
    }
    void TearDown() override {
        disposeScreen();
        ProfileHooks::set({});
        host->closeDatabase();
    }
    Ref<FormScreen> form;
};

TEST_F(FormPackTest, FilledInAndStampedWithThePacksPicturesAndDialogs) {
    EXPECT_FALSE(form->isLoadingFailed());
    EXPECT_EQ(form->getShownHint(), &E::MUGSHOT);
    EXPECT_EQ(form->getText(u"validation_mugshot"), u"Vyber si obrázek") << "the form's own texts";
    host->settle(10);
    form->showMugshotDialog();
    host->settle(5);
    form->chooseAvatar(model::definitions::UserAvatarDefinition::AVATAR_7);
    form->showAlternativeTextField();
    form->getAlternativeTextField()->setText(String(u"Ema"));
    form->acceptAlternativeText();
    host->settle(5);
    EXPECT_EQ(form->getShownHint(), &E::AGE);
    form->hintTouched(E::AGE);
    form->getGenderSwitch()->switchToStep(FormScreen::GENDER_SWITCH_FEMALE);
    host->settle(5);
    EXPECT_EQ(form->getShownHint(), &E::SIGNATURE);
    form->penDropped(600, -250);
    host->settle(10);
    ASSERT_NE(form->getSignatureInputPane(), nullptr) << "the signature dialog is open";
    auto event = make<ruv::scene2d::InputEvent>();
    auto& handler = form->getSignatureInputPane()->getSwipeHandler();
    ASSERT_TRUE(handler.touchDown(*event, 10, 10, 0, 0));
    for (float x = 15; x < 200; x += 5) handler.touchDragged(*event, x, 10 + x / 4, 0);
    handler.touchUp(*event, 200, 60, 0, 0);
    host->settle(5);
    form->signed_(form->getSignatureInputPane()->getSignature());
    host->settle(10);
    EXPECT_EQ(form->getShownHint(), &E::STAMP);
    form->stampDropped(700, 0);
    host->settle(5);
    auto users = model::db::UserDAO::selectActiveUsers();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]->getName(), u"Ema");
    EXPECT_TRUE(SignatureText::read(users[0]->getSignature()).has_value());
}

// The avatar chooser's film strip as the pack draws it: inside every frame on screen
// the child sees that frame's avatar, the film lying over it only as a border (the
// window reads the same with the film as without it, and the film's own frame does not).
TEST_F(FormPackTest, EveryFilmFrameOnScreenShowsItsAvatar) {
    host->settle(10);
    form->showMugshotDialog();
    host->settle(10);
    ASSERT_NE(form->getMugshots(), nullptr);
    std::vector<ruv::ui::Stack*> frames;
    std::function<void(ruv::scene2d::Actor&)> collect = [&](ruv::scene2d::Actor& actor) {
        if (auto* stack = dynamic_cast<ruv::ui::Stack*>(&actor)) frames.push_back(stack);
        if (auto* group = dynamic_cast<ruv::scene2d::Group*>(&actor))
            for (int32_t i = 0; i < group->getChildren().size; ++i) collect(*group->getChildren().get(i));
    };
    collect(*form->getMugshots());
    ASSERT_GE(frames.size(), 3u);
    auto* g = ruv::backend::Ruv::graphics;
    const int32_t bw = g->getBackBufferWidth(), bh = g->getBackBufferHeight();
    ruv::scene2d::Stage& stage = *form->getStage();
    // Points of a frame, from its lower left corner, inside the film's border.
    const float points[][2] = {{0.5f, 0.5f}, {0.35f, 0.4f}, {0.65f, 0.62f}, {0.5f, 0.3f}};
    struct Spot {
        size_t frame;
        int32_t x, y;
    };
    std::vector<Spot> spots;
    for (size_t f = 0; f < frames.size(); ++f) {
        ASSERT_EQ(frames[f]->getChildren().size, 2) << "the avatar and the film over it";
        for (const auto& p : points) {
            ruv::math::Vector2 at(frames[f]->getWidth() * p[0], frames[f]->getHeight() * p[1]);
            frames[f]->localToStageCoordinates(at);
            stage.stageToScreenCoordinates(at);
            const auto x = static_cast<int32_t>(at.x * static_cast<float>(bw) / static_cast<float>(g->getWidth()));
            const auto y = bh - 1 - static_cast<int32_t>(at.y * static_cast<float>(bh) / static_cast<float>(g->getHeight()));
            if (x >= 0 && x < bw && y >= 0 && y < bh) spots.push_back({f, x, y});
        }
    }
    ASSERT_GE(spots.size(), 8u) << "at least two frames on screen";
    auto shot = [&] {
        host->settle(2);
        Ref<ruv::graphics::Pixmap> pixmap = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, bw, bh);
        std::vector<uint32_t> seen;
        for (const Spot& s : spots) seen.push_back(static_cast<uint32_t>(pixmap->getPixel(s.x, s.y)));
        pixmap->dispose();
        return seen;
    };
    const std::vector<uint32_t> withFilm = shot();
    for (auto* frame : frames) frame->getChildren().get(1)->setVisible(false);
    const std::vector<uint32_t> avatarsAlone = shot();
    for (auto* frame : frames) {
        frame->getChildren().get(1)->setVisible(true);
        frame->getChildren().get(0)->setVisible(false);
    }
    const std::vector<uint32_t> filmAlone = shot();
    int differFromFilm = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(withFilm[i], avatarsAlone[i]) << "frame " << spots[i].frame << " at " << spots[i].x << "," << spots[i].y;
        differFromFilm += withFilm[i] != filmAlone[i];
    }
    // The film alone would not pass for the avatars: the windows show what lies beneath.
    EXPECT_GE(differFromFilm, static_cast<int>(spots.size()) / 2);
}

}  // namespace

}  // namespace test_form_pack
