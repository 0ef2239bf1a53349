#pragma once
// What the rank data posts when a finished game lifted the user a rank, completed the
// trophy collection, or both: plain bus messages, immutable after construction.
// The game framework registers them (framework::registerResultClasses()).

#include "app/ranks/UserRank.h"
#include "app/shell/bus/ApplicationBus.h"

namespace velmoria::ranks {

// The ranks before and after a rise; each event type below is its own message type, so
// a handler of one never receives the other.
class RankChange : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    const UserRank& getPreviousRank() const noexcept { return *previousRank_; }
    const UserRank& getNewRank() const noexcept { return *newRank_; }

protected:
    RankChange(const UserRank& previousRank, const UserRank& newRank)
        : previousRank_(&previousRank), newRank_(&newRank) {}

private:
    const UserRank* const previousRank_;
    const UserRank* const newRank_;
};

class UserRankUpEvent : public RankChange {
public:
    UserRankUpEvent(const UserRank& previousRank, const UserRank& newRank) : RankChange(previousRank, newRank) {}
};

class AllTrophiesAndUserRankUpEvent : public RankChange {
public:
    AllTrophiesAndUserRankUpEvent(const UserRank& previousRank, const UserRank& newRank)
        : RankChange(previousRank, newRank) {}
};

class AllTrophiesEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};

}  // namespace velmoria::ranks
