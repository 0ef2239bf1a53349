#pragma once
// Error lines as they reach the engine's logger; everything goes on to the logger before,
// so a test reads what an error line says without hiding it from the run's log. What a
// test takes it has read (tests/support/ErrorLines.h).
#include "engine/backend_ios/core/Application.h"
#include "tests/support/ErrorLines.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace velmoria::test {

class ErrorLineTap : public ruv::backend::ApplicationLogger {
public:
    explicit ErrorLineTap(ruv::Ref<ruv::backend::ApplicationLogger> next) : next(std::move(next)) {}
    void log(const ruv::String& t, const ruv::String& m) override { next->log(t, m); }
    void log(const ruv::String& t, const ruv::String& m, std::exception_ptr e) override { next->log(t, m, e); }
    void debug(const ruv::String& t, const ruv::String& m) override { next->debug(t, m); }
    void debug(const ruv::String& t, const ruv::String& m, std::exception_ptr e) override { next->debug(t, m, e); }
    void error(const ruv::String& t, const ruv::String& m) override {
        note(m);
        next->error(t, m);
    }
    void error(const ruv::String& t, const ruv::String& m, std::exception_ptr e) override {
        note(m);
        next->error(t, m, e);
    }
    std::vector<std::string> taken() {
        std::lock_guard l(lock);
        readErrorLines(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(read), lines.end()));
        read = lines.size();
        return lines;
    }
    ruv::Ref<ruv::backend::ApplicationLogger> next;

private:
    void note(const ruv::String& m) {
        std::lock_guard l(lock);
        lines.push_back(m.toUtf8());
    }
    std::mutex lock;
    std::vector<std::string> lines;
    size_t read = 0;  // of lines, accounted for
};

}  // namespace velmoria::test
