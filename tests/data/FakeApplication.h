/*
 * Records what code under test sends to its application and leaves it to the test when posted work
 * runs. Runnables go into a queue from whichever thread posts them; the test waits with
 * waitForPosts and then calls runPosted on its own thread, or drops them with discardPosted. Log
 * calls of all levels end up as text in one list. A single mutex guards the queue, the listeners,
 * the lines and the count of posts to refuse, and no runnable is run while it is held.
 */
#pragma once
// An application for the data tests: posted runnables wait in a queue that the test
// (the "main thread") works off; lifecycle listeners and log lines are recorded.

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Preferences.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/utils/lang/Throwable.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ruv::data::test {

class FakeApplication : public backend::Application {
public:
    backend::ApplicationListener* getApplicationListener() override { return nullptr; }
    backend::Graphics* getGraphics() override { return nullptr; }
    backend::Audio* getAudio() override { return nullptr; }
    backend::Input* getInput() override { return nullptr; }
    backend::Files* getFiles() override { return nullptr; }
    backend::Net* getNet() override { return nullptr; }

    void log(const String& tag, const String& message) override { record("info", tag, message); }
    // The exception is dropped, so a line looks the same with or without one.
    void log(const String& tag, const String& message, std::exception_ptr) override { record("info", tag, message); }
    void error(const String& tag, const String& message) override { record("error", tag, message); }
    void error(const String& tag, const String& message, std::exception_ptr) override { record("error", tag, message); }
    void debug(const String& tag, const String& message) override { record("debug", tag, message); }
    void debug(const String& tag, const String& message, std::exception_ptr) override { record("debug", tag, message); }
    // The level is only stored; record() does not filter by it, so debug lines are kept at
    // LOG_INFO too.
    void setLogLevel(int32_t level) override { logLevel_ = level; }
    int32_t getLogLevel() override { return logLevel_; }
    void setApplicationLogger(const Ref<backend::ApplicationLogger>&) override {}
    backend::ApplicationLogger* getApplicationLogger() override { return nullptr; }
    ApplicationType getType() override { return ApplicationType::iOS; }
    int32_t getVersion() override { return 0; }
    int64_t getManagedHeap() override { return 0; }
    int64_t getNativeHeap() override { return 0; }
    Ref<backend::Preferences> getPreferences(const String&) override { return {}; }
    Ref<backend::Clipboard> getClipboard() override { return {}; }
    void exit() override {}

    void postRunnable(const Ref<backend::Runnable>& runnable) override {
        std::lock_guard<std::mutex> l(lock_);
        // A refused post leaves the queue as it was and uses up one failure: after
        // failNextPosts(2) two posts throw and the third is queued.
        if (failPosts_ > 0) {
            --failPosts_;
            throw RuvRuntimeException(u"queue refused");
        }
        queue_.push_back(runnable);
    }
    void addLifecycleListener(const Ref<backend::LifecycleListener>& listener) override {
        std::lock_guard<std::mutex> l(lock_);
        listeners_.push_back(listener);
    }
    void removeLifecycleListener(const Ref<backend::LifecycleListener>& listener) override {
        std::lock_guard<std::mutex> l(lock_);
        // Listeners are matched by identity and one entry goes per call, so a listener added twice
        // stays registered once. The loop has to stop after erase, which invalidates the iterator.
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->get() == listener.get()) {
                listeners_.erase(it);
                break;
            }
    }

    // The main thread's part: runs what was posted, in order; returns the count.
    int runPosted() {
        std::deque<Ref<backend::Runnable>> batch;
        {
            // The queue is swapped out under the lock but run without it, because a runnable that
            // posts or logs would otherwise lock the same non-recursive mutex again. What it posts
            // waits for the next call and is not in this count.
            std::lock_guard<std::mutex> l(lock_);
            batch.swap(queue_);
        }
        for (auto& r : batch) r->run();
        return static_cast<int>(batch.size());
    }
    void discardPosted() {
        std::lock_guard<std::mutex> l(lock_);
        queue_.clear();
    }
    size_t pending() {
        std::lock_guard<std::mutex> l(lock_);
        return queue_.size();
    }
    // Waits (real time, bounded) until at least n runnables are queued.
    bool waitForPosts(size_t n, int timeoutMillis = 5000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
        // pending() takes the lock anew for each look, so posting threads can get in between. The
        // count is looked at before the clock, so enough queued runnables give true even with a
        // timeout of 0.
        while (pending() < n) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::vector<Ref<backend::LifecycleListener>> listeners() {
        std::lock_guard<std::mutex> l(lock_);
        // The copy lets a test walk the listeners while others are added or removed.
        return listeners_;
    }
    void failNextPosts(int n) {
        std::lock_guard<std::mutex> l(lock_);
        failPosts_ = n;
    }
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> l(lock_);
        return lines_;
    }

private:
    void record(const char* level, const String& tag, const String& message) {
        std::lock_guard<std::mutex> l(lock_);
        // For example, error(u"Assets", u"e") is kept as "error Assets: e".
        lines_.push_back(std::string(level) + " " + tag.toUtf8() + ": " + message.toUtf8());
    }
    std::mutex lock_;
    std::deque<Ref<backend::Runnable>> queue_;
    std::vector<Ref<backend::LifecycleListener>> listeners_;
    std::vector<std::string> lines_;
    int failPosts_ = 0;
    int32_t logLevel_ = LOG_INFO;
};

}  // namespace ruv::data::test
