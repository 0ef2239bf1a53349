/*
 * Turns the user form into a profile page for the selected user: form controls are hidden, and
 * rank progress, a settings button and the user's identifier with its QR code are added.
 * screenLoaded builds this on top of the loaded form and leaves the page locked. The settings
 * button flips changesAllowed, which opens age and picture for editing; edits clear settingsSaved,
 * and saveSettings stores them and locks the page again. On leaving, the exit check reads
 * settingsSaved, and the dialog's answer either saves or skips the changes before the pending exit
 * action runs.
 */
#include "app/menu/screen/profile/ProfileScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationAvatarManager.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/VelmoriaBadgesManager.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/menu/screen/createuser/ScreenParts.h"
#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/definitions/UserAvatarDefinition.h"
#include "app/model/sync/RestSynchronizationService.h"
#include "app/model/sync/SyncWork.h"
#include "app/ranks/UserRank.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/event/Events.h"
#include "app/shell/qr/QrCodeEncoder.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "app/ui/widgets/Switch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/ui/Button.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::menu::profile {

using model::definitions::GenderDefinition;
using model::definitions::UserAvatarDefinition;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::WeakRef;
using ruv::g2d::TextureRegion;
using ProfileFontType = loader::ApplicationFontManager::FontType;
namespace bus = velmoria::shell::bus;

namespace {

// Shared by the label style and the QR code.
constexpr ruv::graphics::Color PROFILE_BLACK{0, 0, 0, 1};

// A button that leaves its checked state to the screen. toggleCheckState is overridden without
// calling the base, so the state changes only when allowChangeSettings sets it, and button and
// changesAllowed cannot drift apart. The screen is held weakly because it holds the button itself;
// a strong reference back would keep both alive.
class SettingsButton : public ui::VelmoriaButton {
public:
    SettingsButton(ProfileScreen* screen, const Ref<TextureRegion>& up, const Ref<TextureRegion>& down)
        : VelmoriaButton(String(), false, up, down, nullptr, nullptr), screen(screen) {}
    void toggleCheckState() override {
        if (Ref<ProfileScreen> s = screen.lock()) s->settingsToggled();
    }

private:
    WeakRef<ProfileScreen> screen;
};

// Adapts a callable that takes just the screen to the form's click listener, dropping the event
// and the coordinates. The callable gets the screen as an argument, so it should not capture a
// strong reference to it.
template <class F>
Ref<ruv::scene2d::EventListener> profileClick(ProfileScreen* screen, F f, bool sound) {
    return createuser::weakClick(
        screen, [f = std::move(f)](ProfileScreen& s, ruv::scene2d::InputEvent&, float, float) { f(s); }, sound);
}

Ref<ui::VelmoriaLabel> profileLabel(const String& text, const ProfileFontType& font) {
    return make<ui::VelmoriaLabel>(text, ui::VelmoriaLabel::VelmoriaLabelStyle(font, PROFILE_BLACK));
}

}  // namespace

ProfileScreen::ProfileScreen() = default;

ProfileScreen::~ProfileScreen() = default;

// A photo's own region, else the built-in avatar's region of the application atlas (as the
// form and the login show it); without either the form's placeholder stays.
Ref<TextureRegion> ProfileScreen::userAvatarPicture(const model::User& user) {
    String name;
    // The call may also fill in name, which is then the key of a picture in the application atlas.
    // The result is null when neither a region nor a name is found, and screenLoaded then leaves
    // the mugshot as it is.
    Ref<TextureRegion> region = loader::ApplicationAvatarManager::getInstance().getAvatarTextureRegion(user, &name);
    if (!region && !name.isEmpty()) region = applicationPicture(name);
    return region;
}

// Refreshes the badges before asking the manager for the texture, so the order of the two calls
// matters. Returns null when there is no manager or no texture; prepareBadge then creates no
// badge.
Ref<TextureRegion> ProfileScreen::currentRankBadge() {
    framework::ScreenServices::current()->refreshBadges();
    auto* badges = loader::VelmoriaBadgesManager::getInstance();
    Ref<ruv::graphics::Texture> texture = badges ? badges->getCurrentRankBadgeTexture() : nullptr;
    return texture ? make<TextureRegion>(texture) : nullptr;
}

