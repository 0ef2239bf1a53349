#pragma once
// What the rank data posts when a finished game lifted the user a rank, completed the
// trophy collection, or both: plain bus messages, immutable after construction.
// The game framework registers them (framework::registerResultClasses()).

#include "app/ranks/UserRank.h"
#include "app/shell/bus/ApplicationBus.h"

namespace velmoria::ranks {

class UserRankUpEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    UserRankUpEvent(const UserRank& previousRank, const UserRank& newRank)
        : previousRank_(&previousRank), newRank_(&newRank) {}
    const UserRank& getPreviousRank() const noexcept { return *previousRank_; }
    const UserRank& getNewRank() const noexcept { return *newRank_; }

private:
    const UserRank* const previousRank_;
    const UserRank* const newRank_;
};

class AllTrophiesAndUserRankUpEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {
public:
    AllTrophiesAndUserRankUpEvent(const UserRank& previousRank, const UserRank& newRank)
        : previousRank_(&previousRank), newRank_(&newRank) {}
    const UserRank& getPreviousRank() const noexcept { return *previousRank_; }
    const UserRank& getNewRank() const noexcept { return *newRank_; }

private:
    const UserRank* const previousRank_;
    const UserRank* const newRank_;
};

class AllTrophiesEvent : public ruv::Object, public shell::bus::ApplicationBus::ApplicationEvent {};

}  // namespace velmoria::ranks
