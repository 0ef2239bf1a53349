// The sound rows and the four puzzle tables checked against their invariants: every
// row's expected sound among its distinct options, the sounds to sequence exactly the
// distinct sounds of sequence and answer, bonus options taken from the sequence,
// pauses and repeats only on easy, the row counts per level, and the 71 x 3 paths.
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/VelmoriaSettings.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeDifficulty.h"
#include "games/safe/SafeLevelDefinitions.h"
#include "games/safe/SafeSounds.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace test_safe_tables {

using namespace velmoria::safe;
using velmoria::shell::VelmoriaSettings;
using ruv::String;

// Compares addresses, which is enough because every sound is a single shared object of SafeSounds.
bool contains(const Sounds& list, const SafeSounds* sound) {
    return std::find(list.begin(), list.end(), sound) != list.end();
}

// One row of any of the four tables under a common shape, so that a single loop can check them
// all. The definition is borrowed from the table's values() and is not owned here.
struct RowView {
    String table, row;
    int32_t level;
    const SafeLevelDefinition* definition;
};

// Appends the rows in the order of values(). The check of the row letters further down depends on
// that order.
template <class Table>
void collect(std::vector<RowView>& rows, const char16_t* table) {
    for (const Table* row : Table::values()) rows.push_back({table, row->name(), row->getLevel(), row});
}

std::vector<RowView> allRows() {
    std::vector<RowView> rows;
    collect<SafeEasyLevelDefinition>(rows, u"easy");
    collect<SafeMediumLevelDefinition>(rows, u"medium");
    collect<SafeHardLevelDefinition>(rows, u"hard");
    collect<SafeBonusLevelDefinition>(rows, u"bonus");
    return rows;
}

TEST(SafeTables, EveryRowKeepsThePuzzleInvariants) {
    const auto rows = allRows();
    // The total of the row counts listed in the next test: 28 easy, 34 medium, 24 hard and 32
    // bonus.
    ASSERT_EQ(rows.size(), 118u);
    for (const RowView& r : rows) {
        SCOPED_TRACE(r.table.toUtf8() + " " + r.row.toUtf8());
        const SafeLevelDefinition& d = *r.definition;
        const Sounds sequence = d.getSoundSequence();
        const Sounds toSequence = d.getSoundsToSequence();
        const Sounds options = d.getSoundsToLights();
        const SafeSounds* expected = d.getExpectedSound();
        // Stops on a null answer, which would otherwise enter the set of distinct sounds below as
        // if it were a sound.
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(contains(options, expected));
        // A repeated option would make the set smaller than the list.
        EXPECT_EQ(std::set<const SafeSounds*>(options.begin(), options.end()).size(), options.size());
        // Distinct sounds of the sequence (pauses aside) and the answer, each once.
        std::set<const SafeSounds*> distinct;
        // For easy row LVL_1_A the sequence is two instruments and a pause and the answer is the
        // first instrument, which leaves two distinct sounds.
        for (const SafeSounds* s : sequence)
            if (s != &SafeSounds::SILENCE) distinct.insert(s);
        distinct.insert(expected);
        EXPECT_EQ(std::set<const SafeSounds*>(toSequence.begin(), toSequence.end()), distinct);
        // The set comparison above cannot see a sound listed twice, so the size is compared as
        // well.
        EXPECT_EQ(toSequence.size(), distinct.size());
        EXPECT_FALSE(contains(toSequence, &SafeSounds::SILENCE));
        EXPECT_FALSE(contains(options, &SafeSounds::SILENCE));
        if (r.table != u"easy") {
            EXPECT_FALSE(contains(sequence, &SafeSounds::SILENCE));
            EXPECT_EQ(d.getPlayAgainFirstXSounds(), 0);
        } else {
            // Compares two truth values: easy levels 1 to 3 must replay some first sounds, and
            // level 4 must replay none.
            EXPECT_EQ(d.getPlayAgainFirstXSounds() > 0, r.level < 4);
        }
        if (r.table == u"bonus") {
            // The answer of a bonus row is a sound already in the sequence that is out of place,
            // so every option has to come from there too.
            for (const SafeSounds* o : options) EXPECT_TRUE(contains(sequence, o));
        }
    }
}

