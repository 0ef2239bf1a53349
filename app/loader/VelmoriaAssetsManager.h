#pragma once
// The application loader that provides the asset pack of the current language: runs
// the check task on its data-manager thread and is the task's and the downloader's
// only way to the user (questions, notifications, progress events).

#include "app/loader/AssetsManagerEvents.h"
#include "app/loader/IApplicationLoader.h"
#include "app/loader/IAssetsManagerUi.h"
#include "app/loader/VelmoriaDataManager.h"
#include "engine/utils/lang/Thread.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace velmoria::loader {

// The two answers of a question.
class ILoaderDialogAcceptListener {
public:
    virtual ~ILoaderDialogAcceptListener() = default;
    virtual void onAccept() = 0;
    virtual void onDecline() = 0;
};

// The waits of one load: the task and its downloads wait here, and the callbacks that
// end those waits (network listeners, the retry timer, the questions' buttons) signal
// here. Those callbacks may come after the manager is gone, so they hold this object
// and never the manager.
class PackWaits : public ruv::Object {
public:
    // Until pred() holds (true) or the load is terminated (false). Interruptible; never
    // a wait without a limit (each round ends after a short deadline and looks again).
    template <class Pred>
    bool await(Pred pred) {
        std::unique_lock<std::mutex> l(lock_);
        while (!pred()) {
            if (isTerminated()) return false;
            ruv::Thread::waitFor(changed_, l, 200);
        }
        return true;
    }
    // Runs `change` under the wait lock, then wakes every wait.
    template <class F>
    void signal(F change) {
        {
            std::lock_guard<std::mutex> l(lock_);
            change();
        }
        changed_.notify_all();
    }
    // Ends every wait for good.
    void terminate() {
        signal([&] { terminated_.store(true); });
    }
    bool isTerminated() const noexcept { return terminated_.load(); }

private:
    std::mutex lock_;
    std::condition_variable_any changed_;
    std::atomic<bool> terminated_{false};
};

// One question's answer: `answered` beside `declined`, so "not answered yet" and
// "accepted" differ, and an answer given before anyone waits is kept.
class DialogAnswer : public ruv::Object, public ILoaderDialogAcceptListener {
public:
    explicit DialogAnswer(ruv::Ref<PackWaits> waits) : waits_(std::move(waits)) {}
    void onAccept() override { answer(false); }
    void onDecline() override { answer(true); }
    bool isAnswered() const noexcept { return answered_.load(); }
    bool isDeclined() const noexcept { return declined_.load(); }

private:
    void answer(bool declined);
    ruv::Ref<PackWaits> waits_;
    std::atomic<bool> answered_{false};
    std::atomic<bool> declined_{false};
};

class VelmoriaAssetsManager : public VelmoriaDataManager, public IApplicationLoader {
public:
    static constexpr const char16_t* DOWNLOAD_REQUEST_DIALOG_NAME = u"downloadRequest";

    explicit VelmoriaAssetsManager(ruv::Ref<IAssetsManagerUi> ui);
    // Ends a running task (as termination does) and waits for it before the members go.
    ~VelmoriaAssetsManager() override;

    // True once the task has ended in success; any other end keeps it false.
    bool update() override;
    // Nothing to release.
    void dispose() override {}
    // Starts the check of `language` against its entry of `buildChecksumMap`.
    virtual void load(const ruv::String& language, const std::map<ruv::String, ruv::String>& buildChecksumMap);
    // The languages (of `selectable`, in order) whose pack pair is valid on the device.
    virtual std::vector<ruv::String> checkAvailablePackages(const std::vector<ruv::String>& selectable);
    bool isApplicationTerminated() const noexcept { return waits_->isTerminated(); }
    void onApplicationTerminated();
    // The quit: ends the load as termination does and waits (at most `limit`) for its
    // task's thread; one still running then is reported and ends the process, since
    // what it uses would be freed under it. Main thread; idempotent.
    void stop(std::chrono::milliseconds limit) {
        onApplicationTerminated();
        shutdown(limit);
    }

    // Outcomes and questions, called from the worker threads.
    virtual void onSuccess();
    virtual void onInconsistentConnectionError(const ruv::Ref<DialogAnswer>& listener);
    virtual void onUsingMobileData(const ruv::Ref<DialogAnswer>& listener);
    virtual void onLegacyError(const ruv::String& text);
    virtual void onDownloadError(const ruv::Ref<DialogAnswer>& listener, const ruv::String& text);
    virtual void onDownloadError(const ruv::Ref<DialogAnswer>& listener, const ruv::String& text,
                                 const ruv::String& yes, const ruv::String& no);
    virtual void onNotEnoughSpace();
    virtual void onFail(const ruv::String& text);
    virtual void onLoadUnsuccessful();
    // The bus handler: stops the downloads, wakes every wait, ends the application.
    virtual void handleApplicationTerminatedEvent(const ruv::Ref<ApplicationTerminatedEvent>& event);
    // The same through what the load shares, for a bus thread: a manager reference held
    // there could be its last one and run the waiting destructor on that thread.
    static void terminateLoad(const ruv::Ref<PackWaits>& waits, const ruv::Ref<IAssetsManagerUi>& ui);

    // Every wait of the task and its downloads (see PackWaits): ended by termination.
    template <class Pred>
    bool await(Pred pred) {
        return waits_->await(pred);
    }
    template <class F>
    void signal(F change) {
        waits_->signal(change);
    }
    // What the callbacks of this load hold instead of the manager.
    const ruv::Ref<PackWaits>& waits() const noexcept { return waits_; }
    const ruv::Ref<IAssetsManagerUi>& uiRef() const noexcept { return ui_; }

    IAssetsManagerUi& ui() { return *ui_; }
    const ruv::String& getLanguage() const noexcept { return locale; }
    const std::map<ruv::String, ruv::String>& getBuildChecksumMap() const noexcept { return buildChecksumMap; }
    // How many times each outcome was reported (the task reports exactly one).
    int outcomeCount() const noexcept { return outcomes.load(); }

private:
    ruv::Ref<IAssetsManagerUi> ui_;
    ruv::String locale;
    std::map<ruv::String, ruv::String> buildChecksumMap;
    std::atomic<bool> success{false};
    std::atomic<bool> failureReported{false};
    std::atomic<int> outcomes{0};
    ruv::Ref<PackWaits> waits_ = ruv::make<PackWaits>();
};

}  // namespace velmoria::loader
