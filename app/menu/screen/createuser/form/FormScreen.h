#pragma once
// The detective's file a child fills in to create a profile: picture (a drawn avatar or
// a photo), cover name, age, gender, signature (the pen dragged onto its line opens the
// signature pad) and the stamp, whose drop on the placeholder stores the profile,
// selects it and leaves for the initial screen. The fields unlock in order; a speech
// bubble and a spoken hint point at the first missing one (FormRules). The profile
// screen derives from this class and reuses its layout.
//
// Owned resources: the photo pixmap and its preview texture (always released here, also
// after the profile was made: the avatar manager gets a texture of its own), the badge
// and cursor textures. The typing timer is an engine timer task, cancelled with the
// screen and checked again when it runs.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/menu/screen/createuser/form/FormValidation.h"
#include "app/menu/screen/createuser/form/SignatureText.h"
#include "engine/data/Timer.h"
#include "engine/ui/Image.h"

#include <set>
#include <vector>

namespace ruv::graphics {
class Pixmap;
class Texture;
}
namespace ruv::ui {
class Button;
}
namespace velmoria::model::definitions {
class UserAvatarDefinition;
class GenderDefinition;
}
namespace velmoria::ui {
class Switch;
class TextFieldWithPlaceholder;
class VelmoriaLabel;
class VelmoriaComponentDialog;
}
namespace velmoria::loader {
class VelmoriaTextureManager;
}

namespace velmoria::menu::createuser {

class SignaturePane;
class SignatureInputPane;

class FormScreen : public framework::AbstractVelmoriaScreen {
public:
    static constexpr int32_t DEFAULT_USER_AGE = 10;
    static constexpr int32_t MAX_USER_AGE = 99;
    static constexpr int32_t MAX_NAME_LENGTH = FormRules::MAX_NAME_LENGTH;
    static constexpr int32_t GENDER_SWITCH_MALE = 0, GENDER_SWITCH_UNKNOWN = 1, GENDER_SWITCH_FEMALE = 2;
    static constexpr float SHAKE_ANIMATION_OFFSET = 10;
    static constexpr int32_t SHAKE_ANIMATION_REPEAT_COUNT = 6;
    static constexpr float SHAKE_ANIMATION_STEP_DURATION = 0.1f;
    static constexpr float SIGNATURE_Y_OFFSET_RATION = 0.7f;
    static constexpr float TEXT_FIELD_HINT_DELAY = 5.0f;
    static constexpr float PRIVACY_LABEL_WIDTH = 340, PRIVACY_LABEL_HEIGHT = 40;
    static constexpr float PRIVACY_LABEL_OFFSET_X = 20, PRIVACY_LABEL_OFFSET_Y = 70;

    static constexpr const char16_t* SCENARIO_STEP_FORM_SCENE_VISIBLE = u"form scene visible";
    static constexpr const char16_t* SCENARIO_STEP_MUGSHOTS_VISIBLE = u"mugshot images visible";
    static constexpr const char16_t* SCENARIO_STEP_IMAGE_CHOSEN = u"image chosen";
    static constexpr const char16_t* SCENARIO_STEP_TEXT_FIELD_TIMEOUT = u"text field timeout";
    static constexpr const char16_t* PEN_SHAKED = u"pen shaked";
    static constexpr const char16_t* ALTERNATIVE_TEXT_FIELD_SHOWN = u"alternative text field shown";
    static constexpr const char16_t* ALTERNATIVE_NAME_FIELD_HIDDEN = u"alternative name field hidden";

    static constexpr const char16_t* FIELD_FORM_NAME = u"name field";
    static constexpr const char16_t* FORM_AVATAR_IMAGE = u"avatar image";
    static constexpr const char16_t* BUTTON_FORM_AGE_PLUS = u"age plus button";
    static constexpr const char16_t* BUTTON_FORM_AGE_MINUS = u"age minus button";
    static constexpr const char16_t* SWITCH_BUTTON_FORM_GENDER_FEMALE = u"switch button female";
    static constexpr const char16_t* FORM_PEN = u"formPen";
    static constexpr const char16_t* FORM_SIGNATURE = u"formSignature";
    static constexpr const char16_t* FORM_STAMP = u"formStamp";
    static constexpr const char16_t* ALTERNATIVE_TEXT_FIELD = u"alternative text field";
    static constexpr const char16_t* YES_ICON = u"yes icon";
    static constexpr const char16_t* FORM_SIGNATURE_DIALOG = u"signature dialog";