TEST(SafeTables, OptionCountsAndRowsPerLevel) {
    struct Case {
        const char16_t* table;
        int32_t level, rows, options;
    };
    const Case cases[] = {
        {u"easy", 1, 6, 2},   {u"easy", 2, 6, 2},   {u"easy", 3, 9, 3},   {u"easy", 4, 7, 3},
        {u"medium", 1, 8, 3}, {u"medium", 2, 10, 3}, {u"medium", 3, 8, 4}, {u"medium", 4, 8, 4},
        {u"hard", 1, 6, 2},   {u"hard", 2, 6, 3},   {u"hard", 3, 6, 3},   {u"hard", 4, 6, 4},
        {u"bonus", 1, 8, 2},  {u"bonus", 2, 8, 3},  {u"bonus", 3, 8, 3},  {u"bonus", 4, 8, 4},
    };
    const auto rows = allRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.table).toUtf8() + " level " + std::to_string(c.level));
        int32_t count = 0;
        // Starts again at A for every table and level.
        char16_t letter = u'A';
        for (const RowView& r : rows) {
            if (r.table != c.table || r.level != c.level) continue;
            ++count;
            // In a name such as LVL_3_H the character at index 6 is the row letter. The expected
            // letter moves on once per matching row, so a gap, a duplicate or a swapped pair of
            // rows fails here.
            EXPECT_EQ(r.row.charAt(6), letter++) << "letters run from A without gaps";
            EXPECT_EQ(static_cast<int32_t>(r.definition->getSoundsToLights().size()), c.options);
        }
        EXPECT_EQ(count, c.rows);
    }
    // The built lists are indexed by level minus one, so index 1 is level 2 with its ten rows.
    const auto medium = SafeMediumLevelDefinition::makeArrayOfListOfSequences();
    ASSERT_EQ(medium.size(), 4u);
    EXPECT_EQ(medium[1].size(), 10u);
}

TEST(SafeTables, MediumThreeFiveSevenExpectsNine) {
    EXPECT_EQ(SafeMediumLevelDefinition::LVL_3_H.getExpectedSound(), &SafeSounds::NINE);
    // The answer must also be offered among the options, or the player could not choose it.
    EXPECT_TRUE(contains(SafeMediumLevelDefinition::LVL_3_H.getSoundsToLights(), &SafeSounds::NINE));
}

TEST(SafeTables, EasyRowsDrawTheirInstruments) {
    const auto& row = SafeEasyLevelDefinition::LVL_1_A;
    // Kept as a reference, so that the address comparison at the end looks at the row's own list
    // and not at a copy.
    const Sounds& instruments = row.getRandomPossibleSounds();
    ASSERT_EQ(instruments.size(), 14u);
    EXPECT_EQ(std::set<const SafeSounds*>(instruments.begin(), instruments.end()).size(), 14u);
    // Together with the size and the distinctness above, this makes the list a reordering of all
    // the instruments, with no number, letter or silence among them.
    for (const SafeSounds* s : instruments) EXPECT_LT(s->ordinal(), SafeSounds::INSTRUMENT_COUNT);
    EXPECT_EQ(row.getSoundSequence(), (Sounds{instruments[0], instruments[1], &SafeSounds::SILENCE}));
    EXPECT_EQ(row.getExpectedSound(), instruments[0]);
    const Sounds options = row.getSoundsToLights();
    // Compared as sets, so the order in which the row lists its options does not matter.
    EXPECT_EQ(std::set<const SafeSounds*>(options.begin(), options.end()),
              (std::set<const SafeSounds*>{instruments[0], instruments[1]}));
    // Drawn once: asked again, the same instruments.
    EXPECT_EQ(&row.getRandomPossibleSounds(), &instruments);
    EXPECT_EQ(row.getRandomPossibleSounds(), instruments);
}

