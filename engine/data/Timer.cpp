#include "engine/data/Timer.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>

namespace ruv::data {

using backend::Ruv;
using utils::TimeUtils;

namespace {

// The class-wide lock, the current timer thread and the listener (un)registrations
// that wait for the lock to be released: the application's listener lock must never
// be taken while the timer lock is held. Leaked on purpose (daemon thread at exit).
struct Shared {
    std::recursive_mutex lock;
    std::condition_variable_any wakeUp;
    Ref<Timer::TimerThread> thread;
    std::vector<std::pair<Ref<Timer::TimerThread>, bool>> listenerChanges;  // (thread, add)
    std::vector<Ref<Thread>> retired;  // threads of disposed timer threads, until waited for
    // While the timer thread waits: the clock reading at which its wait ends, so that a
    // wake for a clock that has not got there yet leaves it asleep. 0 while it runs.
    int64_t wakeAtMillis = 0;
    // The clock reading of the thread's last finished pass, and the signal of each pass's end
    // (catchUp waits for a pass that saw the clock it was called at).
    int64_t passMillis = std::numeric_limits<int64_t>::min();
    std::condition_variable_any passed;
};
Shared& shared() {
    static Shared* s = new Shared();
    return *s;
}
// Wakes the timer thread to look at the timers again (under the lock): its wait's end no
// longer tells when it has work.
void rouse() {
    shared().wakeAtMillis = 0;
    shared().wakeUp.notify_all();
}
thread_local int lockDepth = 0;
thread_local bool onTimerThread = false;

int64_t nowMillis() { return TimeUtils::nanosToMillis(TimeUtils::nanoTime()); }

}  // namespace

// Holds the class-wide lock; on the outermost release performs the pending listener
// registrations outside it.
class ThreadLock {
public:
    ThreadLock() {
        shared().lock.lock();
        ++lockDepth;
    }
    ~ThreadLock() {
        std::vector<std::pair<Ref<Timer::TimerThread>, bool>> changes;
        if (--lockDepth == 0) changes.swap(shared().listenerChanges);
        shared().lock.unlock();
        for (auto& change : changes) {
            // Plain names, not a structured binding: clang (before C++20's P1091) cannot
            // capture bindings in the lambda below.
            const Ref<Timer::TimerThread>& thread = change.first;
            const bool add = change.second;
            backend::Application* app = appOf(*thread);
            if (!app) continue;
            Thread::runGuarded([&] {
                if (add)
                    app->addLifecycleListener(thread);
                else
                    app->removeLifecycleListener(thread);
            });
        }
    }
    ThreadLock(const ThreadLock&) = delete;
    ThreadLock& operator=(const ThreadLock&) = delete;

