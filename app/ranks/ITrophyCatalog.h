#pragma once
// The trophies a game can award, as the game framework sees them; the ranks subsystem
// implements the catalog. Until it is set no game awards anything.

#include "app/model/User.h"
#include "app/shell/Holder.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <vector>

namespace velmoria::model {
class Game;
}
namespace velmoria::model::definitions {
class GameDefinition;
}

namespace velmoria::ranks {

class ITrophyDefinition : public ruv::Object {
public:
    // The row name (the hall of fame scrolls to it).
    virtual ruv::String name() const = 0;
    virtual ruv::String getTrophyNameKey() const = 0;
    // Localised.
    virtual ruv::String getTrophyName() const = 0;
    virtual ruv::String getTrophyDescription() const = 0;
    // Decided anew from the stored games; may read the database.
    virtual bool hasTrophy(const model::User& user) const = 0;
    // The region name of the small picture in the shared game atlas.
    virtual ruv::String getSmallPicture() const = 0;
};

class ITrophyCatalog : public ruv::Object {
public:
    // In a fixed order.
    virtual std::vector<ruv::Ref<ITrophyDefinition>> getPossibleTrophiesForGame(
        const model::definitions::GameDefinition& game) = 0;

    // The process-wide catalog (null until set); any thread.
    static ruv::Ref<ITrophyCatalog> get() { return shell::Holder<ITrophyCatalog>::get(); }
    static void set(ruv::Ref<ITrophyCatalog> value) { shell::Holder<ITrophyCatalog>::set(std::move(value)); }
};

}  // namespace velmoria::ranks
