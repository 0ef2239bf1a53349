/*
 * Holds one rank state per user in a map and replaces it when games are replayed or a game ends. A
 * refresh takes the state kept in storage or replays the games through a retriever; a finished
 * game is added to a copy of the current state. Either way the work runs under lock_, the result
 * goes into the map under mapLock_, and an event may follow. Queries go through entry() and see
 * the last complete state, even during a replay. initialize() must run before getInstance()
 * returns a manager.
 */
#include "app/ranks/UserRankManager.h"

#include "app/menu/MenuMessages.h"
#include "app/model/Game.h"
#include "app/model/db/FinishedGamesDAO.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Statement.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/sync/SyncWork.h"
#include "app/ranks/RankEvents.h"
#include "app/ranks/TrophyDefinitions.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"

#include <atomic>
#include <string>

namespace velmoria::ranks {

using model::Game;
using model::User;
using ruv::Ref;
using ruv::String;

namespace {

const String MANAGER_TAG(u"UserRankManager");

String userText(const User& user) {
    return user.getId() ? String(std::to_string(*user.getId())) : String(u"none");
}

std::atomic<UserRankManager*>& instanceSlot() {
    static std::atomic<UserRankManager*> slot{nullptr};
    return slot;
}

}  // namespace

std::optional<std::vector<Ref<Game>>> StoredRankGamesRetriever::getGames(const User& user,
                                                                         const RankProcessingScript& script) {
    // A user without an id has an empty history, which is a valid answer; nullopt below means that
    // the read failed and the history is unknown.
    if (!user.getId()) return std::vector<Ref<Game>>();
    std::vector<Ref<Game>> games;
    try {
        // Ties of end time replay in the order the games were stored, on every path.
        games = model::db::FinishedGamesDAO::selectRankGames(*user.getId(), script.getScriptVersion());
    } catch (...) {
        shell::Log::err(MANAGER_TAG, u"Cannot select games for user_id: " + userText(user), std::current_exception());
        return std::nullopt;
    }
    return games;
}

bool StoredRankGamesRetriever::forEachPage(const User& user, const RankProcessingScript& script, const Page& page) {
    if (!user.getId()) return true;
    bool whole = true;
    try {
        model::db::Transaction tx(model::db::VelmoriaStorage::getInstance());
        model::db::FinishedGamesDAO::selectRankGamePages(*user.getId(), script.getScriptVersion(),
                                                         [&](const std::vector<Ref<Game>>& games) {
                                                             // The answer of `page` serves twice: it tells the
                                                             // select whether to go on, and the last one becomes
                                                             // the result of forEachPage.
                                                             whole = page(games);
                                                             return whole;
                                                         });
        // Also reached after a refused page, since a refusal is no error. An exception, even one
        // thrown by `page`, skips the commit and returns false.
        tx.commit();
    } catch (...) {
        shell::Log::err(MANAGER_TAG, u"Cannot select games for user_id: " + userText(user), std::current_exception());
        return false;
    }
    return whole;
}

namespace {

// The manager's retriever with a stop between pages.
class StoppableRetriever : public RankGamesRetriever {
public:
    StoppableRetriever(RankGamesRetriever& inner, const std::atomic<bool>* stop) : inner_(inner), stop_(stop) {}
    std::optional<std::vector<Ref<Game>>> getGames(const User& user, const RankProcessingScript& script) override {
        return inner_.getGames(user, script);
    }
    bool forEachPage(const User& user, const RankProcessingScript& script, const Page& page) override {
        return inner_.forEachPage(user, script, [&](const std::vector<Ref<Game>>& games) {
            // The flag is read before each page: a stop set while page 3 is handled lets that page
            // finish, and page 4 is then refused.
            return !stopped() && page(games);
        });
    }
    bool stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }

private:
    RankGamesRetriever& inner_;
    const std::atomic<bool>* stop_;
};

}  // namespace

