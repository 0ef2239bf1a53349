/*
 * Lets the user type an identifier or scan it from a QR code into one text field of a dialog. A
 * tap on the scan button starts the camera preview or shows a notice; the scanner's answers are
 * posted to the main thread, where the identifier is picked out of the scanned text and put into
 * the field. On mobile devices, touching the field moves the dialog to the top of the viewport and
 * starts a countdown that typing restarts; when it runs out, the dialog returns to the centre and
 * the keyboard closes. Listeners and delayed tasks hold the component weakly, so they do nothing
 * once it is gone.
 */
#include "app/ui/dialog/UserUuidSyncDialogComponent.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/camera/CameraOpener.h"
#include "app/shell/platform/PlatformServices.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Cell.h"

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::WeakRef;
using Self = UserUuidSyncDialogComponent;

// The number is the share of the free viewport height left below the dialog, the flag whether the
// keyboard is shown there.
const Self::DialogPosition Self::DialogPosition::TOP{u"TOP", 1.0f, true};
const Self::DialogPosition Self::DialogPosition::CENTER{u"CENTER", 0.5f, false};
const Self::FontType& Self::TEXT_FIELD_FONT = FontType::REGULAR_18;
const Self::FontType& Self::TEXT_FIELD_FONT_THRESHOLD = FontType::REGULAR_26;

namespace {

bool lowerHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }
// Capitals count only for the characters next to an identifier; inside it, lowerHex refuses them.
bool anyHex(char16_t c) { return lowerHex(c) || (c >= u'A' && c <= u'F'); }
// What may not touch an identifier: a longer run of digits or groups.
bool joins(char16_t c) { return anyHex(c) || c == u'-'; }

// The groups hold 32 digits, and the four hyphens between them bring the length to 36.
constexpr int32_t GROUPS[] = {8, 4, 4, 4, 12};
constexpr int32_t IDENTIFIER_LENGTH = 36;

// The lowercase 8-4-4-4-12 form starting at i.
bool identifierAt(const String& s, int32_t i) {
    // This check keeps each later charAt inside the text.
    if (i + IDENTIFIER_LENGTH > s.length()) return false;
    int32_t at = i;
    for (int32_t g = 0; g < 5; ++g) {
        // The index moves past the hyphen as part of the test, so the digits are read from the
        // character after it. From i = 0 the hyphens are expected at 8, 13, 18 and 23.
        if (g > 0 && s.charAt(at++) != u'-') return false;
        for (int32_t k = 0; k < GROUPS[g]; ++k)
            if (!lowerHex(s.charAt(at++))) return false;
    }
    return true;
}

}  // namespace

// Tries each start in turn and returns the first match that stands alone; a null string means that
// none was found or that the text was null. After "id:" an identifier is accepted, but directly
// after "id" it is refused, because d is itself a hex digit and could belong to a longer run.
String Self::findIdentifier(const String& text) {
    if (text.isNull()) return String();
    for (int32_t i = 0; i + IDENTIFIER_LENGTH <= text.length(); ++i) {
        if (!identifierAt(text, i)) continue;
        if (i > 0 && joins(text.charAt(i - 1))) continue;
        const int32_t end = i + IDENTIFIER_LENGTH;
        if (end < text.length() && joins(text.charAt(end))) continue;
        return text.substring(i, end);
    }
    return String();
}

// Demands that the whole text is the identifier, while findIdentifier also accepts text around it.
bool Self::isIdentifier(const String& text) {
    return !text.isNull() && text.length() == IDENTIFIER_LENGTH && identifierAt(text, 0);
}

// ---- listeners ----

