// Sounds: espeak-ng speaks, the General MIDI sound font plays instruments and music, sox
// synthesises effects and reads recordings, lame encodes. Every sound is brought to one
// loudness, starts at once and has its manifest's length (a loop joins its end to its
// start). Results are cached outside the checkout under a hash of everything that shapes
// them.
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/PictureRender.h"
#include "tools/assetgen/SoundMaking.h"

#include "app/loader/Checksum.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace velmoria::assetgen {

namespace fs = std::filesystem;
using sound::Samples;

namespace {

// Runs a program without a shell; returns its standard output. A failure says what the
// program wrote to its error stream.
std::string run(const std::vector<std::string>& args) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) throw std::runtime_error("pipe");
    std::string errName = (fs::temp_directory_path() / "velmoria-assetgen-stderr-XXXXXX").string();
    const int errFd = mkstemp(errName.data());
    if (errFd < 0) {
        close(pipeFd[0]);
        close(pipeFd[1]);
        throw std::runtime_error("no file for " + args[0] + "'s error stream");
    }
    unlink(errName.c_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        close(errFd);
        throw std::runtime_error("cannot run " + args[0] + " (is it installed? scripts/setup.sh)");
    }
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string said;
        lseek(errFd, 0, SEEK_SET);
        while (said.size() < 2000 && (n = read(errFd, buf, sizeof buf)) > 0) said.append(buf, static_cast<size_t>(n));
        close(errFd);
        while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back()))) said.pop_back();
        std::string line;
        for (const auto& a : args) line += " " + a;
        throw std::runtime_error(args[0] + " failed:" + line + (said.empty() ? "" : " (" + said + ")"));
    }
    close(errFd);
    return out;
}

std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

// --- WAV files: sox writes 32-bit float, lame reads 16-bit PCM ---

uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Mono float samples of a WAV file sox wrote with "-c 1 -e floating-point -b 32".
Samples readFloatWav(const fs::path& file) {
    const std::string b = readFile(file);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("not a WAV file: " + file.string());
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = le32(b, at + 4);
        if (b.compare(at, 4, "data") == 0) {
            const size_t n = std::min<size_t>(size, b.size() - at - 8) / 4;
            Samples s(n);
            std::memcpy(s.data(), b.data() + at + 8, n * 4);
            return s;
        }
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error("no samples in " + file.string());
}

void put16(std::string& b, uint32_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

void writePcmWav(const fs::path& file, const Samples& s) {
    std::string b = "RIFF";
    put32(b, static_cast<uint32_t>(36 + s.size() * 2));
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, sound::RATE);
    put32(b, sound::RATE * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, static_cast<uint32_t>(s.size() * 2));
    for (float v : s) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
    }
    writeFile(file, b);
}

// --- finishing: one loudness, no clipping, an immediate start, the given length ---

constexpr double TARGET_DB = -16;  // the RMS of the loudest 50 ms, wherever they begin
constexpr double PEAK_LIMIT = 0.7;  // -3 dBFS: room for the encoder's ripple on sharp hits

// The RMS of the loudest 50 ms window sliding over every sample (a grid of windows
// misses a hit that straddles two of them, and such a sound came out up to 3 dB louder).
double loudestWindowRms(const Samples& s) {
    const size_t w = sound::frames(0.05);
    double sum = 0, best = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= w) sum -= static_cast<double>(s[i - w]) * s[i - w];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / static_cast<double>(w));
}

