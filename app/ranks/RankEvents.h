#pragma once
// What the rank data posts when a finished game lifted the user a rank, completed the
// trophy collection, or both: plain bus messages, immutable after construction, each
// naming the user the game was played by (the handler may run after a switch of user).
// The game framework registers them (framework::registerResultClasses()).

#include "app/model/User.h"
#include "app/ranks/UserRank.h"
#include "app/shell/bus/ApplicationBus.h"

namespace velmoria::ranks {

// The ranks before and after a rise; each event type below is its own message type, so
// a handler of one never receives the other.
class RankChange : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    const ruv::Ref<model::User>& getUser() const noexcept { return user_; }
    const UserRank& getPreviousRank() const noexcept { return *previousRank_; }
    const UserRank& getNewRank() const noexcept { return *newRank_; }

protected:
    RankChange(ruv::Ref<model::User> user, const UserRank& previousRank, const UserRank& newRank)
        : user_(std::move(user)), previousRank_(&previousRank), newRank_(&newRank) {}

private:
    const ruv::Ref<model::User> user_;
    const UserRank* const previousRank_;
    const UserRank* const newRank_;
};

class UserRankUpEvent : public RankChange {
public:
    UserRankUpEvent(ruv::Ref<model::User> user, const UserRank& previousRank, const UserRank& newRank)
        : RankChange(std::move(user), previousRank, newRank) {}
};

class AllTrophiesAndUserRankUpEvent : public RankChange {
public:
    AllTrophiesAndUserRankUpEvent(ruv::Ref<model::User> user, const UserRank& previousRank, const UserRank& newRank)
        : RankChange(std::move(user), previousRank, newRank) {}
};

class AllTrophiesEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    explicit AllTrophiesEvent(ruv::Ref<model::User> user) : user_(std::move(user)) {}
    const ruv::Ref<model::User>& getUser() const noexcept { return user_; }

private:
    const ruv::Ref<model::User> user_;
};

}  // namespace velmoria::ranks