    FormScreen();
    ~FormScreen() override;

    // ---- hooks of the screen base ----
    bool canBePaused() override { return false; }
    ruv::Ref<ruv::Object> prepareScreenData(State& state) override;
    void screenLoaded(const State& state) override;
    void screenVisible(const State& state) override;
    void screenResized(int32_t width, int32_t height) override;
    void backButtonPressed() override;
    void screenDisposed() override;

    // ---- the form's operations (the profile screen overrides these) ----
    virtual void onClickPlus();
    virtual void onClickMinus();
    virtual ruv::Ref<ruv::ui::Image> prepareBadge();
    virtual void stampIt();
    virtual void showMugshotDialog();
    virtual void setAge(int32_t age);
    virtual bool validationEnabled() { return true; }

    // ---- guidance (main thread) ----
    bool validate();
    void setValid(const FormValidationEnum& row, bool valid);
    bool isValid(const FormValidationEnum& row) const { return FormRules::isValid(validations, row); }
    bool canEdit(const FormValidationEnum& row) const { return FormRules::canEdit(validations, row); }
    void clearValidations();
    void playValidationSound(const ruv::String& path);

    // ---- what the controls do (main thread) ----
    void chooseAvatar(const model::definitions::UserAvatarDefinition& avatar);
    void chooseCamera();
    // A photo already in the avatar format; the form owns it from now on.
    void setCustomMugshot(const ruv::Ref<ruv::graphics::Pixmap>& pixmap);
    // From the camera service, on any thread.
    void photoTaken(const ruv::Ref<ruv::graphics::Pixmap>& photo, bool success);
    void chooseGenderStep(int32_t step);
    // A key typed into the name field: Enter (10 or 13) and Tab validate, others
    // restart the five-second pause.
    void nameKeyTyped(char16_t character);
    void clearName();
    void penDropped(float x, float y);
    void stampDropped(float x, float y);
    virtual void showSubscribeDialog();
    // Sign: the strokes become the signature text and the preview (serialised here,
    // stored on the main thread).
    void signed_(const Signature& strokes);
    void showAlternativeTextField();
    void hideAlternativeField();
    void acceptAlternativeText();
    void openPrivacyLink();

    // ---- state, for the profile screen and tests ----
    int32_t getAge() const { return age; }
    const model::definitions::GenderDefinition* getGender() const { return gender; }
    const model::definitions::UserAvatarDefinition* getUserAvatarDefinition() const { return userAvatarDefinition; }
    const ruv::String& getSignatureText() const { return signature; }
    ui::TextFieldWithPlaceholder* getNameField() const { return nameField.get(); }
    ui::TextFieldWithPlaceholder* getAlternativeTextField() const { return alternativeTextField.get(); }
    ruv::scene2d::Group* getAlternativeTextFieldGroup() const { return alternativeTextFieldGroup.get(); }
    ruv::scene2d::Actor* getPen() const { return pen.get(); }
    ruv::scene2d::Actor* getStamp() const { return stamp.get(); }
    // The pen's and the stamp's targets.
    ruv::scene2d::Actor* getSignaturePlace() const { return signaturePlace.get(); }
    ruv::scene2d::Actor* getStampPlaceholder() const { return stampPlaceholder.get(); }
    ruv::scene2d::Group* getMugshots() const { return mugshots.get(); }
    ui::Switch* getGenderSwitch() const { return switchGender.get(); }
    SignaturePane* getSignaturePane() const { return signaturePane.get(); }
    SignatureInputPane* getSignatureInputPane() const { return signatureInput.get(); }
    ruv::scene2d::Group* getFormGroup() const { return formGroup.get(); }
    const FormValidationEnum* getShownHint() const { return shownHint; }
    bool isTimerPending() const;
    bool hasPreviewTexture() const { return customAvatarPreviewTexture != nullptr; }
    bool isDisposedForm() const { return disposedForm; }

