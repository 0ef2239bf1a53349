// The grammar descriptors over a lookup that answers each key with given texts (or
// the key itself in brackets), so each composed key and each rule shows.
#include "tests/protocol/ProtocolTestSupport.h"

#include "games/protocol/model/gameprotocol/generators/CZObjectDescriptor.h"
#include "games/protocol/model/gameprotocol/generators/CZProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/DEObjectDescriptor.h"
#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"
#include "games/protocol/model/gameprotocol/generators/SKObjectDescriptor.h"
#include "games/protocol/model/gameprotocol/generators/SKProtocolGenerator.h"

#include <gtest/gtest.h>

#include <map>

namespace velmoria::games::protocol::test::test_protocol_grammar {
namespace {

using AOD = AbstractObjectDescriptor;
using V = AOD::Voice;
using N = AOD::NounType;
using A = AOD::Adjective;
using P = Preposition;

class KeyLookup : public ProtocolTextLookup {
public:
    std::map<std::string, std::string> texts;
    // Keeps each key in the order it was asked for, so a test can also show that nothing was
    // looked up.
    std::vector<std::string> asked;
    ruv::String getText(const ruv::String& key) override {
        asked.push_back(key.toUtf8());
        auto it = texts.find(key.toUtf8());
        // A key without a text comes back as "<key>". The expected strings below therefore spell
        // out which keys were put together and in what order.
        return ruv::String::fromUtf8(it == texts.end() ? "<" + key.toUtf8() + ">" : it->second);
    }
    // The arguments are ignored, so a formatted text is answered by its key alone.
    ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>&) override {
        return getText(key);
    }
};

TEST(ProtocolGrammar, CaseVerbAndSyllables) {
    const CZObjectDescriptor d(V::M, N::SINGULAR, {}, nullptr, CZObjectDescriptor::InflectionType::PAN, nullptr);
    struct Case {
        const P* preposition;
        const AOD::CaseType* expected;
    };
    // The cases follow the Czech words: "od" after left and right takes the genitive, "na" the
    // locative, and "za", "před" and "mezi" the instrumental. NONE leaves the nominative. Case
    // types are shared objects, so addresses are compared.
    for (const Case& c : {Case{&P::NONE, &AOD::CaseType::NOMINATIV}, Case{&P::LEFT, &AOD::CaseType::GENETIV},
                          Case{&P::RIGHT, &AOD::CaseType::GENETIV}, Case{&P::ON, &AOD::CaseType::LOKAL},
                          Case{&P::BEHIND, &AOD::CaseType::INSTRUMENTAL}, Case{&P::FRONT, &AOD::CaseType::INSTRUMENTAL},
                          Case{&P::BETWEEN, &AOD::CaseType::INSTRUMENTAL}})
        EXPECT_EQ(&d.getCaseTypeByPreposition(*c.preposition), c.expected) << c.preposition->name();
    // Number 0 gives IS even with the flag set. For the other numbers tried the flag decides
    // between HANG and LIE, and 5 acts like 1, so a running number need not be wrapped first.
    EXPECT_EQ(&AOD::Verb::getVerb(0, true), &AOD::Verb::IS);
    EXPECT_EQ(&AOD::Verb::getVerb(1, true), &AOD::Verb::HANG);
    EXPECT_EQ(&AOD::Verb::getVerb(1, false), &AOD::Verb::LIE);
    EXPECT_EQ(&AOD::Verb::getVerb(5, false), &AOD::Verb::LIE);
    struct Word {
        const char16_t* text;
        int32_t syllables;
    };
    // Neighbouring vowels count as one syllable: "bubienok" has u, ie and o, which makes 3, and
    // "ÁUTO" has ÁU and O, which makes 2. A hyphen parts them, so "a-e" gives 2. Capitals and
    // accents make no difference, and a word without vowels such as "vlk" gives 0.
    for (const Word& w : {Word{u"", 0}, Word{u"vlk", 0}, Word{u"kolok", 2}, Word{u"KOLOK", 2}, Word{u"bubienok", 3},
                          Word{u"kôň", 1}, Word{u"strom", 1}, Word{u"a-e", 2}, Word{u"ÁUTO", 2}})
        EXPECT_EQ(d.getSyllableCount(w.text), w.syllables) << ruv::String(w.text);
    // KABUKI is the single adjective that takes no ending. Another one would break this count and
    // would need checks like those for KABUKI below.
    EXPECT_EQ(std::count_if(A::values().begin(), A::values().end(), [](const A* a) { return !a->isInflect(); }), 1);
    EXPECT_FALSE(A::KABUKI.isInflect());
}

TEST(ProtocolGrammar, DescriptionAndPrepositionTexts) {
    KeyLookup lookup;
    lookup.texts["d"] = "s kuličkami";
    const CZObjectDescriptor with(V::M, N::SINGULAR, {}, nullptr, CZObjectDescriptor::InflectionType::HRAD, u"d");
    const CZObjectDescriptor without(V::M, N::SINGULAR, {}, nullptr, CZObjectDescriptor::InflectionType::HRAD, nullptr);
    // The blank in front is part of the description, so it can be joined straight to the noun, and
    // a missing description leaves no stray blank behind.
    EXPECT_EQ(with.getNextDescriptionText(lookup), u" s kuličkami");
    // The first descriptor has already asked for "d", so the list is emptied. After that neither a
    // missing description nor NONE may ask the lookup for anything.
    lookup.asked.clear();
    EXPECT_EQ(without.getNextDescriptionText(lookup), u"");
    EXPECT_EQ(P::NONE.getPrepositionText(lookup), u"");
    EXPECT_TRUE(lookup.asked.empty());
    EXPECT_EQ(P::ON.getResourcePath(), u"game_protocol_preposition_on");
    // Draws 0..4 of nextInt(5) give BEHIND, FRONT, RIGHT, LEFT, BETWEEN; nextInt(4) never BETWEEN.
    framework::VelmoriaRandom r(11), check(11);
    // Both sources start from seed 11 and stay in step only if each choice uses exactly one draw.
    // Adding 1 steps over ordinal 0, which is never chosen at random.
    for (int i = 0; i < 50; ++i) {
        const bool between = i % 2 == 0;
        const P& p = P::getRandomPreposition(r, between);
        EXPECT_EQ(p.ordinal(), 1 + check.nextInt(between ? 5 : 4));
    }
}

TEST(ProtocolGrammar, CzechKeysEndingsAndSoftening) {
    using IT = CZObjectDescriptor::InflectionType;
    using AI = CZObjectDescriptor::AdjectiveInflection;
    KeyLookup lookup;
    const CZObjectDescriptor none(V::F, N::SINGULAR, {}, nullptr, IT::ZENA, nullptr);
    // With no adjectives the result is empty, without a blank, and the null inflection given to
    // the constructor is not needed.
    EXPECT_EQ(none.getAdjectiveTextByPreposition(lookup, P::ON), u"");
    const CZObjectDescriptor kabuki(V::F, N::SINGULAR, {&A::KABUKI}, &AI::FM, IT::ZENA, nullptr);
    // An adjective that is not inflected gives its word and a blank but no ending key, although an
    // inflection was given.
    EXPECT_EQ(kabuki.getAdjectiveTextByPreposition(lookup, P::LEFT), u"<game_protocol_descriptor_kabuki> ");
    const CZObjectDescriptor table(V::M, N::SINGULAR, {&A::BIG, &A::LEFT}, &AI::MM, IT::HRAD, nullptr);
    // Each adjective is followed by its own ending and then a blank, so the group can be put
    // directly before the noun. The ending key joins the inflection, the number and the case, and
    // ON gives the final "l".
    EXPECT_EQ(table.getAdjectiveTextByPreposition(lookup, P::ON),
              u"<game_protocol_descriptor_big><game_protocol_descriptor_mm_s_l> "
              u"<game_protocol_descriptor_left><game_protocol_descriptor_mm_s_l> ");
    // The noun's key is built from gender, pattern, number and case: LEFT ends it in "g" and ON in
    // "l". The last flag adds "_2" and so picks another form of the same case.
    EXPECT_EQ(table.getNounInflection(lookup, P::LEFT, false, false), u"<game_protocol_descriptor_inflection_m_h_s_g>");
    EXPECT_EQ(table.getNounInflection(lookup, P::ON, false, true), u"<game_protocol_descriptor_inflection_m_h_s_l_2>");

    // Pronoun keys: animate and inanimate masculine, feminine and neuter.
    struct Pronoun {
        const V* voice;
        const N* number;
        const IT* pattern;
        const char* key;
    };
    // The pattern matters for the masculine alone: PAN and MUZ lead to "m_l", HRAD to "m_n".
    // Feminine and neuter keys hold just the gender and the number.
    for (const Pronoun& p : {Pronoun{&V::M, &N::SINGULAR, &IT::PAN, "game_protocol_descriptor_pronoun_m_l_s"},
                             Pronoun{&V::M, &N::PLURAL, &IT::MUZ, "game_protocol_descriptor_pronoun_m_l_p"},
                             Pronoun{&V::M, &N::PLURAL, &IT::HRAD, "game_protocol_descriptor_pronoun_m_n_p"},
                             Pronoun{&V::F, &N::SINGULAR, &IT::KOST, "game_protocol_descriptor_pronoun_f_s"},
                             Pronoun{&V::N, &N::PLURAL, &IT::MESTO, "game_protocol_descriptor_pronoun_n_p"}}) {
        const CZObjectDescriptor d(*p.voice, *p.number, {}, nullptr, *p.pattern, nullptr);
        EXPECT_EQ(d.getPronounInflection(lookup), ruv::String::fromUtf8(std::string("<") + p.key + ">"));
    }

    // Softening turns a leading e into ě, nothing else; "<EMPTY>" is empty whatever the flags.
    struct Soft {
        const char* ending;
        const char16_t* softened;
    };
    const CZObjectDescriptor horse(V::M, N::SINGULAR, {}, nullptr, IT::MUZ, nullptr);
    for (const Soft& s : {Soft{"e", u"ě"}, Soft{"em", u"ěm"}, Soft{"i", u"i"}, Soft{"Em", u"Em"}, Soft{"", u""},
                          Soft{"<EMPTY>", u""}}) {
        // Both keys get the ending, because the "<EMPTY>" case also asks with the last flag set
        // and would otherwise be answered with the key in brackets.
        lookup.texts["game_protocol_descriptor_inflection_m_m_s_i"] = s.ending;
        lookup.texts["game_protocol_descriptor_inflection_m_m_s_i_2"] = s.ending;
        EXPECT_EQ(horse.getNounInflection(lookup, P::BEHIND, true, false), s.softened) << s.ending;
        if (std::string(s.ending) == "<EMPTY>") {
            EXPECT_EQ(horse.getNounInflection(lookup, P::BEHIND, true, true), u"");
        }
    }
}

TEST(ProtocolGrammar, SlovakKeys) {
    using IT = SKObjectDescriptor::InflectionType;
    using AI = SKObjectDescriptor::AdjectiveInflection;
    KeyLookup lookup;
    struct Case {
        const V* voice;
        const N* number;
        const P* preposition;
        const char* adjectiveKey;
    };
    // In the singular the key names the gender. In the plural nominative feminine and neuter share
    // "fn" while the masculine keeps "m", and in the other plural cases tried the gender drops
    // out: LEFT gives "pe_p_g" for a feminine word and BEHIND "pe_p_i" for a masculine one.
    for (const Case& c : {Case{&V::M, &N::SINGULAR, &P::ON, "game_protocol_adjective_inflection_m_pe_s_l"},
                          Case{&V::F, &N::PLURAL, &P::NONE, "game_protocol_adjective_inflection_fn_pe_p_n"},
                          Case{&V::N, &N::PLURAL, &P::NONE, "game_protocol_adjective_inflection_fn_pe_p_n"},
                          Case{&V::M, &N::PLURAL, &P::NONE, "game_protocol_adjective_inflection_m_pe_p_n"},
                          Case{&V::F, &N::PLURAL, &P::LEFT, "game_protocol_adjective_inflection_pe_p_g"},
                          Case{&V::M, &N::PLURAL, &P::BEHIND, "game_protocol_adjective_inflection_pe_p_i"}}) {
        const SKObjectDescriptor d(*c.voice, *c.number, {&A::BIG}, &AI::PEKNY, IT::ZENA, nullptr);
        EXPECT_EQ(d.getAdjectiveText(lookup, *c.preposition),
                  ruv::String::fromUtf8(std::string("<game_protocol_descriptor_big><") + c.adjectiveKey + "> "));
    }
    const SKObjectDescriptor kabuki(V::F, N::SINGULAR, {&A::KABUKI}, &AI::PEKNY, IT::ZENA, nullptr);
    EXPECT_EQ(kabuki.getAdjectiveText(lookup, P::BETWEEN), u"<game_protocol_descriptor_kabuki> ");
    const SKObjectDescriptor fp(V::F, N::PLURAL, {}, nullptr, IT::ZENA, nullptr);
    const SKObjectDescriptor np(V::N, N::PLURAL, {}, nullptr, IT::MESTO, nullptr);
    const SKObjectDescriptor mp(V::M, N::PLURAL, {}, nullptr, IT::DUB, nullptr);
    // Feminine and neuter plurals must give the same pronoun, so the two results are compared with
    // each other; the masculine has a key of its own.
    EXPECT_EQ(fp.getPronounInflection(lookup), np.getPronounInflection(lookup));
    EXPECT_EQ(mp.getPronounInflection(lookup), u"<game_protocol_descriptor_pronoun_m_p>");
    // "<EMPTY>" marks an ending that is meant to be blank. It has to be turned into an empty text
    // here too, or it would be written behind the noun.
    lookup.texts["game_protocol_descriptor_inflection_m_du_p_l"] = "<EMPTY>";
    EXPECT_EQ(mp.getNounInflection(lookup, P::ON), u"");
}

TEST(ProtocolGrammar, GermanArticlesAndEndings) {
    using IT = DEObjectDescriptor::InflectionType;
    KeyLookup lookup;
    // Only the words these checks need are given. Any other key would come back in brackets and
    // spoil the comparison, which shows a wrongly built key.
    lookup.texts = {{"game_protocol_clause_m_d_1", "der"}, {"game_protocol_clause_m_d_3", "dem"},
                    {"game_protocol_clause_f_d_1", "die"}, {"game_protocol_clause_f_d_3", "der"},
                    {"game_protocol_clause_n_d_3", "dem"}, {"game_protocol_clause_p_d_1", "die"},
                    {"game_protocol_clause_p_d_3", "den"}, {"game_protocol_preposition_from", "von"},
                    {"game_protocol_preposition_from_split", "vom"}};
    const DEObjectDescriptor m(V::M, N::SINGULAR, {}, IT::STRONG, nullptr, false);
    const DEObjectDescriptor f(V::F, N::SINGULAR, {}, IT::STRONG, nullptr, false);
    const DEObjectDescriptor n(V::N, N::SINGULAR, {}, IT::STRONG, nullptr, false);
    const DEObjectDescriptor pm(V::M, N::PLURAL, {}, IT::STRONG, nullptr, false);
    struct Clause {
        const DEObjectDescriptor* d;
        const P* preposition;
        const char16_t* text;
    };
    // LEFT and RIGHT put "von" before the dative article. With "dem" the two melt into "vom",
    // while "von der" and "von den" stay apart. NONE takes the nominative, and BEHIND and ON the
    // dative without "von". The plural has its own articles whatever the gender, so the masculine
    // plural gives "die" and "den".
    for (const Clause& c : {Clause{&m, &P::NONE, u"der"}, Clause{&m, &P::BEHIND, u"dem"}, Clause{&m, &P::LEFT, u"vom"},
                            Clause{&n, &P::RIGHT, u"vom"}, Clause{&f, &P::LEFT, u"von der"},
                            Clause{&pm, &P::RIGHT, u"von den"}, Clause{&pm, &P::NONE, u"die"},
                            Clause{&f, &P::ON, u"der"}})
        EXPECT_EQ(c.d->getClauseText(lookup, *c.preposition), c.text);
    // The plural pronoun is the nominative article, with no key of its own in the lookup.
    EXPECT_EQ(pm.getPronounInflection(lookup), u"die");

    struct Ending {
        const IT* type;
        const V* voice;
        const N* number;
        const char16_t* noun;
        const P* preposition;
        const char16_t* ending;
    };
    // A weak masculine singular takes "n" after an e and "en" otherwise, so "Soldat" becomes
    // "Soldaten"; in the nominative, or when feminine, it takes nothing. In the plural dative "n"
    // is added for weak and strong words alike, unless the noun already ends in n or s: "Bücher"
    // becomes "Büchern", but "Perlen" stays. Capitals count like small letters, as "DRACHE" and
    // "AutoS" show.
    for (const Ending& e : {Ending{&IT::WEAK, &V::M, &N::SINGULAR, u"Drache", &P::FRONT, u"n"},
                            Ending{&IT::WEAK, &V::M, &N::SINGULAR, u"Soldat", &P::FRONT, u"en"},
                            Ending{&IT::WEAK, &V::M, &N::SINGULAR, u"Soldat", &P::NONE, u""},
                            Ending{&IT::WEAK, &V::F, &N::SINGULAR, u"Soldat", &P::FRONT, u""},
                            Ending{&IT::WEAK, &V::M, &N::PLURAL, u"Soldat", &P::FRONT, u"n"},
                            Ending{&IT::WEAK, &V::M, &N::SINGULAR, u"DRACHE", &P::FRONT, u"n"},
                            Ending{&IT::STRONG, &V::N, &N::PLURAL, u"Bücher", &P::BEHIND, u"n"},
                            Ending{&IT::STRONG, &V::F, &N::PLURAL, u"Perlen", &P::BEHIND, u""},
                            Ending{&IT::STRONG, &V::F, &N::PLURAL, u"AutoS", &P::BEHIND, u""},
                            Ending{&IT::STRONG, &V::N, &N::PLURAL, u"Bücher", &P::NONE, u""},
                            Ending{&IT::STRONG, &V::M, &N::SINGULAR, u"Teddy", &P::BEHIND, u""}}) {
        const DEObjectDescriptor d(*e.voice, *e.number, {}, *e.type, nullptr, false);
        EXPECT_EQ(d.getVerbalEnding(e.noun, *e.preposition), e.ending) << ruv::String(e.noun);
    }
}

TEST(ProtocolGrammar, GermanPhrasesCompoundsAndWalls) {
    KeyLookup lookup;
    lookup.texts = {{"game_protocol_clause_m_d_3", "dem"}, {"game_protocol_clause_f_d_3", "der"},
                    {"game_protocol_clause_m_d_1", "der"}, {"game_protocol_descriptor_paper", "papier"},
                    {"game_protocol_easy_dragon", "Drache"}, {"game_protocol_wall", "Wand"},
                    {"game_protocol_descriptor_left", "link"}, {"game_protocol_descriptor_f_d_3", "en"},
                    {"game_protocol_preposition_on_2", "an"}};
    // The random source and the round are declared before the generator that is given them, so
    // they outlive it.
    framework::VelmoriaRandom random(1);
    ScriptedRound round(ProtocolLanguage::DE, GameDifficulty::MEDIUM, 1);
    DEProtocolGenerator de(random, GameDifficulty::MEDIUM, round);
    const auto& drake = de.getObjectDescriptorByObjectType(GameObjectType::PAPER_DRAKE);
    // The compound is made from "papier" and "Drache": the first part gets the capital, the noun
    // loses its own and no blank comes between. BEHIND asks for the dative, so the article is
    // "dem" and the weak noun ends in "n".
    EXPECT_EQ(de.getObjectTextWithAdjective(lookup, GameObjectType::PAPER_DRAKE, P::BEHIND, drake), u"dem Papierdrachen");
    // The card uses the nominative, so the same compound has "der" and no ending.
    EXPECT_EQ(de.getObjectCardText(lookup, GameObjectType::PAPER_DRAKE), u"der Papierdrache");
    // A wall takes "an" from its own preposition key, not the ordinary text of ON. The phrase is
    // built from the feminine dative article, "link" with the ending "en", and the noun. The
    // preposition and the phrase come separately, so the caller puts the blank between them.
    EXPECT_EQ(de.getWallPreposition(lookup) + u" " +
                  de.getWallTextWithAdjective(lookup, de.getWallDescriptorByType(WallType::LEFT_WALL), P::ON),
              u"an der linken Wand");
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_grammar
