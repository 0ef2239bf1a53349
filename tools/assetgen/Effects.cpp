// Effects: recipes of sox synthesis (knocks, clicks, steps, rustle, water, machines) and
// recorded sounds of Debian packages for what synthesis does not make recognisable
// (animals, a camera, a toilet...). Each recipe is a list of layers sox makes and the
// generator mixes; a variant shifts pitch and timing so that two takes differ.
#include "tools/assetgen/SoundMaking.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

namespace velmoria::assetgen::sound {

namespace {

using Args = std::vector<std::string>;

// Four fixed decimals, never an exponent, are the precision all computed times and frequencies
// reach sox with: 1.0 / 3 becomes "0.3333", and anything below 0.00005 becomes "0.0000".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// Deterministic choices of a recipe (offsets, pitches).
class Dice {
public:
    // The odd multiplier maps different 32-bit seeds to different states, so neighbouring seeds
    // such as two variants of one recipe don't begin alike.
    explicit Dice(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {}
    // One xorshift step per draw. The result runs from 0 to 0.99999 in steps of 0.00001. Each draw
    // moves the state on, so adding, removing or reordering a draw in a recipe changes all the
    // draws after it.
    double unit() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state % 100000u) / 100000.0;
    }
    // One draw, from lo up to but not including hi. With hi below lo the result falls under lo, so
    // a recipe that draws an offset from 0 to s - 0.3 needs s to be at least 0.3 to keep its
    // layers from starting before zero.
    double in(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    uint32_t state;
};

// The fade-out's length: most of the sound, never into its 2 ms rise.
std::string fallOf(double len, double fall) { return num(std::max(0.001, std::min(len * fall, len - 0.0025))); }

// A sound of one generator: `wave` at `freq` (empty for noise) for `len` seconds, then
// `shape` effects, with an envelope that rises in 2 ms and falls over `fall` of it.
Layer tone(double at, double len, const std::string& wave, const std::string& freq, Args shape = {},
           double fall = 0.95, double gain = 1, const char* curve = "l") {
    // The order of the argument list is the order sox works in: generate, shape, then envelope.
    // The layer only describes the sound; nothing is run here.
    Layer l;
    l.at = at;
    l.gain = gain;
    l.sox = {"synth", num(len), wave};
    // sox's noise generators take no frequency, so for them the argument is left out rather than
    // passed blank.
    if (!freq.empty()) l.sox.push_back(freq);
    l.sox.insert(l.sox.end(), shape.begin(), shape.end());
    // The envelope goes last, so that filters and tremolo can't ring past it. With len 0.05 and
    // fall 0.9 the fade-out is 0.045 s; with len 0.012 it is cut from 0.0108 to 0.0095, clear of
    // the rise. These five arguments must stay the tail of the list: whoosh, growl, howl, street
    // and engine_motorcycle insert effects at end() - 5, just before them.
    l.sox.insert(l.sox.end(), {"fade", curve, "0.002", num(len), fallOf(len, fall)});
    return l;
}
// Noise that does not repeat the last layer's: each starts at its own point of the stream.
Layer noise(double at, double len, const char* colour, Args shape, double fall, double gain, Dice& dice,
            const char* curve = "l") {
    // This draw happens on every call, after the caller's own arguments have been evaluated, so
    // each noise layer costs a recipe one number from the dice.
    const double skip = dice.in(0, 0.5);
    // Called for the layer's time and gain; the sox arguments it builds are replaced on the next
    // line, because the trim has to come right after the synthesis.
    Layer l = tone(at, len + skip, colour, "", {}, 1, gain, curve);
    // Makes more noise than needed and cuts the start off: for len 0.07 and skip 0.2, 0.27 s are
    // generated, the first 0.2 s dropped and 0.07 s kept.
    l.sox = {"synth", num(len + skip), colour, "trim", num(skip)};
    l.sox.insert(l.sox.end(), shape.begin(), shape.end());
    // The envelope is measured from the trimmed start, so its length is len, not len + skip. It
    // ends the list with the same five arguments as in tone.
    l.sox.insert(l.sox.end(), {"fade", curve, "0.002", num(len), fallOf(len, fall)});
    return l;
}
// The same text as num; the name only marks the argument as a frequency at the call.
std::string hz(double f) { return num(f); }
// With a colon sox moves the pitch by a constant number of hertz per second. Recipes that want
// equal musical intervals per second write the two frequencies with a slash instead, as drip does.
std::string sweep(double a, double b) { return num(a) + ":" + num(b); }

using Recipe = std::function<void(std::vector<Layer>&, double seconds, double pitch, Dice&)>;

// A footstep on a surface.
void step(std::vector<Layer>& out, double at, const std::string& surface, double pitch, Dice& d) {
    // Surfaces add different numbers of layers: two for heels, six for gravel, two for water, one
    // for soft and three for wood. A name that matches no branch, "wood" among them, gets the
    // wooden floor, so a misspelt surface is not refused.
    if (surface == "heels") {
        out.push_back(tone(at, 0.05, "sine", sweep(2600 * pitch, 1800 * pitch), {"highpass", "900"}, 0.9, 0.5));
        out.push_back(noise(at, 0.04, "whitenoise", {"bandpass", hz(3500 * pitch), "1.5k"}, 0.9, 0.7, d));
    } else if (surface == "gravel") {
        for (int g = 0; g < 6; ++g) {
            // Drawn into locals, one statement each, because C++ leaves the order in which
            // function arguments are evaluated to the compiler. Two draws inside one call could
            // swap, and the same seed would then give another sound. Recipes below that need
            // several draws for one call do the same.
            const double when = at + d.in(0, 0.09);
            const double f = d.in(1500, 4000) * pitch;
            out.push_back(noise(when, 0.03, "whitenoise", {"bandpass", hz(f), "1k"}, 0.9, 0.5, d));
        }
    } else if (surface == "water") {
        // The quick tremolo breaks the noise up into a splash; the short tone 30 ms later sweeps
        // upwards like a bubble closing.
        out.push_back(noise(at, 0.16, "pinknoise", {"bandpass", hz(1200 * pitch), "1.2k", "tremolo", "40", "60"}, 0.9, 1, d));
        out.push_back(tone(at + 0.03, 0.05, "sine", sweep(500 * pitch, 1400 * pitch), {}, 0.9, 0.4));
    } else if (surface == "soft") {
        out.push_back(noise(at, 0.09, "brownnoise", {"lowpass", hz(500 * pitch)}, 0.95, 1, d));
    } else {  // shoes on a wooden floor
        out.push_back(tone(at, 0.08, "sine", sweep(140 * pitch, 70 * pitch), {}, 0.95, 0.8));
        out.push_back(noise(at, 0.07, "brownnoise", {"lowpass", hz(1400 * pitch)}, 0.95, 1, d));
        out.push_back(noise(at + 0.01, 0.03, "pinknoise", {"highpass", "2000"}, 0.9, 0.25, d));
    }
}

void steps(std::vector<Layer>& out, double seconds, const std::string& surface, double interval, double pitch, Dice& d,
           int rise = 0) {
    // Counts the steps that start early enough to leave 0.08 s, a wooden step's length, before the
    // end. For 1.3 s at 0.3 s apart: 1.22 / 0.3 gives 4, plus the first makes 5, at 0 to 1.2 s. A
    // very short sound still gets one step.
    const int n = std::max(1, static_cast<int>((seconds - 0.08) / interval) + 1);
    for (int i = 0; i < n; ++i) {
        // Remembers where this step's layers begin, since their number depends on the surface, so
        // that the gain below touches them and no earlier step.
        const size_t first = out.size();
        // Every second step is 6 % lower, so that the two feet can be told apart.
        step(out, i * interval, surface, pitch * (i % 2 ? 0.94 : 1.0), d);
        // Coming in grows louder, going out fades.
        const double g = rise > 0 ? 0.35 + 0.65 * (i + 1.0) / n : rise < 0 ? 1.0 - 0.65 * i / std::max(1, n - 1) : 1;
        // Multiplies, so the balance between the layers of a step is kept. With 5 steps coming in,
        // g goes 0.48, 0.61, 0.74, 0.87, 1; going out it falls from 1 to 0.35. A single step going
        // out keeps its full gain, and the std::max above spares it a division by zero.
        for (size_t k = first; k < out.size(); ++k) out[k].gain *= g;
    }
}

// A falling low tone gives the wood its body and the muffled noise the contact. The pitch moves
// both, so a caller can turn a door knock into a small tap: fingerprint passes 2.5 times its own
// pitch.
void knock(std::vector<Layer>& out, double at, double pitch, Dice& d, double gain = 1) {
    out.push_back(tone(at, 0.09, "sine", sweep(190 * pitch, 90 * pitch), {}, 0.95, 0.9 * gain));
    out.push_back(noise(at, 0.06, "brownnoise", {"lowpass", hz(1800 * pitch)}, 0.95, gain, d));
}
// The smallest building block: 12 ms of high noise with a faint 15 ms tone in it. Many recipes
// scatter it in numbers as crackle, drops or key strokes, so a change here is heard in all of
// them.
void click(std::vector<Layer>& out, double at, double pitch, Dice& d, double gain = 1) {
    out.push_back(noise(at, 0.012, "whitenoise", {"highpass", hz(1500 * pitch)}, 0.9, gain, d));
    out.push_back(tone(at, 0.015, "sine", hz(3200 * pitch), {}, 0.9, 0.5 * gain));
}
// Overtones that are not whole multiples of f are what make it sound like glass rather than a
// musical note. Higher ones are shorter and softer. The lowest lasts one and a half times len: for
// len 0.35 the three run 0.525, 0.19 and 0.097 s.
void clink(std::vector<Layer>& out, double at, double f, double len, double gain = 1) {
    for (double r : {1.0, 2.76, 5.4})
        out.push_back(tone(at, len / r * 1.5, "sine", hz(f * r), {}, 0.98, gain / r));
}
// Five partials closer together than clink's and fading more slowly with their height, by the
// square root of the ratio, which gives a denser clang. Here the lowest lasts exactly len; the
// highest, at 3.5 times f, a little over half of it.
void metal(std::vector<Layer>& out, double at, double f, double len, double gain = 1) {
    for (double r : {1.0, 1.59, 2.14, 2.92, 3.5})
        out.push_back(tone(at, len / std::sqrt(r), "sine", hz(f * r), {}, 0.98, gain * 0.6 / std::sqrt(r)));
}
// The tone sinks by more than an octave and carries the weight; the noise stops after 60 % of len,
// so the end is only the low tone.
void thud(std::vector<Layer>& out, double at, double pitch, Dice& d, double len = 0.2, double gain = 1) {
    out.push_back(tone(at, len, "sine", sweep(110 * pitch, 45 * pitch), {}, 0.95, gain));
    out.push_back(noise(at, len * 0.6, "brownnoise", {"lowpass", hz(600 * pitch)}, 0.95, gain, d));
}
// Two tremolos at drawn rates, 9 to 14 and 3 to 5 per second, overlap so that the crackle has no
// steady beat. The draws sit in a braced list, which C++ evaluates from left to right, so their
// order is fixed without locals.
void rustle(std::vector<Layer>& out, double at, double len, double pitch, Dice& d, double gain = 1) {
    out.push_back(noise(at, len, "whitenoise",
                        {"highpass", hz(1800 * pitch), "tremolo", num(d.in(9, 14)), "85", "tremolo", num(d.in(3, 5)), "60"},
                        0.5, gain, d, "q"));
}
// The tremolo chops the buzz into the separate jerks of a sticking hinge, rate of them per second,
// while the pitch sinks by a quarter. The band-pass at four times f thins out the fundamental: for
// f 210 it sits at 840 Hz.
void creak(std::vector<Layer>& out, double at, double len, double f, double rate, double gain = 1) {
    out.push_back(tone(at, len, "sawtooth", sweep(f, f * 0.75), {"tremolo", num(rate), "90", "bandpass", hz(f * 4), "1.2k"},
                       0.3, gain, "q"));
}
// Any extra effects come after the band-pass and before the envelope.
void whoosh(std::vector<Layer>& out, double at, double len, double centre, Dice& d, double gain = 1, Args extra = {}) {
    Args shape = {"bandpass", hz(centre), num(centre * 0.8)};
    shape.insert(shape.end(), extra.begin(), extra.end());
    Layer l = noise(at, len, "pinknoise", shape, 0.5, gain, d, "h");
    // A second fade, put in ahead of the five envelope arguments, makes the sound swell over the
    // first 45 % of len; the envelope then fades the last half. For len 0.3 it rises for 0.135 s
    // and falls for 0.15 s. Without it the air would start abruptly, within 2 ms.
    l.sox.insert(l.sox.end() - 5, {"fade", "h", num(len * 0.45)});
    out.push_back(l);
}
// The pitch shoots up to 2.2 times f in 60 ms, with a slash for an even rise in musical steps; a
// faint ring overlaps its last 10 ms. The whole drop lasts 0.17 s, whatever the recipe's length.
void drip(std::vector<Layer>& out, double at, double f, double gain = 1) {
    out.push_back(tone(at, 0.06, "sine", num(f) + "/" + num(f * 2.2), {}, 0.9, gain));
    out.push_back(tone(at + 0.05, 0.12, "sine", hz(f * 1.9), {}, 0.98, gain * 0.3));
}
// A tremolo of depth 100 silences the tone fully between strokes, so it is heard as a clapper
// striking rate times a second. Both partials share the rate and so stay in step.
void ring(std::vector<Layer>& out, double at, double len, double f, double rate) {
    out.push_back(tone(at, len, "sine", hz(f), {"tremolo", num(rate), "100"}, 0.1, 0.7, "q"));
    out.push_back(tone(at, len, "sine", hz(f * 2.4), {"tremolo", num(rate), "100"}, 0.1, 0.3, "q"));
}
// The tremolo on the sawtooth is the beat of the cylinders, the square wave an octave lower the
// weight, and bright the cut-off that muffles all three. The noise must remain the last layer
// added: engine_motorcycle changes it through o.back().
void engine(std::vector<Layer>& out, double len, double f, double rate, double bright, Dice& d) {
    out.push_back(tone(0, len, "sawtooth", hz(f), {"tremolo", num(rate), "60", "lowpass", hz(bright)}, 0.05, 1, "q"));
    out.push_back(tone(0, len, "square", hz(f * 0.5), {"lowpass", hz(bright * 0.5)}, 0.05, 0.4, "q"));
    out.push_back(noise(0, len, "brownnoise", {"lowpass", hz(bright)}, 0.05, 0.5, d, "q"));
}
// Three bands of noise, each with its own drawn centre and its own pace of 3 to 6 swells a second,
// drift against each other like several people talking with no word to be made out.
void murmur(std::vector<Layer>& out, double len, Dice& d) {
    for (int v = 0; v < 3; ++v)
        out.push_back(noise(0, len, "pinknoise",
                            {"bandpass", hz(d.in(350, 700)), "300", "tremolo", num(d.in(3, 6)), "90"}, 0.05, 0.6, d, "q"));
}

// Built once, on the first call, and kept for the program's life. Each entry adds its layers to o
// for a sound of about s seconds, with its pitches scaled by p and its choices drawn from d.
// Assigning a name twice would silently keep the later recipe.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = [] {
        std::map<std::string, Recipe> t;
        t["knock"] = [](auto& o, double s, double p, Dice& d) {
            // For 0.5 s, 0.45 / 0.13 gives 3 knocks, at 0, 0.13 and 0.26 s. Longer sounds stop at
            // four knocks and very short ones still have one.
            const int n = std::max(1, std::min(4, static_cast<int>((s - 0.05) / 0.13)));
            for (int i = 0; i < n; ++i) knock(o, i * 0.13, p * (i % 2 ? 0.95 : 1), d);
        };
        t["click"] = [](auto& o, double, double p, Dice& d) { click(o, 0, p, d); };
        // The sound's length is not used: the press is over after 60 ms however long the manifest
        // asks for. The click is softened to let the tone be heard as the button's answer.
        t["button"] = [](auto& o, double, double p, Dice& d) {
            click(o, 0, p, d, 0.7);
            o.push_back(tone(0, 0.06, "sine", hz(1200 * p), {}, 0.95, 0.6));
        };
        // Two clicks 60 ms apart, the first lower and louder: the lever giving way, then the
        // contact snapping home.
        t["switch"] = [](auto& o, double, double p, Dice& d) {
            click(o, 0, p * 0.7, d);
            click(o, 0.06, p, d, 0.8);
        };
        t["lamp"] = [](auto& o, double s, double p, Dice& d) {
            // The switch's click, the tube's flicker as it strikes, then its bright buzz.
            click(o, 0, p, d);
            click(o, 0.05, p * 0.8, d, 0.7);
            for (int i = 0; i < 3; ++i) o.push_back(tone(0.12 + i * 0.09, 0.04, "square", hz(1200 * p), {"lowpass", "4000"}, 0.5, 0.4));
            // The buzz begins at 0.4 s and lasts at least 0.1 s, so a lamp sound under half a
            // second runs past its requested length rather than losing its buzz.
            o.push_back(tone(0.4, std::max(0.1, s - 0.4), "square", hz(600 * p), {"bandpass", hz(2400 * p), "1.5k"}, 0.1, 0.35, "q"));
        };
        t["tick"] = [](auto& o, double s, double p, Dice& d) {
            // Start times are computed from the index instead of being added up, so they don't
            // drift. The limit leaves room for the 20 ms tick: one second gives ticks at 0 and 0.5
            // s, high then low.
            for (int i = 0; i * 0.5 < s - 0.02; ++i) {
                o.push_back(noise(i * 0.5, 0.02, "whitenoise", {"bandpass", hz((i % 2 ? 2600 : 3400) * p), "800"}, 0.9, 1, d));
                o.push_back(tone(i * 0.5, 0.03, "sine", hz((i % 2 ? 1800 : 2300) * p), {}, 0.9, 0.5));
            }
        };
        t["ratchet"] = [](auto& o, double s, double p, Dice& d) {
            // Pitches repeat in threes, 1, 1.03 and 1.06 times p, so that the quick run of clicks
            // doesn't turn into one even buzz.
            for (int i = 0; i * 0.045 < s - 0.02; ++i) click(o, i * 0.045, p * (1 + 0.03 * (i % 3)), d);
        };
        for (const char* surface : {"wood", "heels", "gravel", "water", "soft"}) {
            // A copy for the lambdas to capture by value: they stay in the table long after this
            // loop's variables are gone.
            const std::string sf = surface;
            // Each surface makes three recipes, for example steps_wood, steps_in_wood and
            // steps_out_wood. The last argument of steps picks the gain: none for level, 1 for
            // coming nearer, -1 for going away.
            t[std::string("steps_") + surface] = [sf](auto& o, double s, double p, Dice& d) { steps(o, s, sf, 0.3, p, d); };
            t[std::string("steps_in_") + surface] = [sf](auto& o, double s, double p, Dice& d) { steps(o, s, sf, 0.28, p, d, 1); };
            t[std::string("steps_out_") + surface] = [sf](auto& o, double s, double p, Dice& d) { steps(o, s, sf, 0.28, p, d, -1); };
        }
        // The wooden steps at less than half the walking interval, so each step's tail is still
        // fading as the next lands.
        t["running"] = [](auto& o, double s, double p, Dice& d) { steps(o, s, "wood", 0.14, p * 1.1, d); };
        t["stairs"] = [](auto& o, double s, double p, Dice& d) {
            // One step each 0.2 s, so 1 s gives 5, and never fewer than two, since one step would
            // not say stairs.
            const int n = std::max(2, static_cast<int>(s / 0.2));
            for (int i = 0; i < n; ++i) {
                // Each stair is 6 % of p higher than the last, which is what tells climbing from
                // walking; the tone added 30 ms later is the tread giving under the foot.
                step(o, i * 0.2, "wood", p * (1 + 0.06 * i), d);
                o.push_back(tone(i * 0.2 + 0.03, 0.12, "sawtooth", sweep(300 * p, 260 * p), {"lowpass", "1500"}, 0.9, 0.2));
            }
        };
        t["rustle"] = [](auto& o, double s, double p, Dice& d) { rustle(o, 0, s, p, d); };
        t["pages"] = [](auto& o, double s, double p, Dice& d) {
            // Each page is lifted with a dry flick of its corner, flips over softly and
            // lands on the others with a low pat.
            for (int i = 0; i * 0.25 < s - 0.1; ++i) {
                o.push_back(noise(i * 0.25, 0.015, "whitenoise", {"bandpass", hz(1800 * p), "1k"}, 0.9, 1, d));
                // Starts as the 15 ms flick ends and lasts until just after the pat at 0.15 s, so
                // the three parts of a page run into each other without a gap.
                whoosh(o, i * 0.25 + 0.02, 0.14, 1500 * p, d, 0.6);
                o.push_back(noise(i * 0.25 + 0.15, 0.04, "pinknoise", {"bandpass", hz(1100 * p), "700"}, 0.9, 0.8, d));
            }
        };
        t["newspaper_flight"] = [](auto& o, double s, double p, Dice& d) {
            // The extra tremolo makes the sheets flap as they fly. The rustle comes in at 55 % of
            // the length, under the dying whoosh, and ends at 95 %.
            whoosh(o, 0, s * 0.9, 900 * p, d, 1, {"tremolo", "18", "70"});
            rustle(o, s * 0.55, s * 0.4, p, d, 0.7);
        };
        t["whoosh"] = [](auto& o, double s, double p, Dice& d) { whoosh(o, 0, s, 1100 * p, d); };
        t["curtain"] = [](auto& o, double s, double p, Dice& d) {
            whoosh(o, 0, s, 2200 * p, d, 0.8);
            // The rings running along the rail: very short, faint clinks every 70 ms, in three
            // slightly different pitches by turns.
            for (int i = 0; i * 0.07 < s - 0.05; ++i) clink(o, i * 0.07, 3100 * p * (1 + 0.05 * (i % 3)), 0.05, 0.15);
        };
        t["drip"] = [](auto& o, double s, double p, Dice&) {
            for (int i = 0; i * 0.4 < s - 0.05; ++i) drip(o, i * 0.4, 700 * p * (i % 2 ? 1.12 : 1));
        };
        t["splash"] = [](auto& o, double s, double p, Dice& d) {
            // The burst stops at 0.35 s even in a longer sound. The four drops are thrown within
            // the first 0.2 s, so they fall while it is still fading.
            o.push_back(noise(0, std::min(s, 0.35), "whitenoise", {"lowpass", hz(3500 * p)}, 0.95, 1, d));
            for (int i = 0; i < 4; ++i) {
                const double at = d.in(0.03, 0.2);
                const double f = d.in(500, 1200) * p;
                drip(o, at, f, 0.3);
            }
        };
        t["stream"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "whitenoise", {"bandpass", hz(2400 * p), "2k", "tremolo", "11", "25"}, 0.1, 1, d, "q"));
            o.push_back(noise(0, s, "pinknoise", {"lowpass", hz(700 * p)}, 0.1, 0.4, d, "q"));
        };
        t["shower"] = [](auto& o, double s, double p, Dice& d) {
            // A spray that fills the middle of the range, its drops splashing on the tray
            // all the time: water, not breath.
            o.push_back(noise(0, s, "pinknoise", {"bandpass", hz(1100 * p), "1.6k", "tremolo", "13", "30"}, 0.1, 1, d, "q"));
            o.push_back(noise(0, s, "whitenoise", {"bandpass", hz(6000 * p), "3k"}, 0.1, 0.25, d, "q"));
            // The number of drops follows the length, 24 for each second, so that a long shower is
            // as dense as a short one.
            for (int i = 0; i < static_cast<int>(s * 24); ++i) {
                const double at = d.in(0, s - 0.15);
                const double f = d.in(500, 1300) * p;
                drip(o, at, f, 0.35);
            }
        };
        t["pour"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "whitenoise", {"bandpass", hz(1800 * p), "1.2k", "tremolo", "37", "80"}, 0.2, 1, d, "q"));
            // Sixteen gurgles whatever the length, so a longer pour is sparser, unlike the shower,
            // whose drops are counted by the second.
            for (int i = 0; i < 16; ++i) {
                const double at = d.in(0, s - 0.05);
                const double pitch = d.in(0.5, 0.8) * p;
                click(o, at, pitch, d, 0.5);
            }
        };
        t["bubbles"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i < static_cast<int>(s * 14); ++i) {
                // Each bubble slides up to 2.3 times its starting pitch. The pitch is drawn before
                // the offset below; swapping the two would deal the same numbers out differently.
                const double f = d.in(250, 700) * p;
                o.push_back(tone(d.in(0, s - 0.06), 0.05, "sine", sweep(f, f * 2.3), {}, 0.8, 0.6));
            }
            o.push_back(noise(0, s, "brownnoise", {"lowpass", "400"}, 0.1, 0.3, d, "q"));
        };
        t["sizzle"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "whitenoise", {"highpass", hz(3500 * p), "tremolo", "23", "40"}, 0.1, 0.7, d, "q"));
            for (int i = 0; i < static_cast<int>(s * 30); ++i) {
                const double at = d.in(0, s - 0.02);
                // High clicks make it fat spitting: click's filter sits at 1500 Hz times the
                // pitch, so here from 1800 to 3000 Hz when p is 1. The fire below draws lower
                // pitches, from 750 to 1800 Hz, for the duller snap of wood.
                const double pitch = d.in(1.2, 2) * p;
                click(o, at, pitch, d, 0.5);
            }
        };
        t["fire"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "brownnoise", {"lowpass", hz(700 * p), "tremolo", "7", "50"}, 0.1, 1, d, "q"));
            for (int i = 0; i < static_cast<int>(s * 18); ++i) {
                const double at = d.in(0, s - 0.02);
                const double pitch = d.in(0.5, 1.2) * p;
                click(o, at, pitch, d, 0.7);
            }
        };
        t["creak"] = [](auto& o, double s, double p, Dice&) { creak(o, 0, s, 210 * p, 28); };
        t["groan"] = [](auto& o, double s, double p, Dice&) {
            // An iron gate swinging: its hinge's long rusty groan, and the squeal of metal
            // on metal riding over it.
            creak(o, 0, s, 85 * p, 14);
            o.push_back(tone(s * 0.1, s * 0.7, "sine", sweep(2300 * p, 1900 * p), {"tremolo", "9", "60"}, 0.4, 0.5, "q"));
        };
        t["rocking"] = [](auto& o, double s, double p, Dice&) {
            // One creak every half second, higher on the way forward and lower on the way back.
            // Each lasts 0.35 s, which leaves a short silence where the chair turns.
            for (int i = 0; i * 0.5 < s - 0.1; ++i) creak(o, i * 0.5, 0.35, (i % 2 ? 190 : 230) * p, 24);
        };
        t["door"] = [](auto& o, double s, double p, Dice& d) {
            creak(o, 0, s * 0.6, 170 * p, 22, 0.8);
            // The door falls shut just after the hinge stops. The thud gets at most the remaining
            // 38 % of the length: for 0.5 s it starts at 0.31 s and lasts 0.19 s, ending with the
            // sound.
            thud(o, s * 0.62, p, d, std::min(0.3, s * 0.38));
            click(o, s * 0.64, p * 0.8, d, 0.6);
        };
        t["slide"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s * 0.8, "brownnoise", {"lowpass", hz(900 * p), "tremolo", "31", "50"}, 0.3, 1, d, "q"));
            // The stop at the end of the track takes the last fifth at most, so it can't outlast
            // the sound.
            thud(o, s * 0.8, p * 1.4, d, std::min(0.15, s * 0.2), 0.8);
        };
        t["thud"] = [](auto& o, double s, double p, Dice& d) { thud(o, 0, p, d, std::min(0.35, s)); };
        t["book_fall"] = [](auto& o, double s, double p, Dice& d) {
            rustle(o, 0, 0.08, p, d, 0.5);
            // The flutter of the leaves leads by 70 ms, and the thud gets what is left after it.
            // The recipe needs a length above 0.07 s.
            thud(o, 0.07, p * 1.3, d, std::min(0.3, s - 0.07));
            o.push_back(noise(0.07, 0.04, "pinknoise", {"highpass", "1500"}, 0.9, 0.6, d));
        };
        t["kick"] = [](auto& o, double s, double p, Dice& d) {
            // The foot's hollow smack on the ball, then the ball bouncing away, each bounce
            // softer and sooner.
            o.push_back(tone(0, 0.12, "sine", sweep(260 * p, 140 * p), {}, 0.95, 1));
            o.push_back(noise(0, 0.03, "whitenoise", {"bandpass", hz(1500 * p), "1k"}, 0.9, 0.8, d));
            double at = 0.35, gap = 0.3, gain = 0.7;
            while (at < s - 0.1) {
                o.push_back(tone(at, 0.08, "sine", sweep(230 * p, 160 * p), {}, 0.95, gain));
                o.push_back(noise(at, 0.02, "brownnoise", {"lowpass", hz(900 * p)}, 0.9, gain * 0.6, d));
                at += gap;
                gap *= 0.7;
                gain *= 0.7;
            }
        };
        t["stone"] = [](auto& o, double s, double p, Dice& d) {
            // A stone dropped on stones: hard, bright clacks and a short scrape as it settles.
            for (int i = 0; i < 3; ++i) {
                // The gaps shrink as the stone settles: the clacks fall at 0, 0.128 and 0.192 s,
                // each softer than the one before.
                const double at = i * 0.16 * (1 - 0.2 * i);
                o.push_back(noise(at, 0.025, "whitenoise", {"bandpass", hz(2800 * p), "1.2k"}, 0.9, 1 - 0.25 * i, d));
                o.push_back(tone(at, 0.03, "sine", hz(1900 * p * (1 + 0.1 * i)), {}, 0.9, 0.5 - 0.12 * i));
            }
            // The scrape starts at a fixed 0.45 s and lasts between 0.05 and 0.25 s, so even a
            // short sound keeps a trace of it.
            o.push_back(noise(0.45, std::max(0.05, std::min(0.25, s - 0.45)), "pinknoise", {"bandpass", hz(2200 * p), "1k"}, 0.6,
                              0.3, d, "q"));
        };
        t["pillow"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, std::min(s, 0.3), "brownnoise", {"lowpass", hz(350 * p)}, 0.95, 1, d, "q"));
            // Rustle at a lowered pitch and under a third of its gain: the cover's cloth, barely
            // heard over the dull blow.
            rustle(o, 0, std::min(s, 0.25), p * 0.7, d, 0.3);
        };
        t["glass_break"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, 0.15, "whitenoise", {"highpass", "2500"}, 0.95, 1, d));
            // Shards ring at drawn times in the first 60 % of the length; what follows is their
            // decay. Each draws three numbers, in this order, before it is added.
            for (int i = 0; i < 14; ++i) {
                const double at = d.in(0, s * 0.6);
                const double f = d.in(2200, 5200) * p;
                const double len = d.in(0.08, 0.25);
                clink(o, at, f, len, 0.5);
            }
        };
        t["pot_break"] = [](auto& o, double s, double p, Dice& d) {
            thud(o, 0, p * 1.5, d, 0.15);
            for (int i = 0; i < 9; ++i) {
                const double at = d.in(0, s * 0.5);
                const double f = d.in(900, 2200) * p;
                // Bands of noise instead of clink's pure tones, because fired clay rattles and
                // does not ring.
                o.push_back(noise(at, 0.05, "pinknoise", {"bandpass", hz(f), "600"}, 0.9, 0.6, d));
            }
        };
        // A fixed ring that ignores the requested length; ping is the one that follows it, up to
        // 0.8.
        t["clink"] = [](auto& o, double, double p, Dice&) { clink(o, 0, 2500 * p, 0.35); };
        t["ping"] = [](auto& o, double s, double p, Dice&) { clink(o, 0, 3300 * p, std::min(s, 0.8)); };
        t["coins"] = [](auto& o, double s, double p, Dice& d) {
            // Ten coins a second, and at least three, so that a short sound is still heard as
            // several coins and not one.
            const int n = std::max(3, static_cast<int>(s * 10));
            for (int i = 0; i < n; ++i) {
                const double at = d.in(0, s * 0.7);
                const double f = d.in(3000, 4800) * p;
                clink(o, at, f, 0.18, 0.6);
            }
        };
        t["keys"] = [](auto& o, double s, double p, Dice& d) {
            // Thirty faint, short, high clinks a second blur into a jingle. Chains, next, use
            // fewer and much lower strikes of metal for their heavier links.
            for (int i = 0; i < static_cast<int>(s * 30); ++i) {
                const double at = d.in(0, s * 0.8);
                const double f = d.in(3500, 6500) * p;
                clink(o, at, f, 0.08, 0.4);
            }
        };
        t["chains"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i < static_cast<int>(s * 22); ++i) {
                const double at = d.in(0, s * 0.85);
                const double f = d.in(900, 1700) * p;
                metal(o, at, f, 0.12, 0.5);
            }
        };
        t["marble"] = [](auto& o, double s, double p, Dice& d) {
            // The rolling of the marble runs through the whole length with its fluttering tremolo;
            // the five clinks are what it knocks against on the way.
            o.push_back(noise(0, s, "brownnoise", {"lowpass", hz(500 * p), "tremolo", "19", "40"}, 0.3, 0.8, d, "q"));
            for (int i = 0; i < 5; ++i) {
                const double at = d.in(0, s - 0.1);
                const double f = d.in(2000, 2800) * p;
                clink(o, at, f, 0.1, 0.6);
            }
        };
        t["metal"] = [](auto& o, double s, double p, Dice&) { metal(o, 0, 420 * p, std::min(s, 1.0)); };
        t["pan"] = [](auto& o, double s, double p, Dice& d) {
            metal(o, 0, 610 * p, std::min(s, 0.8));
            thud(o, 0, p * 2, d, 0.08, 0.6);
        };
        t["bucket"] = [](auto& o, double s, double p, Dice& d) {
            metal(o, 0, 330 * p, std::min(s, 0.8));
            o.push_back(noise(0.02, std::min(s, 0.3), "whitenoise", {"lowpass", "3000"}, 0.95, 0.4, d));
        };
        t["lid"] = [](auto& o, double s, double p, Dice&) {
            // Three strikes, each higher, shorter and softer and closer to the last (0.12 s, then
            // 0.08 s): a lid wobbling to rest.
            metal(o, 0, 520 * p, std::min(s, 0.5));
            metal(o, 0.12, 540 * p, std::min(s, 0.4), 0.7);
            metal(o, 0.2, 560 * p, std::min(s, 0.3), 0.4);
        };
        t["jail"] = [](auto& o, double s, double p, Dice& d) {
            metal(o, 0, 180 * p, std::min(s, 1.0), 1.2);
            thud(o, 0, p, d, 0.15);
            // The bolt falls a quarter of a second after the bars meet, or at 60 % of a sound
            // shorter than about 0.42 s, so that it stays inside it.
            click(o, std::min(s * 0.6, 0.25), p * 0.6, d);
        };
        t["lock"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, 0.12, "pinknoise", {"bandpass", hz(3000 * p), "1.5k", "tremolo", "40", "70"}, 0.8, 0.5, d));
            // Both turns of the bolt move forward in a short sound: at 0.2 s long they fall at 0.1
            // and 0.14 s, in a long one at 0.14 and 0.2 s. The second is lower, as the bolt comes
            // to its stop.
            click(o, std::min(0.14, s * 0.5), p * 0.7, d);
            click(o, std::min(0.2, s * 0.7), p * 0.55, d);
        };
        t["handcuffs"] = [](auto& o, double s, double p, Dice& d) {
            // The ratchet's teeth, 35 ms apart: six of them when the sound lasts 0.2 s or more.
            // The cuff's ring starts at 0.18 s, right after the last.
            for (int i = 0; i * 0.035 < std::min(s, 0.2); ++i) click(o, i * 0.035, p * 1.2, d, 0.7);
            metal(o, 0.18, 1500 * p, std::min(s, 0.3), 0.4);
        };
        t["safe_dial"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i * 0.06 < s - 0.1; ++i) click(o, i * 0.06, p * 0.8, d, 0.6);
            // The handle's clang closes the sound in its last 0.15 s; std::max keeps it from
            // starting before zero in a shorter one.
            metal(o, std::max(0.0, s - 0.15), 700 * p, 0.15, 0.6);
        };
        t["heavy_door"] = [](auto& o, double s, double p, Dice& d) {
            thud(o, 0, p * 0.7, d, std::min(s, 0.4), 1.2);
            metal(o, 0, 260 * p, std::min(s, 0.5), 0.6);
            click(o, 0.15, p * 0.6, d);
        };
        t["bell_ring"] = [](auto& o, double s, double p, Dice&) { ring(o, 0, s, 1350 * p, 22); };
        t["phone_ring"] = [](auto& o, double s, double p, Dice&) {
            // A telephone's double ring: two short trills, a pause, again.
            for (double at = 0; at < s - 0.3; at += 1.2) {
                // Each trill is cut to the time left. For 2 s they start at 0, 0.5, 1.2 and 1.7 s,
                // and the last lasts 0.3 s instead of 0.35. The test on the next line drops a
                // second trill with under 0.1 s to sound in.
                ring(o, at, std::min(0.35, s - at), 880 * p, 18);
                if (at + 0.5 < s - 0.1) ring(o, at + 0.5, std::min(0.35, s - at - 0.5), 880 * p, 18);
            }
        };
        t["hang_up"] = [](auto& o, double s, double p, Dice& d) {
            thud(o, 0, p * 2.2, d, 0.12);
            click(o, 0.05, p, d);
            // The tone on the line is at 425 Hz without p, so it is the same in each variant while
            // the receiver's thud and click shift.
            for (int i = 0; 0.2 + i * 0.3 < s - 0.1; ++i) o.push_back(tone(0.2 + i * 0.3, 0.15, "sine", hz(425), {}, 0.1, 0.4, "t"));
        };
        t["phone_talk"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i * 0.11 < s - 0.1; ++i) {
                const double from = d.in(160, 240) * p;
                const double to = d.in(140, 260) * p;
                // One syllable of 90 ms every 110 ms, gliding between two drawn pitches so that no
                // two sound alike. The fixed band-pass stands for the small earpiece and doesn't
                // move with p.
                o.push_back(tone(i * 0.11, 0.09, "sawtooth", sweep(from, to), {"bandpass", "1200", "1.5k"}, 0.6, 0.7, "q"));
            }
        };
        t["alarm"] = [](auto& o, double s, double p, Dice&) {
            o.push_back(tone(0, s, "square", hz(1000 * p), {"tremolo", "14", "100", "lowpass", "3500"}, 0.05, 0.6, "q"));
        };
        t["siren"] = [](auto& o, double s, double p, Dice&) {
            // Each half second climbs and then starts again from the bottom. Pieces are always
            // whole, so the last can run past the length: for 1.2 s the third ends at 1.5 s.
            for (int i = 0; i * 0.5 < s - 0.05; ++i)
                o.push_back(tone(i * 0.5, 0.5, "sawtooth", sweep(650 * p, 1250 * p), {"lowpass", "3000"}, 0.1, 0.7, "q"));
        };
        t["engine_car"] = [](auto& o, double s, double p, Dice& d) { engine(o, s, 48 * p, 24, 700, d); };
        t["engine_motorcycle"] = [](auto& o, double s, double p, Dice& d) {
            engine(o, s, 85 * p, 42, 1500, d);
            // Overdrive goes onto the engine's last layer, the noise, ahead of its envelope so
            // that the fade still ends in silence.
            o.back().sox.insert(o.back().sox.end() - 5, {"overdrive", "10"});
        };
        t["engine_boat"] = [](auto& o, double s, double p, Dice& d) {
            engine(o, s, 38 * p, 9, 300, d);
            // The water the hull cuts through, and its waves.
            o.push_back(noise(0, s, "whitenoise", {"bandpass", "2500", "2k", "tremolo", "0.5", "70"}, 0.05, 1.2, d, "q"));
        };
        t["train"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "brownnoise", {"lowpass", "500"}, 0.05, 0.5, d, "q"));
            // Eight beats a second, low and high by turns, with every fourth louder. The rail
            // joints below strike each half second and so fall on those loud beats.
            for (int i = 0; i * 0.125 < s - 0.05; ++i)
                o.push_back(noise(i * 0.125, 0.1, "pinknoise", {"bandpass", hz((i % 2 ? 900 : 650) * p), "500"}, 0.9,
                                  i % 4 == 0 ? 1 : 0.6, d));
            // The wheels on the rails' joints.
            for (int i = 0; i * 0.5 < s - 0.05; ++i) metal(o, i * 0.5, 1900 * p, 0.08, 0.3);
        };
        t["lift"] = [](auto& o, double s, double p, Dice&) {
            o.push_back(tone(0, s, "sawtooth", sweep(95 * p, 110 * p), {"lowpass", "500"}, 0.2, 0.8, "q"));
            // The arrival chime sits in the last quarter of a second, or at the very start if the
            // lift's sound is shorter than that.
            o.push_back(tone(std::max(0.0, s - 0.25), 0.25, "sine", hz(1320 * p), {}, 0.9, 0.5));
        };
        t["explosion"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "brownnoise", {"lowpass", hz(300 * p), "overdrive", "20"}, 0.97, 1.3, d));
            o.push_back(noise(0, s * 0.4, "pinknoise", {"lowpass", "2500"}, 0.97, 0.8, d));
            o.push_back(tone(0, s * 0.6, "sine", sweep(70 * p, 30 * p), {}, 0.95, 0.8));
        };
        t["fuse_bang"] = [](auto& o, double s, double p, Dice& d) {
            // The fuse has the first 45 % of the length and the bang exactly the rest; the two
            // fractions must go on adding up to one, or there will be a gap or an overlap.
            o.push_back(noise(0, s * 0.45, "whitenoise", {"highpass", "3500", "tremolo", "30", "50"}, 0.1, 0.6, d, "q"));
            o.push_back(noise(s * 0.45, s * 0.55, "brownnoise", {"lowpass", hz(350 * p), "overdrive", "18"}, 0.95, 1.3, d));
        };
        t["puff"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, std::min(s, 0.5), "pinknoise", {"lowpass", hz(900 * p)}, 0.9, 1, d, "h"));
        };
        t["threat"] = [](auto& o, double s, double p, Dice& d) {
            // A dog that warns: three deep, rough barks, one after another (a big dog; the
            // friendly one's bark is a recording of a small one, the growl a snarl alone).
            for (int k = 0; k < 3; ++k) {
                // Barks are a third of the length apart, up to 0.55 s: for 1.2 s they come at 0,
                // 0.4 and 0.8 s. In a longer sound they keep the 0.55 s and silence follows.
                const double at = k * std::min(0.55, s / 3);
                o.push_back(tone(at, 0.18, "sawtooth", sweep(320 * p, 170 * p), {"bandpass", hz(800 * p), "600", "overdrive", "14"},
                                 0.8, 1));
                o.push_back(noise(at, 0.1, "pinknoise", {"bandpass", hz(1500 * p), "1k"}, 0.8, 0.4, d));
            }
        };
        t["growl"] = [](auto& o, double s, double p, Dice& d) {
            // A dog's snarl: a rough voice through an open mouth (its throat's resonance near
            // 700 Hz), swelling up twice.
            const double half = s * 0.5;
            for (int k = 0; k < 2; ++k) {
                Layer voice = tone(k * half, half, "sawtooth", sweep(110 * p, 140 * p),
                                   {"tremolo", "29", "80", "bandpass", hz(700 * p), "500", "overdrive", "8"}, 0.4, 1, "q");
                // A swell over the first 40 % of each half, put before the closing envelope, which
                // fades the last 40 %; the growl so rises and falls twice.
                voice.sox.insert(voice.sox.end() - 5, {"fade", "q", num(half * 0.4)});
                o.push_back(voice);
                o.push_back(noise(k * half, half, "pinknoise", {"bandpass", hz(1400 * p), "800", "tremolo", "29", "70"}, 0.4, 0.3,
                                  d, "q"));
            }
        };
        t["crunch"] = [](auto& o, double s, double p, Dice& d) {
            // One bite into an apple: the teeth's snap through the skin, the flesh breaking
            // with a wet, hollow crack in the mouth, and its bits crackling after.
            o.push_back(noise(0, 0.03, "whitenoise", {"highpass", hz(3000 * p)}, 0.9, 1, d));
            o.push_back(tone(0.01, 0.08, "sine", sweep(600 * p, 250 * p), {}, 0.9, 0.9));
            o.push_back(noise(0.01, 0.12, "pinknoise", {"bandpass", hz(900 * p), "600"}, 0.9, 0.8, d));
            for (int i = 0; i < 5; ++i) {
                // The crackle starts after the snap, at 0.08 s. Its spread leaves some room at the
                // end, and the lower bound of 0.05 s keeps the range from turning negative in a
                // sound under 0.2 s.
                const double at = 0.08 + d.in(0, std::max(0.05, s - 0.2));
                const double f = d.in(2500, 4500) * p;
                o.push_back(noise(at, 0.015, "whitenoise", {"bandpass", hz(f), "1k"}, 0.9, 0.35, d));
            }
        };
        t["munch"] = [](auto& o, double s, double p, Dice& d) {
            // Chewing an apple: the jaw's beats, each a dull thud of the mouth closing with
            // the flesh's crackle in it (no voice: a dog's growl is one; no hiss).
            for (double at = 0; at < s - 0.1; at += 0.3) {
                thud(o, at, p * 1.8, d, 0.09, 0.9);
                for (int k = 0; k < 3; ++k) {
                    // The crackle is drawn within 60 ms of the jaw's beat, while the 90 ms thud
                    // still sounds, so the two are heard as one bite.
                    const double when = at + d.in(0, 0.06);
                    const double f = d.in(1200, 2200) * p;
                    o.push_back(noise(when, 0.02, "pinknoise", {"bandpass", hz(f), "800"}, 0.9, 0.5, d));
                }
            }
        };
        t["purr"] = [](auto& o, double s, double p, Dice& d) {
            // A purr breathes: a louder rattle breathing in, a softer one out.
            for (double at = 0; at < s - 0.2; at += 0.9) {
                // Both breaths are cut to the time left. For 1.6 s they start at 0, 0.5, 0.9 and
                // 1.4 s, and the last is shortened from 0.38 to 0.2 s to end with the sound.
                o.push_back(noise(at, std::min(0.5, s - at), "brownnoise", {"lowpass", hz(320 * p), "tremolo", "24", "95"}, 0.5, 1,
                                  d, "q"));
                if (at + 0.5 < s - 0.1)
                    o.push_back(noise(at + 0.5, std::min(0.38, s - at - 0.5), "brownnoise",
                                      {"lowpass", hz(260 * p), "tremolo", "22", "95"}, 0.5, 0.45, d, "q"));
            }
        };
        t["hiss"] = [](auto& o, double s, double p, Dice& d) {
            // An angry cat: a spit that bursts out, a breath, a longer hiss that dies away.
            o.push_back(noise(0, 0.05, "whitenoise", {"highpass", "1000"}, 0.9, 1.2, d));
            o.push_back(noise(0.03, s * 0.3, "whitenoise", {"bandpass", hz(4200 * p), "2k"}, 0.8, 1, d, "t"));
            // For 1 s the first hiss ends at 0.33 s and this one runs from 0.45 to 1 s; the
            // silence between them is the cat's breath.
            o.push_back(noise(s * 0.45, s * 0.55, "whitenoise", {"bandpass", hz(4600 * p), "2.5k"}, 0.9, 0.8, d, "t"));
        };
        t["kettle"] = [](auto& o, double s, double p, Dice& d) {
            // Water rumbling to the boil, then the whistle rising, with its beat.
            const double boil = std::min(0.6, s * 0.35);
            o.push_back(noise(0, s, "brownnoise", {"lowpass", "500", "tremolo", "8", "40"}, 0.1, 0.5, d, "q"));
            for (int i = 0; i < 10; ++i) {
                const double at = d.in(0, boil);
                const double f = d.in(250, 500) * p;
                o.push_back(tone(at, 0.05, "sine", sweep(f, f * 2), {}, 0.8, 0.4));
            }
            o.push_back(tone(boil, s - boil, "sine", sweep(1500 * p, 2300 * p), {"tremolo", "7", "35"}, 0.15, 0.8, "q"));
            // A second whistle slightly off the first. For p 1 they are 8 Hz apart at the start
            // and 18 Hz at the end, and that difference is heard as a beat that quickens as the
            // kettle boils harder.
            o.push_back(tone(boil, s - boil, "sine", sweep(1508 * p, 2318 * p), {}, 0.15, 0.5, "q"));
            o.push_back(noise(boil, s - boil, "whitenoise", {"bandpass", hz(2000 * p), "800"}, 0.15, 0.3, d, "q"));
        };
        t["wardrobe"] = [](auto& o, double s, double p, Dice& d) {
            // A tall door that squeaks on its hinge, then the hangers swinging on their rail.
            creak(o, 0, std::min(0.45, s * 0.4), 420 * p, 34, 0.8);
            for (int i = 0; i < 6; ++i) {
                // The hangers start at a fixed 0.45 s, which is also the longest the squeak may
                // last, so the two never overlap. The last one rings out at 1 s, whatever the
                // length asked for.
                const double at = 0.45 + i * 0.08, f = d.in(1800, 2400) * p;
                metal(o, at, f, 0.15, 0.45);
            }
        };
        t["steam"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "whitenoise", {"bandpass", hz(3200 * p), "1.5k"}, 0.2, 0.8, d, "q"));
            o.push_back(tone(0, s, "sine", sweep(1900 * p, 2300 * p), {"tremolo", "6", "30"}, 0.2, 0.35, "q"));
        };
        t["gas_stove"] = [](auto& o, double s, double p, Dice& d) {
            // The lighter's two ticks, the gas catching with a soft low thump, then the
            // burner's steady roar, low and even.
            for (int i = 0; i < 2; ++i) click(o, i * 0.1, p * 1.3, d, 0.7);
            o.push_back(tone(0.22, 0.15, "sine", sweep(90 * p, 55 * p), {}, 0.95, 1));
            // The roar starts together with the thump and outlives it. It fills the remaining
            // time, at least 0.05 s.
            o.push_back(noise(0.22, std::max(0.05, s - 0.22), "brownnoise", {"lowpass", hz(450 * p), "tremolo", "13", "20"}, 0.2,
                              0.9, d, "h"));
        };
        t["radio"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "whitenoise", {"bandpass", hz(2000 * p), "1.5k", "tremolo", "9", "50"}, 0.05, 0.6, d, "q"));
            for (int i = 0; i * 0.25 < s - 0.1; ++i)
                o.push_back(tone(i * 0.25, 0.2, "square", hz((i % 2 ? 392 : 523) * p), {"bandpass", "1500", "1k"}, 0.6, 0.5, "q"));
        };
        t["typewriter"] = [](auto& o, double s, double p, Dice& d) {
            // Keys struck one after another: each a type bar's click on the platen.
            const double gap = 0.11 / p;
            for (int i = 0; i * gap < s - 0.05; ++i) {
                // Separate draws for the click and the knock let them fall up to 20 ms apart and
                // the rhythm stumble a little, like fingers rather than a machine.
                click(o, i * gap + d.in(0, 0.02), 0.8 * p, d);
                knock(o, i * gap + d.in(0, 0.02), 3 * p, d, 0.3);
            }
        };
        t["typewriter_fast"] = [](auto& o, double s, double p, Dice& d) {
            // Typing at speed: a run of light, high key clicks, and the space bar's dull
            // thump after every few.
            for (int i = 0; i * 0.055 < s - 0.05; ++i) {
                const double at = i * 0.055 + d.in(0, 0.01);
                if (i % 4 == 3) thud(o, at, p * 2.5, d, 0.06, 0.8);
                else o.push_back(noise(at, 0.012, "whitenoise", {"bandpass", hz(4500 * p), "2k"}, 0.9, 0.8, d));
            }
        };
        t["typewriter_alt"] = [](auto& o, double s, double p, Dice& d) {
            // The end of a line: two keys, the margin bell's ring, then the carriage pushed
            // back, its ratchet clattering, and the stop's bang.
            click(o, 0, 0.8 * p, d);
            click(o, 0.1, 0.8 * p, d);
            clink(o, 0.18, 2600 * p, std::min(0.4, s * 0.5), 0.9);
            // For 1 s the carriage runs from 0.3 to 0.9 s, 34 clicks 18 ms apart, and the stop's
            // bang has the last 0.1 s. The run lasts at least 0.1 s, since fewer clicks would not
            // be heard as a ratchet.
            const double back = std::min(0.3, s * 0.45), end = std::max(back + 0.1, s - 0.1);
            for (double at = back; at < end; at += 0.018) click(o, at, 0.5 * p, d, 0.4);
            thud(o, end, p * 1.6, d, std::min(0.1, s - end), 0.9);
        };
        t["scrape"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "pinknoise", {"bandpass", hz(1500 * p), "1k", "tremolo", "5", "85"}, 0.3, 1, d, "q"));
        };
        t["broom"] = [](auto& o, double s, double p, Dice& d) {
            // Strokes of 0.3 s every 0.35 s: whoosh's swell and fade keep them apart without a
            // hard edge.
            for (int i = 0; i * 0.35 < s - 0.1; ++i) whoosh(o, i * 0.35, 0.3, 3500 * p, d);
        };
        t["dig"] = [](auto& o, double s, double p, Dice& d) {
            // A spade into the ground: the blade's gritty scrape (no ring: it is not a pick),
            // then the earth thrown down, a dull fall with crumbs pattering after it.
            for (int i = 0; i * 0.7 < s - 0.5; ++i) {
                const double at = i * 0.7;
                const double scratch = d.in(38, 46);
                o.push_back(noise(at, 0.26, "pinknoise", {"bandpass", hz(1800 * p), "1.4k", "tremolo", num(scratch), "70"}, 0.5,
                                  2.5, d, "q"));
                // The scrape ends 0.26 s into the stroke, so the earth falls after a tenth of a
                // second of silence, the time of the throw. The crumbs follow from 30 ms after it.
                const double fall = at + 0.36;
                o.push_back(noise(fall, 0.16, "brownnoise", {"lowpass", hz(450 * p)}, 0.9, 1, d));
                for (int g = 0; g < 6; ++g) {
                    const double when = fall + 0.03 + d.in(0, 0.16);
                    const double f = d.in(300, 900) * p;
                    o.push_back(noise(when, 0.03, "brownnoise", {"bandpass", hz(f), "400"}, 0.9, 0.6, d));
                }
            }
        };
        // Each bend is a delay, a change in cents and a duration, counted from the end of the one
        // before. In fractions of the length the pitch rises from 0.03 to 0.27, sinks from 0.53 to
        // 0.71 and again from 0.76 to 0.97. For p 1 that is 440 Hz up to about 659, down to 571
        // and then to 428.
        t["howl"] = [](auto& o, double s, double p, Dice& d) {
            // A dog's howl: one long voiced call that rises, holds with a waver and sinks
            // away, its voice between 440 and 670 Hz, a little breath under it.
            Layer voice = tone(0, s, "triangle", hz(440 * p),
                               {"lowpass", "1800", "vol", "0.5", "bend", num(s * 0.03) + ",700," + num(s * 0.24),
                                num(s * 0.26) + ",-250," + num(s * 0.18), num(s * 0.05) + ",-500," + num(s * 0.21), "tremolo",
                                "5.5", "15"},
                               0.3, 1, "q");
            // The voice swells over the first tenth of its length; the envelope behind it alone
            // would start the howl within 2 ms.
            voice.sox.insert(voice.sox.end() - 5, {"fade", "q", num(s * 0.1)});
            o.push_back(voice);
            o.push_back(noise(0, s, "pinknoise", {"bandpass", hz(1200 * p), "600"}, 0.4, 0.06, d, "q"));
        };
        t["sharpen"] = [](auto& o, double s, double p, Dice& d) {
            // A blade drawn along a steel, stroke by stroke: each stroke a ringing steel
            // with the edge's grind under it, rising as it runs off the tip.
            for (int i = 0; i * 0.3 < s - 0.1; ++i) {
                const double at = i * 0.3, f = (i % 2 ? 1650 : 1900) * p;
                o.push_back(tone(at, 0.22, "sine", sweep(f, f * 1.15), {}, 0.5, 0.6, "h"));
                // The overtone rises by the same 15 % as the tone above, so the steel keeps its
                // colour as the stroke runs off.
                o.push_back(tone(at, 0.22, "sine", sweep(f * 2.7, f * 3.1), {}, 0.5, 0.3, "h"));
                o.push_back(noise(at, 0.2, "pinknoise", {"bandpass", hz(2500 * p), "1.2k"}, 0.5, 0.4, d, "h"));
            }
        };
        t["chop"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i * 0.35 < s - 0.05; ++i) {
                thud(o, i * 0.35, p * 1.8, d, 0.12);
                knock(o, i * 0.35, p * 1.5, d, 0.7);
            }
        };
        t["slice"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i * 0.2 < s - 0.05; ++i) {
                o.push_back(noise(i * 0.2, 0.06, "whitenoise", {"bandpass", hz(3000 * p), "2k"}, 0.9, 0.6, d));
                // The knife reaches the board 50 ms into the cut, just before its hiss is over; a
                // knock this high is a light tap, not the chop's blow.
                knock(o, i * 0.2 + 0.05, p * 2.2, d, 0.7);
            }
        };
        t["brushing"] = [](auto& o, double s, double p, Dice& d) {
            // Teeth brushed: quick strokes to and fro, a bristly scrub low in the hiss and
            // the foam's wet smack at each turn.
            for (int i = 0; i * 0.17 < s - 0.05; ++i) {
                o.push_back(noise(i * 0.17, 0.14, "pinknoise", {"bandpass", hz((i % 2 ? 1700 : 2100) * p), "1.2k"}, 0.6, 1, d, "q"));
                // The smack straddles the end of the 0.14 s stroke and reaches almost to the next
                // one, so the scrubbing turns without a silent gap.
                o.push_back(tone(i * 0.17 + 0.12, 0.04, "sine", sweep(700 * p, 300 * p), {}, 0.9, 0.3));
            }
        };
        t["pop"] = [](auto& o, double, double p, Dice& d) {
            o.push_back(tone(0, 0.06, "sine", sweep(900 * p, 250 * p), {}, 0.9, 1));
            o.push_back(noise(0, 0.03, "whitenoise", {"highpass", "1000"}, 0.9, 0.6, d));
        };
        t["jar"] = [](auto& o, double s, double p, Dice& d) {
            // The lid unscrews during the first half, the vacuum pops at 55 % and the glass rings
            // at 60 %. All three times are fractions, so their order holds for any length.
            o.push_back(noise(0, s * 0.5, "pinknoise", {"bandpass", hz(2500 * p), "1k", "tremolo", "25", "80"}, 0.5, 0.6, d, "q"));
            o.push_back(tone(s * 0.55, 0.06, "sine", sweep(900 * p, 250 * p), {}, 0.9, 1));
            clink(o, s * 0.6, 2100 * p, 0.3, 0.5);
        };
        t["egg"] = [](auto& o, double s, double p, Dice& d) {
            // An egg knocked on a bowl's rim: the bowl's ring under the shell's crack, then
            // the egg dropping in with a wet plop.
            clink(o, 0, 1400 * p, 0.25, 0.6);
            o.push_back(noise(0, 0.025, "whitenoise", {"bandpass", hz(3000 * p), "1.5k"}, 0.9, 1, d));
            const double plop = std::min(0.3, s * 0.5);
            o.push_back(tone(plop, 0.09, "sine", sweep(420 * p, 160 * p), {}, 0.9, 0.9));
            o.push_back(noise(plop, 0.06, "brownnoise", {"lowpass", hz(900 * p)}, 0.9, 0.5, d));
        };
        t["inkpot"] = [](auto& o, double s, double p, Dice&) {
            clink(o, 0, 2100 * p, 0.3, 0.7);
            drip(o, std::min(0.2, s * 0.5), 900 * p, 0.7);
        };
        t["stamp"] = [](auto& o, double s, double p, Dice& d) {
            thud(o, 0, p * 1.7, d, std::min(s, 0.2));
            knock(o, 0, p * 1.4, d, 0.8);
        };
        t["pen"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i * 0.16 < s - 0.05; ++i)
                o.push_back(noise(i * 0.16, 0.13, "whitenoise", {"bandpass", hz((i % 2 ? 2500 : 2200) * p), "1k"}, 0.6, 1, d, "h"));
        };
        t["window"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s * 0.6, "brownnoise", {"lowpass", hz(1200 * p), "tremolo", "20", "40"}, 0.3, 0.8, d, "q"));
            clink(o, s * 0.6, 1800 * p, 0.3, 0.4);
            thud(o, s * 0.6, p * 1.5, d, 0.12, 0.8);
        };
        t["squeak"] = [](auto& o, double s, double p, Dice&) {
            // Up for 45 % of the length, a pause of 5 %, then down for another 45 %: the gap makes
            // it two squeaks and not one wail.
            o.push_back(tone(0, s * 0.45, "sine", sweep(1500 * p, 2600 * p), {"tremolo", "30", "40"}, 0.3, 1, "q"));
            o.push_back(tone(s * 0.5, s * 0.45, "sine", sweep(2500 * p, 1700 * p), {"tremolo", "30", "40"}, 0.3, 1, "q"));
        };
        t["tinkle"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i < static_cast<int>(s * 12); ++i) {
                const double at = d.in(0, s * 0.8);
                const double f = d.in(2500, 4200) * p;
                clink(o, at, f, 0.2, 0.5);
            }
        };
        t["boing"] = [](auto& o, double s, double p, Dice&) {
            // A slash between the frequencies, as in jump, fall and rise, sweeps by equal musical
            // intervals, which sounds like a cartoon's spring or slide; a linear sweep would rush
            // through the low part.
            o.push_back(tone(0, s, "sine", num(180 * p) + "/" + num(620 * p), {"tremolo", "18", "50"}, 0.6, 1));
        };
        t["jump"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(tone(0, std::min(s, 0.25), "triangle", num(220 * p) + "/" + num(880 * p), {}, 0.6, 0.8));
            o.push_back(noise(0, 0.05, "brownnoise", {"lowpass", "800"}, 0.9, 0.8, d));
        };
        t["fall"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(tone(0, s * 0.75, "triangle", num(1200 * p) + "/" + num(200 * p), {}, 0.3, 0.8, "q"));
            // The landing takes exactly the last quarter, right as the falling whistle ends.
            thud(o, s * 0.75, p, d, s * 0.25);
        };
        t["slip"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(tone(0, s * 0.6, "sine", sweep(500 * p, 1300 * p), {}, 0.3, 0.8, "q"));
            // The downward slide starts at 40 %, before the upward one ends at 60 %, so the foot
            // is still going up while the body already comes down. The thud fills the last fifth.
            o.push_back(tone(s * 0.4, s * 0.4, "sine", sweep(1300 * p, 300 * p), {}, 0.3, 0.8, "q"));
            thud(o, s * 0.8, p, d, s * 0.2, 0.7);
        };
        t["rise"] = [](auto& o, double s, double p, Dice&) {
            o.push_back(tone(0, s, "triangle", num(300 * p) + "/" + num(1500 * p), {"tremolo", "12", "40"}, 0.3, 0.8, "q"));
        };
        t["snap"] = [](auto& o, double s, double p, Dice& d) {
            metal(o, 0, 900 * p, std::min(s, 0.3), 0.8);
            thud(o, 0, p * 2, d, 0.1);
            o.push_back(noise(0, 0.03, "whitenoise", {"highpass", "2000"}, 0.9, 1, d));
        };
        t["magnify"] = [](auto& o, double s, double p, Dice&) {
            o.push_back(tone(0, s, "sine", sweep(800 * p, 1600 * p), {"tremolo", "25", "40"}, 0.5, 0.6, "q"));
            clink(o, s * 0.5, 3000 * p, s * 0.5, 0.6);
        };
        t["fingerprint"] = [](auto& o, double s, double p, Dice& d) {
            knock(o, 0, p * 2.5, d, 0.6);
            // The scanner's chirp takes what is left after the finger's tap, 0.2 s at most; the
            // length must be above 0.04 s.
            o.push_back(tone(0.04, std::min(0.2, s - 0.04), "sine", sweep(1200 * p, 2000 * p), {}, 0.6, 0.4, "q"));
        };
        t["chimney"] = [](auto& o, double s, double p, Dice& d) {
            whoosh(o, 0, s, 350 * p, d, 1);
            o.push_back(noise(0, s, "brownnoise", {"lowpass", "250"}, 0.5, 0.7, d, "h"));
        };
        t["wings"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i * 0.12 < s - 0.05; ++i) whoosh(o, i * 0.12, 0.1, 700 * p, d, 0.8);
        };
        // Loops: ambiences with no start or end of their own.
        t["restaurant"] = [](auto& o, double s, double p, Dice& d) {
            murmur(o, s, d);
            for (int i = 0; i < static_cast<int>(s * 3); ++i) {
                const double at = d.in(0, s - 0.3);
                const double f = d.in(2600, 3600) * p;
                clink(o, at, f, 0.25, 0.3);
            }
        };
        t["street"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "brownnoise", {"lowpass", hz(500 * p)}, 0.05, 1, d, "q"));
            for (int i = 0; i < std::max(1, static_cast<int>(s / 2.5)); ++i) {
                // A car passes in 1.5 s and must fit whole, so the range of the draw needs a
                // length of 1.5 s or more. There is one car for each 2.5 s, and never none.
                Layer car = tone(d.in(0, s - 1.5), 1.5, "sawtooth", sweep(70 * p, 60 * p), {"lowpass", "600"}, 0.5, 0.5, "h");
                // Nearly half the pass is a slow swell, ahead of the envelope's fade over the last
                // half: the car comes near and drives off.
                car.sox.insert(car.sox.end() - 5, {"fade", "h", "0.7"});
                o.push_back(car);
            }
        };
        t["city"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "brownnoise", {"lowpass", hz(600 * p)}, 0.05, 1, d, "q"));
            murmur(o, s, d);
            for (int i = 0; i < std::max(1, static_cast<int>(s / 3)); ++i) {
                const double at = d.in(0, s - 0.5);
                // The horns' pitch is not scaled by p, so variants of the city differ in which
                // horns are drawn and when, not in a general shift.
                const double f = d.in(380, 460);
                o.push_back(tone(at, 0.35, "square", hz(f), {"lowpass", "2000"}, 0.2, 0.25, "q"));
            }
        };
        t["office"] = [](auto& o, double s, double p, Dice& d) {
            murmur(o, s, d);
            for (int i = 0; i < static_cast<int>(s * 5); ++i) {
                const double at = d.in(0, s - 0.05);
                const double pitch = d.in(0.6, 0.9) * p;
                click(o, at, pitch, d, 0.4);
            }
        };
        t["clockwork"] = [](auto& o, double s, double p, Dice& d) {
            for (int i = 0; i * 0.25 < s - 0.03; ++i) click(o, i * 0.25, p * (i % 2 ? 0.8 : 1.1), d);
            o.push_back(noise(0, s, "brownnoise", {"lowpass", "300", "tremolo", "4", "60"}, 0.05, 0.5, d, "q"));
        };
        t["sand"] = [](auto& o, double s, double p, Dice& d) {
            // Sand trickling through the glass's neck: a soft hiss, its grains pattering
            // (the top octave cut: a seam in a hiss that bright jumped whichever sample it met).
            o.push_back(noise(0, s, "pinknoise", {"bandpass", hz(3000 * p), "2.5k", "lowpass", "5000", "tremolo", "29", "50"},
                              0.05, 0.8, d, "q"));
        };
        t["birds"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "pinknoise", {"lowpass", "900"}, 0.05, 0.2, d, "q"));
            for (int i = 0; i < static_cast<int>(s * 2.5); ++i) {
                const double at = d.in(0, s - 0.3);
                const double f = d.in(2500, 4200) * p;
                // Three quick chirps of one bird at one drawn pitch, done after 0.22 s; the offset
                // above leaves 0.3 s for them. Another bird draws another pitch.
                for (int k = 0; k < 3; ++k) o.push_back(tone(at + k * 0.08, 0.06, "sine", sweep(f, f * 1.3), {}, 0.8, 0.5));
            }
        };
        t["crickets"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "brownnoise", {"lowpass", "300"}, 0.05, 0.3, d, "q"));
            for (int i = 0; i * 0.6 < s - 0.3; ++i)
                o.push_back(tone(i * 0.6 + d.in(0, 0.1), 0.25, "sine", hz(4400 * p), {"tremolo", "45", "100"}, 0.5, 0.6, "q"));
        };
        t["rain"] = [](auto& o, double s, double p, Dice& d) {
            o.push_back(noise(0, s, "pinknoise", {"highpass", hz(800 * p)}, 0.05, 1, d, "q"));
            for (int i = 0; i < static_cast<int>(s * 20); ++i) {
                const double at = d.in(0, s - 0.02);
                const double pitch = d.in(0.4, 1) * p;
                click(o, at, pitch, d, 0.3);
            }
        };
        t["bank"] = [](auto& o, double s, double p, Dice& d) {
            murmur(o, s, d);
            for (int i = 0; i < static_cast<int>(s * 1.5); ++i) {
                const double at = d.in(0, s - 0.3);
                const double f = d.in(3800, 4800) * p;
                clink(o, at, f, 0.15, 0.3);
            }
            // The counters' clicks come after all the coins have been drawn, so changing the
            // number of coins would move each of them too.
            for (int i = 0; i < static_cast<int>(s * 3); ++i) click(o, d.in(0, s - 0.05), 0.7 * p, d, 0.3);
        };
        return t;
    }();
    return table;
}

}  // namespace