namespace {

class QrClick : public ClickListenerWithSound {
public:
    explicit QrClick(Self* owner) : owner(owner) {}
    void onClick(ruv::scene2d::InputEvent&, float, float) override {
        // The component owns this listener, so a strong reference back would keep both alive for
        // good.
        Ref<Self> o = owner.lock();
        if (!o) return;
        Ref<shell::CameraOpener> camera = shell::PlatformServices::getCameraOpener();
        // A missing camera opener and a refused camera end in the same notice.
        if (camera && camera->cameraAccessible()) o->startQRCodeScanner();
        else o->showCameraAccessDialog();
    }

private:
    WeakRef<Self> owner;
};

}  // namespace

class Self::ScanListener : public shell::QRCodeScanner::QRCodeListener {
public:
    explicit ScanListener(Self* owner) : owner(owner) {}
    // Either may come from the scanner's thread: the field belongs to the main thread.
    void onCodeScanned(const String& data) override {
        WeakRef<Self> weak = owner;
        // The task captures its own weak reference and a copy of the data instead of this
        // listener, which may be gone by the time the task runs. The weak reference is locked only
        // inside the task, on the main thread.
        ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak, data] {
            if (Ref<Self> o = weak.lock()) o->codeScanned(data);
        }));
    }
    void scannerCanceled() override {
        WeakRef<Self> weak = owner;
        ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak] {
            if (Ref<Self> o = weak.lock()) o->scanEnded();
        }));
    }

private:
    WeakRef<Self> owner;
};

namespace {

class RepositionOnTouch : public ruv::scene2d::InputListener {
public:
    explicit RepositionOnTouch(std::function<void()> action) : action(std::move(action)) {}
    bool touchDown(ruv::scene2d::InputEvent&, float, float, int32_t, int32_t button) override {
        if (button != 1) action();
        // Returning false leaves the touch unclaimed; the listener only watches the field.
        return false;
    }

private:
    std::function<void()> action;
};

class RepositionOnType : public ruv::scene2d::InputListener {
public:
    explicit RepositionOnType(std::function<void()> action) : action(std::move(action)) {}
    bool keyTyped(ruv::scene2d::InputEvent&, char16_t) override {
        action();
        return false;
    }

private:
    std::function<void()> action;
};

}  // namespace

// ---- the component ----

Self::UserUuidSyncDialogComponent(const String& text, Ref<ruv::backend::Runnable> wrongQRScannedCallback)
    : wrongQRScannedCallback(std::move(wrongQRScannedCallback)) {
    qrCodeListenerFinal = make<QrClick>(this);
    // Without a camera opener the scanner stays null, and that alone decides later whether the
    // button is laid out and whether a scan can start.
    if (shell::PlatformServices::hasCameraOpener()) qrScanner = shell::PlatformServices::getQRCodeScanner();
    auto& atlas = loader::ApplicationAtlasManager::getInstance();
    group = make<ruv::scene2d::Group>();
    textFieldBorder = make<ruv::ui::Image>(atlas.getPatch(u"dialog/thin_border"));
    textFieldCursor = make<ruv::ui::Image>(atlas.getColorTexture(ruv::graphics::Color::BLACK));
    qrScannerButton = make<ruv::ui::Image>(Ref<ruv::g2d::TextureRegion>(atlas.getTextureRegion(u"ui/qr_magnifier_icon")));
    const FontType& font = ComponentScaleUtil::isUnderThreshold() ? TEXT_FIELD_FONT_THRESHOLD : TEXT_FIELD_FONT;
    TextFieldWithPlaceholder::VelmoriaTextFieldStyle style(font, TEXT_FIELD_FONT_COLOR, textFieldCursor->getDrawable(),
                                                          nullptr, nullptr);
    textField = make<TextFieldWithPlaceholder>(text, style, String(TEXT_FIELD_PLACEHOLDER_TEXT));
    textField->setPlaceHolderLabelStyle(VelmoriaLabel::VelmoriaLabelStyle(font, TEXT_FIELD_PLACEHOLDER_FONT_COLOR));
    textField->setMaxLength(TEXT_FIELD_MAXIMUM_LENGTH);
}

