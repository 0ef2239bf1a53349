/*
 * Carries profiles, games and avatars between the device's database and the synchronisation server
 * as a chain of works, each with its own request and answer handling. A work that passes the gate
 * is sent at once if a security time is known; otherwise it waits in a shared queue while a
 * security request fetches one. A profile's first upload leads to a confirmation, then a download,
 * then, for a custom avatar, a check that may upload or download the photo. Follow-up works go
 * through doSyncWork() again, so the gate is asked anew. Hooks and listeners are called outside
 * the locks, since they may start more works.
 */
#include "app/model/sync/SyncWork.h"

#include "app/model/sync/PendingDeletions.h"

#include "app/model/Game.h"
#include "app/model/ModelClasses.h"
#include "app/model/Screen.h"
#include "app/model/UserDifficultySettings.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/Clock.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Hooks.h"
#include "app/model/db/UserDAO.h"
#include "app/model/sync/UserRestPath.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Json.h"
#include "engine/data/StreamUtils.h"
#include "engine/utils/lang/Numbers.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace velmoria::model::sync {

using db::eachOf;
using db::shortUuid;
using ruv::Ref;
using ruv::String;
using ruv::backend::Net;
using shell::Log;

namespace {
const String WORK_TAG(u"SyncWork");

// Works waiting for a security time, oldest first. securityInFlight stays true from the decision
// to ask until the answer or the last failed retry, which keeps a second request from starting
// meanwhile; lock guards both fields.
struct WorkQueue {
    std::mutex lock;
    std::deque<Ref<SyncWork>> works;
    bool securityInFlight = false;
};

// Made on first use and never deleted, so an answer that comes on another thread while the process
// exits still finds the queue and its mutex alive.
WorkQueue& queue() {
    static auto* q = new WorkQueue();
    return *q;
}

// The callbacks the app may set; an empty one is skipped or replaced by a fallback. They are
// copied out under the lock and called after it is released, so a hook may itself set hooks
// without a deadlock.
struct WorkHooks {
    std::mutex lock;
    std::function<void(const Ref<User>&)> refreshUserRank;
    std::function<void(const Ref<User>&, const std::vector<uint8_t>&)> addAvatar;
    std::function<void(std::function<void()>)> poster;
};

WorkHooks& hooks() {
    static auto* h = new WorkHooks();
    return *h;
}

// The answer's text, read only up to `limit` bytes: a larger answer (by its length or
// by what arrives) is refused before it fills memory.
String answerOf(Net::HttpResponse& response, size_t limit) {
    const auto tooLarge = [&] {
        return SyncError(u"the answer is larger than " + String(std::to_string(limit)) + u" bytes");
    };
    const String declared = response.getHeader(String(u"Content-Length"));
    if (!declared.isNull()) {
        auto length = ruv::num::tryParseLong(declared.trim().view());
        if (length && *length > static_cast<int64_t>(limit)) throw tooLarge();
    }
    Ref<ruv::data::InputStream> in = response.getResultAsStream();
    if (!in) return String(u"");
    std::string bytes;
    uint8_t buffer[8192];
    try {
        // A negative count ends the stream. The check follows each append, so at most one buffer
        // of 8192 bytes is held beyond the limit; an answer of exactly `limit` bytes passes.
        for (;;) {
            int32_t n = in->read(buffer, 0, static_cast<int32_t>(sizeof buffer));
            if (n < 0) break;
            bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
            if (bytes.size() > limit) throw tooLarge();
        }
    } catch (...) {
        ruv::data::StreamUtils::closeQuietly(in.get());
        throw;
    }
    ruv::data::StreamUtils::closeQuietly(in.get());
    return String::fromUtf8(bytes);
}

// Every serialisation has its own serialiser: threads share none of its state.
void configureJson(ruv::data::Json& json) {
    // Registering the model classes is shared by all threads and done once; if it throws,
    // call_once lets the next caller try again.
    static std::once_flag registered;
    std::call_once(registered, [] { registerModelClasses(); });
    json.setOutputType(ruv::data::JsonWriter::OutputType::json);
    json.setIgnoreUnknownFields(true);
}

String toJson(const ruv::utils::reflect::Any& value) {
    ruv::data::Json json;
    configureJson(json);
    return json.toJson(value);
}

template <class T>
Ref<T> fromJson(const String& text) {
    ruv::data::Json json;
    configureJson(json);
    return json.fromJsonObject<T>(text);
}

String workIdText(const Ref<User>& user) {
    return user && user->getId() ? String(std::to_string(*user->getId())) : String(u"?");
}

// The local row id, or a SyncError for a work without a user or with a user that has no id.
// Callers use it both to get the id and to stop before a request or a database call is made with
// none.
int64_t userIdOf(const Ref<User>& user) {
    if (!user || !user->getId()) throw SyncError(String(u"the work has no stored user"));
    return *user->getId();
}

bool usesCustomAvatar(const Ref<User>& user) {
    return user && user->getAvatar() == String(std::to_string(db::UserDAO::CUSTOM_AVATAR_NUMBER));
}

template <class T>
std::vector<Ref<T>> toVector(const ruv::utils::Array<Ref<T>>* list) {
    std::vector<Ref<T>> out;
    eachOf(list, [&](const Ref<T>& x) {
        if (x) out.push_back(x);
    });
    return out;
}

// Marks just the games and screens held by the work's own user, those read for its latest send.
// With 3 games sent and a fourth finished during the upload, the fourth is not in the list and
// stays due for the next push.
void markSent(const Ref<User>& user, const String& tag) {
    auto games = toVector<Game>(user->getGames().get());
    auto screens = toVector<Screen>(user->getScreens().get());
    db::GameDAO::markGamesAsSync(&games);
    db::ScreenDAO::markScreensAsSync(&screens);
    Log::debug(tag, u"Marking " + String(std::to_string(games.size())) + u" of games as synchronized");
}

// The entries of a downloaded list that pass the check; the others are logged and left out.
template <class T, class Check>
Ref<ruv::utils::Array<Ref<T>>> keptItems(const Ref<ruv::utils::Array<Ref<T>>>& list, Check check, const String& tag,
                                    const char16_t* what) {
    auto out = ruv::make<ruv::utils::Array<Ref<T>>>();
    eachOf(list.get(), [&](const Ref<T>& x) {
        if (x && check(*x))
            out->add(x);
        else
            Log::err(tag, String(u"Skipping a downloaded ") + what + u" with values out of range");
    });
    return out;
}

// Server values that become numbers, rows or paths: a bad record is left out.
void sanitize(User& user, const String& uuid, const String& tag) {
    // The identifier asked for replaces whatever the answer carries, so the import cannot land on
    // another profile's identifier.
    user.setUuid(uuid);
    int32_t games = static_cast<int32_t>(definitions::GameDefinition::values().size());
    auto inRange = [](std::optional<int64_t> v) { return Game::isTime(v); };
    // One bad pause or score drops the whole game. Game numbers run from 1 to the number of
    // definitions and difficulties from 0 to 4: with 20 definitions, game 20 at difficulty 4
    // passes these tests, while game 0, game 21 or difficulty 5 does not.
    auto gameOk = [&](const Game& g) {
        bool ok = g.getGameNumber() >= 1 && g.getGameNumber() <= games && g.getGameDifficulty() >= 0 &&
                  g.getGameDifficulty() <= 4 && inRange(g.getStartTime()) && inRange(g.getEndTime());
        eachOf(g.getGamePauses().get(), [&](const Ref<GamePause>& p) {
            ok = ok && p && p->getStartTime() && inRange(p->getStartTime()) && inRange(p->getEndTime());
        });
        eachOf(g.getGameScoreMap().get(), [&](const Ref<GameScore>& s) {
            ok = ok && s && !s->getKey().isNull() && !s->getValue().isNull();
        });
        return ok;
    };
    auto screenOk = [](const Screen& s) { return Game::isTime(s.getTime()) && !s.getScreenName().isNull(); };
    auto settingOk = [&](const UserDifficultySettings& s) {
        return s.getGameNumber() >= 1 && s.getGameNumber() <= games && s.getGameDifficulty() >= 0 &&
               s.getGameDifficulty() <= 4;
    };
    if (user.getGames()) user.setGames(keptItems(user.getGames(), gameOk, tag, u"game"));
    if (user.getScreens()) user.setScreens(keptItems(user.getScreens(), screenOk, tag, u"screen visit"));
    if (user.getDifficultySettings())
        user.setDifficultySettings(keptItems(user.getDifficultySettings(), settingOk, tag, u"difficulty setting"));
}
}  // namespace

