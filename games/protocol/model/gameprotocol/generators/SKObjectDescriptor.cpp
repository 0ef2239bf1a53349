/*
 * Builds Slovak endings by composing resource keys and looking them up through the
 * ProtocolTextLookup passed in. A key joins a prefix, a kind, and then whichever of gender, word
 * pattern, number and case matter, in that order, so the keys in the text resources must follow
 * it. The case is derived from the preposition, so an adjective and its noun agree as long as both
 * are asked with the same one.
 */
#include "games/protocol/model/gameprotocol/generators/SKObjectDescriptor.h"

#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"

namespace velmoria::games::protocol {

using SK = SKObjectDescriptor;

// The second string becomes part of resource keys, so changing it means renaming the matching
// texts as well.
const SK::AdjectiveInflection SK::AdjectiveInflection::PEKNY{u"PEKNY", u"_pe"};
const SK::AdjectiveInflection SK::AdjectiveInflection::CUDZI{u"CUDZI", u"_cu"};
const SK::AdjectiveInflection SK::AdjectiveInflection::PAVI{u"PAVI", u"_pa"};
const SK::AdjectiveInflection SK::AdjectiveInflection::PAVI_R{u"PAVI_R", u"_par"};
const SK::AdjectiveInflection SK::AdjectiveInflection::OTCOV{u"OTCOV", u"_ot"};
const SK::AdjectiveInflection SK::AdjectiveInflection::MATKIN{u"MATKIN", u"_ma"};

const SK::InflectionType SK::InflectionType::CHLAP{u"CHLAP", u"_ch"};
const SK::InflectionType SK::InflectionType::HRDINA{u"HRDINA", u"_hr"};
const SK::InflectionType SK::InflectionType::DUB{u"DUB", u"_du"};
const SK::InflectionType SK::InflectionType::STROM{u"STROM", u"_st"};
const SK::InflectionType SK::InflectionType::ZENA{u"ZENA", u"_ze"};
const SK::InflectionType SK::InflectionType::ULICA{u"ULICA", u"_ul"};
const SK::InflectionType SK::InflectionType::DLAN{u"DLAN", u"_dl"};
const SK::InflectionType SK::InflectionType::KOST{u"KOST", u"_ko"};
const SK::InflectionType SK::InflectionType::GAZDINA{u"GAZDINA", u"_ga"};
const SK::InflectionType SK::InflectionType::MESTO{u"MESTO", u"_me"};
const SK::InflectionType SK::InflectionType::SRDCE{u"SRDCE", u"_sr"};
const SK::InflectionType SK::InflectionType::VYSVEDCENIE{u"VYSVEDCENIE", u"_vy"};
const SK::InflectionType SK::InflectionType::DIEVCA{u"DIEVCA", u"_di"};

ruv::String SK::getAdjectiveInflection(ProtocolTextLookup& screen, const Preposition& preposition) const {
    const CaseType& caseType = getCaseTypeByPreposition(preposition);
    ruv::String gender(u"");
    // The singular has a gender part for each voice. In the plural only the nominative keeps one,
    // _m for masculine and _fn for the rest; the other plural cases share their endings, so it
    // stays empty. A feminine plural PEKNY adjective thus gets _fn and then _pe in the nominative,
    // but _pe alone elsewhere.
    if (&getNounType() == &NounType::SINGULAR)
        gender = getVoice().getPathResource();
    else if (&caseType == &CaseType::NOMINATIV)
        gender = ruv::String(&getVoice() == &Voice::M ? u"_m" : u"_fn");
    // adjectiveInflection_ must be set by now; it may be null only where no adjective of the
    // descriptor is inflected.
    return screen.getText(ruv::String(STRING_ADJECTIVE_PREFIX) + STRING_RESOURCE_INFLECTION + gender +
                          adjectiveInflection_->getPathResource() + getNounType().getPathResource() +
                          caseType.getPathResource());
}

// Each adjective ends in a space, so a noun can be appended directly; without adjectives the
// result is empty.
ruv::String SK::getAdjectiveText(ProtocolTextLookup& screen, const Preposition& preposition) const {
    ruv::String out(u"");
    for (const Adjective* a : getAdjectives()) {
        out = out + a->getAdjectiveTypeText(screen);
        if (a->isInflect()) out = out + getAdjectiveInflection(screen, preposition);
        out = out + u" ";
    }
    return out;
}

ruv::String SK::getPronounInflection(ProtocolTextLookup& screen) const {
    ruv::String gender(u"");
    // Plural pronouns split only into masculine, marked _m, and the rest, which get no gender
    // part.
    if (&getNounType() == &NounType::SINGULAR)
        gender = getVoice().getPathResource();
    else if (&getVoice() == &Voice::M)
        gender = ruv::String(u"_m");
    return screen.getText(ruv::String(STRING_DESCRIPTOR_PREFIX) + STRING_RESOURCE_PRONOUN + gender +
                          getNounType().getPathResource());
}

ruv::String SK::getNounInflection(ProtocolTextLookup& screen, const Preposition& preposition) const {
    const ruv::String text = screen.getText(
        ruv::String(STRING_DESCRIPTOR_PREFIX) + STRING_RESOURCE_INFLECTION + getVoice().getPathResource() +
        inflectionType_->getPathResource() + getNounType().getPathResource() +
        getCaseTypeByPreposition(preposition).getPathResource());
    // EMPTY_CHAR stands for "no ending" and is turned into an empty string, so the marker does not
    // show up after the noun.
    return text == ProtocolGenerator::EMPTY_CHAR ? ruv::String(u"") : text;
}

}  // namespace velmoria::games::protocol
