#pragma once
// The dialog row in which a profile identifier (a lowercase 8-4-4-4-12 hexadecimal
// UUID) is typed or scanned from a QR code. On phones and tablets it can move the
// dialog to the top while the on-screen keyboard is in use, and back to the centre
// after 7 s without typing or touching (an engine timer task, cancelled when the
// dialog hides). Scanner results reach the main thread before they touch the field.

#include "app/shell/qr/QRCodeScanner.h"
#include "app/ui/dialog/VelmoriaDialogComponentAdapter.h"
#include "app/ui/widgets/TextFieldWithPlaceholder.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Enum.h"

#include <cstdint>

namespace velmoria::ui {

class UserUuidSyncDialogComponent : public VelmoriaDialogComponentAdapter {
public:
    using FontType = loader::ApplicationFontManager::FontType;

    class DialogPosition : public ruv::Enum<DialogPosition> {
    public:
        static const DialogPosition TOP, CENTER;
        float getShift() const noexcept { return shift; }
        bool isShowKeyboard() const noexcept { return showKeyboard; }

    private:
        DialogPosition(const char16_t* name, float shift, bool keyboard)
            : Enum(name), shift(shift), showKeyboard(keyboard) {}
        float shift;
        bool showKeyboard;
    };

    static constexpr const char16_t* TEXT_FIELD_PLACEHOLDER_TEXT = u"xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    static constexpr int32_t TEXT_FIELD_MAXIMUM_LENGTH = 36;
    static const FontType& TEXT_FIELD_FONT;
    static const FontType& TEXT_FIELD_FONT_THRESHOLD;
    static constexpr ruv::graphics::Color TEXT_FIELD_FONT_COLOR{0, 0, 0, 1};
    static constexpr ruv::graphics::Color TEXT_FIELD_PLACEHOLDER_FONT_COLOR{0.5f, 0.5f, 0.5f, 1};
    static constexpr float COMPONENT_WIDTH = 0.9f;
    static constexpr float COMPONENT_HEIGHT = 50;
    static constexpr float TEXT_FIELD_WIDTH = 0.96f;
    static constexpr float TEXT_FIELD_WIDTH_QR = 0.85f;
    static constexpr float TEXT_FIELD_HEIGHT = 35;
    static constexpr float TEXT_FIELD_BORDER_OFFSET = 4;
    static constexpr int64_t DIALOG_RESET_POSITION_TIMEOUT = 7000;
    static constexpr float QR_BUTTON_SIZE = 50;

    // The first identifier in the text that no hex digit or "-" touches on either side
    // (inside a URL it still counts); the null string when there is none.
    static ruv::String findIdentifier(const ruv::String& text);
    // The whole text is one identifier (for typed text).
    static bool isIdentifier(const ruv::String& text);

    UserUuidSyncDialogComponent(const ruv::String& text, ruv::Ref<ruv::backend::Runnable> wrongQRScannedCallback);

    virtual ruv::String getText() const { return textField->getText(); }
    virtual bool hasQRCodeScanner() const { return !qrScanner.isNull(); }
    virtual void setRepositionOnFocusOnMobileDevices(bool reposition);
    virtual void startQRCodeScanner();
    virtual void showCameraAccessDialog();
    virtual void prepareOnTouchListener();

    void prepareContent(ruv::ui::Cell& cell) override;
    void adaptiveSizeThresholdChanged() override;
    // Cancels a pending return to the centre.
    void hide() override;

    TextFieldWithPlaceholder& getTextField() const { return *textField; }
    ruv::scene2d::Group& getGroup() const { return *group; }
    ruv::ui::Image& getQrScannerButton() const { return *qrScannerButton; }
    ruv::ui::Image& getTextFieldBorder() const { return *textFieldBorder; }
    bool isTimerSet() const noexcept { return timerSet; }

protected:
    class ScanListener;
    void moveTo(const DialogPosition& position);
    void scheduleReturn();
    void cancelReturn();
    void codeScanned(const ruv::String& code);
    void scanEnded();

    ruv::Ref<ruv::scene2d::Group> group;
    ruv::Ref<TextFieldWithPlaceholder> textField;
    ruv::Ref<ruv::ui::Image> textFieldBorder;
    ruv::Ref<ruv::ui::Image> textFieldCursor;
    ruv::Ref<ruv::ui::Image> qrScannerButton;
    ruv::Ref<ruv::scene2d::EventListener> qrCodeListenerFinal;
    ruv::Ref<ruv::scene2d::InputListener> repositionOnTypeListener, repositionOnTouchListener;
    ruv::Ref<ruv::data::Timer::Task> timer;
    bool timerSet = false;
    // A return posted before its cancellation checks this and does nothing.
    int64_t returnGeneration = 0;
    ruv::Ref<ruv::backend::Runnable> wrongQRScannedCallback;
    // The platform's scanner, read once (null without one).
    ruv::Ref<shell::QRCodeScanner> qrScanner;
    ruv::Ref<shell::QRCodeScanner::QRCodeListener> scanListener;
};

}  // namespace velmoria::ui