// ---- hooks

void SyncHooks::setRefreshUserRank(std::function<void(const Ref<User>&)> hook) {
    std::lock_guard lk(hooks().lock);
    hooks().refreshUserRank = std::move(hook);
}
void SyncHooks::setAddCustomAvatarToAtlas(std::function<void(const Ref<User>&, const std::vector<uint8_t>&)> hook) {
    std::lock_guard lk(hooks().lock);
    hooks().addAvatar = std::move(hook);
}
void SyncHooks::setMainThreadPoster(std::function<void(std::function<void()>)> poster) {
    std::lock_guard lk(hooks().lock);
    hooks().poster = std::move(poster);
}
void SyncHooks::refreshUserRank(const Ref<User>& user) {
    std::function<void(const Ref<User>&)> hook;
    {
        std::lock_guard lk(hooks().lock);
        hook = hooks().refreshUserRank;
    }
    if (hook) hook(user);
}
// Adds the photo through the hook and then publishes AvatarUpdatedEvent, as one task: through the
// poster if set, else posted by the application, else run at once on the calling thread. The event
// goes out even with no hook, but not when the hook throws.
void SyncHooks::addCustomAvatarToAtlas(const Ref<User>& user, std::vector<uint8_t> data) {
    std::function<void(const Ref<User>&, const std::vector<uint8_t>&)> hook;
    std::function<void(std::function<void()>)> poster;
    {
        std::lock_guard lk(hooks().lock);
        hook = hooks().addAvatar;
        poster = hooks().poster;
    }
    // The bytes move into the task, which may run long after the caller has returned. Errors are
    // caught inside it, since the caller may no longer be there to handle them.
    std::function<void()> task = [hook, user, data = std::move(data)] {
        try {
            if (hook) hook(user, data);
            db::Hooks::publish(ruv::make<DownloadAvatar::AvatarUpdatedEvent>());
        } catch (...) {
            Log::err(String(u"DownloadAvatar"), u"Cannot add the avatar to the atlas", std::current_exception());
        }
    };
    if (poster)
        poster(std::move(task));
    else if (ruv::backend::Ruv::app)
        ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(task)));
    else
        task();
}

