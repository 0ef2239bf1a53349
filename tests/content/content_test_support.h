#pragma once
// Game records for the statistics tests, the device time zone set for a test, and the
// day texts of GNU date as the reference.

#include "app/model/Game.h"
#include "app/model/GameScore.h"
#include "engine/utils/lang/String.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace velmoria::test::content {

// A finished game of that number and difficulty, started at `startSeconds` (UTC epoch),
// with one score entry.
inline ruv::Ref<model::Game> finishedGame(int32_t gameNumber, int32_t difficulty, int64_t startSeconds,
                                          const char16_t* key, const std::string& value,
                                          std::optional<int32_t> resolverVersion = 1, int64_t id = 0) {
    auto game = ruv::make<model::Game>();
    game->id = id;
    game->gameNumber = gameNumber;
    game->gameDifficulty = difficulty;
    game->startTime = startSeconds * 1000;
    game->endTime = startSeconds * 1000 + 60000;
    game->gameScoreResolverVersion = resolverVersion;
    game->gameScoreMap = ruv::make<model::GameScoreList>();
    game->gameScoreMap->add(ruv::make<model::GameScore>(ruv::String(key), ruv::String::fromUtf8(value.c_str())));
    return game;
}

// Sets TZ for the life of the object (the C library reads it again at once).
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> old_;
};

// GNU date's text of an epoch second in a zone, e.g. format "+%-d.%-m.%Y".
inline std::string gnuDate(const char* zone, int64_t seconds, const char* format) {
    const std::string command =
        std::string("TZ=") + zone + " date -d @" + std::to_string(seconds) + " '" + format + "' 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[128];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace velmoria::test::content
