// Log texts and derived values of the shared records.
#include "app/model/Game.h"
#include "app/model/Screen.h"
#include "app/model/UserDifficultySettings.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace velmoria::model {

using ruv::String;
namespace num = ruv::num;

namespace {
String recordText(std::optional<int64_t> v) { return v ? num::toString(*v) : String(u"null"); }
String recordText(const String& s) { return ruv::valueOrNull(s); }
// Takes more than bool arguments: a plain int32_t or a raw u"" literal converts to bool more
// readily than to the other two overloads. Hence the int32_t members go through num::toString
// directly, and literals are wrapped in String.
String recordText(bool b) { return num::toString(b); }
}  // namespace

String GameScore::toString() const { return String(u"key: ") + recordText(key) + u", value: " + recordText(value); }

String GamePause::toString() const {
    return String(u"GAME PAUSE[id: ") + num::toString(id) + u", start: " + recordText(startTime) + u", end: " +
           recordText(endTime) + u"]";
}

String Screen::toString() const {
    return String(u"SCREEN[User ID: ") + num::toString(userId) + u" Screen name: " + recordText(screenName) + u" Time: " +
           num::toString(time) + u"]";
}

// --- User ---

User::User() = default;
// The uuid and the three lists are not parameters; they keep their defaults until set separately.
User::User(std::optional<int64_t> id, String name, int32_t age, const definitions::GenderDefinition* gender,
           String avatar, String signature, bool deleted, bool help, bool intro)
    : id(id), signature(std::move(signature)), age(age), name(std::move(name)), avatar(std::move(avatar)),
      gender(gender), deleted(deleted), help(help), intro(intro) {}
User::~User() = default;

void User::setGames(ruv::Ref<GameList> v) { games = std::move(v); }
void User::setScreens(ruv::Ref<ScreenList> v) { screens = std::move(v); }
void User::setDifficultySettings(ruv::Ref<DifficultySettingsList> v) { difficultySettings = std::move(v); }

// Two separate objects are equal only when both have an id and the ids match. A user without an id
// equals nothing but itself, and a null or a different type fails the cast and gives false.
bool User::equals(const ruv::Object* other) const {
    if (other == this) return true;
    const auto* u = dynamic_cast<const User*>(other);
    return u && id && u->id && *id == *u->id;
}

// Follows equals: equal ids give equal hashes. Setting or changing the id changes the hash, so do
// not do it while the user is a key in a hashed container.
int32_t User::hashCode() const { return id ? num::hashOf(*id) : Object::hashCode(); }

// The uuid, avatar, signature and lists are left out of the log text.
String User::toString() const {
    return String(u"USER[id: ") + recordText(id) + u", name: " + recordText(name) + u", age: " + num::toString(age) + u", gen: " +
           (gender ? gender->name() : String(u"null")) + u", del: " + recordText(deleted) + u", help: " + recordText(help) +
           u", intro: " + recordText(intro) + u"]";
}

// --- Game ---

Game::Game(int64_t id, ruv::Ref<User> user, int32_t gameDifficulty, int32_t gameNumber,
           std::optional<int64_t> randomSeed, std::optional<int64_t> startTime, std::optional<int64_t> endTime,
           int32_t gameLocale, const String& applicationVersionName, std::optional<int32_t> applicationVersionCode,
           const String& modelVersionName, std::optional<int32_t> modelVersionCode, std::optional<int32_t> buildType,
           std::optional<int32_t> platform, String hwSerialNumber, std::optional<int32_t> rankSystemVersionCode,
           std::optional<int32_t> gameScoreResolverVersion, std::optional<int32_t> userRank,
           std::optional<int32_t> userAge)
    : id(id), user(std::move(user)), gameDifficulty(gameDifficulty), gameNumber(gameNumber), gameLocale(gameLocale),
      randomSeed(randomSeed), startTime(startTime), endTime(endTime),
      applicationVersionName(applicationVersionName.isNull() ? String(DEFAULT_APPLICATION_VERSION_NAME)
                                                             : applicationVersionName),
      applicationVersionCode(applicationVersionCode.value_or(DEFAULT_APPLICATION_VERSION_CODE)),
      modelVersionName(modelVersionName.isNull() ? String(DEFAULT_MODEL_VERSION_NAME) : modelVersionName),
      modelVersionCode(modelVersionCode.value_or(DEFAULT_MODE_VERSION_CODE)),
      rankSystemVersionCode(rankSystemVersionCode), gameScoreResolverVersion(gameScoreResolverVersion),
      buildType(buildType.value_or(DEFAULT_BUILD_TYPE)), platform(platform.value_or(DEFAULT_PLATFORM)),
      hwSerialNumber(std::move(hwSerialNumber)), userRank(userRank.value_or(DEFAULT_USER_RANK)),
      userAge(userAge.value_or(DEFAULT_USER_AGE)), gameScoreMap(ruv::make<GameScoreList>()),
      gamePauses(ruv::make<GamePauseList>()) {}

