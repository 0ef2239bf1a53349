// The generator over scripted rounds and the real word bundles: text form, solution,
// shifts, BETWEEN objects, the three languages against each other, spans and markup.
#include "tests/protocol/ProtocolTestSupport.h"

#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace velmoria::games::protocol::test::test_protocol_generator {
namespace {

using PG = ProtocolGenerator;

constexpr ProtocolLanguage LANGUAGES[] = {ProtocolLanguage::CS, ProtocolLanguage::SK, ProtocolLanguage::DE};

// The solution by object name: each object's pairs as "PRE -> reference" in order.
std::map<std::string, std::vector<std::string>> solutionOf(const ScriptedRound& r) {
    // Names and texts stand in for pointers, so two rounds can be compared and a difference can be
    // read in the failure message. The map sorts the objects, so their order does not count, but
    // the pairs of one object stay in the order of the solution and are compared in it.
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& [type, pairs] : r.generator->getController().getSolution()) {
        auto& list = out[type->name().toUtf8()];
        for (const PositionPair& p : pairs) list.push_back(p.toString().toUtf8());
    }
    return out;
}

std::map<std::string, std::vector<std::string>> shiftsOf(const ScriptedRound& r) {
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& node : r.generator->getPositionCounter().getQueueMap()) {
        auto& list = out[node.type->name().toUtf8()];
        for (const auto& [k, s] : node.neighbors)
            list.push_back(k->name().toUtf8() + ":" + std::to_string(s.xShift) + "," + std::to_string(s.yShift));
        // Sorted because the order of the neighbours is not part of the comparison, unlike the
        // order of the pairs in solutionOf. An entry reads like "NAME:1,0", the neighbour with its
        // x and y shift.
        std::sort(list.begin(), list.end());
    }
    return out;
}

// Relations between objects never return to where they started.
bool acyclic(const ObjectsController& controller) {
    // An edge leads from a placed object to the thing its position is told by. An object with two
    // pairs has two edges.
    std::map<const TypeObjectDescriptor*, std::vector<const TypeObjectDescriptor*>> edges;
    for (const auto& [type, pairs] : controller.getSolution())
        for (const PositionPair& p : pairs) edges[type].push_back(&p.getObjectType());
    // A depth-first search with three states: 0 not met, 1 on the path being walked, 2 finished.
    // Meeting a 1 closes a circle: with A -> B -> A, the visit from B finds A still at 1. Two
    // objects that share a reference are no circle, since the second one finds it at 2.
    std::map<const TypeObjectDescriptor*, int> state;
    std::function<bool(const TypeObjectDescriptor*)> visit = [&](const TypeObjectDescriptor* n) {
        if (state[n] == 1) return false;
        if (state[n] == 2) return true;
        state[n] = 1;
        // A thing that is only a reference gets an empty list here and ends the path. This may
        // insert into the map while the loop below walks over it, which std::map allows because
        // inserting leaves its iterators valid.
        for (const auto* m : edges[n])
            if (!visit(m)) return false;
        state[n] = 2;
        return true;
    };
    for (const auto& [n, _] : edges)
        if (!visit(n)) return false;
    return true;
}