// ---- the security request: one at a time for every work

class SecurityRequest : public Net::HttpResponseListener {
public:
    // The local reference ends with this call; afterwards the request lives through the references
    // to itself that it hands to the service and to the retry task.
    static void start() {
        auto request = ruv::make<SecurityRequest>();
        request->sendNow();
    }

    void handleHttpResponse(Net::HttpResponse& response) override {
        int32_t status = response.getStatus().getStatusCode();
        String body = answerOf(response, SyncWork::MAX_SHORT_ANSWER_BYTES).trim();
        std::optional<int64_t> time;
        // Just digits with an optional leading minus reach the parser: "-15" and "15" pass, "+15",
        // "1 5" and an empty answer do not.
        bool digits = !body.isEmpty();
        for (int32_t i = 0; i < body.length(); ++i) digits = digits && ((body.charAt(i) >= u'0' && body.charAt(i) <= u'9') || (i == 0 && body.charAt(i) == u'-'));
        if (digits) time = ruv::num::tryParseLong(body.view());
        if (status != 200 || !time) {
            Log::err(WORK_TAG, u"failed to receive security time");
            throw SyncError(String(u"Security request failed with status ") + String(std::to_string(status)));
        }
        // The time is set before the flag is cleared. The other way round, a work queued in
        // between would find neither a time nor a request under way and would start a second one.
        RestSynchronizationService::setSecurityTime(time);
        {
            std::lock_guard lk(queue().lock);
            queue().securityInFlight = false;
        }
        SyncWork::processRequestQueue();
    }

    void failed(std::exception_ptr error) override {
        Log::err(WORK_TAG, u"Security request failed", error);
        giveUpOrRetry(error);
    }

    void cancelled() override {
        Log::err(WORK_TAG, u"Security request cancelled");
        giveUpOrRetry(std::make_exception_ptr(SyncError(String(u"Security request cancelled"))));
    }

private:
    void sendNow() {
        try {
            RestSynchronizationService service(RestSynchronizationService::getSecurityGetUrl(), String(u"POST"),
                                               Ref<Net::HttpResponseListener>(this), String(UserRestPath::SECURITY_GET));
            service.send();
        } catch (...) {
            failed(std::current_exception());
        }
    }

    // Retried like a work; when it gives up, every waiting work hears of the failure.
    void giveUpOrRetry(std::exception_ptr error) {
        // The count belongs to this request: one try plus MAX_RETRY_COUNT more. securityInFlight
        // is left true between the tries, so works arriving meanwhile just join the queue.
        if (retries_ < SyncWork::MAX_RETRY_COUNT) {
            ++retries_;
            Ref<SecurityRequest> self(this);
            RestSynchronizationService::schedule(RestSynchronizationService::getSettings().retryDelayMillis,
                                                 [self] { self->sendNow(); });
            return;
        }
        std::deque<Ref<SyncWork>> waiting;
        {
            // Clearing the flag and taking the queue happen under one lock: a work that comes
            // later starts a new security request instead of being left in a queue nobody serves.
            // The failures are reported after the lock is released, because a listener may start a
            // work that needs it.
            std::lock_guard lk(queue().lock);
            queue().securityInFlight = false;
            waiting.swap(queue().works);
        }
        for (auto& work : waiting) work->reportFailure(error);
    }

