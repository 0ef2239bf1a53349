/*
 * Supplies the grammatical building blocks for describing objects: suffix constants, the verb and
 * case choices, and a syllable counter. Each constant carries a path suffix, and the text methods
 * join a common prefix with such suffixes to form a key that the ProtocolTextLookup resolves.
 * Choosing a form and fetching its text are separate steps, so a caller first picks a verb or case
 * and then asks for the wording.
 */
#include "games/protocol/model/gameprotocol/generators/AbstractObjectDescriptor.h"

#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"

#include <string_view>

namespace velmoria::games::protocol {

using D = AbstractObjectDescriptor;

const D::Voice D::Voice::M{u"M", u"_m"};
const D::Voice D::Voice::F{u"F", u"_f"};
// This suffix is also that of CaseType::NOMINATIV. A suffix has meaning only through its place in
// the key, so the order of the parts must not change.
const D::Voice D::Voice::N{u"N", u"_n"};

const D::NounType D::NounType::SINGULAR{u"SINGULAR", u"_s"};
const D::NounType D::NounType::PLURAL{u"PLURAL", u"_p"};

const D::CaseType D::CaseType::NOMINATIV{u"NOMINATIV", u"_n"};
const D::CaseType D::CaseType::GENETIV{u"GENETIV", u"_g"};
const D::CaseType D::CaseType::LOKAL{u"LOKAL", u"_l"};
const D::CaseType D::CaseType::INSTRUMENTAL{u"INSTRUMENTAL", u"_i"};

const D::Verb D::Verb::IS{u"IS", u"_is"};
const D::Verb D::Verb::LIE{u"LIE", u"_lie"};
const D::Verb D::Verb::HANG{u"HANG", u"_hang"};

const D::Adjective D::Adjective::BLUE{u"BLUE", u"_blue"};
const D::Adjective D::Adjective::COLOR{u"COLOR", u"_color"};
const D::Adjective D::Adjective::BIG{u"BIG", u"_big"};
const D::Adjective D::Adjective::WOODEN{u"WOODEN", u"_wooden"};
const D::Adjective D::Adjective::PAPER{u"PAPER", u"_paper"};
const D::Adjective D::Adjective::FOOTBALL{u"FOOTBALL", u"_football"};
const D::Adjective D::Adjective::PULL{u"PULL", u"_pull"};
const D::Adjective D::Adjective::RAG{u"RAG", u"_rag"};
const D::Adjective D::Adjective::RED{u"RED", u"_red"};
const D::Adjective D::Adjective::ROCK{u"ROCK", u"_rock"};
const D::Adjective D::Adjective::SMALL{u"SMALL", u"_small"};
const D::Adjective D::Adjective::FOR_DOLL{u"FOR_DOLL", u"_for_doll"};
const D::Adjective D::Adjective::CHESS{u"CHESS", u"_chess"};
const D::Adjective D::Adjective::CUCKOO{u"CUCKOO", u"_cuckoo"};
const D::Adjective D::Adjective::PENDULUM{u"PENDULUM", u"_pendulum"};
const D::Adjective D::Adjective::GLASS{u"GLASS", u"_glass"};
const D::Adjective D::Adjective::PORCELAIN{u"PORCELAIN", u"_porcelain"};
const D::Adjective D::Adjective::TEA{u"TEA", u"_tea"};
const D::Adjective D::Adjective::TIN{u"TIN", u"_tin"};
const D::Adjective D::Adjective::ROUND{u"ROUND", u"_round"};
const D::Adjective D::Adjective::BLACK{u"BLACK", u"_black"};
const D::Adjective D::Adjective::GRAY{u"GRAY", u"_gray"};
const D::Adjective D::Adjective::GREEN{u"GREEN", u"_green"};
const D::Adjective D::Adjective::LIGHT{u"LIGHT", u"_light"};
const D::Adjective D::Adjective::LIGHT_OFF{u"LIGHT_OFF", u"_light_off"};
const D::Adjective D::Adjective::OBLONG{u"OBLONG", u"_oblong"};
const D::Adjective D::Adjective::OPEN{u"OPEN", u"_open"};
const D::Adjective D::Adjective::ORANGE{u"ORANGE", u"_orange"};
const D::Adjective D::Adjective::SMOKE{u"SMOKE", u"_smoke"};
const D::Adjective D::Adjective::WHITE{u"WHITE", u"_white"};
const D::Adjective D::Adjective::YELLOW{u"YELLOW", u"_yellow"};
const D::Adjective D::Adjective::COINS{u"COINS", u"_coins"};
const D::Adjective D::Adjective::LEFT{u"LEFT", u"_left"};
const D::Adjective D::Adjective::RIGHT{u"RIGHT", u"_right"};
const D::Adjective D::Adjective::MIDDLE{u"MIDDLE", u"_middle"};
const D::Adjective D::Adjective::BROWN{u"BROWN", u"_brown"};
// The one adjective that passes false as a third constructor argument; take care not to carry it
// along when copying this line.
const D::Adjective D::Adjective::KABUKI{u"KABUKI", u"_kabuki", false};
const D::Adjective D::Adjective::AFRICA{u"AFRICA", u"_africa"};
const D::Adjective D::Adjective::CHINESE{u"CHINESE", u"_chinese"};
const D::Adjective D::Adjective::TRAVEL{u"TRAVEL", u"_travel"};

// The number suffix comes last: LIE with PLURAL gives a key ending in "_lie_p", and with SINGULAR
// one ending in "_lie_s". Every verb therefore needs a text for each number it is used with.
ruv::String D::Verb::getVerbText(ProtocolTextLookup& screen, const NounType& number) const {
    return screen.getText(ruv::String(STRING_DESCRIPTOR_PREFIX) + STRING_RESOURCE_VERB + getPathResource() +
                          number.getPathResource());
}

ruv::String D::Verb::getPluralVerbText(ProtocolTextLookup& screen) const {
    return getVerbText(screen, NounType::PLURAL);
}

// Index 0 gives IS even for an object on the wall. Any other index gives HANG or LIE, so (2, true)
// yields HANG and (2, false) yields LIE.
const D::Verb& D::Verb::getVerb(int32_t startIndex, bool onWall) {
    if (startIndex == 0) return IS;
    return onWall ? HANG : LIE;
}

// Unlike the verb key, this one has no verb part and no number, so BLUE ends in "_blue" whatever
// noun it accompanies.
ruv::String D::Adjective::getAdjectiveTypeText(ProtocolTextLookup& screen) const {
    return screen.getText(ruv::String(STRING_DESCRIPTOR_PREFIX) + getPathResource());
}

// The leading space is part of the result, so it can be appended directly to a sentence. With a
// null path there is no lookup and no stray space.
ruv::String D::getNextDescriptionText(ProtocolTextLookup& screen) const {
    if (nextDescriptionPath_.isNull()) return ruv::String(u"");
    return ruv::String(u" ") + screen.getText(nextDescriptionPath_);
}

// Compares addresses, not contents, so the argument must be one of the shared Preposition
// constants; a copy of NONE would fall through to INSTRUMENTAL. Every preposition not named here
// also ends there.
const D::CaseType& D::getCaseTypeByPreposition(const Preposition& preposition) const {
    if (&preposition == &Preposition::NONE) return CaseType::NOMINATIV;
    if (&preposition == &Preposition::LEFT || &preposition == &Preposition::RIGHT) return CaseType::GENETIV;
    if (&preposition == &Preposition::ON) return CaseType::LOKAL;
    return CaseType::INSTRUMENTAL;
}

int32_t D::getSyllableCount(const ruv::String& word) const { return countSyllables(word); }

int32_t D::countSyllables(const ruv::String& word) {
    // The letters of the syllable pattern; a match swallows its consonants, so the
    // count is the number of maximal vowel groups.
    static constexpr std::u16string_view VOWELS = u"aáeěéiíoôóőuúűůyýäöü";
    int32_t count = 0;
    bool inVowels = false;
    // Lower-casing first lets the vowel list hold small letters only. The named local also keeps
    // the text alive while the loop walks its view.
    const ruv::String lower = word.toLowerCase();
    for (char16_t c : lower.view()) {
        const bool vowel = VOWELS.find(c) != std::u16string_view::npos;
        // Counts only on entering a vowel group: "auto" gives 2, for "au" and "o". A word without
        // listed vowels, such as "krk", gives 0, as does an empty one.
        if (vowel && !inVowels) ++count;
        // Must follow the test above, which needs the state of the previous character.
        inVowels = vowel;
    }
    return count;
}

}  // namespace velmoria::games::protocol
