/*
 * Renders JSON text in three dialects and streams it out item by item. Templates shared by both
 * buffer kinds turn one value or name into escaped and, where needed, quoted text; the methods of
 * OutputType forward to them. JsonWriter builds each item in scratch_, starting with any comma it
 * needs, and passes it to raw(). The open containers sit on stack_, and named_ marks a member name
 * still waiting for its value. Inside an object name() must therefore come before each value or
 * nested container, and pop() ends the innermost container.
 */
#include "engine/data/JsonWriter.h"

#include "engine/data/SerializationException.h"

#include <algorithm>

namespace ruv::data {

// The rendering code tells dialects apart by the address of these objects, not by name or number.
// A copy of json would match neither json nor minimal and would get its names written as in
// script.
const JsonWriter::OutputType JsonWriter::OutputType::json(u"json", 0);
const JsonWriter::OutputType JsonWriter::OutputType::script(u"script", 1);
const JsonWriter::OutputType JsonWriter::OutputType::minimal(u"minimal", 2);

const std::vector<const JsonWriter::OutputType*>& JsonWriter::OutputType::values() {
    static const std::vector<const OutputType*> all{&json, &script, &minimal};
    return all;
}

const JsonWriter::OutputType& JsonWriter::OutputType::valueOf(const String& name) {
    for (const OutputType* t : values())
        if (t->name_ == name) return *t;
    throw ArgumentError(u"No enum constant ruv.data.JsonWriter.OutputType." + valueOrNull(name));
}

namespace {

constexpr char16_t kHex[] = u"0123456789abcdef";

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

char16_t* putUnicodeEscape(char16_t* d, char16_t c) {
    d[0] = u'\\';
    d[1] = u'u';
    d[2] = kHex[(c >> 12) & 15];
    d[3] = kHex[(c >> 8) & 15];
    d[4] = kHex[(c >> 4) & 15];
    d[5] = kHex[c & 15];
    return d + 6;
}

// Backslash, CR, LF and TAB as the dialects have always written them. The other C0
// controls and lone surrogates become \uXXXX: strict parsers refuse raw controls, and a
// lone surrogate would turn into U+FFFD on the way to UTF-8. The reader decodes both.
// With escapeQuotes the text is bound for double quotes and '"' gets its backslash in
// the same pass. Writes at most six characters per input character at d; returns the end.
char16_t* putEscaped(char16_t* d, std::u16string_view s, bool escapeQuotes) {
    const char16_t* p = s.data();
    const char16_t* const e = p + s.size();
    while (p < e) {
        const char16_t c = *p++;
        // Plain: not a control, backslash, quote or surrogate (one compare for the common case).
        if (c >= 0x20 && c != u'\\' && c != u'"' && (c < 0xD800 || c > 0xDFFF)) {
            *d++ = c;
            continue;
        }
        // Reached by controls, backslash, quotes and surrogates only. Without escapeQuotes a quote
        // passes unchanged, because quoteInPlace() adds its backslash later if the text turns out
        // to need quotes.
        switch (c) {
            case u'\\': *d++ = u'\\'; *d++ = u'\\'; break;
            case u'\r': *d++ = u'\\'; *d++ = u'r'; break;
            case u'\n': *d++ = u'\\'; *d++ = u'n'; break;
            case u'\t': *d++ = u'\\'; *d++ = u't'; break;
            case u'"':
                if (escapeQuotes) *d++ = u'\\';
                *d++ = c;
                break;
            default:
                if (isHigh(c) && p < e && isLow(*p)) {
                    *d++ = c;
                    *d++ = *p++;
                } else {
                    d = putUnicodeEscape(d, c);
                }
        }
    }
    return d;
}

// The escaped text appended to out (a std::u16string or a String::Buffer).
void appendEscaped(String::Buffer& out, std::u16string_view s, bool escapeQuotes) {
    // Room is taken for the worst case, then the buffer advances only to the end really written.
    out.advance(putEscaped(out.room(s.size() * 6), s, escapeQuotes));
}
void appendEscaped(std::u16string& out, std::u16string_view s, bool escapeQuotes) {
    // In pieces through the stack; a surrogate pair is never split between pieces.
    constexpr size_t kPiece = 64;
    char16_t piece[kPiece * 6];
    while (!s.empty()) {
        size_t n = std::min(s.size(), kPiece);
        // If the 64th unit is a high surrogate and more text follows, this piece stops at 63 units
        // and the pair starts the next one. Split halves would each look lone and be escaped. At
        // the very end of s nothing is held back, so n never reaches 0.
        if (n < s.size() && isHigh(s[n - 1])) --n;
        out.append(piece, static_cast<size_t>(putEscaped(piece, s.substr(0, n), escapeQuotes) - piece));
        s.remove_prefix(n);
    }
}

// Wraps the escaped text out[start..] in double quotes with a backslash before each '"',
// in place.
template <class Out>
void quoteInPlace(Out& out, size_t start) {
    // The text must have been escaped with escapeQuotes off, or its quotes would get a second
    // backslash. Units move from the back, so a write never lands on a unit still to be read: a"b
    // has 3 units and 1 quote, grows to 6 and is filled from index 5 down to "a\"b".
    const size_t end = out.size();
    size_t quotes = 0;
    for (size_t i = start; i < end; ++i)
        if (out.data()[i] == u'"') ++quotes;
    out.resize(end + quotes + 2);
    char16_t* d = out.data();
    size_t w = out.size();
    d[--w] = u'"';
    for (size_t r = end; r > start;) {
        const char16_t c = d[--r];
        d[--w] = c;
        if (c == u'"') d[--w] = u'\\';
    }
    d[--w] = u'"';
}

void appendAscii(std::u16string& out, const char* text, int32_t length) {
    // Holds one formatted number, so length must not exceed kMaxNumberChars.
    char16_t wide[num::kMaxNumberChars];
    for (int32_t i = 0; i < length; ++i) wide[i] = static_cast<char16_t>(text[i]);
    out.append(wide, static_cast<size_t>(length));
}
void appendAscii(String::Buffer& out, const char* text, int32_t length) {
    char16_t* d = out.room(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i) d[i] = static_cast<char16_t>(text[i]);
    out.advance(d + length);
}

bool hasCommentOpener(std::u16string_view s) {
    return s.find(u"//") != std::u16string_view::npos || s.find(u"/*") != std::u16string_view::npos;
}

// Names that script may leave bare: ASCII letters, _ and $, with digits after the first unit. So
// a1 passes, while 1a, the empty name and anything holding an escape's backslash fail.
bool matchesScript(std::u16string_view s) {
    if (s.empty()) return false;
    auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$'; };
    if (!letter(s[0])) return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!letter(s[i]) && !(s[i] >= u'0' && s[i] <= u'9')) return false;
    return true;
}

bool matchesMinimalName(std::u16string_view s) {
    if (s.empty()) return false;
    switch (s[0]) {
        case u'"': case u':': case u',': case u'}': case u'/': case u' ': return false;
        default: break;
    }
    // A colon would end a bare name early, so a:b needs quotes, while a space inside, as in my
    // key, does not. The search starts at 1 since the switch has dealt with the first unit.
    return s.find(u':', 1) == std::u16string_view::npos;
}

bool matchesMinimalValue(std::u16string_view s) {
    if (s.empty()) return false;
    switch (s[0]) {
        case u'"': case u':': case u',': case u'{': case u'[': case u']': case u'/': case u' ': return false;
        default: break;
    }
    // The first unit has stricter rules than the rest: 12:30 stays bare although a leading colon
    // is refused, while a,b is quoted.
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] == u'}' || s[i] == u']' || s[i] == u',') return false;
    return true;
}

