/*
 * Holds one pause as an id with optional start and end times, which Game::sumOfPauses adds up when
 * a game's duration is worked out.
 */
#pragma once
// A pause taken during a game; read-only once made.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>

namespace velmoria::model {

class GamePause : public ruv::Object {
public:
    GamePause() = default;
    // For a pause still running: endTime stays absent, and so hasEndTime() is false.
    GamePause(int64_t id, std::optional<int64_t> startTime) : id(id), startTime(startTime) {}
    GamePause(int64_t id, std::optional<int64_t> startTime, std::optional<int64_t> endTime)
        : id(id), startTime(startTime), endTime(endTime) {}

    int64_t getId() const noexcept { return id; }
    std::optional<int64_t> getStartTime() const noexcept { return startTime; }
    std::optional<int64_t> getEndTime() const noexcept { return endTime; }
    bool hasStartTime() const noexcept { return startTime.has_value(); }
    bool hasEndTime() const noexcept { return endTime.has_value(); }

    ruv::String toString() const override;

    // Public for the serialiser only.
    int64_t id = 0;
    std::optional<int64_t> startTime;
    // Without both times the pause counts nothing; start 1000 and end 4000 count 3000 ms.
    std::optional<int64_t> endTime;
};

using GamePauseList = ruv::utils::Array<ruv::Ref<GamePause>>;

}  // namespace velmoria::model