    int32_t retries_ = 0;
};

// ---- the base

void SyncWork::registerListener(Ref<RestSyncListener> listener) {
    std::lock_guard lk(lock_);
    listener_ = std::move(listener);
}
Ref<SyncWork::RestSyncListener> SyncWork::getListener() {
    std::lock_guard lk(lock_);
    return listener_;
}
Ref<User> SyncWork::getUser() {
    std::lock_guard lk(lock_);
    return user_;
}
void SyncWork::setUser(Ref<User> user) {
    std::lock_guard lk(lock_);
    user_ = std::move(user);
}

// Whole minutes and the rest in seconds: 125500 ms gives 125500 / 60000 = 2 and a rest of 5500,
// written "2 min 5.500000 sec".
String SyncWork::getTime(int64_t start, int64_t end) {
    int64_t d = end - start;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lld min %f sec", static_cast<long long>(d / 60000),
                  static_cast<double>(d % 60000) / 1000.0);
    return String(buf);
}

void SyncWork::resetShared() {
    {
        std::lock_guard lk(queue().lock);
        queue().works.clear();
        queue().securityInFlight = false;
    }
    RestSynchronizationService::setSecurityTime(std::nullopt);
    forgetConfirmedDeletions();
}

size_t SyncWork::queuedCount() {
    std::lock_guard lk(queue().lock);
    return queue().works.size();
}

// With a security time the work goes out directly, ahead of those queued, and the queue is drained
// afterwards; without one it joins the queue.
void SyncWork::process(RestSynchronizationService& service) {
    if (RestSynchronizationService::getSecurityTime()) {
        send(service);
        processRequestQueue();
    } else {
        enqueueAndAuthenticate(Ref<SyncWork>(this));
    }
}

// The work is queued first, and the choice between sending and asking is made under the same lock,
// so it cannot slip in unseen after a drain. The calls themselves wait until the lock is free,
// since both can take it again and std::mutex is not recursive.
void SyncWork::enqueueAndAuthenticate(const Ref<SyncWork>& work) {
    bool startRequest = false, drain = false;
    {
        std::lock_guard lk(queue().lock);
        queue().works.push_back(work);
        if (!queue().securityInFlight) {
            // The answer may have come meanwhile: then the queue is ours to send.
            if (RestSynchronizationService::getSecurityTime())
                drain = true;
            else
                startRequest = queue().securityInFlight = true;
        }
    }
    if (drain) processRequestQueue();
    if (startRequest) SecurityRequest::start();
}

void SyncWork::processRequestQueue() {
    for (;;) {
        Ref<SyncWork> next;
        {
            // The lock covers just the removal of one work: doSyncWork() may come back to
            // enqueueAndAuthenticate() on this thread, which needs the same lock.
            std::lock_guard lk(queue().lock);
            if (queue().works.empty()) return;
            Log::debug(WORK_TAG, u"request queue size: " + String(std::to_string(queue().works.size())));
            next = queue().works.front();
            queue().works.pop_front();
        }
        RestSynchronizationService::doSyncWork(next);
    }
}

// Sorts the answer by status: -1 counts as a time-out and goes to the retries, 401 drops the
// security time and queues the work again, the expected code runs the work's own handling, and
// anything else is reported to the listener without a retry.
void SyncWork::handleHttpResponse(Net::HttpResponse& response) {
    Ref<SyncWork> self(this);
    int32_t status = response.getStatus().getStatusCode();
    if (status == -1) {
        failed(std::make_exception_ptr(SyncError(u"request " + getPathTemplate() + u" timeout")));
        return;
    }
    if (status == 401) {
        Log::err(WORK_TAG, u"Request not authorized");
        RestSynchronizationService::setSecurityTime(std::nullopt);
        // A refusal right after signing anew is a failure, not another round.
        if (refusedOnce_.exchange(true)) throw SyncError(String(u"Request not authorized twice"));
        enqueueAndAuthenticate(self);
        return;
    }
    refusedOnce_ = false;
    if (status == getExpectedSuccessResponseCode()) {
        // If this throws, onSuccess() is not called. An error from the listener itself is caught
        // and logged, so it cannot turn a finished sync into a failure. Works started by the
        // handling may still be under way when onSuccess() comes.
        onSuccessfulResponse(response);
        if (auto l = getListener()) {
            try {
                l->onSuccess(getUser());
            } catch (...) {
                Log::err(getTag(), u"A sync listener failed", std::current_exception());
            }
        }
        return;
    }
    Log::debug(getTag(), u"Wrong Response Code received! " + String(std::to_string(status)) + u" (expected: " +
                             String(std::to_string(getExpectedSuccessResponseCode())) + u")");
    if (auto l = getListener()) {
        try {
            l->onWrongResponseCode(status);
        } catch (...) {
            Log::err(getTag(), u"A sync listener failed", std::current_exception());
        }
    }
}

