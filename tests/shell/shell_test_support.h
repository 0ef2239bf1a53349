/*
 * Runs shell code under test without the real application loop. Log calls become text lines, and
 * posted runnables wait in a queue until the test drains it with runPosted, usually after
 * waitPosted when another thread does the posting. One mutex guards both the lines and the queue.
 * The helpers at the end run a command for its output and provide a scratch folder, whose path can
 * serve as the preferences folder.
 */
#pragma once
// An engine application stand-in for shell tests: records the lines its logger
// writes (any thread), queues posted runnables for the test to run as the main
// thread would, and answers preferences from real stores under a folder.

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Preferences.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSPreferences.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace velmoria::test {

class RecordingApplication : public ruv::backend::Application {
public:
    using String = ruv::String;
    template <class T>
    using Ref = ruv::Ref<T>;

    // The folder goes in front of "/name.plist" unchanged, so with the empty default a store would
    // be opened at the root of the file system. Tests that touch preferences pass a folder.
    explicit RecordingApplication(std::string prefsFolder = {}) : prefsFolder_(std::move(prefsFolder)) {}

    ruv::backend::ApplicationListener* getApplicationListener() override { return nullptr; }
    ruv::backend::Graphics* getGraphics() override { return nullptr; }
    ruv::backend::Audio* getAudio() override { return nullptr; }
    ruv::backend::Input* getInput() override { return nullptr; }
    ruv::backend::Files* getFiles() override { return nullptr; }
    ruv::backend::Net* getNet() override { return nullptr; }
    void debug(const String& t, const String& m) override { write("[debug] ", t, m); }
    // The overloads with an exception record just the tag and message, so the recorded line
    // doesn't show that an exception came along.
    void debug(const String& t, const String& m, std::exception_ptr) override { write("[debug] ", t, m); }
    void log(const String& t, const String& m) override { write("[info] ", t, m); }
    void log(const String& t, const String& m, std::exception_ptr) override { write("[info] ", t, m); }
    void error(const String& t, const String& m) override { write("[error] ", t, m); }
    void error(const String& t, const String& m, std::exception_ptr) override { write("[error] ", t, m); }
    void setLogLevel(int32_t) override {}
    // Stays at debug whatever setLogLevel was given, so callers that check the level first still
    // write their lines.
    int32_t getLogLevel() override { return LOG_DEBUG; }
    void setApplicationLogger(const Ref<ruv::backend::ApplicationLogger>&) override {}
    ruv::backend::ApplicationLogger* getApplicationLogger() override { return nullptr; }
    ApplicationType getType() override { return ApplicationType::iOS; }
    int32_t getVersion() override { return 16; }
    int64_t getManagedHeap() override { return 0; }
    int64_t getNativeHeap() override { return 0; }
    Ref<ruv::backend::Preferences> getPreferences(const String& name) override {
        return ruv::backend::IOSPreferences::open(prefsFolder_ + "/" + name.toUtf8() + ".plist");
    }
    Ref<ruv::backend::Clipboard> getClipboard() override { return {}; }
    void postRunnable(const Ref<ruv::backend::Runnable>& r) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(r);
        postedCv_.notify_all();
    }
    // Waits (at most ten seconds) until at least n runnables are queued.
    bool waitPosted(size_t n = 1) {
        std::unique_lock lock(mutex_);
        // The predicate is checked before sleeping and after each wake-up, so runnables posted
        // earlier count and a spurious wake-up does no harm. False means the time ran out with
        // fewer than n queued.
        return postedCv_.wait_for(lock, std::chrono::seconds(10), [&] { return posted_.size() >= n; });
    }
    void exit() override {}
    void addLifecycleListener(const Ref<ruv::backend::LifecycleListener>&) override {}
    void removeLifecycleListener(const Ref<ruv::backend::LifecycleListener>&) override {}

    // Runs what was posted so far, as the main thread's next frame does.
    int runPosted() {
        // The queue is swapped out under the lock and run after its release. A runnable may
        // therefore post or log without locking the mutex twice, and what it posts waits for the
        // next call and isn't counted in this one.
        std::deque<Ref<ruv::backend::Runnable>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(posted_);
        }
        for (auto& r : now) r->run();
        return static_cast<int>(now.size());
    }
    std::vector<std::string> lines() const {
        // Returns a copy, so the caller can walk the lines while other threads go on logging.
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool hasLine(const std::string& part) const {
        // lines() takes the lock itself, so this must not be called with mutex_ held.
        for (const std::string& l : lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    void clearLines() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    void write(const char* prefix, const String& tag, const String& message) {
        std::lock_guard lock(mutex_);
        // Tag "Net" and message "up" logged through debug give "[debug] Net: up".
        lines_.push_back(prefix + tag.toUtf8() + ": " + message.toUtf8());
    }
    std::string prefsFolder_;
    // Mutable so that the const readers can lock it. It isn't recursive: no method may call
    // another locking one while holding it.
    mutable std::mutex mutex_;
    std::condition_variable postedCv_;
    std::vector<std::string> lines_;
    std::deque<Ref<ruv::backend::Runnable>> posted_;
};

// The standard output of a command (a reference tool), without the final line break.
inline std::string runCommand(const std::string& command) {
    std::array<char, 512> buffer{};
    std::string out;
    // pclose is the deleter, so the pipe is closed on every return; the command's exit status is
    // dropped.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // A pipe that can't be opened gives an empty string, the same as a command that prints
    // nothing.
    if (!pipe) return out;
    while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // The loop above strips all trailing line breaks, so "a\n\n" gives "a"; those inside the text
    // stay.
    return out;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
        // string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmoria-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // The overload with an error code doesn't report a failed removal by throwing, which
        // matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace velmoria::test
