#pragma once
// The report client's logger: lines go to the product's log under the writing
// class's name. A sink (tests) sees every line, whatever the level. Secrets never
// reach a line: callers pass redacted texts (Redact).

#include <exception>
#include <functional>
#include <string>

namespace velmoria::reporting {

class ReportLog {
public:
    enum class Level { TRACE, DEBUG, WARN, ERROR };
    using Sink = std::function<void(Level level, const std::string& tag, const std::string& line)>;
    static void trace(const std::string& tag, const std::string& line);
    static void debug(const std::string& tag, const std::string& line);
    static void warn(const std::string& tag, const std::string& line, std::exception_ptr failure = nullptr);
    static void error(const std::string& tag, const std::string& line, std::exception_ptr failure = nullptr);
    static void setSink(Sink sink);

private:
    static void write(Level level, const std::string& tag, const std::string& line, std::exception_ptr failure);
};

// Texts that may carry credentials, made safe for logs and messages.
class Redact {
public:
    // A DSN or URL without its user-info part ("https://host/1"); unparsable text gives "<redacted>".
    static std::string uri(const std::string& text);
    // Option values whose key names a credential are replaced by "<redacted>".
    static std::string optionValue(const std::string& key, const std::string& value);
};

}  // namespace velmoria::reporting
