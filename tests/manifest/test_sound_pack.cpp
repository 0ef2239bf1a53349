// The generated sounds heard by references no one here wrote: mpg123 decodes every sound
// entry of the bundle and the packs (honouring the encoder's delay and padding, as a
// gapless player does) and sox measures its level and peak. On the decoded samples: an
// effect has its manifest's length and starts at once, a loop's last sample flows into
// its first without a click or a jump of 0.05, music is at least 8 s long, any two
// effects or instruments of different names differ in their mean spectra, and no two
// sounds of one crime scene level are alike by mean log-mel spectrum and MFCCs, a measure
// calibrated on an instrument three semitones apart and recipes against their slower
// takes. The loudness is the loudest 50 ms, wherever they begin: within 2 dB. Speech
// says its whole text: its length is that of espeak-ng's own rendering of the text at
// the generator's voice and pace.

#include "app/loader/VelmoriaAssetsUtil.h"
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/LevelDefinition.h"
#include "tests/manifest/manifest_test_support.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/SoundMaking.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <future>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

namespace velmoria::manifest::test_sound_pack {
namespace {

using namespace test;

constexpr int RATE = 22050;
constexpr double TARGET_DB = -16;  // the generator's level: the loudest 50 ms window's RMS
constexpr int BANDS = 40;

struct Heard {
    const SoundEntry* entry = nullptr;
    std::string language, file;
    bool decoded = false;
    std::vector<float> samples;
    double soxPeakDb = 0, soxRmsDb = 0;
    int fullScale = 0;  // samples at the 16-bit limit: clipped
    std::string error;
};

uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

double statOf(const std::string& stats, const std::string& label) {
    const size_t at = stats.find(label);
    if (at == std::string::npos) return NAN;
    return std::atof(stats.c_str() + at + label.size());
}

// mpg123 writes a WAV of the decoded samples; sox reads that for its statistics.
void hear(Heard& h, const fs::path& scratch, int index) {
    const fs::path wav = scratch / (std::to_string(index) + ".wav");
    const auto r = run("mpg123 -q -w " + q(wav.string()) + " " + q(h.file) + " 2>&1 && sox " + q(wav.string()) +
                       " -n stats 2>&1");
    if (r.status != 0) {
        h.error = r.out;
        return;
    }
    h.soxPeakDb = statOf(r.out, "Pk lev dB");
    h.soxRmsDb = statOf(r.out, "RMS lev dB");
    const std::string b = assetgen::readFile(wav);
    fs::remove(wav);
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = le32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0) {
            const int channels = static_cast<unsigned char>(b[at + 10]);
            if (channels != 1 || le32(b, at + 12) != RATE) {
                h.error = "not mono at 22050 Hz";
                return;
            }
        }
        if (b.compare(at, 4, "data") == 0) {
            const size_t n = std::min<size_t>(size, b.size() - at - 8) / 2;
            h.samples.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const auto v = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(b[at + 8 + 2 * i]) |
                                                                          static_cast<unsigned char>(b[at + 9 + 2 * i]) << 8));
                if (v >= 32767 || v <= -32767) ++h.fullScale;
                h.samples[i] = static_cast<float>(v) / 32768.0f;
            }
            h.decoded = n > 0;
            return;
        }
        at += 8 + size + (size & 1);
    }
    h.error = "no samples";
}

Heard heard(const SoundEntry& e, const std::string& language, const fs::path& file) {
    Heard h;
    h.entry = &e;
    h.language = language;
    h.file = file.string();
    return h;
}

