/*
 * Builds the tables of game trophies and user trophies on first use and answers whether a user
 * holds each one. A single row answers through hasTrophy, which hands the row's limit to a shared
 * rule object. The catalog's summarize instead loads one summary of the user's finished games and
 * derives the answers from it, running a row's own rule only where the summary has no answer. Both
 * tables are filled in a fixed order, and a row's ordinal is its position there, which the user
 * rules and the summary's result depend on. Texts go through one replaceable lookup guarded by a
 * mutex.
 */
#include "app/ranks/TrophyDefinitions.h"

#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/model/db/FinishedGamesDAO.h"
#include "app/model/db/TrophyRules.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace velmoria::ranks {

using model::definitions::GameDefinition;
using model::definitions::GameDifficulty;
using ruv::String;

namespace {

// Allocated once and left for the life of the process, so no destructor at exit can take the mutex
// from a thread still asking for a text.
std::mutex& textLock() {
    static auto* m = new std::mutex();
    return *m;
}
// Touch this only with textLock held. An empty function means that the application texts are used.
TrophyTexts::Lookup& textLookup() {
    static auto* l = new TrophyTexts::Lookup();
    return *l;
}

// Rules hold no state: one object per rule serves every row.
const model::db::GameTrophy::NumberOfTimesFinished& timesFinished() {
    static const auto* r = new model::db::GameTrophy::NumberOfTimesFinished();
    return *r;
}
// Serves the difficulty slots and the bonus slot alike; only the difficulty number passed as the
// limit differs.
const model::db::GameTrophy::ThreeStarsReceived& threeStarsTrophy() {
    static const auto* r = new model::db::GameTrophy::ThreeStarsReceived();
    return *r;
}

// Linear search by exact name, shared by both tables. The table argument is used only in the error
// message, so it should be the name of the row class.
template <class Row>
const Row& findByName(const std::vector<const Row*>& rows, const String& name, const char16_t* table) {
    for (const Row* row : rows)
        if (row->name() == name) return *row;
    throw ruv::ArgumentError(String(u"No enum constant cz.pelnor.velmoria.trophy.") + table + u"." + name);
}

}  // namespace

// Swaps the lookup for all threads. A text call that has already copied the old one still finishes
// with it.
void TrophyTexts::set(Lookup lookup) {
    std::lock_guard lk(textLock());
    textLookup() = std::move(lookup);
}

String TrophyTexts::text(const String& key) {
    Lookup lookup;
    {
        // Copy under the lock, call outside it: the mutex is not recursive, so a lookup that
        // itself called text or set would deadlock if the lock were still held.
        std::lock_guard lk(textLock());
        lookup = textLookup();
    }
    return lookup ? lookup(key) : loader::ApplicationTextManager::getInstance().getText(key);
}

// Two different GameDefinition types meet here: the model's is mapped to the framework's by game
// number, because the menu key lives on the latter. A number without a framework row gives a
// default String instead of an error.
String TrophyTexts::gameTitle(const GameDefinition& game) {
    const framework::GameDefinition* row = framework::GameDefinition::getGameDefinitionForGameNumber(game.number());
    return row ? text(row->getMenuTextKey()) : String();
}

// For example, the key runes_1_finished with the type small gives
// trophy/trophy_runes_1_finished_small.
String trophyPicturePath(const String& nameKey, const char16_t* type) {
    return u"trophy/trophy_" + nameKey + u"_" + String(type);
}

// ---- game trophies

struct GameTrophyTable {
    std::vector<const GameTrophyDefinition*> rows;