Ref<ruv::ui::Image> ProfileScreen::prepareBadge() {
    Ref<TextureRegion> region = currentRankBadge();
    if (!region) return nullptr;
    badge = ui::ScaleUtil::createImageToHeight(region, BADGE_HEIGHT * getSceneInnerHeight());
    // Centres the badge on the left page, whose middle is a quarter of the book's width. With the
    // book at 100 and 800 wide, a badge of 100 lands at 100 + 200 - 50 = 250. The height on the
    // screen is set later, in screenLoaded.
    badge->setX(book->getX() + book->getWidth() / 4 - badge->getWidth() / 2);
    if (Ref<model::User> user = getSelectedUser())
        if (auto ranks = ranks::IRankService::get()) badge->setName(ranks->getRank(*user).name());
    return badge;
}

// The age stops at MAX_USER_AGE here and at 1 in onClickMinus. Both change only the screen; the
// user object gets the age in saveSettings.
void ProfileScreen::onClickPlus() {
    setAge(std::min(age + 1, MAX_USER_AGE));
    settingsSaved = false;
}

void ProfileScreen::onClickMinus() {
    setAge(std::max(age - 1, 1));
    settingsSaved = false;
}

// The base must run first because it creates the form's actors that are hidden and reused here.
// Without a selected user the method stops after hiding them, so the settings button, progress bar
// and identifier group do not exist in that case.
void ProfileScreen::screenLoaded(const State& state) {
    FormScreen::screenLoaded(state);
    Ref<model::User> user = getSelectedUser();
    // The casts give the list one element type, since the members have different actor types. Null
    // entries are skipped.
    for (ruv::scene2d::Actor* hidden :
         {static_cast<ruv::scene2d::Actor*>(pen.get()), static_cast<ruv::scene2d::Actor*>(stamp.get()),
          static_cast<ruv::scene2d::Actor*>(inkpad.get()), static_cast<ruv::scene2d::Actor*>(ink.get()),
          static_cast<ruv::scene2d::Actor*>(buttonPlus.get()), static_cast<ruv::scene2d::Actor*>(buttonMinus.get()),
          static_cast<ruv::scene2d::Actor*>(switchGender.get()), static_cast<ruv::scene2d::Actor*>(clearNameImage.get()),
          static_cast<ruv::scene2d::Actor*>(privacyInfoLabel.get())})
        if (hidden) hidden->setVisible(false);
    // Removes the form's own handlers, so that name and picture no longer react as they do while a
    // user is being created. The picture frames get a new listener further down; the name field
    // stays disabled.
    mugshotFrame->clearListeners();
    mugshotFrameGreen->clearListeners();
    nameField->clearListeners();
    nameField->setTouchable(ruv::scene2d::Touchable::disabled);
    if (badge) badge->setY(getSceneInnerBottomY() + BADGE_POSITION_Y_SCALE * getSceneInnerHeight());
    if (!user) return;

    if (Ref<TextureRegion> picture = userAvatarPicture(*user))
        mugshotImage->setDrawable(make<ruv::scene2d::utils::TextureRegionDrawable>(picture));
    nameField->setText(user->getName());
    setAge(user->getAge());
    ageValue->setName(AGE_LABEL);
    // Genders are compared by address, as the definitions are single static objects.
    imageFemale->setVisible(user->getGender() == &GenderDefinition::FEMALE);
    imageMale->setVisible(user->getGender() == &GenderDefinition::MALE);
    imageFemale->setName(IMAGE_FEMALE);
    imageMale->setName(IMAGE_MALE);
    // Only the picture of the user's gender is shown, so both are moved to the midpoint: with x at
    // 100 and 300 each goes to 200.
    float middle = (imageFemale->getX() + imageMale->getX()) / 2;
    imageFemale->setX(middle);
    imageMale->setX(middle);
    signaturePane->setSignature(user->getSignature());
    stampIt();
    prepareProgressBar();
    prepareProgressStatus();
    prepareSettingsButton();
    prepareUserUuidGroup(*user);

    mugshotFrame->setTouchable(ruv::scene2d::Touchable::enabled);
    mugshotFrameGreen->setTouchable(ruv::scene2d::Touchable::enabled);
    // Both frames share one listener, because allowChangeSettings shows just one of them at a
    // time. The check on isChangesAllowed keeps the picture dialog closed while the page is
    // locked. Settings count as unsaved from the moment the dialog is opened.
    profilePictureListener = profileClick(this, [](ProfileScreen& s) {
        if (!s.isChangesAllowed()) return;
        s.showMugshotDialog();
        s.settingsSaved = false;
    }, false);
    mugshotFrame->addCaptureListener(profilePictureListener);
    mugshotFrameGreen->addCaptureListener(profilePictureListener);
    // Comes last because it sets the button and the frames made ready above to the locked state.
    allowChangeSettings(false);
}