void UserRankManager::initialize() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Leaked on purpose: threads may ask for ranks while the process ends.
        auto* manager = new UserRankManager();
        // This reference is never released, so the raw pointer in the slot stays valid even if
        // another rank service is set later.
        manager->retain();
        RankProcessingScript::initialize();
        // Each game's end carries the kept rank state on in its own transaction.
        model::db::FinishedGamesDAO::setRankFold(&RankProcessingScript::foldKeptState);
        instanceSlot().store(manager);
        IRankService::set(Ref<IRankService>(manager));
        ITrophyCatalog::set(ruv::make<TrophyCatalog>());
        shell::VelmoriaSettings::services().isHighestRank = [](const User& user) {
            UserRankManager* m = getInstance();
            return m && &m->getRank(user) == &getHighestRank();
        };
        // A downloaded profile brings games: its rank is computed again on the network
        // thread (the map is locked; the menus learn of it through the bus).
        model::sync::SyncHooks::setRefreshUserRank([](const Ref<User>& user) {
            UserRankManager* m = getInstance();
            if (m && user) m->refreshUserRank(*user);
        });
    });
}

UserRankManager* UserRankManager::getInstance() {
    UserRankManager* m = instanceSlot().load();
    if (!m) shell::Log::info(MANAGER_TAG, String(u"UserRankManager is not initialized!"));
    return m;
}

UserRankManager::UserRankManager(Services services) : services_(std::move(services)) {
    RankProcessingScript::initialize();
    if (!services_.retriever) {
        services_.retriever = std::make_shared<StoredRankGamesRetriever>();
        // Set only along with the default retriever: a kept state sums up the stored games and
        // would not fit games from a retriever passed in.
        storedGames_ = true;
    }
    if (!services_.activeUsers) services_.activeUsers = [] { return model::db::UserDAO::selectActiveUsers(); };
    if (!services_.publish)
        services_.publish = [](const Ref<ruv::Object>& event) {
            shell::bus::ApplicationBus::getInstance().publishAsync(event);
        };
    if (!services_.holdsAllTrophies) services_.holdsAllTrophies = &TrophyCatalog::holdsAllTrophies;
}

const UserRank& UserRankManager::getHighestRank() {
    static const UserRank* highest = [] {
        const UserRank* h = &UserRank::RANK_NONE;
        for (const UserRank* r : UserRank::values())
            if (r->getId() > h->getId()) h = r;
        return h;
    }();
    return *highest;
}

int64_t UserRankManager::keyOf(const User& user) { return user.getId().value_or(-1); }

// The reference is counted while mapLock_ is held, so the caller's state lives on when a change
// replaces the entry a moment later. find() leaves the map as it is, where operator[] would insert
// a null entry. Don't call this with mapLock_ held, as that mutex is not recursive.
Ref<RankComputeData> UserRankManager::entry(const User& user) {
    std::lock_guard lk(mapLock_);
    auto it = rankComputeDataMap_.find(keyOf(user));
    return it == rankComputeDataMap_.end() ? nullptr : it->second;
}

// `data` lets go of the state on return, so the reference handed out relies on ranks being shared
// objects that outlive it.
const UserRank& UserRankManager::getRank(const User& user) {
    Ref<RankComputeData> data = entry(user);
    return data ? data->getCurrentRank() : UserRank::RANK_NONE;
}

Ref<RankComputeData> UserRankManager::getRankComputeData(const User& user) { return entry(user); }

Ref<RankProgress> UserRankManager::getGameRankProgress(const User& user,
                                                       const model::definitions::GameDefinition& game) {
    Ref<RankComputeData> data = entry(user);
    const RankProgress* bar = data ? data->getRankProgress(game.number()) : nullptr;
    if (!bar) return IRankService::getGameRankProgress(user, game);
    return ruv::make<RankProgress>(bar->getMinXP(), bar->getCurrXP(), bar->getNextXP());
}