template <class Out>
void appendValueAs(const JsonWriter::OutputType& type, Out& out, std::u16string_view value, bool isNull) {
    if (isNull) {
        out.append(u"null");
        return;
    }
    if (&type != &JsonWriter::OutputType::minimal) {
        out.push_back(u'"');
        appendEscaped(out, value, true);
        out.push_back(u'"');
        return;
    }
    // The text is escaped straight into out and judged there, which spares a temporary. The view
    // escaped must not be used after quoteInPlace(), whose resize may move the storage.
    const size_t start = out.size();
    appendEscaped(out, value, false);
    std::u16string_view escaped(out.data() + start, out.size() - start);
    // The strings true, false and null are quoted so that they stay distinct from the bare
    // literals. An empty text, a trailing space or a comment opener also calls for quotes.
    if (value != u"true" && value != u"false" && value != u"null" && !hasCommentOpener(value) && !escaped.empty() &&
        escaped.back() != u' ' && matchesMinimalValue(escaped))
        return;
    quoteInPlace(out, start);
}

template <class Out>
void appendNameAs(const JsonWriter::OutputType& type, Out& out, std::u16string_view name) {
    if (&type == &JsonWriter::OutputType::json) {
        out.push_back(u'"');
        appendEscaped(out, name, true);
        out.push_back(u'"');
        return;
    }
    const size_t start = out.size();
    appendEscaped(out, name, false);
    std::u16string_view escaped(out.data() + start, out.size() - start);
    if (&type == &JsonWriter::OutputType::minimal && !hasCommentOpener(name) && matchesMinimalName(escaped)) return;
    // Decides for script. A minimal name refused above cannot pass here, since an identifier holds
    // no colon, slash, space or quote, so it goes on to be quoted.
    if (matchesScript(escaped)) return;
    quoteInPlace(out, start);
}