    // Thirteen games times six slots give 78 rows, with ordinal = game position * 6 + slot
    // position. The runes are at position 7 and _DIFF2 at 4, so that row has ordinal 46 and the
    // name key runes_2_limit. Reordering either array shifts the ordinals.
    GameTrophyTable() {
        struct Prefix {
            const GameDefinition* game;
            const char16_t* prefix;
        };
        // The crime scene comes before the runes; the attention game's keys say "attention".
        const Prefix games[] = {
            {&GameDefinition::ROBBERY, u"robbery"},
            {&GameDefinition::PURSUIT, u"pursuit"},
            {&GameDefinition::KIDNAPPING, u"kidnapping"},
            {&GameDefinition::NIGHT_WATCH, u"night_watch"},
            {&GameDefinition::SHOOTING_RANGE, u"shooting_range"},
            {&GameDefinition::IN_THE_DARKNESS, u"in_the_darkness"},
            {&GameDefinition::CRIME_SCENE, u"crime_scene"},
            {&GameDefinition::RUNES, u"runes"},
            {&GameDefinition::PROTOCOL, u"protocol"},
            {&GameDefinition::SAFE, u"safe"},
            {&GameDefinition::ON_THE_TRAIL, u"on_the_trail"},
            {&GameDefinition::MEMORY_GAME, u"memory_game"},
            {&GameDefinition::ATTENTION_GAME, u"attention"},
        };
        // The limit has two meanings: a number of finished games in the play slots, a difficulty
        // number in the others.
        struct Slot {
            const char16_t* suffix;
            const GameTrophyTypeDefinition* type;
            const char16_t* key;
            int32_t limit;
        };
        // This order, lowest play limit first, sets the ordinals; it differs from the declaration
        // order of the slot types, so one cannot be computed from the other.
        const Slot slots[] = {
            {u"_PLAY1", &GameTrophyTypeDefinition::PLAY_LIMIT_1, u"_1_finished", 1},
            {u"_PLAY2", &GameTrophyTypeDefinition::PLAY_LIMIT_2, u"_5_finished", 5},
            {u"_PLAY3", &GameTrophyTypeDefinition::PLAY_LIMIT_3, u"_10_finished", 10},
            {u"_DIFF1", &GameTrophyTypeDefinition::DIFFICULTY_LIMIT_1, u"_1_limit",
             GameDifficulty::MEDIUM.getDifficultyNumber()},
            {u"_DIFF2", &GameTrophyTypeDefinition::DIFFICULTY_LIMIT_2, u"_2_limit",
             GameDifficulty::HARD.getDifficultyNumber()},
            {u"_BONUS", &GameTrophyTypeDefinition::BONUS_PLAYED, u"_bonus_finished",
             GameDifficulty::BONUS.getDifficultyNumber()},
        };
        for (const Prefix& g : games)
            for (const Slot& s : slots) {
                // The size before the push is the new row's index, so the row must be created
                // before it is appended.
                auto* row = new GameTrophyDefinition(g.game->name() + s.suffix, static_cast<int32_t>(rows.size()),
                                                     *g.game, *s.type, String(g.prefix) + s.key, s.limit);
                row->retain();  // never freed: callers hold counted references to rows
                rows.push_back(row);
            }
    }
    // The function-local static is initialised exactly once even when several threads ask first,
    // and the rows are only read afterwards.
    static const GameTrophyTable& get() {
        static const auto* table = new GameTrophyTable();
        return *table;
    }
};

GameTrophyDefinition::GameTrophyDefinition(String name, int32_t ordinal, const GameDefinition& game,
                                           const GameTrophyTypeDefinition& type, String nameKey, int32_t limit)
    : TrophyRow(std::move(name), ordinal, std::move(nameKey), limit), game_(&game), type_(&type) {}

std::vector<const GameTrophyDefinition*> GameTrophyDefinition::values() { return GameTrophyTable::get().rows; }

const GameTrophyDefinition& GameTrophyDefinition::valueOf(const String& name) {
    return findByName(GameTrophyTable::get().rows, name, u"GameTrophyDefinition");
}

const GameTrophyDefinition* GameTrophyDefinition::getTrophyDefinitionByGameAndTrophyType(
    const GameDefinition& game, const GameTrophyTypeDefinition& type) {
    // Games and types are compared by address, so callers must pass the shared constants; an equal
    // copy would match nothing. Each pair occurs once in the table.
    for (const GameTrophyDefinition* row : GameTrophyTable::get().rows)
        if (row->game_ == &game && row->type_ == &type) return row;
    return nullptr;
}