// Every sound entry's file: the bundle's, the Czech pack's, and the other packs' speech.
std::vector<Heard>& heardSounds() {
    static std::vector<Heard> all = [] {
        std::vector<Heard> out;
        const fs::path scratch = fs::temp_directory_path() / ("velmoria-sound-pack-" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        for (const auto& [ll, files] : bundledPacks()) loader::VelmoriaAssetsUtil::unzip(files.first, scratch / ll);
        for (const SoundEntry& e : theManifest().sounds()) {
            if (e.home == AssetHome::Internal) {
                out.push_back(heard(e, "", generatedBundle() / e.path));
                continue;
            }
            for (const char* ll : LANGUAGES)
                if (e.kind == SoundKind::Speech || ll == std::string("cs"))
                    out.push_back(heard(e, ll, scratch / ll / e.path));
        }
        // Each file needs two processes; four at a time.
        const size_t workers = 4;
        std::vector<std::future<void>> running;
        for (size_t w = 0; w < workers; ++w)
            running.push_back(std::async(std::launch::async, [&out, &scratch, w] {
                for (size_t i = w; i < out.size(); i += workers) hear(out[i], scratch, static_cast<int>(i));
            }));
        for (auto& r : running) r.get();
        fs::remove_all(scratch);
        return out;
    }();
    return all;
}

// The loudness: the RMS of the loudest 50 ms, the window sliding over every sample, in
// dB of full scale. (A grid of windows misses a hit that straddles two.)
double loudestBlockDb(const std::vector<float>& s) {
    const size_t w = RATE / 20;
    // Sums of squares from the start: a window's is the difference of two.
    std::vector<double> upTo(s.size() + 1);
    for (size_t i = 0; i < s.size(); ++i) upTo[i + 1] = upTo[i] + double(s[i]) * s[i];
    double best = 0;
    for (size_t end = 1; end <= s.size(); ++end) best = std::max(best, upTo[end] - upTo[end > w ? end - w : 0]);
    return 10 * std::log10(best / double(w) + 1e-20);
}

std::string where(const Heard& h) { return h.entry->path + (h.language.empty() ? "" : " (" + h.language + ")"); }

TEST(SoundPack, EverySoundDecodesAtOneLoudnessWithoutClipping) {
    const auto& all = heardSounds();
    ASSERT_GT(all.size(), 900u);
    double lo = 0, hi = -100;  // the quietest and loudest sound
    for (const Heard& h : all) {
        ASSERT_TRUE(h.decoded) << where(h) << ": " << h.error;
        if (h.entry->source == SoundSource::Silence) {
            // Silence is silent, and the only sound that may be.
            EXPECT_NE(soundName(h.entry->path).find("silence"), std::string::npos) << where(h);
            EXPECT_LT(h.soxPeakDb, -90) << where(h);
            continue;
        }
        EXPECT_EQ(h.fullScale, 0) << where(h) << ": clipped";
        EXPECT_LT(h.soxPeakDb, -0.5) << where(h);
        // Within 2 dB of one another: 1 dB either side of the level.
        const double loudness = loudestBlockDb(h.samples);
        EXPECT_NEAR(loudness, TARGET_DB, 1.0) << where(h);
        lo = std::min(lo, loudness);
        hi = std::max(hi, loudness);
        // sox's RMS over the whole sound: not above the loudest block (the two agree on
        // what they read), and not far below it but for short hits and loops' quiet bars.
        EXPECT_LE(h.soxRmsDb, loudness + 0.1) << where(h);
    }
    EXPECT_LE(hi - lo, 2.0) << "the loudness spreads from " << lo << " to " << hi << " dB";
    RecordProperty("loudness_range_db", std::to_string(lo) + " .. " + std::to_string(hi));
    std::cout << "loudness of the loudest 50 ms: " << lo << " .. " << hi << " dB\n";
}

TEST(SoundPack, EffectsHaveTheirLengthAndStartAtOnce) {
    for (const Heard& h : heardSounds()) {
        if (!h.decoded) continue;
        const double seconds = static_cast<double>(h.samples.size()) / RATE;
        const SoundEntry& e = *h.entry;
        if (e.kind == SoundKind::Effect) EXPECT_NEAR(seconds, e.seconds, 0.002) << where(h);
        if (e.source == SoundSource::Music) EXPECT_GE(seconds, 8.0) << where(h);
        if (e.kind == SoundKind::Loop && e.source != SoundSource::Music) EXPECT_NEAR(seconds, e.seconds, 0.002) << where(h);
        // The first sound above -40 dBFS comes within 50 ms.
        if (e.source == SoundSource::Silence) continue;
        size_t first = 0;
        while (first < h.samples.size() && std::fabs(h.samples[first]) < 0.01f) ++first;
        EXPECT_LE(static_cast<double>(first) / RATE, 0.05) << where(h);
    }
}

// The voices and paces the generator speaks with, and the pause it leaves after speech.
struct Voice {
    const char* language;
    int wordsPerMinute, wordGap;
};
constexpr Voice VOICES[] = {{"cs", 145, 4}, {"sk", 145, 4}, {"de", 140, 4}};
constexpr double SPEECH_PAUSE = 0.15;

// The span of espeak-ng's own rendering of a text from its first sound (2 % of its peak)
// to its last (above -60 dBFS), in seconds; negative when espeak-ng fails.
double spokenSeconds(const std::string& language, const std::string& text, const fs::path& wav) {
    const Voice* v = &VOICES[0];
    for (const Voice& each : VOICES)
        if (language == each.language) v = &each;
    const auto r = run("espeak-ng -v " + language + " -s " + std::to_string(v->wordsPerMinute) + " -g " +
                       std::to_string(v->wordGap) + " -w " + q(wav.string()) + " -- " + q(text) + " 2>&1");
    const std::string b = assetgen::readFile(wav);
    fs::remove(wav);
    if (r.status != 0) return -1;
    for (size_t at = 12; at + 8 <= b.size(); at += 8 + le32(b, at + 4) + (le32(b, at + 4) & 1)) {
        if (b.compare(at, 4, "data") != 0) continue;
        const size_t n = std::min<size_t>(le32(b, at + 4), b.size() - at - 8) / 2;
        std::vector<double> s(n);
        double peak = 0;
        for (size_t i = 0; i < n; ++i) {
            s[i] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(b[at + 8 + 2 * i]) |
                                                              static_cast<unsigned char>(b[at + 9 + 2 * i]) << 8)) /
                   32768.0;
            peak = std::max(peak, std::fabs(s[i]));
        }
        size_t first = 0, last = n;
        while (first < n && std::fabs(s[first]) < 0.02 * peak) ++first;
        while (last > first && std::fabs(s[last - 1]) < 1e-3) --last;
        return static_cast<double>(last - first) / RATE;
    }
    return -1;
}