void Self::prepareContent(ruv::ui::Cell& cell) { cell.setActor(group); }

// Rebuilds the group from the dialog's present inner width, reusing the same actors, so it can run
// again after each size change. Without a dialog there is no width to measure and nothing changes.
void Self::adaptiveSizeThresholdChanged() {
    if (!dialog) return;
    group->clearChildren();
    group->setSize(dialog->getInnerWidth() * COMPONENT_WIDTH, COMPONENT_HEIGHT);
    const float w = group->getWidth(), h = group->getHeight();
    if (qrScanner) {
        textField->setSize(w * TEXT_FIELD_WIDTH_QR, TEXT_FIELD_HEIGHT);
        textField->setPosition(TEXT_FIELD_BORDER_OFFSET, (h - TEXT_FIELD_HEIGHT) / 2);
        qrScannerButton->setSize(QR_BUTTON_SIZE, QR_BUTTON_SIZE);
        qrScannerButton->setPosition(w - QR_BUTTON_SIZE, (h - QR_BUTTON_SIZE) / 2);
        // The button and its listeners outlive clearChildren, so the listener is added only if it
        // is missing; a second entry would handle one tap twice.
        bool present = false;
        auto& listeners = qrScannerButton->getListeners();
        for (int32_t i = 0; i < listeners.size; ++i) present = present || listeners.get(i) == qrCodeListenerFinal;
        if (!present) qrScannerButton->addListener(qrCodeListenerFinal);
        group->addActor(qrScannerButton);
    } else {
        textField->setSize(w * TEXT_FIELD_WIDTH, TEXT_FIELD_HEIGHT);
        textField->setPosition((w - textField->getWidth()) / 2, (h - TEXT_FIELD_HEIGHT) / 2);
    }
    // The frame is derived from the field, so the field's size and position must be set first.
    // With an offset of 4, a 200 by 30 field at (4, 10) gets a 208 by 38 frame at (0, 6).
    textFieldBorder->setSize(textField->getWidth() + 2 * TEXT_FIELD_BORDER_OFFSET,
                             textField->getHeight() + 2 * TEXT_FIELD_BORDER_OFFSET);
    textFieldBorder->setPosition(textField->getX() - TEXT_FIELD_BORDER_OFFSET, textField->getY() - TEXT_FIELD_BORDER_OFFSET);
    textFieldBorder->setTouchable(ruv::scene2d::Touchable::disabled);
    // The frame under the field: drawn over it, its paper hid the identifier.
    group->addActor(textFieldBorder);
    group->addActor(textField);
}

void Self::hide() {
    VelmoriaDialogComponentAdapter::hide();
    // Drops the pending return, which would otherwise still move the hidden dialog and change the
    // keyboard.
    cancelReturn();
}

// ---- scanning ----

void Self::startQRCodeScanner() {
    if (!qrScanner || qrScanner->isCameraPreviewActive()) return;
    if (!scanListener) scanListener = make<ScanListener>(this);
    // The listener is registered before scanning is enabled, so that the first result already has
    // a receiver. The dialog ignores touches from here until scanEnded turns them on again.
    qrScanner->setQRCodeListener(scanListener);
    if (dialog) dialog->setTouchable(ruv::scene2d::Touchable::disabled);
    qrScanner->enableScanning();
    qrScanner->startCameraPreview();
}

void Self::codeScanned(const String& code) {
    // Scanning is turned off before the text is examined. Text without an identifier leaves the
    // field as it was and runs the callback, if there is one; either way the preview is closed at
    // the end.
    if (qrScanner) qrScanner->disableScanning();
    const String identifier = findIdentifier(code);
    if (!identifier.isNull()) textField->setText(identifier);
    else if (wrongQRScannedCallback) wrongQRScannedCallback->run();
    scanEnded();
}

