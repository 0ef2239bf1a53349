/*
 * Builds the fixed table of sounds and picks the file path that fits the current language. Each
 * row derives its caption and three paths from a short key when it is constructed, and lookups by
 * number or letter then index the table by arithmetic, so the order of the rows is part of the
 * logic. A path request reads the locale from the settings, matches it against the small language
 * table and returns the path of that column. A locale that matches no language ends in an
 * exception, not in a default path.
 */
#include "games/safe/SafeSounds.h"

#include "app/shell/VelmoriaSettings.h"
#include "engine/data/Locale.h"

namespace velmoria::safe {

using ruv::String;

// The key, not the row name, goes into the file paths, so it has to match the asset's file name.
// HI_HAT with key "hi-hat" gives common/sfx/hi-hat.mp3.
SafeSounds::SafeSounds(const char16_t* name, Group group, const char* key) : Enum(name) {
    const String k(key);
    switch (group) {
        case Group::Instrument:
            soundName_ = k;
            // Instruments sound the same in every language, so the three columns share one file.
            soundPathCS_ = soundPathSK_ = soundPathDE_ = String(u"common/sfx/") + k + u".mp3";
            break;
        case Group::Number:
            // Key "7" is shown as 7 and gives common/sfx/numbers/cs/7.mp3 in the CS column.
            soundName_ = k;
            soundPathCS_ = String(u"common/sfx/numbers/cs/") + k + u".mp3";
            soundPathSK_ = String(u"common/sfx/numbers/sk/") + k + u".mp3";
            soundPathDE_ = String(u"common/sfx/numbers/de/") + k + u".mp3";
            break;
        case Group::Letter:
            // Only the caption is upper case; the path keeps the key as written. Key "a" shows A
            // but plays common/sfx/alphabet/cs/a.mp3.
            soundName_ = k.toUpperCase();
            soundPathCS_ = String(u"common/sfx/alphabet/cs/") + k + u".mp3";
            soundPathSK_ = String(u"common/sfx/alphabet/sk/") + k + u".mp3";
            soundPathDE_ = String(u"common/sfx/alphabet/de/") + k + u".mp3";
            break;
        case Group::Silence:
            // Silence takes neither caption nor path from the key: the caption is blank and one
            // file serves all languages.
            soundName_ = String(u"    ");
            soundPathCS_ = soundPathSK_ = soundPathDE_ = String(u"common/sfx/silence.mp3");
            break;
    }
}

// All rows of one type in one file, in ordinal order.
const SafeSounds SafeSounds::BELL{u"BELL", Group::Instrument, "bell"};
const SafeSounds SafeSounds::CYMBAL{u"CYMBAL", Group::Instrument, "cymbal"};
const SafeSounds SafeSounds::DRUM{u"DRUM", Group::Instrument, "drum"};
const SafeSounds SafeSounds::GUITAR_1{u"GUITAR_1", Group::Instrument, "guitar_1"};
const SafeSounds SafeSounds::GUITAR_2{u"GUITAR_2", Group::Instrument, "guitar_2"};
const SafeSounds SafeSounds::HI_HAT{u"HI_HAT", Group::Instrument, "hi-hat"};
const SafeSounds SafeSounds::PIANO_1{u"PIANO_1", Group::Instrument, "piano_1"};
const SafeSounds SafeSounds::PIANO_2{u"PIANO_2", Group::Instrument, "piano_2"};
const SafeSounds SafeSounds::POT{u"POT", Group::Instrument, "pot"};
const SafeSounds SafeSounds::RATTLE{u"RATTLE", Group::Instrument, "rattle"};
const SafeSounds SafeSounds::SAX{u"SAX", Group::Instrument, "sax"};
const SafeSounds SafeSounds::SYNTH{u"SYNTH", Group::Instrument, "synth"};
const SafeSounds SafeSounds::TRIANGLE{u"TRIANGLE", Group::Instrument, "triangle"};
const SafeSounds SafeSounds::WOOD{u"WOOD", Group::Instrument, "wood"};
// The numbers start at ordinal 14, right after the instruments. An instrument added or removed
// above must be matched in INSTRUMENT_COUNT, or number() and letter() return the wrong rows.
const SafeSounds SafeSounds::ONE{u"ONE", Group::Number, "1"};
const SafeSounds SafeSounds::TWO{u"TWO", Group::Number, "2"};
const SafeSounds SafeSounds::THREE{u"THREE", Group::Number, "3"};
const SafeSounds SafeSounds::FOUR{u"FOUR", Group::Number, "4"};
const SafeSounds SafeSounds::FIVE{u"FIVE", Group::Number, "5"};
const SafeSounds SafeSounds::SIX{u"SIX", Group::Number, "6"};
const SafeSounds SafeSounds::SEVEN{u"SEVEN", Group::Number, "7"};
const SafeSounds SafeSounds::EIGHT{u"EIGHT", Group::Number, "8"};
const SafeSounds SafeSounds::NINE{u"NINE", Group::Number, "9"};
const SafeSounds SafeSounds::TEN{u"TEN", Group::Number, "10"};
const SafeSounds SafeSounds::ELEVEN{u"ELEVEN", Group::Number, "11"};
const SafeSounds SafeSounds::TWELVE{u"TWELVE", Group::Number, "12"};
const SafeSounds SafeSounds::THIRTEEN{u"THIRTEEN", Group::Number, "13"};
const SafeSounds SafeSounds::FOURTEEN{u"FOURTEEN", Group::Number, "14"};
const SafeSounds SafeSounds::FIVETEEN{u"FIVETEEN", Group::Number, "15"};
const SafeSounds SafeSounds::SIXTEEN{u"SIXTEEN", Group::Number, "16"};
const SafeSounds SafeSounds::SEVENTEEN{u"SEVENTEEN", Group::Number, "17"};
const SafeSounds SafeSounds::EIGHTEEN{u"EIGHTEEN", Group::Number, "18"};
const SafeSounds SafeSounds::NINETEEN{u"NINETEEN", Group::Number, "19"};
const SafeSounds SafeSounds::TWENTY{u"TWENTY", Group::Number, "20"};
const SafeSounds SafeSounds::TWENTYONE{u"TWENTYONE", Group::Number, "21"};
const SafeSounds SafeSounds::TWENTYTWO{u"TWENTYTWO", Group::Number, "22"};
const SafeSounds SafeSounds::TWENTYTHREE{u"TWENTYTHREE", Group::Number, "23"};
const SafeSounds SafeSounds::TWENTYFOUR{u"TWENTYFOUR", Group::Number, "24"};
const SafeSounds SafeSounds::TWENTYFIVE{u"TWENTYFIVE", Group::Number, "25"};
const SafeSounds SafeSounds::TWENTYSIX{u"TWENTYSIX", Group::Number, "26"};
const SafeSounds SafeSounds::TWENTYSEVEN{u"TWENTYSEVEN", Group::Number, "27"};
const SafeSounds SafeSounds::TWENTYEIGHT{u"TWENTYEIGHT", Group::Number, "28"};
const SafeSounds SafeSounds::TWENTYNINE{u"TWENTYNINE", Group::Number, "29"};
const SafeSounds SafeSounds::THIRTY{u"THIRTY", Group::Number, "30"};
// The letters start at ordinal 44, after 14 instruments and 30 numbers, and run without gaps in
// alphabetical order, which letter() depends on.
const SafeSounds SafeSounds::A{u"A", Group::Letter, "a"};
const SafeSounds SafeSounds::B{u"B", Group::Letter, "b"};
const SafeSounds SafeSounds::C{u"C", Group::Letter, "c"};
const SafeSounds SafeSounds::D{u"D", Group::Letter, "d"};
const SafeSounds SafeSounds::E{u"E", Group::Letter, "e"};
const SafeSounds SafeSounds::F{u"F", Group::Letter, "f"};
const SafeSounds SafeSounds::G{u"G", Group::Letter, "g"};
const SafeSounds SafeSounds::H{u"H", Group::Letter, "h"};
const SafeSounds SafeSounds::I{u"I", Group::Letter, "i"};
const SafeSounds SafeSounds::J{u"J", Group::Letter, "j"};
const SafeSounds SafeSounds::K{u"K", Group::Letter, "k"};
const SafeSounds SafeSounds::L{u"L", Group::Letter, "l"};
const SafeSounds SafeSounds::M{u"M", Group::Letter, "m"};
const SafeSounds SafeSounds::N{u"N", Group::Letter, "n"};
const SafeSounds SafeSounds::O{u"O", Group::Letter, "o"};
const SafeSounds SafeSounds::P{u"P", Group::Letter, "p"};
const SafeSounds SafeSounds::Q{u"Q", Group::Letter, "q"};
const SafeSounds SafeSounds::R{u"R", Group::Letter, "r"};
const SafeSounds SafeSounds::S{u"S", Group::Letter, "s"};
const SafeSounds SafeSounds::T{u"T", Group::Letter, "t"};
const SafeSounds SafeSounds::U{u"U", Group::Letter, "u"};
const SafeSounds SafeSounds::V{u"V", Group::Letter, "v"};
const SafeSounds SafeSounds::W{u"W", Group::Letter, "w"};
const SafeSounds SafeSounds::X{u"X", Group::Letter, "x"};
const SafeSounds SafeSounds::Y{u"Y", Group::Letter, "y"};
const SafeSounds SafeSounds::Z{u"Z", Group::Letter, "z"};
// Placed last, at ordinal 70, so that it shifts none of the computed positions. Sequence code
// recognises a pause by the address of this row.
const SafeSounds SafeSounds::SILENCE{u"SILENCE", Group::Silence, ""};

// The second argument is the column that getLocale() and getSoundPathFromSounds() switch on; it
// must stay within 0 to 2 and mean the same language in both.
const SafeSounds::LocaleSafeSounds SafeSounds::LocaleSafeSounds::CS{u"CS", 0};
const SafeSounds::LocaleSafeSounds SafeSounds::LocaleSafeSounds::SK{u"SK", 1};
const SafeSounds::LocaleSafeSounds SafeSounds::LocaleSafeSounds::DE{u"DE", 2};

const SafeSounds* SafeSounds::number(int32_t value) {
    if (value < 1 || value > 30) return nullptr;
    // Values count from 1 and ordinals from 0, hence the minus one: 1 gives 14 + 1 - 1 = 14, the
    // row ONE, and 30 gives 43, THIRTY.
    return values()[static_cast<size_t>(INSTRUMENT_COUNT + value - 1)];
}

const SafeSounds* SafeSounds::letter(char16_t capital) {
    if (capital < u'A' || capital > u'Z') return nullptr;
    // The 30 is the count of number rows. 'C' gives 14 + 30 + 2 = 46, the row C. Lower-case
    // letters were already turned away with null.
    return values()[static_cast<size_t>(INSTRUMENT_COUNT + 30 + (capital - u'A'))];
}

// Without a settings instance the locale stays empty, and the lookup then throws, even for
// instruments whose three paths are equal.
String SafeSounds::getSoundPath() const {
    auto settings = shell::VelmoriaSettings::getInstance();
    std::optional<ruv::data::Locale> locale;
    if (settings) locale = settings->getLocale();
    return LocaleSafeSounds::getSoundPathByLocale(locale, *this);
}

std::optional<ruv::data::Locale> SafeSounds::LocaleSafeSounds::getLocale() const {
    using Definition = shell::VelmoriaSettings::LocaleDefinition;
    // The order must follow the column numbers of the CS, SK and DE rows, since column_ is used as
    // the index.
    const Definition* definitions[] = {&Definition::cs_CZ, &Definition::sk_SK, &Definition::de_DE};
    return definitions[column_]->getLocale();
}

const String& SafeSounds::LocaleSafeSounds::getSoundPathFromSounds(const SafeSounds& sound) const {
    switch (column_) {
        case 0: return sound.soundPathCS_;
        case 1: return sound.soundPathSK_;
        // Column 2, the DE row, lands here. A further language needs its own case, or it would
        // silently play the German files.
        default: return sound.soundPathDE_;
    }
}

String SafeSounds::LocaleSafeSounds::getSoundPathByLocale(const std::optional<ruv::data::Locale>& locale,
                                                         const SafeSounds& sound) {
    // An empty locale is tested first and so matches no row, even one whose own locale were empty;
    // it falls through to the throw, which then names the locale as null.
    for (const LocaleSafeSounds* row : values())
        if (locale && row->getLocale() == locale) return row->getSoundPathFromSounds(sound);
    throw ruv::RuntimeError(String(u"Couldn't get a sound path for ") + sound.name() + u" in locale " +
                            (locale ? locale->toString() : String(u"null")));
}

}  // namespace velmoria::safe
