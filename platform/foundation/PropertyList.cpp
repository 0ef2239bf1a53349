/*
 * Converts flat dictionaries of booleans, integers, reals and strings to and from XML property
 * lists, in memory or on disk. Writing goes through serializePlist, and writePlistFile then
 * replaces the target by renaming a finished temporary file over it. Reading goes through Parser,
 * which walks the text once with a single position and gives up on the whole document at the first
 * thing it does not accept. PlistValue carries a kind beside its fields, and its accessors convert
 * between kinds instead of failing.
 */
#include "platform/foundation/PropertyList.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

namespace platform::foundation {

PlistValue PlistValue::ofBool(bool v) {
    PlistValue p;
    p.kind = Kind::Boolean;
    p.boolean = v;
    return p;
}
PlistValue PlistValue::ofInt(int64_t v) {
    PlistValue p;
    p.kind = Kind::Integer;
    p.integer = v;
    return p;
}
PlistValue PlistValue::ofReal(double v) {
    PlistValue p;
    p.kind = Kind::Real;
    p.real = v;
    return p;
}
PlistValue PlistValue::ofString(std::string v) {
    PlistValue p;
    p.kind = Kind::String;
    p.string = std::move(v);
    return p;
}

namespace {
// Converts a real without the undefined behaviour of casting an out-of-range double: NaN gives 0,
// other values lose their fraction or stop at the nearest limit.
int64_t saturate(double d) {
    if (std::isnan(d)) return 0;
    // The constant is 2^63. The largest int64_t has no exact double, so the test must include
    // equality to catch the first value that does not fit.
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}
}  // namespace

// Strings are false whatever they contain, even "true" or "1"; the numeric accessors likewise give
// 0 for them.
bool PlistValue::boolValue() const {
    switch (kind) {
        case Kind::Boolean: return boolean;
        case Kind::Integer: return integer != 0;
        case Kind::Real: return real != 0;
        default: return false;
    }
}
int64_t PlistValue::longValue() const {
    switch (kind) {
        case Kind::Boolean: return boolean ? 1 : 0;
        case Kind::Integer: return integer;
        case Kind::Real: return saturate(real);
        default: return 0;
    }
}
int32_t PlistValue::intValue() const {
    // Reals stop at the limits while integers wrap: a real 4294967297.0 gives 2147483647, an
    // integer 4294967297 gives 1.
    if (kind == Kind::Real) {
        int64_t v = saturate(real);
        if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
        if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(v);
    }
    // Integers keep their low 32 bits, as a narrowing of the stored long does.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(longValue())));
}
float PlistValue::floatValue() const {
    switch (kind) {
        case Kind::Real: return static_cast<float>(real);
        // Integers, booleans and strings all pass through longValue(), so true gives 1 and a
        // string gives 0.
        default: return static_cast<float>(longValue());
    }
}
double PlistValue::doubleValue() const { return kind == Kind::Real ? real : static_cast<double>(longValue()); }

bool PlistValue::operator==(const PlistValue& o) const {
    // Kinds are never mixed: integer 1, real 1.0 and true are three different values.
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Boolean: return boolean == o.boolean;
        case Kind::Integer: return integer == o.integer;
        // NaN is unequal to itself in C++; here two NaNs match, so a value that was saved and read
        // back still compares equal.
        case Kind::Real: return real == o.real || (std::isnan(real) && std::isnan(o.real));
        default: return string == o.string;
    }
}

// ---- writing -----------------------------------------------------------------

namespace {
// Each source character is looked at once, so the ampersands added here are not escaped again.
// Quotes stay as they are because the text is placed between tags, never inside an attribute.
void escape(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

std::string realText(double d) {
    // These texts return early, before the decimal point rule below could turn "inf" into "inf.0";
    // the parser's strtod reads all three back.
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale: 0.1 stays "0.1", and 5.0 comes out as "5" and becomes "5.0" below.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, r.ptr);
    // Whole values keep a decimal point so they read back as reals.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}
}  // namespace

std::string serializePlist(const PlistDictionary& dict) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // An empty dictionary is written as a self-closing tag, which parse() accepts as well.
    if (dict.empty()) {
        out += "<dict/>\n";
    } else {
        out += "<dict>\n";
        for (const auto& [key, value] : dict) {
            out += "\t<key>";
            escape(out, key);
            out += "</key>\n\t";
            switch (value.kind) {
                case PlistValue::Kind::Boolean: out += value.boolean ? "<true/>" : "<false/>"; break;
                case PlistValue::Kind::Integer: out += "<integer>" + std::to_string(value.integer) + "</integer>"; break;
                case PlistValue::Kind::Real: out += "<real>" + realText(value.real) + "</real>"; break;
                case PlistValue::Kind::String:
                    out += "<string>";
                    escape(out, value.string);
                    out += "</string>";
                    break;
            }
            out += "\n";
        }
        out += "</dict>\n";
    }
    out += "</plist>\n";
    return out;
}

// ---- reading -----------------------------------------------------------------