// The limit must match exactly, it is not a threshold: PLAY_LIMIT with 5 finds the _PLAY2 row,
// with 4 it finds nothing and gives null. For the other types pass a difficulty number, not the 1
// or 2 of the slot's name.
const GameTrophyDefinition* GameTrophyDefinition::getTrophyDefinitionByGameAndLimit(
    const GameDefinition& game, const TrophyGlobalTypeDefinition& type, int32_t limit) {
    for (const GameTrophyDefinition* row : GameTrophyTable::get().rows)
        if (row->game_ == &game && &row->type_->getTrophyGlobalTypeDefinition() == &type && row->getLimit() == limit)
            return row;
    return nullptr;
}

String GameTrophyDefinition::getTrophyDescription() const {
    return TrophyTexts::text(getTrophyDescriptionKey()) + u" " + TrophyTexts::gameTitle(*game_);
}

bool GameTrophyDefinition::hasTrophy(const model::User& user) const {
    // The cast to the base class gives both branches a common type; the two rule classes could not
    // meet in one conditional without it.
    const model::db::GameTrophy::GameTrophyResolver& rule =
        &type_->getTrophyGlobalTypeDefinition() == &TrophyGlobalTypeDefinition::PLAY_LIMIT
            ? static_cast<const model::db::GameTrophy::GameTrophyResolver&>(timesFinished())
            : threeStarsTrophy();
    return rule.hasGameTrophy(user, getLimit(), game_->number());
}

// ---- user trophies

struct UserTrophyTable {
    // Parallel lists: rules[i] belongs to rows[i], and i is the row's ordinal. The rule is kept
    // here because the row object has no pointer to it.
    std::vector<const UserTrophyDefinition*> rows;
    std::vector<const model::db::UserTrophy::UserTrophyResolver*> rules;

    UserTrophyTable() {
        // One object per rule class serves several rows; the three day rows share the first and
        // differ only in their limit.
        const auto* days = new model::db::UserTrophy::ConsecutivelyGamePlayed();
        const auto* oneDay = new model::db::UserTrophy::AllGamesInOneDay();
        const auto* allStars = new model::db::UserTrophy::AllStarsGame();
        struct Row {
            const char16_t* name;
            const UserTrophyTypeDefinition* type;
            const char16_t* field;
            const char16_t* key;
            int32_t limit;
            const model::db::UserTrophy::UserTrophyResolver* rule;
        };
        // The limit counts days in the first three rows and is a difficulty number in the last
        // two. The one-day row carries 0.
        const Row table[] = {
            {u"CONSECUTIVELY_DAYSBACK_3", &UserTrophyTypeDefinition::CONSECUTIVELY_DAYSBACK, u"consecutively3Days",
             u"user_consecutively3days", 3, days},
            {u"CONSECUTIVELY_DAYSBACK_5", &UserTrophyTypeDefinition::CONSECUTIVELY_DAYSBACK, u"consecutively5Days",
             u"user_consecutively5days", 5, days},
            {u"CONSECUTIVELY_DAYSBACK_8", &UserTrophyTypeDefinition::CONSECUTIVELY_DAYSBACK, u"consecutively8Days",
             u"user_consecutively8days", 8, days},
            {u"ONEDAYALLGAMES_0STARS", &UserTrophyTypeDefinition::ONEDAYALLGAMES, u"consecutivelyAllGames0Stars",
             u"user_consecutivelyallgames0stars", 0, oneDay},
            {u"CONSECUTIVELYALLGAMES_MEDIUMDIFFICULTY", &UserTrophyTypeDefinition::CONSECUTIVELY_ALLGAMES,
             u"consecutivelyAllGames2Stars", u"user_consecutivelyallgames2stars",
             GameDifficulty::MEDIUM.getDifficultyNumber(), allStars},
            {u"CONSECUTIVELYALLGAMES_HARDDIFFICULTY", &UserTrophyTypeDefinition::CONSECUTIVELY_ALLGAMES,
             u"consecutivelyAllGames3Stars", u"user_consecutivelyallgames3stars",
             GameDifficulty::HARD.getDifficultyNumber(), allStars},
        };
        for (const Row& r : table) {
            auto* row = new UserTrophyDefinition(String(r.name), static_cast<int32_t>(rows.size()), *r.type,
                                                 String(r.field), String(r.key), r.limit);
            row->retain();
            rows.push_back(row);
            // Pushed in the same pass as the row; skipping one of the two would give every later
            // row another row's rule.
            rules.push_back(r.rule);
        }
    }
    static const UserTrophyTable& get() {
        static const auto* table = new UserTrophyTable();
        return *table;
    }
};

