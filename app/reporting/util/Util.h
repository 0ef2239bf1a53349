#pragma once
// Text, number and clean-up helpers of the report client. Text is UTF-8 in
// std::string; an absent text is an empty optional.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmoria::reporting {

using Opt = std::optional<std::string>;

class Util {
public:
    static bool isNullOrEmpty(const Opt& text) { return !text || text->empty(); }
    // Cut at every separator; empty pieces at the end are dropped, others kept.
    static std::vector<std::string> split(const std::string& text, char separator);
    // "a:1,b:2" in insertion order; a repeated key keeps its place and takes the last
    // value. ruv::ArgumentError "Invalid <name> entry: <piece>" for a malformed piece.
    static std::vector<std::pair<std::string, std::string>> parseCsv(const Opt& text, const std::string& name);
    static std::vector<std::pair<std::string, std::string>> parseTags(const Opt& text) { return parseCsv(text, "tags"); }
    static std::vector<std::pair<std::string, std::string>> parseExtra(const Opt& text) { return parseCsv(text, "extras"); }
    static std::set<std::string> parseMdcTags(const Opt& text);
    // The default for an absent or empty text; ruv::NumberFormatError otherwise when
    // the text is no decimal number.
    static std::optional<int32_t> parseInteger(const Opt& text, std::optional<int32_t> fallback);
    static std::optional<int64_t> parseLong(const Opt& text, std::optional<int64_t> fallback);
    static std::optional<double> parseDouble(const Opt& text, std::optional<double> fallback);
    // At most maxLength characters (code points): a longer text keeps maxLength - 3 and
    // gets "...".
    static std::string trimString(const std::string& text, size_t maxLength);
    static Opt trimString(const Opt& text, size_t maxLength) {
        return text ? Opt(trimString(*text, maxLength)) : Opt();
    }
    // Leading and trailing blanks and control characters removed.
    static std::string trim(const std::string& text);
    static std::string toLower(std::string text);
    static std::string toUpper(std::string text);
    // Lines ended by "\n", "\r" or "\r\n"; a last line without an end counts when it
    // is not empty, or always with keepLastEmpty.
    static std::vector<std::string> splitLines(const std::string& text, bool keepLastEmpty = false);
    static void appendUtf8(std::string& out, uint32_t codePoint);
    // Valid UTF-8: bad sequences (and encoded surrogates) become U+FFFD.
    static std::string sanitizeUtf8(const std::string& text);
};

}  // namespace velmoria::reporting
