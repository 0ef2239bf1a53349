// Instruments and music: scores composed here, played by FluidSynth from the General MIDI
// sound font. Reverb and chorus are off and the rate is fixed, so a score always renders
// to the same samples.
#include "tools/assetgen/SoundMaking.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace velmoria::assetgen::sound {

namespace {

fluid_settings_t* newSettings() {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", RATE);
    fluid_settings_setint(settings, "synth.reverb.active", 0);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.audio-channels", 1);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.polyphony", 128);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    return settings;
}

// FluidSynth's warnings go to the build's log otherwise; a synthesiser that gives its
// font back finds no presets, which is expected.
fluid_settings_t* quiet(fluid_settings_t* settings) {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    });
    return settings;
}

// The sound font, loaded once per thread (most of a rendering's cost) by a synthesiser
// that only holds it. Each rendering gets a new synthesiser lent the font: one used
// before would carry its state into the next rendering.
class Font {
public:
    Font() : settings(quiet(newSettings())), holder(new_fluid_synth(settings)) {
        const int id = holder ? fluid_synth_sfload(holder, soundFontFile(), 0) : FLUID_FAILED;
        font = id == FLUID_FAILED ? nullptr : fluid_synth_get_sfont_by_id(holder, id);
        if (!font) {
            release();
            throw std::runtime_error(std::string("cannot load the sound font ") + soundFontFile() +
                                     " (is fluid-soundfont-gm installed? scripts/setup.sh)");
        }
    }
    ~Font() { release(); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    fluid_sfont_t* get() { return font; }

private:
    void release() {
        if (holder) delete_fluid_synth(holder);
        if (settings) delete_fluid_settings(settings);
        holder = nullptr;
        settings = nullptr;
    }
    fluid_settings_t* settings;
    fluid_synth_t* holder;
    fluid_sfont_t* font = nullptr;
};

class Synth {
public:
    explicit Synth(fluid_sfont_t* font) : font(font), settings(newSettings()), synth(new_fluid_synth(settings)) {
        if (!synth || fluid_synth_add_sfont(synth, font) == FLUID_FAILED) throw std::runtime_error("cannot start FluidSynth");
        fluid_synth_program_reset(synth);
    }
    ~Synth() {
        if (synth) {
            fluid_synth_remove_sfont(synth, font);
            delete_fluid_synth(synth);
        }
        delete_fluid_settings(settings);
    }
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;
    fluid_synth_t* get() { return synth; }

private:
    fluid_sfont_t* font;
    fluid_settings_t* settings;
    fluid_synth_t* synth;
};

struct Event {
    size_t frame;
    int order;  // offs before ons at one frame
    int channel, key, velocity;
};

// A small deterministic generator (the composer's choices).
class Dice {
public:
    explicit Dice(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state;
};

struct Style {
    double bpm;
    int tonic;                // MIDI key of the tonic in the melody's octave
    bool minor;
    int progression[4];       // scale degrees (0-based) of the chords, one per bar
    int melody[3], bass, pad; // programs; the melody's by variant
    int padVelocity;
};

Style styleOf(manifest::Mood mood) {
    switch (mood) {
        case manifest::Mood::Calm: return {84, 72, false, {0, 5, 3, 4}, {0, 73, 11}, 32, 48, 45};
        case manifest::Mood::Lively: return {132, 67, false, {0, 3, 4, 0}, {13, 56, 12}, 33, 0, 0};
        case manifest::Mood::Tense: return {92, 69, true, {0, 5, 3, 4}, {45, 71, 44}, 43, 49, 55};
    }
    return {84, 72, false, {0, 5, 3, 4}, {0, 73, 11}, 32, 48, 45};
}

int scaleKey(const Style& s, int degree) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[7] = {0, 2, 3, 5, 7, 8, 11};  // harmonic: a leading tone for the V
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int d = degree - octave * 7;
    return s.tonic + 12 * octave + (s.minor ? minor[d] : major[d]);
}

}  // namespace

const char* soundFontFile() { return "/usr/share/sounds/sf2/FluidR3_GM.sf2"; }

Samples render(const Score& score, double seconds) {
    thread_local std::unique_ptr<Font> font;
    if (!font) font = std::make_unique<Font>();
    Synth synth(font->get());
    fluid_synth_t* s = synth.get();
    // A program or note the font refuses would leave its part silent, and the sound
    // would still pass for made.
    for (int c = 0; c < 16; ++c)
        if (c != 9 && fluid_synth_program_change(s, c, score.programs[c]) != FLUID_OK)
            throw std::runtime_error("the sound font has no program " + std::to_string(score.programs[c]));
    std::vector<Event> events;
    for (const Note& n : score.notes) {
        events.push_back({frames(n.start), 1, n.channel, n.key, n.velocity});
        events.push_back({frames(n.start + n.length), 0, n.channel, n.key, 0});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame != b.frame ? a.frame < b.frame : a.order < b.order; });
    const size_t total = frames(seconds);
    Samples left(total), right(total);
    size_t at = 0;
    auto write = [&](size_t until) {
        until = std::min(until, total);
        while (at < until) {
            const int n = static_cast<int>(std::min<size_t>(until - at, 4096));
            fluid_synth_write_float(s, n, left.data() + at, 0, 1, right.data() + at, 0, 1);
            at += static_cast<size_t>(n);
        }
    };
    for (const Event& e : events) {
        write(e.frame);
        if (e.order == 1) {
            if (fluid_synth_noteon(s, e.channel, e.key, e.velocity) != FLUID_OK)
                throw std::runtime_error("the sound font plays no key " + std::to_string(e.key) + " on channel " +
                                         std::to_string(e.channel) + " (program " +
                                         std::to_string(score.programs[static_cast<size_t>(e.channel)]) + ")");
        } else {
            // A note the synthesiser already let go of answers FLUID_FAILED: nothing lost.
            fluid_synth_noteoff(s, e.channel, e.key);
        }
    }
    write(total);
    Samples mono(total);
    for (size_t i = 0; i < total; ++i) mono[i] = 0.5f * (left[i] + right[i]);
    return mono;
}