// The QR texture is made by this screen and so is released here. Clearing the reference makes
// prepareQRCodeTexture build a new one if the screen is loaded again, possibly for another user.
void ProfileScreen::screenDisposed() {
    if (userQrCode) userQrCode->dispose();
    userQrCode = nullptr;
    FormScreen::screenDisposed();
}

void ProfileScreen::prepareSettingsButton() {
    const float W = getStage()->getWidth();
    settingButton = make<SettingsButton>(this, formPicture(u"gfx/settings_button_unpressed"),
                                         formPicture(u"gfx/settings_button_pressed"));
    settingButton->checkable(true);
    // Position and size, the vertical ones too, are shares of the stage width, which keeps the
    // button square: at a width of 1000 it is 50 by 50 at 900, 420.
    settingButton->setBounds(0.9f * W, 0.42f * W, 0.05f * W, 0.05f * W);
    getStage()->addActor(settingButton);
}

// Unlocking only opens the controls. Locking also saves, so pressing the button a second time is
// how the user confirms the edits.
void ProfileScreen::settingsToggled() {
    bool allowed = !changesAllowed;
    allowChangeSettings(allowed);
    if (!allowed)
        if (Ref<model::User> user = getSelectedUser()) saveSettings(*user);
}

// The one place that changes changesAllowed, together with everything that displays it: the age
// buttons, the button's checked state and the frame, which is green while editing is allowed.
void ProfileScreen::allowChangeSettings(bool allowed) {
    buttonPlus->setVisible(allowed);
    buttonMinus->setVisible(allowed);
    if (settingButton) settingButton->VelmoriaButton::setChecked(allowed);
    mugshotFrame->setVisible(!allowed);
    mugshotFrameGreen->setVisible(allowed);
    changesAllowed = allowed;
}

// Reads the age from the label's text. If the text is not a number from 0 to MAX_USER_AGE, the age
// field is used instead, so a broken label cannot reach the database.
int32_t ProfileScreen::getAgeValue() const {
    auto text = ageValue->getText().toString();
    auto value = ruv::num::tryParseLong(std::u16string_view(text.data(), static_cast<size_t>(text.length())));
    return value && *value >= 0 && *value <= MAX_USER_AGE ? static_cast<int32_t>(*value) : age;
}

// Stores the age first and the picture only if a definition has been chosen. Setting settingsSaved
// lets the exit check pass, and the page is locked even when the save comes from the exit dialog.
void ProfileScreen::saveSettings(model::User& user) {
    user.setAge(getAgeValue());
    model::db::UserDAO::updateUser(user);
    if (userAvatarDefinition) saveProfilePicture(user);
    settingsSaved = true;
    allowChangeSettings(false);
}