namespace {
// A one-pass reader for the subset serializePlist writes, with some tolerance for comments,
// attributes and white space. The helpers advance pos_ as they go and do not restore it on
// failure, so a false result has to end the parse.
class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    // Expects one plist element holding one dict of key and value pairs, with nothing but white
    // space, comments and declarations around them. Any departure returns nullopt, never a partly
    // filled dictionary.
    std::optional<PlistDictionary> parse() {
        // Prolog, doctype and comments.
        if (!skipMisc()) return std::nullopt;
        Tag t;
        if (!readTag(t) || t.name != "plist" || t.closing) return std::nullopt;
        if (t.selfClosing) return std::nullopt;
        if (!skipMisc()) return std::nullopt;
        if (!readTag(t) || t.name != "dict" || t.closing) return std::nullopt;
        PlistDictionary dict;
        if (!t.selfClosing) {
            for (;;) {
                if (!skipMisc()) return std::nullopt;
                Tag k;
                if (!readTag(k)) return std::nullopt;
                // The dict may close only where a key could start. A key without a value fails
                // further down, because the closing tag found in the value's place is refused.
                if (k.closing && k.name == "dict") break;
                if (k.name != "key" || k.closing) return std::nullopt;
                std::string key;
                // A self-closing key is the empty key. Otherwise readText also consumes the
                // closing tag, leaving pos_ just behind it.
                if (!k.selfClosing && !readText("key", key)) return std::nullopt;
                if (!skipMisc()) return std::nullopt;
                Tag v;
                if (!readTag(v) || v.closing) return std::nullopt;
                PlistValue value;
                // Booleans must be self-closing; the long form <true></true> ends in the refusal
                // at the bottom of this chain.
                if (v.name == "true" && v.selfClosing) {
                    value = PlistValue::ofBool(true);
                } else if (v.name == "false" && v.selfClosing) {
                    value = PlistValue::ofBool(false);
                } else if (v.name == "string") {
                    std::string text;
                    if (!v.selfClosing && !readText("string", text)) return std::nullopt;
                    value = PlistValue::ofString(text);
                } else if (v.name == "integer" && !v.selfClosing) {
                    std::string text;
                    if (!readText("integer", text)) return std::nullopt;
                    int64_t n = 0;
                    std::string t2 = trim(text);
                    const char* b = t2.c_str();
                    // from_chars accepts a minus sign but no plus sign, so a plus is stepped over
                    // first.
                    if (*b == '+') b++;
                    auto r = std::from_chars(b, t2.c_str() + t2.size(), n);
                    // The number must fill the whole trimmed text: "12abc", an empty text and a
                    // value beyond 64 bits are all refused.
                    if (r.ec != std::errc() || r.ptr != t2.c_str() + t2.size() || b == r.ptr) return std::nullopt;
                    value = PlistValue::ofInt(n);
                } else if (v.name == "real" && !v.selfClosing) {
                    std::string text;
                    if (!readText("real", text)) return std::nullopt;
                    std::string t2 = trim(text);
                    char* end = nullptr;
                    errno = 0;
                    double d = std::strtod(t2.c_str(), &end);
                    // As with integers, leftover characters such as the "x" in "1.5x" make the
                    // document invalid.
                    if (t2.empty() || end != t2.c_str() + t2.size()) return std::nullopt;
                    value = PlistValue::ofReal(d);
                } else {
                    return std::nullopt;  // nested containers, data and dates are not kept here
                }
                // A repeated key overwrites the earlier value, so the last one wins.
                dict[key] = value;
            }
        }
        if (!skipMisc()) return std::nullopt;
        if (!readTag(t) || t.name != "plist" || !t.closing) return std::nullopt;
        // The result can be ignored: an unterminated comment leaves pos_ short of the end, and the
        // next check refuses it.
        skipMisc();
        if (pos_ != s_.size()) return std::nullopt;
        return dict;
    }

private:
    // A tag reduced to its bare name and two flags: "</dict>" gives dict with closing set,
    // "<dict/>" gives dict with selfClosing set. Attributes are dropped.
    struct Tag {
        std::string name;
        bool closing = false;
        bool selfClosing = false;
    };