// objectsBefore is the number of objects the template asked for; whatever follows them in the list
// was brought by a BETWEEN. A failed ASSERT leaves this function alone, so the caller still goes
// on to the next round.
void checkRound(const ScriptedRound& r, size_t objectsBefore, const std::string& where) {
    SCOPED_TRACE(where + " " + r.protocolText.toUtf8());
    const ruv::String& text = r.protocolText;
    ASSERT_TRUE(text.startsWith(u"[BLACK]"));
    ASSERT_TRUE(text.endsWith(u"[]"));
    // 7 is the length of "[BLACK]" and 2 that of "[]", so the body is the text between the two
    // tags.
    const ruv::String body = text.substring(7, text.length() - 2);
    EXPECT_FALSE(body.contains(u"  "));
    EXPECT_FALSE(body.startsWith(u" ") || body.endsWith(u" "));
    // Neither template braces, placeholders, further colour tags nor the private-use character
    // U+E000 may reach the finished text.
    for (const char16_t* bad : {u"{", u"}", u"<EMPTY>", u"<BIG>", u"[", u"\uE000"}) EXPECT_FALSE(body.contains(bad)) << ruv::String(bad);
    // A preposition left in the queue would mean that the text placed fewer objects than the round
    // had drawn prepositions for.
    EXPECT_TRUE(r.prepositions.empty()) << "queue not emptied";
    EXPECT_EQ(r.objects.size(), objectsBefore + static_cast<size_t>(r.betweenCnt));
    EXPECT_TRUE(acyclic(r.generator->getController()));
    // Every object of the template is in the solution (the objects a BETWEEN brings are references).
    for (size_t i = 0; i < objectsBefore; ++i)
        if (const GameObjectType* t = r.objects[i]) {
            // Empty places in the object list are passed over before this check.
            EXPECT_NE(r.generator->getController().getPositionDescriptionByGameObjectType(*t), nullptr) << t->name();
        }
    // Each span holds one of its object's recorded texts (as written, up to the capital).
    for (const PG::ObjectSpan& s : r.generator->getObjectsSpans()) {
        // Spans are counted from the start of the whole text with its opening tag, so they are cut
        // from text and not from body.
        const ruv::String at = text.substring(s.start, s.start + s.length);
        // An object may have several recorded texts, and a span need match just one of them.
        bool found = false;
        for (const auto& [type, texts] : r.generator->getObjectsText())
            if (type == s.object)
                for (const ruv::String& t : texts) found = found || at.toLowerCase() == t.toLowerCase();
        EXPECT_TRUE(found) << at.toUtf8();
    }
    // Each BETWEEN: two pairs, the reference first, then the object it brought.
    int32_t betweens = 0;
    for (const auto& [type, pairs] : r.generator->getController().getSolution())
        for (size_t i = 0; i < pairs.size(); ++i)
            if (&pairs[i].getPreposition() == &Preposition::BETWEEN) ++betweens;
    EXPECT_EQ(betweens, 2 * r.betweenCnt);
    // The objects brought by a BETWEEN sit at the end of the list: with four template objects and
    // one BETWEEN that is index 4. Each of them must be able to stand on the floor.
    for (size_t i = objectsBefore; i < r.objects.size(); ++i)
        EXPECT_TRUE(r.objects[i]->checkPosition(RoomPosition::FLOOR));
}

TEST(ProtocolGenerator, RoundsKeepTheTextFormAndTheSolutionInvariants) {
    for (ProtocolLanguage language : LANGUAGES)
        for (const GameDifficulty* difficulty : PLAY_DIFFICULTIES)
            for (int64_t seed = 1; seed <= 40; ++seed) {
                // One ScriptedRound goes through all three rounds, so anything left over from an
                // earlier round would show up in a later one.
                ScriptedRound r(language, *difficulty, seed);
                for (int32_t round = 0; round < 3; ++round) {
                    r.setNewRound(round);
                    // objectsCnt belongs to the current round, so it is read after setNewRound.
                    checkRound(r, static_cast<size_t>(r.objectsCnt),
                               std::string(text::languageCode(language)) + " " + difficulty->name().toUtf8() + " seed " +
                                   std::to_string(seed) + " round " + std::to_string(round));
                    // Easy rounds must do without ON. Prepositions are shared objects, so
                    // comparing addresses is enough.
                    if (difficulty == &GameDifficulty::EASY) {
                        for (const auto& [type, pairs] : r.generator->getController().getSolution())
                            for (const PositionPair& p : pairs) EXPECT_NE(&p.getPreposition(), &Preposition::ON);
                    }
                }
            }
}