// The same recipe, length and variant always give the same layers, which the cache and the
// comparison of two compilers rely on. The layers come in the order the recipe added them, not
// sorted by time.
std::vector<Layer> synthLayers(const std::string& recipe, double seconds, int32_t variant) {
    const auto it = recipes().find(recipe);
    // An unknown name is refused here, before anything is drawn. The compiler check catches this
    // and prints it as a refusal.
    if (it == recipes().end()) throw std::invalid_argument("no sound recipe named " + recipe);
    uint32_t seed = static_cast<uint32_t>(variant) + 1;
    // The name is hashed into the seed, so recipes draw differently even for the same variant:
    // "pop" at variant 0 goes 1, 143, 4544, 140976. Renaming a recipe therefore changes its sound.
    // The cast makes the sum the same whether char is signed or not.
    for (char c : recipe) seed = seed * 31 + static_cast<unsigned char>(c);
    Dice dice(seed);
    std::vector<Layer> layers;
    // Variant 0 is the recipe as written; 1 and 2 are 1.12 and 1.2544 times higher, close to two
    // semitones each.
    it->second(layers, seconds, std::pow(1.12, variant), dice);
    return layers;
}

const std::vector<Recording>& recordings() {
    // From tuxpaint-stamps-default (GPL-2+): the stamps' own sounds.
    static const char* const P = "tuxpaint-stamps-default";
    static const char* const L = "GPL-2+";
    // Each row is the name asked for, the file below the stamps folder, then the start and length
    // in seconds of the part to use. The names are apart from the recipes' names, so "kettle" can
    // exist in both. recordingLayers takes the first match.
    static const std::vector<Recording> list = {
        {"cat", "seasonal/halloween/blackcat.ogg", 0, 1.7, P, L},
        {"dog", "animals/mammals/dogs/dog.ogg", 0, 0.93, P, L},
        {"cuckoo", "animals/birds/cuckoo.ogg", 0, 1.5, P, L},
        {"rooster", "animals/birds/rooster.ogg", 0, 1.8, P, L},
        {"hen", "animals/birds/hen.ogg", 0, 1.45, P, L},
        {"frog", "animals/amphibians/frog.ogg", 0, 1.5, P, L},
        {"owl", "animals/birds/owl.ogg", 0, 1.2, P, L},
        {"goose", "animals/birds/gander.ogg", 0, 1.07, P, L},
        {"lark", "animals/birds/lark.ogg", 0, 1.8, P, L},
        {"blackbird", "animals/birds/blackbird.ogg", 0.5, 3, P, L},
        {"toucan", "animals/birds/tucan.ogg", 0, 2.8, P, L},
        {"quetzal", "animals/birds/quetzal.ogg", 0, 0.93, P, L},
        {"crow", "animals/birds/crow.ogg", 0, 1.9, P, L},
        {"mouse", "animals/mammals/rodents/mouse.ogg", 0, 1.3, P, L},
        {"kettle", "household/kettle.ogg", 0, 0.9, P, L},
        {"toilet", "household/toilet.ogg", 0, 2.2, P, L},
        {"glass", "household/dishes/glass.ogg", 0, 1.4, P, L},
        {"camera", "hobbies/camera_35mm.ogg", 0, 0.59, P, L},
    };
    return list;
}

std::vector<Layer> recordingLayers(const std::string& name, double seconds, int32_t variant) {
    for (const Recording& r : recordings())
        if (name == r.name) {
            Layer l;
            // A layer with an input file makes sox read the recording; the synthesised layers
            // leave this field alone. The file has to be installed on the machine that generates.
            l.input = std::string("/usr/share/tuxpaint/stamps/") + r.file;
            // Takes up to 0.2 s more than asked for, within the recording's own part: for 1 s of
            // the cat, 1.2 s of its 1.7. A sped-up variant gets shorter, and this still leaves
            // 1.11 s at variant 1. A recording shorter than the request is not stretched or
            // repeated.
            l.sox = {"trim", num(r.start), num(std::min(r.length, seconds + 0.2))};
            // A variant is the same animal a little higher or lower and quicker or slower.
            if (variant != 0) l.sox.insert(l.sox.end(), {"speed", num(std::pow(1.08, variant))});
            return {l};
        }
    throw std::invalid_argument("no recording named " + name);
}

}  // namespace velmoria::assetgen::sound
