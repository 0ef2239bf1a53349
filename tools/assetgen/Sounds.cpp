// Sounds: espeak-ng speaks, sox makes effects and resamples repeatably, lame encodes.
// Results are cached outside the checkout under a hash of everything that shapes them.
#include "tools/assetgen/AssetGenerator.h"

#include "app/loader/Checksum.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace velmoria::assetgen {

namespace fs = std::filesystem;

namespace {

// Runs a program without a shell; returns its standard output (stderr is dropped).
std::string run(const std::vector<std::string>& args) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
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
        throw std::runtime_error("cannot run " + args[0] + " (is it installed? scripts/setup.sh)");
    }
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
    return out;
}

std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string soundToolVersions() {
    static std::once_flag once;
    static std::string versions;
    std::call_once(once, [] {
        versions = firstLine(run({"espeak-ng", "--version"})) + "|" + firstLine(run({"sox", "--version"})) + "|" +
                   firstLine(run({"lame", "--version"}));
    });
    return versions;
}

std::string makeSound(const SoundJob& job, const fs::path& cache, bool* cached) {
    const auto& e = job.entry;
    const bool speech = e.kind == manifest::SoundKind::Speech;
    size_t l = 0;
    while (l < manifest::LANGUAGES.size() && job.language != manifest::LANGUAGES[l]) ++l;
    const std::string text = speech && l < manifest::LANGUAGES.size() ? e.text[l] : "";

    // Mono, 22.05 kHz, about 32 kbit/s; -R fixes sox's seeds (dither, noise).
    const std::vector<std::string> encode = {"lame", "--quiet", "-m", "m", "--cbr", "-b", "32", "--noreplaygain"};
    std::ostringstream key;
    key << soundToolVersions() << "|v1|" << static_cast<int>(e.kind) << "|" << fmt(e.seconds) << "|" << fmt(e.frequency)
        << "|" << (speech ? job.language : "") << "|" << text;
    for (const auto& a : encode) key << "|" << a;
    const std::string hash = loader::Checksum::md5OfBytes(key.str());
    const fs::path hit = cache.empty() ? fs::path() : cache / (hash + ".mp3");
    if (!hit.empty() && fs::exists(hit)) {
        if (cached) *cached = true;
        return readFile(hit);
    }
    static std::atomic<int> serial{0};
    const fs::path tmp = fs::temp_directory_path() /
                         ("velmoria-assetgen-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(tmp);
    const std::string raw = (tmp / "raw.wav").string(), wav = (tmp / "out.wav").string(),
                      mp3 = (tmp / "out.mp3").string();
    try {
        if (speech) {
            run({"espeak-ng", "-v", job.language, "-s", "170", "-w", raw, "--", text});
            run({"sox", "-R", raw, "-r", "22050", "-c", "1", "-b", "16", wav, "trim", "0", "1.85", "pad", "0", "0.1"});
        } else {
            const std::string len = fmt(e.seconds);
            const std::string wave = e.kind == manifest::SoundKind::Loop ? "sine" : "triangle";
            run({"sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", wav, "synth", len, wave, fmt(e.frequency),
                 "fade", "0.01", len, "0.08", "vol", "0.5"});
        }
        std::vector<std::string> args = encode;
        args.push_back(wav);
        args.push_back(mp3);
        run(args);
        std::string bytes = readFile(mp3);
        fs::remove_all(tmp);
        if (!hit.empty()) {
            // Written aside and renamed, so a parallel build never reads half a file.
            fs::create_directories(cache);
            // One name per call: two threads may encode the same sound at once.
            const fs::path part =
                cache / (hash + "." + std::to_string(getpid()) + "." + std::to_string(serial++) + ".part");
            writeFile(part, bytes);
            fs::rename(part, hit);
        }
        if (cached) *cached = false;
        return bytes;
    } catch (...) {
        fs::remove_all(tmp);
        throw;
    }
}

}  // namespace velmoria::assetgen