TEST(ProtocolGenerator, SameSeedSameTextAndTheLanguagesAgree) {
    for (const GameDifficulty* difficulty : PLAY_DIFFICULTIES)
        for (int64_t seed = 100; seed < 160; ++seed) {
            // The second Czech round shows that a seed fixes the text; the Slovak and German ones
            // show that the language changes the wording but not the choice of objects, template
            // or places.
            ScriptedRound cs(ProtocolLanguage::CS, *difficulty, seed), again(ProtocolLanguage::CS, *difficulty, seed);
            ScriptedRound sk(ProtocolLanguage::SK, *difficulty, seed), de(ProtocolLanguage::DE, *difficulty, seed);
            for (int32_t round = 0; round < 3; ++round) {
                SCOPED_TRACE(difficulty->name().toUtf8() + " seed " + std::to_string(seed) + " round " + std::to_string(round));
                // All four move to the round before any comparison, since each round goes on
                // drawing from where the last one left its random numbers.
                for (ScriptedRound* r : {&cs, &again, &sk, &de}) r->setNewRound(round);
                EXPECT_EQ(cs.protocolText, again.protocolText);
                for (ScriptedRound* r : {&sk, &de}) {
                    EXPECT_EQ(r->objects, cs.objects);
                    EXPECT_EQ(r->generator->getProtocolText(), cs.generator->getProtocolText());
                    EXPECT_EQ(solutionOf(*r), solutionOf(cs));
                    EXPECT_EQ(shiftsOf(*r), shiftsOf(cs));
                }
                // Equal results could still hide a different number of draws. The next number from
                // each source shows it, and because all four sources give up one number here, they
                // enter the next round in step.
                const int32_t probe = cs.random.nextInt(1 << 30);
                for (ScriptedRound* r : {&again, &sk, &de}) EXPECT_EQ(r->random.nextInt(1 << 30), probe) << "draws out of step";
            }
        }
}

TEST(ProtocolGenerator, BetweenBringsItsOwnObjectWrittenInItsCase) {
    int seen = 0;
    // Not every seed gives a BETWEEN in this round, so seeds are tried until five have been
    // checked. The count at the end keeps the test from passing when too few were found.
    for (int64_t seed = 1; seed < 200 && seen < 5; ++seed) {
        ScriptedRound r(ProtocolLanguage::CS, GameDifficulty::HARD, seed);
        r.setNewRound(2);
        if (r.betweenCnt == 0) continue;
        ++seen;
        const size_t base = static_cast<size_t>(r.objectsCnt);
        ASSERT_EQ(r.objects.size(), base + static_cast<size_t>(r.betweenCnt));
        // Brought objects follow the template's own, so the first of them is at index base. It is
        // the one checked here, even if the round has more.
        const GameObjectType* extra = r.objects[base];
        const auto& spans = r.generator->getObjectsSpans();
        // Exactly one span is required, or the loop below would check nothing or check the object
        // twice.
        ASSERT_EQ(std::count_if(spans.begin(), spans.end(), [&](const auto& s) { return s.object == extra; }), 1);
        // The extra object is written after "mezi" in the instrumental, before "a" and the reference.
        for (const auto& s : spans)
            if (s.object == extra) {
                // In "mezi X a Y" the span covers X: the five characters before it are "mezi " and
                // the three after it " a ". The span takes in the adjectives too, which is why it
                // is compared with the whole group and not with the noun.
                EXPECT_EQ(r.protocolText.substring(s.start - 5, s.start), u"mezi ");
                EXPECT_EQ(r.protocolText.substring(s.start + s.length, s.start + s.length + 3), u" a ");
                EXPECT_EQ(r.protocolText.substring(s.start, s.start + s.length),
                          r.generator->getObjectTextWithAdjective(
                              r.lookup, *extra, Preposition::BETWEEN, r.generator->getObjectDescriptorByObjectType(*extra)));
            }
    }
    EXPECT_EQ(seen, 5);
}

TEST(ProtocolGenerator, CardTextIsTheNominativeGroup) {
    ScriptedRound r(ProtocolLanguage::CS, GameDifficulty::HARD, 1);
    // Adjectives stand before the noun and the further description after it, as in "zkumavky ve
    // stojanu". A Czech card has no article, while the German one below begins with it.
    EXPECT_EQ(r.generator->getObjectCardText(r.lookup, GameObjectType::BIG_ROUND_FLASK), u"velká kulatá baňka");
    EXPECT_EQ(r.generator->getObjectCardText(r.lookup, GameObjectType::TUBES_IN_STAND), u"zkumavky ve stojanu");
    ScriptedRound de(ProtocolLanguage::DE, GameDifficulty::HARD, 1);
    EXPECT_EQ(de.generator->getObjectCardText(de.lookup, GameObjectType::SOLDIER), u"der Soldat");
}

