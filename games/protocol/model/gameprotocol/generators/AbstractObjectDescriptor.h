#pragma once
// The grammar record of a noun the protocol can name: gender (voice), number,
// adjectives and an optional follow-on phrase. Every word comes from the bundle
// through keys composed from the suffixes below.

#include "engine/utils/lang/Enum.h"

#include <vector>

namespace velmoria::games::protocol {

class Preposition;
class ProtocolTextLookup;

class AbstractObjectDescriptor {
public:
    static constexpr char16_t REGEX_SYLLABLE_COUNT[] =
        u"(?i)([bcčdďfghjklĺľmnňpqrŕřsštťvwxzžß]*[aáeěéiíoôóőuúűůyýäöü]+[bcčdďfghjklĺľmnňpqrŕřsštťvwxzžß]*)";
    static constexpr char16_t STRING_ADJECTIVE_PREFIX[] = u"game_protocol_adjective";
    static constexpr char16_t STRING_DESCRIPTOR_PREFIX[] = u"game_protocol_descriptor";
    static constexpr char16_t STRING_RESOURCE_VERB[] = u"_verb";
    static constexpr char16_t STRING_RESOURCE_INFLECTION[] = u"_inflection";
    static constexpr char16_t STRING_RESOURCE_PRONOUN[] = u"_pronoun";

    // A row that only carries its key suffix.
    template <class E>
    class Suffixed : public ruv::Enum<E> {
    public:
        const ruv::String& getPathResource() const noexcept { return pathResource_; }

    protected:
        Suffixed(const char16_t* name, const char16_t* path) : ruv::Enum<E>(name), pathResource_(path) {}

    private:
        ruv::String pathResource_;
    };

    class Voice : public Suffixed<Voice> {
    public:
        static const Voice M, F, N;

    private:
        using Suffixed::Suffixed;
    };
    class NounType : public Suffixed<NounType> {
    public:
        static const NounType SINGULAR, PLURAL;

    private:
        using Suffixed::Suffixed;
    };
    class CaseType : public Suffixed<CaseType> {
    public:
        static const CaseType NOMINATIV, GENETIV, LOKAL, INSTRUMENTAL;

    private:
        using Suffixed::Suffixed;
    };
    class Verb : public Suffixed<Verb> {
    public:
        static const Verb IS, LIE, HANG;
        ruv::String getVerbText(ProtocolTextLookup& screen, const NounType& number) const;
        ruv::String getPluralVerbText(ProtocolTextLookup& screen) const;
        // IS for index 0; otherwise HANG on a wall and LIE elsewhere.
        static const Verb& getVerb(int32_t startIndex, bool onWall);

    private:
        using Suffixed::Suffixed;
    };
    class Adjective : public Suffixed<Adjective> {
    public:
        static const Adjective BLUE, COLOR, BIG, WOODEN, PAPER, FOOTBALL, PULL, RAG, RED, ROCK, SMALL, FOR_DOLL,
            CHESS, CUCKOO, PENDULUM, GLASS, PORCELAIN, TEA, TIN, ROUND, BLACK, GRAY, GREEN, LIGHT, LIGHT_OFF, OBLONG,
            OPEN, ORANGE, SMOKE, WHITE, YELLOW, COINS, LEFT, RIGHT, MIDDLE, BROWN, KABUKI, AFRICA, CHINESE, TRAVEL;
        bool isInflect() const noexcept { return inflect_; }
        // The stem (or whole form): "game_protocol_descriptor" + suffix.
        ruv::String getAdjectiveTypeText(ProtocolTextLookup& screen) const;

    private:
        Adjective(const char16_t* name, const char16_t* path, bool inflect = true)
            : Suffixed(name, path), inflect_(inflect) {}
        bool inflect_;
    };

    using Adjectives = std::vector<const Adjective*>;

    AbstractObjectDescriptor(const Voice& voice, const NounType& number, Adjectives adjectives,
                             const char16_t* nextDescriptionPath)
        : adjectives_(std::move(adjectives)), nextDescriptionPath_(nextDescriptionPath), nounType_(&number),
          voice_(&voice) {}
    virtual ~AbstractObjectDescriptor() = default;

    virtual ruv::String getPronounInflection(ProtocolTextLookup& screen) const = 0;
    // One blank and the description's text, or the empty string without a lookup.
    virtual ruv::String getNextDescriptionText(ProtocolTextLookup& screen) const;
    virtual const CaseType& getCaseTypeByPreposition(const Preposition& preposition) const;
    virtual int32_t getSyllableCount(const ruv::String& word) const;
    virtual const Adjectives& getAdjectives() const { return adjectives_; }
    virtual const NounType& getNounType() const { return *nounType_; }
    virtual const Voice& getVoice() const { return *voice_; }
    const ruv::String& getNextDescriptionPath() const noexcept { return nextDescriptionPath_; }

    // Maximal groups of adjacent vowel letters (the syllable pattern's matches).
    static int32_t countSyllables(const ruv::String& word);

private:
    Adjectives adjectives_;
    ruv::String nextDescriptionPath_;
    const NounType* nounType_;
    const Voice* voice_;
};

}  // namespace velmoria::games::protocol