// A speech cut short ends mid-word: its file is shorter than espeak-ng's rendering of its
// text. The generator adds its pause and trims what espeak-ng leaves silent at either end.
TEST(SoundPack, SpeechSaysItsWholeTextAndThenPauses) {
    std::vector<const Heard*> speech;
    for (const Heard& h : heardSounds())
        if (h.decoded && h.entry->kind == SoundKind::Speech) speech.push_back(&h);
    ASSERT_GT(speech.size(), 300u);
    const fs::path scratch = fs::temp_directory_path() / ("velmoria-speech-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::vector<double> spoken(speech.size());
    const size_t workers = 4;
    std::vector<std::future<void>> running;
    for (size_t w = 0; w < workers; ++w)
        running.push_back(std::async(std::launch::async, [&, w] {
            for (size_t i = w; i < speech.size(); i += workers) {
                const Heard& h = *speech[i];
                size_t l = 0;
                while (l < LANGUAGES.size() && h.language != LANGUAGES[l]) ++l;
                const fs::path wav = scratch / (std::to_string(i) + ".wav");
                spoken[i] = l < LANGUAGES.size() ? spokenSeconds(h.language, h.entry->text[l], wav) : -1;
            }
        }));
    for (auto& r : running) r.get();
    fs::remove_all(scratch);
    double longest = 0, worst = 0;
    std::string longestName;
    for (size_t i = 0; i < speech.size(); ++i) {
        const Heard& h = *speech[i];
        ASSERT_GT(spoken[i], 0) << where(h) << ": espeak-ng cannot say its text";
        const double seconds = static_cast<double>(h.samples.size()) / RATE;
        EXPECT_NEAR(seconds, spoken[i] + SPEECH_PAUSE, 0.02) << where(h) << ": not its whole text";
        worst = std::max(worst, std::fabs(seconds - spoken[i] - SPEECH_PAUSE));
        if (seconds > longest) {
            longest = seconds;
            longestName = where(h);
        }
        // The pause is silence: the last 100 ms hold nothing above -50 dBFS.
        float tail = 0;
        for (size_t k = h.samples.size() - std::min(h.samples.size(), size_t(RATE / 10)); k < h.samples.size(); ++k)
            tail = std::max(tail, std::fabs(h.samples[k]));
        EXPECT_LT(tail, 0.003f) << where(h) << ": no pause after the speech";
    }
    RecordProperty("longest_speech", longestName + ": " + std::to_string(longest) + " s");
    std::cout << "longest speech: " << longestName << ": " << longest << " s; furthest from espeak-ng's: " << worst << " s\n";
}

TEST(SoundPack, LoopsJoinTheirEndToTheirStart) {
    int loops = 0;
    for (const Heard& h : heardSounds()) {
        if (!h.decoded || h.entry->kind != SoundKind::Loop) continue;
        ++loops;
        const auto& s = h.samples;
        // The step from the last sample to the first is no larger than the sound's own
        // steps are: a cut would jump.
        std::vector<float> steps(s.size() - 1);
        for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::fabs(s[i] - s[i - 1]);
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
        const float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(s.front() - s.back()), 2 * usual) << where(h);
        // And whatever the sound is made of, the seam jumps by less than 0.05 of full scale.
        EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f) << where(h) << ": jumps where it wraps";
        // Nor does the level drop or rise at the seam: 50 ms either side.
        const size_t w = RATE / 20;
        double endSum = 0, startSum = 0, allSum = 0;
        for (size_t i = 0; i < w; ++i) {
            endSum += double(s[s.size() - 1 - i]) * s[s.size() - 1 - i];
            startSum += double(s[i]) * s[i];
        }
        for (float v : s) allSum += double(v) * v;
        const double all = std::sqrt(allSum / double(s.size())), end = std::sqrt(endSum / w), start = std::sqrt(startSum / w);
        EXPECT_GT(end, all * 0.1) << where(h) << ": fades out before its end";
        EXPECT_GT(start, all * 0.1) << where(h) << ": fades in after its start";
        // Nor does the seam click: the sound's roughness (its second differences' RMS)
        // over 5 ms either side of it is no more than in the roughest such stretch of
        // the sound itself.
        const size_t r = RATE / 200;
        auto roughness = [&](size_t centre) {  // centre counted round the loop
            double sum = 0;
            for (size_t i = 0; i < 2 * r - 2; ++i) {
                const size_t k = centre + s.size() - r + i;
                const double d = double(s[k % s.size()]) - 2.0 * s[(k + 1) % s.size()] + s[(k + 2) % s.size()];
                sum += d * d;
            }
            return std::sqrt(sum / double(2 * r - 2));
        };
        double roughest = 0;
        for (size_t c = 2 * r; c + 2 * r < s.size(); c += r) roughest = std::max(roughest, roughness(c));
        EXPECT_LE(roughness(0), 1.1 * roughest) << where(h) << ": clicks where it wraps";
        // And the step across the seam is one of the steps around it: no more than 1.5
        // times the tenth largest in a hundred within 50 ms either side.
        std::vector<float> near;
        for (size_t i = 1; i < 2 * w; ++i) {
            const size_t k = s.size() - w + i;
            if (k % s.size() == 0) continue;
            near.push_back(std::fabs(s[k % s.size()] - s[(k - 1) % s.size()]));
        }
        std::nth_element(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(near.size() * 9 / 10), near.end());
        EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * near[near.size() * 9 / 10]) << where(h) << ": jumps where it wraps";
    }
    EXPECT_GE(loops, 10);
}