UserTrophyDefinition::UserTrophyDefinition(String name, int32_t ordinal, const UserTrophyTypeDefinition& type,
                                           String dbFieldName, String nameKey, int32_t limit)
    : TrophyRow(std::move(name), ordinal, std::move(nameKey), limit), type_(&type), dbFieldName_(std::move(dbFieldName)) {}

std::vector<const UserTrophyDefinition*> UserTrophyDefinition::values() { return UserTrophyTable::get().rows; }

const UserTrophyDefinition& UserTrophyDefinition::valueOf(const String& name) {
    return findByName(UserTrophyTable::get().rows, name, u"UserTrophyDefinition");
}

// Gives the matches in table order: CONSECUTIVELY_DAYSBACK yields the rows with limits 3, 5 and 8,
// ONEDAYALLGAMES a single one.
std::vector<const UserTrophyDefinition*> UserTrophyDefinition::getTrophyDefinitionByUserTrophyDefinition(
    const UserTrophyTypeDefinition& type) {
    std::vector<const UserTrophyDefinition*> out;
    for (const UserTrophyDefinition* row : UserTrophyTable::get().rows)
        if (row->type_ == &type) out.push_back(row);
    return out;
}

bool UserTrophyDefinition::hasTrophy(const model::User& user) const {
    return UserTrophyTable::get().rules[static_cast<size_t>(ordinal())]->hasGameTrophy(user, getLimit());
}

// ---- catalog

std::vector<ruv::Ref<ITrophyDefinition>> TrophyCatalog::getPossibleTrophiesForGame(const GameDefinition& game) {
    // Game rows come first, then the user rows whatever the game is. The casts are needed because
    // the counted reference takes a non-const pointer, while the tables hand out const ones.
    std::vector<ruv::Ref<ITrophyDefinition>> out;
    for (const GameTrophyDefinition* row : GameTrophyDefinition::values())
        if (&row->getGameDefinition() == &game)
            out.emplace_back(const_cast<GameTrophyDefinition*>(row));
    for (const UserTrophyDefinition* row : UserTrophyDefinition::values())
        out.emplace_back(const_cast<UserTrophyDefinition*>(row));
    return out;
}