// Stores the avatar's number as text in the user and then brings the custom picture, the database,
// the user menu and the synchronization in line with it. References are made from the plain user
// reference, so user must be an object already held by a Ref, as it is in saveSettings' callers.
void ProfileScreen::saveProfilePicture(model::User& user) {
    user.setAvatar(ruv::num::toString(userAvatarDefinition->number()));
    if (UserAvatarDefinition::isUserUsingCustomAvatar(user) && customAvatarPixmap) {
        // The manager keeps a texture of its own; the preview stays the screen's.
        auto texture = make<ruv::graphics::Texture>(customAvatarPixmap);
        loader::ApplicationAvatarManager::getInstance().createCustomAvatar(user, customAvatarPixmap,
                                                                            make<TextureRegion>(texture));
        // The avatar update is queued only for a user that has an identifier.
        if (!user.getUuid().isEmpty())
            model::sync::RestSynchronizationService::doSyncWork(make<model::sync::UpdateAvatar>(Ref<model::User>(&user)));
    } else if (user.getId()) {
        // The row is keyed by the user's database id, so there is nothing to delete before the
        // user has one.
        model::db::CustomAvatarDAO::deleteCustomAvatar(*user.getId());
    }
    // A second update is needed because saveSettings wrote the user before the avatar was set. It
    // also precedes the menu refresh and the synchronization event, so both start from stored
    // data.
    model::db::UserDAO::updateUser(user);
    createuser::ProfileHooks::current().refreshUserMenu();
    bus::ApplicationBus::getInstance().publishAsync(
        make<bus::event::StartFullSynchronizationEvent>(Ref<model::User>(&user)));
}

void ProfileScreen::prepareProgressBar() {
    float barWidth = PROGRESS_BAR_WIDTH * (book->getWidth() / 2);
    progressBar = make<ui::VelmoriaProgressBar>(applicationPicture(u"ui/progressbar"), formPicture(PROGRESS_BAR_FILL));
    progressBar->setWidth(barWidth);
    progressBar->setPosition(book->getX() + book->getWidth() / 4 - barWidth / 2,
                             book->getY() + PROGRESS_BAR_BOTTOM_OFFSET * book->getHeight());
    // Smoothing is off while the bar is put at 0 and on again before the real value is set, so the
    // bar starts empty and runs up to the user's percentage at PROGRESS_BAR_SPEED.
    progressBar->setSmooth(false);
    progressBar->setPercent(0);
    progressBar->setSmooth(true);
    progressBar->setSpeed(PROGRESS_BAR_SPEED);
    if (Ref<model::User> user = getSelectedUser()) progressPercent = createuser::ProfileHooks::current().totalRankPercent(*user);
    progressBar->setPercent(progressPercent);
    progressBar->setName(PROGRESS_BAR);
    getStage()->addActor(progressBar);
}

// Builds the row with the current badge on the left, an arrow in the middle and the next rank's
// badge in grey on the right. Each picture is optional and a missing one just leaves its place
// empty. Without a user or a rank service there is no row at all.
void ProfileScreen::prepareProgressStatus() {
    Ref<model::User> user = getSelectedUser();
    auto ranks = ranks::IRankService::get();
    if (!user || !ranks) return;
    const ranks::UserRank& rank = ranks->getRank(*user);
    const ranks::UserRank& next = ranks->getNextRank(rank);
    float S = PROGRESS_STATUS_WIDTH * (book->getWidth() / 2);
    progressStatus = make<ruv::scene2d::Group>();
    progressStatus->setSize(S, PROGRESS_STATUS_BADGE_HEIGHT * S);
    progressStatus->setPosition(book->getX() + book->getWidth() / 4 - S / 2,
                                book->getY() + PROGRESS_STATUS_BOTTOM_OFFSET * book->getHeight());
    float badgeHeight = PROGRESS_STATUS_BADGE_HEIGHT * S;
    if (Ref<TextureRegion> icon = applicationPicture(rank.getBadgeIconKey()))
        progressStatus->addActor(ui::ScaleUtil::createImageToHeight(icon, badgeHeight));
    Ref<ruv::ui::Image> arrow;
    if (Ref<TextureRegion> region = formPicture(PROGRESS_STATUS_ARROW)) {
        arrow = ui::ScaleUtil::createImageToWidth(region, PROGRESS_STATUS_ARROWS_WIDTH * S);
        // With S at 200, an arrow of 60 starts at 70, and a grey badge of 40 starts at 160 so that
        // it ends at the right edge.
        arrow->setPosition(S / 2 - arrow->getWidth() / 2, badgeHeight / 2 - arrow->getHeight() / 2);
        progressStatus->addActor(arrow);
    }
    if (Ref<TextureRegion> icon = applicationPicture(next.getBadgeIconKey())) {
        auto grey = ui::ScaleUtil::createGreyScaleImageToHeight(icon, badgeHeight);
        grey->setX(S - grey->getWidth());
        progressStatus->addActor(grey);
    }
    if (rank.hasBadgeName()) {
        auto name = profileLabel(framework::ScreenServices::current()->applicationText(rank.getNameKey()), ProfileFontType::BOLD_20);
        name->setWidth(S);
        name->setAlignment(ruv::utils::Align::center);
        // The rank's name sits above the arrow, or above the badge height when the arrow picture
        // is missing.
        name->setY(arrow ? arrow->getY() + arrow->getHeight() : badgeHeight);
        name->setName(RANK_LABEL);
        progressStatus->addActor(name);
    }
    getStage()->addActor(progressStatus);
}

