/*
 * Holds the grammar of one noun and answers which article, adjective endings and noun ending fit a
 * given preposition. Gender, number, adjectives and any trailing description sit in the base
 * class, while this class adds the declension and the compound flag. Clause supplies the key part
 * for gender or plural, and InflectionType the letters added to the noun. A descriptor has no
 * setters, so one table row can serve any number of sentences.
 */
#pragma once
// German grammar of one noun: article by gender, number and case (1 or 3), adjective
// endings after the definite article, the dative ending and compound writing.

#include "games/protocol/model/gameprotocol/generators/AbstractObjectDescriptor.h"

namespace velmoria::games::protocol {

class DEObjectDescriptor : public AbstractObjectDescriptor {
public:
    static constexpr char16_t SPLIT_PATH_RESOURCE[] = u"_split";

    // The definite article of one gender, or of the plural, as a piece of a text key.
    class Clause : public ruv::Enum<Clause> {
    public:
        static const Clause CM, CF, CN, CP;
        static constexpr char16_t RESOURCE_PATH[] = u"game_protocol_clause";
        const ruv::String& getResourcePathByDefinite() const noexcept { return definitePath_; }
        static const Clause& getClauseByVoice(const Voice& voice);
        static ruv::String getClauseText(ProtocolTextLookup& screen, const Clause& clause,
                                         const ruv::String& caseSuffix);

    private:
        Clause(const char16_t* name, const char16_t* path) : Enum(name), definitePath_(path) {}
        // Middle part of a key, between a prefix and the case suffix: "_m_d" with "_3" gives
        // game_protocol_clause_m_d_3. Adjective endings use the same part behind another prefix.
        ruv::String definitePath_;
    };
    class InflectionType : public ruv::Enum<InflectionType> {
    public:
        static const InflectionType WEAK, STRONG;
        static constexpr char16_t REGEX_WEAK_TEST[] = u".*(?i)[aeiouyäöü]";
        static constexpr char16_t REGEX_STRONG_TEST_PLURAL[] = u".*(?i)[ns]";
        static constexpr char16_t REGEX_STRONG_TEST_SINGULAR[] = u".*(?i)[szßx]";
        const std::vector<ruv::String>& getVerbalEndings() const noexcept { return verbalEndings_; }
        // Returns just the letters to append, or an empty string when the noun stays unchanged.
        // The noun is needed because its last letter decides.
        ruv::String getVerbalEndingText(const ruv::String& noun, int32_t caseNumber, const Voice& voice,
                                        const NounType& number) const;

    private:
        InflectionType(const char16_t* name, std::vector<ruv::String> endings)
            : Enum(name), verbalEndings_(std::move(endings)) {}
        std::vector<ruv::String> verbalEndings_;
    };

    DEObjectDescriptor(const Voice& voice, const NounType& number, Adjectives adjectives,
                       const InflectionType& inflectionType, const char16_t* nextDescriptionPath, bool komposita)
        : AbstractObjectDescriptor(voice, number, std::move(adjectives), nextDescriptionPath),
          inflectionType_(&inflectionType), komposita_(komposita) {}

    // The nominative article, standing for the noun.
    ruv::String getPronounInflection(ProtocolTextLookup& screen) const override;
    ruv::String getAdjectiveTextByPreposition(ProtocolTextLookup& screen, const Preposition& preposition) const;
    // For LEFT and RIGHT the result also contains the word for "von", not the article alone.
    ruv::String getClauseText(ProtocolTextLookup& screen, const Preposition& preposition) const;
    ruv::String getVerbalEnding(const ruv::String& noun, const Preposition& preposition) const;
    bool isKomposita() const noexcept { return komposita_; }
    const InflectionType& getInflectionType() const noexcept { return *inflectionType_; }

    // 1 for NONE (or none), 3 for every other preposition.
    static int32_t getCaseByPreposition(const Preposition* preposition);

private:
    ruv::String getAdjectiveInflection(ProtocolTextLookup& screen, const Preposition& preposition) const;
    static ruv::String getCasePathResource(const Preposition& preposition);
    static ruv::String getFromText(ProtocolTextLookup& screen, bool split);
    // Points at WEAK or STRONG and is not owned. It has to be the constant itself, since
    // getVerbalEndingText() compares addresses.
    const InflectionType* inflectionType_;
    // True when the first adjective is joined to the noun as one word, so such a descriptor needs
    // at least one adjective.
    bool komposita_;
};

}  // namespace velmoria::games::protocol
