// The table of the readers a program carries and the set-up they share. Compiled once
// per fuzz program with the tables it links (VELMORIA_FUZZ_ENGINE, VELMORIA_FUZZ_APP,
// VELMORIA_FUZZ_SCREENS: 0 or 1), so a product reader's program needs none of the
// engine's drawing modules; all three by default, as in the corpus replay.
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "tests/support/NullListener.h"
#include "tools/fuzz/FuzzAppTargets.h"
#include "tools/fuzz/FuzzTargets.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#ifndef VELMORIA_FUZZ_ENGINE
#define VELMORIA_FUZZ_ENGINE 1
#endif
#ifndef VELMORIA_FUZZ_APP
#define VELMORIA_FUZZ_APP 1
#endif
#ifndef VELMORIA_FUZZ_SCREENS
#define VELMORIA_FUZZ_SCREENS 1
#endif

namespace velmoria::fuzz {

std::span<const FuzzTarget> fuzzTargets() {
    static const std::vector<FuzzTarget>* all = [] {
        auto* v = new std::vector<FuzzTarget>();
        const auto add = [v](std::span<const FuzzTarget> table) { v->insert(v->end(), table.begin(), table.end()); };
#if VELMORIA_FUZZ_ENGINE
        add(engineFuzzTargets());
#endif
#if VELMORIA_FUZZ_APP
        add(appFuzzTargets());
#endif
#if VELMORIA_FUZZ_SCREENS
        add(screenFuzzTargets());
#endif
        (void)add;
        return v;
    }();
    return *all;
}

const FuzzTarget* findFuzzTarget(const char* name) {
    for (const FuzzTarget& t : fuzzTargets())
        if (std::strcmp(t.name, name) == 0) return &t;
    return nullptr;
}

void setUpFuzzing() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The harness gives the readers files and graphics; it lives until the process ends.
    auto* harness = new ruv::backend::HeadlessHarness(ruv::make<ruv::test::NullListener>());
    harness->launch();
    harness->step();
#if VELMORIA_FUZZ_ENGINE
    setUpEngineFuzzing();
#endif
}

}  // namespace velmoria::fuzz