// The mean power spectrum in bands spaced evenly in pitch from 60 Hz to 10 kHz, in dB,
// less its own mean (a louder take of the same sound is the same sound).
std::vector<double> meanSpectrum(const std::vector<float>& s) {
    constexpr size_t N = 1024;
    std::vector<double> bands(BANDS, 1e-12);
    std::vector<std::complex<double>> x(N);
    std::vector<std::complex<double>> twiddle(N / 2);
    for (size_t k = 0; k < N / 2; ++k) twiddle[k] = std::polar(1.0, -2 * M_PI * double(k) / double(N));
    for (size_t at = 0; at + N <= std::max(s.size(), N); at += N) {
        for (size_t i = 0; i < N; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(N));
            x[i] = at + i < s.size() ? s[at + i] * hann : 0.0;
        }
        // Radix-2 FFT.
        for (size_t i = 1, j = 0; i < N; ++i) {
            size_t bit = N >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        for (size_t len = 2; len <= N; len <<= 1) {
            const size_t stride = N / len;
            for (size_t i = 0; i < N; i += len) {
                for (size_t k = 0; k < len / 2; ++k) {
                    const auto a = x[i + k], b = x[i + k + len / 2] * twiddle[k * stride];
                    x[i + k] = a + b;
                    x[i + k + len / 2] = a - b;
                }
            }
        }
        for (size_t k = 1; k < N / 2; ++k) {
            const double f = double(k) * RATE / double(N);
            if (f < 60 || f >= 10000) continue;
            const int band = static_cast<int>(std::log(f / 60) / std::log(10000.0 / 60) * BANDS);
            bands[static_cast<size_t>(band)] += std::norm(x[k]);
        }
    }
    double mean = 0;
    for (double& b : bands) mean += (b = 10 * std::log10(b));
    mean /= BANDS;
    for (double& b : bands) b -= mean;
    return bands;
}