std::optional<TrophyCatalog::Summary> TrophyCatalog::summarize(const model::User& user) {
    using model::db::FinishedGamesDAO;
    using model::db::UserTrophy;
    // A user without an id has no stored games to ask for, so an empty summary stands in and the
    // rules still run. Only a failed read ends with none, which callers must not take for "holds
    // nothing".
    std::optional<model::db::UserSummary> kept =
        user.getId() ? FinishedGamesDAO::summary(*user.getId()) : std::optional<model::db::UserSummary>(model::db::UserSummary());
    if (!kept) return std::nullopt;
    const auto& keptDifficulties = FinishedGamesDAO::trophyDifficulties();
    // Tells whether the summary was gathered for this difficulty. For any other, a missing bit or
    // entry would prove nothing, so the row's own rule has to answer.
    auto keptAt = [&](int32_t difficulty) {
        return std::find(keptDifficulties.begin(), keptDifficulties.end(), difficulty) != keptDifficulties.end();
    };
    Summary out;
    // The days of the two day rules, as their own selects gather them.
    std::map<std::string, std::set<int32_t>> days;
    // Kept apart from the map above: the consecutive-days rule reads days, the one-day rule reads
    // playedDays. The sets hold game numbers, so a game finished twice on a day counts once.
    std::map<std::string, std::set<int32_t>> playedDays;
    for (const auto& [number, game] : kept->games) {
        for (int32_t day : game.days) days[UserTrophy::dayText(day)].insert(number);
        for (int32_t day : game.playedDays) playedDays[UserTrophy::dayText(day)].insert(number);
        // A game without a star value gets no entry, which keeps it distinct from one with 0
        // stars.
        if (game.stars) out.starsByGameNumber[number] = *game.stars;
    }
    // A game the user never finished is absent from the summary and gets a default one, so its
    // rows are still answered and keep their place.
    auto gameOf = [&](int32_t number) {
        auto it = kept->games.find(number);
        return it == kept->games.end() ? model::db::GameSummary() : it->second;
    };
    for (const GameTrophyDefinition* row : GameTrophyTable::get().rows) {
        const model::db::GameSummary game = gameOf(row->getGameDefinition().number());
        const int32_t limit = row->getLimit();
        // Play rows compare counts: 5 finished games hold the limits 1 and 5 but not 10. The
        // others test one bit per difficulty: with threeStars at 6 (binary 110), limit 2 shifts it
        // to 1 and is held, while limit 3 shifts it to 0 and is not.
        if (&row->getTrophyTypeDefinition().getTrophyGlobalTypeDefinition() == &TrophyGlobalTypeDefinition::PLAY_LIMIT)
            out.held.push_back(game.finished >= limit);
        else if (keptAt(limit))
            out.held.push_back((game.threeStars >> limit & 1u) != 0);
        else
            out.held.push_back(row->hasTrophy(user));
    }
    const UserTrophyTable& users = UserTrophyTable::get();
    // Appended after the game rows, so user row r lands at index 78 + r of held.
    for (size_t r = 0; r < users.rows.size(); ++r) {
        const UserTrophy::UserTrophyResolver* rule = users.rules[r];
        const int32_t limit = users.rows[r]->getLimit();
        // The branch is chosen by the rule's class, not by the row's type, so a rule class not
        // named here falls through to the last branch and still gets an answer.
        if (dynamic_cast<const UserTrophy::ConsecutivelyGamePlayed*>(rule)) {
            out.held.push_back(UserTrophy::ConsecutivelyGamePlayed::holds(days, limit));
        } else if (dynamic_cast<const UserTrophy::AllGamesInOneDay*>(rule)) {
            out.held.push_back(UserTrophy::AllGamesInOneDay::holdsOverDays(playedDays));
        } else if (dynamic_cast<const UserTrophy::AllStarsGame*>(rule) && keptAt(limit)) {
            // No entry for a difficulty that is gathered means the trophy is not held.
            auto it = kept->allInARow.find(limit);
            out.held.push_back(it != kept->allInARow.end() && it->second);
        } else {
            out.held.push_back(rule->hasGameTrophy(user, limit));
        }
    }
    return out;
}

// Prefers the single read. If the summary is not available, it asks row by row and stops at the
// first trophy that is missing.
bool TrophyCatalog::holdsAllTrophies(const model::User& user) {
    if (auto summary = summarize(user))
        return std::all_of(summary->held.begin(), summary->held.end(), [](bool held) { return held; });
    for (const GameTrophyDefinition* row : GameTrophyDefinition::values())
        if (!row->hasTrophy(user)) return false;
    for (const UserTrophyDefinition* row : UserTrophyDefinition::values())
        if (!row->hasTrophy(user)) return false;
    return true;
}

}  // namespace velmoria::ranks
