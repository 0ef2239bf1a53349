/*
 * Forwards rank questions to the current rank service, and lets a replaceable function, kept in
 * one mutex-guarded slot, answer the newness question ahead of the manager.
 */
#include "app/screens/screen/gamemenu/RankQueries.h"

#include "app/framework/table/GameDefinition.h"
#include "app/model/User.h"
#include "app/ranks/UserRankManager.h"

#include <mutex>

namespace velmoria::screens::gamemenu {

namespace {

struct CheckSlot {
    std::mutex lock;
    RankQueries::NewGameCheck check;
};

CheckSlot& checkSlot() {
    // Never deleted, so the slot stays usable while other statics are being destroyed.
    static auto* slot = new CheckSlot();
    return *slot;
}

}  // namespace

ruv::Ref<ranks::RankProgress> RankQueries::progress(const model::User* user, const framework::GameDefinition& game) {
    auto service = ranks::IRankService::get();
    if (!service || !user) return ruv::make<ranks::RankProgress>(0, 0, 0);
    return service->getGameRankProgress(*user, game.getModelGameDefinition());
}

bool RankQueries::isNewGame(const model::User* user, const framework::GameDefinition& game) {
    if (!user) return false;
    NewGameCheck check;
    {
        // The function is copied under the lock and called after it is released, so a check may
        // itself call setNewGameCheck without deadlocking.
        auto& slot = checkSlot();
        std::lock_guard lk(slot.lock);
        check = slot.check;
    }
    if (check) return check(*user, game);
    auto service = ranks::IRankService::get();
    // A null service or another implementation makes the cast null, which gives false.
    if (auto* manager = dynamic_cast<ranks::UserRankManager*>(service.get()))
        return manager->isNewGameForUser(*user, game.getModelGameDefinition());
    return false;
}

void RankQueries::setNewGameCheck(NewGameCheck check) {
    auto& slot = checkSlot();
    std::lock_guard lk(slot.lock);
    slot.check = std::move(check);
}

}  // namespace velmoria::screens::gamemenu
