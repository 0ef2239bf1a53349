/*
 * Provides logging, time, folders, clipboard, URL opening and memory figures on top of SDL, POSIX
 * and the C library. The replaceable clock and opener, the fallback clipboard and the idle flag
 * live in one State behind stateLock(), while the log watcher is a separate atomic pointer.
 * Installed callbacks are copied under the lock and called after it is released. Clipboard and
 * screen saver calls go to SDL only while its video subsystem is running, which is checked on each
 * call.
 */
#include "platform/foundation/Foundation.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform::foundation {

namespace {
std::mutex& stateLock() {
    static std::mutex m;
    return m;
}
struct State {
    std::function<int64_t()> clock;
    std::string pasteboard;
    bool hasPasteboard = false;
    std::function<bool(const std::string&)> opener;
    bool idleTimerDisabled = false;
};
State& state() {
    static State* s = new State();  // leaked: read by threads that may outlive statics
    return *s;
}

bool videoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool spawnOpener(const std::string& uri) {
    // No shell: the URI is one argument of its own.
    char prog[] = "xdg-open";
    // argv needs writable characters, hence the copy of the const URI.
    std::string arg = uri;
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // Waits for the opener to exit, which blocks the caller but collects the child process and
    // gives its exit status.
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

namespace {
std::atomic<void (*)(const std::string&)> logWatcher{nullptr};
}  // namespace

void logLine(const std::string& line) {
    // The newline is joined to the text first so that the whole line goes out in a single write
    // call.
    std::string out = line;
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
    // The pointer is loaded once, so the test and the call use the same watcher even if another
    // thread replaces it in between.
    if (auto* watcher = logWatcher.load()) watcher(line);
}

void setLogWatcher(void (*watcher)(const std::string& line)) { logWatcher = watcher; }

int64_t nanoTime() {
    std::function<int64_t()> c;
    {
        std::lock_guard<std::mutex> g(stateLock());
        // Copied so that the clock runs without the lock; the mutex is not recursive, and a clock
        // that called back into this state would deadlock.
        c = state().clock;
    }
    if (c) return c();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setClock(std::function<int64_t()> clock) {
    std::lock_guard<std::mutex> g(stateLock());
    state().clock = std::move(clock);
}

std::optional<std::string> environment(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty text counts as unset, so homeDirectory() and bundlePath() move on
    // to their next choice.
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

std::string timeZoneIdentity() {
    // Read directly rather than through environment(), because an empty TZ is a setting of its own
    // and must not look like an unset one.
    if (const char* tz = std::getenv("TZ")) return std::string("TZ:") + tz;
    std::ifstream in("/etc/localtime", std::ios::binary);
    if (!in) return "UTC";
    // FNV-1a over the file's bytes: its rules, whatever link or copy it is.
    uint64_t hash = 14695981039346656037ull;
    char c;
    while (in.get(c)) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[32];
    // "file:" and 16 hex digits take 21 characters, which fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "file:%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string homeDirectory() {
    if (auto h = environment("VELMORIA_HOME")) return *h;
    if (auto x = environment("XDG_DATA_HOME")) return *x + "/velmoria";
    if (auto h = environment("HOME")) return *h + "/.local/share/velmoria";
    return "/tmp/velmoria";
}

std::string bundlePath() {
    if (auto b = environment("VELMORIA_BUNDLE")) return *b;
    if (auto s = environment("VELMORIA_SOURCE_DIR")) return *s + "/data";
#ifdef VELMORIA_DATA_DIR
    return VELMORIA_DATA_DIR;
#else
    return "data";
#endif
}

bool makeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The answer comes from looking at the result, because create_directories also returns false
    // when the folder already exists.
    return std::filesystem::is_directory(path, ec);
}

std::optional<std::string> pasteboardString() {
    if (videoRunning()) {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* t = SDL_GetClipboardText();
        // SDL's text is copied before it is freed; a null result becomes an empty string.
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
    std::lock_guard<std::mutex> g(stateLock());
    if (!state().hasPasteboard) return std::nullopt;
    return state().pasteboard;
}

void setPasteboardString(const std::string& text) {
    if (videoRunning()) {
        SDL_SetClipboardText(text.c_str());
        return;
    }
    std::lock_guard<std::mutex> g(stateLock());
    state().pasteboard = text;
    state().hasPasteboard = true;
}

bool pasteboardHasStrings() {
    if (videoRunning()) return SDL_HasClipboardText() == SDL_TRUE;
    std::lock_guard<std::mutex> g(stateLock());
    return state().hasPasteboard;
}

bool canOpenURL(const std::string& uri) {
    size_t colon = uri.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = uri.substr(0, colon);
    // Schemes compare without regard to case, so "HTTPS:" passes. The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    // Control characters never reach the opener.
    return std::none_of(uri.begin(), uri.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool openURL(const std::string& uri) {
    // The check comes before the choice of opener, so an installed opener also sees only accepted
    // URIs.
    if (!canOpenURL(uri)) return false;
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard<std::mutex> g(stateLock());
        opener = state().opener;
    }
    return opener ? opener(uri) : spawnOpener(uri);
}

void setURLOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard<std::mutex> g(stateLock());
    state().opener = std::move(opener);
}

void setIdleTimerDisabled(bool disabled) {
    {
        // The flag is stored even when no video runs, and the lock is released before SDL is
        // called.
        std::lock_guard<std::mutex> g(stateLock());
        state().idleTimerDisabled = disabled;
    }
    if (videoRunning()) {
        if (disabled)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

bool isIdleTimerDisabled() {
    std::lock_guard<std::mutex> g(stateLock());
    return state().idleTimerDisabled;
}

int64_t heapBytesInUse() {
    struct mallinfo2 mi = mallinfo2();
    // uordblks covers blocks inside the malloc arenas and hblkhd those mapped on their own, as
    // large allocations are; neither alone is the total.
    auto bytes = static_cast<int64_t>(mi.uordblks + mi.hblkhd);
    if (bytes > 0) return bytes;
    // Allocators that replace malloc (sanitizers) report nothing: use the data segment.
    long pages = 0, resident = 0, shared = 0, text = 0, lib = 0, data = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // The data size is the sixth field, so a line that yields fewer numbers is treated as 0.
        if (std::fscanf(f, "%ld %ld %ld %ld %ld %ld", &pages, &resident, &shared, &text, &lib, &data) != 6) data = 0;
        std::fclose(f);
    }
    // The field counts pages, taken as 4096 bytes each: 250 pages give 1,024,000 bytes.
    return static_cast<int64_t>(data) * 4096;
}

}  // namespace platform::foundation
