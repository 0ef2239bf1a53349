#pragma once
// The four puzzle tables, one per difficulty, each in four levels (round n draws from
// level n + 1). Medium, hard and bonus rows hold their puzzle literally; easy rows
// hold a pattern over instruments drawn once per process.

#include "games/safe/SafeSequence.h"
#include "engine/utils/lang/Enum.h"

#include <mutex>

namespace velmoria::safe {

// What the four tables share: rows named LVL_<level>_<letter>, the level lists and
// the sequences made from them.
template <class Table>
class SafeLevelTable : public ruv::Enum<Table>, public SafeLevelDefinition {
public:
    using Rows = std::vector<const Table*>;
    // The level (1 to 4) of the row, read from its name.
    int32_t getLevel() const { return this->name().charAt(4) - u'0'; }
    static Rows getSequencesForLevel(int32_t level) {
        Rows rows;
        for (const Table* row : Table::values())
            if (row->getLevel() == level) rows.push_back(row);
        return rows;
    }
    static Rows getSequencesForFirstLevel() { return getSequencesForLevel(1); }
    static Rows getSequencesForSecondLevel() { return getSequencesForLevel(2); }
    static Rows getSequencesForThirdLevel() { return getSequencesForLevel(3); }
    static Rows getSequencesForFourthLevel() { return getSequencesForLevel(4); }
    static std::vector<ruv::Ref<SafeSequence>> makeListOfSequences(const Rows& rows) {
        std::vector<ruv::Ref<SafeSequence>> list;
        for (const Table* row : rows) {
            // Named locals: the options are shuffled in the constructor, after the rest.
            Sounds sequence = row->getSoundSequence();
            Sounds toSequence = row->getSoundsToSequence();
            Sounds options = row->getSoundsToLights();
            list.push_back(ruv::make<SafeSequence>(std::move(sequence), std::move(toSequence), options,
                                                   row->getExpectedSound(), row->getPlayAgainFirstXSounds()));
        }
        return list;
    }
    static std::vector<std::vector<ruv::Ref<SafeSequence>>> makeArrayOfListOfSequences() {
        std::vector<std::vector<ruv::Ref<SafeSequence>>> levels;
        for (int32_t level = 1; level <= 4; ++level) levels.push_back(makeListOfSequences(getSequencesForLevel(level)));
        return levels;
    }

protected:
    explicit SafeLevelTable(const char16_t* name) : ruv::Enum<Table>(name) {}
};

// A puzzle written out: the sequence, the expected sound and the options as texts of
// numbers ("15") and capitals ("Q"); the sounds to sequence are the distinct sounds of
// the sequence and the expected sound, in order of first use. Read on first use: the
// sound rows live in another file, whose statics may not exist yet.
class LiteralSafeLevel {
public:
    struct Parsed {
        Sounds sequence, soundsToSequence, options;
        const SafeSounds* expected = nullptr;
    };
    LiteralSafeLevel(const char* sequence, const char* expected, const char* options)
        : sequenceText_(sequence), expectedText_(expected), optionsText_(options) {}
    const Parsed& get() const;

private:
    const char *sequenceText_, *expectedText_, *optionsText_;
    mutable std::once_flag parsedOnce_;
    mutable Parsed parsed_;
};

template <class Table>
class SafeLiteralLevelTable : public SafeLevelTable<Table> {
public:
    Sounds getSoundSequence() const override { return row_.get().sequence; }
    Sounds getSoundsToSequence() const override { return row_.get().soundsToSequence; }
    Sounds getSoundsToLights() const override { return row_.get().options; }
    const SafeSounds* getExpectedSound() const override { return row_.get().expected; }
    int32_t getPlayAgainFirstXSounds() const override { return 0; }

protected:
    SafeLiteralLevelTable(const char16_t* name, const char* sequence, const char* expected, const char* options)
        : SafeLevelTable<Table>(name), row_(sequence, expected, options) {}

private:
    LiteralSafeLevel row_;
};

class SafeEasyLevelDefinition : public SafeLevelTable<SafeEasyLevelDefinition> {
public:
    static const SafeEasyLevelDefinition LVL_1_A, LVL_1_B, LVL_1_C, LVL_1_D, LVL_1_E, LVL_1_F;
    static const SafeEasyLevelDefinition LVL_2_A, LVL_2_B, LVL_2_C, LVL_2_D, LVL_2_E, LVL_2_F;
    static const SafeEasyLevelDefinition LVL_3_A, LVL_3_B, LVL_3_C, LVL_3_D, LVL_3_E, LVL_3_F, LVL_3_G, LVL_3_H,
        LVL_3_I;
    static const SafeEasyLevelDefinition LVL_4_A, LVL_4_B, LVL_4_C, LVL_4_D, LVL_4_E, LVL_4_F, LVL_4_G;

