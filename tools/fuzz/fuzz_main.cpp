// One libFuzzer binary per reader: build.sh compiles this file once per target with
// -DVELMORIA_FUZZ_TARGET="<name>".
#include "app/shell/BuildConstants.h"
#include "tools/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

#ifndef VELMORIA_FUZZ_TARGET
#error "define VELMORIA_FUZZ_TARGET"
#endif

// The fuzz programs read no pack: they link no generated tree, whose checksum is empty
// here, as in the tree's own generator.
const char16_t* const velmoria::shell::VelmoriaBuildConfig::ASSETS_CHECKSUM = u"";

namespace {
const velmoria::fuzz::FuzzTarget* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = velmoria::fuzz::findFuzzTarget(VELMORIA_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", VELMORIA_FUZZ_TARGET);
        std::abort();
    }
    velmoria::fuzz::setUpFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return target->run(data, size); }
