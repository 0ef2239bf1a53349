// The form's work that arrives from other threads: a photo delivered by the camera's
// own thread while frames run (and one that arrives after the form is gone), and a
// signature serialised off the main thread. All of it must reach the scene only on the
// main thread.

#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/shell/camera/CameraOpener.h"
#include "app/shell/platform/PlatformServices.h"
#include "engine/graphics/Pixmap.h"
#include "engine/scene2d/utils/Drawable.h"
#include "tests/profile/profile_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace test_form_threads_mt {

namespace {

using namespace velmoria;
using namespace velmoria::menu::createuser;
using ruv::make;
using ruv::Ref;
using ruv::String;

// A real FormScreen with its pictures, texts, music and hint dialog replaced, so the tests need no
// assets and the threading under test stays that of the base class.
class ThreadedForm : public FormScreen {
public:
    Ref<ruv::g2d::TextureRegion> formPicture(const String&) override { return test::profile::square(); }
    Ref<ruv::g2d::TextureRegion> applicationPicture(const String&) override { return test::profile::square(); }
    String formText(const String& key) override { return key; }
    Ref<ruv::g2d::TextureRegion> badgePicture() override { return test::profile::square(); }
    void startHintMusic(const String&) override {}
    // Stores the row without opening a dialog, and hideHintDialog clears it, so shownHint alone
    // tells which hint is up.
    void displayHintDialog(const FormValidationEnum& row, ruv::scene2d::Actor&) override { shownHint = &row; }
    void hideHintDialog() override { shownHint = nullptr; }
    void prepareScreenAtlases(std::vector<String>&) override {}
    String prepareScreenTextResourcesAssetName() override { return String(); }
    String prepareScreenName() override { return u"form"; }
};

// Delivers from a thread of its own and returns at once, as the platform's picker does.
class LateCamera : public shell::CameraOpener {
public:
    // A std::thread that is still joinable when destroyed ends the program, so the worker is
    // waited for first.
    ~LateCamera() override { join(); }
    void onCameraOpen() override {
        // Assigning to a joinable std::thread also ends the program, so an earlier delivery has to
        // finish before a second opening starts its own.
        join();
        // The captured Ref keeps the camera alive for as long as the worker runs, even if the
        // other holders let go of it.
        worker = std::thread([self = Ref<LateCamera>(this)] {
            auto photo = make<ruv::graphics::Pixmap>(250, 300, ruv::graphics::Pixmap::Format::RGBA8888);
            self->onPhotoTaken(photo, true);
            // Set after onPhotoTaken has returned, so true means the callback ran to its end and
            // not merely that the thread started.
            self->delivered.store(true);
        });
    }
    void onCameraClose() override {}
    bool cameraAccessible() override { return true; }
    void deleteTemporaryFile() override {}
    void join() {
        if (worker.joinable()) worker.join();
    }
    std::thread worker;
    // Written by the worker and read by the test's thread, hence atomic.
    std::atomic<bool> delivered{false};
};

class FormThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &test::profile::profileHost();
        // SetUp runs before each test but the reflection entry is process-wide, so the class is
        // defined once. It has to be there before the first form is made.
        static std::once_flag once;
        std::call_once(once, [] {
            ruv::utils::reflect::define<ThreadedForm>(u"test.profile.ThreadedForm").base<FormScreen>();
        });
        host->openDatabase();
        camera = make<LateCamera>();
        shell::PlatformServices::setCameraOpener(camera);
        form = make<ThreadedForm>();
        ASSERT_TRUE(host->showVisible(form));
    }
    void TearDown() override {
        // The worker is joined while the fixture still holds its Ref, so no photo can arrive
        // during the teardown below and the worker's Ref is not the last one. The form then goes
        // before the camera and the database do.
        camera->join();
        host->dispose();
        host->settle(3);
        shell::PlatformServices::setCameraOpener(nullptr);
        host->closeDatabase();
    }
    test::ScreenHost* host = nullptr;
    Ref<LateCamera> camera;
    Ref<ThreadedForm> form;
};

TEST_F(FormThreadsTest, APhotoFromTheCamerasThreadIsShownOnTheMainThread) {
    form->showMugshotDialog();
    form->chooseCamera();
    // chooseCamera returns before the photo exists, so frames are stepped, up to 300, until the
    // preview shows up.
    ASSERT_TRUE(host->stepUntil([&] { return form->hasPreviewTexture(); }, 300));
    EXPECT_EQ(form->getUserAvatarDefinition(), &model::definitions::UserAvatarDefinition::CUSTOM_AVATAR);
    // Taking the photo also closes the mugshot picker opened above.
    EXPECT_EQ(form->getMugshots(), nullptr);
}

TEST_F(FormThreadsTest, APhotoArrivingAfterTheFormIsGoneTouchesNothing) {
    form->chooseCamera();
    // Joined without stepping a frame: the camera's callback has finished, but what it left for
    // the main thread meets a form already disposed. The ten frames after dispose give that work
    // its chance to run.
    camera->join();
    host->dispose();
    host->settle(10);
    EXPECT_TRUE(camera->delivered.load());
    EXPECT_FALSE(form->hasPreviewTexture());
}

TEST_F(FormThreadsTest, ASignatureSerialisedElsewhereIsStoredOnTheMainThread) {
    // One stroke of two points. The size checked at the end counts strokes, so it is 1 and not 2.
    Signature strokes{{{0.1f, 0.2f}, {0.3f, 0.4f}}};
    // Joined at once, which keeps the captured strokes valid for the thread and makes sure signed_
    // has returned before frames are stepped.
    std::thread([&] { form->signed_(strokes); }).join();
    ASSERT_TRUE(host->stepUntil([&] { return !form->getSignatureText().isNull(); }, 300));
    EXPECT_EQ(form->getSignaturePane()->getSignature().size(), 1u);
}

}  // namespace

}  // namespace test_form_threads_mt
