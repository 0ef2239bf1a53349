/*
 * Parses option texts, cuts and folds strings, and keeps UTF-8 sequences whole for the report
 * client. split feeds both the key and value parser and the tag set, so its dropping of empty end
 * pieces decides what they accept. The number parsers handle absent text themselves and leave the
 * digits to ruv::num. No state is kept between calls.
 */
#include "app/reporting/util/Util.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <cctype>

namespace velmoria::reporting {

// "a,,b,," gives "a", "", "b", while "" and "," give no pieces at all.
std::vector<std::string> Util::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces;
}

std::vector<std::pair<std::string, std::string>> Util::parseCsv(const Opt& text, const std::string& name) {
    std::vector<std::pair<std::string, std::string>> out;
    if (isNullOrEmpty(text)) return out;
    for (const std::string& piece : split(*text, ',')) {
        std::vector<std::string> parts = split(piece, ':');
        // split drops an empty value, so "a:" has one part and is refused, as is "a:1:2" with
        // three. An empty piece between two commas fails too.
        if (parts.size() != 2) throw ruv::ArgumentError(ruv::String::fromUtf8("Invalid " + name + " entry: " + piece));
        bool replaced = false;
        // A linear search keeps insertion order: "b:1,a:2,b:3" gives b=3, then a=2.
        for (auto& kv : out)
            if (kv.first == parts[0]) {
                kv.second = parts[1];
                replaced = true;
            }
        if (!replaced) out.emplace_back(parts[0], parts[1]);
    }
    return out;
}

std::set<std::string> Util::parseMdcTags(const Opt& text) {
    std::set<std::string> out;
    if (isNullOrEmpty(text)) return out;
    // The set sorts the tags and merges repeats.
    for (const std::string& piece : split(*text, ',')) out.insert(piece);
    return out;
}

// An empty fallback lets the caller tell an absent option from a parsed number.
std::optional<int32_t> Util::parseInteger(const Opt& text, std::optional<int32_t> fallback) {
    if (isNullOrEmpty(text)) return fallback;
    return ruv::num::parseInt(ruv::String::fromUtf8(*text));
}

std::optional<int64_t> Util::parseLong(const Opt& text, std::optional<int64_t> fallback) {
    if (isNullOrEmpty(text)) return fallback;
    return ruv::num::parseLong(ruv::String::fromUtf8(*text));
}

std::optional<double> Util::parseDouble(const Opt& text, std::optional<double> fallback) {
    if (isNullOrEmpty(text)) return fallback;
    return ruv::num::parseDouble(ruv::String::fromUtf8(*text));
}

namespace {
// Byte offset just past the first n code points (or the text's length).
size_t offsetOfCodePoint(const std::string& text, size_t n) {
    size_t i = 0;
    while (i < text.size() && n > 0) {
        // Step over the lead byte, then its continuation bytes (10xxxxxx), so that the offset
        // falls between characters.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}
size_t codePoints(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

std::string Util::trimString(const std::string& text, size_t maxLength) {
    if (codePoints(text) <= maxLength) return text;
    // With maxLength 10, a text of 12 characters keeps 7 and gets the dots. The test stops the
    // unsigned subtraction from wrapping to a huge count.
    size_t keep = maxLength > 3 ? maxLength - 3 : 0;
    return text.substr(0, offsetOfCodePoint(text, keep)) + "...";
}

std::vector<std::string> Util::splitLines(const std::string& text, bool keepLastEmpty) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
            // "\r\n" is one line end; without the skip its '\n' would add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    // After "a\n" the pending line is empty: the result is "a" alone, or "a" and "" with
    // keepLastEmpty.
    if (keepLastEmpty || !line.empty()) lines.push_back(line);
    return lines;
}

void Util::appendUtf8(std::string& out, uint32_t cp) {
    // The language layer's encoder (surrogates become U+FFFD there).
    std::u16string units;
    // Beyond U+FFFF UTF-16 needs a pair: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and
    // 0xDE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
    }
    out += ruv::String(units).toUtf8();
}

// The unsigned casts matter: where char is signed, UTF-8 bytes from 0x80 up would count as
// negative and be cut off.
std::string Util::trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return text.substr(b, e - b);
}

// Folds ASCII letters only, whatever the locale, so the bytes of longer UTF-8 characters pass
// unchanged.
std::string Util::toLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Util::toUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string Util::sanitizeUtf8(const std::string& s) {
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // Length 0 marks a byte that cannot start a sequence: a stray continuation byte, or 0xC0
        // and 0xC1, which could only begin overlong forms.
        size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // The 0xE0 test above also catches these bytes, which would encode values past U+10FFFF.
        if (c >= 0xF5) len = 0;
        uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        size_t j = 1;
        for (; len && j < len && i + j < s.size(); ++j) {
            unsigned char d = static_cast<unsigned char>(s[i + j]);
            // The byte that breaks a sequence is left for the next round: E2 82 41 gives one
            // U+FFFD, then "A".
            if ((d & 0xC0) != 0x80) break;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects cut-off sequences, overlong forms, surrogates and values past U+10FFFF. Two-byte
        // sequences need no range check, as their lead starts at 0xC2.
        bool ok = len && j == len && !(len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) &&
                  !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        if (ok) {
            out.append(s, i, len);
            i += len;
        } else {
            out += kReplacement;
            // j counts the lead and the continuation bytes taken, so they share one U+FFFD and the
            // loop moves on by at least one byte.
            i += j > 1 ? j : 1;
        }
    }
    return out;
}

}  // namespace velmoria::reporting