// Tries again after the delay until MAX_RETRY_COUNT retries are used; the listener's onFailure()
// is not called before that. The task holds a reference to the work, which keeps it alive through
// the wait.
void SyncWork::failed(std::exception_ptr error) {
    Log::err(getTag(), u"sync request failed: " + ruv::messageOf(error), error);
    if (retryCount_ < MAX_RETRY_COUNT) {
        ++retryCount_;
        Ref<SyncWork> self(this);
        RestSynchronizationService::schedule(RestSynchronizationService::getSettings().retryDelayMillis, [self] {
            Log::debug(self->getTag(), u"another try for request: " + self->getPathTemplate());
            // Through the gate: the connection or the build may have changed meanwhile.
            RestSynchronizationService::doSyncWork(self);
        });
        return;
    }
    reportFailure(error);
}

void SyncWork::reportFailure(std::exception_ptr error) {
    if (auto l = getListener()) {
        try {
            l->onFailure(error);
        } catch (...) {
            Log::err(getTag(), u"A sync listener failed", std::current_exception());
        }
    }
}

// Unlike failed(), a cancellation is final: no retry, just one call to the listener.
void SyncWork::cancelled() {
    Log::info(getTag(), u"sync request cancelled");
    if (auto l = getListener()) {
        try {
            l->onCancelled();
        } catch (...) {
            Log::err(getTag(), u"A sync listener failed", std::current_exception());
        }
    }
}

// ---- the works

// The work sends a copy of its own: the profile's object stays its owner's, who may
// change it (a deletion) while the request leaves on the network's thread, and the
// work's reading of the unsent games and its new identifier touch the copy alone.
PushDataToServer::PushDataToServer(Ref<User> user, const RestSynchronizationService::SynchronizationType& syncType)
    : syncType_(&syncType) {
    setUser(user ? ruv::make<User>(*user) : user);
}

String PushDataToServer::getUrl() { return RestSynchronizationService::url(UserRestPath::getCreateUserUrl()); }
String PushDataToServer::getPathTemplate() const { return UserRestPath::getCreateUserUrl(); }

// Read as the request leaves (each try anew), never when the work is made: a sync that
// cannot leave (no server, mobile data) would hold every game never sent, which on a
// device that is never online is every game the child played.
void PushDataToServer::readUnsent(User& user) {
    if (!user.getId()) return;
    const int64_t id = *user.getId();
    auto games = ruv::make<User::GameList>();
    for (auto& g : db::GameDAO::selectUsersGamesForSync(id)) games->add(g);
    auto screens = ruv::make<User::ScreenList>();
    for (auto& s : db::ScreenDAO::selectAllScreenForSync(id)) screens->add(s);
    auto settings = ruv::make<User::DifficultySettingsList>();
    for (auto& s : db::UserDifficultySettingsDAO::getUserSettings(id)) settings->add(s);
    // The lists replace the ones the copy held, so a retry sends what is unsent at that moment,
    // and markSent() later marks those same entries.
    user.setGames(games);
    user.setScreens(screens);
    user.setDifficultySettings(settings);
}

void PushDataToServer::send(RestSynchronizationService& service) {
    Ref<User> user = getUser();
    userIdOf(user);
    readUnsent(*user);
    service.setJsonBody(toJson(user));
    service.send();
    Log::debug(getTag(), u"sending user " + workIdText(user) + u" uuid: " + shortUuid(user->getUuid()));
}

