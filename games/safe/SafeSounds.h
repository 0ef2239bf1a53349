#pragma once
// The safe game's vocabulary: 14 instruments, the number words one to thirty, the
// letters A to Z and a silence, each with its sound file per interface language.

#include "app/framework/random/MediaLibraries.h"
#include "engine/utils/lang/Enum.h"

#include <optional>

namespace ruv::data {
class Locale;
}

namespace velmoria::safe {

class SafeSounds : public ruv::Enum<SafeSounds>, public framework::AssetDescription {
public:
    static const SafeSounds BELL, CYMBAL, DRUM, GUITAR_1, GUITAR_2, HI_HAT, PIANO_1, PIANO_2, POT, RATTLE, SAX, SYNTH,
        TRIANGLE, WOOD;
    static const SafeSounds ONE, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, ELEVEN, TWELVE, THIRTEEN,
        FOURTEEN, FIVETEEN, SIXTEEN, SEVENTEEN, EIGHTEEN, NINETEEN, TWENTY, TWENTYONE, TWENTYTWO, TWENTYTHREE,
        TWENTYFOUR, TWENTYFIVE, TWENTYSIX, TWENTYSEVEN, TWENTYEIGHT, TWENTYNINE, THIRTY;
    static const SafeSounds A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
    static const SafeSounds SILENCE;

    static constexpr int32_t INSTRUMENT_COUNT = 14;
    // The blast when a wrong cable is cut (not a row: no language of its own).
    static constexpr const char16_t* EXPLOSION = u"common/sfx/explosion.mp3";

    const ruv::String& getSoundName() const noexcept { return soundName_; }
    const ruv::String& getSoundPathCS() const noexcept { return soundPathCS_; }
    const ruv::String& getSoundPathSK() const noexcept { return soundPathSK_; }
    const ruv::String& getSoundPathDE() const noexcept { return soundPathDE_; }
    // The path for the current interface language, asked anew at each call.
    ruv::String getSoundPath() const;
    ruv::String getResource() const override { return getSoundPath(); }

    // The number row of a value 1..30, the letter row of 'A'..'Z'; null otherwise.
    static const SafeSounds* number(int32_t value);
    static const SafeSounds* letter(char16_t capital);

    // Which of the three paths counts for a language.
    class LocaleSafeSounds : public ruv::Enum<LocaleSafeSounds> {
    public:
        static const LocaleSafeSounds CS, SK, DE;
        // RuntimeError "Couldn't get a sound path for <row> in locale <locale>" for a
        // locale none of the rows stands for.
        static ruv::String getSoundPathByLocale(const std::optional<ruv::data::Locale>& locale,
                                                const SafeSounds& sound);
        const ruv::String& getSoundPathFromSounds(const SafeSounds& sound) const;
        // The locale of the row's language, read from the settings' definitions.
        std::optional<ruv::data::Locale> getLocale() const;

    private:
        LocaleSafeSounds(const char16_t* name, int32_t column) : Enum(name), column_(column) {}
        int32_t column_;
    };

private:
    enum class Group { Instrument, Number, Letter, Silence };
    // The group's rule makes the caption and the three paths from the row's key.
    SafeSounds(const char16_t* name, Group group, const char* key);
    ruv::String soundPathCS_, soundPathSK_, soundPathDE_, soundName_;
};

}  // namespace velmoria::safe