float peakOf(const Samples& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Below -80 dBFS in its loudest window a sound is silence, whatever its recipe meant.
constexpr double SILENCE_RMS = 1e-4;

// Brings the sound to the pack's loudness; a silent one is refused with its name (lifting
// silence would only lift noise, and the pack would carry a sound no one hears).
void normalise(Samples& s, const std::string& path) {
    if (loudestWindowRms(s) < SILENCE_RMS) throw std::runtime_error(path + ": the sound is silent");
    const double target = std::pow(10.0, TARGET_DB / 20);
    for (int pass = 0; pass < 6; ++pass) {
        const double rms = loudestWindowRms(s);
        const float gain = static_cast<float>(target / rms);
        for (float& v : s) v *= gain;
        if (peakOf(s) <= PEAK_LIMIT) return;
        // Peaks above the knee are bent softly under the limit; the next pass lifts the
        // level again.
        const float knee = 0.4f, room = PEAK_LIMIT - knee;
        for (float& v : s) {
            const float a = std::fabs(v);
            if (a > knee) v = std::copysign(knee + room * std::tanh((a - knee) / room), v);
        }
    }
    const float p = peakOf(s);
    if (p > PEAK_LIMIT)
        for (float& v : s) v *= PEAK_LIMIT / p;
}

// Drops the silence before the sound begins (a little is kept before the onset).
void trimStart(Samples& s) {
    const float threshold = 0.02f * peakOf(s) + 1e-4f;
    size_t first = 0;
    while (first < s.size() && std::fabs(s[first]) < threshold) ++first;
    const size_t keep = sound::frames(0.003);
    first = first > keep ? first - keep : 0;
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(first));
}

// Exactly `n` samples: a longer sound fades out over its last 20 ms.
void fitLength(Samples& s, size_t n) {
    if (s.size() > n) {
        s.resize(n);
        const size_t f = std::min(n, sound::frames(0.02));
        for (size_t i = 0; i < f; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(f);
    }
    s.resize(n, 0.0f);
}

// A loop of `n` samples from a longer rendering: what rings on past the end is laid over
// the start, as a repetition would have it, so the last sample flows into the first.
void wrap(Samples& s, size_t n) {
    for (size_t i = n; i < s.size(); ++i) s[i % n] += s[i];
    s.resize(n);
}

// The same for an ambience rendered `fade` samples longer: its extra end crossfades
// into its start.
void crossfadeWrap(Samples& s, size_t n) {
    const size_t fade = s.size() > n ? s.size() - n : 0;
    for (size_t i = 0; i < fade; ++i) {
        const float in = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * in + s[n + i] * (1 - in);
    }
    s.resize(n);
}

// An ambience has no start of its own: it is turned round so that its seam falls where
// it is smoothest (the least energy of its steps from sample to sample over 1 ms, the
// seam's own step counted four times more). A seam in a chirp or a clatter jumped by up
// to 0.09 of full scale, however well its ends were crossfaded.
void seamWhereSmoothest(Samples& s) {
    const size_t n = s.size(), half = sound::frames(0.0005);
    if (n < 4 * half + 2) return;
    std::vector<double> step(n);
    for (size_t i = 0; i < n; ++i) {
        const double d = static_cast<double>(s[i]) - s[(i + n - 1) % n];
        step[i] = d * d;
    }
    // Steps centre - half .. centre + half, round the loop.
    double sum = 0;
    for (size_t i = 0; i <= 2 * half; ++i) sum += step[i];
    double best = sum + 4 * step[half];
    size_t at = half;
    for (size_t centre = half + 1; centre < n + half; ++centre) {
        sum += step[(centre + half) % n] - step[(centre - half - 1) % n];
        const double score = sum + 4 * step[centre % n];
        if (score < best) best = score, at = centre % n;
    }
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), s.end());
}

