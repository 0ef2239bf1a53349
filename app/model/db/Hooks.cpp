/*
 * Keeps one process-wide event publisher behind a mutex and hands events to it, and shortens
 * identifiers for log lines. publish copies the publisher under the lock but calls it after
 * release, so a publisher may itself call publish or setPublisher without a deadlock.
 */
#include "app/model/db/Hooks.h"

#include "app/shell/Log.h"

#include <mutex>

namespace velmoria::model::db {

namespace {
// Allocated once and not destroyed, so it outlives static destructors that still publish at exit.
std::mutex& hookLock() {
    static auto* m = new std::mutex();
    return *m;
}
Hooks::Publisher& publisher() {
    static auto* p = new Hooks::Publisher();
    return *p;
}
bool isHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
}  // namespace

void Hooks::setPublisher(Publisher p) {
    std::lock_guard lk(hookLock());
    publisher() = std::move(p);
}

void Hooks::publish(const ruv::Ref<ruv::Object>& event) {
    Publisher p;
    {
        std::lock_guard lk(hookLock());
        p = publisher();
    }
    if (!p) return;
    try {
        p(event);
    } catch (...) {
        shell::Log::err(ruv::String(u"Hooks"), u"Cannot publish an event", std::current_exception());
    }
}

ruv::String shortUuid(const ruv::String& uuid) {
    if (uuid.length() < 8) return ruv::String(u"?");
    for (int32_t i = 0; i < 8; ++i)
        if (!isHex(uuid.charAt(i))) return ruv::String(u"?");
    return uuid.substring(0, 8);
}

}  // namespace velmoria::model::db
