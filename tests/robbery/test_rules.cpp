// The robbery rules: for every row of the table and hundreds of seeds, a matcher of its
// own (plain lists of item, kind and colour, read from the rule's meaning) finds
// exactly the planned thieves in a series of packs, across the packs' boundaries.
// Also the planning, the sentence and the table's rotation.
#include "games/robbery/rules/GameRule.h"
#include "games/robbery/rules/GameRulesDefinition.h"
#include "games/robbery/rules/easy/EasyRules.h"
#include "games/robbery/rules/hard/HardRules.h"
#include "games/robbery/rules/medium/MediumRules.h"
#include "tests/robbery/RobberyFakes.h"
#include "tests/robbery/RobberyPlayRule.h"
#include "tests/support/TestShare.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/data/I18NBundle.h"
#include "tools/assetgen/GeneratedAssets.h"
#include "engine/data/Streams.h"
#include "engine/data/TextFormatter.h"
#include "engine/utils/lang/Throwable.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameDifficulty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <functional>
#include <set>

namespace test_rules {

namespace {

using namespace velmoria::robbery;
using velmoria::framework::VelmoriaRandom;
using velmoria::model::definitions::GameDifficulty;

using namespace robbery_rule_model;

// Every row over many seeds: each person of a series of packs is a thief exactly when
// the rule's meaning says so; an innocent who satisfies the rule would cost a child who
// follows it a heart. Seeds that break it are reported by row, with the first persons.
// A CI run plays a quarter of the seeds of every row, another quarter each run
// (tests/support/TestShare.h); the full sweep all of them.
TEST(RobberyRules, MeaningFindsExactlyThePlannedThieves) {
    // runShare picks which part of the seeds this run plays and inShare keeps the seeds of that
    // part. SCOPED_TRACE puts the share into a failure's output, so that a failing run can be
    // repeated with the same seeds.
    constexpr int64_t SEEDS = 100, SHARE_PARTS = 4;
    const int64_t share = velmoria::test::runShare();
    SCOPED_TRACE(velmoria::test::shareNote(share));
    robbery_test::NoPictures pictures;
    for (const GameRulesDefinition* row : GameRulesDefinition::values()) {
        // The difficulties are compared by address, since GameDifficulty::BONUS is one static
        // object. Bonus rows play six packs, the others three, so the boundary between two packs
        // is crossed five times or twice for each seed.
        const bool endless = &row->getDifficulty() == &GameDifficulty::BONUS;
        const int32_t packs = endless ? 6 : 3;
        // Seeds that break the meaning are gathered here and judged once after the loop, so one of
        // them does not hide the next. The ASSERT lines inside the loop work differently: a
        // failure there returns from the whole test, with the remaining rows unplayed.
        std::vector<std::string> broken;
        int64_t played = 0;
        for (int64_t seed = 1; seed <= SEEDS; ++seed) {
            if (!velmoria::test::inShare(seed, SHARE_PARTS, share)) continue;
            ++played;
            SCOPED_TRACE(row->name().toUtf8() + " seed " + std::to_string(seed));
            // The generator is seeded with seed * 7919. The trace above shows the plain seed,
            // while the entries in broken show the product: seed 3 appears there as 23757, the
            // number to hand to VelmoriaRandom when replaying a case by itself.
            VelmoriaRandom random(seed * 7919);
            ruv::Ref<GameRule> rule = row->getGameRuleInstance(random);
            ASSERT_NE(rule, nullptr);
            rule->generateCreatures(pictures, 25, 4);
            // The series joins the packs into one list, so person i of pack p stands at 25 * p +
            // i. Person 0 of the second pack is index 25 and has 24 and 23 directly before him,
            // which is how a rule's group is followed over a boundary.
            Series series;
            std::vector<bool> thieves;
            std::set<int32_t> firstThiefPositions;
            for (int32_t pack = 0; pack < packs; ++pack) {
                // The first pack already comes from generateCreatures, so only the later ones are
                // asked for here. The persons are fetched again after each generation and copied
                // into plain form before the next one.
                if (pack > 0) rule->generateNewCreaturesPack(pictures, 25);
                const auto& persons = rule->getCreatures();
                ASSERT_EQ(persons.size(), 25u);
                std::set<int32_t> thiefPositions;
                for (size_t i = 0; i < persons.size(); ++i) {
                    series.push_back(plain(*persons[i]));
                    thieves.push_back(persons[i]->isThief());
                    if (persons[i]->isThief()) thiefPositions.insert(static_cast<int32_t>(i));
                }
                // The positions are a set of indexes within the pack, so a size of 4 means exactly
                // four of the 25 persons are thieves. It also makes the dereference of begin()
                // below valid.
                ASSERT_EQ(thiefPositions.size(), 4u);
                if (pack == 0) firstThiefPositions = thiefPositions;
                // Every later pack must place its thieves at the same indexes as the first one.
                // Only the index inside the pack is compared, not what the persons wear.
                ASSERT_EQ(thiefPositions, firstThiefPositions) << "pack " << pack;
                // A thief needs the rest of his group before him. With a group size of 3 the
                // earliest index allowed is 2, which leaves 0 and 1 for the persons he follows;
                // the set is sorted, so checking its first element covers all four.
                ASSERT_GE(*thiefPositions.begin(), rule->getThiefGroupSize() - 1);
            }
            // The meaning is taken from the rule once all packs exist and is then asked about the
            // whole series. It sees only the plain items and an index; the planned thieves stay in
            // their own list until the comparison.
            const Meaning meaning = meaningOf(*rule);
            for (int32_t i = 0; i < static_cast<int32_t>(series.size()); ++i)
                if (meaning(series, i) != thieves[static_cast<size_t>(i)]) {
                    std::string who;
                    // Prints the person in question with up to two before him, thieves marked T.
                    // Person 30 shows 28 to 30, and person 0 only himself, because the start is
                    // held at 0.
                    for (int32_t j = std::max(0, i - 2); j <= i; ++j) {
                        who += "\n    [" + std::to_string(j) + (thieves[static_cast<size_t>(j)] ? " T]" : "]");
                        for (const Worn& w : series[static_cast<size_t>(j)]) who += " " + w.item + "/" + w.colour;
                    }
                    std::string plan;
                    // Adds the rule's plan to the report, each description prefixed with its
                    // offset: 0 is the thief, 1 the person directly before him. An offset the rule
                    // says nothing about gives a null descriptor and is left out.
                    for (int32_t o = 0; o < rule->getThiefGroupSize(); ++o)
                        if (auto* d = rule->getGlobalCreatureDescriptor(o))
                            for (const auto& x : d->getDescriptions()) plan += " " + std::to_string(o) + ":" + x.toString().toUtf8();
                    broken.push_back("seed " + std::to_string(seed * 7919) + " person " + std::to_string(i) +
                                     (thieves[static_cast<size_t>(i)] ? " (thief)" : " (innocent)") + plan + who);
                    // Only the first disagreement of a seed is recorded. One entry per seed is
                    // what makes broken.size() comparable with played in the message below.
                    break;
                }
        }
        std::string first;
        // At most five cases are printed for a row; the message still gives the full number of
        // seeds.
        for (size_t k = 0; k < std::min<size_t>(broken.size(), 5); ++k) first += "\n  " + broken[k];
        EXPECT_TRUE(broken.empty()) << row->name().toUtf8() << ": " << broken.size() << " of " << played
                                    << " seeds break the meaning" << first;
    }
}

TEST(RobberyRules, SameSeedGivesTheSamePersons) {
    robbery_test::NoPictures pictures;
    // Builds a generator and a rule from nothing and returns the text of the first two packs. Both
    // generateCreatures and generateNewCreaturesPack are therefore part of the comparison, and
    // nothing is carried from one call to the next.
    auto run = [&](int64_t seed) {
        VelmoriaRandom random(seed);
        auto rule = GameRulesDefinition::CC_1_CC.getGameRuleInstance(random);
        rule->generateCreatures(pictures, 25, 4);
        std::string all;
        for (const auto& p : rule->getCreatures()) all += p->toString().toUtf8();
        rule->generateNewCreaturesPack(pictures, 25);
        for (const auto& p : rule->getCreatures()) all += p->toString().toUtf8();
        return all;
    };
    EXPECT_EQ(run(5), run(5));
    // Without this check a generator that ignored its seed, or persons that all print alike, would
    // also pass the line above.
    EXPECT_NE(run(5), run(6));
}

TEST(RobberyRules, GroupsGetNumbersAndPositionsRespectTheGroupSize) {
    robbery_test::NoPictures pictures;
    VelmoriaRandom random(3);
    CCCCRule single(random);
    single.generateCreatures(pictures, 25, 4);
    std::set<int32_t> groups;
    for (const auto& p : single.getCreatures())
        if (p->isThief()) groups.insert(p->getGroupNumber());
    // Four thieves and four different numbers mean that each thief forms a group of his own,
    // counted from 1. The rule's own counter then stands one past the last number given, at 5.
    EXPECT_EQ(groups, (std::set<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(single.getGroupNumber(), 5);

    // Group size 3: draws 0, 1 and 2 all become position 2.
    std::map<int32_t, int32_t> counts;
    VelmoriaRandom draws(9);
    BC_1_BCRule wide(draws);
    // The null list means that no position is taken. If the draws are even, each of the 25 values
    // comes about 200 times in 5000, so position 2, which also collects 0 and 1, should come about
    // 600 times.
    for (int32_t i = 0; i < 5000; ++i) ++counts[wide.getThiefRandomPositionInInterval(2, 25, nullptr)];
    // Uses count() rather than the index operator, because indexing a map inserts the missing key.
    EXPECT_EQ(counts.count(0) + counts.count(1), 0u);
    for (int32_t p = 3; p < 25; ++p) EXPECT_GT(counts[2], counts[p]);
    std::vector<int32_t> all;
    for (int32_t p = 0; p < 25; ++p) all.push_back(p);
    // The list holds the positions that may no longer be drawn. With all 25 in it there is nothing
    // left to choose, and the answer is -1 rather than an exception.
    EXPECT_EQ(wide.getThiefRandomPositionInInterval(2, 25, &all), -1);
}

TEST(RobberyRules, DrawFailuresRaise) {
    VelmoriaRandom random(1);
    CCCCRule rule(random);
    CreatureDescriptor one;
    // A single description is the smallest creature that can still be drawn from once, but not
    // twice. Both failing calls below depend on this.
    one.addDescription(AttributeDescription(&AttributeColor::RED, std::nullopt, AttributeClass::forName(u"MShirtAttribute")));
    // Written as try and catch because the message is checked too, which EXPECT_THROW does not do.
    // ADD_FAILURE is reached only when the call returns normally.
    try {
        rule.getRandomCreatureDescriptionWithTwoAttributes(one);
        ADD_FAILURE();
    } catch (const ruv::StateError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Cannot select two different descriptions from creature description!");
    }
    // The second argument excludes descriptions from the draw. Here it excludes the only one the
    // creature has, so nothing remains.
    EXPECT_THROW(rule.getRandomAttributeDescriptionFromCreatureDescription(one, one.getDescriptions()), ruv::StateError);
    int32_t baits = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        // An empty result means that no bait was drawn this time, which is an ordinary outcome and
        // not a failure.
        auto bait = rule.getBaitCreatureDescriptionRandomly();
        if (bait) {
            ++baits;
            EXPECT_FALSE(bait->hasValidDescription());
        }
    }
    // About 600 of the 2000 draws should give a bait, and 500 to 700 are accepted. The spread of
    // such a count is near 20, so the bounds lie almost five spreads away, and the fixed seed
    // keeps the result the same from run to run.
    EXPECT_NEAR(baits / 2000.0, 0.3, 0.05);
}

// A thief who comes after a person in A keeps B once, however many packs follow.
TEST(RobberyRules, NegatedCompanionAddsItsItemOnce) {
    robbery_test::NoPictures pictures;
    for (int64_t seed = 1; seed <= 20; ++seed) {
        VelmoriaRandom random(seed);
        CC_0_notCC_0_TRule rule(random);
        rule.generateCreatures(pictures, 25, 4);
        // Together with generateCreatures this makes nine packs from one rule. An item added again
        // with each pack would pile up on the same special person and show in the count below.
        for (int32_t pack = 0; pack < 8; ++pack) rule.generateNewCreaturesPack(pictures, 25);
        const AttributeDescription& b = firstOf(rule.getT1CreatureDescriptorToBan());
        for (const auto& [position, special] : rule.getSpecialCreatures()) {
            int32_t count = 0;
            // Adds one for each description equal to the banned one. Zero is accepted as well, so
            // the check is about repetition and not about whether the item is present.
            for (const auto& d : special->getDescriptions()) count += d == b;
            EXPECT_LE(count, 1) << "seed " << seed << " position " << position;
        }
    }
}

TEST(RobberyRules, SentenceFillsPlaceholdersEndingsAndCapitals) {
    robbery_test::NoPictures pictures;
    robbery_test::MapTexts texts;
    VelmoriaRandom random(4);
    CCCCRule rule(random);
    rule.generateCreatures(pictures, 25, 4);
    // Each attribute class gets its own simple name as its text, under the key made of the fixed
    // prefix and the lower-case name. The expected sentence can then be built from the classes
    // without a language pack.
    for (const auto& t : AttributeClass::all())
        texts.texts[ruv::String(u"game_robbery_attribute_") + t->getSimpleName().toLowerCase()] = t->getSimpleName();
    // Colours are stored in lower case so that a capital at the start of the sentence can only
    // come from the BIG marker.
    for (const AttributeColor* c : AttributeColor::values()) texts.texts[c->getDescriptionResourceName()] = c->name().toLowerCase();
    // Fills nine endings, such as "-1m" and "-2f". The number and the gender stay readable in the
    // result, so an ending put in the wrong place makes a visible difference.
    for (const char* k : {"1", "2", "3"})
        for (const char* g : {"m", "f", "n"})
            texts.texts[ruv::String(std::string("constituent") + k + "_" + g)] = ruv::String(std::string("-") + k + g);
    // The two descriptions fill {0} to {3} as colour, item, colour, item, and give four endings
    // for the first four SFIX markers. The fifth SFIX has no ending left and the last BIG no
    // letter after it, so both are expected to stay in the text as they are.
    texts.texts[u"game_robbery_rule_cccc"] = u"<BIG>{0}<SFIX> {1}<SFIX> and {2}<SFIX> {3}<SFIX><SFIX> <BIG>";
    const auto& t = rule.getGlobalCreatureDescriptor(0)->getDescriptions();
    // e1 is the ending that follows a colour, e2 the one that follows an item's name. Both come
    // from the description itself, so the gender need not be known here.
    auto e1 = [&](const AttributeDescription& d) { return d.getAttributeConstituent()->getConstituent1(texts).toUtf8(); };
    auto e2 = [&](const AttributeDescription& d) { return d.getAttributeConstituent()->getConstituent2(texts).toUtf8(); };
    std::string colourA = t[0].getAttributeColor() ? t[0].getAttributeColor()->name().toLowerCase().toUtf8() : "";
    if (!colourA.empty()) colourA[0] = static_cast<char>(std::toupper(colourA[0]));
    const std::string colourB = t[1].getAttributeColor() ? t[1].getAttributeColor()->name().toLowerCase().toUtf8() : "";
    const std::string expected = colourA + e1(t[0]) + " " + t[0].getAttributeClass()->getSimpleName().toUtf8() + e2(t[0]) +
                                 " and " + colourB + e1(t[1]) + " " + t[1].getAttributeClass()->getSimpleName().toUtf8() +
                                 e2(t[1]) + "<SFIX> <BIG>";
    // The expected text begins with a capitalised colour, so it is compared only when the first
    // description has a colour.
    if (!colourA.empty()) {
        EXPECT_EQ(rule.getRuleMessageText(texts).toUtf8(), expected);
    }
}

// The texts of the generated pack's robbery bundle in one language.
class PackTexts : public TextSource {
public:
    explicit PackTexts(const char* language) {
        // Set before the bundle is created, and on the class rather than on one bundle, so it also
        // holds for bundles made later in the same process.
        ruv::data::I18NBundle::setExceptionOnMissingKey(true);
        bundle = ruv::data::I18NBundle::createBundle(Base(), ruv::data::Locale(ruv::String::fromUtf8(language)));
    }
    ruv::String getText(const ruv::String& key) override { return bundle->get(key); }
    ruv::String getFormattedText(const ruv::String& key, const std::vector<ruv::String>& a) override {
        // The strings are converted to the formatter's argument type, and the pattern is formatted
        // with the locale of the bundle that was loaded. The formatter's second argument is the
        // opposite of the bundle's simple-formatter setting.
        std::vector<ruv::data::FormatArg> args(a.begin(), a.end());
        return ruv::data::TextFormatter(bundle->getLocale(), !ruv::data::I18NBundle::getSimpleFormatter())
            .format(bundle->get(key), args);
    }

private:
    class Base : public ruv::data::I18NBundle::BaseFile {
    public:
        ruv::String name() const override { return ruv::String(u"robbery"); }
        ruv::String path() const override { return ruv::String(u"text/game/robbery/robbery"); }
        // Opens the sibling by name in the generated assets directory; path() plays no part in it.
        // The file is read as raw bytes and decoded as UTF-8, the second argument being ignored. A
        // file that cannot be opened raises an IOException, while an empty one gives an empty
        // text.
        ruv::Ref<ruv::data::Reader> reader(const ruv::String& sibling, const ruv::String&) const override {
            const std::string file = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/text/game/robbery/" + sibling.toUtf8();
            std::ifstream in(file, std::ios::binary);
            if (!in) throw ruv::IOException(ruv::String(u"File not found: ") + sibling);
            std::stringstream text;
            text << in.rdbuf();
            return ruv::make<ruv::data::StringReader>(ruv::String::fromUtf8(text.str()));
        }
    };
    ruv::Ref<ruv::data::I18NBundle> bundle;
};

// What a rule's sentence must say, read from the rule's meaning: every item it names
// with its colour, the colours it names alone, whether a person must not wear one, and
// how far before the thief the other persons walk.
struct SentenceFacts {
    std::vector<AttributeDescription> items, colours;
    bool negation = false;
    // The thief wears the same item as someone before him; the sentence asks for the same
    // colour only where the item has one (glasses have none: wearing them is all).
    bool sameItem = false, sameColour = false;
    std::set<int32_t> distances;  // places between the thief and another described person
    // The persons one and two places before him are both described: the sentence walks
    // back from one to the other ("directly after ..., who came directly after ...").
    bool chain() const { return distances.count(1) && distances.count(2); }
};

// Reads the facts in three steps: rules about wearing the same item return early, then the
// described persons are walked from the thief backwards, and last the bans are added. The bans
// need their own step because they are held outside the global descriptors.
SentenceFacts factsOf(const GameRule& rule) {
    SentenceFacts f;
    const GameRulesDefinition& row = rule.getGameRuleDefinition();
    // Sorts a description into the list that decides how it is looked for: as an item with its
    // colour, or as a colour alone.
    auto add = [&](const AttributeDescription& d, bool colourOnly) { (colourOnly ? f.colours : f.items).push_back(d); };
    const bool sameItem = dynamic_cast<const Bt_0_BtRule*>(&rule) || dynamic_cast<const BC_1_BCRule*>(&rule);
    if (sameItem) {
        f.sameItem = true;
        if (dynamic_cast<const BC_1_BCRule*>(&rule))
            f.sameColour = firstOf(rule.getGlobalCreatureDescriptor(0)).hasSpecificColor();
        // The other wearer is the first person of the group, so with a group size of 3 the
        // distance is 2.
        f.distances.insert(rule.getThiefGroupSize() - 1);
        return f;
    }
    const bool thiefColourOnly = &row == &GameRulesDefinition::CACA;
    for (int32_t offset = 0; offset < rule.getThiefGroupSize(); ++offset) {
        const CreatureDescriptor* d = rule.getGlobalCreatureDescriptor(offset);
        // A person the rule does not describe has no descriptor. He adds neither an item nor a
        // distance, though he still takes up a place.
        if (!d) continue;
        // Offset 0 is the thief himself, so only the persons before him count as a distance.
        if (offset > 0 && !d->getDescriptions().empty()) f.distances.insert(offset);
        for (size_t i = 0; i < d->getDescriptions().size(); ++i) {
            const AttributeDescription& x = d->getDescriptions()[i];
            // The rows where a description stands for its colour only: the second description in
            // CACC, and the person two places before the thief in CA_0_CC_0_T and CA_1_CC. The
            // rows are static objects, so comparing addresses is enough.
            const bool colourOnly = thiefColourOnly || (&row == &GameRulesDefinition::CACC && i == 1) ||
                                    (&row == &GameRulesDefinition::CA_0_CC_0_T && offset == 2) ||
                                    (&row == &GameRulesDefinition::CA_1_CC && offset == 2);
            add(x, colourOnly);
        }
    }
    // The three bans are separate checks, not alternatives, and add to what the walk above found.
    // The two T0 bans bring an item or a colour and the negation, but no distance.
    if (auto* r = dynamic_cast<const CCCCnotCCRule*>(&rule)) {
        add(*r->getT0AttributeDescriptionToBan(), false);
        f.negation = true;
    }
    if (auto* r = dynamic_cast<const CC_0_notCCRule*>(&rule)) {
        add(firstOf(r->getT0CreatureDescriptorToBan()), &row == &GameRulesDefinition::CC_1_notCA ||
                                                            &row == &GameRulesDefinition::CC_1_notCA_BONUS);
        f.negation = true;
    }
    if (auto* r = dynamic_cast<const CC_0_notCC_0_TRule*>(&rule)) {
        add(firstOf(r->getT1CreatureDescriptorToBan()), &row == &GameRulesDefinition::CC_0_notCA_0_T ||
                                                             &row == &GameRulesDefinition::CC_0_notCA_0_T_BONUS);
        f.negation = true;
        // This ban concerns the person directly before the thief, so distance 1 belongs to the
        // facts even when no descriptor stands at that offset. The set keeps it once if the walk
        // has already added it.
        f.distances.insert(1);
    }
    return f;
}

// The words are looked for as plain parts of the sentence, so a stem such as "barv" also matches
// longer forms of the word.
struct LanguageWords {
    const char* code;
    const char* dictionary;
    const char* negation;                // present exactly in the sentences of a negation
    std::map<int32_t, const char*> distance;  // places before the thief
    const char* something;               // a colour named alone
    const char* colour;                  // the word "colour"
};

// Every row's sentence for many seeds, in each language through the pack's bundle: it
// names each item of the rule with its colour, each colour named alone, a negation
// exactly where the rule has one, and each distance of the rule; nothing is left of the
// placeholders and markers; and the dictionaries know every word.
TEST(RobberyRules, EverySentenceStatesItsRuleInEachLanguage) {
    const LanguageWords languages[] = {
        {"cs", "cs_CZ", "nemá", {{1, "přímo"}, {2, "dvě místa"}, {3, "tři místa"}}, "něco ", "barv"},
        {"sk", "sk_SK", "nemá", {{1, "hneď"}, {2, "dve miesta"}, {3, "tri miesta"}}, "niečo ", "farb"},
        {"de", "de_DE", "nicht", {{1, "direkt"}, {2, "zwei Plätze"}, {3, "drei Plätze"}}, "etwas ", "Farbe"},
    };
    // The shell's exit status is 0 only when the program is found. Without it the spelling part is
    // left out and the other checks still run.
    const bool hunspell = std::system("command -v hunspell >/dev/null 2>&1") == 0;
    robbery_test::NoPictures pictures;
    for (const LanguageWords& language : languages) {
        PackTexts texts(language.code);
        std::string all;
        for (const GameRulesDefinition* row : GameRulesDefinition::values()) {
            for (int64_t seed = 1; seed <= 40; ++seed) {
                VelmoriaRandom random(seed * 104729);
                ruv::Ref<GameRule> rule = row->getGameRuleInstance(random);
                ASSERT_NE(rule, nullptr);
                // A small pack with one thief is enough, since only the sentence is read here and
                // the persons are not examined.
                rule->generateCreatures(pictures, 10, 1);
                const std::string sentence = rule->getRuleMessageText(texts).toUtf8();
                SCOPED_TRACE(std::string(language.code) + " " + row->name().toUtf8() + " seed " + std::to_string(seed) +
                             ": " + sentence);
                all += sentence + "\n";
                // Besides placeholders and markers this catches double blanks and blanks before a
                // comma or full stop, the traces that an empty colour or ending would leave.
                for (const char* leftover : {"{", "}", "<SFIX>", "<BIG>", "  ", " ,", " ."})
                    EXPECT_EQ(sentence.find(leftover), std::string::npos) << leftover;
                // Must come before the next two checks, which read the first and last character.
                ASSERT_FALSE(sentence.empty());
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(sentence[0])) || sentence.rfind("Z", 0) == 0);
                EXPECT_EQ(sentence.back(), '.');
                const SentenceFacts facts = factsOf(*rule);
                for (const AttributeDescription& item : facts.items) {
                    const std::string name = GameRule::getAttributeName(texts, item, false).toUtf8();
                    const std::string colour = GameRule::getAttributeColorName(texts, item).toUtf8();
                    // An item without a colour is looked for by its name alone; otherwise a blank
                    // at the end of the phrase would have to match too.
                    const std::string phrase = colour.empty() ? name : name + " " + colour;
                    EXPECT_NE(sentence.find(phrase), std::string::npos) << "names " << phrase;
                }
                for (const AttributeDescription& c : facts.colours) {
                    const std::string colour = GameRule::getAttributeColorName(texts, c).toUtf8();
                    EXPECT_NE(sentence.find(colour), std::string::npos) << "names the colour " << colour;
                }
                // Compares two truth values, so it fails both when a negation is missing and when
                // one appears in a rule that has none.
                EXPECT_EQ(sentence.find(language.negation) != std::string::npos, facts.negation) << "negation";
                if (facts.sameItem) {
                    EXPECT_EQ(sentence.find(language.colour) != std::string::npos, facts.sameColour) << "the same colour";
                }
                auto count = [&](const std::string& words) {
                    size_t n = 0;
                    for (size_t at = sentence.find(words); at != std::string::npos; at = sentence.find(words, at + 1)) ++n;
                    return n;
                };
                // With distances 1 and 2 the sentence walks back step by step, so Czech must say
                // "přímo" twice and "dvě místa" not at all. Without a chain, distance 2 alone
                // requires "dvě místa" and forbids the words for 1 and 3.
                if (facts.chain()) {
                    EXPECT_EQ(count(language.distance.at(1)), 2u) << "directly after, twice";
                    EXPECT_EQ(count(language.distance.at(2)), 0u);
                } else {
                    for (const auto& [places, words] : language.distance)
                        EXPECT_EQ(count(words) > 0, facts.distances.count(places) > 0) << words;
                }
            }
        }
        if (!hunspell) continue;
        const std::string input = ::testing::TempDir() + "robbery_sentences_" + language.code + ".txt";
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before hunspell reads it.
        std::ofstream(input) << all;
        // With -l hunspell prints only the words it does not know, one to a line.
        const std::string command = std::string("hunspell -d ") + language.dictionary + " -l < '" + input + "'";
        std::string unknown;
        if (FILE* out = ::popen(command.c_str(), "r")) {
            // A line longer than the buffer arrives in pieces, which are simply appended; the text
            // is split into lines only afterwards.
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, out)) unknown += buffer;
            ::pclose(out);
        }
        std::remove(input.c_str());
        // The same word can occur in many sentences. The set reports it once, in sorted order.
        std::set<std::string> words;
        std::stringstream lines(unknown);
        for (std::string w; std::getline(lines, w);)
            if (!w.empty()) words.insert(w);
        std::string list;
        for (const std::string& w : words) list += w + " ";
        EXPECT_TRUE(words.empty()) << language.code << " words the dictionary does not know: " << list;
    }
}

