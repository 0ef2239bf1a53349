/*
 * Answers which platform the widgets run on and which mouse buttons or modifier keys are in use.
 * The platform flags start from constants built on fixed names, while button and key state is read
 * from the backend input at each call. Overloads without an argument ask what is held now; those
 * with one only compare the given code and need no input.
 */
#include "engine/scene2d/utils/UIUtils.h"

#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Throwable.h"

#include <string_view>

namespace ruv::scene2d::utils {

namespace {

// The engine runs only on its iOS backend: that is the runtime and the system it reports.
constexpr std::string_view runtimeName = "iOS";
constexpr std::string_view osName = "iOS";

// Case-sensitive substring test, usable at compile time.
constexpr bool textContains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

constexpr bool android = textContains(runtimeName, "Android");
constexpr bool mac = !android && textContains(osName, "Mac");
constexpr bool windows = !android && textContains(osName, "Windows");
constexpr bool linux_ = !android && textContains(osName, "Linux");

// The symbol key, command on a Mac; the key table has no name for it.
constexpr int32_t SYM = 63;

// Looked up at each call, so the queries follow whatever input the backend has currently set; one
// must be set before they are used.
backend::Input& uiInput() { return *requireNonNull(backend::Ruv::input, u"Ruv::input"); }

}  // namespace

// Constant initialisers, so the flags are already valid while other static objects are being
// constructed.
bool UIUtils::isAndroid = android;
bool UIUtils::isMac = mac;
bool UIUtils::isWindows = windows;
bool UIUtils::isLinux = linux_;
// True by elimination. It is worked out from the constants, so changing isMac later does not
// change it.
bool UIUtils::isIos = !android && !mac && !windows && !linux_;

bool UIUtils::left() { return uiInput().isButtonPressed(0); }
bool UIUtils::left(int32_t button) { return button == 0; }
bool UIUtils::right() { return uiInput().isButtonPressed(1); }
bool UIUtils::right(int32_t button) { return button == 1; }
bool UIUtils::middle() { return uiInput().isButtonPressed(2); }
bool UIUtils::middle(int32_t button) { return button == 2; }

bool UIUtils::shift() {
    return uiInput().isKeyPressed(backend::Keys::SHIFT_LEFT) || uiInput().isKeyPressed(backend::Keys::SHIFT_RIGHT);
}
bool UIUtils::shift(int32_t keycode) {
    return keycode == backend::Keys::SHIFT_LEFT || keycode == backend::Keys::SHIFT_RIGHT;
}

// isMac is read at each call, so a changed flag switches the key at once. Selection::choose relies
// on this to toggle items.
bool UIUtils::ctrl() {
    if (isMac) return uiInput().isKeyPressed(SYM);
    return uiInput().isKeyPressed(backend::Keys::CONTROL_LEFT) || uiInput().isKeyPressed(backend::Keys::CONTROL_RIGHT);
}
// Must accept the same keys as the polling overload.
bool UIUtils::ctrl(int32_t keycode) {
    if (isMac) return keycode == SYM;
    return keycode == backend::Keys::CONTROL_LEFT || keycode == backend::Keys::CONTROL_RIGHT;
}

// Unlike ctrl, the same keys count on every platform.
bool UIUtils::alt() {
    return uiInput().isKeyPressed(backend::Keys::ALT_LEFT) || uiInput().isKeyPressed(backend::Keys::ALT_RIGHT);
}
bool UIUtils::alt(int32_t keycode) { return keycode == backend::Keys::ALT_LEFT || keycode == backend::Keys::ALT_RIGHT; }

}  // namespace ruv::scene2d::utils
