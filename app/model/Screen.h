/*
 * Carries one stored visit as plain values: ScreenDAO builds a Screen from each row waiting for
 * synchronisation and later reads back its id to mark that row.
 */
#pragma once
// One visit of a screen by a user.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::model {

class Screen : public ruv::Object {
public:
    Screen() = default;
    Screen(int64_t id, int64_t userId, ruv::String screenName, int64_t time)
        : id(id), userId(userId), screenName(std::move(screenName)), time(time) {}

    int64_t getId() const noexcept { return id; }
    void setId(int64_t v) noexcept { id = v; }
    int64_t getUserId() const noexcept { return userId; }
    void setUserId(int64_t v) noexcept { userId = v; }
    const ruv::String& getScreenName() const noexcept { return screenName; }
    void setScreenName(const ruv::String& v) { screenName = v; }
    int64_t getTime() const noexcept { return time; }
    void setTime(int64_t v) noexcept { time = v; }

    ruv::String toString() const override;

    // The row's key in the database when ScreenDAO filled it in; a default-built Screen keeps 0,
    // which was read from no row.
    int64_t id = 0;
    int64_t userId = 0;
    ruv::String screenName;
    int64_t time = 0;
};

using ScreenList = ruv::utils::Array<ruv::Ref<Screen>>;

}  // namespace velmoria::model
