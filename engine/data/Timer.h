#pragma once
// Delayed and repeating tasks that run on the main thread. All timers share one
// daemon thread ("Timer") that finds due tasks and posts them to the application;
// it follows the application's pause and resume, so time in the background does not
// count towards a delay. Lock order: the class-wide timer lock, a timer's lock, a
// task's lock (and the application's runnable queue after them).

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/Thread.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace ruv::backend {
class Files;
}

namespace ruv::data {

class ThreadLock;

class Timer : public Object {
public:
    class TimerThread;

    // A task bound to the application current when it was made; run() happens on the
    // main thread, posted through that application's runnable queue.
    class Task : public backend::Runnable {
    public:
        // StateError "Ruv.app not available." without an application.
        Task();
        void run() override = 0;
        // Unschedules the task; a run already posted still happens once.
        virtual void cancel();
        virtual bool isScheduled() const noexcept { return timer_.load(std::memory_order_acquire) != nullptr; }
        virtual int64_t getExecuteTimeMillis();

        // A task whose run() calls the function.
        static Ref<Task> of(std::function<void()> body);

    private:
        friend class Timer;
        backend::Application* app_;
        int64_t executeTimeMillis_ = 0;
        int64_t intervalMillis_ = 0;
        int32_t repeatCount_ = 0;
        std::atomic<Timer*> timer_{nullptr};
        std::mutex lock_;
    };

    // A timer with no tasks, already started.
    Timer();
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // repeatCount -1 repeats until cancelled; k > 0 runs k + 1 times.
    // ArgumentError "The same task may not be scheduled twice." for a scheduled task.
    Ref<Task> scheduleTask(const Ref<Task>& task, float delaySeconds, float intervalSeconds, int32_t repeatCount);
    Ref<Task> scheduleTask(const Ref<Task>& task, float delaySeconds, float intervalSeconds) {
        return scheduleTask(task, delaySeconds, intervalSeconds, -1);
    }
    Ref<Task> scheduleTask(const Ref<Task>& task, float delaySeconds) { return scheduleTask(task, delaySeconds, 0, 0); }
    Ref<Task> postTask(const Ref<Task>& task) { return scheduleTask(task, 0, 0, 0); }
    void stop();
    void start();
    void clear();
    bool isEmpty();
    void delay(int64_t delayMillis);
    // Posts the due tasks; returns the new wait. Called by the timer thread.
    int64_t update(int64_t timeMillis, int64_t waitMillis);

    // The default timer of the current timer thread, made on first demand.
    static Ref<Timer> instance();
    static Ref<Task> post(const Ref<Task>& task) { return instance()->postTask(task); }
    static Ref<Task> schedule(const Ref<Task>& task, float delaySeconds) {
        return instance()->scheduleTask(task, delaySeconds);
    }
    static Ref<Task> schedule(const Ref<Task>& task, float delaySeconds, float intervalSeconds) {
        return instance()->scheduleTask(task, delaySeconds, intervalSeconds);
    }
    static Ref<Task> schedule(const Ref<Task>& task, float delaySeconds, float intervalSeconds, int32_t repeatCount) {
        return instance()->scheduleTask(task, delaySeconds, intervalSeconds, repeatCount);
    }

    // Wakes the timer thread once the clock has reached its next task (tests that advance
    // a fake clock; an earlier wake leaves it asleep).
    static void wake();
    // Wakes the timer thread and waits, at most a second, until it has posted every task due
    // at the clock's reading now (tests that advance a fake clock, so that a frame after it
    // runs what fell due). Does not wait on a timer thread or under a timer lock.
    static void catchUp();
    // Disposes the current timer thread, if any, and waits until it (and any thread it
    // replaced) has ended, so none touches its application afterwards (tests that start
    // over, teardown). Does not wait when called on a timer thread or under a timer lock.
    static void disposeThread();

private:
    friend class ThreadLock;
    // The current timer thread, replaced when the file service changed. Under the lock.
    static TimerThread* currentThread();
    std::vector<Ref<Task>> tasks_;
    std::mutex lock_;
};

// The one background thread of all timers; also the application's lifecycle
// listener for pause and resume.
class Timer::TimerThread : public backend::LifecycleListener {
public:
    TimerThread();
    void pause() override;
    void resume() override;
    // Retires the thread and unregisters it from the application; then waits for it to
    // end (see Timer::disposeThread). Later calls only wait.
    void dispose() override;

private:
    friend class Timer;
    friend class ThreadLock;
    void loop();

    backend::Files* files_;
    backend::Application* app_;
    std::vector<Ref<Timer>> instances_;
    Ref<Timer> instance_;
    int64_t pauseTimeMillis_ = 0;
    Ref<Thread> thread_;
    bool disposed_ = false;  // under the class-wide lock
};

}  // namespace ruv::data
