#pragma once
// The selected child's detective file: the form's layout filled in and stamped, with
// the rank badge, the progress towards the next rank, and the profile's identifier as
// text and as a QR code. The settings button switches edit mode (picture and age);
// switching it off saves. Leaving with unsaved changes asks whether to save.

#include "app/menu/screen/createuser/form/FormScreen.h"

namespace velmoria::ui {
class VelmoriaButton;
class VelmoriaProgressBar;
}

namespace velmoria::menu::profile {

class ProfileScreen : public createuser::FormScreen {
public:
    static constexpr const char16_t* AGE_LABEL = u"age label";
    static constexpr const char16_t* IMAGE_FEMALE = u"image female";
    static constexpr const char16_t* IMAGE_MALE = u"image male";
    static constexpr const char16_t* RANK_LABEL = u"rank label";
    static constexpr const char16_t* PROGRESS_BAR = u"progress bar";
    static constexpr const char16_t* PROGRESS_BAR_FILL = u"gfx/progressbar_fill";
    static constexpr const char16_t* PROGRESS_STATUS_ARROW = u"gfx/progress_arrow";
    static constexpr const char16_t* USER_BACK_WITHOUT_SAVE = u"user_ask_save_changes";
    static constexpr const char16_t* USER_QR_CODE_DESCRIPTION = u"user_qr_code_description";
    static constexpr const char16_t* USER_UUID_DESCRIPTION_TEXT = u"user_uuid_description";
    static constexpr const char16_t* USER_UUID_ERROR = u"user_uuid_error";
    static constexpr float BADGE_HEIGHT = 0.4f;
    static constexpr float BADGE_POSITION_Y_SCALE = 0.52f;
    static constexpr float PROGRESS_BAR_WIDTH = 0.8f;
    static constexpr float PROGRESS_BAR_BOTTOM_OFFSET = 0.28f;
    static constexpr float PROGRESS_BAR_SPEED = 3;
    static constexpr float PROGRESS_STATUS_WIDTH = 0.8f;
    static constexpr float PROGRESS_STATUS_ARROWS_WIDTH = 0.45f;
    static constexpr float PROGRESS_STATUS_BADGE_HEIGHT = 0.2f;
    static constexpr float PROGRESS_STATUS_BOTTOM_OFFSET = 0.33f;
    static constexpr float USER_UUID_GROUP_HEIGHT = 0.08f;
    static constexpr float USER_UUID_GROUP_Y_SCALE = 0.07f;
    static constexpr float USER_UUID_GROUP_PADDING = 0.065f;
    static constexpr float DIALOG_WIDTH = 480, DIALOG_HEIGHT = 430;

    ProfileScreen();
    ~ProfileScreen() override;

    // ---- overrides of the form and the screen base ----
    ruv::String prepareScreenName() override { return u"form"; }
    ruv::Ref<ruv::Object> prepareScreenData(State&) override { return nullptr; }
    bool validationEnabled() override { return false; }
    ruv::Ref<ruv::ui::Image> prepareBadge() override;
    void onClickPlus() override;
    void onClickMinus() override;
    bool hasSoftBackButton() override { return true; }
    void backButtonPressed() override { backToInitialScreen(); }
    void screenLoaded(const State& state) override;
    void screenDisposed() override;
    const StopScreenExitReason& getStopScreenExitReason(shell::IVelmoriaScreen* nextScreen) override;
    ruv::String prepareExitDialogText(shell::IVelmoriaScreen* nextScreen, const StopScreenExitReason& reason) override;
    void onExitDialogConfirmed(const StopScreenExitReason& reason) override;
    void onExitDialogCanceled(const StopScreenExitReason& reason) override;
    void resetExitDialogState() override;

    // ---- own operations (main thread) ----
    void allowChangeSettings(bool allowed);
    // The settings button's toggle: edit mode on, or off and saved.
    void settingsToggled();
    int32_t getAgeValue() const;
    void saveSettings(model::User& user);
    void saveProfilePicture(model::User& user);
    // The identifier's 256 x 256 code, made on first use and kept.
    ruv::Ref<ruv::graphics::Texture> prepareQRCodeTexture();
    virtual void showQRCodeDialog();

    bool isChangesAllowed() const { return changesAllowed; }
    bool isSettingsSaved() const { return settingsSaved; }
    ruv::scene2d::Group* getUserUuidGroup() const { return userUuidGroup.get(); }
    ui::VelmoriaButton* getSettingButton() const { return settingButton.get(); }
    ruv::scene2d::Actor* getImageFemale() const { return imageFemale.get(); }
    ruv::scene2d::Actor* getImageMale() const { return imageMale.get(); }
    ruv::scene2d::Actor* getMugshotFrame() const { return mugshotFrame.get(); }
    float getProgressPercent() const { return progressPercent; }

protected:
    // The profile's picture: the avatar manager's (a drawn avatar or the photo).
    virtual ruv::Ref<ruv::g2d::TextureRegion> userAvatarPicture(const model::User& user);
    // The badge of the current rank, the badges refreshed first.
    virtual ruv::Ref<ruv::g2d::TextureRegion> currentRankBadge();

    void prepareSettingsButton();
    void prepareProgressBar();
    void prepareProgressStatus();
    void prepareUserUuidGroup(const model::User& user);

    ruv::Ref<ui::VelmoriaProgressBar> progressBar;
    ruv::Ref<ruv::graphics::Texture> userQrCode;
    ruv::Ref<ui::VelmoriaButton> settingButton;
    ruv::Ref<ruv::scene2d::Group> userUuidGroup, progressStatus;
    ruv::Ref<ruv::scene2d::EventListener> profilePictureListener;
    bool changesAllowed = false;
    bool settingsSaved = true;
    bool acceptedSkipSaveSettings = false;
    float progressPercent = 0;
};

// Registers the profile screen (start-up, before threads).
void registerProfileClasses();

}  // namespace velmoria::menu::profile
