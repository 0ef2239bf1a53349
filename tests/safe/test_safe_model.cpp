// The safe's puzzles against an independent pattern solver (SafePatternModel.h): what the
// game plays of every row, over many option orders, must have exactly one option that
// continues it (easy, medium, hard), or exactly one that breaks it (bonus).
#include "app/model/definitions/GameDifficulty.h"
#include "games/safe/SafeDifficulty.h"
#include "games/safe/SafeLevelDefinitions.h"
#include "games/safe/SafeSounds.h"
#include "tests/safe/SafePatternModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test_safe_model {

using namespace velmoria::safe;
using namespace velmoria::test::safe_model;
using velmoria::model::definitions::GameDifficulty;

// Reads the token from the sound's name alone, not from its ordinal or table row, so the solver
// shares none of the game's own bookkeeping.
Tok tokenOf(const SafeSounds* s) { return readCaption(s->getSoundName().toUtf8()); }

// Gives one token per entry in the same order, silences included, so an index into the result is
// also an index into the sounds.
Seq tokensOf(const Sounds& sounds) {
    Seq out;
    for (const SafeSounds* s : sounds) out.push_back(tokenOf(s));
    return out;
}

// What the child hears: the sequence, then its first sounds again when the puzzle asks.
Seq heard(const SafeSequence& sequence) {
    Seq out = tokensOf(sequence.getGeneratedSoundSequence());
    const auto again = static_cast<size_t>(sequence.getPlayAgainFirstXSounds());
    // Bounded by the sequence's own size, since out grows while it is being read. A sequence of a,
    // b and a pause with a count of 2 becomes a b _ a b, and a count of 0 adds nothing.
    for (size_t i = 0; i < again && i < sequence.getGeneratedSoundSequence().size(); ++i) out.push_back(out[i]);
    return out;
}

// Splits on single spaces. Two spaces in a row would hand an empty word to readCaption, so the
// case strings below use exactly one.
Seq parse(const std::string& line) {
    Seq out;
    size_t at = 0;
    while (at < line.size()) {
        // After the last word find returns npos, which min turns into the line's length. For "2 4
        // 6" the last word starts at 4 and ends at 5, then at becomes 6 and the loop stops.
        const size_t end = std::min(line.find(' ', at), line.size());
        const std::string word = line.substr(at, end - at);
        out.push_back(word == "_" ? Tok{Kind::Pause, 0, ""} : readCaption(word));
        at = end + 1;
    }
    return out;
}

// The solver on puzzles of its own, so a fault in it shows apart from the tables.
TEST(SafeModel, TheSolverContinuesAndJudgesPlainPatterns) {
    struct Case {
        const char* sequence;
        const char* next;  // "" where no pattern continues it
    };
    // Letters count by their place in the alphabet, so kinds can mix: in "C A B 3 1" the letters
    // stand for 3 1 2, spelled again as numbers, hence 2. In "1 A 2 B B 3 C C" each number tells
    // how often its letter follows, so a third C is due.
    const Case cases[] = {
        {"2 4 6", "8"},
        {"Z Y X", "W"},
        {"3 5 7", "9"},
        {"K K L L", "M"},
        {"1 2 4 5 7", "8"},
        {"2 7 2 8 2", "9"},
        {"5 A 6 B 7", "C"},
        {"1 1 C 2 2 E 3 3", "G"},
        {"C A B 3 1", "2"},
        {"12 10 8 H F", "D"},
        {"1 A 2 B B 3 C C", "C"},
        {"bell drum _ bell drum _ bell", "drum"},
        {"bell bell drum _ bell bell bell drum _ bell bell bell", "bell"},
        {"4 9 1 7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        const std::vector<Tok> next = continuations(parse(c.sequence));
        if (std::string(c.next).empty()) {
            EXPECT_TRUE(next.empty()) << text(next);
            continue;
        }
        // Stops the test unless there is exactly one answer, because the next line reads next[0].
        ASSERT_EQ(next.size(), 1u) << text(next);
        EXPECT_EQ(next[0].text(), c.next);
    }
    struct Whole {
        const char* sequence;
        bool holds;
    };
    // Each row that fails is a row that holds with one entry changed, such as 3 turned into 5 in
    // "1 A 2 B 3 C 4 D", which is the kind of flaw the bonus test looks for.
    const Whole wholes[] = {
        {"1 A 2 B 3 C 4 D", true},  {"1 A 2 B 5 C 4 D", false}, {"3 1 2 C A B", true},
        {"3 1 2 C A D", false},     {"A B 5 C D 6 E F", true},  {"A B 5 C G 6 E F", false},
        {"10 8 6 4 2", true},       {"10 8 7 4 2", false},
    };
    for (const Whole& w : wholes) EXPECT_EQ(holds(parse(w.sequence)), w.holds) << w.sequence;
}

// Easy, medium and hard: of the options exactly the expected sound continues what is heard.
TEST(SafeModel, EveryRowHasOneOptionThatContinuesIt) {
    // Holds a table's builder rather than its result, so that the sequences are built anew under
    // every seed.
    struct Table {
        const char* name;
        std::vector<std::vector<ruv::Ref<SafeSequence>>> (*make)();
    };
    const Table tables[] = {
        {"easy", &SafeEasyLevelDefinition::makeArrayOfListOfSequences},
        {"medium", &SafeMediumLevelDefinition::makeArrayOfListOfSequences},
        {"hard", &SafeHardLevelDefinition::makeArrayOfListOfSequences},
    };
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // The seed has to be set before the tables are built, so that the draws made while
        // building follow it and the seed printed with a failure reproduces it.
        SafeRandom::fix(seed);
        for (const Table& table : tables) {
            const auto levels = table.make();
            for (size_t level = 0; level < levels.size(); ++level)
                for (size_t row = 0; row < levels[level].size(); ++row) {
                    const SafeSequence& sequence = *levels[level][row];
                    const Seq played = heard(sequence);
                    const std::vector<Tok> next = continuations(played);
                    // Options are matched by token and not by pointer, so two options with the
                    // same caption would count twice and fail the check for exactly one.
                    std::vector<std::string> continuing;
                    for (const SafeSounds* option : sequence.getSoundsToLights())
                        if (std::find(next.begin(), next.end(), tokenOf(option)) != next.end())
                            continuing.push_back(tokenOf(option).text());
                    const std::string where = std::string(table.name) + " level " + std::to_string(level + 1) + " row " +
                                              std::to_string(row) + ": " + text(played) + " -> " +
                                              tokenOf(sequence.getExpected()).text() + " (seed " +
                                              std::to_string(seed) + ", the solver: " + text(next) + ")";
                    ASSERT_EQ(continuing.size(), 1u) << where;
                    EXPECT_EQ(continuing[0], tokenOf(sequence.getExpected()).text()) << where;
                }
        }
    }
    // Lifts the fixed seed, which is shared state that would otherwise carry over into the tests
    // that run after this one.
    SafeRandom::fix(std::nullopt);
}

