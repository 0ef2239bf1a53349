#pragma once
// The fuzz entry points of the product's own readers (stored and sent reports, outside
// JSON, synchronisation answers, database rows, encyclopedia pages, the pack's unzip)
// and of the screens' stored states; FuzzTargets.h lists them after the engine's. The
// screen states bring the game framework in, so they are a table of their own.

#include "tools/fuzz/FuzzTargets.h"
#include "engine/utils/lang/Throwable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmoria::model::db {
class Statement;
}

namespace velmoria::fuzz {

std::span<const FuzzTarget> appFuzzTargets();
std::span<const FuzzTarget> screenFuzzTargets();

// What the product's readers share.
namespace app {

// Reads as a refusal what the product's readers may throw; anything else escapes.
template <class F>
int refusing(F read) {
    static const bool verbose = std::getenv("VELMORIA_FUZZ_VERBOSE") != nullptr;
    try {
        read();
    } catch (const ruv::Throwable& e) {
        if (verbose) std::fprintf(stderr, "refused: %s\n", e.getMessage().toUtf8().c_str());
    }
    return 0;
}

// A broken promise of a reader that did not throw: the fuzzer keeps the input.
[[noreturn]] void fault(const std::string& what);

// A scratch folder of this process, made once and removed when the process ends.
const std::filesystem::path& scratch();

// Runs what the readers posted to the main thread, as the product's next frame does.
void runMainThreadTasks();

// The database of the row readers, made once.
void openDatabase();
// Every row an input may have written: each input starts on empty tables.
void clearRows();
// How many times the tables were emptied: rows a reader made after the last time
// still stand while the count is unchanged.
uint64_t rowsEmptied();
// Runs one input's writes and reads in one block of the storage that is rolled back
// at the end, refusal or not, so the next input meets the same rows: the same start
// as emptying and refilling the tables, for two statements instead of a dozen.
int rolledBack(const std::function<void()>& run);

// The input as SQL values: fields split at 0xFF, each a kind byte (null, integer in
// decimal, text, blob) and its bytes.
struct Values {
    std::vector<std::string> fields;
    Values(const uint8_t* data, size_t size);
    void bind(model::db::Statement& st, int index, size_t k) const;
};

}  // namespace app
}  // namespace velmoria::fuzz
