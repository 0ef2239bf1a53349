#pragma once
// The fuzz entry points, one per reader of files from outside: each takes the bytes of
// one file, reads them the way the engine reads such a file (and uploads what it made
// to the byte-reading GL stand-in), and returns 0. A refusal the reader is allowed to
// give (an engine error) is a normal outcome; anything else escapes or crashes.
// libFuzzer binaries (tools/fuzz/build.sh) and the corpus replay test
// (tests/fuzz_replay) call the same functions.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmoria::fuzz {

struct FuzzTarget {
    const char* name;  // also the corpus folder: tools/fuzz/corpus/<name>/
    int (*run)(const uint8_t* data, size_t size);
};

// Every target the program carries (FuzzRegistry.cpp), in a fixed order.
std::span<const FuzzTarget> fuzzTargets();
const FuzzTarget* findFuzzTarget(const char* name);

// Starts the headless application the readers need (files, graphics) and, with the
// engine's readers, their classes and the GL stand-in. Called once per process; later
// calls do nothing.
void setUpFuzzing();

// The engine's readers and what they need once the application runs.
std::span<const FuzzTarget> engineFuzzTargets();
void setUpEngineFuzzing();

}  // namespace velmoria::fuzz