Score phrase(const manifest::SoundEntry& e) {
    if (e.notes.empty()) throw std::invalid_argument(e.path + ": an instrument sound names no notes");
    Score score;
    const bool drum = e.source == manifest::SoundSource::Drum;
    const int channel = drum ? 9 : 0;
    score.programs[0] = e.program;
    const double slot = e.seconds / static_cast<double>(e.notes.size());
    for (size_t i = 0; i < e.notes.size(); ++i)
        score.notes.push_back({slot * static_cast<double>(i), slot * 0.9, channel, e.notes[i], 110});
    return score;
}

Score compose(manifest::Mood mood, int32_t variant, double seconds) {
    const Style s = styleOf(mood);
    Dice dice(static_cast<uint32_t>(variant) * 7919u + static_cast<uint32_t>(mood) * 104729u + 17u);
    const double beat = 60.0 / s.bpm;
    const double pass = 16 * beat;  // four bars of four beats
    const int passes = std::max(1, static_cast<int>(std::ceil(seconds / pass - 1e-9)));
    Score score;
    score.loopSeconds = pass * passes;
    score.programs[0] = s.melody[static_cast<size_t>(variant) % 3];
    score.programs[1] = s.bass;
    score.programs[2] = s.pad;
    // The tune of one pass: chord tones on strong beats, steps between; the second and
    // later passes vary the rhythm a little.
    const int bars = passes * 4;
    int degree = 0;
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = s.progression[bar % 4];
        const double barStart = bar * 4 * beat;
        // Melody.
        double t = 0;
        while (t < 4 - 1e-9) {
            static const double lengths[] = {0.5, 1, 1, 0.5, 2, 1.5};
            double len = lengths[dice.below(6)];
            if (mood == manifest::Mood::Lively && len > 1) len = 0.5;
            if (bar % 4 == 3 && t >= 2) len = 4 - t;  // the phrase's end is held
            len = std::min(len, 4 - t);
            const bool strong = std::fmod(t, 2.0) < 1e-9;
            if (strong) {
                const int tones[3] = {chord, chord + 2, chord + 4};
                int best = tones[0], dist = 99;
                for (int c : tones)
                    for (int o = -7; o <= 7; o += 7)
                        if (std::abs(c + o - degree) < dist) {
                            dist = std::abs(c + o - degree);
                            best = c + o;
                        }
                degree = best;
            } else {
                degree += dice.below(2) ? 1 : -1;
                if (dice.below(4) == 0) degree += dice.below(2) ? 1 : -1;
            }
            degree = std::clamp(degree, -3, 9);
            const bool rest = !strong && dice.below(8) == 0;
            if (!rest)
                score.notes.push_back({barStart + t * beat, len * beat * 0.92, 0, scaleKey(s, degree),
                                       strong ? 100 : 84});
            t += len;
        }
        // Bass: the chord's root, by mood.
        const int root = scaleKey(s, chord) - 24;
        if (mood == manifest::Mood::Lively) {
            for (int q = 0; q < 8; ++q)
                score.notes.push_back({barStart + q * 0.5 * beat, 0.45 * beat, 1, root + (q % 4 == 3 ? 7 : 0), 92});
        } else if (mood == manifest::Mood::Tense) {
            for (int q = 0; q < 4; ++q) score.notes.push_back({barStart + q * beat, 0.8 * beat, 1, root, 88});
        } else {
            score.notes.push_back({barStart, 1.9 * beat, 1, root, 90});
            score.notes.push_back({barStart + 2 * beat, 1.9 * beat, 1, root + 7, 80});
        }
        // Pad: the chord, held through the bar.
        if (s.pad)
            for (int k : {0, 2, 4})
                score.notes.push_back({barStart, 3.9 * beat, 2, scaleKey(s, chord + k) - 12, s.padVelocity});
        // Rhythm on the drum kit.
        if (mood == manifest::Mood::Lively) {
            for (int q = 0; q < 8; ++q) score.notes.push_back({barStart + q * 0.5 * beat, 0.2 * beat, 9, 42, 70});
            for (int q : {0, 2}) score.notes.push_back({barStart + q * beat, 0.3 * beat, 9, 36, 110});
            for (int q : {1, 3}) score.notes.push_back({barStart + q * beat, 0.3 * beat, 9, 38, 100});
        } else if (mood == manifest::Mood::Tense) {
            // A heartbeat on the floor tom.
            score.notes.push_back({barStart, 0.3 * beat, 9, 41, 105});
            score.notes.push_back({barStart + 0.5 * beat, 0.3 * beat, 9, 41, 80});
            score.notes.push_back({barStart + 2 * beat, 0.3 * beat, 9, 41, 105});
            score.notes.push_back({barStart + 2.5 * beat, 0.3 * beat, 9, 41, 80});
        } else {
            for (int q = 0; q < 4; ++q) score.notes.push_back({barStart + q * beat, 0.2 * beat, 9, 70, q % 2 ? 50 : 65});
        }
    }
    return score;
}

}  // namespace velmoria::assetgen::sound
