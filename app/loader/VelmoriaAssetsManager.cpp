/*
 * Connects the pack task on its worker thread with the user and with whoever polls update. load
 * hands over the task, which reports back through the outcome and question methods; these publish
 * events, post dialogs to the main thread and set the flag that update returns. Posted work holds
 * the ui and the answer object instead of the manager, because a dialog can outlive it.
 * Termination goes through the shared waits and so reaches the task wherever it blocks on them.
 */
#include "app/loader/VelmoriaAssetsManager.h"

#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAssetsAsyncTask.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/shell/Log.h"

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using shell::Log;
using Event = AssetsManagerEvent;

void DialogAnswer::answer(bool declined) {
    waits_->signal([&] {
        // declined_ is stored first because both flags are read without the lock: whoever sees
        // answered_ set must already find the right choice.
        declined_.store(declined);
        answered_.store(true);
    });
}

VelmoriaAssetsManager::VelmoriaAssetsManager(Ref<IAssetsManagerUi> ui) : ui_(std::move(ui)) {}

// Termination has to come before shutdown: a task waiting for an unanswered question would
// otherwise keep the shutdown waiting for it.
VelmoriaAssetsManager::~VelmoriaAssetsManager() {
    // The task waits on, and reports through, the members below. Callbacks still to
    // come hold the waits, which tell them the load is over.
    onApplicationTerminated();
    shutdown();
}

bool VelmoriaAssetsManager::update() {
    // update may be called again after the failure, so the exchange lets the report through once.
    bool done = VelmoriaDataManager::update();
    // A task that ended by an error still reaches the user as an unsuccessful load.
    if (done && getResultState() == ResultState::FAILED && !failureReported.exchange(true)) onLoadUnsuccessful();
    return done && success.load();
}

void VelmoriaAssetsManager::load(const String& language, const std::map<String, String>& checksums) {
    locale = language;
    buildChecksumMap = checksums;
    auto it = checksums.find(language);
    // A language without an entry gets a default String as its checksum. The members are set
    // first, so the getters already answer for this load when the task uses them.
    setAsyncTask(ruv::make<VelmoriaAssetsAsyncTask>(this, language, it == checksums.end() ? String() : it->second));
}

std::vector<String> VelmoriaAssetsManager::checkAvailablePackages(const std::vector<String>& selectable) {
    Log::info(getClass(), u"Looking for local valid packages");
    ui_->publish(Event::assetsCheckStartedEvent());
    std::vector<String> found;
    for (const String& language : selectable) {
        auto it = buildChecksumMap.find(language);
        if (it == buildChecksumMap.end()) continue;
        // Language "en" with checksum "ab12" and HD assets on gives "en_ab12_HD.zip" and
        // "en_ab12_HD.checksum". The map is the one load stored, so before the first load nothing
        // is found. Each pack present is hashed on the calling thread.
        String base = language + u"_" + it->second + (LoaderSettings::get()->isUseHdAssets() ? u"_HD" : u"");
        auto pack = VelmoriaAbstractFileManager::getAssetsPackFileHandle(base + u".zip")->file().toUtf8();
        auto sum = VelmoriaAbstractFileManager::getAssetsPackFileHandle(base + u".checksum")->file().toUtf8();
        if (VelmoriaAssetsUtil::checkAssetsPackage(sum, pack)) {
            Log::info(getClass(), String(u"Found valid package: ") + language);
            found.push_back(language);
        }
    }
    return found;
}

// Final for this manager: the waits have no reset, so a later wait whose condition does not
// already hold ends at once.
void VelmoriaAssetsManager::onApplicationTerminated() { waits_->terminate(); }

void VelmoriaAssetsManager::onSuccess() {
    ++outcomes;
    ui_->publish(Event::loadFinished());
    success.store(true);
}

void VelmoriaAssetsManager::onInconsistentConnectionError(const Ref<DialogAnswer>& listener) {
    // Retry is the accepting answer and lets downloadFile go on with its loop; decline makes it
    // return false.
    onDownloadError(listener, ui_->getText(u"assets_manager_error"), ui_->getText(u"system_retry"),
                    ui_->getText(u"system_decline"));
}

void VelmoriaAssetsManager::onUsingMobileData(const Ref<DialogAnswer>& listener) {
    onDownloadError(listener, ui_->getText(u"assets_manager_download_request"));
}

void VelmoriaAssetsManager::onDownloadError(const Ref<DialogAnswer>& listener, const String& text) {
    onDownloadError(listener, text, ui_->getText(u"system_yes"), ui_->getText(u"system_no"));
}

void VelmoriaAssetsManager::onDownloadError(const Ref<DialogAnswer>& listener, const String& text, const String& yes,
                                            const String& no) {
    // The local Ref keeps `this` out of the posted closure; the buttons' closures hold the answer
    // object in the same way.
    Ref<IAssetsManagerUi> ui = ui_;
    ui->postToMainThread([ui, listener, text, yes, no] {
        ui->showQuestion(String(DOWNLOAD_REQUEST_DIALOG_NAME), text, yes, no, [listener] { listener->onAccept(); },
                         [listener] { listener->onDecline(); });
    });
}

void VelmoriaAssetsManager::onFail(const String& text) {
    Ref<IAssetsManagerUi> ui = ui_;
    // Closing the notification ends the application. No outcome is counted here; callers that
    // stand for one count it themselves.
    ui->postToMainThread([ui, text] { ui->showNotification(text, [ui] { ui->exitApplication(); }); });
}

void VelmoriaAssetsManager::onNotEnoughSpace() {
    ++outcomes;
    onFail(ui_->getText(u"assets_manager_not_enough_space"));
}

void VelmoriaAssetsManager::onLegacyError(const String& text) { onFail(text); }

void VelmoriaAssetsManager::onLoadUnsuccessful() {
    ++outcomes;
    ui_->publish(Event::downloadFailed());
    Ref<IAssetsManagerUi> ui = ui_;
    String text = ui->getText(u"assets_manager_rollback_request");
    ui->postToMainThread([ui, text] {
        ui->showShortQuestion(
            text,
            [ui] {
                // Accepting asks for a reset of the locale, declining ends the application.
                ui->publish(Event::assetsCheckStartedEvent());
                ui->requestLocaleReset();
            },
            [ui] { ui->exitApplication(); });
    });
}

void VelmoriaAssetsManager::handleApplicationTerminatedEvent(const Ref<ApplicationTerminatedEvent>&) {
    terminateLoad(waits_, ui_);
}

void VelmoriaAssetsManager::terminateLoad(const Ref<PackWaits>& waits, const Ref<IAssetsManagerUi>& ui) {
    Log::info(ruv::Class::of<VelmoriaAssetsManager>(),
              u"Application is terminated. Stopping download threads before closing.");
    // The waits end before the exit is posted, so blocked threads are already on their way out
    // when the main thread handles it.
    waits->terminate();
    ui->postToMainThread([ui] { ui->exitApplication(); });
}

}  // namespace velmoria::loader
