// One libFuzzer binary per reader: build.sh compiles this file once per target with
// -DVELMORIA_FUZZ_TARGET="<name>".
#include "app/shell/BuildConstants.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSApplication.h"
#include "tools/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#ifndef VELMORIA_FUZZ_TARGET
#error "define VELMORIA_FUZZ_TARGET"
#endif

// The fuzz programs read no pack: they link no generated tree, whose checksum is empty
// here, as in the tree's own generator.
const char16_t* const velmoria::shell::VelmoriaBuildConfig::ASSETS_CHECKSUM = u"";

namespace {
const velmoria::fuzz::FuzzTarget* target = nullptr;

// The log lines of a run: each one is made as the product makes it (its text, and the
// failure's with every cause), then dropped. Written out with a stack trace for each
// error, they took more of a row reader's time than the reader; VELMORIA_FUZZ_VERBOSE
// keeps them. The corpus replay keeps them too.
class QuietLogger final : public ruv::backend::ApplicationLogger {
public:
    void log(const ruv::String& tag, const ruv::String& message) override { take(tag, message, nullptr); }
    void log(const ruv::String& tag, const ruv::String& message, std::exception_ptr e) override { take(tag, message, e); }
    void error(const ruv::String& tag, const ruv::String& message) override { take(tag, message, nullptr); }
    void error(const ruv::String& tag, const ruv::String& message, std::exception_ptr e) override {
        take(tag, message, e);
    }
    void debug(const ruv::String& tag, const ruv::String& message) override { take(tag, message, nullptr); }
    void debug(const ruv::String& tag, const ruv::String& message, std::exception_ptr e) override {
        take(tag, message, e);
    }

private:
    static void take(const ruv::String& tag, const ruv::String& message, std::exception_ptr e) {
        std::string line = tag.toUtf8() + ": " + message.toUtf8();
        if (e) line += ruv::backend::IOSApplicationLogger::describe(e).toUtf8();
        volatile size_t size = line.size();
        (void)size;
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = velmoria::fuzz::findFuzzTarget(VELMORIA_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", VELMORIA_FUZZ_TARGET);
        std::abort();
    }
    velmoria::fuzz::setUpFuzzing();
    if (!std::getenv("VELMORIA_FUZZ_VERBOSE")) ruv::backend::Ruv::app->setApplicationLogger(ruv::make<QuietLogger>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return target->run(data, size); }
