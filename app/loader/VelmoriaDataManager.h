#pragma once
// Runs one task on a one-thread executor of its own; the owner polls update() once
// per frame on the main thread until it is true, then reads the result. The result
// is tagged, so a task that failed, one that finished without a value and one that
// has not finished are told apart.
//
// A subclass whose task reaches its members calls shutdown() first in its destructor
// (after asking the task to end), so the thread is gone before those members are.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/data/AsyncExecutor.h"
#include "engine/utils/lang/Object.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

namespace velmoria::loader {

class VelmoriaDataManager : public ruv::Object, public ruv::backend::Disposable {
public:
    using Task = ruv::data::AsyncTask<ruv::Ref<ruv::Object>>;
    enum class ResultState { PENDING, DONE, FAILED };

    ~VelmoriaDataManager() override;

    // Keeps the task and a fresh executor; nothing runs before update().
    virtual void setAsyncTask(const ruv::Ref<Task>& task);
    // Submits on the first call; true once the task has ended (or without a task).
    // A failure does not leave update(): it is logged and kept as the FAILED result.
    virtual bool update();
    // Calls update() until it is true, yielding between calls.
    virtual void finishLoading();
    // DONE: the value (null when the task gave none). PENDING: StateError "Loading not
    // complete or didnt start!". FAILED: RuntimeError "Loading failed" caused by the
    // task's failure.
    virtual ruv::Ref<ruv::Object> getResult();
    ResultState getResultState() const noexcept { return state_; }
    std::exception_ptr getFailure() const noexcept { return failure_; }
    // Drops the result.
    void dispose() override;

protected:
    // How long shutdown() waits for a running task. A task may itself wait, within its
    // own limits, for a main thread that a destructor holds, and a loaded machine is slow:
    // the limit only catches a task that would never end.
    static constexpr std::chrono::milliseconds SHUTDOWN_LIMIT{120000};
    // Waits (at most `limit`) for the running task to end, then stops its thread.
    // Idempotent. A task still running at the limit would go on into freed state, so
    // that is logged and ends the process.
    void shutdown(std::chrono::milliseconds limit = SHUTDOWN_LIMIT);

private:
    struct Finish;
    void disposeExecutor();

    ruv::Ref<ruv::data::AsyncExecutor> asyncExecutor;
    ruv::Ref<Task> asyncTask;
    std::optional<ruv::data::AsyncResult<ruv::Ref<ruv::Object>>> asyncResult;
    bool started = false;
    bool complete = false;
    ResultState state_ = ResultState::PENDING;
    ruv::Ref<ruv::Object> result;
    std::exception_ptr failure_;
    std::shared_ptr<Finish> finish_;  // the submitted task's end, shared with its thread
};

}  // namespace velmoria::loader
