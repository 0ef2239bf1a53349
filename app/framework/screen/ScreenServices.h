#pragma once
// What the screen and game bases need of layers that are built elsewhere: the dialog
// factory's questions and notices, the error reports, the application texts, the
// rank badges, the visible-dialog count, and the classes of the screens that the
// bases change to (looked up by their registered names). The launcher or a test sets
// the process-wide object; without one the defaults below answer.

#include "app/shell/Holder.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <exception>
#include <functional>

namespace velmoria::framework {

// The object set in the slot of T, else one made with T's defaults (kept for the process).
template <class T>
ruv::Ref<T> currentOrDefault() {
    if (ruv::Ref<T> set = shell::Holder<T>::get()) return set;
    static auto* fallback = new ruv::Ref<T>(ruv::make<T>());
    return *fallback;
}

class ScreenServices : public ruv::Object {
public:
    // Registered names of the screens the bases change to.
    static constexpr const char16_t* INITIAL_SCREEN = u"cz.pelnor.velmoria.screen.gamemenu.OfficeMenuScreen";
    static constexpr const char16_t* MAIN_MENU = u"cz.pelnor.velmoria.menu.main.MainMenu";

    // The set object, else one with the defaults. Any thread.
    static ruv::Ref<ScreenServices> current() { return currentOrDefault<ScreenServices>(); }
    static void set(ruv::Ref<ScreenServices> services) { shell::Holder<ScreenServices>::set(std::move(services)); }

    // Main thread. The warning yes/no question at 400 x 300; the back key and either
    // button hide it. Default: logs and answers nothing (the held change is dropped).
    virtual void showQuestion(const ruv::String& text, std::function<void()> yes, std::function<void()> no);
    // Main thread. A notice with one button. Default: logs.
    virtual void showNotice(const ruv::String& text);
    // Any thread. Sends an error report. Default: the error line (kept in the report history).
    virtual void report(const ruv::String& tag, const ruv::String& message, std::exception_ptr failure);
    // The application text of a key; the key itself while the texts are not loaded.
    virtual ruv::String applicationText(const ruv::String& key);
    // Main thread. Default: the badges manager's refresh when it exists.
    virtual void refreshBadges();
    // Main thread: the toolkit's count of visible dialogs back to zero (a disposed
    // screen's dialogs never announce their hiding).
    virtual void clearVisibleDialogCount();
    // The class registered under the name (screens through the shell's screen table);
    // null when none is.
    virtual const ruv::Class* classForName(const ruv::String& name);
    const ruv::Class* initialScreen() { return classForName(INITIAL_SCREEN); }
    const ruv::Class* mainMenu() { return classForName(MAIN_MENU); }
};

}  // namespace velmoria::framework
