// The profile screen hosted headless: the stored profile shown, the identifier's QR code
// read back from the GL texture and decoded by ZXing, edit mode and saving, and the
// question when leaving with unsaved changes.

#include "app/menu/screen/createuser/CreateUserModule.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/menu/screen/profile/ProfileScreen.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/model/db/UserDAO.h"
#include "app/ranks/UserRank.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/utils/reflect/Define.h"
#include "tests/profile/profile_test_support.h"
#include "tests/support/ScreenHost.h"

// Must stand before the ZXing include, as the macro changes what the header declares: text() then
// gives a UTF-8 std::string, which String::fromUtf8 below takes.
#define ZX_USE_UTF8 1  // ZXing's UTF-8 text
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace velmoria;
using namespace velmoria::menu;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::backend::GL20;
using ruv::backend::Ruv;

using test::profile::square;

// A profile screen that needs no atlases or text resources: each picture hook returns the same
// square, each text is its own key, and no atlas or text asset is named for loading.
class TestProfile : public profile::ProfileScreen {
public:
    Ref<ruv::g2d::TextureRegion> formPicture(const String&) override { return square(); }
    Ref<ruv::g2d::TextureRegion> applicationPicture(const String&) override { return square(); }
    String formText(const String& key) override { return key; }
    Ref<ruv::g2d::TextureRegion> userAvatarPicture(const model::User&) override { return square(); }
    Ref<ruv::g2d::TextureRegion> currentRankBadge() override { return square(); }
    // Takes the place of the real dialog and notes which texture it would show. Only the address
    // is kept, for comparison, so the list does not keep a texture alive.
    void showQRCodeDialog() override {
        ++qrDialogs;
        codes.push_back(prepareQRCodeTexture().get());
    }
    void prepareScreenAtlases(std::vector<String>&) override {}
    String prepareScreenTextResourcesAssetName() override { return String(); }
    int qrDialogs = 0;
    std::vector<ruv::graphics::Texture*> codes;
};

class FixedRanks : public ranks::IRankService {
public:
    const ranks::UserRank& getRank(const model::User&) override { return ranks::UserRank::RANK_III; }
};

class ProfileScreenTest : public ::testing::Test {
protected:
    // SetUpTestSuite runs again when the tests are repeated in one process, while the class may be
    // defined just once, hence the once_flag.
    static void SetUpTestSuite() {
        static std::once_flag once;
        std::call_once(once, [] {
            test::profile::profileHost();
            ruv::utils::reflect::define<TestProfile>(u"test.profile.TestProfile").base<profile::ProfileScreen>();
        });
    }
    // Services are cleared so that questions left by an earlier test are not counted, and the rank
    // service and hook are in place before open() builds a screen.
    void SetUp() override {
        host = &test::ScreenHost::get();
        host->openDatabase();
        host->services().clear();
        ranks::IRankService::set(make<FixedRanks>());
        createuser::ProfileHooks hooks;
        hooks.totalRankPercent = [](const model::User&) { return 0.4f; };
        createuser::ProfileHooks::set(hooks);
    }
    // The user is stored and selected before the screen is made, so the screen finds its profile
    // when shown. A null uuid makes a user without an identifier. Calling it again replaces both
    // user and screen, which the leaving test relies on.
    void open(const String& uuid) {
        user = host->createUser(uuid);
        host->selectUser(user);
        screen = make<TestProfile>();
        ASSERT_TRUE(host->showVisible(screen));
    }
    void TearDown() override {
        host->dispose();
        host->settle(3);
        ranks::IRankService::set(nullptr);
        createuser::ProfileHooks::set({});
        host->closeDatabase();
    }
    // The texture's own pixels (through a frame buffer), transparent read as white.
    static std::vector<uint8_t> readTexture(ruv::graphics::Texture& texture, int w, int h) {
        // OpenGL ES has no call that reads a texture back directly, so the texture is attached to
        // a temporary frame buffer and glReadPixels reads from that.
        auto* gl = Ruv::gl20;
        int32_t fbo = gl->glGenFramebuffer();
        gl->glBindFramebuffer(GL20::GL_FRAMEBUFFER, fbo);
        gl->glFramebufferTexture2D(GL20::GL_FRAMEBUFFER, GL20::GL_COLOR_ATTACHMENT0, GL20::GL_TEXTURE_2D,
                                   texture.getTextureObjectHandle(), 0);
        EXPECT_EQ(gl->glCheckFramebufferStatus(GL20::GL_FRAMEBUFFER), GL20::GL_FRAMEBUFFER_COMPLETE);
        // Four bytes per pixel: a 256 by 256 code needs 262,144 bytes.
        auto buffer = ruv::data::BufferUtils::newByteBuffer(w * h * 4);
        gl->glReadPixels(0, 0, w, h, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, buffer.get());
        gl->glBindFramebuffer(GL20::GL_FRAMEBUFFER, 0);
        gl->glDeleteFramebuffer(fbo);
        const auto* bytes = static_cast<const uint8_t*>(buffer->address());
        std::vector<uint8_t> rgba(bytes, bytes + w * h * 4);
        // One step is one pixel, with alpha as its fourth byte. The decoder is later told to
        // ignore that byte (RGBX), so a transparent pixel stored with black colour would count as
        // a dark module if it were not whitened here.
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i + 3] < 128) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
        return rgba;
    }

    test::ScreenHost* host = nullptr;
    Ref<model::User> user;
    Ref<TestProfile> screen;
};