// Shows the identifier with a magnifier icon, or an error text if the user has none. Only the
// first form is clickable and opens the QR dialog; the error form is disabled for touch.
void ProfileScreen::prepareUserUuidGroup(const model::User& user) {
    float half = book->getWidth() / 2;
    float P = USER_UUID_GROUP_PADDING * half;
    userUuidGroup = make<ruv::scene2d::Group>();
    userUuidGroup->setSize(half - 2 * P, USER_UUID_GROUP_HEIGHT * getSceneInnerHeight());
    userUuidGroup->setPosition(book->getX() + P, book->getY() + USER_UUID_GROUP_Y_SCALE * getSceneInnerHeight());
    float w = userUuidGroup->getWidth(), h = userUuidGroup->getHeight();
    if (user.getUuid().isEmpty()) {
        auto error = profileLabel(formText(USER_UUID_ERROR), ProfileFontType::BOLD_16);
        error->setWidth(w);
        error->setWrap(true);
        error->setAlignment(ruv::utils::Align::center);
        // The preferred height depends on the wrapping, so width and wrap must be set before the
        // text is centred vertically.
        error->setY(h / 2 - error->getPrefHeight() / 2);
        userUuidGroup->addActor(error);
        userUuidGroup->setTouchable(ruv::scene2d::Touchable::disabled);
    } else {
        // The icon is a square as high as the group, at its right edge. In a group of 200 by 40 it
        // starts at 160, and the identifier is centred in the remaining 160. Without the icon the
        // identifier has the full width.
        float iconWidth = 0;
        if (Ref<TextureRegion> region = formPicture(u"gfx/qr_magnifier_icon")) {
            auto icon = make<ruv::ui::Image>(region);
            icon->setBounds(w - h, 0, h, h);
            iconWidth = h;
            userUuidGroup->addActor(icon);
        }
        auto description = profileLabel(formText(USER_UUID_DESCRIPTION_TEXT), ProfileFontType::BOLD_16);
        description->setWidth(w);
        description->setAlignment(ruv::utils::Align::center);
        description->setY(h - description->getPrefHeight());
        userUuidGroup->addActor(description);
        auto identifier = profileLabel(user.getUuid(), ProfileFontType::BOLD_14);
        identifier->setWidth(w - iconWidth);
        identifier->setAlignment(ruv::utils::Align::center);
        userUuidGroup->addActor(identifier);
        userUuidGroup->addListener(profileClick(this, [](ProfileScreen& s) { s.showQRCodeDialog(); }, true));
    }
    getStage()->addActor(userUuidGroup);
}