TEST(ProtocolGenerator, LastCharacterTestKeepsItsPattern) {
    ScriptedRound r(ProtocolLanguage::CS, GameDifficulty::EASY, 1);
    // ".*[ň |ť]$": the blank and "|" count too, as the pattern stands.
    struct Case {
        const char16_t* text;
        bool expected;
    };
    // Only the last character counts: "ňa" holds a ň but ends in a, so it fails, and an empty text
    // has no last character to match.
    for (const Case& c : {Case{u"kůň", true}, Case{u"chuť", true}, Case{u"kos ", true}, Case{u"a|", true},
                          Case{u"kos", false}, Case{u"", false}, Case{u"ňa", false}})
        EXPECT_EQ(r.generator->changeLastCharacterInflection(c.text), c.expected) << ruv::String(c.text);
}

TEST(ProtocolGenerator, ABracketInAWordIsWrittenAsText) {
    ScriptedRound r(ProtocolLanguage::CS, GameDifficulty::EASY, 5);
    OverrideLookup lookup(r.lookup);
    // All easy objects get the bracketed word, so it makes no difference which of them the round
    // draws.
    for (const GameObjectType* t : LevelDefinition::getObjectsByDifficulty(GameDifficulty::EASY))
        lookup.texts[t->getTextPath().toUtf8()] = "[RED]x";
    // Prepare the round as usual, then write it through the lookup that breaks markup.
    r.setNewRound(0);
    // This round is filled by hand with the sentence choice and objects of the first, so that the
    // message can be written through lookup2.
    ScriptedRound again(ProtocolLanguage::CS, GameDifficulty::EASY, 5);
    OverrideLookup lookup2(again.lookup);
    lookup2.texts = lookup.texts;
    again.generator->setSentenceByObjectsCnt(r.objectsCnt, 0, again.random);
    // Just the template's own objects are taken over, without anything added behind them.
    again.objects = std::vector<const GameObjectType*>(r.objects.begin(), r.objects.begin() + r.objectsCnt);
    again.others = LevelDefinition::getObjectsByDifficulty(GameDifficulty::EASY);
    // One preposition for each place in the text, so the queue cannot run dry. All are FRONT, so
    // no BETWEEN brings in another object.
    for (int32_t i = 0; i < r.generator->getProtocolText()->getPrepositionsCount(); ++i)
        again.prepositions.push_back(&Preposition::FRONT);
    again.generator->clearData();
    const ruv::String text = again.generator->getProtocolMessage(lookup2);
    // In the markup "[[" stands for a plain bracket, so the word is shown as "[RED]x" and does not
    // turn the rest of the text red.
    EXPECT_TRUE(text.contains(u"[[RED]x")) << text.toUtf8();
    // Only the opening and closing colour tags remain as markup.
    const ruv::String body = text.substring(7, text.length() - 2).replace(u"[[", u"");
    // Taking out the doubled brackets leaves those that would open a tag: "[[RED]x" becomes
    // "RED]x", while a bare "[RED]x" would keep its bracket and fail.
    EXPECT_FALSE(body.contains(u"[")) << text.toUtf8();
    // The recorded texts must hold the doubled form as well, or they would no longer match what
    // the spans cut from the message.
    for (const auto& [type, texts] : again.generator->getObjectsText())
        for (const ruv::String& t : texts) EXPECT_TRUE(t.contains(u"[[RED]")) << t.toUtf8();
}

