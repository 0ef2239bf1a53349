#pragma once
// Facts that belong to every event built afterwards on a thread: the latest
// breadcrumbs, tags, extras, web request, user and the last event's id.

#include "app/reporting/context/CircularFifoQueue.h"
#include "app/reporting/event/Event.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace velmoria::reporting {

class Context {
public:
    static constexpr int32_t DEFAULT_BREADCRUMB_LIMIT = 100;
    explicit Context(int32_t breadcrumbLimit = DEFAULT_BREADCRUMB_LIMIT) : breadcrumbLimit_(breadcrumbLimit) {}

    void clear();
    // A copy, oldest first.
    std::vector<Breadcrumb> getBreadcrumbs();
    std::map<std::string, std::string> getTags();
    std::map<std::string, Value> getExtra();
    void addTag(const std::string& name, const std::string& value);
    void removeTag(const std::string& name);
    void clearTags();
    void addExtra(const std::string& name, Value value);
    void removeExtra(const std::string& name);
    void clearExtra();
    void setHttp(std::shared_ptr<const HttpInterface> http);
    std::shared_ptr<const HttpInterface> getHttp();
    void clearHttp();
    void recordBreadcrumb(const Breadcrumb& breadcrumb);
    void clearBreadcrumbs();
    void setLastEventId(std::optional<Uuid> id);
    std::optional<Uuid> getLastEventId();
    void setUser(std::shared_ptr<const User> user);
    void clearUser();
    std::shared_ptr<const User> getUser();

private:
    const int32_t breadcrumbLimit_;
    std::mutex lock_;
    std::unique_ptr<CircularFifoQueue<Breadcrumb>> breadcrumbs_;
    std::unique_ptr<std::map<std::string, std::string>> tags_;
    std::unique_ptr<std::map<std::string, Value>> extra_;
    std::shared_ptr<const HttpInterface> http_;
    // Replaced whole; guarded by their own lock so readers on other threads see the latest.
    std::mutex refLock_;
    std::optional<Uuid> lastEventId_;
    std::shared_ptr<const User> user_;
};

class ContextManager {
public:
    virtual ~ContextManager() = default;
    virtual std::shared_ptr<Context> getContext() = 0;
    virtual void clear() = 0;
};

// One context per thread and manager.
class ThreadLocalContextManager final : public ContextManager {
public:
    ThreadLocalContextManager();
    std::shared_ptr<Context> getContext() override;
    void clear() override;

private:
    uint64_t id_;
};

}  // namespace velmoria::reporting