// One recording's takes share a name: the kidnapping's "-HL" form is the same tune
// slower, its example "VZ" the tune of "A".
std::string recordingName(const std::string& path) {
    std::string n = soundName(path);
    if (n.ends_with("-HL")) n.resize(n.size() - 3);
    if (n.ends_with("-VZ")) n = n.substr(0, n.size() - 2) + "A";
    return n;
}

TEST(SoundPack, EffectsAndInstrumentsOfDifferentNamesDiffer) {
    struct Named {
        std::string name, path, home;
        std::vector<double> spectrum;
    };
    // A game's or screen's own sounds must differ from one another (the child tells
    // them apart there); what every game shares must differ from all. Two games may
    // each have a camera's click.
    auto homeOf = [](const std::string& path) {
        const size_t first = path.find('/'), second = path.find('/', first + 1);
        if (path.starts_with("game/_global/") || second == std::string::npos || path.starts_with("_global/")) return std::string();
        return path.substr(0, second);
    };
    std::vector<Named> sounds;
    std::set<std::string> seen;
    for (const Heard& h : heardSounds()) {
        if (!h.decoded || h.entry->kind == SoundKind::Speech || h.entry->source == SoundSource::Music ||
            h.entry->source == SoundSource::Silence)
            continue;
        const std::string name = recordingName(h.entry->path), home = homeOf(h.entry->path);
        if (!seen.insert(home + "|" + name).second) continue;
        sounds.push_back({name, h.entry->path, home, meanSpectrum(h.samples)});
    }
    ASSERT_GT(sounds.size(), 150u);
    // RMS difference of the band levels; a different pitch or timbre moves several bands
    // by many dB, the same beep moves none.
    constexpr double LEAST_DB = 2.0;
    double closest = 1e9;
    std::string closestPair;
    for (size_t a = 0; a < sounds.size(); ++a)
        for (size_t b = a + 1; b < sounds.size(); ++b) {
            if (sounds[a].home != sounds[b].home && !sounds[a].home.empty() && !sounds[b].home.empty()) continue;
            if (sounds[a].name == sounds[b].name) continue;
            double sum = 0;
            for (int k = 0; k < BANDS; ++k) {
                const double d = sounds[a].spectrum[size_t(k)] - sounds[b].spectrum[size_t(k)];
                sum += d * d;
            }
            const double distance = std::sqrt(sum / BANDS);
            if (distance < LEAST_DB) ADD_FAILURE() << sounds[a].path << " and " << sounds[b].path << " sound alike: " << distance;
            if (distance < closest) {
                closest = distance;
                closestPair = sounds[a].path + " / " + sounds[b].path;
            }
        }
    RecordProperty("closest_pair", closestPair + ": " + std::to_string(closest) + " dB");
    std::cout << "closest pair: " << closestPair << ": " << closest << " dB\n";
}

// --- What a child hears apart: the mean log-mel spectrum and the mean MFCCs ---

// A sound's timbre as two summaries of its short-time spectrum (46 ms frames, a quarter
// apart, Hann windows): the mean power in 40 mel bands from 60 Hz to 10 kHz, in dB, less
// its mean (a louder take is the same sound), and the mean of the first 13 cepstral
// coefficients past the level (c1..c13 of the frames' log-mel spectra). Frames 50 dB
// under the loudest are silence and count for neither.
struct Timbre {
    std::vector<double> mel, mfcc;
};

