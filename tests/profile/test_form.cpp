// The new-profile form hosted headless: the whole road from a fresh form to the stored
// and selected profile, the back key's priorities, the typing pause on the fake clock,
// the photo's preview texture, invisible characters kept out of the name, and the pen's
// drag against a second finger and a resize. Pictures are plain squares and texts their keys; the
// hint bubble and the signature dialog are recorded instead of drawn (their drawing is
// the toolkit's, tested there).

#include "app/menu/screen/createuser/CreateUserModule.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/createuser/form/SignatureInputPane.h"
#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/camera/CameraOpener.h"
#include "app/shell/platform/PlatformServices.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Timer.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/utils/reflect/Define.h"
#include "tests/profile/profile_test_support.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

namespace test_form {

namespace {

using namespace velmoria;
using namespace velmoria::menu::createuser;
using model::definitions::GenderDefinition;
using model::definitions::UserAvatarDefinition;
using ruv::make;
using ruv::Ref;
using ruv::String;
using E = FormValidationEnum;

// Replaces just the hooks through which FormScreen reaches pictures, texts, sound and dialogs.
// Validation, locking, drag handling and storing stay FormScreen's own code, so the tests below
// exercise the real form and read its effects from the records kept here.
class TestForm : public FormScreen {
public:
    ruv::Ref<ruv::g2d::TextureRegion> formPicture(const String&) override { return test::profile::square(); }
    ruv::Ref<ruv::g2d::TextureRegion> applicationPicture(const String&) override { return test::profile::square(); }
    String formText(const String& key) override { return key; }
    ruv::Ref<ruv::g2d::TextureRegion> badgePicture() override { return test::profile::square(); }
    // Paths are appended in the order they are asked for and duplicates are kept, so a hint spoken
    // twice would show up as an extra entry when a test compares the whole list.
    void startHintMusic(const String& path) override { spoken.push_back(path.toUtf8()); }
    // Sets the inherited shownHint by hand because nothing is drawn, and getShownHint() is what
    // the tests read. Rows are kept and compared by address, as in &E::NAME, so the row passed in
    // must be one of the enum's own constants and not a copy.
    void displayHintDialog(const E& row, ruv::scene2d::Actor&) override {
        shownHint = &row;
        hints.push_back(&row);
    }
    // Null is how the tests recognise that no hint is up, so this override has to clear the field
    // that displayHintDialog() sets.
    void hideHintDialog() override { shownHint = nullptr; }
    // Puts a bare signature pad where the dialog would be. Its 400 by 100 size leaves room for the
    // stroke drawn in sign(), which runs from x 40 to x 300 and from y 50 to y 80.
    void showSubscribeDialog() override {
        clearValidations();
        signatureInput = make<SignatureInputPane>();
        signatureInput->setSize(400, 100);
    }
    void showCameraNotice() override { ++notices; }
    void prepareScreenAtlases(std::vector<String>&) override {}
    String prepareScreenTextResourcesAssetName() override { return String(); }
    String prepareScreenName() override { return u"form"; }

    // Gives the tests the form's own texture as a raw pointer, null when there is no photo. A test
    // that wants to look at the texture after the form lets go of it must wrap it in a Ref first.
    ruv::graphics::Texture* previewTexture() const { return customAvatarPreviewTexture.get(); }