TEST(SafeTables, ShuffleKeepsTheSoundsAndLeavesTheGivenArray) {
    // The two smallest inputs: nothing to shuffle stays empty, and a single sound stays as it is.
    EXPECT_TRUE(SafeSequence::shakeSounds({}).empty());
    EXPECT_EQ(SafeSequence::shakeSounds({&SafeSounds::A}), Sounds{&SafeSounds::A});
    // A copy taken before any shuffling, against which the row is compared again after the loop.
    const Sounds authored = SafeMediumLevelDefinition::LVL_3_A.getSoundsToLights();
    std::set<Sounds> orders;
    // With a fixed seed the 200 draws are the same on every run, so the count of orders below
    // cannot fail by chance now and then.
    SafeRandom::fix(7);
    for (int i = 0; i < 200; ++i) {
        Sounds shaken = SafeSequence::shakeSounds(authored);
        // Multisets ignore the order but keep the counts, so a lost or doubled sound is noticed.
        EXPECT_EQ(std::multiset<const SafeSounds*>(shaken.begin(), shaken.end()),
                  std::multiset<const SafeSounds*>(authored.begin(), authored.end()));
        orders.insert(shaken);
    }
    SafeRandom::fix(std::nullopt);
    // Four different sounds have 4 x 3 x 2 x 1 = 24 orders.
    EXPECT_EQ(orders.size(), 24u) << "every order of four occurs";
    EXPECT_EQ(SafeMediumLevelDefinition::LVL_3_A.getSoundsToLights(), authored);
    SafeSequence sequence({&SafeSounds::ONE}, {&SafeSounds::ONE}, authored, &SafeSounds::SEVEN, 0);
    // The search goes through the second list given to the constructor. SILENCE is not in it and
    // gives -1, while ONE is its first entry and gives 0.
    EXPECT_EQ(sequence.findSoundPositionInSoundsToSequence(&SafeSounds::SILENCE), -1);
    EXPECT_EQ(sequence.findSoundPositionInSoundsToSequence(&SafeSounds::ONE), 0);
}

TEST(SafeSounds, RowsAndPathsFollowTheirGroups) {
    // The ordinals run in blocks: instruments 0 to 13, numbers 14 to 43, letters 44 to 69 and
    // SILENCE at 70. tokenOf below relies on this order, so moving a row breaks more than this
    // test.
    ASSERT_EQ(SafeSounds::values().size(), 71u);
    EXPECT_EQ(SafeSounds::HI_HAT.getSoundName(), u"hi-hat");
    // Instruments have one path for every language, while numbers and letters have a folder per
    // language.
    EXPECT_EQ(SafeSounds::HI_HAT.getSoundPathDE(), u"common/sfx/hi-hat.mp3");
    EXPECT_EQ(SafeSounds::BELL.getSoundPathSK(), u"common/sfx/bell.mp3");
    EXPECT_EQ(SafeSounds::FIVETEEN.getSoundName(), u"15");
    EXPECT_EQ(SafeSounds::FIVETEEN.getSoundPathSK(), u"common/sfx/numbers/sk/15.mp3");
    EXPECT_EQ(SafeSounds::Q.getSoundPathDE(), u"common/sfx/alphabet/de/q.mp3");
    EXPECT_EQ(SafeSounds::Q.getSoundName(), u"Q");
    EXPECT_EQ(SafeSounds::SILENCE.getSoundName(), u"    ");
    EXPECT_EQ(SafeSounds::SILENCE.ordinal(), 70);
    EXPECT_EQ(SafeSounds::ONE.ordinal(), 14);
    EXPECT_EQ(SafeSounds::A.ordinal(), 44);
    // Within one language every path names one row.
    for (auto column : {&SafeSounds::getSoundPathCS, &SafeSounds::getSoundPathSK, &SafeSounds::getSoundPathDE}) {
        // A new set for each language, because the instruments' paths are the same in all of them
        // and would collide in a shared one.
        std::set<std::string> paths;
        for (const SafeSounds* s : SafeSounds::values()) paths.insert((s->*column)().toUtf8());
        EXPECT_EQ(paths.size(), 71u);
    }
}

TEST(SafeSounds, PathFollowsTheInterfaceLanguageAtEveryCall) {
    velmoria::test::ScreenHost::get();  // the settings
    auto settings = VelmoriaSettings::getInstance();
    ASSERT_TRUE(settings);
    // The settings are shared with other tests, so the present locale is remembered and put back
    // at the end. It may be null, and then there is nothing to restore.
    const auto* before = settings->getLocaleDefinition();
    settings->setLocale(VelmoriaSettings::LocaleDefinition::sk_SK);
    EXPECT_EQ(SafeSounds::A.getSoundPath(), u"common/sfx/alphabet/sk/a.mp3");
    settings->setLocale(VelmoriaSettings::LocaleDefinition::de_DE);
    EXPECT_EQ(SafeSounds::TWENTYONE.getSoundPath(), u"common/sfx/numbers/de/21.mp3");
    EXPECT_EQ(SafeSounds::TWENTYONE.getResource(), u"common/sfx/numbers/de/21.mp3");
    settings->setLocale(VelmoriaSettings::LocaleDefinition::cs_CZ);
    EXPECT_EQ(SafeSounds::TWENTYONE.getSoundPath(), u"common/sfx/numbers/cs/21.mp3");
    // A locale without a column of paths throws instead of falling back to another language.
    EXPECT_THROW(SafeSounds::LocaleSafeSounds::getSoundPathByLocale(ruv::data::Locale(u"en", u"US"), SafeSounds::A),
                 ruv::RuntimeError);
    // EXPECT_THROW cannot look at the message, so the call is made a second time to read it. That
    // it throws at all is already checked above.
    try {
        SafeSounds::LocaleSafeSounds::getSoundPathByLocale(ruv::data::Locale(u"en", u"US"), SafeSounds::A);
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(e.getMessage(), u"Couldn't get a sound path for A in locale en_US");
    }
    if (before) settings->setLocale(*before);
}

