#pragma once
// The relations a protocol states and the checker tests, with their bundle keys.

#include "engine/utils/lang/Enum.h"

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::protocol {

class ProtocolTextLookup;

class Preposition : public ruv::Enum<Preposition> {
public:
    static const Preposition NONE, BEHIND, FRONT, RIGHT, LEFT, BETWEEN, ON;
    static constexpr char16_t RESOURCE_PATH[] = u"game_protocol_preposition";

    // Null for NONE.
    const ruv::String& getTextPath() const noexcept { return textPath_; }
    ruv::String getResourcePath() const;
    // The empty string for NONE (no lookup), the bundle text otherwise.
    ruv::String getPrepositionText(ProtocolTextLookup& screen) const;
    // BEHIND, FRONT, RIGHT, LEFT and, when allowed, BETWEEN: one draw.
    static const Preposition& getRandomPreposition(framework::VelmoriaRandom& random, bool canBeBetween);

private:
    Preposition(const char16_t* name, const char16_t* textPath) : Enum(name), textPath_(textPath) {}
    ruv::String textPath_;
};

}  // namespace velmoria::games::protocol
