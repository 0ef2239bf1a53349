#pragma once
// The sounds of one stop: the example and the three direction sounds, drawn per
// difficulty and language from the game's seeded generator.

#include "engine/backend_ios/core/Audio.h"
#include "engine/data/Locale.h"
#include "engine/utils/lang/Enum.h"
#include "games/kidnapping/model/Direction.h"

#include <array>
#include <optional>
#include <cstdint>

namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::kidnapping::model {

struct DirectionSounds {
    static constexpr const char16_t* TAG = u"cz.pelnor.velmoria.game.games.kidnapping.model.DirectionSounds";
    static constexpr const char16_t* GAME_TAG = u"cz.pelnor.velmoria.game.games.kidnapping.KidnappingGame";
    static constexpr const char16_t* MUSIC_PREFIX = u"common/mfx.";
    static constexpr const char16_t* MUSIC_EXTENSION = u".mp3";

    // The names of one stop's sounds; the music objects live with the game screen.
    class SoundPack {
    public:
        SoundPack(int32_t soundNumber, ruv::String example, ruv::String correct, ruv::String wrong1,
                  ruv::String wrong2)
            : soundNumber_(soundNumber), example_(std::move(example)), correct_(std::move(correct)),
              wrong1_(std::move(wrong1)), wrong2_(std::move(wrong2)) {}

        int32_t getSoundNumber() const noexcept { return soundNumber_; }
        const ruv::String& getExampleName() const noexcept { return example_; }
        const ruv::String& getCorrectName() const noexcept { return correct_; }
        const ruv::String& getWrong1Name() const noexcept { return wrong1_; }
        const ruv::String& getWrong2Name() const noexcept { return wrong2_; }
        // The music path the screen is asked for.
        static ruv::String musicPath(const ruv::String& name) { return MUSIC_PREFIX + name + MUSIC_EXTENSION; }
        // The three names in the order of the offered directions.
        std::array<ruv::String, 3> getSoundNamesInOrder(const Directions& directions, const Direction* correct) const;
        ruv::String toString() const;

        // Music comes from the screen's cache (getMusic(path) of any screen type), which
        // answers the same object for the same name while it lives.
        template <class Screen>
        ruv::Ref<ruv::backend::Music> getExample(Screen& screen) {
            exampleMusic_ = load(screen, example_);
            return exampleMusic_;
        }
        template <class Screen>
        ruv::Ref<ruv::backend::Music> getCorrect(Screen& screen) { return load(screen, correct_); }
        template <class Screen>
        ruv::Ref<ruv::backend::Music> getWrong1(Screen& screen) { return load(screen, wrong1_); }
        template <class Screen>
        ruv::Ref<ruv::backend::Music> getWrong2(Screen& screen) { return load(screen, wrong2_); }
        template <class Screen>
        const std::array<ruv::Ref<ruv::backend::Music>, 3>& getSoundsInOrder(Screen& screen, const Directions& d,
                                                                            const Direction* correct) {
            const auto names = getSoundNamesInOrder(d, correct);
            for (size_t i = 0; i < 3; ++i) musics_[i] = load(screen, names[i]);
            return musics_;
        }
        // Disposes every music held, each distinct object once, and forgets them.
        void disposeMusic();

        bool operator==(const SoundPack& o) const {
            return soundNumber_ == o.soundNumber_ && example_ == o.example_ && correct_ == o.correct_ &&
                   wrong1_ == o.wrong1_ && wrong2_ == o.wrong2_;
        }

    private:
        template <class Screen>
        static ruv::Ref<ruv::backend::Music> load(Screen& screen, const ruv::String& name) {
            return ruv::Ref<ruv::backend::Music>(screen.getMusic(musicPath(name)));
        }

        int32_t soundNumber_;
        ruv::String example_, correct_, wrong1_, wrong2_;
        ruv::Ref<ruv::backend::Music> exampleMusic_;
        std::array<ruv::Ref<ruv::backend::Music>, 3> musics_;
    };

    // Recordings per language, indexed by difficulty number minus one.
    class LocaleSoundsCount : public ruv::Enum<LocaleSoundsCount> {
    public:
        static const LocaleSoundsCount cs_CZ, sk_SK, de_DE;
        const ruv::data::Locale& getLocale() const noexcept { return locale_; }
        int32_t getSoundsCountForDifficulty(const velmoria::model::definitions::GameDifficulty& difficulty) const;
        // Null, after a logged error, for a language outside the table.
        static const LocaleSoundsCount* getLocaleSoundCount(const ruv::data::Locale& locale);

    private:
        LocaleSoundsCount(const char16_t* name, const char16_t* language, const char16_t* country,
                          std::array<int32_t, 4> counts)
            : Enum(name), locale_(ruv::String(language), ruv::String(country)), counts_(counts) {}
        ruv::data::Locale locale_;
        std::array<int32_t, 4> counts_;
    };

    class KidnappingSoundPackDefinition : public ruv::Enum<KidnappingSoundPackDefinition> {
    public:
        static const KidnappingSoundPackDefinition EASY, MEDIUM, HARD, BONUS;
        const velmoria::model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *difficulty_; }
        // Null, after a logged error, for the tutorial.
        static const KidnappingSoundPackDefinition* getSoundPackByGameDifficulty(
            const velmoria::model::definitions::GameDifficulty& difficulty);
        // Null when the locale has no row.
        std::optional<SoundPack> getRandomSoundPack(framework::VelmoriaRandom& random,
                                                    const ruv::data::Locale& locale) const;

    private:
        KidnappingSoundPackDefinition(const char16_t* name, const velmoria::model::definitions::GameDifficulty& d,
                                      const char16_t* prefix, const char16_t* exampleSuffix,
                                      const char16_t* correctSuffix, const char16_t* additionSuffix, bool inverting)
            : Enum(name), difficulty_(&d), prefix_(prefix), exampleSuffix_(exampleSuffix),
              correctSuffix_(correctSuffix), additionSuffix_(additionSuffix), enableInverting_(inverting) {}
        const velmoria::model::definitions::GameDifficulty* difficulty_;
        const char16_t* prefix_;
        const char16_t* exampleSuffix_;  // null: none
        const char16_t* correctSuffix_;  // null: a random letter
        const char16_t* additionSuffix_;
        bool enableInverting_;
    };

    // One draw below 3: 0 "C", 1 "A", 2 "B".
    static ruv::String getRandomLetter(framework::VelmoriaRandom& random);
};

}  // namespace velmoria::games::kidnapping::model
