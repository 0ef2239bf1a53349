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
#include "tests/profile/profile_test_support.h"

#include <gtest/gtest.h>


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

}  // namespace

}  // namespace test_form_pack