TEST_F(ProfileScreenTest, TheStoredProfileIsShownAndItsCodeDecodesToTheIdentifier) {
    const String uuid(u"3f2b8c1e-9d4a-4e7b-8a61-0c5d2e9f7b13");
    open(uuid);
    // Name, age, gender and signature are those host->createUser stores; the progress of 0.4 comes
    // from the hook set in SetUp.
    EXPECT_EQ(screen->getNameField()->getText(), u"Eva");
    EXPECT_EQ(screen->getAgeValue(), 9);
    EXPECT_TRUE(screen->getImageFemale()->isVisible());
    EXPECT_FALSE(screen->getImageMale()->isVisible());
    EXPECT_FALSE(screen->getPen()->isVisible());
    EXPECT_FALSE(screen->getStamp()->isVisible());
    EXPECT_EQ(screen->getShownHint(), nullptr) << "no guidance on the profile";
    EXPECT_FLOAT_EQ(screen->getProgressPercent(), 0.4f);
    EXPECT_NE(screen->getStage()->getRoot()->findActor(String(profile::ProfileScreen::RANK_LABEL)), nullptr);
    EXPECT_EQ(screen->getSignaturePane()->getSignature(),
              (menu::createuser::Signature{{ruv::math::Vector2(0.25f, 0.5f), ruv::math::Vector2(0.75f, 0.5f)}}))
        << "the stored signature";

    // This reference is held past the screen's disposal, so that the handle can still be read at
    // the end.
    auto code = screen->prepareQRCodeTexture();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->getWidth(), 256);
    EXPECT_EQ(code->getHeight(), 256);
    auto rgba = readTexture(*code, 256, 256);
    // ImageView only points at the pixels, so rgba has to live until the code has been read.
    ZXing::Result read = ZXing::ReadBarcode(ZXing::ImageView(rgba.data(), 256, 256, ZXing::ImageFormat::RGBX));
    ASSERT_TRUE(read.isValid());
    EXPECT_EQ(String::fromUtf8(read.text()), uuid);
    screen->showQRCodeDialog();
    screen->showQRCodeDialog();
    ASSERT_EQ(screen->codes.size(), 2u);
    EXPECT_EQ(screen->codes[0], screen->codes[1]) << "the second dialog reuses the texture";
    host->dispose();
    // The texture object survives through the reference above, but its GL texture is deleted and
    // the handle reads 0.
    EXPECT_EQ(code->getTextureObjectHandle(), 0) << "released with the screen";
}

TEST_F(ProfileScreenTest, WithoutAnIdentifierTheGroupExplainsAndOffersNoCode) {
    // A default-constructed String is null, which stands for a user who has no identifier.
    open(String());
    ASSERT_NE(screen->getUserUuidGroup(), nullptr);
    EXPECT_EQ(screen->getUserUuidGroup()->getTouchable(), ruv::scene2d::Touchable::disabled);
    EXPECT_EQ(screen->prepareQRCodeTexture(), nullptr);
}

TEST_F(ProfileScreenTest, EditModeSavesTheAgeWhenSwitchedOff) {
    open(String());
    EXPECT_FALSE(screen->isChangesAllowed());
    // The first toggle switches editing on; the second, further down, switches it off and is what
    // saves.
    screen->settingsToggled();
    EXPECT_TRUE(screen->isChangesAllowed());
    EXPECT_TRUE(screen->getSettingButton()->isChecked());
    // The age starts at 9, so 90 presses reach 99 and the other five must change nothing;
    // unbounded it would be 104.
    for (int i = 0; i < 95; ++i) screen->onClickPlus();
    EXPECT_EQ(screen->getAgeValue(), 99) << "99 is the most";
    EXPECT_FALSE(screen->isSettingsSaved());
    screen->settingsToggled();
    EXPECT_TRUE(screen->isSettingsSaved());
    EXPECT_FALSE(screen->isChangesAllowed());
    // The user is selected from the database anew, so this checks the stored age and not the value
    // the screen holds.
    EXPECT_EQ(model::db::UserDAO::selectUser(*user->getId())->getAge(), 99);
}

// One press turns the stored 9 into 10: "yes" must store 10 and "no" must leave 9. Both answers
// let the exit go on.
TEST_F(ProfileScreenTest, LeavingWithUnsavedChangesAsks) {
    struct Case {
        const char* what;
        bool accept;
        int storedAge;
    } cases[] = {{"yes saves", true, 10}, {"no leaves unsaved", false, 9}};
    for (const auto& c : cases) {
        open(String());
        screen->settingsToggled();
        screen->onClickPlus();
        int continued = 0;
        // True means the exit is held and the runnable is kept for later. It refers to a local
        // counter, so it has to run before this turn of the loop ends.
        bool held = screen->handleScreenExit(nullptr, ruv::backend::Runnable::of([&] { ++continued; }));
        ASSERT_TRUE(held) << c.what;
        host->settle(3);
        auto questions = host->services().questions();
        ASSERT_EQ(questions.size(), 1u) << c.what;
        EXPECT_EQ(questions[0].text, u"user_ask_save_changes");
        c.accept ? questions[0].yes() : questions[0].no();
        host->settle(3);
        // Exactly once, so an answer neither blocks the exit nor continues it twice.
        EXPECT_EQ(continued, 1) << c.what;
        EXPECT_EQ(model::db::UserDAO::selectUser(*user->getId())->getAge(), c.storedAge) << c.what;
        // Empties the recorded questions, otherwise the next case would count two.
        host->services().clear();
        host->dispose();
    }
    open(String());
    screen->settingsToggled();
    screen->onClickPlus();
    // The change is still unsaved, but without a selected user there is no profile to save it to,
    // so the exit is not held.
    host->selectUser(nullptr);
    EXPECT_FALSE(screen->handleScreenExit(nullptr, ruv::backend::Runnable::of([] {})))
        << "nobody logged in any more: nothing to ask";
}

}  // namespace