using velmoria::model::definitions::GameDifficulty;

TEST(SafeDifficulties, RowsKeepTheirMechanicsAndDrawFromTheRoundsLevel) {
    velmoria::test::ScreenHost::get();
    const auto& hard = SafeDifficulty::getSafeDifficultyForGameDifficulty(GameDifficulty::HARD);
    // Compares addresses: the lookup must return the shared row itself and not a copy of it.
    EXPECT_EQ(&hard, &SafeDifficulty::HARD);
    EXPECT_EQ(hard.getMechanics(), SafeDifficulty::HARD.getMechanics());
    EXPECT_NE(hard.getMechanics(), SafeDifficulty::EASY.getMechanics());
    struct Case {
        const GameDifficulty* difficulty;
        int32_t round;
        size_t count;
    };
    // Rounds count from 0 and levels from 1, so easy round 2 draws from level 3 with its 9 rows,
    // and medium round 1 from level 2 with its 10.
    const Case cases[] = {{&GameDifficulty::EASY, 2, 9}, {&GameDifficulty::MEDIUM, 1, 10},
                          {&GameDifficulty::HARD, 3, 6}, {&GameDifficulty::BONUS, 3, 8}};
    for (const Case& c : cases) {
        const auto& levels = SafeDifficulty::getSafeDifficultyForGameDifficulty(*c.difficulty).getArrayListOfSafeSequences();
        ASSERT_EQ(levels.size(), 4u);
        const auto& list = levels[static_cast<size_t>(c.round)];
        EXPECT_EQ(list.size(), c.count);
        // The draw is random, so it is repeated to give a row from a wrong level a chance to show.
        for (int i = 0; i < 20; ++i) {
            auto drawn = SafeDifficulty::getGeneratedSequence(*c.difficulty, c.round);
            EXPECT_NE(std::find(list.begin(), list.end(), drawn), list.end()) << "a shared object of the level";
        }
    }
    EXPECT_THROW(SafeDifficulty::getSafeDifficultyForGameDifficulty(GameDifficulty::TUTORIAL), ruv::ArgumentError);
    EXPECT_THROW(SafeDifficulty::getGeneratedSequence(GameDifficulty::TUTORIAL, 0), ruv::ArgumentError);
    // The whole list must be this one line, so the plain lookup just before throws without logging
    // and only getGeneratedSequence reports the error.
    EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{"[error] getGeneratedSequence: Undefined safe difficulty!"});
    // Round 4 is one past the last of the four levels.
    EXPECT_THROW(SafeDifficulty::getGeneratedSequence(GameDifficulty::EASY, 4), ruv::IndexError);
}