class Scratch {
public:
    Scratch() {
        static std::atomic<int> serial{0};
        dir = fs::temp_directory_path() /
              ("velmoria-assetgen-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string file(const std::string& name) const { return (dir / name).string(); }

private:
    fs::path dir;
};

const std::vector<std::string> FLOAT_OUT = {"-r", "22050", "-c", "1", "-e", "floating-point", "-b", "32"};

Samples soxLayer(const Scratch& tmp, const sound::Layer& layer, int index) {
    const std::string out = tmp.file("layer" + std::to_string(index) + ".wav");
    std::vector<std::string> args = {"sox", "-R"};
    if (layer.input.empty()) {
        args.insert(args.end(), {"-n"});
        args.insert(args.end(), FLOAT_OUT.begin(), FLOAT_OUT.end());
    } else {
        args.push_back(layer.input);
        args.insert(args.end(), FLOAT_OUT.begin(), FLOAT_OUT.end());
    }
    args.push_back(out);
    args.insert(args.end(), layer.sox.begin(), layer.sox.end());
    run(args);
    return readFloatWav(out);
}

Samples mix(const Scratch& tmp, const std::vector<sound::Layer>& layers) {
    Samples out;
    int i = 0;
    for (const auto& layer : layers) {
        const Samples s = soxLayer(tmp, layer, i++);
        const size_t at = sound::frames(std::max(0.0, layer.at));
        if (out.size() < at + s.size()) out.resize(at + s.size(), 0.0f);
        for (size_t k = 0; k < s.size(); ++k) out[at + k] += static_cast<float>(layer.gain) * s[k];
    }
    return out;
}

// The voice and pace per language: the standard voices, slower than espeak's default,
// with longer gaps between words.
struct Voice {
    const char* language;
    const char* voice;
    int wordsPerMinute;
    int wordGap;  // in 10 ms
};
constexpr Voice VOICES[] = {{"cs", "cs", 145, 4}, {"sk", "sk", 145, 4}, {"de", "de", 140, 4}};
const Voice& voiceOf(const std::string& language) {
    for (const Voice& v : VOICES)
        if (language == v.language) return v;
    return VOICES[0];
}
// The pause after a spoken word: the words of a sequence come apart. Speech keeps its
// whole text (a child must hear the sentence to its end), however long it runs.
constexpr double SPEECH_PAUSE = 0.15;

// Every refusal names the sound it was making (once).
template <class Make>
auto named(const manifest::SoundEntry& e, const Make& make) -> decltype(make()) {
    try {
        return make();
    } catch (const std::exception& x) {
        const std::string what = x.what();
        if (what.starts_with(e.path + ": ")) throw;
        throw std::runtime_error(e.path + ": " + what);
    }
}

Samples makeSamples(const SoundJob& job, const std::string& text, const Scratch& tmp) {
    const auto& e = job.entry;
    using manifest::SoundSource;
    if (e.kind == manifest::SoundKind::Speech) {
        const Voice& v = voiceOf(job.language);
        const std::string raw = tmp.file("speech.wav"), wav = tmp.file("speech-float.wav");
        run({"espeak-ng", "-v", v.voice, "-s", std::to_string(v.wordsPerMinute), "-g", std::to_string(v.wordGap), "-w",
             raw, "--", text});
        std::vector<std::string> args = {"sox", "-R", raw};
        args.insert(args.end(), FLOAT_OUT.begin(), FLOAT_OUT.end());
        args.push_back(wav);
        run(args);
        Samples s = readFloatWav(wav);
        trimStart(s);
        // Trailing silence of espeak's own goes; the pause is ours.
        size_t end = s.size();
        while (end > 0 && std::fabs(s[end - 1]) < 1e-3f) --end;
        s.resize(end);
        normalise(s, e.path);
        s.resize(s.size() + sound::frames(SPEECH_PAUSE), 0.0f);
        return s;
    }
    const bool loop = e.kind == manifest::SoundKind::Loop;
    const size_t length = sound::frames(e.seconds);
    Samples s;
    switch (e.source) {
        case SoundSource::None: throw std::invalid_argument(e.path + ": the sound names no source");
        case SoundSource::Instrument:
        case SoundSource::Drum: {
            s = named(e, [&] { return sound::render(sound::phrase(e), e.seconds + 0.3); });
            break;
        }
        case SoundSource::Music: {
            const sound::Score score = sound::compose(e.mood, e.variant, e.seconds);
            s = named(e, [&] { return sound::render(score, score.loopSeconds + 3); });
            wrap(s, sound::frames(score.loopSeconds));
            normalise(s, e.path);
            return s;
        }
        case SoundSource::Synth:
        case SoundSource::Recording: {
            // A loop is made longer by its crossfade.
            const double extra = loop ? std::min(0.5, e.seconds * 0.25) : 0;
            const auto layers = e.source == SoundSource::Synth ? sound::synthLayers(e.effect, e.seconds + extra, e.variant)
                                                               : sound::recordingLayers(e.effect, e.seconds + extra, e.variant);
            s = mix(tmp, layers);
            if (loop) {
                fitLength(s, length + sound::frames(extra));
                crossfadeWrap(s, length);
                seamWhereSmoothest(s);
                normalise(s, e.path);
                return s;
            }
            break;
        }
        case SoundSource::Silence:
            // The one sound that may be silent: its name says so, and no level is lifted.
            if (manifest::soundName(e.path).find("silence") == std::string::npos)
                throw std::invalid_argument(e.path + ": only a sound named silence may be silent");
            return Samples(length, 0.0f);
        case SoundSource::Tone: {
            const std::string len = fmt(e.seconds);
            s = mix(tmp, {sound::Layer{0, 1, "", {"synth", len, "sine", fmt(e.frequency), "fade", "0.01", len, "0.08"}}});
            break;
        }
    }
    trimStart(s);
    fitLength(s, length);
    normalise(s, e.path);
    return s;
}

// What a sound is made of, written out: the layers' sox commands or the score's notes.
// It goes into the cache key, so a changed recipe or composition makes its sounds anew.
std::string recipeText(const manifest::SoundEntry& e) {
    using manifest::SoundSource;
    std::ostringstream out;
    auto score = [&](const sound::Score& s) {
        for (int p : s.programs) out << p << ",";
        for (const auto& n : s.notes) out << n.start << ":" << n.length << ":" << n.channel << ":" << n.key << ":" << n.velocity << ";";
        out << s.loopSeconds;
    };
    switch (e.source) {
        case SoundSource::Instrument:
        case SoundSource::Drum: score(sound::phrase(e)); break;
        case SoundSource::Music: score(sound::compose(e.mood, e.variant, e.seconds)); break;
        case SoundSource::Synth:
        case SoundSource::Recording: {
            const double extra = e.kind == manifest::SoundKind::Loop ? std::min(0.5, e.seconds * 0.25) : 0;
            const auto layers = e.source == SoundSource::Synth ? sound::synthLayers(e.effect, e.seconds + extra, e.variant)
                                                               : sound::recordingLayers(e.effect, e.seconds + extra, e.variant);
            for (const auto& l : layers) {
                out << l.at << " " << l.gain << " " << l.input;
                for (const auto& a : l.sox) out << " " << a;
                out << ";";
            }
            break;
        }
        default: break;
    }
    return out.str();
}

std::string soxVersion() { return firstLine(run({"sox", "--version"})); }

// A kept sound: a line with the MD5 of its bytes, then the bytes. Read back only when
// they are all there and unchanged.
constexpr std::string_view KEPT_SOUND = "velmoria sound md5 ";
std::string keptSound(const std::string& mp3) {
    return std::string(KEPT_SOUND) + loader::Checksum::md5OfBytes(mp3) + "\n" + mp3;
}
// Why the bytes of a kept sound are not one ("" when they are); on success they are the sound's.
std::string unkeptSound(std::string& bytes) {
    const size_t head = KEPT_SOUND.size() + 33;
    if (bytes.size() < head || bytes.compare(0, KEPT_SOUND.size(), KEPT_SOUND) != 0 || bytes[head - 1] != '\n')
        return bytes.empty() ? "empty" : "no digest line";
    const std::string digest = bytes.substr(KEPT_SOUND.size(), 32);
    bytes.erase(0, head);
    if (bytes.empty()) return "no sound after its digest";
    if (loader::Checksum::md5OfBytes(bytes) != digest)
        return std::to_string(bytes.size()) + " bytes that do not match their digest";
    return "";
}

// Equal jobs of several packs at once are made once; the others wait for it.
std::mutex inFlightMutex;
std::map<std::string, std::shared_future<std::string>> inFlight;

}  // namespace

std::string soundToolVersions() {
    static std::once_flag once;
    static std::string versions;
    std::call_once(once, [] {
        versions = firstLine(run({"espeak-ng", "--version"})) + "|" + soxVersion() + "|" +
                   firstLine(run({"lame", "--version"})) + "|" + firstLine(run({"fluidsynth", "--version"})) + "|" +
                   run({"dpkg-query", "-W", "-f", "${Package} ${Version};", "fluid-soundfont-gm", "tuxpaint-stamps-default",
                        "libfluidsynth3"});
    });
    return versions;
}

std::vector<std::string> soundCreditLines(const manifest::AssetManifest& m) {
    using manifest::SoundSource;
    std::set<std::string> lines;
    for (const auto& e : m.sounds()) {
        if (e.kind == manifest::SoundKind::Speech) {
            for (const Voice& v : VOICES)
                lines.insert(std::string("espeak-ng | sound: speech, voice ") + v.voice + " | GPL-3+");
            continue;
        }
        switch (e.source) {
            case SoundSource::Instrument:
            case SoundSource::Drum:
            case SoundSource::Music:
                lines.insert(std::string("fluid-soundfont-gm | sound: ") + sound::soundFontFile() +
                             ", played by FluidSynth (libfluidsynth3, LGPL-2.1+) | MIT");
                break;
            case SoundSource::Synth:
            case SoundSource::Tone: lines.insert("sox | sound: synthesised with sox's synth and effects | GPL-2+"); break;
            case SoundSource::Recording:
                for (const sound::Recording& r : sound::recordings())
                    if (e.effect == r.name) {
                        lines.insert(std::string(r.package) + " | sound: /usr/share/tuxpaint/stamps/" + r.file + " | " +
                                     r.licence);
                    }
                break;
            case SoundSource::None:
            case SoundSource::Silence: break;
        }
    }
    return {lines.begin(), lines.end()};
}

// A loop is encoded with what comes before and after it in its repetition (its own end
// before its start, its start after its end), and lame's tag is told to drop those
// samples as it drops its own delay and padding: the encoder then sees no edge at the
// seam, where it rang when it saw silence beyond it.
constexpr size_t LOOP_CONTEXT = 1152;  // two frames at 22.05 kHz

Samples withLoopContext(const Samples& s) {
    Samples out(s.end() - static_cast<std::ptrdiff_t>(LOOP_CONTEXT), s.end());
    out.insert(out.end(), s.begin(), s.end());
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(LOOP_CONTEXT));
    return out;
}

