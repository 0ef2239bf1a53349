/*
 * Turns text into form-encoded output in two stages. The encoding name is first resolved to one of
 * three charsets; then the UTF-16 text is walked once, and each character is copied, turned into
 * '+', or written as %XX bytes. Surrogate pairs are joined into one code point before any bytes
 * are made. convertHttpParameters in the header runs encode on keys and values and adds the
 * separators itself, so those stay unescaped.
 */
#include "engine/backend_ios/core/HttpParametersUtils.h"

#include "engine/utils/lang/Throwable.h"

#include <string>

namespace ruv::backend {

namespace {
enum class Charset { Utf8, Latin1, Ascii };

// Needs byte to be at most 255, since the high half indexes the 16 digits directly; 0x2F gives
// %2F.
void percent(std::u16string& out, unsigned byte) {
    static const char16_t hex[] = u"0123456789ABCDEF";
    out.push_back(u'%');
    out.push_back(hex[byte >> 4]);
    out.push_back(hex[byte & 15]);
}
}  // namespace

String HttpParametersUtils::encode(const String& text, const String& encoding) {
    Charset cs;
    // The name is resolved before the text is looked at, so an unknown encoding throws even for
    // empty text.
    if (encoding.equalsIgnoreCase(u"UTF-8") || encoding.equalsIgnoreCase(u"UTF8")) cs = Charset::Utf8;
    else if (encoding.equalsIgnoreCase(u"ISO-8859-1") || encoding.equalsIgnoreCase(u"latin1")) cs = Charset::Latin1;
    else if (encoding.equalsIgnoreCase(u"US-ASCII") || encoding.equalsIgnoreCase(u"ASCII")) cs = Charset::Ascii;
    else
        throw ArgumentError(String(u"Unsupported encoding: ") + valueOrNull(encoding),
                            std::make_exception_ptr(UnsupportedOperationError(valueOrNull(encoding))));
    std::u16string out;
    const char16_t* s = text.data();
    int32_t n = text.length();
    for (int32_t i = 0; i < n; ++i) {
        char16_t c = s[i];
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
            c == u'-' || c == u'*' || c == u'_') {
            out.push_back(c);
            continue;
        }
        if (c == u' ') {
            out.push_back(u'+');
            continue;
        }
        uint32_t cp = c;
        bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((c - 0xD800u) << 10) + (s[i + 1] - 0xDC00u);
            // Skips the low half, which would otherwise be met again as unpaired and add a '?'.
            ++i;
        } else if (high || low) {
            cp = '?';  // an unpaired surrogate has no encoded form
        }
        if (cs != Charset::Utf8) {
            uint32_t limit = cs == Charset::Latin1 ? 0xFF : 0x7F;
            // U+00E9 becomes %E9 in Latin-1 but %3F in ASCII; a whole surrogate pair becomes a
            // single %3F.
            percent(out, cp <= limit ? cp : '?');
            continue;
        }
        if (cp < 0x80) {
            percent(out, cp);
        } else if (cp < 0x800) {
            // U+00E9 splits into 3 and 0x29, giving %C3%A9.
            percent(out, 0xC0 | (cp >> 6));
            percent(out, 0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            percent(out, 0xE0 | (cp >> 12));
            percent(out, 0x80 | ((cp >> 6) & 0x3F));
            percent(out, 0x80 | (cp & 0x3F));
        } else {
            percent(out, 0xF0 | (cp >> 18));
            percent(out, 0x80 | ((cp >> 12) & 0x3F));
            percent(out, 0x80 | ((cp >> 6) & 0x3F));
            percent(out, 0x80 | (cp & 0x3F));
        }
    }
    return String(std::u16string_view(out));
}

}  // namespace ruv::backend
