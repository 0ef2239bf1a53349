#include "engine/data/PropertiesUtils.h"

#include <ctime>

namespace ruv::data {

namespace {
enum Mode { NONE = 0, SLASH = 1, UNICODE = 2, CONTINUE = 3, KEY_DONE = 4, IGNORE = 5 };

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// One character at a time over a buffered reader.
class CharSource {
public:
    explicit CharSource(Reader* r) : reader_(r) {}
    int32_t next() {
        if (pos_ == len_) {
            int32_t n;
            while ((n = reader_->read(buf_, 0, static_cast<int32_t>(sizeof buf_ / sizeof buf_[0]))) == 0) {
            }
            if (n < 0) return -1;
            pos_ = 0;
            len_ = n;
        }
        return buf_[pos_++];
    }

private:
    Reader* reader_;
    char16_t buf_[8192];
    int32_t pos_ = 0, len_ = 0;
};

constexpr char16_t kHexDigits[] = u"0123456789abcdef";
void appendUnicodeEscape(std::u16string& out, char16_t c) {
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHexDigits[(c >> shift) & 15]);
}
}  // namespace

void PropertiesUtils::load(Map* properties, Reader* reader) {
    if (!properties) throw NullPointerError(u"properties cannot be null");
    if (!reader) throw NullPointerError(u"reader cannot be null");
    CharSource in(reader);
    int mode = NONE, unicode = 0, count = 0;
    int32_t keyLength = -1;
    bool firstChar = true;
    std::u16string buf;
    buf.reserve(40);
    auto put = [&](int32_t keyLen, const std::u16string& b, bool appendNul) {
        String key(std::u16string_view(b).substr(0, static_cast<size_t>(keyLen)));
        std::u16string value = b.substr(static_cast<size_t>(keyLen));
        if (appendNul) value.push_back(u'\0');
        properties->put(key, String(value));
    };

    for (int32_t next; (next = in.next()) != -1;) {
        char16_t ch = static_cast<char16_t>(next);
        if (mode == UNICODE) {
            int digit = hexValue(ch);
            if (digit < 0) throw ArgumentError(u"Invalid Unicode sequence: illegal character");
            unicode = (unicode << 4) + digit;
            if (++count < 4) continue;
            mode = NONE;
            firstChar = false;
            buf.push_back(static_cast<char16_t>(unicode));
            continue;
        }
        if (mode == SLASH) {
            mode = NONE;
            switch (ch) {
                case u'\r': mode = CONTINUE; continue;
                case u'\n': mode = IGNORE; continue;
                case u'b': ch = u'\b'; break;
                case u'f': ch = u'\f'; break;
                case u'n': ch = u'\n'; break;
                case u'r': ch = u'\r'; break;
                case u't': ch = u'\t'; break;
                case u'u':
                    mode = UNICODE;
                    unicode = count = 0;
                    continue;
                default: break;
            }
        } else {
            if ((ch == u'#' || ch == u'!') && firstChar) {
                for (int32_t c; (c = in.next()) != -1;)
                    if (c == u'\r' || c == u'\n') break;
                continue;
            }
            if (ch == u'\n' && mode == CONTINUE) {
                mode = IGNORE;
                continue;
            }
            if (ch == u'\n' || ch == u'\r') {
                mode = NONE;
                firstChar = true;
                if (!buf.empty() || keyLength == 0) {
                    if (keyLength == -1) keyLength = static_cast<int32_t>(buf.size());
                    put(keyLength, buf, false);
                }
                keyLength = -1;
                buf.clear();
                continue;
            }
            if (ch == u'\\') {
                if (mode == KEY_DONE) keyLength = static_cast<int32_t>(buf.size());
                mode = SLASH;
                continue;
            }
            if ((ch == u':' || ch == u'=') && keyLength == -1) {
                mode = NONE;
                keyLength = static_cast<int32_t>(buf.size());
                continue;
            }
            if (ch == u' ' || ch == u'\t' || ch == u'\f') {
                if (mode == CONTINUE) mode = IGNORE;
                if (buf.empty() || static_cast<int32_t>(buf.size()) == keyLength || mode == IGNORE) continue;
                if (keyLength == -1) {
                    mode = KEY_DONE;
                    continue;
                }
            }
            if (mode == IGNORE || mode == CONTINUE) mode = NONE;
        }
        firstChar = false;
        if (mode == KEY_DONE) {
            keyLength = static_cast<int32_t>(buf.size());
            mode = NONE;
        }
        buf.push_back(ch);
    }
    if (mode == UNICODE) throw ArgumentError(u"Invalid Unicode sequence: expected format \\uxxxx");
    if (keyLength == -1 && !buf.empty()) keyLength = static_cast<int32_t>(buf.size());
    if (keyLength >= 0) put(keyLength, buf, mode == SLASH);
}

void PropertiesUtils::store(Map* properties, Writer* writer, const String& comment) {
    storeImpl(properties, writer, comment, false);
}

void PropertiesUtils::storeImpl(Map* properties, Writer* writer, const String& comment, bool escapeUnicode) {
    if (!properties) throw NullPointerError(u"properties cannot be null");
    if (!writer) throw NullPointerError(u"writer cannot be null");
    if (!comment.isNull()) writeComment(writer, comment);
    char date[64];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(date, sizeof date, "%a %b %d %H:%M:%S UTC %Y", &tm);
    writer->write(u"#" + String(date) + u"\n");
    std::u16string line;
    for (auto& entry : *properties) {
        line.clear();
        line.push_back(u'\n');
        dumpString(line, entry.key.view(), true, escapeUnicode);
        line.push_back(u'=');
        dumpString(line, entry.value.view(), false, escapeUnicode);
        writer->write(line);
    }
    writer->flush();
}

void PropertiesUtils::dumpString(std::u16string& out, std::u16string_view s, bool key, bool escapeUnicode) {
    size_t i = 0;
    if (!key && !s.empty() && s[0] == u' ') {
        out += u"\\ ";
        i = 1;
    }
    for (; i < s.size(); ++i) {
        char16_t ch = s[i];
        switch (ch) {
            case u'\t': out += u"\\t"; break;
            case u'\n': out += u"\\n"; break;
            case u'\f': out += u"\\f"; break;
            case u'\r': out += u"\\r"; break;
            default:
                if (std::u16string_view(u"\\#!=:").find(ch) != std::u16string_view::npos || (key && ch == u' '))
                    out.push_back(u'\\');
                if ((ch >= u' ' && ch <= u'~') || !escapeUnicode)
                    out.push_back(ch);
                else
                    appendUnicodeEscape(out, ch);
        }
    }
}

void PropertiesUtils::writeComment(Writer* writer, const String& comment) {
    std::u16string out = u"#";
    std::u16string_view c = comment.view();
    size_t len = c.size();
    for (size_t i = 0; i < len; ++i) {
        char16_t ch = c[i];
        if (ch > 0xFF) {
            appendUnicodeEscape(out, ch);
        } else if (ch == u'\n' || ch == u'\r') {
            out.push_back(u'\n');
            if (ch == u'\r' && i + 1 < len && c[i + 1] == u'\n') ++i;
            if (i == len - 1 || (c[i + 1] != u'#' && c[i + 1] != u'!')) out.push_back(u'#');
        } else {
            out.push_back(ch);
        }
    }
    out.push_back(u'\n');
    writer->write(out);
}

}  // namespace ruv::data