// Creates the code on first use and keeps it for later openings of the dialog. The screen still
// owns the returned texture, so callers must not dispose it. Null means no user or no identifier,
// and then no dialog is shown.
Ref<ruv::graphics::Texture> ProfileScreen::prepareQRCodeTexture() {
    if (userQrCode) return userQrCode;
    Ref<model::User> user = getSelectedUser();
    if (!user || user->getUuid().isEmpty()) return nullptr;
    userQrCode = shell::QrCodeEncoder::createQrCode(user->getUuid(), ruv::graphics::Color::CLEAR, PROFILE_BLACK);
    return userQrCode;
}

void ProfileScreen::showQRCodeDialog() {
    Ref<ruv::graphics::Texture> code = prepareQRCodeTexture();
    if (!code) return;
    // Components are passed in a fixed order, with resizable spaces before, between and after the
    // contents.
    auto dialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        {make<ui::ResizableSpaceContentDialogComponent>(),
         make<ui::TextContentDialogComponent>(formText(USER_QR_CODE_DESCRIPTION), ProfileFontType::BOLD_26),
         make<ui::ResizableSpaceContentDialogComponent>(),
         make<ui::ImageContentDialogComponent>(make<ruv::ui::Image>(code)),
         make<ui::CloseButtonContentDialogComponent>(
             framework::ScreenServices::current()->applicationText(u"system_close")),
         make<ui::AlertOnShowDialogComponent>(), make<ui::CenterPositionDialogComponent>(),
         make<ui::DimmerDialogComponent>(), make<ui::BackButtonHideComponent>(),
         make<ui::ResizableSpaceContentDialogComponent>()});
    dialog->show(DIALOG_WIDTH, DIALOG_HEIGHT);
}

// ---- the exit check ----

const ProfileScreen::StopScreenExitReason& ProfileScreen::getStopScreenExitReason(shell::IVelmoriaScreen* next) {
    bool selected = shell::VelmoriaSettings::getInstance()->getSelectedUser() != nullptr;
    if (!acceptedSkipSaveSettings && !settingsSaved && selected) return StopScreenExitReason::SettingsNotSaved;
    return FormScreen::getStopScreenExitReason(next);
}

String ProfileScreen::prepareExitDialogText(shell::IVelmoriaScreen* next, const StopScreenExitReason& reason) {
    if (&reason == &StopScreenExitReason::SettingsNotSaved)
        return framework::ScreenServices::current()->applicationText(USER_BACK_WITHOUT_SAVE);
    return FormScreen::prepareExitDialogText(next, reason);
}

void ProfileScreen::onExitDialogConfirmed(const StopScreenExitReason& reason) {
    if (&reason != &StopScreenExitReason::SettingsNotSaved) {
        FormScreen::onExitDialogCanceled(reason);
        return;
    }
    // Saving before the exit action means settingsSaved is already true if that action checks the
    // exit again.
    if (Ref<model::User> user = getSelectedUser()) saveSettings(*user);
    runAfterScreenExitAction();
}

void ProfileScreen::onExitDialogCanceled(const StopScreenExitReason& reason) {
    if (&reason != &StopScreenExitReason::SettingsNotSaved) {
        FormScreen::onExitDialogCanceled(reason);
        return;
    }
    // The reset must come first because it clears acceptedSkipSaveSettings. Setting the flag
    // afterwards lets the exit go on without saving; in the opposite order the same question would
    // come up again.
    resetExitDialogState();
    acceptedSkipSaveSettings = true;
    runAfterScreenExitAction();
}

void ProfileScreen::resetExitDialogState() {
    acceptedSkipSaveSettings = false;
    FormScreen::resetExitDialogState();
}

// May be called repeatedly and from several threads: call_once runs the registration a single
// time. The class is defined for reflection before it is registered as a screen.
void registerProfileClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        reflect::define<ProfileScreen>(u"cz.pelnor.velmoria.screen.profile.ProfileScreen")
            .base<createuser::FormScreen>();
        shell::Utility::registerScreen<ProfileScreen>();
    });
}

}  // namespace velmoria::menu::profile