void PushDataToServer::onSuccessfulResponse(Net::HttpResponse& response) {
    Ref<User> user = getUser();
    // The server gives the identifier in a header. The checks run before anything is stored: it
    // must be well formed, not of a deleted profile, and not held by another local one. The user
    // row is then looked up again, because the profile may have been deleted while the request was
    // away.
    String uuid = response.getHeader(UserRestPath::USER_UUID);
    if (!UserRestPath::isValidUuid(uuid)) {
        Log::err(getTag(), u"Failed to receive uuid from REST server");
        throw SyncError(String(u"Failed to receive uuid from REST server"));
    }
    Log::debug(getTag(), u"received uuid: " + shortUuid(uuid));
    // A profile deleted here (and there) never lends its identifier to another.
    if (deletionConfirmed(uuid)) {
        Log::err(getTag(), u"The server gave uuid " + shortUuid(uuid) + u" of a profile deleted here");
        throw SyncError(String(u"the received uuid belongs to a deleted profile"));
    }
    // Works by identifier pick one profile: two local profiles never share one.
    if (Ref<User> holder = db::UserDAO::selectUserByUuid(uuid); holder && holder->getId() != user->getId()) {
        Log::err(getTag(), u"The server gave uuid " + shortUuid(uuid) + u" of another local profile");
        throw SyncError(String(u"the received uuid belongs to another local profile"));
    }
    // Deleted here while the upload was under way: what the server made of it goes too,
    // unless the deletion already sends that identifier.
    const auto deletedMeanwhile = [&] {
        Ref<User> local = db::UserDAO::selectUser(userIdOf(user));
        if (local && !local->isDeleted()) return false;
        Log::info(getTag(), String(u"The profile was deleted on the device meanwhile: its upload is deleted too"));
        // With no row left, or a row holding another identifier, no local deletion would name this
        // one, so a DeleteUser is started with a bare user; the identifier is all that work needs.
        if (!local || local->getUuid() != uuid) {
            auto copy = ruv::make<User>();
            copy->setUuid(uuid);
            RestSynchronizationService::doSyncWork(ruv::make<DeleteUser>(copy));
        }
        return true;
    };
    if (deletedMeanwhile()) return;
    bool hadUuid = UserRestPath::isValidUuid(user->getUuid());
    db::Hooks::publish(ruv::make<UserUuidUpdatedEvent>(userIdOf(user), uuid));
    // The types are compared by address, so the constructor must be given the enumeration's own
    // constant, one that outlives the work. An increment for a profile that already had an
    // identifier ends here; any other upload goes on to store it and ask for a confirmation.
    if (syncType_ == &RestSynchronizationService::SynchronizationType::INCREMENT && hadUuid) {
        markSent(user, getTag());
        return;
    }
    if (!db::UserDAO::updateUserUuid(userIdOf(user), uuid)) {
        deletedMeanwhile();  // gone between the look and the store
        return;
    }
    user->setUuid(uuid);
    RestSynchronizationService::doSyncWork(ruv::make<ConfirmDataReceived>(user));
}

String ConfirmDataReceived::getUrl() {
    return RestSynchronizationService::url(UserRestPath::getConfirmUserUrl(getUser() ? getUser()->getUuid() : String()));
}
String ConfirmDataReceived::getPathTemplate() const { return String(UserRestPath::USER_PATH) + UserRestPath::USER_CONFIRM; }
void ConfirmDataReceived::send(RestSynchronizationService& service) { service.send(); }
void ConfirmDataReceived::onSuccessfulResponse(Net::HttpResponse&) {
    Ref<User> user = getUser();
    // Marked only now, once the server has confirmed: had the confirmation failed, the entries
    // would still be unsent and go out again with the next push.
    markSent(user, getTag());
    RestSynchronizationService::doSyncWork(ruv::make<DownloadUser>(user->getUuid(), DownloadUser::Reach::ActiveOnly));
}

String DownloadUser::getUrl() { return RestSynchronizationService::url(UserRestPath::getDownloadUserUrl(uuid_)); }
String DownloadUser::getPathTemplate() const { return String(UserRestPath::USER_PATH) + UserRestPath::USER_GET; }
void DownloadUser::send(RestSynchronizationService& service) { service.send(); }
db::UserDAO::Imported DownloadUser::importUser(const User& user) { return db::UserDAO::importUser(user, true, reach_); }
db::UserDAO::Imported SyncUser::importUser(const User& user) { return db::UserDAO::importUser(user, false, reach_); }