// CRC-16 of lame's tag (the reflected 0x8005 polynomial, as lame computes it).
uint16_t lameTagCrc(const unsigned char* data, size_t n) {
    uint16_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b) crc = static_cast<uint16_t>(crc & 1 ? (crc >> 1) ^ 0xa001u : crc >> 1);
    }
    return crc;
}

// Adds `extra` samples to the delay and to the padding lame's tag names, and mends the
// tag's CRC; throws where the first frame holds no such tag.
void dropAtBothEnds(std::string& mp3, size_t extra, const std::string& path) {
    auto* b = reinterpret_cast<unsigned char*>(mp3.data());
    const size_t frame = 0;  // lame writes no ID3 tag unless asked
    size_t info = std::string::npos;
    for (const char* tag : {"Info", "Xing"}) {
        const size_t at = mp3.find(tag, frame + 4);
        if (at != std::string::npos && at < frame + 48) info = at;
    }
    if (info == std::string::npos || mp3.size() < info + 160) throw std::runtime_error(path + ": the loop has no gapless tag");
    const uint32_t flags = static_cast<uint32_t>(b[info + 4]) << 24 | static_cast<uint32_t>(b[info + 5]) << 16 |
                           static_cast<uint32_t>(b[info + 6]) << 8 | b[info + 7];
    size_t lame = info + 8;
    for (const auto& [flag, size] : {std::pair{1u, 4u}, {2u, 4u}, {4u, 100u}, {8u, 4u}})
        if (flags & flag) lame += size;
    if (mp3.size() < lame + 36 || b[lame] != 'L') throw std::runtime_error(path + ": the loop has no gapless tag");
    size_t delay = static_cast<size_t>(b[lame + 21]) << 4 | b[lame + 22] >> 4;
    size_t padding = static_cast<size_t>(b[lame + 22] & 15u) << 8 | b[lame + 23];
    delay += extra;
    padding += extra;
    if (delay > 4095 || padding > 4095) throw std::runtime_error(path + ": the loop's context does not fit its tag");
    b[lame + 21] = static_cast<unsigned char>(delay >> 4);
    b[lame + 22] = static_cast<unsigned char>((delay & 15u) << 4 | padding >> 8);
    b[lame + 23] = static_cast<unsigned char>(padding & 255u);
    const uint16_t crc = lameTagCrc(b + frame, lame + 34 - frame);
    b[lame + 34] = static_cast<unsigned char>(crc >> 8);
    b[lame + 35] = static_cast<unsigned char>(crc & 255u);
}