TEST(ProtocolGenerator, ColouringBySpansLeavesTheWordsOfOtherObjectsAlone) {
    // A round of the junk shop that names both the table and the chess table.
    for (int64_t seed = 1; seed < 3000; ++seed) {
        ScriptedRound r(ProtocolLanguage::CS, GameDifficulty::MEDIUM, seed);
        r.setNewRound(2);
        const auto& objects = r.objects;
        const bool both = std::count(objects.begin(), objects.end(), &GameObjectType::TABLE) &&
                          std::count(objects.begin(), objects.end(), &GameObjectType::CHESS_TABLE);
        if (!both) continue;
        const auto& spans = r.generator->getObjectsSpans();
        // false colours red and true green. The Czech name of the chess table contains the word
        // for the table, so colouring by searching for words would also paint part of the other
        // phrase; spans keep the two apart.
        const ruv::String coloured = PG::colourBySpans(
            r.protocolText, spans, {{&GameObjectType::TABLE, false}, {&GameObjectType::CHESS_TABLE, true}});
        SCOPED_TRACE(coloured.toUtf8());
        // Every chess table phrase stays whole inside green, every red phrase is the table's own.
        int red = 0, green = 0;
        // 5 is the length of "[RED]", and the next "[]" closes the colour, so inside is the phrase
        // alone. The search goes on from p + 1 and finds later phrases too.
        for (int32_t p = coloured.indexOf(u"[RED]"); p >= 0; p = coloured.indexOf(u"[RED]", p + 1)) {
            ++red;
            const int32_t end = coloured.indexOf(u"[]", p);
            const ruv::String inside = coloured.substring(p + 5, end).toLowerCase();
            EXPECT_FALSE(inside.contains(u"šachov"));
            // Two stems are accepted because the Czech noun changes its vowel: "stůl", but "stolu"
            // and "stolem".
            EXPECT_TRUE(inside.startsWith(u"stůl") || inside.startsWith(u"stol")) << inside.toUtf8();
        }
        for (int32_t p = coloured.indexOf(u"[GREEN]"); p >= 0; p = coloured.indexOf(u"[GREEN]", p + 1)) {
            ++green;
            const int32_t end = coloured.indexOf(u"[]", p);
            EXPECT_TRUE(coloured.substring(p + 7, end).toLowerCase().startsWith(u"šachov"));
        }
        // Without these two counts a text with no colour at all would pass, since both loops would
        // have nothing to check.
        EXPECT_GE(red, 1);
        EXPECT_GE(green, 1);
        // One suitable round is enough; running out of seeds is a failure.
        return;
    }
    FAIL() << "no round with both tables";
}

TEST(ProtocolGenerator, GermanSentenceListsOnlyReorderTheWords) {
    const auto& german = DEProtocolGenerator::DETextDescriptor();
    const auto& base = PG::CZSKTextDescriptor();
    for (const PG::ProtocolText* t : PG::ProtocolText::values()) {
        SCOPED_TRACE(t->name().toUtf8());
        // Both tables are indexed by the ordinal of the text, so their entries must follow the
        // order of ProtocolText::values().
        const auto& de = german[t->ordinal()];
        const auto& cz = base[t->ordinal()];
        ASSERT_EQ(de.getSentenceCnt(), cz.getSentenceCnt());
        ASSERT_EQ(de.getSentenceDescriptors().size(), cz.getSentenceDescriptors().size());
        for (size_t i = 0; i < cz.getSentenceDescriptors().size(); ++i) {
            // The first getSentenceCnt() sentences must stand at the same index in both languages.
            // Those after them may come in another order, so the German one is found by the
            // address of its sentence.
            const auto& a = cz.getSentenceDescriptors()[i];
            const auto& b = i < static_cast<size_t>(cz.getSentenceCnt())
                                ? de.getSentenceDescriptors()[i]
                                : *std::find_if(de.getSentenceDescriptors().begin(), de.getSentenceDescriptors().end(),
                                                [&](const auto& d) { return &d.getSentence() == &a.getSentence(); });
            ASSERT_EQ(&a.getSentence(), &b.getSentence());
            const auto& deTypes = DEProtocolGenerator::DESentenceDescriptor()[a.getSentence().ordinal()];
            // The same words about the same objects, and the same placements in the same order.
            std::multiset<std::pair<int, int32_t>> words[2];
            std::vector<std::pair<int32_t, int32_t>> placements[2];
            const std::vector<PG::TextType>* types[2] = {&a.getSentence().getTextTypes(), &deTypes};
            // Word types and indexes are parallel lists: entry j of one belongs to entry j of the
            // other. The German order needs its own types and its own indexes, and moving a word
            // in one list means moving it in both.
            const std::vector<int32_t>* index[2] = {&a.getDescriptorIndex(), &b.getDescriptorIndex()};
            for (int k = 0; k < 2; ++k)
                for (size_t j = 0; j < types[k]->size(); ++j) {
                    // A multiset forgets the order but counts repeats, so a moved word passes
                    // while a lost or doubled one does not.
                    words[k].emplace(static_cast<int>((*types[k])[j]), (*index[k])[j]);
                    // A placement is the index at the preposition together with the index of the
                    // word right after it, so a preposition must not be the last word of a
                    // sentence.
                    if ((*types[k])[j] == PG::TextType::Preposition) placements[k].emplace_back((*index[k])[j], (*index[k])[j + 1]);
                }
            EXPECT_EQ(words[0], words[1]) << a.getSentence().name();
            // Placements are compared in order because prepositions are taken from a queue. In
            // another order the same seed would give the languages different solutions.
            EXPECT_EQ(placements[0], placements[1]) << a.getSentence().name();
        }
    }
}