void DownloadUser::onSuccessfulResponse(Net::HttpResponse& response) {
    int64_t start = db::WallClock::millis();
    Ref<User> user = fromJson<User>(answerOf(response, MAX_USER_ANSWER_BYTES));
    if (!user) {
        Log::err(getTag(), u"Failed to deserialize user from JSON");
        throw SyncError(String(u"Failed to deserialize user from JSON"));
    }
    // This must come before the import, so that entries out of range do not reach the database.
    // They are dropped one by one; the rest of the profile is still imported.
    sanitize(*user, uuid_, getTag());
    const db::UserDAO::Imported imported = importUser(*user);
    // This is a quiet end, not an error: onSuccess() still follows, with the user the work had
    // before, as setUser() is not reached.
    if (imported.notOnDevice) {
        // Deleted here while the answer was under way: the deletion stands, and the
        // server hears of it through the deletion's own work.
        Log::info(getTag(), String(u"The profile was deleted on the device meanwhile: its download is left out"));
        return;
    }
    if (!imported.id) throw SyncError(String(u"the downloaded user was not imported"));
    const int64_t id = *imported.id;
    // The id comes from the import, not from the answer: the avatar work and whoever gets this
    // user later need the id of the local row.
    user->setId(id);
    setUser(user);
    // Downloaded again while its deletion went through: taken back last, it lives on.
    if (takeConfirmedDeletion(uuid_)) uploadTakenBackProfile(id);
    SyncHooks::refreshUserRank(user);
    if (usesCustomAvatar(user)) RestSynchronizationService::doSyncWork(ruv::make<UpdateAvatar>(user));
    Log::debug(getTag(), u"Duration: " + getTime(start, db::WallClock::millis()));
}

String DeleteUser::getUrl() {
    Ref<User> user = getUser();
    // Without an identifier send() refuses; the address is never used.
    if (!user || !UserRestPath::isValidUuid(user->getUuid())) return String();
    return RestSynchronizationService::url(UserRestPath::getDeleteUserUrl(user->getUuid()));
}
String DeleteUser::getPathTemplate() const { return String(UserRestPath::USER_PATH) + UserRestPath::USER_DELETE; }
void DeleteUser::send(RestSynchronizationService& service) {
    Ref<User> user = getUser();
    if (!user || !UserRestPath::isValidUuid(user->getUuid())) {
        Log::err(getTag(), u"Can't delete user from REST server without uuid");
        return;
    }
    service.send();
}

String UpdateAvatar::getUrl() {
    return RestSynchronizationService::url(UserRestPath::getUserAvatarActualUrl(getUser() ? getUser()->getUuid() : String()));
}
String UpdateAvatar::getPathTemplate() const { return String(UserRestPath::USER_PATH) + UserRestPath::AVATAR_ACTUAL; }
void UpdateAvatar::send(RestSynchronizationService& service) {
    // Sends a request just when there is a sync time to compare. No stored photo leads to
    // DownloadAvatar, a photo without a sync time to UploadAvatar; in both cases this work ends
    // with no request of its own, and its listener gets no call from here.
    Ref<User> user = getUser();
    std::optional<int64_t> syncAt;
    try {
        syncAt = db::CustomAvatarDAO::getUserAvatarSyncAtTime(userIdOf(user));
    } catch (const db::CustomAvatarDAO::CustomAvatarNotFoundException&) {
        RestSynchronizationService::doSyncWork(ruv::make<DownloadAvatar>(user));
        return;
    }
    if (!syncAt) {
        RestSynchronizationService::doSyncWork(ruv::make<UploadAvatar>(user));
        return;
    }
    service.setJsonBody(String(std::to_string(*syncAt)));
    service.send();
}
void UpdateAvatar::onSuccessfulResponse(Net::HttpResponse& response) {
    String body = answerOf(response, MAX_SHORT_ANSWER_BYTES).trim();
    // The answer is a bare word: "true" leaves the photo as it is, "false" fetches the server's,
    // and anything else, an empty answer included, is an error.
    if (body == u"true") return;
    if (body == u"false") {
        RestSynchronizationService::doSyncWork(ruv::make<DownloadAvatar>(getUser()));
        return;
    }
    Log::err(getTag(), u"Request for avatar's status failed. Server responded with null!");
    throw SyncError(String(u"Request for avatar's status failed"));
}