    std::vector<std::string> spoken;
    std::vector<const E*> hints;
    int notices = 0;
};

// A camera whose photo arrives from a thread of its own, as the platform's does.
class StandInCamera : public shell::CameraOpener {
public:
    // The thread is joined before this returns, so the callback has already run on the other
    // thread when chooseCamera() continues. Whatever the form posts from it still needs frames,
    // hence the settle() after a photo in the tests. The captured Ref keeps the camera alive for
    // the thread, and a photo is handed over even when succeed is false.
    void onCameraOpen() override {
        std::thread([self = Ref<StandInCamera>(this)] {
            auto photo = make<ruv::graphics::Pixmap>(250, 300, ruv::graphics::Pixmap::Format::RGBA8888);
            photo->setColor(static_cast<int32_t>(0x3366ccffu));
            photo->fill();
            self->onPhotoTaken(photo, self->succeed);
        }).join();
    }
    void onCameraClose() override {}
    bool cameraAccessible() override { return accessible; }
    void deleteTemporaryFile() override {}
    // Both flags are read at the moment of each call, so one camera can play a refused permission,
    // a cancelled photo and a taken one in turn.
    bool accessible = true;
    bool succeed = true;
};

using test::profile::FakeLoaderScreen;
using test::profile::FakeOfficeScreen;

class FormTest : public ::testing::Test {
protected:
    // GoogleTest runs this again for each repetition of the suite, while the class may be defined
    // just once per program, hence the flag. The host is made first because it registers the
    // create-user classes, to which TestForm's base belongs.
    static void SetUpTestSuite() {
        static std::once_flag once;
        std::call_once(once, [] {
            namespace reflect = ruv::utils::reflect;
            test::profile::profileHost();
            reflect::define<TestForm>(u"test.profile.TestForm").base<FormScreen>();
        });
    }
    // The database, the hooks and both recorders are in place before the form is made, since
    // showing it already validates and puts up the first hint. Anything started later could miss
    // what the showing sets off.
    void SetUp() override {
        host = &test::ScreenHost::get();
        host->openDatabase();
        host->services().clear();
        host->services().initialScreenClass = &ruv::Class::of<FakeOfficeScreen>();
        ProfileHooks hooks;
        // The hooks capture this fixture, so TearDown() has to replace them before the fixture is
        // destroyed. The lock covers newUsers and menuRefreshes, and tests take it as well when
        // they read them.
        hooks.onNewUser = [this](const model::User& user) {
            std::lock_guard l(lock);
            newUsers.push_back(*user.getId());
        };
        hooks.refreshUserMenu = [this] {
            std::lock_guard l(lock);
            ++menuRefreshes;
        };
        ProfileHooks::set(hooks);
        changes = test::EventRecorder<app::Velmoria::ChangeScreenEvent>::start();
        steps = test::ScenarioRecorder::start();
        form = make<TestForm>();
        ASSERT_TRUE(host->showVisible(form));
    }
    // The recorders stop first, so that disposing the screen adds nothing to them. The frames
    // after dispose() let posted work finish while the camera, the hooks and the database are
    // still there, and the database is closed last.
    void TearDown() override {
        changes->stop();
        steps->stop();
        host->dispose();
        host->settle(3);
        // Without this the camera of one test would stay for the next, and the whole-form test,
        // which expects a chooser without a camera frame, would depend on the order of the tests.
        shell::PlatformServices::setCameraOpener(nullptr);
        ProfileHooks::set({});
        host->closeDatabase();
    }

    // Accepts Touchable::enabled alone; an actor in any other state counts as locked.
    bool touchable(ruv::scene2d::Actor* actor) { return actor->getTouchable() == ruv::scene2d::Touchable::enabled; }
    // Steps frames until the form's posted work has run.
    void settle() { host->settle(5); }
    // Lists the target of each recorded change in order. Tests compare the whole list, so a
    // second, unwanted change fails them just as a wrong target does.
    std::vector<const ruv::Class*> changedTo() {
        std::vector<const ruv::Class*> out;
        for (auto& e : changes->events()) out.push_back(e->getScreen());
        return out;
    }
    bool stepSeen(const char16_t* name) {
        for (auto& e : steps->events())
            if (e->getStep() == String(name)) return true;
        return false;
    }
    // Meets the rows in the order the form asks for them: picture, name, age, gender. The age
    // already has a value but counts as given once its hint is touched. Afterwards the form shows
    // the signature hint and the pen can be dragged.
    void fillUpToSignature() {
        form->chooseAvatar(UserAvatarDefinition::AVATAR_7);
        form->getNameField()->setText(String(u"Ema"));
        form->validate();
        form->hintTouched(E::AGE);
        form->getGenderSwitch()->switchToStep(FormScreen::GENDER_SWITCH_FEMALE);
    }
    // Needs a form whose rows before the signature are met, as fillUpToSignature() leaves it. The
    // pad appears some frames after the drop, so the first settle() must come before the pad is
    // used.
    void sign() {
        form->penDropped(600, -250);
        settle();
        ASSERT_NE(form->getSignatureInputPane(), nullptr);
        auto event = make<ruv::scene2d::InputEvent>();
        auto& handler = form->getSignatureInputPane()->getSwipeHandler();
        ASSERT_TRUE(handler.touchDown(*event, 40, 50, 0, 0));
        // Draws one slanted stroke in 52 steps: y is 50 + x / 10, so it climbs from 54.5 at x 45
        // to 80 at x 300. The release that follows is at (300, 80), the last point dragged to, and
        // adds no jump.
        for (float x = 45; x <= 300; x += 5) handler.touchDragged(*event, x, 50 + (x / 10), 0);
        handler.touchUp(*event, 300, 80, 0, 0);
        // There is no dialog here to confirm the signature, so the pad's strokes are handed to the
        // form directly. The last settle() lets the form take them in before a test looks at the
        // text, the preview or the next hint.
        form->signed_(form->getSignatureInputPane()->getSignature());
        settle();
    }

