#pragma once
// The 84 trophies: six per game (78) and six that span all games. None is stored:
// each question runs the row's rule over the stored games again. Rows are made once,
// on first use, and never freed; they are read from any thread.

#include "app/ranks/ITrophyCatalog.h"
#include "engine/utils/lang/Enum.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace velmoria::model::db {
class GameTrophy;
class UserTrophy;
}  // namespace velmoria::model::db

namespace velmoria::ranks {

// Where the trophy texts come from: the application texts by default, a table in tests.
class TrophyTexts {
public:
    using Lookup = std::function<ruv::String(const ruv::String& key)>;
    // Null restores the application texts.
    static void set(Lookup lookup);
    static ruv::String text(const ruv::String& key);
    // The game's title: the text of its menu key.
    static ruv::String gameTitle(const model::definitions::GameDefinition& game);
};

// "trophy/trophy_" + name key + "_" + picture type ("empty", "small", "full").
ruv::String trophyPicturePath(const ruv::String& nameKey, const char16_t* type);

class TrophyGlobalTypeDefinition : public ruv::Enum<TrophyGlobalTypeDefinition> {
public:
    static const TrophyGlobalTypeDefinition PLAY_LIMIT, DIFFICULTY_LIMIT, BONUS_PLAYED;

private:
    explicit TrophyGlobalTypeDefinition(const char16_t* name) : Enum(name) {}
};
inline const TrophyGlobalTypeDefinition TrophyGlobalTypeDefinition::PLAY_LIMIT{u"PLAY_LIMIT"};
inline const TrophyGlobalTypeDefinition TrophyGlobalTypeDefinition::DIFFICULTY_LIMIT{u"DIFFICULTY_LIMIT"};
inline const TrophyGlobalTypeDefinition TrophyGlobalTypeDefinition::BONUS_PLAYED{u"BONUS_PLAYED"};

// The six slots of every game, the highest play limit first.
class GameTrophyTypeDefinition : public ruv::Enum<GameTrophyTypeDefinition> {
public:
    static const GameTrophyTypeDefinition PLAY_LIMIT_3, PLAY_LIMIT_2, PLAY_LIMIT_1, DIFFICULTY_LIMIT_2,
        DIFFICULTY_LIMIT_1, BONUS_PLAYED;
    const TrophyGlobalTypeDefinition& getTrophyGlobalTypeDefinition() const noexcept { return *global_; }
    ruv::String getDbFieldName() const { return ruv::String(dbFieldName_); }

private:
    GameTrophyTypeDefinition(const char16_t* name, const TrophyGlobalTypeDefinition& global, const char16_t* dbFieldName)
        : Enum(name), global_(&global), dbFieldName_(dbFieldName) {}
    const TrophyGlobalTypeDefinition* global_;
    const char16_t* dbFieldName_;
};
inline const GameTrophyTypeDefinition GameTrophyTypeDefinition::PLAY_LIMIT_3{
    u"PLAY_LIMIT_3", TrophyGlobalTypeDefinition::PLAY_LIMIT, u"playTrophy3"};
inline const GameTrophyTypeDefinition GameTrophyTypeDefinition::PLAY_LIMIT_2{
    u"PLAY_LIMIT_2", TrophyGlobalTypeDefinition::PLAY_LIMIT, u"playTrophy2"};
inline const GameTrophyTypeDefinition GameTrophyTypeDefinition::PLAY_LIMIT_1{
    u"PLAY_LIMIT_1", TrophyGlobalTypeDefinition::PLAY_LIMIT, u"playTrophy1"};
inline const GameTrophyTypeDefinition GameTrophyTypeDefinition::DIFFICULTY_LIMIT_2{
    u"DIFFICULTY_LIMIT_2", TrophyGlobalTypeDefinition::DIFFICULTY_LIMIT, u"difficultyTrophy2"};
inline const GameTrophyTypeDefinition GameTrophyTypeDefinition::DIFFICULTY_LIMIT_1{
    u"DIFFICULTY_LIMIT_1", TrophyGlobalTypeDefinition::DIFFICULTY_LIMIT, u"difficultyTrophy1"};
inline const GameTrophyTypeDefinition GameTrophyTypeDefinition::BONUS_PLAYED{
    u"BONUS_PLAYED", TrophyGlobalTypeDefinition::BONUS_PLAYED, u"bonusTrophy"};

// What the two trophy tables share: name, keys, limit and the small picture.
class TrophyRow : public ITrophyDefinition {
public:
    ruv::String name() const override { return name_; }
    int32_t ordinal() const noexcept { return ordinal_; }
    ruv::String getTrophyNameKey() const override { return nameKey_; }
    ruv::String getTrophyDescriptionKey() const { return nameKey_ + u"_description"; }
    ruv::String getTrophyName() const override { return TrophyTexts::text(nameKey_); }
    ruv::String getSmallPicture() const override { return trophyPicturePath(nameKey_, u"small"); }
    int32_t getLimit() const noexcept { return limit_; }
    ruv::String toString() const override { return name_; }

protected:
    TrophyRow(ruv::String name, int32_t ordinal, ruv::String nameKey, int32_t limit)
        : name_(std::move(name)), ordinal_(ordinal), nameKey_(std::move(nameKey)), limit_(limit) {}

private:
    ruv::String name_;
    int32_t ordinal_;
    ruv::String nameKey_;
    int32_t limit_;
};

class GameTrophyDefinition : public TrophyRow {
public:
    // All 78 rows in table order (a new list each call).
    static std::vector<const GameTrophyDefinition*> values();
    // ArgumentError for a name no row of this table has.
    static const GameTrophyDefinition& valueOf(const ruv::String& name);
    static const GameTrophyDefinition* getTrophyDefinitionByGameAndTrophyType(
        const model::definitions::GameDefinition& game, const GameTrophyTypeDefinition& type);
    static const GameTrophyDefinition* getTrophyDefinitionByGameAndLimit(const model::definitions::GameDefinition& game,
                                                                         const TrophyGlobalTypeDefinition& type,
                                                                         int32_t limit);

