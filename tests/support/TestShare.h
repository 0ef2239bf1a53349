#pragma once
// The long sweeps of the test run (the robbery's rule seeds, the protocol's lost rounds
// and seeds, the Slovak and German passes of the main road and the tour): a CI run plays
// a fixed share of each, and VELMORIA_FULL_SWEEPS=1 plays
// all of it (scripts/full_sweeps.sh, README.md). Which share a run plays changes from
// run to run, as the seeds do: over runs every case comes up, and a failure names the
// share, which VELMORIA_SHARE replays.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace velmoria::test {

inline bool fullSweeps() {
    const char* full = std::getenv("VELMORIA_FULL_SWEEPS");
    return full && *full && std::string(full) != "0";
}

// The share of a run: VELMORIA_SHARE=<n>, else one drawn from the clock.
inline int64_t runShare() {
    if (const char* named = std::getenv("VELMORIA_SHARE"); named && *named) return std::strtoll(named, nullptr, 10);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count() % 1000000007;
}

// Whether case `index` of a sweep plays this run: every case in a full sweep, otherwise
// the cases of one residue of `parts` (a part of them, whichever the share picks).
inline bool inShare(int64_t index, int64_t parts, int64_t share) {
    if (fullSweeps() || parts <= 1) return true;
    const int64_t r = ((index - share) % parts + parts) % parts;
    return r == 0;
}

// What a failure message says to replay the share, or to play the whole sweep.
inline std::string shareNote(int64_t share) {
    return fullSweeps() ? std::string("the full sweep")
                        : "share " + std::to_string(share) + " (VELMORIA_SHARE=" + std::to_string(share) +
                              " replays it; VELMORIA_FULL_SWEEPS=1 plays every case)";
}

// The main road and the tour play Czech every run, and Slovak or German, one of the two
// by the run's share (test.sh gives every test of a run the same one): what a pass in a
// second language finds beyond the Czech one is its own texts. Empty when the language
// plays this run, else why not, for the test's skip.
inline std::string languageOffShare(const std::string& language) {
    const int64_t index = language == "sk" ? 0 : language == "de" ? 1 : -1;
    if (index < 0) return {};
    const int64_t share = runShare();
    if (inShare(index, 2, share)) return {};
    return language + " plays on the other half of the runs, not on " + shareNote(share);
}

}  // namespace velmoria::test
