/*
 * Holds the Czech grammar of one noun as references to shared constant rows and answers with the
 * endings for a given preposition. The generator supplies the stem, decides whether the ending is
 * softened or replaced by its second form, and joins the pieces. Rows are told apart by address,
 * so code must refer to the static constants and not to copies.
 */
#pragma once
// Czech grammar of one noun: adjective pattern (mladý, jarní) and noun pattern.

#include "games/protocol/model/gameprotocol/generators/AbstractObjectDescriptor.h"

namespace velmoria::games::protocol {

class CZObjectDescriptor : public AbstractObjectDescriptor {
public:
    class AdjectiveInflection : public Suffixed<AdjectiveInflection> {
    public:
        static const AdjectiveInflection MM, MJ, FM, FJ, NM;
        // "game_protocol_descriptor" + pattern + number + case.
        ruv::String getAdjectiveInflectionTextByPreposition(ProtocolTextLookup& screen, const CaseType& caseType,
                                                            const NounType& number) const;

    private:
        using Suffixed::Suffixed;
    };
    class InflectionType : public Suffixed<InflectionType> {
    public:
        static const InflectionType PAN, MUZ, HRAD, ZENA, RUZE, KOST, MESTO, KURE;

    private:
        using Suffixed::Suffixed;
    };

    // Keeps the addresses of the rows passed in, so they must outlive the descriptor, as the
    // static constants do. A null adjectiveInflection is valid only if no adjective in the list
    // inflects.
    CZObjectDescriptor(const Voice& voice, const NounType& number, Adjectives adjectives,
                       const AdjectiveInflection* adjectiveInflection, const InflectionType& inflectionType,
                       const char16_t* nextDescriptionPath)
        : AbstractObjectDescriptor(voice, number, std::move(adjectives), nextDescriptionPath),
          adjectiveInflection_(adjectiveInflection), inflectionType_(&inflectionType) {}

    ruv::String getPronounInflection(ProtocolTextLookup& screen) const override;
    // Each adjective in the preposition's case, followed by one blank.
    ruv::String getAdjectiveTextByPreposition(ProtocolTextLookup& screen, const Preposition& preposition) const;
    // Returns the ending alone, without the stem. With secondForm the key gets "_2" at its end, so
    // such an entry must exist in the bundle.
    ruv::String getNounInflection(ProtocolTextLookup& screen, const Preposition& preposition, bool soften,
                                  bool secondForm) const;
    const InflectionType& getInflectionType() const noexcept { return *inflectionType_; }
    const AdjectiveInflection* getAdjectiveInflection() const noexcept { return adjectiveInflection_; }

private:
    // Maps e to ě and returns every other character unchanged.
    static char16_t getCharWithDiacritics(char16_t c) noexcept { return c == u'e' ? u'\u011b' : c; }
    const AdjectiveInflection* adjectiveInflection_;
    const InflectionType* inflectionType_;
};

}  // namespace velmoria::games::protocol