    static std::string trim(const std::string& s) {
        size_t a = s.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) return "";
        size_t b = s.find_last_not_of(" \t\r\n");
        return s.substr(a, b - a + 1);
    }

    // Moves to the next ordinary tag, to other text or to the end. True means only that nothing
    // was left unterminated, so callers still have to check what follows.
    bool skipMisc() {
        for (;;) {
            while (pos_ < s_.size() && std::strchr(" \t\r\n", s_[pos_])) pos_++;
            // Comments must be tested before the general "<!" case, which stops at the first '>'
            // and would cut a comment containing one in half.
            if (s_.compare(pos_, 4, "<!--") == 0) {
                size_t e = s_.find("-->", pos_ + 4);
                if (e == std::string::npos) return false;
                pos_ = e + 3;
            } else if (s_.compare(pos_, 2, "<?") == 0) {
                size_t e = s_.find("?>", pos_ + 2);
                if (e == std::string::npos) return false;
                pos_ = e + 2;
            } else if (s_.compare(pos_, 2, "<!") == 0) {
                size_t e = s_.find('>', pos_ + 2);
                if (e == std::string::npos) return false;
                pos_ = e + 1;
            } else {
                return true;
            }
        }
    }

    // Needs pos_ to stand exactly on '<', which is why skipMisc() runs first. On success pos_ is
    // just behind the '>'.
    bool readTag(Tag& t) {
        t = Tag{};
        if (pos_ >= s_.size() || s_[pos_] != '<') return false;
        size_t e = s_.find('>', pos_);
        if (e == std::string::npos) return false;
        std::string body = s_.substr(pos_ + 1, e - pos_ - 1);
        pos_ = e + 1;
        if (!body.empty() && body[0] == '/') {
            t.closing = true;
            body.erase(0, 1);
        }
        if (!body.empty() && body.back() == '/') {
            t.selfClosing = true;
            body.pop_back();
        }
        // Cuts the name at the first white space, so plist version="1.0" becomes plist. Without
        // any, sp is npos and substr keeps the whole body.
        size_t sp = body.find_first_of(" \t\r\n");
        t.name = trim(body.substr(0, sp));
        return !t.name.empty();
    }

    // Text up to </name>, entities decoded.
    bool readText(const std::string& name, std::string& out) {
        std::string close = "</" + name + ">";
        // Finding the closing tag first bounds the text; entities are decoded afterwards, so an
        // escaped "&lt;/string&gt;" in a value cannot end it early.
        size_t e = s_.find(close, pos_);
        if (e == std::string::npos) return false;
        std::string raw = s_.substr(pos_, e - pos_);
        pos_ = e + close.size();
        out.clear();
        for (size_t i = 0; i < raw.size(); i++) {
            // Nested elements, comments and CDATA sections inside a text are refused, not skipped.
            if (raw[i] == '<') return false;
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t semi = raw.find(';', i);
            if (semi == std::string::npos) return false;
            std::string ent = raw.substr(i + 1, semi - i - 1);
            // Continues at the semicolon, which the loop's own increment then passes: for "&amp;"
            // at 0, semi is 4 and the next character read is at 5.
            i = semi;
            if (ent == "amp") out += '&';
            else if (ent == "lt") out += '<';
            else if (ent == "gt") out += '>';
            else if (ent == "quot") out += '"';
            else if (ent == "apos") out += '\'';
            else if (!ent.empty() && ent[0] == '#') {
                // Hexadecimal digits start after "#x" and decimal ones after "#", so "&#x41;" and
                // "&#65;" both give "A".
                long cp = ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X') ? std::strtol(ent.c_str() + 2, nullptr, 16)
                                                                          : std::strtol(ent.c_str() + 1, nullptr, 10);
                // Zero, the surrogate range and values past the end of Unicode have no valid
                // encoding here. strtol returns 0 when it finds no digits, so "&#;" is refused
                // too.
                if (cp <= 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
                auto u = static_cast<uint32_t>(cp);
                // Encodes the code point as UTF-8 in one to four bytes, the first marking the
                // length and the rest carrying six bits each: U+00E9 gives C3 A9, U+20AC gives E2
                // 82 AC.
                if (u < 0x80) {
                    out += static_cast<char>(u);
                } else if (u < 0x800) {
                    out += static_cast<char>(0xC0 | (u >> 6));
                    out += static_cast<char>(0x80 | (u & 0x3F));
                } else if (u < 0x10000) {
                    out += static_cast<char>(0xE0 | (u >> 12));
                    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (u & 0x3F));
                } else {
                    out += static_cast<char>(0xF0 | (u >> 18));
                    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
                    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (u & 0x3F));
                }
            } else {
                return false;
            }
        }
        return true;
    }

    // Only a reference, so the text must outlive the parser; parsePlist builds and uses the parser
    // within one expression.
    const std::string& s_;
    size_t pos_ = 0;
};
}  // namespace

std::optional<PlistDictionary> parsePlist(const std::string& xml) { return Parser(xml).parse(); }

std::optional<PlistDictionary> readPlistFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened and one that cannot be parsed give the same empty result.
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return parsePlist(ss.str());
}

// Writes a complete temporary file, flushes it and renames it over the target. A reader therefore
// sees the old content or the new, and a failure before the rename leaves the old file untouched.
bool writePlistFile(const std::string& path, const PlistDictionary& dictionary) {
    std::error_code ec;
    std::filesystem::path target(path);
    // The error code is not examined: if the folder could not be made, mkstemp fails and the
    // function returns false.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // replaces the six X characters in place, so tmp then holds the real name.
    std::string tmp = path + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;
    std::string text = serializePlist(dictionary);
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        // write may take only part of the data, so the pointer and the remaining count move by
        // what was accepted; an interrupted call is repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Private like the database (mkstemp's mode, set again in case of an odd umask).
    if (ok && ::fchmod(fd, 0600) != 0) ok = false;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Runs even after an earlier failure so that the descriptor is released; an error reported by
    // close also stops the rename.
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dfd = ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY);
    // This step does not affect the result, since the new file is already in place under its final
    // name.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace platform::foundation