    static backend::Application* appOf(Timer::TimerThread& t);
};

namespace {

// Waits until the disposed timer threads have ended. Not on a timer thread (two
// retiring threads would wait for each other) nor under the class-wide lock (they
// need it to leave their loop). Entries stay listed until joined, so a concurrent
// caller waits too.
void awaitRetired() {
    if (onTimerThread || lockDepth > 0) return;
    std::vector<Ref<Thread>> threads;
    {
        ThreadLock g;
        threads = shared().retired;
    }
    if (threads.empty()) return;
    for (auto& t : threads) t->join();
    ThreadLock g;
    auto& retired = shared().retired;
    std::erase_if(retired, [&](const Ref<Thread>& t) {
        return std::any_of(threads.begin(), threads.end(), [&](const Ref<Thread>& j) { return j.get() == t.get(); });
    });
}

}  // namespace

// --- tasks ---

Timer::Task::Task() : app_(Ruv::app) {
    if (!app_) throw StateError(u"Ruv.app not available.");
}

void Timer::Task::cancel() {
    Ref<Task> self(this);  // removal from the timer may drop the last other reference
    Timer* timer = timer_.load(std::memory_order_acquire);
    if (timer) {
        std::lock_guard<std::mutex> tl(timer->lock_);
        std::lock_guard<std::mutex> l(lock_);
        executeTimeMillis_ = 0;
        timer_.store(nullptr, std::memory_order_release);
        auto& tasks = timer->tasks_;
        auto it = std::find_if(tasks.begin(), tasks.end(), [this](const Ref<Task>& t) { return t.get() == this; });
        if (it != tasks.end()) {
            *it = std::move(tasks.back());
            tasks.pop_back();
        }
    } else {
        std::lock_guard<std::mutex> l(lock_);
        executeTimeMillis_ = 0;
        timer_.store(nullptr, std::memory_order_release);
    }
}

int64_t Timer::Task::getExecuteTimeMillis() {
    std::lock_guard<std::mutex> l(lock_);
    return executeTimeMillis_;
}

namespace {
class FunctionTask : public Timer::Task {
public:
    explicit FunctionTask(std::function<void()> body) : body_(std::move(body)) {}
    void run() override {
        if (body_) body_();
    }

private:
    std::function<void()> body_;
};
}  // namespace

Ref<Timer::Task> Timer::Task::of(std::function<void()> body) { return make<FunctionTask>(std::move(body)); }

// --- timers ---

Timer::Timer() {
    tasks_.reserve(8);
    start();
}

Timer::~Timer() {
    // Only reached when no started-timer list holds this timer (or for timers not made
    // by make): leave the list and unschedule whatever is left.
    {
        ThreadLock g;
        if (TimerThread* t = shared().thread.get()) {
            auto& list = t->instances_;
            auto it = std::find_if(list.begin(), list.end(), [this](const Ref<Timer>& x) { return x.get() == this; });
            if (it != list.end()) list.erase(it);
        }
    }
    clear();
}

Ref<Timer::Task> Timer::scheduleTask(const Ref<Task>& task, float delaySeconds, float intervalSeconds,
                                     int32_t repeatCount) {
    requireNonNull(task, u"task");
    ThreadLock g;
    {
        std::lock_guard<std::mutex> tl(lock_);
        std::lock_guard<std::mutex> l(task->lock_);
        if (task->timer_.load(std::memory_order_acquire))
            throw ArgumentError(u"The same task may not be scheduled twice.");
        task->timer_.store(this, std::memory_order_release);
        int64_t timeMillis = nowMillis();
        int64_t executeTimeMillis = timeMillis + num::f2l(delaySeconds * 1000.0f);
        // While paused, the delay counts from the pause; the resume shift then makes it count from the resume.
        TimerThread* thread = shared().thread.get();
        if (thread && thread->pauseTimeMillis_ > 0) executeTimeMillis -= timeMillis - thread->pauseTimeMillis_;
        task->executeTimeMillis_ = executeTimeMillis;
        task->intervalMillis_ = num::f2l(intervalSeconds * 1000.0f);
        task->repeatCount_ = repeatCount;
        tasks_.push_back(task);
    }
    rouse();
    return task;
}

void Timer::stop() {
    Ref<Timer> keep;  // released after the lock
    ThreadLock g;
    auto& list = currentThread()->instances_;
    auto it = std::find_if(list.begin(), list.end(), [this](const Ref<Timer>& x) { return x.get() == this; });
    if (it != list.end()) {
        keep = std::move(*it);
        list.erase(it);
    }
}

void Timer::start() {
    ThreadLock g;
    auto& list = currentThread()->instances_;
    if (std::none_of(list.begin(), list.end(), [this](const Ref<Timer>& x) { return x.get() == this; }))
        list.push_back(Ref<Timer>(this));
    rouse();
}

void Timer::clear() {
    std::vector<Ref<Task>> removed;
    {
        std::lock_guard<std::mutex> tl(lock_);
        for (auto& task : tasks_) {
            std::lock_guard<std::mutex> l(task->lock_);
            task->executeTimeMillis_ = 0;
            task->timer_.store(nullptr, std::memory_order_release);
        }
        removed.swap(tasks_);
    }
}

bool Timer::isEmpty() {
    std::lock_guard<std::mutex> tl(lock_);
    return tasks_.empty();
}

void Timer::delay(int64_t delayMillis) {
    std::lock_guard<std::mutex> tl(lock_);
    for (auto& task : tasks_) {
        std::lock_guard<std::mutex> l(task->lock_);
        task->executeTimeMillis_ += delayMillis;
    }
}

int64_t Timer::update(int64_t timeMillis, int64_t waitMillis) {
    std::lock_guard<std::mutex> tl(lock_);
    for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
        Ref<Task> task = tasks_[i];
        std::lock_guard<std::mutex> l(task->lock_);
        if (task->executeTimeMillis_ > timeMillis) {
            waitMillis = std::min(waitMillis, task->executeTimeMillis_ - timeMillis);
            continue;
        }
        if (task->repeatCount_ == 0) {
            task->timer_.store(nullptr, std::memory_order_release);
            // Unordered removal: the last task moves here and is still looked at.
            tasks_[i] = std::move(tasks_.back());
            tasks_.pop_back();
            --i;
            --n;
        } else {
            task->executeTimeMillis_ = timeMillis + task->intervalMillis_;
            waitMillis = std::min(waitMillis, task->intervalMillis_);
            if (task->repeatCount_ > 0) task->repeatCount_--;
        }
        task->app_->postRunnable(task);
    }
    return waitMillis;
}