void Self::scanEnded() {
    // Touch is restored before the scanner is checked, so the dialog can be used again even when
    // there is no scanner.
    if (dialog) dialog->setTouchable(ruv::scene2d::Touchable::enabled);
    if (!qrScanner) return;
    qrScanner->stopCameraPreview();
    qrScanner->removeQRCodeListener();
}

void Self::showCameraAccessDialog() {
    VelmoriaComponentDialogFactory::getInstance()
        .createSingleButtonNotifyDialog(
            loader::ApplicationTextManager::getInstance().getText(u"camera_access_notification"), nullptr, true)
        ->show(460, 300);
}

// ---- keyboard-time repositioning ----

void Self::setRepositionOnFocusOnMobileDevices(bool reposition) {
    // On a device that is not mobile, true takes the same path as false and removes the listeners.
    // Both listeners are created once and kept, because removal needs the same objects that were
    // added.
    if (reposition && shell::VelmoriaSettings::isRunningOnMobileDevice()) {
        if (!repositionOnTypeListener) {
            WeakRef<Self> weak(this);
            repositionOnTypeListener = make<RepositionOnType>([weak] {
                if (Ref<Self> o = weak.lock()) {
                    // Typing only restarts the countdown; the dialog stays where the touch has put
                    // it.
                    o->cancelReturn();
                    o->scheduleReturn();
                }
            });
        }
        if (!repositionOnTouchListener) prepareOnTouchListener();
        textField->addListener(repositionOnTypeListener);
        textField->addListener(repositionOnTouchListener);
        return;
    }
    if (repositionOnTypeListener) textField->removeListener(repositionOnTypeListener);
    if (repositionOnTouchListener) textField->removeListener(repositionOnTouchListener);
}

void Self::prepareOnTouchListener() {
    WeakRef<Self> weak(this);
    repositionOnTouchListener = make<RepositionOnTouch>([weak] {
        if (Ref<Self> o = weak.lock()) {
            o->cancelReturn();
            o->moveTo(DialogPosition::TOP);
            o->scheduleReturn();
        }
    });
}

void Self::scheduleReturn() {
    // Each schedule and each cancel raises the counter, and a task acts only if its own number is
    // still current. From 0, a touch cancels at 1 and schedules 2, then a key cancels at 3 and
    // schedules 4; a task holding 2 finds 4 and does nothing, even if it was already due when its
    // timer was cancelled.
    const int64_t generation = ++returnGeneration;
    WeakRef<Self> weak(this);
    timer = ruv::data::Timer::schedule(ruv::data::Timer::Task::of([weak, generation] {
                                           Ref<Self> o = weak.lock();
                                           if (!o || o->returnGeneration != generation) return;
                                           o->timerSet = false;
                                           o->moveTo(DialogPosition::CENTER);
                                       }),
                                       static_cast<float>(DIALOG_RESET_POSITION_TIMEOUT) / 1000.0f);
    timerSet = true;
}

void Self::cancelReturn() {
    ++returnGeneration;
    if (timer) timer->cancel();
    timer = nullptr;
    timerSet = false;
}

void Self::moveTo(const DialogPosition& position) {
    if (!dialog || !getStage()) return;
    const float x = getViewportLeftX() + getViewportWidth() / 2 - dialog->getInnerWidth() / 2;
    // At shift 1 the dialog's outer top meets the top of the viewport, and at 0.5 the dialog is
    // centred. In a viewport 800 high that starts at 0, a dialog 300 high lands at 800 - 300 = 500
    // or at 400 - 150 = 250.
    const float y = getViewportBottomY() + position.getShift() * getViewportHeight() -
                    position.getShift() * dialog->getOutterHeight();
    dialog->setPosition(x, y);
    // The keyboard follows the position, so the return to the centre also closes it.
    if (ruv::backend::Ruv::input) ruv::backend::Ruv::input->setOnscreenKeyboardVisible(position.isShowKeyboard());
}

}  // namespace velmoria::ui
