/*
 * Turns level rows into the sounds that a round plays, offers and expects, and holds the four
 * tables of rows. Easy rows are lists of small numbers that are laid over a random draw of
 * instruments, so the pattern is fixed but its sounds are not. The other three tables name their
 * sounds in text, in the form that parseSounds reads for LiteralSafeLevel. Both kinds do their
 * work at the first request and keep the result under a once flag, so that the sequence, the
 * options and the answer of a row stay in step over later calls.
 */
#include "games/safe/SafeLevelDefinitions.h"

#include "games/safe/SafeSounds.h"

#include <algorithm>
#include <string>

namespace velmoria::safe {

namespace {

// Splits the text at blanks and looks up one sound per token: "A 10 C" gives the letter A, the
// number 10 and the letter C. Doubled blanks do no harm, and an empty text gives an empty list.
Sounds parseSounds(const char* text) {
    Sounds sounds;
    std::string token;
    // Works on token and sounds by reference and empties the token once it is stored, so the next
    // one starts afresh. With no token gathered it does nothing, which is what lets blanks repeat.
    auto flush = [&] {
        if (token.empty()) return;
        // The first character alone decides: from A to Z it is the whole key, so a letter token
        // must be one character long. Everything else goes to std::stoi, which throws its own
        // std::invalid_argument when no number can be read, before the check below is reached.
        const SafeSounds* sound = token[0] >= 'A' && token[0] <= 'Z' ? SafeSounds::letter(static_cast<char16_t>(token[0]))
                                                                      : SafeSounds::number(std::stoi(token));
        // Both lookups report an unknown sound as null. Throwing here keeps null pointers out of
        // the lists, whose users can then follow each entry unchecked.
        if (!sound) throw ruv::ArgumentError(ruv::String(u"Unknown sound ") + ruv::String(token.c_str()));
        sounds.push_back(sound);
        token.clear();
    };
    // Only the blank separates tokens; a tab or a comma would become part of one.
    for (const char* c = text; *c; ++c) {
        if (*c == ' ') flush();
        else token += *c;
    }
    // The last token has no blank after it. Without this call "A B C" would lose its C.
    flush();
    return sounds;
}

}  // namespace

// Hands out the stored result by reference, so repeated calls cost no parsing and see the same
// lists.
const LiteralSafeLevel::Parsed& LiteralSafeLevel::get() const {
    // Parsing waits for the first call because the rows are static objects, and statics of
    // different source files have no fixed order of construction: a lookup in a constructor could
    // come before the sounds exist. Threads that arrive together wait for the one that parses. If
    // parsing throws, the flag stays open and the next call tries again.
    std::call_once(parsedOnce_, [this] {
        parsed_.sequence = parseSounds(sequenceText_);
        parsed_.options = parseSounds(optionsText_);
        // Only the first sound of the text counts as the answer; an empty text makes at throw
        // std::out_of_range.
        parsed_.expected = parseSounds(expectedText_).at(0);
        Sounds all = parsed_.sequence;
        // The answer joins the copy so that it is listed even when the sequence lacks it: "A B C"
        // with the answer D gives A B C D.
        all.push_back(parsed_.expected);
        // Keeps each sound once, in order of first appearance: "1 2 1 3 1 4" with the answer 1
        // gives 1 2 3 4. Sounds are compared by address, which relies on the lookups returning the
        // same object for the same key.
        for (const SafeSounds* sound : all)
            if (std::find(parsed_.soundsToSequence.begin(), parsed_.soundsToSequence.end(), sound) ==
                parsed_.soundsToSequence.end())
                parsed_.soundsToSequence.push_back(sound);
    });
    return parsed_;
}

// Draws the instruments once per row and keeps that order. The sequence, the list of sounds and
// the answer all index into it, so a fresh draw between two of those calls would make the answer
// belong to other sounds than the ones played.
const Sounds& SafeEasyLevelDefinition::getRandomPossibleSounds() const {
    std::call_once(drawn_, [this] {
        Sounds instruments;
        // Takes ordinals 0 to INSTRUMENT_COUNT - 1 only, so a new instrument must be placed within
        // that range to be drawn.
        for (const SafeSounds* sound : SafeSounds::values())
            if (sound->ordinal() < SafeSounds::INSTRUMENT_COUNT) instruments.push_back(sound);
        randomPossibleSounds_ = shakeSounds(instruments);
    });
    return randomPossibleSounds_;
}

// Replaces the numbers of the row by drawn sounds: 0 is silence and k is the instrument at index k
// - 1. With a draw of x, y, z the list 1 2 0 becomes x, y, silence. A number beyond the draw makes
// at throw.
Sounds SafeEasyLevelDefinition::getSoundSequence() const {
    const Sounds& instruments = getRandomPossibleSounds();
    Sounds sequence;
    for (int32_t k : soundSequence_)
        sequence.push_back(k == 0 ? &SafeSounds::SILENCE : instruments.at(static_cast<size_t>(k - 1)));
    return sequence;
}

// Returns the first instruments of the draw, without the silence. This matches the sequence only
// if a row uses the numbers from 1 up without gaps. The count is not checked here, so it must not
// exceed the number of instruments.
Sounds SafeEasyLevelDefinition::getSoundsToSequence() const {
    const Sounds& instruments = getRandomPossibleSounds();
    return Sounds(instruments.begin(), instruments.begin() + numberOfSoundsInSequence_);
}

// Counts from 1 like the sequence, so silence cannot be an answer: a 0 would turn into a huge
// index and make at throw.
const SafeSounds* SafeEasyLevelDefinition::getExpectedSound() const {
    return getRandomPossibleSounds().at(static_cast<size_t>(expected_ - 1));
}

// The rows, each table's in one block and in ordinal order.
// SafeEasyLevelDefinition
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_1_A{u"LVL_1_A", {1, 2, 0}, 2, 1, 2};
// The numbers are places in the draw, not fixed sounds: 1 1 2 2 0 plays the first instrument
// twice, the second twice, then a silence.
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_1_B{u"LVL_1_B", {1, 1, 2, 2, 0}, 1, 1, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_1_C{u"LVL_1_C", {1, 2, 0}, 1, 2, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_1_D{u"LVL_1_D", {1, 1, 2, 2, 0}, 3, 2, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_1_E{u"LVL_1_E", {1, 1, 2, 2, 0}, 2, 2, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_1_F{u"LVL_1_F", {1, 1, 2, 2, 0}, 4, 1, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_2_A{u"LVL_2_A", {1, 2, 2, 0}, 2, 2, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_2_B{u"LVL_2_B", {1, 2, 1, 0}, 2, 1, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_2_C{u"LVL_2_C", {1, 1, 2, 0}, 2, 2, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_2_D{u"LVL_2_D", {1, 2, 2, 0}, 3, 1, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_2_E{u"LVL_2_E", {1, 2, 1, 0}, 3, 1, 2};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_2_F{u"LVL_2_F", {1, 1, 2, 0}, 3, 1, 2};
// From here on the patterns use three instruments, and the last value of the row rises to 3 with
// them. It equals the highest number in the braces in each easy row, as getSoundsToSequence needs.
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_A{u"LVL_3_A", {1, 2, 3, 1, 0}, 1, 2, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_B{u"LVL_3_B", {1, 2, 3, 1, 0}, 2, 3, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_C{u"LVL_3_C", {1, 2, 3, 1, 0}, 3, 1, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_D{u"LVL_3_D", {1, 2, 2, 3, 0}, 1, 2, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_E{u"LVL_3_E", {1, 2, 2, 3, 0}, 2, 2, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_F{u"LVL_3_F", {1, 2, 2, 3, 0}, 3, 3, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_G{u"LVL_3_G", {1, 1, 2, 3, 0}, 1, 1, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_H{u"LVL_3_H", {1, 1, 2, 3, 0}, 2, 2, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_3_I{u"LVL_3_I", {1, 1, 2, 3, 0}, 3, 3, 3};
// These rows write several groups out, parted by silence, and break off inside the last one. Here
// 1 2 3 is followed by 1 1 2 2 3, so a second 3 completes the doubling.
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_4_A{u"LVL_4_A", {1, 2, 3, 0, 1, 1, 2, 2, 3}, 0, 3, 3};
// The run of 2s grows from two to three, and the last group stops after three of them, so a fourth
// 2 is due before any 3.
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_4_B{u"LVL_4_B", {1, 2, 2, 3, 0, 1, 2, 2, 2, 3, 0, 1, 2, 2, 2}, 0, 2, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_4_C{u"LVL_4_C", {1, 1, 2, 3, 0, 1, 1, 1, 2, 3, 0, 1, 1, 1}, 0, 1, 3};
// The 1s shrink from three to two to one while the 2s grow from one to two, so after the single 1
// a 2 must follow.
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_4_D{u"LVL_4_D", {1, 1, 1, 2, 3, 0, 1, 1, 2, 2, 3, 0, 1}, 0, 2, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_4_E{u"LVL_4_E", {1, 1, 1, 2, 3, 0, 1, 1, 2, 2, 3, 0, 1, 2, 2, 2}, 0, 3, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_4_F{u"LVL_4_F", {1, 2, 3, 0, 1, 2, 3, 3, 0, 1, 2, 3, 3}, 0, 3, 3};
const SafeEasyLevelDefinition SafeEasyLevelDefinition::LVL_4_G{u"LVL_4_G", {1, 1, 1, 2, 2, 2, 3, 0, 1, 1, 2, 2, 3, 0, 1, 2}, 0, 3, 3};
// SafeMediumLevelDefinition
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_A{u"LVL_1_A", "A B C", "D", "A C D"};
// The third text is the answer and the fourth the options. The answer must appear among the
// options, or the round could not be won.
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_B{u"LVL_1_B", "1 2 3", "4", "1 3 4"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_C{u"LVL_1_C", "D E F", "G", "G B H"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_D{u"LVL_1_D", "7 8 9", "10", "10 1 9"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_E{u"LVL_1_E", "5 4 3 2", "1", "1 6 2"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_F{u"LVL_1_F", "E D C B", "A", "A E F"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_G{u"LVL_1_G", "I J K", "L", "M N L"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_1_H{u"LVL_1_H", "4 5 6", "7", "2 7 8"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_A{u"LVL_2_A", "A A B B", "C", "C A E"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_B{u"LVL_2_B", "1 1 2 2", "3", "2 3 5"};
// Each second sound is 1 and the others count up 2 3 4, so after the 4 comes 1 again.
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_C{u"LVL_2_C", "1 2 1 3 1 4", "1", "1 5 6"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_D{u"LVL_2_D", "A B A C A", "D", "A D E"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_E{u"LVL_2_E", "3 3 2 2 1", "1", "1 2 3"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_F{u"LVL_2_F", "E E D D C", "C", "B C E"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_G{u"LVL_2_G", "X X Y Y Z", "Z", "A X Z"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_H{u"LVL_2_H", "5 5 6 6 7", "7", "4 7 8"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_I{u"LVL_2_I", "8 8 9 9 10", "10", "1 10 7"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_2_J{u"LVL_2_J", "K K L L M", "M", "M N J"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_A{u"LVL_3_A", "1 3 5", "7", "2 6 7 8"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_B{u"LVL_3_B", "A C E", "G", "B F G H"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_C{u"LVL_3_C", "2 4 6", "8", "2 6 10 8"};
// Two numbers are taken and one is left out: 3, 6 and then 9 are missing, so 10 follows 8.
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_D{u"LVL_3_D", "1 2 4 5 7 8", "10", "8 9 10 1"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_E{u"LVL_3_E", "A B D E G H", "J", "I J H A"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_F{u"LVL_3_F", "B D F", "H", "G H E C"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_G{u"LVL_3_G", "K M O", "Q", "P Q N R"};
// "3 5 7" continues with 9, which is among the options.
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_3_H{u"LVL_3_H", "3 5 7", "9", "9 6 8 10"};
// Two countdowns are interleaved, 10 9 8 and 5 4, and the next turn belongs to the second, which
// gives 3.
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_A{u"LVL_4_A", "10 5 9 4 8", "3", "3 7 4 5"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_B{u"LVL_4_B", "A Z B Y C", "X", "D X W B"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_C{u"LVL_4_C", "1 10 2 9 3", "8", "4 7 8 9"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_D{u"LVL_4_D", "J E I D H", "C", "A B C F"};
// A B C runs up while E D runs down, and both meet at C, so the answer repeats the last sound
// played.
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_E{u"LVL_4_E", "A E B D C", "C", "D C F E"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_F{u"LVL_4_F", "1 5 2 4 3", "3", "3 4 5 1"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_G{u"LVL_4_G", "3 4 2 5 1", "6", "6 2 3 7"};
const SafeMediumLevelDefinition SafeMediumLevelDefinition::LVL_4_H{u"LVL_4_H", "C D B E A", "F", "F G B C"};
// SafeHardLevelDefinition
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_1_A{u"LVL_1_A", "1 A 2 B 3", "C", "C 4"};
// Letters and numbers advance in turn, and the options hold one of each kind, so the child must
// also notice whose turn it is.
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_1_B{u"LVL_1_B", "A 1 B 2 C", "3", "3 B"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_1_C{u"LVL_1_C", "F 6 E 5 D", "4", "4 C"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_1_D{u"LVL_1_D", "6 F 5 E 4", "D", "D 3"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_1_E{u"LVL_1_E", "1 A 2 B", "3", "3 C"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_1_F{u"LVL_1_F", "A 1 B 2", "C", "3 C"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_2_A{u"LVL_2_A", "1 B 2 D 3 F 4", "H", "H G 5"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_2_B{u"LVL_2_B", "A 2 B 4 C 6 D", "8", "7 8 E"};
// The first letter comes once, the second twice and the third three times, each after its number;
// C has sounded twice, so one more is due.
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_2_C{u"LVL_2_C", "1 A 2 B B 3 C C", "C", "C 4 1"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_2_D{u"LVL_2_D", "A 1 B 2 2 C 3 3", "3", "3 4 D"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_2_E{u"LVL_2_E", "A 10 B 9 C 8 D", "7", "7 E 6"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_2_F{u"LVL_2_F", "1 Z 2 Y 3 X 4", "W", "5 W V"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_3_A{u"LVL_3_A", "D B C A 4 2 3", "1", "D 4 1"};
// The block 5 3 4 2 comes again in letters, E C D B, as in LVL_3_A: an F there would break
// the pattern the child is to find.
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_3_B{u"LVL_3_B", "5 3 4 2 E C D", "B", "A B 1"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_3_C{u"LVL_3_C", "10 8 6 F D", "B", "7 G B"};
// The letters A C F stand at places 1, 3 and 6 of the alphabet, and the numbers repeat those
// places: after 1 3 comes 6.
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_3_D{u"LVL_3_D", "A C F 1 3", "6", "8 7 6"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_3_E{u"LVL_3_E", "C F I 3 6", "9", "6 7 9"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_3_F{u"LVL_3_F", "2 4 6 B D", "F", "F E G"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_4_A{u"LVL_4_A", "1 1 B 2 2 D 3 3", "F", "G F 4 5"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_4_B{u"LVL_4_B", "A A 1 B B 3 C C", "5", "4 5 D C"};
// The even numbers rise while every second letter falls from Z: Z, X and then V.
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_4_C{u"LVL_4_C", "2 Z 4 X 6", "V", "V W 8 7"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_4_D{u"LVL_4_D", "A 10 C 8 E", "6", "6 D 7 F"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_4_E{u"LVL_4_E", "1 2 I 3 4 J 5 6", "K", "7 8 K L"};
const SafeHardLevelDefinition SafeHardLevelDefinition::LVL_4_F{u"LVL_4_F", "A B 5 C D 6 E F", "7", "7 8 I H"};
// SafeBonusLevelDefinition
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_A{u"LVL_1_A", "1 A 2 B 5 C 4 D", "5", "2 5"};
// In the bonus rows the answer is a sound already in the sequence, the one out of place: A B E D
// has E where C belongs. The options come from the sequence too.
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_B{u"LVL_1_B", "1 A 2 B 3 E 4 D", "E", "B E"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_C{u"LVL_1_C", "A 1 B 2 C 3 D 6", "6", "3 6"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_D{u"LVL_1_D", "A 1 B 2 C 3 F 4", "F", "C F"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_E{u"LVL_1_E", "26 Z 25 V 24 X 23 W", "V", "V X"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_F{u"LVL_1_F", "26 Z 22 Y 24 X 23 W", "22", "22 24"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_G{u"LVL_1_G", "Z 26 Y 25 R 24 W 23", "R", "R W"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_1_H{u"LVL_1_H", "Z 26 Y 21 X 24 W 23", "21", "21 23"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_A{u"LVL_2_A", "A B 5 C G 6 E F", "G", "C G B"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_B{u"LVL_2_B", "1 2 E 3 7 F 5 6", "7", "2 3 7"};
// The letters run down Z Y X W and then give T U, where V U would go on; T is the intruder
// although U follows it.
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_C{u"LVL_2_C", "Z Y 22 X W 21 T U", "T", "Y W T"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_D{u"LVL_2_D", "26 25 M 24 23 L 22 20", "20", "20 22 24"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_E{u"LVL_2_E", "K J 11 M N 12 O P", "J", "J M O"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_F{u"LVL_2_F", "11 10 H 13 14 I 15 16", "10", "10 13 16"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_G{u"LVL_2_G", "4 6 A 7 8 B 9 10", "4", "4 8 9"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_2_H{u"LVL_2_H", "D F 1 G H 2 I J", "D", "D H J"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_A{u"LVL_3_A", "D B C A 4 2 5 1", "5", "4 2 5"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_B{u"LVL_3_B", "4 2 3 1 D B E A", "E", "D E A"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_C{u"LVL_3_C", "10 8 9 7 J H I F", "F", "F H J"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_D{u"LVL_3_D", "J H I G 10 8 9 6", "6", "6 8 10"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_E{u"LVL_3_E", "A Z B Y 1 26 2 24", "24", "1 24 26"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_F{u"LVL_3_F", "1 26 2 25 A Z C Y", "C", "Z Y C"};
// The second half should repeat the first in letters, 1 26 2 25 as A Z B Y, but C stands in for B.
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_G{u"LVL_3_G", "Z A B Y 26 3 2 25", "3", "26 2 3"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_3_H{u"LVL_3_H", "26 1 25 2 Z D Y B", "D", "B D Z"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_A{u"LVL_4_A", "1 B 2 D 3 E 4 H", "E", "B D E H"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_B{u"LVL_4_B", "B 1 D 2 F 3 G 4", "G", "B D F G"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_C{u"LVL_4_C", "2 A 4 B 7 C 8 D", "7", "2 4 7 8"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_D{u"LVL_4_D", "A 2 B 4 C 5 D 8", "5", "2 4 5 8"};
// The letters skip one each time, Z X V T, so Y is wrong here although it follows Z in the
// alphabet.
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_E{u"LVL_4_E", "26 Z 25 Y 24 V 23 T", "Y", "Z Y V T"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_F{u"LVL_4_F", "26 Z 25 Y 22 X 20 W", "25", "26 25 22 20"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_G{u"LVL_4_G", "Z 26 X 25 V 24 W 23", "W", "Z X V W"};
const SafeBonusLevelDefinition SafeBonusLevelDefinition::LVL_4_H{u"LVL_4_H", "Z 26 Y 24 X 21 W 20", "21", "26 24 21 20"};

}  // namespace velmoria::safe
