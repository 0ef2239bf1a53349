/*
 * Works out how a German noun, its article and its adjectives change with the preposition before
 * them. The preposition is first reduced to case 1 or 3. That case and the Clause of the noun's
 * gender or number form the text keys for article and adjective endings, which the screen then
 * looks up. The noun's own ending has no key and is derived here from its last letter.
 */
#include "games/protocol/model/gameprotocol/generators/DEObjectDescriptor.h"

#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"

#include <string_view>

namespace velmoria::games::protocol {

using DE = DEObjectDescriptor;

// getClauseByVoice() uses a voice's ordinal as an index into values(), so CM, CF and CN have to
// stand in the order of the voices. CP is picked by number instead.
const DE::Clause DE::Clause::CM{u"CM", u"_m_d"};
const DE::Clause DE::Clause::CF{u"CF", u"_f_d"};
const DE::Clause DE::Clause::CN{u"CN", u"_n_d"};
const DE::Clause DE::Clause::CP{u"CP", u"_p_d"};

// Endings are picked by position: WEAK takes 0 after a vowel or in the plural and 1 otherwise,
// STRONG takes 2 in the dative plural.
const DE::InflectionType DE::InflectionType::WEAK{u"WEAK", {u"n", u"en"}};
const DE::InflectionType DE::InflectionType::STRONG{u"STRONG", {u"s", u"es", u"n"}};

namespace {

// The whole-noun patterns ".*(?i)[...]" test the last character only, letter case ignored.
bool endsInOneOf(const ruv::String& noun, std::u16string_view letters) {
    // Without this an empty noun would ask for a substring starting at -1.
    if (noun.isEmpty()) return false;
    const ruv::String last = noun.substring(noun.length() - 1).toLowerCase();
    return letters.find(last.charAt(0)) != std::u16string_view::npos;
}

}  // namespace

const DE::Clause& DE::Clause::getClauseByVoice(const Voice& voice) {
    return *values()[static_cast<size_t>(voice.ordinal())];
}

ruv::String DE::Clause::getClauseText(ProtocolTextLookup& screen, const Clause& clause,
                                      const ruv::String& caseSuffix) {
    return screen.getText(ruv::String(RESOURCE_PATH) + clause.definitePath_ + caseSuffix);
}

ruv::String DE::InflectionType::getVerbalEndingText(const ruv::String& noun, int32_t caseNumber, const Voice& voice,
                                                    const NounType& number) const {
    // Grammar constants are told apart by address, here and below, so a copy of one would not
    // match.
    const bool plural = &number == &NounType::PLURAL;
    if (this == &WEAK) {
        if (caseNumber == 1 || &voice != &Voice::M) return ruv::String(u"");
        // In case 3 a masculine noun like Soldat ends in t and gets "en", while Drache ends in e
        // and gets "n".
        return endsInOneOf(noun, u"aeiouyäöü") || plural ? verbalEndings_[0] : verbalEndings_[1];
    }
    // The dative plural turns Bücher into Büchern; Perlen and Autos already end in n or s and stay
    // as they are.
    if (plural && caseNumber == 3 && !endsInOneOf(noun, u"ns")) return verbalEndings_[2];
    return ruv::String(u"");
}

int32_t DE::getCaseByPreposition(const Preposition* preposition) {
    return preposition == nullptr || preposition == &Preposition::NONE ? 1 : 3;
}

ruv::String DE::getCasePathResource(const Preposition& preposition) {
    return getCaseByPreposition(&preposition) == 1 ? ruv::String(u"_1") : ruv::String(u"_3");
}

ruv::String DE::getFromText(ProtocolTextLookup& screen, bool split) {
    ruv::String key(u"game_protocol_preposition_from");
    if (split) key = key + SPLIT_PATH_RESOURCE;
    return screen.getText(key);
}

ruv::String DE::getAdjectiveInflection(ProtocolTextLookup& screen, const Preposition& preposition) const {
    return screen.getText(ruv::String(STRING_DESCRIPTOR_PREFIX) +
                          Clause::getClauseByVoice(getVoice()).getResourcePathByDefinite() +
                          getCasePathResource(preposition));
}

ruv::String DE::getAdjectiveTextByPreposition(ProtocolTextLookup& screen, const Preposition& preposition) const {
    ruv::String out(u"");
    // Every adjective brings its own trailing space, so the caller can append the noun directly,
    // and an empty list adds nothing.
    for (const Adjective* a : getAdjectives())
        out = out + a->getAdjectiveTypeText(screen) + getAdjectiveInflection(screen, preposition) + u" ";
    return out;
}

ruv::String DE::getClauseText(ProtocolTextLookup& screen, const Preposition& preposition) const {
    const bool singular = &getNounType() == &NounType::SINGULAR;
    const Clause& clause = singular ? Clause::getClauseByVoice(getVoice()) : Clause::CP;
    if (&preposition != &Preposition::LEFT && &preposition != &Preposition::RIGHT)
        return Clause::getClauseText(screen, clause, getCasePathResource(preposition));
    // German contracts "von dem" to "vom", so for masculine and neuter singular the split entry
    // has to carry the article too.
    if (singular && &getVoice() != &Voice::F) return getFromText(screen, true);
    // "von der" and "von den" stay two words. The suffix is fixed because "von" takes the dative:
    // a feminine singular reads game_protocol_clause_f_d_3.
    return getFromText(screen, false) + u" " + Clause::getClauseText(screen, clause, ruv::String(u"_3"));
}

ruv::String DE::getPronounInflection(ProtocolTextLookup& screen) const {
    return getClauseText(screen, Preposition::NONE);
}

ruv::String DE::getVerbalEnding(const ruv::String& noun, const Preposition& preposition) const {
    return inflectionType_->getVerbalEndingText(noun, getCaseByPreposition(&preposition), getVoice(), getNounType());
}

}  // namespace velmoria::games::protocol