TEST(RobberyRuleTable, NextRuleWalksEachDifficulty) {
    struct Case {
        const GameDifficulty* difficulty;
        const char16_t* stored;  // null: none stored
        const GameRulesDefinition* expected;
    };
    // Each stored value is the id of the row played last, and the answer is the next row of that
    // difficulty. For EASY, "0" leads to CACC, while "6" is its last row and leads back to CCCC.
    // TUTORIAL has no rows, so the answer is null.
    const Case cases[] = {
        {&GameDifficulty::MEDIUM, nullptr, &GameRulesDefinition::CC_0_CC_0_T},
        {&GameDifficulty::MEDIUM, u"13", &GameRulesDefinition::CC_0_CC_0_T},
        {&GameDifficulty::EASY, u"0", &GameRulesDefinition::CACC},
        {&GameDifficulty::EASY, u"6", &GameRulesDefinition::CCCC},
        {&GameDifficulty::BONUS, u"28", &GameRulesDefinition::CC_1_notCA_BONUS},
        {&GameDifficulty::BONUS, u"21", &GameRulesDefinition::CC_1_notCA_BONUS},
        {&GameDifficulty::BONUS, u"5", &GameRulesDefinition::CC_1_notCA_BONUS},
        {&GameDifficulty::HARD, u"14", &GameRulesDefinition::Bb_1_Bb},
        // Stored values that are no row of the difficulty start it again.
        {&GameDifficulty::EASY, u"x", &GameRulesDefinition::CCCC},
        {&GameDifficulty::EASY, u"-5", &GameRulesDefinition::CCCC},
        {&GameDifficulty::EASY, u"29", &GameRulesDefinition::CCCC},
        {&GameDifficulty::EASY, u"99999999999", &GameRulesDefinition::CCCC},
        {&GameDifficulty::HARD, u"3", &GameRulesDefinition::Bt_1_Bt},
        {&GameDifficulty::TUTORIAL, u"3", nullptr},
    };
    // A case without a stored value passes an empty string, which must start the difficulty from
    // its first row.
    for (const Case& c : cases)
        EXPECT_EQ(GameRulesDefinition::getNextGameRuleForDifficulty(*c.difficulty, c.stored ? ruv::String(c.stored) : ruv::String()),
                  c.expected)
            << c.difficulty->name().toUtf8() << " " << (c.stored ? ruv::String(c.stored).toUtf8() : "none");
    // Bonus rows make the hard rule and share its sentence.
    VelmoriaRandom random(1);
    EXPECT_EQ(&GameRulesDefinition::CC_2_CC_BONUS.getGameRuleInstance(random)->getGameRuleDefinition(),
              &GameRulesDefinition::CC_2_CC);
    int32_t id = 0;
    // The ids run from 0 without gaps in the order of values(). Since the stored text is such an
    // id, moving or inserting a row changes which rule a stored value refers to.
    for (const GameRulesDefinition* row : GameRulesDefinition::values()) EXPECT_EQ(row->getId(), id++);
}

