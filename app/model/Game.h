#pragma once
// One play of one mini-game: who, at which difficulty and rules version, when, and
// its key/value scores.

#include "app/model/GamePause.h"
#include "app/model/GameScore.h"
#include "app/model/User.h"

#include <cstdint>
#include <optional>

namespace velmoria::model {

class Game : public ruv::Object {
public:
    static constexpr int32_t DEFAULT_GAME_LOCALE = -1;
    static constexpr const char16_t* DEFAULT_APPLICATION_VERSION_NAME = u"UNKNOWN";
    static constexpr int32_t DEFAULT_APPLICATION_VERSION_CODE = -1;
    static constexpr const char16_t* DEFAULT_MODEL_VERSION_NAME = u"UNKNOWN";
    static constexpr int32_t DEFAULT_MODE_VERSION_CODE = -1;
    static constexpr int32_t DEFAULT_BUILD_TYPE = -1;
    static constexpr int32_t DEFAULT_PLATFORM = -1;
    static constexpr int32_t BACK_COMPATIBILITY_321_RANK_SYSTEM_VERSION_CODE = 1;
    static constexpr int32_t DEFAULT_USER_RANK = -1;
    static constexpr int32_t DEFAULT_USER_AGE = -1;
    static constexpr const char16_t* DATE_AND_TIME_FORMAT = u"d.M.yyyy HH:mm:ss";
    static constexpr const char16_t* DATE_FORMAT = u"d.M.yyyy";

    Game() = default;
    // Absent names become "UNKNOWN", absent codes, build type, platform, rank and age -1;
    // both lists start empty.
    Game(int64_t id, ruv::Ref<User> user, int32_t gameDifficulty, int32_t gameNumber,
         std::optional<int64_t> randomSeed, std::optional<int64_t> startTime, std::optional<int64_t> endTime,
         int32_t gameLocale, const ruv::String& applicationVersionName,
         std::optional<int32_t> applicationVersionCode, const ruv::String& modelVersionName,
         std::optional<int32_t> modelVersionCode, std::optional<int32_t> buildType, std::optional<int32_t> platform,
         ruv::String hwSerialNumber, std::optional<int32_t> rankSystemVersionCode,
         std::optional<int32_t> gameScoreResolverVersion, std::optional<int32_t> userRank,
         std::optional<int32_t> userAge);

    int64_t getId() const noexcept { return id; }
    const ruv::Ref<User>& getUser() const noexcept { return user; }
    int32_t getGameDifficulty() const noexcept { return gameDifficulty; }
    int32_t getGameNumber() const noexcept { return gameNumber; }
    int32_t getGameLocale() const noexcept { return gameLocale; }
    std::optional<int64_t> getStartTime() const noexcept { return startTime; }
    void setStartTime(std::optional<int64_t> v) noexcept { startTime = v; }
    std::optional<int64_t> getEndTime() const noexcept { return endTime; }
    void setEndTime(std::optional<int64_t> v) noexcept { endTime = v; }
    const ruv::String& getApplicationVersionName() const noexcept { return applicationVersionName; }
    int32_t getApplicationVersionCode() const noexcept { return applicationVersionCode; }
    const ruv::String& getModelVersionName() const noexcept { return modelVersionName; }
    int32_t getModelVersionCode() const noexcept { return modelVersionCode; }
    std::optional<int32_t> getRankSystemVersionCode() const noexcept { return rankSystemVersionCode; }
    void setRankSystemVersionCode(std::optional<int32_t> v) noexcept { rankSystemVersionCode = v; }
    std::optional<int32_t> getGameScoreResolverVersion() const noexcept { return gameScoreResolverVersion; }
    int32_t getBuildType() const noexcept { return buildType; }
    int32_t getPlatform() const noexcept { return platform; }
    const ruv::String& getHwSerialNumber() const noexcept { return hwSerialNumber; }
    int32_t getUserRank() const noexcept { return userRank; }
    int32_t getUserAge() const noexcept { return userAge; }
    const ruv::Ref<GameScoreList>& getGameScoreMap() const noexcept { return gameScoreMap; }
    void setGameScoreMap(ruv::Ref<GameScoreList> v) { gameScoreMap = std::move(v); }
    const ruv::Ref<GamePauseList>& getGamePauses() const noexcept { return gamePauses; }
    void setGamePauses(ruv::Ref<GamePauseList> v) { gamePauses = std::move(v); }

    bool isStarted() const noexcept { return startTime.has_value(); }
    bool isFinished() const noexcept { return endTime.has_value(); }
    int64_t getGameStartTime() const noexcept { return startTime.value_or(0); }
    // Stored and downloaded times are milliseconds since 1970 up to the end of the year
    // 9999; any other value is no time.
    static constexpr int64_t MAX_TIME = 253402300799999;
    static constexpr bool isTime(int64_t t) noexcept { return t >= 0 && t <= MAX_TIME; }
    static constexpr bool isTime(std::optional<int64_t> t) noexcept { return !t || isTime(*t); }
    // The sum of pauses with both times, saturated: many long imported pauses never wrap.
    static int64_t sumOfPauses(const GamePauseList* pauses);
    // end - start - pauses; none when start or end is no time. Saturated, never overflows.
    static std::optional<int64_t> durationOf(int64_t start, int64_t end, int64_t pauses);
    // The start in the device's time zone; "" without a start.
    ruv::String getGameStartDate(bool withTime) const;
    // Pauses missing either time count nothing.
    int64_t getPausesDuration() const;
    // End - start - pauses; absent unless both times are present.
    std::optional<int64_t> getGameDuration() const;
    // NullPointerError without a seed.
    int64_t getRandomSeed() const;
    // First score of that key in list order; null when none.
    ruv::Ref<GameScore> getGameScore(const ruv::String& key) const;
    ruv::String getGameScoreValue(const ruv::String& key) const;
    ruv::String getGameScore(const ruv::String& key, const ruv::String& defaultValue) const;

    ruv::String toString() const override;

    // Public for the serialiser: the names are the wire members, in declaration order.
    int64_t id = 0;
    ruv::Ref<User> user;
    int32_t gameDifficulty = 0;
    int32_t gameNumber = 0;
    int32_t gameLocale = 0;
    std::optional<int64_t> randomSeed;
    std::optional<int64_t> startTime;
    std::optional<int64_t> endTime;
    ruv::String applicationVersionName;
    int32_t applicationVersionCode = 0;
    ruv::String modelVersionName;
    int32_t modelVersionCode = 0;
    std::optional<int32_t> rankSystemVersionCode;
    std::optional<int32_t> gameScoreResolverVersion;
    int32_t buildType = 0;
    int32_t platform = 0;
    ruv::String hwSerialNumber;
    int32_t userRank = 0;
    int32_t userAge = 0;
    ruv::Ref<GameScoreList> gameScoreMap;
    ruv::Ref<GamePauseList> gamePauses;
};

}  // namespace velmoria::model