    // The pen's and the stamp's places: the layout's, and the one shown, moved in where
    // the layout's falls partly off the view (the desk's corners at some shapes). A thing
    // a finger carries is moved there once it has sprung back.
    struct Rest {
        float x = 0, y = 0, shownX = 0, shownY = 0;
        bool carried = false;
    };
    Rest& restOf(bool pen) { return pen ? penRest : stampRest; }
    void keepOnView(ruv::scene2d::Actor& actor, Rest& rest);

protected:
    // ---- where pictures, texts and hint sounds come from (tests give their own) ----
    virtual ruv::Ref<ruv::g2d::TextureRegion> formPicture(const ruv::String& name);
    virtual ruv::Ref<ruv::g2d::TextureRegion> applicationPicture(const ruv::String& name);
    virtual ruv::String formText(const ruv::String& key);
    virtual ruv::Ref<ruv::g2d::TextureRegion> badgePicture();
    // Speaks a hint (released when it ends).
    virtual void startHintMusic(const ruv::String& path);
    // Shows the hint bubble of the row at the actor; replaces the previous one.
    virtual void displayHintDialog(const FormValidationEnum& row, ruv::scene2d::Actor& actor);
public:
    // A touch on the hint bubble of the row: the age hint accepts the age shown.
    void hintTouched(const FormValidationEnum& row);
protected:
    virtual void hideHintDialog();
    virtual void showCameraNotice();

    void buildLayout();
    void createAlternativeFieldElements();
    void prepareMugshots(ruv::scene2d::Group& into);
    void releasePreview();
    void cancelTimer();
    void startShake(ruv::scene2d::Actor& actor, bool pen);
    static void clearUseMeAction(ruv::scene2d::Actor& actor);
    void refreshLocks();
    void createProfile();

    // The form's values.
    const model::definitions::UserAvatarDefinition* userAvatarDefinition = nullptr;
    int32_t age = DEFAULT_USER_AGE;
    const model::definitions::GenderDefinition* gender = nullptr;
    ruv::String signature;
    // The photo and its preview.
    ruv::Ref<ruv::graphics::Pixmap> customAvatarPixmap;
    ruv::Ref<ruv::graphics::Texture> customAvatarPreviewTexture;
    ruv::Ref<ruv::g2d::TextureRegion> customAvatarPreviewTextureRegion;
    bool choosingCustomAvatar = false;
    // Guidance.
    Validations validations;
    std::set<ruv::String> alreadyPlayedHints;
    ruv::Ref<ui::VelmoriaComponentDialog> dialog;
    const FormValidationEnum* shownHint = nullptr;
    bool finalStamp = false;
    bool profileRequested = false;
    bool disposedForm = false;
    // The typing pause.
    ruv::Ref<ruv::data::Timer::Task> timer;
    bool timerDisabled = false;
    // Layout.
    ruv::Ref<ruv::scene2d::Group> formGroup;
    ruv::Ref<ruv::ui::Image> book, inkpad, ink, mugshotImage, mugshotFrame, mugshotFrameGreen, stampPlaceholder,
        signaturePlace, clearNameImage, imageFemale, imageMale, badge, pen, stamp;
    ruv::Ref<ui::VelmoriaLabel> privacyInfoLabel, ageLabel, ageValue, genderLabel;
    ruv::Ref<ui::TextFieldWithPlaceholder> nameField;
    ruv::Ref<ruv::ui::Button> buttonMinus, buttonPlus;
    ruv::Ref<ui::Switch> switchGender;
    Rest penRest, stampRest;
    ruv::Ref<SignaturePane> signaturePane;
    ruv::Ref<SignatureInputPane> signatureInput;
    ruv::Ref<ui::VelmoriaComponentDialog> signatureDialog;
    ruv::Ref<ruv::scene2d::Group> mugshots;
    ruv::Ref<ruv::scene2d::Group> alternativeTextFieldGroup;
    ruv::Ref<ruv::ui::Image> dimmer, alternativeTextLine, noIcon, yesIcon;
    ruv::Ref<ui::TextFieldWithPlaceholder> alternativeTextField;
    // Resources.
    ruv::String badgePath;
    ruv::Ref<loader::VelmoriaTextureManager> textureManager;
    ruv::Ref<ruv::graphics::Texture> cursorTexture;
    // The hints spoken so far; one still speaking when the form goes ends with it.
    std::vector<ruv::Ref<VelmoriaMusic>> hintMusics;
    float defaultViewportHeight = 0;
};

}  // namespace velmoria::menu::createuser
