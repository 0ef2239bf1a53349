#pragma once
// One key/value result of a finished game; the keys belong to each game.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace velmoria::model {

class GameScore : public ruv::Object {
public:
    GameScore() = default;
    GameScore(ruv::String key, ruv::String value) : key(std::move(key)), value(std::move(value)) {}

    const ruv::String& getKey() const noexcept { return key; }
    void setKey(const ruv::String& k) { key = k; }
    const ruv::String& getValue() const noexcept { return value; }
    void setValue(const ruv::String& v) { value = v; }

    ruv::String toString() const override;

    // Public for the serialiser; the names are the wire members.
    ruv::String key;
    ruv::String value;
};

using GameScoreList = ruv::utils::Array<ruv::Ref<GameScore>>;

}  // namespace velmoria::model
