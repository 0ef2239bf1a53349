/*
 * Answers the screens' requests when no other service object overrides them. Questions and notices
 * end in the log, while reports, badges, texts and class lookups are forwarded to the shell, the
 * loader and the class registry.
 */
#include "app/framework/screen/ScreenServices.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaBadgesManager.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/ui/dialog/DialogVisibleEvent.h"

namespace velmoria::framework {

// Neither callback is called or kept, so a caller must not count on an answer arriving.
void ScreenServices::showQuestion(const ruv::String& text, std::function<void()>, std::function<void()>) {
    shell::Log::info(ruv::Class::of<ScreenServices>(), u"No dialog factory for the question: " + text);
}

void ScreenServices::showNotice(const ruv::String& text) {
    shell::Log::info(ruv::Class::of<ScreenServices>(), u"No dialog factory for the notice: " + text);
}

void ScreenServices::report(const ruv::String& tag, const ruv::String& message, std::exception_ptr failure) {
    shell::Log::err(tag, message, failure);
}

ruv::String ScreenServices::applicationText(const ruv::String& key) {
    // A null text and a standard exception end the same way, with the key returned, so a label
    // shows its key instead of failing.
    try {
        ruv::String text = loader::ApplicationTextManager::getInstance().getText(key);
        if (!text.isNull()) return text;
    } catch (const std::exception&) {
        // Texts not loaded yet: the key stands in.
    }
    return key;
}

void ScreenServices::clearVisibleDialogCount() { ui::DialogVisibleEvent::clearVisibleDialogCount(); }

void ScreenServices::refreshBadges() {
    if (loader::VelmoriaBadgesManager* badges = loader::VelmoriaBadgesManager::getInstance()) badges->refreshBadges();
}

const ruv::Class* ScreenServices::classForName(const ruv::String& name) {
    // The screen table is asked first and wins when both know the name.
    if (const ruv::Class* screen = shell::Utility::findScreenClass(name)) return screen;
    return ruv::Class::forName(name);
}

}  // namespace velmoria::framework
