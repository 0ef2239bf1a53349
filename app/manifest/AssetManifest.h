#pragma once
// What the asset generator must write and what the audit must find: every file the
// runtime names, described next to the tables that name it. Paths are UTF-8 and
// relative to their home (the application bundle or the unpacked pack).

#include "app/manifest/PictureSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ruv::graphics {
class Pixmap;
}

namespace velmoria::manifest {

// The pack languages, in the order of every per-language array below.
inline constexpr std::array<const char*, 3> LANGUAGES = {"cs", "sk", "de"};
using PerLanguage = std::array<std::string, LANGUAGES.size()>;

enum class AssetHome { Internal, Pack };
enum class SoundKind { Effect, Loop, Speech };

// Fixed bands of a nine-patch: left, right, top, bottom (the atlas' split order).
struct Insets {
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

// Paints a picture that must agree with code data; it gets a cleared pixmap of the
// entry's size. Painters draw without anti-aliasing where colours are keys.
using Painter = std::function<void(ruv::graphics::Pixmap&)>;

struct AtlasRegionEntry {
    std::string atlas;  // e.g. "_global/application/application.atlas"
    std::string name;   // region name inside the atlas
    int32_t width = 64, height = 64;
    int32_t frames = 0;  // 0: one region without index; n: regions with index 0..n-1
    std::optional<Insets> splits;
    std::optional<Insets> pads;
    bool opaque = false;
    std::optional<uint32_t> colour;  // RGBA8888; none: the family colour
    PictureSource source;            // what the picture shows (over the painter's, when both are set)
    std::vector<PictureSource> frameSources;  // one per frame where the frames differ
    Painter painter;
};

struct TextureEntry {
    AssetHome home = AssetHome::Internal;
    std::string path;  // ".9.png" files are plain images; splits come from code
    int32_t width = 64, height = 64;
    std::optional<Insets> splits;
    std::optional<uint32_t> colour;
    PictureSource source;
    Painter painter;
};

// What the generator makes an effect or loop from.
enum class SoundSource {
    None,        // an error for anything but speech: every sound names its source
    Instrument,  // a General MIDI program of the sound font playing `notes`
    Drum,        // the sound font's drum kit: `notes` are percussion keys
    Synth,       // a synthesised effect: the recipe `effect`
    Recording,   // the recorded sound `effect` (see the sound credits)
    Music,       // a piece composed for `mood`; `variant` picks the tune
    Tone,        // a bare tone of `frequency`, only where the name says tone
    Silence,     // `seconds` of silence, only where the name says silence
};
enum class Mood { Calm, Lively, Tense };

struct SoundEntry {
    AssetHome home = AssetHome::Pack;
    std::string path;
    SoundKind kind = SoundKind::Effect;
    PerLanguage text;       // Speech: the spoken word per language
    float seconds = 0.4f;   // length of an effect; the least length of a loop
    float frequency = 660;  // Tone: its pitch
    SoundSource source = SoundSource::None;
    int32_t program = 0;          // Instrument: General MIDI program 0..127
    std::vector<int32_t> notes;   // Instrument, Drum: MIDI keys played one after another
    std::string effect;           // Synth: recipe name; Recording: recording name
    Mood mood = Mood::Calm;       // Music
    int32_t variant = 0;          // another take of the same recipe, recording or mood
};

// The list of outside pictures the generator used, in the bundle and in every pack.
inline const std::string CREDITS_FILE = "credits.txt";

// A sound's name: its file name without folders ("/" or "." apart) and ".mp3".
inline std::string soundName(const std::string& path) {
    const std::string stem = path.substr(0, path.size() - 4);
    const size_t cut = stem.find_last_of("/.");
    return cut == std::string::npos ? stem : stem.substr(cut + 1);
}
// A describer met a sound its table does not name.
[[noreturn]] inline void noSoundSource(const std::string& path) {
    throw std::logic_error("the sound " + path + " names no source");
}

// Entries by source, for the describers' tables.
inline SoundEntry instrumentSound(std::string path, int32_t program, std::vector<int32_t> notes, float seconds) {
    SoundEntry e;
    e.path = std::move(path);
    e.source = SoundSource::Instrument;
    e.program = program;
    e.notes = std::move(notes);
    e.seconds = seconds;
    return e;
}
inline SoundEntry drumSound(std::string path, std::vector<int32_t> keys, float seconds) {
    SoundEntry e = instrumentSound(std::move(path), 0, std::move(keys), seconds);
    e.source = SoundSource::Drum;
    return e;
}
inline SoundEntry silenceSound(std::string path, float seconds) {
    SoundEntry e;
    e.path = std::move(path);
    e.seconds = seconds;
    e.source = SoundSource::Silence;
    return e;
}
inline SoundEntry synthSound(std::string path, std::string effect, float seconds, int32_t variant = 0) {
    SoundEntry e;
    e.path = std::move(path);
    e.source = SoundSource::Synth;
    e.effect = std::move(effect);
    e.seconds = seconds;
    e.variant = variant;
    return e;
}
inline SoundEntry recordedSound(std::string path, std::string recording, float seconds, int32_t variant = 0) {
    SoundEntry e = synthSound(std::move(path), std::move(recording), seconds, variant);
    e.source = SoundSource::Recording;
    return e;
}
// A result's jingle by its stars: none falls on the trombone, one to three rise ever
// brighter on the marimba, the vibraphone and the trumpet.
inline SoundEntry resultJingle(std::string path, int32_t stars, float seconds) {
    switch (stars) {
        case 0: return instrumentSound(std::move(path), 57, {67, 63, 58}, seconds);
        case 1: return instrumentSound(std::move(path), 12, {60, 64, 67}, seconds);
        case 2: return instrumentSound(std::move(path), 11, {64, 67, 72, 76}, seconds);
        default: return instrumentSound(std::move(path), 56, {67, 72, 76, 79, 84}, seconds);
    }
}
// A right answer rings up on the glockenspiel; a wrong one falls on the trombone, an
// error growls on the tuba.
inline SoundEntry rightAnswer(std::string path, float seconds) { return instrumentSound(std::move(path), 9, {76, 83}, seconds); }
inline SoundEntry wrongAnswer(std::string path, float seconds) { return instrumentSound(std::move(path), 57, {55, 49}, seconds); }
inline SoundEntry errorSound(std::string path, float seconds) { return instrumentSound(std::move(path), 58, {41, 40}, seconds); }

// A looping piece of at least `seconds` (whole bars).
inline SoundEntry musicLoop(std::string path, Mood mood, int32_t variant, float seconds = 8) {
    SoundEntry e;
    e.path = std::move(path);
    e.kind = SoundKind::Loop;
    e.source = SoundSource::Music;
    e.mood = mood;
    e.variant = variant;
    e.seconds = seconds;
    return e;
}

// The application text bundle, where every preloader text lives too (a preloader shows
// before its screen's own texts are loaded).
inline const std::string APPLICATION_TEXT_BUNDLE = "text/application/application";

struct TextKeyEntry {
    std::string bundle;  // base name, e.g. "text/application/application"
    std::string key;
    PerLanguage wording;  // ICU MessageFormat where it takes arguments
    std::vector<std::string> sampleArguments;
};

struct DataFileEntry {
    AssetHome home = AssetHome::Internal;
    std::string path;
    std::string content;
};

struct FontEntry {
    std::string base;  // e.g. "font/roboto-regular": .fnt and .png
    bool bold = false;
    int32_t size = 32;
};

// One manifest collects what every registered describer adds. Several describers may
// add to one atlas; adding the same path or region twice is an error.
class AssetManifest {
public:
    void add(AtlasRegionEntry entry);
    void add(TextureEntry entry);
    void add(SoundEntry entry);
    void add(TextKeyEntry entry);
    void add(DataFileEntry entry);
    void add(FontEntry entry);

