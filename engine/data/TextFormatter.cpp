/*
 * Turns a pattern and its arguments into text, either through ICU's MessageFormat or with a small
 * parser of its own. The presence of icu_ decides which path format() takes. On the ICU path the
 * pattern is first rewritten to ICU's quoting rules, then applied to a cached formatter, and the
 * arguments are converted to ICU values. Both paths build their text in the shared buffer_, so the
 * private helpers must run under the lock that format() takes. Bad patterns end in ArgumentError.
 */
#include "engine/data/TextFormatter.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <unicode/fieldpos.h>
#include <unicode/fmtable.h>
#include <unicode/messagepattern.h>
#include <unicode/msgfmt.h>
#include <unicode/utypes.h>

#include <set>

namespace ruv::data {

String FormatArg::toString() const {
    switch (kind_) {
        case Kind::Null: return String(u"null");
        case Kind::Text: return text_;
        case Kind::Int: return num::toString(static_cast<int32_t>(long_));
        case Kind::Long: return num::toString(long_);
        case Kind::Double: return num::toString(double_);
        case Kind::Bool: return String(long_ ? u"true" : u"false");
    }
    return String();
}

// Defined here so that the header needs no ICU includes. format stays null until the first call,
// and becomes null again after a pattern that ICU rejects.
struct TextFormatter::Icu {
    icu::Locale locale;
    std::unique_ptr<icu::MessageFormat> format;
};

namespace {
// The length is passed on, so a zero unit inside the text doesn't cut it short.
icu::UnicodeString toIcu(const String& s) {
    return icu::UnicodeString(s.data(), s.length());
}
String fromIcu(const icu::UnicodeString& s) { return String(s.getBuffer(), s.length()); }
[[noreturn]] void icuFailure(UErrorCode status) {
    throw ArgumentError(String(u"Message format failed: ") + String(u_errorName(status)));
}

// Indexes of the arguments the pattern formats as a date or a time, at any depth
// (inside choice and plural sub-messages too).
std::set<int32_t> dateArguments(const icu::UnicodeString& pattern) {
    std::set<int32_t> result;
    if (pattern.indexOf(icu::UnicodeString(u"date")) < 0 && pattern.indexOf(icu::UnicodeString(u"time")) < 0) return result;  // the usual case, unparsed
    UErrorCode status = U_ZERO_ERROR;
    icu::MessagePattern parsed(pattern, nullptr, status);
    if (U_FAILURE(status)) return result;
    const int32_t count = parsed.countParts();
    // The parsed parts form one flat list, so nested sub-messages are reached without recursion.
    // {0,date,short} yields an argument start, the number 0 and the type name "date" in a row, and
    // 0 is added to the result.
    for (int32_t i = 0; i + 2 < count; ++i) {
        const icu::MessagePattern::Part& start = parsed.getPart(i);
        if (start.getType() != UMSGPAT_PART_TYPE_ARG_START || start.getArgType() != UMSGPAT_ARG_TYPE_SIMPLE) continue;
        const icu::MessagePattern::Part& number = parsed.getPart(i + 1);
        const icu::MessagePattern::Part& type = parsed.getPart(i + 2);
        if (number.getType() != UMSGPAT_PART_TYPE_ARG_NUMBER || type.getType() != UMSGPAT_PART_TYPE_ARG_TYPE) continue;
        const icu::UnicodeString name = parsed.getSubstring(type);
        if (name == icu::UnicodeString(u"date") || name == icu::UnicodeString(u"time")) result.insert(number.getValue());
    }
    return result;
}
}  // namespace

TextFormatter::TextFormatter(const Locale& locale, bool useMessageFormat) {
    if (useMessageFormat) {
        icu_ = std::make_unique<Icu>();
        icu_->locale = icu::Locale(locale.getLanguage().toUtf8().c_str(), locale.getCountry().toUtf8().c_str(),
                                   locale.getVariant().toUtf8().c_str());
    }
}

// Must stand here, where Icu is a complete type; unique_ptr can't delete it from the header alone.
TextFormatter::~TextFormatter() = default;

// Holds the lock for the whole call, because buffer_ and the cached ICU format are changed by each
// use.
String TextFormatter::format(const String& pattern, const std::vector<FormatArg>& args) {
    std::lock_guard<std::mutex> l(lock_);
    if (!icu_) return simpleFormat(pattern, args);
    String prepared = replaceEscapeChars(pattern);
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    if (!icu_->format) {
        icu_->format = std::make_unique<icu::MessageFormat>(toIcu(prepared), icu_->locale, parseError, status);
    } else {
        // Later calls reuse the object and replace just its pattern; the locale stays the one from
        // the constructor.
        icu_->format->applyPattern(toIcu(prepared), parseError, status);
    }
    // ICU reports warnings such as U_USING_DEFAULT_WARNING on success.
    if (U_FAILURE(status)) {
        // A format whose pattern failed isn't kept; the next call builds a new one.
        icu_->format.reset();
        icuFailure(status);
    }
    // Arguments are positional: a named one would silently take argument 0.
    if (icu_->format->usesNamedArguments()) icuFailure(U_ARGUMENT_TYPE_MISMATCH);
    // A date or time argument is a millisecond count; ICU's date formats take it only
    // as a date (they refuse a 64-bit integer).
    const std::set<int32_t> dates = dateArguments(toIcu(prepared));
    std::vector<icu::Formattable> values;
    values.reserve(args.size());
    for (const FormatArg& a : args) {
        const bool numeric = a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::Long ||
                             a.kind() == FormatArg::Kind::Double;
        // One value is added per argument, so values.size() is the index of the current one. For
        // "{0} at {1,time}" the set holds 1, and the second argument becomes a date.
        if (numeric && dates.count(static_cast<int32_t>(values.size()))) {
            const UDate millis = a.kind() == FormatArg::Kind::Double ? a.doubleValue()
                                                                      : static_cast<UDate>(a.longValue());
            values.emplace_back(millis, icu::Formattable::kIsDate);
            continue;
        }
        switch (a.kind()) {
            case FormatArg::Kind::Int: values.emplace_back(static_cast<int32_t>(a.longValue())); break;
            case FormatArg::Kind::Long: values.emplace_back(static_cast<int64_t>(a.longValue())); break;
            case FormatArg::Kind::Double: values.emplace_back(a.doubleValue()); break;
            // Absent values, text and booleans go in as text, so they appear as "null", the text
            // itself, and "true" or "false".
            default: values.emplace_back(toIcu(a.toString())); break;
        }
    }
    icu::UnicodeString out;
    icu::FieldPosition pos(icu::FieldPosition::DONT_CARE);
    icu_->format->format(values.data(), static_cast<int32_t>(values.size()), out, pos, status);
    if (U_FAILURE(status)) icuFailure(status);
    return fromIcu(out);
}

// Translates the bundle syntax, where an apostrophe is an ordinary character and "{{" means a
// literal brace, into ICU's, where apostrophes quote. A pattern that needs neither change is
// returned as it is.
String TextFormatter::replaceEscapeChars(const String& pattern) {
    buffer_.clear();
    bool changed = false;
    const char16_t* p = pattern.data();
    int32_t len = pattern.length();
    for (int32_t i = 0; i < len; ++i) {
        char16_t ch = p[i];
        if (ch == u'\'') {
            changed = true;
            // ICU prints a doubled apostrophe as one; a single one could start a quoted section
            // and hide the arguments after it.
            buffer_ += u"''";
        } else if (ch == u'{') {
            int32_t j = i + 1;
            while (j < len && p[j] == u'{') ++j;
            // Each pair in the run is one literal brace, and an odd one left over opens an
            // argument. "{{{0}" has a run of 3 and becomes "'{'{0}", which prints a brace followed
            // by argument 0.
            int32_t n = j - i;
            if (n >= 2) {
                changed = true;
                buffer_.push_back(u'\'');
                buffer_.append(static_cast<size_t>(n / 2), u'{');
                buffer_.push_back(u'\'');
            }
            if (n % 2 == 1) buffer_.push_back(u'{');
            // The loop's own increment then moves on to the first unit after the run.
            i = j - 1;
        } else {
            buffer_.push_back(ch);
        }
    }
    return changed ? String(buffer_) : pattern;
}

String TextFormatter::simpleFormat(const String& pattern, const std::vector<FormatArg>& args) {
    buffer_.clear();
    bool changed = false;
    // -1 means plain text is being copied; 0 or more means a placeholder is open and this is the
    // index read so far.
    int32_t placeholder = -1;
    const char16_t* p = pattern.data();
    int32_t len = pattern.length();
    for (int32_t i = 0; i < len; ++i) {
        char16_t ch = p[i];
        if (placeholder < 0) {
            if (ch == u'{') {
                changed = true;
                if (i + 1 < len && p[i + 1] == u'{') {
                    buffer_.push_back(ch);
                    ++i;
                } else {
                    placeholder = 0;
                }
            } else {
                // A right brace outside a placeholder is copied too, so "{{0}}" gives "{0}}".
                buffer_.push_back(ch);
            }
        } else if (ch >= u'0' && ch <= u'9') {
            // Builds the index digit by digit: "{12}" goes from 0 to 1 to 12.
            placeholder = placeholder * 10 + (ch - u'0');
        } else if (ch == u'}') {
            if (placeholder >= static_cast<int32_t>(args.size()))
                throw ArgumentError(u"Argument index out of bounds: " + num::toString(placeholder));
            // An empty "{}" also leaves the index at 0, so the unit before the brace tells it from
            // "{0}". With no arguments at all, the range check above fails first.
            if (p[i - 1] == u'{') throw ArgumentError(u"Missing argument index after a left curly brace");
            buffer_.append(args[static_cast<size_t>(placeholder)].toString().view());
            placeholder = -1;
        } else {
            throw ArgumentError(u"Unexpected '" + String(ch) + u"' while parsing argument index");
        }
    }
    // The pattern ended inside a placeholder, as in "{0".
    if (placeholder >= 0) throw ArgumentError(u"Unmatched braces in the pattern.");
    return changed ? String(buffer_) : pattern;
}

}  // namespace ruv::data
