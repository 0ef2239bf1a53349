/*
 * Holds the Slovak inflection data of one noun on top of the voice, number and adjectives handed
 * to the base class, and answers with the text of its adjectives, its noun ending and its pronoun.
 * The two nested pattern classes are fixed sets of constants that a descriptor refers to by
 * address, and the lookup methods turn them into parts of resource keys.
 */
#pragma once
// Slovak grammar of one noun: adjective pattern and noun pattern (the model words).

#include "games/protocol/model/gameprotocol/generators/AbstractObjectDescriptor.h"

namespace velmoria::games::protocol {

class SKObjectDescriptor : public AbstractObjectDescriptor {
public:
    class AdjectiveInflection : public Suffixed<AdjectiveInflection> {
    public:
        static const AdjectiveInflection PEKNY, CUDZI, PAVI, PAVI_R, OTCOV, MATKIN;

    private:
        using Suffixed::Suffixed;
    };
    class InflectionType : public Suffixed<InflectionType> {
    public:
        static const InflectionType CHLAP, HRDINA, DUB, STROM, ZENA, ULICA, DLAN, KOST, GAZDINA, MESTO, SRDCE,
            VYSVEDCENIE, DIEVCA;

    private:
        using Suffixed::Suffixed;
    };

    // Must stay non-explicit, because the word tables build their rows from bare braces.
    SKObjectDescriptor(const Voice& voice, const NounType& number, Adjectives adjectives,
                       const AdjectiveInflection* adjectiveInflection, const InflectionType& inflectionType,
                       const char16_t* nextDescriptionPath)
        : AbstractObjectDescriptor(voice, number, std::move(adjectives), nextDescriptionPath),
          adjectiveInflection_(adjectiveInflection), inflectionType_(&inflectionType) {}

    ruv::String getPronounInflection(ProtocolTextLookup& screen) const override;
    ruv::String getAdjectiveText(ProtocolTextLookup& screen, const Preposition& preposition) const;
    ruv::String getNounInflection(ProtocolTextLookup& screen, const Preposition& preposition) const;
    const InflectionType& getInflectionType() const noexcept { return *inflectionType_; }
    const AdjectiveInflection* getAdjectiveInflectionType() const noexcept { return adjectiveInflection_; }

private:
    ruv::String getAdjectiveInflection(ProtocolTextLookup& screen, const Preposition& preposition) const;
    // Null for nouns without adjectives. Both pointers refer to static constants and are not
    // owned.
    const AdjectiveInflection* adjectiveInflection_;
    const InflectionType* inflectionType_;
};

}  // namespace velmoria::games::protocol