template <class Out, class N>
void appendNumberTo(Out& out, N v) {
    char buf[num::kMaxNumberChars];
    appendAscii(out, buf, num::toChars(buf, v));
}

}  // namespace

void JsonWriter::OutputType::appendValue(std::u16string& out, std::u16string_view value, bool isNull) const {
    appendValueAs(*this, out, value, isNull);
}
void JsonWriter::OutputType::appendValue(String::Buffer& out, std::u16string_view value, bool isNull) const {
    appendValueAs(*this, out, value, isNull);
}
void JsonWriter::OutputType::appendName(std::u16string& out, std::u16string_view name) const {
    appendNameAs(*this, out, name);
}
void JsonWriter::OutputType::appendName(String::Buffer& out, std::u16string_view name) const {
    appendNameAs(*this, out, name);
}

// These write to out alone: no comma is added and no pending name is checked, so the caller places
// the separators.
void JsonWriter::appendNumber(std::u16string& out, int64_t v) { appendNumberTo(out, v); }
void JsonWriter::appendNumber(std::u16string& out, double v) { appendNumberTo(out, v); }
void JsonWriter::appendNumber(std::u16string& out, float v) { appendNumberTo(out, v); }
void JsonWriter::appendNumber(String::Buffer& out, int64_t v) { appendNumberTo(out, v); }
void JsonWriter::appendNumber(String::Buffer& out, double v) { appendNumberTo(out, v); }
void JsonWriter::appendNumber(String::Buffer& out, float v) { appendNumberTo(out, v); }

String JsonWriter::OutputType::quoteValue(const String& value) const {
    std::u16string out;
    // A null String gives the bare word null, an empty one gives a pair of quotes.
    appendValue(out, value.view(), value.isNull());
    return String(out);
}

String JsonWriter::OutputType::quoteName(const String& name) const {
    std::u16string out;
    appendName(out, name.view());
    return String(out);
}

// Ends the open containers from the innermost outwards before closing the writer. A name still
// without a value makes pop() throw, and the writer is then not closed.
void JsonWriter::close() {
    while (!stack_.empty()) pop();
    writer_->close();
}

JsonWriter& JsonWriter::name(const String& name) {
    if (stack_.empty() || stack_.back().array) throw StateError(u"Current item must be an object.");
    JsonObject& current = stack_.back();
    scratch_.clear();
    // In an object the comma goes out with the name, not with the value: the first member starts
    // as a: and the second as ,b: in the minimal dialect.
    if (!current.needsComma)
        current.needsComma = true;
    else
        scratch_.push_back(u',');
    outputType_->appendName(scratch_, name.view());
    scratch_.push_back(u':');
    raw(scratch_);
    named_ = true;
    return *this;
}