TEST(ProtocolGenerator, TwoObjectsOnOnePieceShareOneSentence) {
    // Slovak tells the plural verb apart: "sú", "ležia", "visia".
    int merged = 0, apart = 0;
    // Seeds are tried until both outcomes have been seen three times, so neither branch below can
    // stay untested.
    for (int64_t seed = 1; seed < 400 && (merged < 3 || apart < 3); ++seed) {
        ScriptedRound r(ProtocolLanguage::SK, GameDifficulty::MEDIUM, seed);
        r.setNewRound(0);
        if (r.generator->getProtocolText() != &PG::ProtocolText::TEXT_4_4) continue;
        // A2_FW_C_1 names objects 2 and 3, each on its piece.
        const auto* two = r.generator->getController().getPositionDescriptionByGameObjectType(*r.objects[2]);
        const auto* three = r.generator->getController().getPositionDescriptionByGameObjectType(*r.objects[3]);
        ASSERT_TRUE(two && three);
        ASSERT_EQ(two->size(), 1u);
        ASSERT_EQ(three->size(), 1u);
        // Each object has a single pair, so its first pair is its whole description. The same
        // reference address means that both stand on one piece.
        const bool same = &two->front().getObjectType() == &three->front().getObjectType();
        const auto& spans = r.generator->getObjectsSpans();
        // The result of the search is used at once, so this may be asked only for an object that
        // has a span in the text.
        auto spanOf = [&](const GameObjectType* o) {
            return *std::find_if(spans.begin(), spans.end(), [&](const auto& s) { return s.object == o; });
        };
        const auto s2 = spanOf(r.objects[2]), s3 = spanOf(r.objects[3]);
        const ruv::String after = r.protocolText.substring(s3.start + s3.length);
        SCOPED_TRACE(r.protocolText.toUtf8());
        if (same) {
            ++merged;
            // On one piece the sentence runs "X a Y sú na Z": the two phrases are joined by " a "
            // and one plural verb follows them.
            EXPECT_EQ(r.protocolText.substring(s2.start + s2.length, s3.start), u" a ");
            EXPECT_TRUE(after.startsWith(u" sú na ") || after.startsWith(u" ležia na ") || after.startsWith(u" visia na "));
        } else {
            ++apart;
            // On two pieces the verb is not repeated, so the second object is followed directly by
            // " na " and its own piece.
            EXPECT_TRUE(after.startsWith(u" na "));
        }
    }
    EXPECT_GE(merged, 3);
    EXPECT_GE(apart, 3);
}

TEST(ProtocolGenerator, VerbsAlternateAcrossTheText) {
    // Czech: "je"/"jsou" for the verb of being, "leží"/"visí" for the other.
    for (int64_t seed = 1; seed < 60; ++seed) {
        ScriptedRound r(ProtocolLanguage::CS, GameDifficulty::BONUS, seed);
        for (int32_t round = 0; round < 3; ++round) {
            r.setNewRound(round);
            int be = 0, other = 0;
            // The blanks around each searched verb keep "je" from being found inside a longer
            // word, and those added here do the same service at the ends of the text.
            const std::string text = " " + r.protocolText.toUtf8() + " ";
            for (const char* w : {" je ", " jsou "})
                for (size_t p = text.find(w); p != std::string::npos; p = text.find(w, p + 1)) ++be;
            for (const char* w : {" leží ", " visí "})
                for (size_t p = text.find(w); p != std::string::npos; p = text.find(w, p + 1)) ++other;
            // Verbs that take turns can differ in number by one at most: three verbs give 2 and 1.
            // The check after this one rules out a text with none, which would pass as 0 and 0.
            EXPECT_LE(std::abs(be - other), 1) << text;
            EXPECT_GT(be + other, 0);
        }
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_generator