std::vector<Ref<RankProgress>> UserRankManager::getGameRankProgresses(const User& user) {
    std::vector<Ref<RankProgress>> out;
    if (Ref<RankComputeData> data = entry(user))
        for (const Ref<RankProgress>& bar : data->getRankProgresses())
            out.push_back(ruv::make<RankProgress>(bar->getMinXP(), bar->getCurrXP(), bar->getNextXP()));
    return out;
}

Ref<RankProgress> UserRankManager::getTotalUserRankProgress(const User& user) {
    return sumRankProgresses(getGameRankProgresses(user));
}

// Progress past a bar's end is cut off so that one game's surplus can't fill another's gap. Bars
// (min, current, next) of 0, 50, 100 and 100, 250, 200 give 100, 250, 300; uncut, the current
// value would be 300 and look complete. No bars give 0, 0, 0.
Ref<RankProgress> UserRankManager::sumRankProgresses(const std::vector<Ref<RankProgress>>& bars) {
    auto total = ruv::make<RankProgress>(0, 0, 0);
    for (const Ref<RankProgress>& bar : bars) {
        total->setMinXP(total->getMinXP() + bar->getMinXP());
        total->setCurrXP(total->getCurrXP() + std::min(bar->getCurrXP(), bar->getNextXP()));
        total->setNextXP(total->getNextXP() + bar->getNextXP());
    }
    return total;
}

int64_t UserRankManager::getLastTimeRankedUp(const User& user) {
    Ref<RankComputeData> data = entry(user);
    return data ? data->getLastRankUp() : 0;
}

bool UserRankManager::isNewGameForUser(const User& user, const model::definitions::GameDefinition& game) {
    Ref<RankComputeData> data = entry(user);
    return data && data->isNewGame(game);
}

void UserRankManager::refreshUserRankFull(const std::atomic<bool>* stop) {
    // Held across the whole loop while refreshUserRank locks it again on the same thread, which
    // only a recursive mutex allows. A game ending meanwhile waits in addGameToRankData until the
    // loop is over.
    std::lock_guard lk(lock_);
    for (const Ref<User>& user : services_.activeUsers()) {
        if (stop && stop->load(std::memory_order_relaxed)) return;
        if (user) refreshUserRank(*user, stop);
    }
}

// Puts an empty state in place, over an existing one too. addGameToRankData turns away a user
// without an entry, so this or a successful refresh has to come first. Where both locks are held,
// lock_ is taken before mapLock_.
void UserRankManager::onNewUser(const User& user) {
    std::lock_guard lk(lock_);
    std::lock_guard map(mapLock_);
    rankComputeDataMap_[keyOf(user)] = ruv::make<RankComputeData>();
}

void UserRankManager::refreshUserRank(const User& user, const std::atomic<bool>* stop) {
    {
        std::lock_guard lk(lock_);
        shell::Log::info(MANAGER_TAG, u"Calculating rank for: " + userText(user));
        StoppableRetriever retriever(*services_.retriever, stop);
        Ref<RankComputeData> data =
            storedGames_ ? keptOrReplayed(user, retriever) : RankProcessingScript::calculateUsersRank(user, retriever);
        // Asked before `data` is looked at: once the flag is set the result is dropped, even a
        // complete one, and the previous entry stays.
        if (retriever.stopped()) {
            shell::Log::info(MANAGER_TAG, u"Stopped calculating rank for: " + userText(user));
            return;
        }
        if (!data) {
            // A partial history would lower the rank, and new game records would store it.
            shell::Log::err(MANAGER_TAG, u"Keeping the previous rank of user: " + userText(user));
            return;
        }
        std::lock_guard map(mapLock_);
        rankComputeDataMap_[keyOf(user)] = data;
    }
    // This call's own hold on lock_ has ended here, but under refreshUserRankFull the outer hold
    // remains. A publisher must therefore not wait for another thread that needs lock_. The early
    // returns above publish nothing.
    services_.publish(ruv::make<menu::GameMenuItemGroup::RefreshMainMenuProgressBarsEvent>());
}