    test::ScreenHost* host = nullptr;
    Ref<TestForm> form;
    Ref<test::EventRecorder<app::Velmoria::ChangeScreenEvent>> changes;
    Ref<test::ScenarioRecorder> steps;
    std::mutex lock;
    std::vector<int64_t> newUsers;
    int menuRefreshes = 0;
};

// Walks the hints in order, from picture through name, age, gender and signature to stamp. Along
// the way it checks that a control opens when the rows before it are met: the name field after the
// picture, the pen after the gender, the stamp after the signature.
TEST_F(FormTest, TheWholeFormStoresSelectsAndLeavesForTheInitialScreen) {
    EXPECT_EQ(form->getShownHint(), &E::MUGSHOT);
    EXPECT_EQ(form->spoken, std::vector<std::string>{"mfx/profil_foto.mp3"});
    EXPECT_FALSE(touchable(form->getNameField()));
    EXPECT_FALSE(touchable(form->getPen()));
    EXPECT_FALSE(touchable(form->getStamp()));
    EXPECT_EQ(form->getAge(), 10);

    form->showMugshotDialog();
    ASSERT_NE(form->getMugshots(), nullptr);
    EXPECT_NE(form->getMugshots()->findActor(String(u"7")), nullptr);
    EXPECT_EQ(form->getMugshots()->findActor(String(u"999")), nullptr) << "no camera service, no camera frame";
    EXPECT_EQ(form->getMugshots()->findActor(String(u"0")), nullptr);
    form->chooseAvatar(UserAvatarDefinition::AVATAR_7);
    EXPECT_EQ(form->getMugshots(), nullptr);
    EXPECT_EQ(form->getShownHint(), &E::NAME);
    EXPECT_TRUE(touchable(form->getNameField()));

    // Typed on the keyboard overlay, accepted with the yes icon.
    form->showAlternativeTextField();
    // The text needs both cleaning steps to become "Ema". Trimming alone would leave the invisible
    // U+202E after the last letter, and filtering alone would leave the spaces at both ends.
    form->getAlternativeTextField()->setText(String(u" Ema\u202E "));
    form->acceptAlternativeText();
    EXPECT_FALSE(form->getAlternativeTextFieldGroup()->isVisible());
    EXPECT_EQ(form->getShownHint(), &E::AGE) << "the age is confirmed by hand";
    form->hintTouched(E::AGE);
    EXPECT_EQ(form->getShownHint(), &E::GENDER);
    EXPECT_EQ(form->getGender(), nullptr) << "the switch starts in the middle";

    form->getGenderSwitch()->switchToStep(FormScreen::GENDER_SWITCH_FEMALE);
    EXPECT_EQ(form->getGender(), &GenderDefinition::FEMALE);
    EXPECT_EQ(form->getShownHint(), &E::SIGNATURE);
    EXPECT_TRUE(touchable(form->getPen()));
    EXPECT_TRUE(form->getPen()->hasActions()) << "the pen shakes";

    // Same height as the accepted drop in sign(), so x alone decides: 600 lies on the line and 700
    // does not. The frames before the check matter, because a pad opens late and its absence
    // straight after the drop would prove nothing.
    form->penDropped(700, -250);
    settle();
    EXPECT_EQ(form->getSignatureInputPane(), nullptr) << "x 700 is off the line";
    sign();
    EXPECT_FALSE(form->getSignatureText().isNull());
    EXPECT_FALSE(form->getSignaturePane()->getSignature().empty()) << "the preview shows the strokes";
    EXPECT_EQ(form->getShownHint(), &E::STAMP);
    EXPECT_TRUE(touchable(form->getStamp()));

    form->stampDropped(636, 0);
    EXPECT_TRUE(model::db::UserDAO::selectActiveUsers().empty()) << "x 636 is outside the placeholder";
    // Both drops come before the database is read. The second finds a complete form whose profile
    // is already stored, and must not add another row.
    form->stampDropped(700, 0);
    form->stampDropped(700, 0);
    auto users = model::db::UserDAO::selectActiveUsers();
    ASSERT_EQ(users.size(), 1u) << "a second stamp stores nothing more";
    const auto& user = users[0];
    EXPECT_EQ(user->getName(), u"Ema") << "filtered and trimmed";
    EXPECT_EQ(user->getAge(), 10);
    EXPECT_EQ(user->getGender(), &GenderDefinition::FEMALE);
    EXPECT_EQ(user->getAvatar(), u"7");
    EXPECT_EQ(user->getSignature(), form->getSignatureText());
    ASSERT_TRUE(SignatureText::read(user->getSignature()).has_value());
    auto selected = shell::VelmoriaSettings::getInstance()->getSelectedUser();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getId(), user->getId());
    // The change of screen arrives some frames after the stamp, so the test waits for one event
    // before it compares the targets.
    ASSERT_TRUE(changes->waitForCount(host->harness(), 1, 200));
    EXPECT_EQ(changedTo(), std::vector<const ruv::Class*>{&ruv::Class::of<FakeOfficeScreen>()});
    std::lock_guard l(lock);
    EXPECT_EQ(newUsers, std::vector<int64_t>{*user->getId()});
    EXPECT_EQ(menuRefreshes, 0) << "a drawn avatar needs no menu refresh";
}

// The form is signed and its gender chosen when the name is cleared, yet the gender switch, the
// pen and the stamp lock again. The lock follows the first unmet row, not whether a later row has
// its own value.
TEST_F(FormTest, EachHintIsSpokenOnceAndAClearedNameLocksTheRestAgain) {
    fillUpToSignature();
    sign();
    form->clearName();
    EXPECT_EQ(form->getShownHint(), &E::NAME);
    // The cast gives the three list entries one common type, Actor*, without which the braced list
    // could not be deduced.
    for (auto* actor : {form->getPen(), form->getStamp(), static_cast<ruv::scene2d::Actor*>(form->getGenderSwitch())})
        EXPECT_FALSE(touchable(actor));
    std::vector<std::string> expected{"mfx/profil_foto.mp3",          "mfx/profil_jmeno.mp3",
                                      "mfx/profil_vek.mp3",           "mfx/profil_klukholka.mp3",
                                      "mfx/profil_podpis_pero.mp3",   "mfx/profil_razitko.mp3"};
    EXPECT_EQ(form->spoken, expected) << "the name hint shown again is not spoken again";
}

// finalStamp is never reset: a stamp dropped on an unfinished form is remembered, so
// the finished form shows no stamp hint; still only a drop stores the child. After the
// successful stamp the form is left as it is until the screen changes.
TEST_F(FormTest, AnEarlyStampIsRememberedAndSuccessResetsNothing) {
    fillUpToSignature();
    ASSERT_EQ(form->getShownHint(), &E::SIGNATURE);
    // The drop is on the placeholder, at the same point that stores the profile further down, so
    // the missing signature is the one thing that holds it back.
    form->stampDropped(700, 0);
    EXPECT_TRUE(model::db::UserDAO::selectActiveUsers().empty()) << "not signed yet";
    EXPECT_EQ(form->getShownHint(), &E::SIGNATURE);
    sign();
    EXPECT_EQ(form->getShownHint(), nullptr) << "the early stamp counts: no stamp hint";
    EXPECT_FALSE(form->getStamp()->hasActions()) << "and no stamp shake";
    EXPECT_TRUE(model::db::UserDAO::selectActiveUsers().empty()) << "only a drop stores the profile";

    form->stampDropped(700, 0);
    ASSERT_EQ(model::db::UserDAO::selectActiveUsers().size(), 1u);
    // Validates once more after the profile is stored. Had the success cleared any row, its hint
    // would come back here, and the getters below would show which value was lost.
    form->validate();
    EXPECT_EQ(form->getShownHint(), nullptr);
    EXPECT_EQ(form->getNameField()->getText(), u"Ema");
    EXPECT_EQ(form->getUserAvatarDefinition(), &UserAvatarDefinition::AVATAR_7);
    EXPECT_EQ(form->getGender(), &GenderDefinition::FEMALE);
    EXPECT_EQ(form->getAge(), 10);
    EXPECT_FALSE(form->getSignatureText().isNull());
    EXPECT_FALSE(form->getSignaturePane()->getSignature().empty());
}

// Invisible characters never reach the stored name: the field refuses control and
// format characters as they are typed or set, and the name stored is clean.
TEST_F(FormTest, InvisibleCharactersNeverReachTheStoredName) {
    fillUpToSignature();
    ruv::ui::TextField* field = form->getNameField();
    ruv::ui::TextField::TextFieldFilter* filter = field->getTextFieldFilter();
    ASSERT_NE(filter, nullptr);
    // Direction marks, zero-width characters, the byte order mark, the soft hyphen and a control
    // character: none can be seen in the field, so a child could not notice or delete them.
    for (char16_t c : {u'\u200E', u'\u200F', u'\u061C', u'\u200B', u'\u200D', u'\u2060', u'\uFEFF', u'\u00AD',
                       u'\u206A', u'\u202E', u'\u0007'})
        EXPECT_FALSE(filter->acceptChar(field, c)) << static_cast<int>(c);
    // Accented letters and the space must pass. Since the filter lets spaces through, removing
    // them at the ends of a name is a separate step.
    for (char16_t c : {u'E', u'\u0161', u'\u00E1', u' '}) EXPECT_TRUE(filter->acceptChar(field, c)) << static_cast<int>(c);

    field->setText(String(u"E\u200Bma"));
    EXPECT_EQ(field->getText(), u"Ema") << "set text passes the filter too";
    // This time the unwanted characters stand at both ends, where trimming plain spaces would not
    // catch them. The name is validated again because fillUpToSignature() validated the earlier
    // one.
    field->setText(String(u"\u200EEma\uFEFF"));
    form->validate();
    sign();
    form->stampDropped(700, 0);
    auto users = model::db::UserDAO::selectActiveUsers();
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]->getName(), u"Ema");
}