    const model::definitions::GameDefinition& getGameDefinition() const noexcept { return *game_; }
    const GameTrophyTypeDefinition& getTrophyTypeDefinition() const noexcept { return *type_; }
    // The description text, a blank, the game's title.
    ruv::String getTrophyDescription() const override;
    bool hasTrophy(const model::User& user) const override;

private:
    friend struct GameTrophyTable;
    GameTrophyDefinition(ruv::String name, int32_t ordinal, const model::definitions::GameDefinition& game,
                         const GameTrophyTypeDefinition& type, ruv::String nameKey, int32_t limit);
    const model::definitions::GameDefinition* game_;
    const GameTrophyTypeDefinition* type_;
};

class UserTrophyTypeDefinition : public ruv::Enum<UserTrophyTypeDefinition> {
public:
    static const UserTrophyTypeDefinition CONSECUTIVELY_DAYSBACK, ONEDAYALLGAMES, CONSECUTIVELY_ALLGAMES;

private:
    explicit UserTrophyTypeDefinition(const char16_t* name) : Enum(name) {}
};
inline const UserTrophyTypeDefinition UserTrophyTypeDefinition::CONSECUTIVELY_DAYSBACK{u"CONSECUTIVELY_DAYSBACK"};
inline const UserTrophyTypeDefinition UserTrophyTypeDefinition::ONEDAYALLGAMES{u"ONEDAYALLGAMES"};
inline const UserTrophyTypeDefinition UserTrophyTypeDefinition::CONSECUTIVELY_ALLGAMES{u"CONSECUTIVELY_ALLGAMES"};

class UserTrophyDefinition : public TrophyRow {
public:
    static std::vector<const UserTrophyDefinition*> values();
    static const UserTrophyDefinition& valueOf(const ruv::String& name);
    static std::vector<const UserTrophyDefinition*> getTrophyDefinitionByUserTrophyDefinition(
        const UserTrophyTypeDefinition& type);

    const UserTrophyTypeDefinition& getTrophyTypeDefinition() const noexcept { return *type_; }
    ruv::String getDbFieldName() const { return dbFieldName_; }
    // The description text alone.
    ruv::String getTrophyDescription() const override { return TrophyTexts::text(getTrophyDescriptionKey()); }
    bool hasTrophy(const model::User& user) const override;

private:
    friend struct UserTrophyTable;
    UserTrophyDefinition(ruv::String name, int32_t ordinal, const UserTrophyTypeDefinition& type,
                         ruv::String dbFieldName, ruv::String nameKey, int32_t limit);
    const UserTrophyTypeDefinition* type_;
    ruv::String dbFieldName_;
};

// The catalog the game framework asks: a game's six trophies, then the six user trophies.
class TrophyCatalog : public ITrophyCatalog {
public:
    std::vector<ruv::Ref<ITrophyDefinition>> getPossibleTrophiesForGame(
        const model::definitions::GameDefinition& game) override;
    // Whether the user holds all 84.
    static bool holdsAllTrophies(const model::User& user);

    // Every trophy's answer, in TrophyHelper::allTrophies() order (the 78 game rows, then
    // the 6 user rows), and the stars per game number, from one read of the user's
    // finished games: the same rules as each row's hasTrophy, without a read per row.
    struct Summary {
        std::vector<bool> held;
        std::map<int32_t, int32_t> starsByGameNumber;
    };
    // None when the games could not be read.
    static std::optional<Summary> summarize(const model::User& user);
};

}  // namespace velmoria::ranks
