/*
 * Keeps one process-wide set of hooks behind a mutex and hands out copies in which an unset hook
 * is replaced by a default. current() holds the lock just for the copy; the gaps are filled in the
 * caller's copy, so the shared set keeps its empty entries and a later set() still takes effect.
 * The defaults look up the rank manager, the bus and the link table when they are called, not when
 * they are handed out.
 */
#include "app/menu/screen/createuser/ProfileHooks.h"

#include "app/menu/menu/user/RefreshUserMenu.h"
#include "app/model/User.h"
#include "app/ranks/UserRankManager.h"
#include "app/screens/screen/about/Links.h"
#include "app/shell/bus/ApplicationBus.h"

#include <mutex>

namespace velmoria::menu::createuser {

namespace {
std::mutex& hooksLock() {
    // Never deleted, so a call during static destruction at exit still finds a mutex.
    static auto* lock = new std::mutex();
    return *lock;
}
ProfileHooks& hooks() {
    static auto* h = new ProfileHooks();
    return *h;
}
}  // namespace

ProfileHooks ProfileHooks::current() {
    ProfileHooks copy;
    {
        std::lock_guard l(hooksLock());
        copy = hooks();
    }
    if (!copy.onNewUser)
        copy.onNewUser = [](const model::User& user) {
            if (auto* manager = ranks::UserRankManager::getInstance()) manager->onNewUser(user);
        };
    if (!copy.totalRankPercent)
        copy.totalRankPercent = [](const model::User& user) {
            auto* manager = ranks::UserRankManager::getInstance();
            // Without a manager or a progress the result is 0.
            auto progress = manager ? manager->getTotalUserRankProgress(user) : nullptr;
            return progress ? progress->getPercentDone() : 0.0f;
        };
    if (!copy.refreshUserMenu)
        copy.refreshUserMenu = [] {
            shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<menu::RefreshUserMenu>());
        };
    if (!copy.privacyLink)
        copy.privacyLink = [](const ruv::String& language) {
            for (const auto* row : screens::about::LocaleLinks::values())
                if (row->getLocale().getLanguage() == language) return row->getZOOU().getLinkAddress();
            return ruv::String();
        };
    return copy;
}

void ProfileHooks::set(ProfileHooks h) {
    std::lock_guard l(hooksLock());
    hooks() = std::move(h);
}

}  // namespace velmoria::menu::createuser