Timbre timbreOf(const std::vector<float>& s) {
    constexpr size_t N = 1024, HOP = 256, MELS = 40, CEPSTRA = 13;
    auto mel = [](double f) { return 2595 * std::log10(1 + f / 700); };
    auto hzOf = [](double m) { return 700 * (std::pow(10, m / 2595) - 1); };
    // Triangular filters, evenly spaced in mel; each band's bins from first to last.
    std::vector<std::vector<double>> filters(MELS, std::vector<double>(N / 2 + 1));
    std::vector<std::pair<size_t, size_t>> span(MELS, {N, 0});
    const double lo = mel(60), hi = mel(10000);
    for (size_t b = 0; b < MELS; ++b) {
        const double left = hzOf(lo + (hi - lo) * double(b) / (MELS + 1)), centre = hzOf(lo + (hi - lo) * double(b + 1) / (MELS + 1)),
                     right = hzOf(lo + (hi - lo) * double(b + 2) / (MELS + 1));
        for (size_t k = 0; k <= N / 2; ++k) {
            const double f = double(k) * RATE / double(N);
            filters[b][k] = f <= left || f >= right ? 0 : f <= centre ? (f - left) / (centre - left) : (right - f) / (right - centre);
            if (filters[b][k] > 0) span[b] = {std::min(span[b].first, k), std::max(span[b].second, k)};
        }
    }
    std::vector<std::complex<double>> twiddle(N / 2);
    for (size_t k = 0; k < N / 2; ++k) twiddle[k] = std::polar(1.0, -2 * M_PI * double(k) / double(N));
    std::vector<std::vector<double>> frames;  // log-mel (dB) per frame
    std::vector<double> energy;
    std::vector<std::complex<double>> x(N);
    for (size_t at = 0; at == 0 || at + N <= s.size(); at += HOP) {
        for (size_t i = 0; i < N; ++i)
            x[i] = at + i < s.size() ? s[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(N))) : 0.0;
        for (size_t i = 1, j = 0; i < N; ++i) {
            size_t bit = N >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        for (size_t len = 2; len <= N; len <<= 1)
            for (size_t i = 0; i < N; i += len)
                for (size_t k = 0; k < len / 2; ++k) {
                    const auto a = x[i + k], b = x[i + k + len / 2] * twiddle[k * (N / len)];
                    x[i + k] = a + b;
                    x[i + k + len / 2] = a - b;
                }
        std::vector<double> bands(MELS);
        double total = 0;
        for (size_t b = 0; b < MELS; ++b) {
            double sum = 1e-10;
            for (size_t k = span[b].first; k <= span[b].second; ++k) sum += filters[b][k] * std::norm(x[k]);
            bands[b] = 10 * std::log10(sum);
            total += sum;
        }
        frames.push_back(bands);
        energy.push_back(10 * std::log10(total));
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    Timbre t{std::vector<double>(MELS), std::vector<double>(CEPSTRA)};
    int counted = 0;
    for (size_t f = 0; f < frames.size(); ++f) {
        if (energy[f] < loudest - 50) continue;
        ++counted;
        for (size_t b = 0; b < MELS; ++b) t.mel[b] += frames[f][b];
        for (size_t c = 1; c <= CEPSTRA; ++c) {
            double sum = 0;
            for (size_t b = 0; b < MELS; ++b) sum += frames[f][b] * std::cos(M_PI * double(c) * (double(b) + 0.5) / MELS);
            t.mfcc[c - 1] += sum * std::sqrt(2.0 / MELS);
        }
    }
    double mean = 0;
    for (double& v : t.mel) mean += (v /= counted);
    mean /= MELS;
    for (double& v : t.mel) v -= mean;
    for (double& v : t.mfcc) v /= counted;
    return t;
}

// The two distances: the mel bands' RMS difference in dB, and the cepstra's Euclidean one.
std::pair<double, double> timbreDistance(const Timbre& a, const Timbre& b) {
    double mel = 0, mfcc = 0;
    for (size_t i = 0; i < a.mel.size(); ++i) mel += (a.mel[i] - b.mel[i]) * (a.mel[i] - b.mel[i]);
    for (size_t i = 0; i < a.mfcc.size(); ++i) mfcc += (a.mfcc[i] - b.mfcc[i]) * (a.mfcc[i] - b.mfcc[i]);
    return {std::sqrt(mel / double(a.mel.size())), std::sqrt(mfcc)};
}

// Two sounds a child may take for one: as close as an instrument is to itself three
// semitones up, or a recipe to its own slower take, on both measures (the calibration
// below: the violin's 5.8 dB and 20.6 are the farthest of those pairs).
constexpr double CLOSE_MEL_DB = 6.0, CLOSE_MFCC = 20.8;
bool soundAlike(const std::pair<double, double>& d) { return d.first < CLOSE_MEL_DB && d.second < CLOSE_MFCC; }

// The measure against pairs a child hears as one thing: instruments of the crime scene's
// first level against their own phrases three semitones up, and recipes against their
// own takes a few steps slower (the generator's variants). Every such pair counts as
// alike; two instruments, and two recipes, count apart.
TEST(SoundPack, TheMeasureCallsAShiftedInstrumentAndASlowedTakeAlike) {
    const fs::path scratch = fs::temp_directory_path() / ("velmoria-alike-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    struct Pair {
        const char* what;
        SoundEntry a, b;
        bool alike;
    };
    auto up3 = [](std::vector<int32_t> keys) {
        for (int32_t& k : keys) k += 3;
        return keys;
    };
    const std::vector<int32_t> piano = {60, 64, 67, 72}, violin = {67, 71, 74}, flute = {72, 76, 79};
    const Pair pairs[] = {
        {"piano, three semitones up", instrumentSound("a/piano.mp3", 0, piano, 0.6f), instrumentSound("b/piano.mp3", 0, up3(piano), 0.6f), true},
        {"violin, three semitones up", instrumentSound("a/violin.mp3", 40, violin, 0.6f), instrumentSound("b/violin.mp3", 40, up3(violin), 0.6f), true},
        {"a door, three takes slower", synthSound("a/door.mp3", "door", 0.6f), synthSound("b/door.mp3", "door", 0.6f, -3), true},
        {"knocks, two takes slower", synthSound("a/knock.mp3", "knock", 0.6f), synthSound("b/knock.mp3", "knock", 0.6f, -2), true},
        {"piano and violin", instrumentSound("a/piano.mp3", 0, piano, 0.6f), instrumentSound("b/violin.mp3", 40, violin, 0.6f), false},
        {"piano and flute", instrumentSound("a/piano.mp3", 0, piano, 0.6f), instrumentSound("b/flute.mp3", 73, flute, 0.6f), false},
        {"knocks and a door", synthSound("a/knock.mp3", "knock", 0.6f), synthSound("b/door.mp3", "door", 0.6f), false},
        {"typing and knocks", synthSound("a/typing.mp3", "typewriter", 0.6f), synthSound("b/knock.mp3", "knock", 0.6f), false},
    };
    int index = 0;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        std::vector<Timbre> timbres;
        for (const SoundEntry* e : {&p.a, &p.b}) {
            Heard h = heard(*e, "cs", scratch / (std::to_string(index++) + ".mp3"));
            assetgen::writeFile(h.file, assetgen::makeSound({*e, "cs"}, scratch / "cache"));
            hear(h, scratch, index);
            ASSERT_TRUE(h.decoded) << h.error;
            timbres.push_back(timbreOf(h.samples));
        }
        const auto d = timbreDistance(timbres[0], timbres[1]);
        std::cout << p.what << ": " << d.first << " dB, " << d.second << "\n";
        EXPECT_EQ(soundAlike(d), p.alike) << d.first << " dB, " << d.second;
    }
    fs::remove_all(scratch);
}