// The pen dragged onto the signature line by one finger: a second finger on the stamp
// moves nothing, and a resize in the middle of the drag leaves the pen in the hand, so
// the drop still opens the signature pad.
TEST_F(FormTest, APenDragSurvivesASecondFingerAndAResize) {
    // Sends touches through the stage instead of calling penDropped(), so that finding the touched
    // actor, keeping the two pointers apart and the drag itself are tested too.
    fillUpToSignature();
    ruv::scene2d::Actor* pen = form->getPen();
    ruv::scene2d::Actor* stamp = form->getStamp();
    ASSERT_TRUE(touchable(pen));
    auto* stage = form->getStage();
    // Turns a point in an actor's own coordinates into the whole pixel a finger would touch. The
    // rounding is why the pen's position is later compared with a tolerance.
    auto screenPoint = [&](ruv::scene2d::Actor* actor, float x, float y) {
        ruv::math::Vector2 v(x, y);
        actor->localToStageCoordinates(v);
        stage->stageToScreenCoordinates(v);
        return std::pair<int32_t, int32_t>(ruv::num::round(v.x), ruv::num::round(v.y));
    };
    const float stampX = stamp->getX(), stampY = stamp->getY();
    // Grab the pen at its middle and carry its lower left corner to (600, -250).
    const float gx = pen->getWidth() / 2, gy = pen->getHeight() / 2;
    // The way the pen's corner has to travel, measured before the first touch. The finger covers
    // the same distance but starts at the pen's middle, (gx, gy) away from the corner.
    const float dx = 600 - pen->getX(), dy = -250 - pen->getY();
    auto [px, py] = screenPoint(pen, gx, gy);
    stage->touchDown(px, py, 0, 0);
    auto [sx, sy] = screenPoint(stamp, stamp->getWidth() / 2, stamp->getHeight() / 2);
    stage->touchDown(sx, sy, 1, 0);
    const float penX = pen->getX(), penY = pen->getY();
    for (int i = 1; i <= 10; ++i) {
        // After step i the finger has covered i tenths of the way, so step 10 puts the corner at
        // (600, -250). The point is converted through the parent because the pen moves with the
        // finger, and its own coordinates would move along with it.
        ruv::math::Vector2 v(penX + gx + dx * static_cast<float>(i) / 10, penY + gy + dy * static_cast<float>(i) / 10);
        pen->getParent()->localToStageCoordinates(v);
        stage->stageToScreenCoordinates(v);
        stage->touchDragged(ruv::num::round(v.x), ruv::num::round(v.y), 0);
        // The second finger drifts 5 pixels right and down with each step, 50 in all by step 10,
        // which is where it is lifted after the loop.
        stage->touchDragged(sx + 5 * i, sy + 5 * i, 1);
            if (i == 5) {
            auto* g = ruv::backend::Ruv::graphics;
            // Resizes to the size the window already has. The layout runs again in the middle of
            // the drag while the pixel positions worked out above stay valid, and five more steps
            // follow to show that the pen still obeys the finger.
            form->resize(g->getWidth(), g->getHeight());
        }
    }
    // The second finger leaves while the first still holds the pen, so its release must not end
    // the drag.
    stage->touchUp(sx + 50, sy + 50, 1, 0);
    EXPECT_FLOAT_EQ(stamp->getX(), stampX) << "the second finger moved the stamp";
    EXPECT_FLOAT_EQ(stamp->getY(), stampY);
    // The finger moves by whole pixels of this small window: within one of them.
    const float pixel = stage->getWidth() / float(ruv::backend::Ruv::graphics->getWidth()) + 0.5f;
    EXPECT_NEAR(pen->getX(), 600, pixel) << "the pen stays in the hand";
    EXPECT_NEAR(pen->getY(), -250, pixel);
    // The same point as the last step of the drag, so the release drops the pen where it already
    // is.
    ruv::math::Vector2 end(penX + gx + dx, penY + gy + dy);
    pen->getParent()->localToStageCoordinates(end);
    stage->stageToScreenCoordinates(end);
    stage->touchUp(ruv::num::round(end.x), ruv::num::round(end.y), 0, 0);
    settle();
    EXPECT_NE(form->getSignatureInputPane(), nullptr) << "dropped on the signature line";
}