    Sounds getSoundSequence() const override;
    Sounds getSoundsToSequence() const override;
    Sounds getSoundsToLights() const override { return getSoundsToSequence(); }
    const SafeSounds* getExpectedSound() const override;
    int32_t getPlayAgainFirstXSounds() const override { return playAgainFirstXSounds_; }
    // The 14 instruments in this row's random order (drawn on first use).
    const Sounds& getRandomPossibleSounds() const;
    const std::vector<int32_t>& getPattern() const noexcept { return soundSequence_; }
    static Sounds shakeSounds(const Sounds& sounds) { return SafeSequence::shakeSounds(sounds); }

private:
    SafeEasyLevelDefinition(const char16_t* name, std::vector<int32_t> soundSequence, int32_t playAgainFirstXSounds,
                            int32_t expected, int32_t numberOfSoundsInSequence)
        : SafeLevelTable(name), soundSequence_(std::move(soundSequence)),
          playAgainFirstXSounds_(playAgainFirstXSounds), expected_(expected),
          numberOfSoundsInSequence_(numberOfSoundsInSequence) {}
    std::vector<int32_t> soundSequence_;
    int32_t playAgainFirstXSounds_, expected_, numberOfSoundsInSequence_;
    mutable std::once_flag drawn_;
    mutable Sounds randomPossibleSounds_;
};

class SafeMediumLevelDefinition : public SafeLiteralLevelTable<SafeMediumLevelDefinition> {
public:
    static const SafeMediumLevelDefinition LVL_1_A, LVL_1_B, LVL_1_C, LVL_1_D, LVL_1_E, LVL_1_F, LVL_1_G, LVL_1_H;
    static const SafeMediumLevelDefinition LVL_2_A, LVL_2_B, LVL_2_C, LVL_2_D, LVL_2_E, LVL_2_F, LVL_2_G, LVL_2_H,
        LVL_2_I, LVL_2_J;
    static const SafeMediumLevelDefinition LVL_3_A, LVL_3_B, LVL_3_C, LVL_3_D, LVL_3_E, LVL_3_F, LVL_3_G, LVL_3_H;
    static const SafeMediumLevelDefinition LVL_4_A, LVL_4_B, LVL_4_C, LVL_4_D, LVL_4_E, LVL_4_F, LVL_4_G, LVL_4_H;

private:
    using SafeLiteralLevelTable::SafeLiteralLevelTable;
};

class SafeHardLevelDefinition : public SafeLiteralLevelTable<SafeHardLevelDefinition> {
public:
    static const SafeHardLevelDefinition LVL_1_A, LVL_1_B, LVL_1_C, LVL_1_D, LVL_1_E, LVL_1_F;
    static const SafeHardLevelDefinition LVL_2_A, LVL_2_B, LVL_2_C, LVL_2_D, LVL_2_E, LVL_2_F;
    static const SafeHardLevelDefinition LVL_3_A, LVL_3_B, LVL_3_C, LVL_3_D, LVL_3_E, LVL_3_F;
    static const SafeHardLevelDefinition LVL_4_A, LVL_4_B, LVL_4_C, LVL_4_D, LVL_4_E, LVL_4_F;

private:
    using SafeLiteralLevelTable::SafeLiteralLevelTable;
};

class SafeBonusLevelDefinition : public SafeLiteralLevelTable<SafeBonusLevelDefinition> {
public:
    static const SafeBonusLevelDefinition LVL_1_A, LVL_1_B, LVL_1_C, LVL_1_D, LVL_1_E, LVL_1_F, LVL_1_G, LVL_1_H;
    static const SafeBonusLevelDefinition LVL_2_A, LVL_2_B, LVL_2_C, LVL_2_D, LVL_2_E, LVL_2_F, LVL_2_G, LVL_2_H;
    static const SafeBonusLevelDefinition LVL_3_A, LVL_3_B, LVL_3_C, LVL_3_D, LVL_3_E, LVL_3_F, LVL_3_G, LVL_3_H;
    static const SafeBonusLevelDefinition LVL_4_A, LVL_4_B, LVL_4_C, LVL_4_D, LVL_4_E, LVL_4_F, LVL_4_G, LVL_4_H;

private:
    using SafeLiteralLevelTable::SafeLiteralLevelTable;
};

}  // namespace velmoria::safe
