#include "engine/data/JsonWriter.h"

#include "engine/data/SerializationException.h"

namespace ruv::data {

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

void appendUnicodeEscape(std::u16string& out, char16_t c) {
    out.append(u"\\u");
    out.push_back(kHex[(c >> 12) & 15]);
    out.push_back(kHex[(c >> 8) & 15]);
    out.push_back(kHex[(c >> 4) & 15]);
    out.push_back(kHex[c & 15]);
}

// Backslash, CR, LF and TAB as the dialects have always written them. The other C0
// controls and lone surrogates become \uXXXX: strict parsers refuse raw controls, and a
// lone surrogate would turn into U+FFFD on the way to UTF-8. The reader decodes both.
void appendEscaped(std::u16string& out, std::u16string_view s) {
    size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        char16_t c = s[i];
        switch (c) {
            case u'\\': out.append(u"\\\\"); break;
            case u'\r': out.append(u"\\r"); break;
            case u'\n': out.append(u"\\n"); break;
            case u'\t': out.append(u"\\t"); break;
            default:
                if (c < 0x20) {
                    appendUnicodeEscape(out, c);
                } else if (isHigh(c) && i + 1 < n && isLow(s[i + 1])) {
                    out.push_back(c);
                    out.push_back(s[++i]);
                } else if (isHigh(c) || isLow(c)) {
                    appendUnicodeEscape(out, c);
                } else {
                    out.push_back(c);
                }
        }
    }
}

void appendQuoted(std::u16string& out, std::u16string_view escaped) {
    out.push_back(u'"');
    for (char16_t c : escaped) {
        if (c == u'"') out.push_back(u'\\');
        out.push_back(c);
    }
    out.push_back(u'"');
}

bool hasCommentOpener(std::u16string_view s) {
    return s.find(u"//") != std::u16string_view::npos || s.find(u"/*") != std::u16string_view::npos;
}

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
    return s.find(u':', 1) == std::u16string_view::npos;
}

bool matchesMinimalValue(std::u16string_view s) {
    if (s.empty()) return false;
    switch (s[0]) {
        case u'"': case u':': case u',': case u'{': case u'[': case u']': case u'/': case u' ': return false;
        default: break;
    }
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] == u'}' || s[i] == u']' || s[i] == u',') return false;
    return true;
}

}  // namespace

void JsonWriter::OutputType::appendValue(std::u16string& out, std::u16string_view value, bool isNull) const {
    if (isNull) {
        out.append(u"null");
        return;
    }
    size_t start = out.size();
    appendEscaped(out, value);
    if (this == &minimal) {
        std::u16string_view escaped(out.data() + start, out.size() - start);
        if (value != u"true" && value != u"false" && value != u"null" && !hasCommentOpener(value) && !escaped.empty() &&
            escaped.back() != u' ' && matchesMinimalValue(escaped))
            return;
    }
    std::u16string escaped = out.substr(start);
    out.resize(start);
    appendQuoted(out, escaped);
}

void JsonWriter::OutputType::appendName(std::u16string& out, std::u16string_view name) const {
    size_t start = out.size();
    appendEscaped(out, name);
    std::u16string_view escaped(out.data() + start, out.size() - start);
    if (this == &minimal && !hasCommentOpener(name) && matchesMinimalName(escaped)) return;
    if (this != &json && matchesScript(escaped)) return;
    std::u16string copy(escaped);
    out.resize(start);
    appendQuoted(out, copy);
}

String JsonWriter::OutputType::quoteValue(const String& value) const {
    std::u16string out;
    appendValue(out, value.view(), value.isNull());
    return String(out);
}

String JsonWriter::OutputType::quoteName(const String& name) const {
    std::u16string out;
    appendName(out, name.view());
    return String(out);
}

void JsonWriter::close() {
    while (!stack_.empty()) pop();
    writer_->close();
}

JsonWriter& JsonWriter::name(const String& name) {
    if (stack_.empty() || stack_.back().array) throw StateError(u"Current item must be an object.");
    JsonObject& current = stack_.back();
    if (!current.needsComma)
        current.needsComma = true;
    else
        raw(u",");
    std::u16string out;
    outputType_->appendName(out, name.view());
    out.push_back(u':');
    raw(out);
    named_ = true;
    return *this;
}

void JsonWriter::requireCommaOrName() {
    if (stack_.empty()) return;
    JsonObject& current = stack_.back();
    if (current.array) {
        if (!current.needsComma)
            current.needsComma = true;
        else
            raw(u",");
    } else {
        if (!named_) throw StateError(u"Name must be set.");
        named_ = false;
    }
}

JsonWriter& JsonWriter::object() {
    requireCommaOrName();
    raw(u"{");
    stack_.push_back(JsonObject{false});
    return *this;
}

JsonWriter& JsonWriter::array() {
    requireCommaOrName();
    raw(u"[");
    stack_.push_back(JsonObject{true});
    return *this;
}

JsonWriter& JsonWriter::writeRendered(const String& text) {
    requireCommaOrName();
    raw(text.view());
    return *this;
}

JsonWriter& JsonWriter::value(std::nullptr_t) { return writeRendered(String(u"null")); }

JsonWriter& JsonWriter::value(const String& v) {
    requireCommaOrName();
    std::u16string out;
    outputType_->appendValue(out, v.view(), v.isNull());
    raw(out);
    return *this;
}

JsonWriter& JsonWriter::value(bool v) { return writeRendered(num::toString(v)); }

JsonWriter& JsonWriter::writeLongValue(int64_t v, bool wide) {
    if (wide && quoteLongValues_) return value(num::toString(v));
    return writeRendered(num::toString(v));
}

JsonWriter& JsonWriter::value(int32_t v) { return writeLongValue(v, false); }

JsonWriter& JsonWriter::value(int64_t v) { return writeLongValue(v, true); }

JsonWriter& JsonWriter::value(float v) {
    // Whole values (and -0) are written as integers; NaN, infinities and values beyond
    // the long range keep their floating form.
    int64_t l = num::f2l(v);
    if (static_cast<double>(v) == static_cast<double>(l)) return writeLongValue(l, false);
    return writeRendered(num::toString(v));
}

JsonWriter& JsonWriter::value(double v) {
    if (quoteLongValues_) return value(num::toString(v));
    int64_t l = num::d2l(v);
    if (v == static_cast<double>(l)) return writeLongValue(l, false);
    return writeRendered(num::toString(v));
}

JsonWriter& JsonWriter::json(const String& json) { return writeRendered(json); }

JsonWriter& JsonWriter::pop() {
    if (named_) throw StateError(u"Expected an object, array, or value since a name was set.");
    if (stack_.empty()) throw StateError(u"Array is empty.");
    bool isArray = stack_.back().array;
    stack_.pop_back();
    raw(isArray ? u"]" : u"}");
    return *this;
}

}  // namespace ruv::data
