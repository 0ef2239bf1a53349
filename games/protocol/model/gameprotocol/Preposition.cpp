/*
 * Defines the fixed set of prepositions, builds their text keys and draws a random one by index,
 * so the order of the definitions matters.
 */
#include "games/protocol/model/gameprotocol/Preposition.h"

#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "app/framework/random/VelmoriaRandom.h"

namespace velmoria::games::protocol {

const Preposition Preposition::NONE{u"NONE", nullptr};
const Preposition Preposition::BEHIND{u"BEHIND", u"_behind"};
const Preposition Preposition::FRONT{u"FRONT", u"_front"};
const Preposition Preposition::RIGHT{u"RIGHT", u"_right"};
const Preposition Preposition::LEFT{u"LEFT", u"_left"};
const Preposition Preposition::BETWEEN{u"BETWEEN", u"_between"};
const Preposition Preposition::ON{u"ON", u"_on"};

ruv::String Preposition::getResourcePath() const { return ruv::String(RESOURCE_PATH) + textPath_; }

ruv::String Preposition::getPrepositionText(ProtocolTextLookup& screen) const {
    // NONE has no suffix, so it must leave before a key is built from it.
    if (textPath_.isNull()) return ruv::String(u"");
    return screen.getText(getResourcePath());
}

const Preposition& Preposition::getRandomPreposition(framework::VelmoriaRandom& random, bool canBeBetween) {
    const int32_t all = static_cast<int32_t>(values().size());
    // Of the seven values, index 0 (NONE) and the last (ON) are never drawn: 7 - 2 gives indices 1
    // to 5, and 7 - 3 stops at LEFT.
    const int32_t drawn = random.nextInt(all - (canBeBetween ? 2 : 3));
    return *values()[static_cast<size_t>(1 + drawn)];
}

}  // namespace velmoria::games::protocol