// In a crime scene level the child tells each object by its sound alone: no two sounds
// of one level are alike (two objects of a level that share one sound file are one
// thing twice, and not judged).
TEST(SoundPack, NoTwoSoundsOfACrimeSceneLevelAreAlike) {
    std::map<std::string, Timbre> timbres;  // pack path -> timbre
    for (const Heard& h : heardSounds())
        if (h.decoded && h.language == "cs" && h.entry->path.starts_with("game/crimescene/"))
            timbres.emplace(h.entry->path, timbreOf(h.samples));
    int judged = 0;
    double closest = 1e9;  // by the cepstra
    std::string closestPair;
    for (const auto* level : crime_scene::LevelDefinition::Level::values()) {
        std::set<std::string> paths;
        for (const auto* type : crime_scene::LevelDefinition::getGameObjectsByLevel(*level))
            paths.insert("game/crimescene/" + type->getSoundPath().replace(u'/', u'.').toUtf8());
        const std::vector<std::string> list(paths.begin(), paths.end());
        for (size_t a = 0; a < list.size(); ++a) {
            ASSERT_TRUE(timbres.count(list[a])) << list[a] << " not in the pack";
            for (size_t b = a + 1; b < list.size(); ++b) {
                ASSERT_TRUE(timbres.count(list[b])) << list[b] << " not in the pack";
                const auto d = timbreDistance(timbres.at(list[a]), timbres.at(list[b]));
                ++judged;
                const std::string pair = level->name().toUtf8() + ": " + soundName(list[a]) + " / " + soundName(list[b]);
                if (d.second < closest) closest = d.second, closestPair = pair + ": " + std::to_string(d.first) + " dB, " + std::to_string(d.second);
                if (soundAlike(d)) ADD_FAILURE() << pair << " sound alike: " << d.first << " dB, " << d.second;
            }
        }
    }
    RecordProperty("closest_pair", closestPair);
    std::cout << "closest pair of a level: " << closestPair << "\n";
    EXPECT_GT(judged, 500);
}