TEST_F(FormTest, BackClosesTheChooserFirstThenLeavesForTheLoader) {
    form->showMugshotDialog();
    form->backButtonPressed();
    EXPECT_EQ(form->getMugshots(), nullptr);
    // Gives a change of screen posted by mistake time to arrive; checked at once, the empty list
    // would prove little.
    host->settle(20);
    EXPECT_TRUE(changedTo().empty());
    form->backButtonPressed();
    ASSERT_TRUE(changes->waitForCount(host->harness(), 1, 200));
    EXPECT_EQ(changedTo(), std::vector<const ruv::Class*>{&ruv::Class::of<FakeLoaderScreen>()});
}

// The order of the cases matters: the first lets the pause run out on a form still in use, and the
// second leaves the form through the back key, which could not be undone for another case.
TEST_F(FormTest, TheTypingPauseValidatesUnlessTheFormWasLeft) {
    form->chooseAvatar(UserAvatarDefinition::AVATAR_2);
    struct Case {
        const char* what;
        bool back;
        bool timeout;
    } cases[] = {{"a pause", false, true}, {"back before the pause ends", true, false}};
    for (const auto& c : cases) {
        // Forgets the timeout step recorded by the case before, which would otherwise be found
        // again and fail the second case.
        steps->clear();
        form->getNameField()->setText(String(u"E"));
        form->nameKeyTyped(u'E');
        // Makes sure a timer is really waiting before the back key is pressed; otherwise the
        // second case would pass without testing anything.
        ASSERT_TRUE(form->isTimerPending()) << c.what;
        if (c.back) form->backButtonPressed();
        // The int64_t factor makes the multiplication 64 bits wide: the product, 6,000,000,000,
        // does not fit a 32-bit int.
        host->harness().advanceClock(int64_t{6000} * 1000000);
        // The clock is moved by hand, so the timer has to be woken to look at the new time; the
        // frames after it run what the timer posts.
        ruv::data::Timer::wake();
        host->settle(30);
        EXPECT_EQ(stepSeen(FormScreen::SCENARIO_STEP_TEXT_FIELD_TIMEOUT), c.timeout) << c.what;
    }
    form->nameKeyTyped(u'\r');
    EXPECT_FALSE(form->isTimerPending()) << "Enter validates at once";
}