    const std::vector<AtlasRegionEntry>& regions() const { return regions_; }
    const std::vector<TextureEntry>& textures() const { return textures_; }
    const std::vector<SoundEntry>& sounds() const { return sounds_; }
    const std::vector<TextKeyEntry>& texts() const { return texts_; }
    const std::vector<DataFileEntry>& dataFiles() const { return dataFiles_; }
    const std::vector<FontEntry>& fonts() const { return fonts_; }

    // Region entries grouped by atlas path, each group in name order.
    std::map<std::string, std::vector<const AtlasRegionEntry*>> atlases() const;
    // Text bundles by base name, each with its keys in key order.
    std::map<std::string, std::vector<const TextKeyEntry*>> bundles() const;
    // Every file the manifest names in a home (atlas pages excluded: they follow from
    // packing), sorted.
    std::vector<std::string> files(AssetHome home) const;

private:
    // Adds an entry under a key no other entry has.
    template <class Entry>
    void keep(std::vector<Entry>& list, const std::string& key, Entry entry);
    // The same, keyed by the entry's home and path.
    template <class Entry>
    void keepFile(std::vector<Entry>& list, Entry entry);

    std::vector<AtlasRegionEntry> regions_;
    std::vector<TextureEntry> textures_;
    std::vector<SoundEntry> sounds_;
    std::vector<TextKeyEntry> texts_;
    std::vector<DataFileEntry> dataFiles_;
    std::vector<FontEntry> fonts_;
    std::map<std::string, int> claimed_;
};

// A screen's preloader speech, "_preloader/<screen>/<base>.mp3" in the screen's pack
// folder, spoken in each language.
inline void addPreloaderSpeech(AssetManifest& m, const std::string& screen, const std::string& base,
                               PerLanguage words) {
    SoundEntry e;
    e.path = "_preloader/" + screen + "/" + base + ".mp3";
    e.kind = SoundKind::Speech;
    e.text = std::move(words);
    m.add(std::move(e));
}

// The describers of every screen and game, registered explicitly (never by static
// initialisers, whose order across files is unspecified).
class ManifestRegistry {
public:
    using Describe = void (*)(AssetManifest&);
    void add(std::string name, Describe describe);
    const std::vector<std::pair<std::string, Describe>>& describers() const { return describers_; }
    AssetManifest collect() const;

private:
    std::vector<std::pair<std::string, Describe>> describers_;
};

// Registers the application-wide describers (loaders, fonts, badges, game results).
void registerApplicationManifests(ManifestRegistry& registry);
// The wording of a game's title or description in the application bundle, by its key
// (as "game_robbery_title"); throws for a key it does not hold.
const PerLanguage& gameTextWording(const std::string& key);

}  // namespace velmoria::manifest