std::string makeSound(const SoundJob& job, const fs::path& cache, bool* cached) {
    const auto& e = job.entry;
    const bool speech = e.kind == manifest::SoundKind::Speech;
    size_t l = 0;
    while (l < manifest::LANGUAGES.size() && job.language != manifest::LANGUAGES[l]) ++l;
    const std::string text = speech && l < manifest::LANGUAGES.size() ? e.text[l] : "";

    // Mono, 22.05 kHz, variable rate about 32 kbit/s: only a variable rate's first frame
    // holds lame's tag at this rate, which names the encoder's delay and padding, so a
    // gapless decoder gives back exactly the samples (a loop stays seamless, an effect
    // keeps its length).
    const std::vector<std::string> encode = {"lame", "--quiet", "-m", "m", "-V", "7", "--noreplaygain"};
    std::ostringstream key;
    key << soundToolVersions() << "|" << sound::RECIPES_VERSION << "|" << static_cast<int>(e.kind) << "|"
        << fmt(e.seconds) << "|" << (speech ? job.language : "") << "|" << text;
    if (!speech) {
        key << "|" << static_cast<int>(e.source) << "|" << e.program << "|" << e.effect << "|" << static_cast<int>(e.mood)
            << "|" << e.variant << "|" << (e.source == manifest::SoundSource::Tone ? fmt(e.frequency) : "");
        for (int32_t n : e.notes) key << "," << n;
        key << "|" << recipeText(e) << "|" << TARGET_DB << "|" << PEAK_LIMIT;
    } else {
        const auto& v = voiceOf(job.language);
        key << "|" << v.voice << "|" << v.wordsPerMinute << "|" << v.wordGap << "|" << SPEECH_PAUSE
            << "|" << TARGET_DB << "|" << PEAK_LIMIT;
    }
    const bool loop = e.kind == manifest::SoundKind::Loop;
    if (loop) key << "|context " << LOOP_CONTEXT;
    for (const auto& a : encode) key << "|" << a;
    const std::string hash = loader::Checksum::md5OfBytes(key.str());
    const fs::path hit = cache.empty() ? fs::path() : cache / (hash + ".sound");
    if (!hit.empty() && fs::exists(hit)) {
        std::string bytes = readFile(hit);
        if (const std::string why = unkeptSound(bytes); !why.empty())
            throw std::runtime_error(e.path + ": " + damagedCacheEntry(hit, why));
        if (cached) *cached = true;
        return bytes;
    }
    std::promise<std::string> promise;
    std::shared_future<std::string> pending;
    {
        std::lock_guard<std::mutex> lock(inFlightMutex);
        const auto it = inFlight.find(hash);
        if (it != inFlight.end()) pending = it->second;
        else inFlight.emplace(hash, promise.get_future().share());
    }
    if (pending.valid()) {
        std::string bytes = pending.get();
        if (cached) *cached = true;
        return bytes;
    }
    auto done = [&](std::exception_ptr error, const std::string* bytes) {
        std::lock_guard<std::mutex> lock(inFlightMutex);
        if (error) promise.set_exception(error);
        else promise.set_value(*bytes);
        inFlight.erase(hash);
    };
    try {
        const std::string bytes = named(e, [&] {
            const Scratch tmp;
            const Samples samples = makeSamples(job, text, tmp);
            const bool context = loop && samples.size() > LOOP_CONTEXT;
            const std::string wav = tmp.file("out.wav"), mp3 = tmp.file("out.mp3");
            writePcmWav(wav, context ? withLoopContext(samples) : samples);
            std::vector<std::string> args = encode;
            args.push_back(wav);
            args.push_back(mp3);
            run(args);
            std::string made = readFile(mp3);
            if (context) dropAtBothEnds(made, LOOP_CONTEXT, e.path);
            if (!hit.empty()) writeCacheEntry(hit, keptSound(made));
            return made;
        });
        done(nullptr, &bytes);
        if (cached) *cached = false;
        return bytes;
    } catch (...) {
        done(std::current_exception(), nullptr);
        throw;
    }
}

}  // namespace velmoria::assetgen