// The bonus puzzles read as patterns of letters and numbers, a letter standing for its
// place in the alphabet. Level 1: two interleaved runs, one of letters and one of
// numbers, each counting by one; level 2: a run of six with a run of two of the other
// kind at the third and sixth places; level 3: four of one kind spelled again as four of
// the other; level 4: two interleaved runs, one counting by one and one by two.
namespace {

// One entry of a bonus row: a number with its value, or a letter with its place in the alphabet,
// so that A is 1.
struct Token {
    bool letter;
    int32_t value;
};

// True when the entries at the given places are all of one kind and one of the steps fits between
// every pair of neighbours. Passing 1 and -1 lets a run rise or fall but not turn: 1 2 3 4 and 4 3
// 2 1 pass, 1 2 1 2 does not.
bool arithmetic(const std::vector<Token>& t, std::initializer_list<size_t> at, std::initializer_list<int32_t> steps) {
    std::vector<size_t> positions(at);
    for (size_t i = 1; i < positions.size(); ++i)
        if (t[positions[i]].letter != t[positions[0]].letter) return false;
    for (int32_t step : steps) {
        bool all = true;
        for (size_t i = 1; i < positions.size(); ++i) all = all && t[positions[i]].value - t[positions[i - 1]].value == step;
        if (all) return true;
    }
    return false;
}

bool patternHolds(int32_t level, const std::vector<Token>& t) {
    // The cases below index up to 7, so any other length is turned away first.
    if (t.size() != 8) return false;
    switch (level) {
        case 1:
            return t[0].letter != t[1].letter && arithmetic(t, {0, 2, 4, 6}, {1, -1}) && arithmetic(t, {1, 3, 5, 7}, {1, -1});
        case 2:
            // The run of two sits at indexes 2 and 5, and the run of six takes the rest. In A B 5
            // C D 6 E F these are 5 6 and A to F.
            return t[2].letter != t[0].letter && arithmetic(t, {2, 5}, {1, -1}) &&
                   arithmetic(t, {0, 1, 3, 4, 6, 7}, {1, -1});
        case 3:
            // Entry i and entry i + 4 must have equal values and different kinds, as in 3 1 2 4 C
            // A B D. Comparing with entry 0 keeps the first half to one kind, and so the second
            // half to the other.
            for (size_t i = 0; i < 4; ++i)
                if (t[i].letter == t[i + 4].letter || t[i].value != t[i + 4].value || t[i].letter != t[0].letter) return false;
            return true;
        case 4: {
            if (t[0].letter == t[1].letter) return false;
            const bool evenByOne = arithmetic(t, {0, 2, 4, 6}, {1, -1}), oddByOne = arithmetic(t, {1, 3, 5, 7}, {1, -1});
            const bool evenByTwo = arithmetic(t, {0, 2, 4, 6}, {2, -2}), oddByTwo = arithmetic(t, {1, 3, 5, 7}, {2, -2});
            // One run must count by one and the other by two, whichever comes first. 1 A 2 C 3 E 4
            // G holds, while two runs that both count by one do not.
            return (evenByOne && oddByTwo) || (evenByTwo && oddByOne);
        }
        default:
            // An unknown level matches no pattern, so a row with one would fail below for having
            // no restoring option.
            return false;
    }
}

// Works from the ordinal, unlike the solver that reads captions. ONE at 14 gives 0 and so the
// number 1; A at 44 gives 30 and so the letter 1. It is meant for numbers and letters only: an
// instrument would become a number below 1, and SILENCE a letter 27.
Token tokenOf(const SafeSounds* s) {
    const int32_t o = s->ordinal() - SafeSounds::INSTRUMENT_COUNT;
    return o >= 30 ? Token{true, o - 30 + 1} : Token{false, o + 1};
}

}  // namespace

// Every bonus row breaks its level's pattern at exactly one place, and of the options
// only the answer can be replaced so that the pattern holds again.
TEST(SafeTables, EveryBonusRowHasExactlyOneOptionThatRestoresItsPattern) {
    for (const SafeBonusLevelDefinition* row : SafeBonusLevelDefinition::values()) {
        SCOPED_TRACE(row->name().toUtf8());
        const Sounds sequence = row->getSoundSequence();
        std::vector<Token> tokens;
        for (const SafeSounds* s : sequence) tokens.push_back(tokenOf(s));
        // patternHolds rejects other lengths outright, so without this check a row of the wrong
        // size would pass the next line for the wrong reason.
        ASSERT_EQ(tokens.size(), 8u);
        EXPECT_FALSE(patternHolds(row->getLevel(), tokens)) << "the row as shown breaks its pattern";
        std::vector<const SafeSounds*> restoring;
        for (const SafeSounds* option : row->getSoundsToLights()) {
            // As only one place is changed below, an option heard twice would leave open which of
            // the two is meant.
            ASSERT_EQ(std::count(sequence.begin(), sequence.end(), option), 1) << option->name().toUtf8();
            const size_t at = static_cast<size_t>(std::find(sequence.begin(), sequence.end(), option) - sequence.begin());
            bool restores = false;
            // Changes only the value and keeps the kind. On level 1, 1 A 2 B 5 C 4 D is restored
            // by turning 5 into 3. Changing the 4 instead cannot help, since the numbers would
            // still jump from 2 to 5.
            for (int32_t v = 1; v <= 26 && !restores; ++v) {
                std::vector<Token> changed = tokens;
                changed[at].value = v;
                restores = v != tokens[at].value && patternHolds(row->getLevel(), changed);
            }
            if (restores) restoring.push_back(option);
        }
        // Stops here unless exactly one option is left, because the next line reads the first
        // entry.
        ASSERT_EQ(restoring.size(), 1u) << "options restoring the pattern";
        EXPECT_EQ(restoring[0], row->getExpectedSound());
    }
}

}  // namespace test_safe_tables
