/*
 * Turns the grammar of one Czech noun into bundle keys and fetches the adjective, pronoun and noun
 * endings they name. A key is the common prefix plus suffixes, largely those of the rows defined
 * first, so a change to a suffix or to their order needs matching bundle entries. A preposition
 * never enters a key itself: it is first mapped to a case. No state is kept between calls.
 */
#include "games/protocol/model/gameprotocol/generators/CZObjectDescriptor.h"

#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"

namespace velmoria::games::protocol {

using CZ = CZObjectDescriptor;

const CZ::AdjectiveInflection CZ::AdjectiveInflection::MM{u"MM", u"_mm"};
const CZ::AdjectiveInflection CZ::AdjectiveInflection::MJ{u"MJ", u"_mj"};
const CZ::AdjectiveInflection CZ::AdjectiveInflection::FM{u"FM", u"_fm"};
const CZ::AdjectiveInflection CZ::AdjectiveInflection::FJ{u"FJ", u"_fj"};
const CZ::AdjectiveInflection CZ::AdjectiveInflection::NM{u"NM", u"_nm"};

const CZ::InflectionType CZ::InflectionType::PAN{u"PAN", u"_p"};
const CZ::InflectionType CZ::InflectionType::MUZ{u"MUZ", u"_m"};
const CZ::InflectionType CZ::InflectionType::HRAD{u"HRAD", u"_h"};
const CZ::InflectionType CZ::InflectionType::ZENA{u"ZENA", u"_z"};
const CZ::InflectionType CZ::InflectionType::RUZE{u"RUZE", u"_r"};
const CZ::InflectionType CZ::InflectionType::KOST{u"KOST", u"_k"};
// Shares the suffix _m with MUZ. In the noun key the voice suffix comes first and tells them
// apart, so MUZ has to stay with masculine nouns and MESTO with neuter ones.
const CZ::InflectionType CZ::InflectionType::MESTO{u"MESTO", u"_m"};
const CZ::InflectionType CZ::InflectionType::KURE{u"KURE", u"_ku"};

ruv::String CZ::AdjectiveInflection::getAdjectiveInflectionTextByPreposition(ProtocolTextLookup& screen,
                                                                            const CaseType& caseType,
                                                                            const NounType& number) const {
    return screen.getText(ruv::String(STRING_DESCRIPTOR_PREFIX) + getPathResource() + number.getPathResource() +
                          caseType.getPathResource());
}

ruv::String CZ::getAdjectiveTextByPreposition(ProtocolTextLookup& screen, const Preposition& preposition) const {
    ruv::String out(u"");
    const CaseType& caseType = getCaseTypeByPreposition(preposition);
    for (const Adjective* a : getAdjectives()) {
        out = out + a->getAdjectiveTypeText(screen);
        // The pattern pointer is null in rows without adjectives, so it may be followed only here,
        // for an adjective that inflects. The others are already whole words.
        if (a->isInflect())
            out = out + adjectiveInflection_->getAdjectiveInflectionTextByPreposition(screen, caseType, getNounType());
        out = out + u" ";
    }
    return out;
}

ruv::String CZ::getPronounInflection(ProtocolTextLookup& screen) const {
    ruv::String key = ruv::String(STRING_DESCRIPTOR_PREFIX) + STRING_RESOURCE_PRONOUN;
    // The masculine pronoun also depends on the noun pattern: HRAD gives "_pronoun_m_n", PAN or
    // MUZ gives "_pronoun_m_l", each followed by the number suffix.
    if (&getVoice() == &Voice::M)
        key = key + u"_m" + (inflectionType_ == &InflectionType::HRAD ? u"_n" : u"_l");
    else
        key = key + getVoice().getPathResource();
    return screen.getText(key + getNounType().getPathResource());
}

ruv::String CZ::getNounInflection(ProtocolTextLookup& screen, const Preposition& preposition, bool soften,
                                  bool secondForm) const {
    ruv::String key = ruv::String(STRING_DESCRIPTOR_PREFIX) + STRING_RESOURCE_INFLECTION +
                      getVoice().getPathResource() + inflectionType_->getPathResource() +
                      getNounType().getPathResource() + getCaseTypeByPreposition(preposition).getPathResource();
    if (secondForm) key = key + u"_2";
    ruv::String text = screen.getText(key);
    // EMPTY_CHAR is the bundle's mark for "no ending"; without this test it would be printed after
    // the stem.
    if (text == ProtocolGenerator::EMPTY_CHAR) return ruv::String(u"");
    // Only a leading e changes, so "em" becomes "ěm" while "u" stays. The emptiness test protects
    // charAt(0).
    if (soften && !text.isEmpty()) {
        const char16_t first = getCharWithDiacritics(text.charAt(0));
        text = ruv::String(std::u16string_view(&first, 1)) + text.substring(1);
    }
    return text;
}

}  // namespace velmoria::games::protocol