String UploadAvatar::getUrl() {
    return RestSynchronizationService::url(UserRestPath::getUserAvatarUploadUrl(getUser() ? getUser()->getUuid() : String()));
}
String UploadAvatar::getPathTemplate() const { return String(UserRestPath::USER_PATH) + UserRestPath::UPLOAD_AVATAR; }
void UploadAvatar::send(RestSynchronizationService& service) {
    Ref<User> user = getUser();
    if (!usesCustomAvatar(user)) {
        Log::info(getTag(), u"User " + workIdText(user) + u" is not using custom avatar");
        return;
    }
    auto data = db::CustomAvatarDAO::getCustomAvatarForID(userIdOf(user));
    if (!data) return;
    // ByteArray is filled from signed bytes, so 200 becomes -56 with the same bits; DownloadAvatar
    // turns it back. The packet carries no sync time, as the server gives it in its answer.
    std::vector<int8_t> bytes(data->begin(), data->end());
    auto packet = ruv::make<CustomAvatarDataPacket>(ruv::make<ruv::utils::ByteArray>(std::span<const int8_t>(bytes)),
                                                    std::nullopt);
    service.setJsonBody(toJson(packet));
    service.send();
}
void UploadAvatar::onSuccessfulResponse(Net::HttpResponse& response) {
    Ref<User> user = getUser();
    Log::info(getTag(), u"Avatar for user: " + workIdText(user) + u" has been uploaded to the server!");
    int64_t start = db::WallClock::millis();
    auto syncAt = ruv::num::tryParseLong(answerOf(response, MAX_SHORT_ANSWER_BYTES).trim().view());
    // A time that fails this check is never stored, so a broken answer cannot mark the photo as
    // synchronised.
    if (!syncAt || !Game::isTime(*syncAt)) throw SyncError(String(u"the avatar's sync time is no time"));
    if (db::CustomAvatarDAO::markAvatarAsSync(userIdOf(user), *syncAt))
        Log::info(getTag(), u"Avatar for user: " + workIdText(user) + u" has been marked as synchronized!");
    else
        Log::err(getTag(), u"Unknown error when trying to mark avatar for user: " + workIdText(user) + u" as synchronized!");
    Log::debug(getTag(), u"Duration: " + getTime(start, db::WallClock::millis()));
}

String DownloadAvatar::getUrl() {
    return RestSynchronizationService::url(UserRestPath::getUserAvatarDownloadUrl(getUser() ? getUser()->getUuid() : String()));
}
String DownloadAvatar::getPathTemplate() const { return String(UserRestPath::USER_PATH) + UserRestPath::DOWNLOAD_AVATAR; }
void DownloadAvatar::send(RestSynchronizationService& service) {
    Ref<User> user = getUser();
    if (!usesCustomAvatar(user)) {
        Log::info(getTag(), u"User " + workIdText(user) + u" is not using custom avatar");
        return;
    }
    service.send();
}
// Base64 writes 4 characters for each 3 bytes begun: 10 bytes give (10 + 2) / 3 = 4 groups, so 16
// characters. The limit must be strictly greater, because the JSON around the text needs room as
// well.
static_assert(SyncWork::MAX_AVATAR_ANSWER_BYTES > (DownloadAvatar::MAX_AVATAR_BYTES + 2) / 3 * 4,
              "the largest photo's answer fits");
void DownloadAvatar::onSuccessfulResponse(Net::HttpResponse& response) {
    int64_t start = db::WallClock::millis();
    Ref<User> user = getUser();
    auto packet = fromJson<CustomAvatarDataPacket>(answerOf(response, MAX_AVATAR_ANSWER_BYTES));
    if (!packet) throw SyncError(String(u"no avatar in the answer"));
    // Size and time are checked before anything is copied or stored. A packet without a photo
    // passes and ends the work with nothing changed.
    if (packet->hasAvatarData() && packet->getAvatarData()->size > MAX_AVATAR_BYTES)
        throw SyncError(String(u"the downloaded avatar is too large"));
    if (packet->hasSyncAt() && !Game::isTime(*packet->getSyncAt()))
        throw SyncError(String(u"the avatar's sync time is no time"));
    if (!packet->hasAvatarData()) return;
    const auto& a = *packet->getAvatarData();
    std::vector<uint8_t> data(static_cast<size_t>(a.size));
    for (int32_t i = 0; i < a.size; ++i) data[static_cast<size_t>(i)] = static_cast<uint8_t>(a.items[i]);
    // A photo that comes with a sync time is stored first and shown second: if the store fails,
    // the exception keeps the atlas from showing a photo the database lacks.
    if (packet->hasSyncAt() && !db::CustomAvatarDAO::replaceCustomAvatar(userIdOf(user), data, *packet->getSyncAt()))
        throw SyncError(String(u"the downloaded avatar was not stored"));
    SyncHooks::addCustomAvatarToAtlas(user, std::move(data));
    Log::debug(getTag(), u"Duration: " + getTime(start, db::WallClock::millis()));
}

}  // namespace velmoria::model::sync