TEST(RobberyRuleTable, DifficultySettings) {
    using D = RobberyDifficultyDefinition;
    const D* bonus = D::getRobberyDifficultyDefinitionForGameDifficulty(GameDifficulty::BONUS);
    // An ASSERT, because the pointer is used in the lines that follow.
    ASSERT_EQ(bonus, &D::BONUS);
    EXPECT_EQ(&bonus->getReusesDifficulty(), &GameDifficulty::HARD);
    EXPECT_TRUE(bonus->isEndlessGeneration());
    EXPECT_EQ(bonus->getForcedEndCreaturesValue(), 105);
    EXPECT_EQ(bonus->getForcedEndThievsValue(), 4);
    for (const D* row : {&D::EASY, &D::MEDIUM, &D::HARD}) {
        // Outside the bonus a difficulty uses its own rules, so both getters must return the same
        // object; the bonus above points to HARD instead.
        EXPECT_EQ(&row->getReusesDifficulty(), &row->getGameDifficulty());
        EXPECT_FALSE(row->isEndlessGeneration());
        EXPECT_EQ(row->getForcedEndCreaturesValue(), 49);
        EXPECT_EQ(row->getForcedEndThievsValue(), 1);
    }
    EXPECT_EQ(D::getRobberyDifficultyDefinitionForGameDifficulty(GameDifficulty::TUTORIAL), nullptr);
    using velmoria::model::definitions::DifficultyDefinition;
    // getMaxCreatures returns text rather than a number, so the endless bonus can answer "inf"
    // where EASY gives "50".
    EXPECT_EQ(D::getMaxCreatures(&DifficultyDefinition::BONUS).toUtf8(), "inf");
    EXPECT_EQ(D::getMaxCreatures(&DifficultyDefinition::EASY).toUtf8(), "50");
}

}  // namespace

}  // namespace test_rules
