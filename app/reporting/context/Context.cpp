/*
 * Keeps the facts that later events pick up, and hands each thread its own set of them.
 * Breadcrumbs, tags, extras and the web request are guarded by lock_, the last event's id and the
 * user by refLock_, and no method here holds both at once. The three collections are made on first
 * write and dropped whole when cleared, so a null pointer simply means empty.
 * ThreadLocalContextManager finds a thread's context in a thread-local map, keyed by the manager's
 * own id.
 */
#include "app/reporting/context/Context.h"

#include <atomic>
#include <unordered_map>

namespace velmoria::reporting {

// Holds no lock here, because each call below takes its own and a std::mutex must not be locked
// twice by one thread.
void Context::clear() {
    setLastEventId(std::nullopt);
    clearBreadcrumbs();
    clearUser();
    clearTags();
    clearExtra();
    clearHttp();
}

std::vector<Breadcrumb> Context::getBreadcrumbs() {
    std::lock_guard g(lock_);
    return breadcrumbs_ ? breadcrumbs_->toVector() : std::vector<Breadcrumb>{};
}

std::map<std::string, std::string> Context::getTags() {
    std::lock_guard g(lock_);
    return tags_ ? *tags_ : std::map<std::string, std::string>{};
}

std::map<std::string, Value> Context::getExtra() {
    std::lock_guard g(lock_);
    return extra_ ? *extra_ : std::map<std::string, Value>{};
}

void Context::addTag(const std::string& name, const std::string& value) {
    std::lock_guard g(lock_);
    if (!tags_) tags_ = std::make_unique<std::map<std::string, std::string>>();
    (*tags_)[name] = value;
}

void Context::removeTag(const std::string& name) {
    std::lock_guard g(lock_);
    if (tags_) tags_->erase(name);
}

void Context::clearTags() {
    std::lock_guard g(lock_);
    tags_.reset();
}

void Context::addExtra(const std::string& name, Value value) {
    std::lock_guard g(lock_);
    if (!extra_) extra_ = std::make_unique<std::map<std::string, Value>>();
    (*extra_)[name] = std::move(value);
}

void Context::removeExtra(const std::string& name) {
    std::lock_guard g(lock_);
    if (extra_) extra_->erase(name);
}

void Context::clearExtra() {
    std::lock_guard g(lock_);
    extra_.reset();
}

void Context::setHttp(std::shared_ptr<const HttpInterface> http) {
    std::lock_guard g(lock_);
    http_ = std::move(http);
}

std::shared_ptr<const HttpInterface> Context::getHttp() {
    std::lock_guard g(lock_);
    return http_;
}

void Context::clearHttp() { setHttp(nullptr); }

void Context::recordBreadcrumb(const Breadcrumb& b) {
    std::lock_guard g(lock_);
    // The queue gets its limit when the first breadcrumb arrives; after clearBreadcrumbs() the
    // next one builds a fresh queue with the same limit.
    if (!breadcrumbs_) breadcrumbs_ = std::make_unique<CircularFifoQueue<Breadcrumb>>(breadcrumbLimit_);
    breadcrumbs_->add(b);
}

void Context::clearBreadcrumbs() {
    std::lock_guard g(lock_);
    breadcrumbs_.reset();
}

void Context::setLastEventId(std::optional<Uuid> id) {
    std::lock_guard g(refLock_);
    lastEventId_ = id;
}

std::optional<Uuid> Context::getLastEventId() {
    std::lock_guard g(refLock_);
    return lastEventId_;
}

void Context::setUser(std::shared_ptr<const User> user) {
    std::lock_guard g(refLock_);
    user_ = std::move(user);
}

void Context::clearUser() { setUser(nullptr); }

std::shared_ptr<const User> Context::getUser() {
    std::lock_guard g(refLock_);
    return user_;
}

namespace {
std::atomic<uint64_t> nextManagerId{1};
// Per thread, per manager; ids are never reused, so a new manager never sees an old one's contexts.
thread_local std::unordered_map<uint64_t, std::shared_ptr<Context>> threadContexts;
}  // namespace

ThreadLocalContextManager::ThreadLocalContextManager() : id_(nextManagerId.fetch_add(1)) {}

std::shared_ptr<Context> ThreadLocalContextManager::getContext() {
    // For an id this thread hasn't used, operator[] inserts a null pointer, which the next line
    // turns into a context.
    auto& slot = threadContexts[id_];
    if (!slot) slot = std::make_shared<Context>();
    return slot;
}

// Affects the calling thread's entry only. A caller that still holds the shared pointer keeps the
// old context alive, while the next getContext() makes a new one.
void ThreadLocalContextManager::clear() { threadContexts.erase(id_); }

}  // namespace velmoria::reporting