// Bonus: the sequence as played breaks every pattern, and of the options exactly the
// expected sound, put right, lets one hold.
TEST(SafeModel, EveryBonusRowHasOneOptionThatBreaksIt) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SafeRandom::fix(seed);
        const auto levels = SafeBonusLevelDefinition::makeArrayOfListOfSequences();
        for (size_t level = 0; level < levels.size(); ++level)
            for (const auto& sequence : levels[level]) {
                const Seq played = heard(*sequence);
                const std::string where = "level " + std::to_string(level + 1) + ": " + text(played) + " (seed " +
                                          std::to_string(seed) + ")";
                // Only an EXPECT, so the options of a sequence that wrongly holds are still
                // examined.
                EXPECT_FALSE(holds(played)) << where;
                std::vector<std::string> breaking;
                for (const SafeSounds* option : sequence->getSoundsToLights()) {
                    const Tok o = tokenOf(option);
                    // The option must occur exactly once, as only one place is replaced below.
                    // This also guarantees that the find on the next line succeeds and gives a
                    // valid index.
                    ASSERT_EQ(std::count(played.begin(), played.end(), o), 1) << where << " option " << o.text();
                    const size_t at = static_cast<size_t>(std::find(played.begin(), played.end(), o) - played.begin());
                    // Tries up to 52 replacements at the option's place, numbers and then letters
                    // from 1 to 26, and stops at the first that works. With "1 A 2 B 5 C 4 D" and
                    // the option 5, the number 3 mends the sequence.
                    bool mends = false;
                    for (const Kind kind : {Kind::Number, Kind::Letter})
                        for (int v = 1; v <= 26 && !mends; ++v) {
                            Seq put = played;
                            put[at] = Tok{kind, v, ""};
                            // Putting the same token back does not count as mending.
                            mends = !(put[at] == o) && holds(put);
                        }
                    if (mends) breaking.push_back(o.text());
                }
                ASSERT_EQ(breaking.size(), 1u) << where;
                EXPECT_EQ(breaking[0], tokenOf(sequence->getExpected()).text()) << where;
            }
    }
    SafeRandom::fix(std::nullopt);
}

// The rounds the game draws are the table's: every draw of every round is solved alike.
TEST(SafeModel, EveryDrawnRoundIsSolvable) {
    // Bonus is left out because its expected sound breaks the pattern instead of continuing it.
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD})
        for (int32_t round = 0; round < 4; ++round)
            for (uint64_t seed = 1; seed <= 30; ++seed) {
                SafeRandom::fix(seed);
                const auto sequence = SafeDifficulty::getGeneratedSequence(*d, round);
                const std::vector<Tok> next = continuations(heard(*sequence));
                // Asks only that the expected sound is among the continuations. That no other
                // option continues the row is checked on the full tables above.
                EXPECT_NE(std::find(next.begin(), next.end(), tokenOf(sequence->getExpected())), next.end())
                    << d->name().toUtf8() << " round " << round << ": " << text(heard(*sequence));
            }
    SafeRandom::fix(std::nullopt);
}

}  // namespace test_safe_model