String Game::getGameStartDate(bool withTime) const {
    if (!startTime) return String(u"");
    // Floor division: times before 1970 still land on the right second.
    int64_t ms = *startTime;
    // C++ division rounds towards zero, so a negative remainder needs one second less: -1500 gives
    // -1 - 1 = -2, while -2000 has no remainder and stays -2.
    std::time_t seconds = static_cast<std::time_t>(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads share no buffer. It returns null when
    // the year cannot be represented.
    if (!localtime_r(&seconds, &local)) return String(u"");
    // Even the largest int64_t of milliseconds gives only a nine-digit year, so the longer form
    // fits with room to spare.
    char buf[48];
    // Day and month are unpadded and clock fields have two digits, as in DATE_AND_TIME_FORMAT.
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    if (withTime)
        std::snprintf(buf, sizeof buf, "%d.%d.%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                      local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    else
        std::snprintf(buf, sizeof buf, "%d.%d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return String::fromUtf8(buf);
}

namespace {
// Clamps to the int64_t range. Callers must do their arithmetic in __int128 first; a sum already
// wrapped in 64 bits cannot be recovered here.
int64_t saturated(__int128 v) {
    if (v > INT64_MAX) return INT64_MAX;
    if (v < INT64_MIN) return INT64_MIN;
    return static_cast<int64_t>(v);
}
}  // namespace

int64_t Game::sumOfPauses(const GamePauseList* pauses) {
    __int128 total = 0;
    if (!pauses) return 0;
    for (int32_t i = 0; i < pauses->size; i++) {
        const auto& p = pauses->get(i);
        // The range check limits each difference to MAX_TIME in either direction. Null entries are
        // skipped like incomplete pauses.
        if (p && p->startTime && p->endTime && isTime(*p->startTime) && isTime(*p->endTime))
            total = saturated(total + (static_cast<__int128>(*p->endTime) - *p->startTime));
    }
    return saturated(total);
}

std::optional<int64_t> Game::durationOf(int64_t start, int64_t end, int64_t pauses) {
    if (!isTime(start) || !isTime(end)) return std::nullopt;
    // Widening end first makes both subtractions 128-bit, so even extreme pauses cannot overflow.
    // Start 1000, end 61000 and pauses 5000 give 55000. The result is not held at zero: pauses
    // longer than the game make it negative.
    return saturated(static_cast<__int128>(end) - start - pauses);
}

int64_t Game::getPausesDuration() const { return sumOfPauses(gamePauses.get()); }

std::optional<int64_t> Game::getGameDuration() const {
    // Must come before the dereferences below; a game still running has no duration.
    if (!startTime || !endTime) return std::nullopt;
    return durationOf(*startTime, *endTime, getPausesDuration());
}

int64_t Game::getRandomSeed() const {
    if (!randomSeed) throw ruv::NullPointerError(String(u"game has no random seed"));
    return *randomSeed;
}

// The list may hold a key more than once; the earliest entry wins. A missing list and null entries
// count as no match.
ruv::Ref<GameScore> Game::getGameScore(const String& key) const {
    if (!gameScoreMap) return nullptr;
    for (int32_t i = 0; i < gameScoreMap->size; i++) {
        const auto& s = gameScoreMap->get(i);
        if (s && s->key == key) return s;
    }
    return nullptr;
}

// A null result can mean that the key is missing or that its stored value is null.
String Game::getGameScoreValue(const String& key) const {
    ruv::Ref<GameScore> s = getGameScore(key);
    return s ? s->value : String();
}

// Because of that, the default also replaces a stored null value.
String Game::getGameScore(const String& key, const String& defaultValue) const {
    String v = getGameScoreValue(key);
    return v.isNull() ? defaultValue : v;
}

// The user appears by name only, or as "unknown" when the game has none. Pauses are not logged.
String Game::toString() const {
    String s = String(u"GAME[id: ") + num::toString(id) + u", user: " +
               (user ? recordText(user->name) : String(u"unknown")) + u", difficulty: " + num::toString(gameDifficulty) +
               u", game: " + num::toString(gameNumber) + u", locale: " + num::toString(gameLocale) + u", random: " +
               recordText(randomSeed) + u", start: " + recordText(startTime) + u", end: " + recordText(endTime) + u"] SCORE: [";
    // A game without a score list logs an empty one rather than failing.
    if (gameScoreMap)
        for (int32_t i = 0; i < gameScoreMap->size; i++) {
            const auto& e = gameScoreMap->get(i);
            // Key "hits" with value "12" appends " hits : 12"; the leading space separates the
            // entries.
            if (e) s = s + u" " + recordText(e->key) + u" : " + recordText(e->value);
        }
    return s + u"]";
}

}  // namespace velmoria::model