// Starts the text of the next item in scratch_ with the comma it needs.
void JsonWriter::requireCommaOrName() {
    scratch_.clear();
    if (stack_.empty()) return;
    JsonObject& current = stack_.back();
    if (current.array) {
        if (!current.needsComma)
            current.needsComma = true;
        else
            scratch_.push_back(u',');
    } else {
        // Thrown before anything of the item reaches the writer. No comma is added here, as name()
        // has already written it.
        if (!named_) throw StateError(u"Name must be set.");
        named_ = false;
    }
}

JsonWriter& JsonWriter::open(bool isArray) {
    // Must run before the push: it settles the comma or name of the enclosing container, and
    // stack_.back() would otherwise be the new one.
    requireCommaOrName();
    scratch_.push_back(isArray ? u'[' : u'{');
    raw(scratch_);
    stack_.push_back(JsonObject{isArray});
    return *this;
}

JsonWriter& JsonWriter::object() { return open(false); }

JsonWriter& JsonWriter::array() { return open(true); }

// The text goes out as it stands, with neither escaping nor quoting, so it has to be valid in the
// current dialect already.
JsonWriter& JsonWriter::writeRendered(std::u16string_view text) {
    requireCommaOrName();
    scratch_.append(text);
    raw(scratch_);
    return *this;
}

JsonWriter& JsonWriter::value(std::nullptr_t) { return writeRendered(u"null"); }

JsonWriter& JsonWriter::writeText(std::u16string_view text, bool isNull) {
    requireCommaOrName();
    outputType_->appendValue(scratch_, text, isNull);
    raw(scratch_);
    return *this;
}

JsonWriter& JsonWriter::value(const String& v) { return writeText(v.view(), v.isNull()); }

JsonWriter& JsonWriter::value(char16_t v) { return writeText(std::u16string_view(&v, 1), false); }

JsonWriter& JsonWriter::value(bool v) { return writeRendered(v ? u"true" : u"false"); }

template <class N>
JsonWriter& JsonWriter::writeNumber(N v, bool quoted) {
    if (!quoted) {
        requireCommaOrName();
        appendNumber(scratch_, v);
        raw(scratch_);
        return *this;
    }
    // The number's text as a string value (its dialect may still write it bare).
    char buf[num::kMaxNumberChars];
    char16_t text[num::kMaxNumberChars];
    const int32_t length = num::toChars(buf, v);
    for (int32_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(buf[i]);
    return writeText(std::u16string_view(text, static_cast<size_t>(length)), false);
}

// Quoting needs both a wide source and quoteLongValues_. Values from int32_t and whole floats come
// in with wide false and stay bare.
JsonWriter& JsonWriter::writeLongValue(int64_t v, bool wide) { return writeNumber(v, wide && quoteLongValues_); }

JsonWriter& JsonWriter::value(int32_t v) { return writeLongValue(v, false); }

JsonWriter& JsonWriter::value(int64_t v) { return writeLongValue(v, true); }

JsonWriter& JsonWriter::value(float v) {
    // Whole values (and -0) are written as integers; NaN, infinities and values beyond
    // the long range keep their floating form.
    int64_t l = num::f2l(v);
    // 3.0f equals its integer and is written as 3; 2.5f equals no integer and keeps its fraction.
    // NaN compares unequal to everything and so falls through.
    if (static_cast<double>(v) == static_cast<double>(l)) return writeLongValue(l, false);
    return writeNumber(v, false);
}

JsonWriter& JsonWriter::value(double v) {
    // Tested before the whole-number check, so with quoteLongValues_ set a double such as 3.0
    // keeps its floating form and goes through the dialect as text.
    if (quoteLongValues_) return writeNumber(v, true);
    int64_t l = num::d2l(v);
    if (v == static_cast<double>(l)) return writeLongValue(l, false);
    return writeNumber(v, false);
}

JsonWriter& JsonWriter::json(const String& json) { return writeRendered(json.view()); }

JsonWriter& JsonWriter::pop() {
    // Checked first, so that an object cannot end right after a name and its colon. The parent
    // needs no update here, because open() settled its comma when this container began.
    if (named_) throw StateError(u"Expected an object, array, or value since a name was set.");
    if (stack_.empty()) throw StateError(u"Array is empty.");
    bool isArray = stack_.back().array;
    stack_.pop_back();
    raw(isArray ? u"]" : u"}");
    return *this;
}

}  // namespace ruv::data