Ref<RankComputeData> UserRankManager::keptOrReplayed(const User& user, RankGamesRetriever& retriever) {
    if (!user.getId()) return RankProcessingScript::calculateUsersRank(user, retriever);
    const int64_t id = *user.getId();
    auto& storage = model::db::VelmoriaStorage::getInstance();
    try {
        // One block: no game ends between the replay's reads and the state kept of them.
        model::db::Transaction tx(storage);
        const std::optional<model::db::UserSummary> kept = model::db::FinishedGamesDAO::summary(id);
        if (kept && kept->rankState)
            if (Ref<RankComputeData> data = RankComputeData::fromText(*kept->rankState)) {
                tx.commit();
                return data;
            }
        Ref<RankComputeData> data = RankProcessingScript::calculateUsersRank(user, retriever);
        if (data) {
            // Has its own catch: if a failed store reached the outer one, the finished replay
            // would be thrown away and run again.
            try {
                model::db::FinishedGamesDAO::storeRankState(id, data->toText());
            } catch (...) {
                // Not kept (a full disk): the next start replays again.
                shell::Log::err(MANAGER_TAG, u"Cannot keep the rank of user: " + userText(user), std::current_exception());
            }
        }
        tx.commit();
        return data;
    } catch (...) {
        shell::Log::err(MANAGER_TAG, u"Cannot read the kept rank of user: " + userText(user), std::current_exception());
    }
    // Reached only after an exception above, one from commit() included. The replay then runs
    // outside that transaction and its result is not stored.
    return RankProcessingScript::calculateUsersRank(user, retriever);
}

bool UserRankManager::checkIfGotAllTrophies(const User& user, bool gotNewTrophy) {
    // The trophies are checked only when this game brought a new one, so a collection completed
    // earlier is not announced again after each later game.
    if (!gotNewTrophy) return false;
    return services_.holdsAllTrophies(user);
}

// The result tells whether an event was published, not whether the game counted: a game that
// brings neither a new rank nor the full collection is still added and gives false.
bool UserRankManager::addGameToRankData(const Ref<User>& user, const Ref<Game>& game, bool gotNewTrophy) {
    if (!user || !game) return false;
    Ref<ruv::Object> event;
    {
        std::lock_guard lk(lock_);
        Ref<RankComputeData> data = entry(*user);
        if (!data) {
            shell::Log::err(MANAGER_TAG, u"No rank data for user: " + userText(*user));
            return false;
        }
        // Changed on a copy and swapped in, so a reader never sees a half-done change.
        data = data->copy();
        // Read before the game is added. It goes on naming the old rank as long as it refers to a
        // shared rank object and not to a field that the next call overwrites.
        const UserRank& before = data->getCurrentRank();
        RankProcessingScript::addGameToRankData(*data, *game);
        {
            std::lock_guard map(mapLock_);
            rankComputeDataMap_[keyOf(*user)] = data;
        }
        const bool gotAllTrophies = checkIfGotAllTrophies(*user, gotNewTrophy);
        // By rank, not by time: a game ending before the last rank-up (a clock set back,
        // games synced from a device ahead) still raises the rank.
        const bool rankedUp = &data->getCurrentRank() != &before;
        const UserRank& newRank = data->getCurrentRank();
        const UserRank& previousRank = UserRank::getPreviousRank(newRank);
        if (rankedUp && gotAllTrophies)
            event = ruv::make<AllTrophiesAndUserRankUpEvent>(user, previousRank, newRank);
        else if (rankedUp)
            event = ruv::make<UserRankUpEvent>(user, previousRank, newRank);
        else if (gotAllTrophies)
            event = ruv::make<AllTrophiesEvent>(user);
    }
    if (!event) return false;
    services_.publish(event);
    return true;
}

}  // namespace velmoria::ranks
