/*
 * Sends the report client's log lines to an optional sink and, above trace level, to the shell's
 * log, and strips credentials from texts meant for either. The level methods all end in write,
 * which reads the one process-wide sink under its lock. write does not redact, so a text must go
 * through Redact beforehand.
 */
#include "app/reporting/util/ReportLog.h"

#include "app/shell/Log.h"

#include <mutex>

namespace velmoria::reporting {

namespace {
struct SinkState {
    std::mutex lock;
    ReportLog::Sink sink;
};
SinkState& sinkState() {
    static SinkState* s = new SinkState();  // leaked: workers may log while the process ends
    return *s;
}
}  // namespace

// An empty function turns the sink off. A write that has already copied the old sink may still
// call it after this returns, so whatever it refers to must outlive that call.
void ReportLog::setSink(Sink sink) {
    std::lock_guard g(sinkState().lock);
    sinkState().sink = std::move(sink);
}

void ReportLog::trace(const std::string& tag, const std::string& line) { write(Level::TRACE, tag, line, nullptr); }
void ReportLog::debug(const std::string& tag, const std::string& line) { write(Level::DEBUG, tag, line, nullptr); }
void ReportLog::warn(const std::string& tag, const std::string& line, std::exception_ptr f) { write(Level::WARN, tag, line, f); }
void ReportLog::error(const std::string& tag, const std::string& line, std::exception_ptr f) { write(Level::ERROR, tag, line, f); }

void ReportLog::write(Level level, const std::string& tag, const std::string& line, std::exception_ptr failure) {
    Sink sink;
    {
        // Copied under the lock but called outside it: std::mutex is not recursive, so a sink that
        // logs or calls setSink would otherwise deadlock.
        std::lock_guard g(sinkState().lock);
        sink = sinkState().sink;
    }
    if (sink) sink(level, tag, line);
    ruv::String t = ruv::String::fromUtf8(tag), m = ruv::String::fromUtf8(line);
    switch (level) {
        // Trace lines end here, having reached only the sink.
        case Level::TRACE: break;
        case Level::DEBUG: shell::Log::debug(t, m, failure); break;
        case Level::WARN: shell::Log::info(t, m, failure); break;
        case Level::ERROR: shell::Log::err(t, m, failure); break;
    }
}

std::string Redact::uri(const std::string& text) {
    size_t scheme = text.find("://");
    if (scheme == std::string::npos) return "<redacted>";
    size_t authorityStart = scheme + 3;
    size_t authorityEnd = text.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos) authorityEnd = text.size();
    size_t at = text.rfind('@', authorityEnd);
    std::string out = text.substr(0, authorityStart);
    // An '@' found before the authority is not user info, hence the second check.
    out += at != std::string::npos && at >= authorityStart ? text.substr(at + 1, authorityEnd - at - 1)
                                                           : text.substr(authorityStart, authorityEnd - authorityStart);
    // The query may carry a proxy password.
    size_t pathEnd = text.find_first_of("?#", authorityEnd);
    out += text.substr(authorityEnd, (pathEnd == std::string::npos ? text.size() : pathEnd) - authorityEnd);
    return out;
}

std::string Redact::optionValue(const std::string& key, const std::string& value) {
    std::string k;
    // Folding ASCII case lets "proxyPassword" match "password".
    for (char c : key) k.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    if (k.find("password") != std::string::npos || k.find("secret") != std::string::npos || k == "dsn" || k == "dns")
        return "<redacted>";
    return value;
}

}  // namespace velmoria::reporting