// A recorded call cut short loses the part that names it (a cat's miaow, a cuckoo's second
// note): in the games where the child listens for what made a sound, each recorded sound
// lasts as long as what its recording holds, from its first sound (2 % of its peak) to
// its last (5 %), at the sound's speed. sox reads the recording. (The
// running games' obstacles sound only for the moment they pass.)
TEST(SoundPack, RecordedSoundsLastTheirRecordingsWholeCall) {
    const std::vector<std::string> listening = {"game/crimescene/", "game/nightwatch/", "game/dazozuvodudad/"};
    const fs::path scratch = fs::temp_directory_path() / ("velmoria-calls-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::map<std::string, double> calls;  // recording -> its call's seconds
    auto callOf = [&](const assetgen::sound::Recording& r) {
        const auto [it, fresh] = calls.emplace(r.name, 0.0);
        if (!fresh) return it->second;
        const fs::path raw = scratch / (std::string(r.name) + ".f32");
        const auto made = run("sox " + q(std::string("/usr/share/tuxpaint/stamps/") + r.file) + " -t f32 -c 1 -r 22050 " +
                              q(raw.string()) + " trim " + std::to_string(r.start) + " " + std::to_string(r.length) + " 2>&1");
        EXPECT_EQ(made.status, 0) << r.file << ": " << made.out;
        const std::string b = assetgen::readFile(raw);
        std::vector<float> s(b.size() / 4);
        std::memcpy(s.data(), b.data(), s.size() * 4);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        size_t first = 0, last = s.size();
        while (first < s.size() && std::fabs(s[first]) < 0.02f * peak) ++first;
        while (last > first && std::fabs(s[last - 1]) < 0.05f * peak) --last;
        return it->second = static_cast<double>(last - first) / RATE;
    };
    int checked = 0;
    for (const Heard& h : heardSounds()) {
        if (!h.decoded || h.entry->source != SoundSource::Recording) continue;
        if (std::none_of(listening.begin(), listening.end(), [&](const std::string& g) { return h.entry->path.starts_with(g); }))
            continue;
        for (const auto& r : assetgen::sound::recordings()) {
            if (h.entry->effect != r.name) continue;
            const double needed = callOf(r) / std::pow(1.08, h.entry->variant);
            const double seconds = static_cast<double>(h.samples.size()) / RATE;
            EXPECT_GE(seconds, needed - 0.01) << where(h) << ": cut before the end of " << r.file;
            ++checked;
        }
    }
    fs::remove_all(scratch);
    EXPECT_GE(checked, 20);
}

// No sound of the pack is a bare tone unless its name says tone; every other entry
// names its instrument, recipe, recording or mood.
TEST(SoundPack, EveryEffectNamesWhatMakesIt) {
    for (const SoundEntry& e : theManifest().sounds()) {
        if (e.kind == SoundKind::Speech) continue;
        EXPECT_NE(e.source, SoundSource::None) << e.path;
        if (e.source == SoundSource::Tone) EXPECT_NE(soundName(e.path).find("tone"), std::string::npos) << e.path;
        if (e.source == SoundSource::Instrument || e.source == SoundSource::Drum) EXPECT_FALSE(e.notes.empty()) << e.path;
        if (e.source == SoundSource::Synth || e.source == SoundSource::Recording) EXPECT_FALSE(e.effect.empty()) << e.path;
    }
}

}  // namespace
}  // namespace velmoria::manifest::test_sound_pack