TEST_F(FormTest, ThePhotoPreviewIsAlwaysTheFormsToRelease) {
    auto camera = make<StandInCamera>();
    // Installed before the chooser is opened, which is why the camera frame 999 is there now and
    // was absent in the whole-form test.
    shell::PlatformServices::setCameraOpener(camera);
    form->showMugshotDialog();
    EXPECT_NE(form->getMugshots()->findActor(String(u"999")), nullptr) << "the camera frame comes first";

    camera->accessible = false;
    form->chooseCamera();
    EXPECT_EQ(form->notices, 1) << "no permission: the notice";
    camera->accessible = true;
    // Permission is back, but the photo now comes with a false result, and the form must not make
    // a preview of it.
    camera->succeed = false;
    form->chooseCamera();
    settle();
    EXPECT_FALSE(form->hasPreviewTexture()) << "a cancelled photo changes nothing";

    camera->succeed = true;
    form->chooseCamera();
    settle();
    ASSERT_TRUE(form->hasPreviewTexture());
    // This Ref keeps the texture object alive after the form drops it, so its handle can still be
    // read. A handle of 0 shows that the texture was disposed and not merely forgotten by the
    // form.
    Ref<ruv::graphics::Texture> first(form->previewTexture());
    EXPECT_EQ(form->getUserAvatarDefinition(), &UserAvatarDefinition::CUSTOM_AVATAR);
    form->chooseAvatar(UserAvatarDefinition::AVATAR_6);
    EXPECT_FALSE(form->hasPreviewTexture());
    EXPECT_EQ(first->getTextureObjectHandle(), 0) << "a drawn avatar releases the photo's preview";

    form->showMugshotDialog();
    form->chooseCamera();
    settle();
    Ref<ruv::graphics::Texture> second(form->previewTexture());
    ASSERT_NE(second, nullptr);
    form->getNameField()->setText(String(u"Foto"));
    form->hintTouched(E::AGE);
    form->getGenderSwitch()->switchToStep(FormScreen::GENDER_SWITCH_MALE);
    sign();
    form->stampDropped(700, 0);
    auto users = model::db::UserDAO::selectActiveUsers();
    ASSERT_EQ(users.size(), 1u);
    // A photo is stored under the custom avatar's number, the same 999 that names the camera frame
    // in the chooser.
    EXPECT_EQ(users[0]->getAvatar(), u"999");
    {
        // The inner block frees the lock before the form is disposed. The hooks take the same
        // mutex, which is not recursive, so holding it any longer could block a hook called from
        // there.
        std::lock_guard l(lock);
        EXPECT_EQ(menuRefreshes, 1);
    }
    EXPECT_NE(second->getTextureObjectHandle(), 0) << "kept while the form shows it";
    // Disposes the form in the middle of the test to see its texture go. TearDown() calls
    // dispose() again, so a second call with the screen already gone has to be harmless.
    host->dispose();
    EXPECT_EQ(second->getTextureObjectHandle(), 0) << "released with the form, profile or not";
}

}  // namespace

}  // namespace test_form
