#pragma once
// The thirteen games as the shared model stores them, each with its score resolver
// for every rules version. A stored game is judged by the resolver of its own version.

#include "app/model/definitions/INumberedDefinition.h"
#include "app/model/resolvers/TableScoreResolvers.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace velmoria::model::definitions {

class GameDefinition : public NumberedEnum<GameDefinition> {
public:
    using Resolver = resolvers::AbstractGameScoreResolver;

    static const GameDefinition ROBBERY, PURSUIT, KIDNAPPING, NIGHT_WATCH, SHOOTING_RANGE, IN_THE_DARKNESS, RUNES,
        CRIME_SCENE, PROTOCOL, SAFE, ON_THE_TRAIL, MEMORY_GAME, ATTENTION_GAME;
    // The version games stored before versions were recorded hold.
    static constexpr int32_t DEFAULT_GAME_RESOLVER_VERSION = 1;

    // The resolver of the highest version: for games still being played.
    const Resolver* getCurrentGameScoreResolver() const noexcept { return currentResolver_; }
    int32_t getCurrentGameScoreResolverVersion() const noexcept { return currentVersion_; }
    // Null for a version the row does not have (or none).
    const Resolver* getGameScoreResolver(std::optional<int32_t> version) const;
    const std::map<int32_t, const Resolver*>& getGameScoreResolverMap() const noexcept { return *resolvers_; }

    static const GameDefinition* getGameDefinitionForId(int32_t number) { return forNumber(number); }

private:
    GameDefinition(const char16_t* name, int32_t number, std::initializer_list<std::pair<int32_t, const Resolver*>> map);

    // Made with the row and kept for the whole process (threads may judge games at exit).
    const std::map<int32_t, const Resolver*>* resolvers_;
    int32_t currentVersion_ = 0;
    const Resolver* currentResolver_ = nullptr;
};

inline GameDefinition::GameDefinition(const char16_t* name, int32_t number,
                                      std::initializer_list<std::pair<int32_t, const Resolver*>> map)
    : NumberedEnum(name, number), resolvers_(new std::map<int32_t, const Resolver*>(map.begin(), map.end())) {
    for (const auto& [version, resolver] : *resolvers_)
        if (version > currentVersion_) {
            currentVersion_ = version;
            currentResolver_ = resolver;
        }
}

inline const GameDefinition::Resolver* GameDefinition::getGameScoreResolver(std::optional<int32_t> version) const {
    if (!version) return nullptr;
    auto it = resolvers_->find(*version);
    return it == resolvers_->end() ? nullptr : it->second;
}

namespace detail {
// One resolver instance per row and version, never freed.
template <class R>
const GameDefinition::Resolver* newResolver() {
    return new R();
}
}  // namespace detail

inline const GameDefinition GameDefinition::ROBBERY{
    u"ROBBERY", 1, {{1, detail::newResolver<resolvers::RobberyScoreResolver>()}}};
inline const GameDefinition GameDefinition::PURSUIT{
    u"PURSUIT", 2, {{1, detail::newResolver<resolvers::PursuitScoreResolver>()}}};
inline const GameDefinition GameDefinition::KIDNAPPING{
    u"KIDNAPPING", 3, {{1, detail::newResolver<resolvers::KidnappingScoreResolver>()}}};
inline const GameDefinition GameDefinition::NIGHT_WATCH{
    u"NIGHT_WATCH",
    4,
    {{1, detail::newResolver<resolvers::NightWatchScoreResolver>()},
     {2, detail::newResolver<resolvers::NightWatchScoreResolver_V3_4>()}}};
inline const GameDefinition GameDefinition::SHOOTING_RANGE{
    u"SHOOTING_RANGE", 5, {{1, detail::newResolver<resolvers::ShootingRangeScoreResolver>()}}};
inline const GameDefinition GameDefinition::IN_THE_DARKNESS{
    u"IN_THE_DARKNESS", 6, {{1, detail::newResolver<resolvers::DaZozUvodudadScoreResolver>()}}};
inline const GameDefinition GameDefinition::RUNES{
    u"RUNES", 7, {{1, detail::newResolver<resolvers::RunesScoreResolver>()}}};
inline const GameDefinition GameDefinition::CRIME_SCENE{
    u"CRIME_SCENE", 8, {{1, detail::newResolver<resolvers::CrimeSceneScoreResolver>()}}};
inline const GameDefinition GameDefinition::PROTOCOL{
    u"PROTOCOL", 9, {{1, detail::newResolver<resolvers::ProtocolScoreResolver>()}}};
inline const GameDefinition GameDefinition::SAFE{
    u"SAFE", 10, {{1, detail::newResolver<resolvers::SafeScoreResolver>()}}};
inline const GameDefinition GameDefinition::ON_THE_TRAIL{
    u"ON_THE_TRAIL", 11, {{1, detail::newResolver<resolvers::OnTheTrailScoreResolver>()}}};
inline const GameDefinition GameDefinition::MEMORY_GAME{
    u"MEMORY_GAME", 12, {{1, detail::newResolver<resolvers::MemoryGameScoreResolver>()}}};
inline const GameDefinition GameDefinition::ATTENTION_GAME{
    u"ATTENTION_GAME", 13, {{1, detail::newResolver<resolvers::AttentionGameScoreResolver>()}}};

}  // namespace velmoria::model::definitions
