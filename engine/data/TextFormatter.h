#pragma once
// Formats bundle texts: ICU's message format for the bundle's locale, or the simple
// formatter that only replaces {0}, {1}... One formatter may be used from several
// threads; calls are serialised on its own lock.

#include "engine/data/Locale.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ruv::data {

// One argument: absent (written "null"), text, a number or a boolean.
class FormatArg {
public:
    enum class Kind { Null, Text, Int, Long, Double, Bool };
    FormatArg(std::nullptr_t) noexcept {}
    FormatArg(const String& s) : kind_(s.isNull() ? Kind::Null : Kind::Text), text_(s) {}
    FormatArg(const char16_t* s) : FormatArg(String(s)) {}
    FormatArg(const char* s) : FormatArg(String(s)) {}
    FormatArg(int32_t v) noexcept : kind_(Kind::Int), long_(v) {}
    FormatArg(int64_t v) noexcept : kind_(Kind::Long), long_(v) {}
    FormatArg(float v) noexcept : kind_(Kind::Double), double_(v) {}
    FormatArg(double v) noexcept : kind_(Kind::Double), double_(v) {}
    FormatArg(bool v) noexcept : kind_(Kind::Bool), long_(v ? 1 : 0) {}

    Kind kind() const noexcept { return kind_; }
    const String& text() const noexcept { return text_; }
    int64_t longValue() const noexcept { return long_; }
    double doubleValue() const noexcept { return double_; }
    // The argument's text form ("null" when absent).
    String toString() const;

private:
    Kind kind_ = Kind::Null;
    String text_;
    int64_t long_ = 0;
    double double_ = 0;
};

class TextFormatter {
public:
    TextFormatter(const Locale& locale, bool useMessageFormat);
    ~TextFormatter();
    TextFormatter(const TextFormatter&) = delete;
    TextFormatter& operator=(const TextFormatter&) = delete;

    String format(const String& pattern, const std::vector<FormatArg>& args);
    template <class... A>
    String format(const String& pattern, const A&... args) {
        return format(pattern, std::vector<FormatArg>{FormatArg(args)...});
    }

private:
    String replaceEscapeChars(const String& pattern);
    String simpleFormat(const String& pattern, const std::vector<FormatArg>& args);

    struct Icu;
    std::mutex lock_;
    std::u16string buffer_;
    std::unique_ptr<Icu> icu_;  // present only with the message format
};

}  // namespace ruv::data