Ref<Timer> Timer::instance() {
    ThreadLock g;
    TimerThread* thread = currentThread();
    if (!thread->instance_) thread->instance_ = make<Timer>();
    return thread->instance_;
}

void Timer::wake() {
    ThreadLock g;
    // A test's fake clock moves every frame: only a clock past the thread's next task is
    // worth its waking up.
    if (nowMillis() >= shared().wakeAtMillis) rouse();
}

void Timer::catchUp() {
    if (onTimerThread || lockDepth > 0) return;  // the wait would hold a lock the thread needs
    ThreadLock g;
    Shared& s = shared();
    const int64_t target = nowMillis();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // Done once a pass has seen this reading, or the thread sleeps past it (or is paused).
    while (s.thread && s.passMillis < target && s.wakeAtMillis <= target) {
        rouse();
        if (s.passed.wait_until(s.lock, deadline) == std::cv_status::timeout) return;
    }
}

void Timer::disposeThread() {
    Ref<TimerThread> thread;
    {
        ThreadLock g;
        thread = shared().thread;
    }
    if (thread)
        thread->dispose();
    else
        awaitRetired();
}

// --- the timer thread ---

backend::Application* ThreadLock::appOf(Timer::TimerThread& t) { return t.app_; }

Timer::TimerThread* Timer::currentThread() {
    Shared& s = shared();
    if (!s.thread || s.thread->files_ != Ruv::files) {
        if (s.thread) s.thread->dispose();
        s.thread = make<Timer::TimerThread>();
        s.passMillis = std::numeric_limits<int64_t>::min();
    }
    return s.thread.get();
}

Timer::TimerThread::TimerThread() : files_(Ruv::files), app_(Ruv::app) {
    instances_.reserve(1);
    resume();
    thread_ = make<Thread>([self = Ref<TimerThread>(this)]() mutable { self->loop(); }, String(u"Timer"));
    thread_->setDaemon(true);
    thread_->start();
    shared().listenerChanges.emplace_back(Ref<TimerThread>(this), true);
}

void Timer::TimerThread::loop() {
    onTimerThread = true;
    Shared& s = shared();
    for (;;) {
        ThreadLock g;
        if (s.thread.get() != this || files_ != Ruv::files) break;
        int64_t waitMillis = 5000, timeMillis = 0;
        if (pauseTimeMillis_ == 0) {
            timeMillis = nowMillis();
            for (size_t i = 0; i < instances_.size(); ++i) {
                Timer* timer = instances_[i].get();
                try {
                    waitMillis = timer->update(timeMillis, waitMillis);
                } catch (...) {
                    // One failing timer must not end the thread that all timers share.
                    try {
                        throw RuvRuntimeException(u"Task failed: " + timer->getClass().getName(), std::current_exception());
                    } catch (...) {
                        Thread::reportUncaught(std::current_exception());
                    }
                }
            }
        }
        if (s.thread.get() != this || files_ != Ruv::files) break;
        if (pauseTimeMillis_ == 0) s.passMillis = timeMillis;
        s.passed.notify_all();
        if (waitMillis > 0) {
            // Paused, only a resume (which wakes it itself) gives it work.
            s.wakeAtMillis = pauseTimeMillis_ == 0 ? timeMillis + waitMillis : std::numeric_limits<int64_t>::max();
            try {
                Thread::waitFor(s.wakeUp, s.lock, waitMillis);
            } catch (const InterruptedError&) {
                // Ignored: the next pass looks at the timers again.
            }
            s.wakeAtMillis = 0;
        }
    }
    dispose();
}

void Timer::TimerThread::pause() {
    ThreadLock g;
    pauseTimeMillis_ = nowMillis();
    rouse();
}

void Timer::TimerThread::resume() {
    ThreadLock g;
    int64_t delayMillis = nowMillis() - pauseTimeMillis_;
    for (auto& timer : instances_) timer->delay(delayMillis);
    pauseTimeMillis_ = 0;
    rouse();
}

void Timer::TimerThread::dispose() {
    std::vector<Ref<Timer>> timers;  // released after the lock
    Ref<TimerThread> self(this);
    {
        ThreadLock g;
        Shared& s = shared();
        if (s.thread.get() == this) s.thread = nullptr;
        timers.swap(instances_);
        rouse();
        s.passed.notify_all();
        if (!disposed_) {
            // Only the first call unregisters: the thread's own call at the end of its
            // loop must not touch an application whose disposal already returned.
            disposed_ = true;
            s.listenerChanges.emplace_back(self, false);
            if (thread_) s.retired.push_back(thread_);
        }
    }  // the outermost release unregisters from the application
    awaitRetired();
}

}  // namespace ruv::data
