#pragma once
// The pieces of the sound generator: samples at one rate, the sound font's renderings,
// the composed music and the effects' recipes.

#include "app/manifest/AssetManifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmoria::assetgen::sound {

inline constexpr int RATE = 22050;
using Samples = std::vector<float>;

inline size_t frames(double seconds) { return static_cast<size_t>(seconds * RATE + 0.5); }

// One note of a score; times in seconds. Channel 9 is the drum kit.
struct Note {
    double start = 0, length = 0;
    int channel = 0, key = 60, velocity = 100;
};
struct Score {
    int programs[16] = {};
    std::vector<Note> notes;
    double loopSeconds = 0;  // Music: the length of one pass; the rest is the release
};

// The General MIDI sound font every instrument comes from.
const char* soundFontFile();
// Renders a score through the sound font (no reverb, no chorus), `seconds` long.
Samples render(const Score& score, double seconds);

// An instrument's or the drum kit's notes, one after another over `seconds`.
Score phrase(const manifest::SoundEntry& entry);
// A piece for a mood: melody, bass and rhythm over whole bars, at least `seconds` long.
Score compose(manifest::Mood mood, int32_t variant, double seconds);

// One layer of an effect: sox makes it (from nothing, or from a recording), it is mixed
// in at `at` seconds with `gain`.
struct Layer {
    double at = 0, gain = 1;
    std::string input;              // empty: synthesised
    std::vector<std::string> sox;   // effects after the output file (synth ... for synthesis)
};
// The layers of a synthesised effect; throws for a recipe it does not know.
std::vector<Layer> synthLayers(const std::string& recipe, double seconds, int32_t variant);

struct Recording {
    const char* name;
    const char* file;  // below /usr/share/tuxpaint/stamps/
    double start, length;
    const char* package;
    const char* licence;
};
const std::vector<Recording>& recordings();
// The layers of a recorded sound (with a variant's pitch); throws for an unknown name.
std::vector<Layer> recordingLayers(const std::string& name, double seconds, int32_t variant);

// Bumped whenever the finishing (trimming, fitting, levels, loops) changes the sounds;
// recipes and scores are part of the cache key themselves.
inline constexpr const char* RECIPES_VERSION = "finish-4";

}  // namespace velmoria::assetgen::sound
