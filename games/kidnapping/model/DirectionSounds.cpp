/*
 * Picks the recordings for one stop and hands out their music. The difficulty selects a row with
 * the folder and suffixes, the locale gives the number of recordings, and the generator draws the
 * number and the letters. The resulting SoundPack holds names, which it sorts to match the offered
 * directions and loads through a screen on request.
 */
#include "games/kidnapping/model/DirectionSounds.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <vector>

namespace velmoria::games::kidnapping::model {

using velmoria::model::definitions::GameDifficulty;
using Def = DirectionSounds::KidnappingSoundPackDefinition;

// The four counts belong to difficulty numbers 1 to 4. They are upper limits for the drawn number,
// so with 31 in the third place, recordings 1 to 31 can be asked for.
const DirectionSounds::LocaleSoundsCount DirectionSounds::LocaleSoundsCount::cs_CZ{u"cs_CZ", u"cs", u"CZ",
                                                                                   {20, 19, 31, 18}};
const DirectionSounds::LocaleSoundsCount DirectionSounds::LocaleSoundsCount::sk_SK{u"sk_SK", u"sk", u"SK",
                                                                                   {20, 19, 20, 18}};
const DirectionSounds::LocaleSoundsCount DirectionSounds::LocaleSoundsCount::de_DE{u"de_DE", u"de", u"DE",
                                                                                   {20, 19, 20, 17}};

const Def Def::EASY{u"EASY", GameDifficulty::EASY, u"level1/", nullptr, nullptr, u"", false};
const Def Def::MEDIUM{u"MEDIUM", GameDifficulty::MEDIUM, u"level2/", nullptr, nullptr, u"-HL", true};
const Def Def::HARD{u"HARD", GameDifficulty::HARD, u"level3/", u"VZ", u"A", u"", false};
const Def Def::BONUS{u"BONUS", GameDifficulty::BONUS, u"level4/", u"VZ", u"A", u"", false};

ruv::String DirectionSounds::getRandomLetter(framework::VelmoriaRandom& random) {
    switch (random.nextInt(3)) {
        case 0: return ruv::String(u"C");
        case 1: return ruv::String(u"A");
        default: return ruv::String(u"B");
    }
}

// at() checks the index, so a difficulty number outside 1 to 4 throws std::out_of_range.
int32_t DirectionSounds::LocaleSoundsCount::getSoundsCountForDifficulty(const GameDifficulty& difficulty) const {
    return counts_.at(static_cast<size_t>(difficulty.getDifficultyNumber() - 1));
}

// Language and country must both match; the right language with another country still gives null.
const DirectionSounds::LocaleSoundsCount* DirectionSounds::LocaleSoundsCount::getLocaleSoundCount(
    const ruv::data::Locale& locale) {
    for (const LocaleSoundsCount* row : values())
        if (row->locale_.getLanguage() == locale.getLanguage() && row->locale_.getCountry() == locale.getCountry())
            return row;
    shell::Log::err(ruv::String(GAME_TAG),
                    ruv::String(u": Currently chosen language can't be find in LocaleSoundCount Enum!"));
    return nullptr;
}

const Def* Def::getSoundPackByGameDifficulty(const GameDifficulty& difficulty) {
    for (const Def* row : values())
        if (row->difficulty_ == &difficulty) return row;
    shell::Log::err(ruv::String(TAG), ruv::String(u"Wrong difficulty definition"));
    return nullptr;
}

// The order of the draws matters, because the same seed repeats a pack only if the calls stay in
// this sequence. With HARD and number 7, the example is "level3/7-VZ", the correct name is built
// on "level3/7-A", and the wrong ones on B and C in either order.
std::optional<DirectionSounds::SoundPack> Def::getRandomSoundPack(framework::VelmoriaRandom& random,
                                                                  const ruv::data::Locale& locale) const {
    const LocaleSoundsCount* counts = LocaleSoundsCount::getLocaleSoundCount(locale);
    if (!counts) return std::nullopt;
    const int32_t n = random.nextInt(counts->getSoundsCountForDifficulty(*difficulty_)) + 1;
    const ruv::String base = ruv::String(prefix_) + ruv::num::toString(n) + u"-";
    const ruv::String correct = base + (correctSuffix_ ? ruv::String(correctSuffix_) : getRandomLetter(random));
    const ruv::String example = exampleSuffix_ ? base + exampleSuffix_ : correct;
    ruv::String wrong1;
    // Draws again until the letter is new. With three letters one is left for each wrong name, but
    // the number of draws varies.
    do wrong1 = base + getRandomLetter(random);
    while (wrong1 == correct);
    ruv::String wrong2;
    do wrong2 = base + getRandomLetter(random);
    while (wrong2 == correct || wrong2 == wrong1);
    const ruv::String addition(additionSuffix_);
    // The boolean is drawn only for rows that allow inverting, so other rows use up no draw. For
    // MEDIUM, the "-HL" ending goes either on the example or on all three answers, never on both.
    if (enableInverting_ && random.nextBoolean()) return SoundPack(n, example + addition, correct, wrong1, wrong2);
    return SoundPack(n, example, correct + addition, wrong1 + addition, wrong2 + addition);
}

// The wrong names fill the free places in order. With the correct direction in the middle the
// result is wrong1, correct, wrong2. It must be one of the three, otherwise wrong2 appears twice
// and the correct name is missing.
std::array<ruv::String, 3> DirectionSounds::SoundPack::getSoundNamesInOrder(const Directions& d,
                                                                            const Direction* correct) const {
    const bool first = d[0] == correct;
    return {first ? correct_ : wrong1_, first ? wrong1_ : (d[1] == correct ? correct_ : wrong2_),
            d[2] == correct ? correct_ : wrong2_};
}

// Covers the music kept by getExample() and getSoundsInOrder(); the other getters store nothing.
// One object can sit in two slots when the example and an answer share a name, so addresses
// already disposed are remembered. The references are cleared, which makes a second call harmless.
void DirectionSounds::SoundPack::disposeMusic() {
    std::vector<ruv::backend::Music*> disposed;
    auto release = [&](ruv::Ref<ruv::backend::Music>& music) {
        if (music && std::find(disposed.begin(), disposed.end(), music.get()) == disposed.end()) {
            disposed.push_back(music.get());
            music->dispose();
        }
        music = nullptr;
    };
    for (auto& music : musics_) release(music);
    release(exampleMusic_);
}

ruv::String DirectionSounds::SoundPack::toString() const {
    return ruv::String(u"SoundPack{example='") + example_ + u"', correct='" + correct_ + u"', wrong1='" + wrong1_ +
           u"', wrong2='" + wrong2_ + u"', soundNumber=" + ruv::num::toString(soundNumber_) + u"}";
}

}  // namespace velmoria::games::kidnapping::model
