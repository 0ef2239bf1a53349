#pragma once
// Stand-ins for the system services the backend asks of the operating system:
// the system log, the clock, the sandbox folders, the pasteboard, opening URLs,
// the idle timer and heap figures. No SDL types cross this header.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::foundation {

// One line to the system log (stderr), printed as given: percent signs stay.
void logLine(const std::string& line);
// Shown every line logLine writes, after it is written (a test program's watcher fails
// the test that logged an error line it did not read); nullptr: none.
void setLogWatcher(void (*watcher)(const std::string& line));

// Monotonic nanoseconds. Tests may install a clock of their own; pass an empty
// function to go back to the steady clock.
int64_t nanoTime();
void setClock(std::function<int64_t()> clock);

// The sandbox home that mirrors the device layout (Documents/, Library/, ...):
// $VELMORIA_HOME, else $XDG_DATA_HOME/velmoria, else ~/.local/share/velmoria.
// Never the user's real home folder.
std::string homeDirectory();
// The read-only application bundle: $VELMORIA_BUNDLE, else the data folder of the
// source or install tree.
std::string bundlePath();
// Creates the folder and its parents; false when that fails.
bool makeDirectories(const std::string& path);

// Environment value, or empty when unset.
std::optional<std::string> environment(const char* name);

// What tells the system time zone apart from another (the system's zone name and
// rules): the TZ variable as set, else a digest of the zone file the C library reads
// (/etc/localtime), else "UTC". Equal texts, equal local times.
std::string timeZoneIdentity();

// The general pasteboard. Backed by the system clipboard when a display runs,
// otherwise by a process-wide value.
std::optional<std::string> pasteboardString();
void setPasteboardString(const std::string& text);
bool pasteboardHasStrings();

// Only http, https and mailto are ever handed on.
bool canOpenURL(const std::string& uri);
// Starts the desktop's opener without a shell; false when refused or failed.
bool openURL(const std::string& uri);
// Tests replace the opener to see what would be launched.
void setURLOpener(std::function<bool(const std::string&)> opener);

// The idle timer (screen dimming).
void setIdleTimerDisabled(bool disabled);
bool isIdleTimerDisabled();

// Bytes in use on the heap.
int64_t heapBytesInUse();

// Whether the process runs 64-bit.
constexpr bool is64Bit() { return sizeof(void*) == 8; }

}  // namespace platform::foundation
