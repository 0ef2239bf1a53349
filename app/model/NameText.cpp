/*
 * Filters names one code point at a time, joining surrogate pairs before asking ICU for the
 * character's category.
 */
#include "app/model/NameText.h"

#include <unicode/uchar.h>

#include <string>

namespace velmoria::model {

bool isNameCharacter(char32_t codePoint) {
    const int8_t type = u_charType(static_cast<UChar32>(codePoint));
    return type != U_CONTROL_CHAR && type != U_FORMAT_CHAR;
}

ruv::String cleanName(const ruv::String& text, int32_t maxCodePoints) {
    if (text.isNull()) return text;
    std::u16string out;
    int32_t points = 0;
    const char16_t* s = text.data();
    const int32_t n = text.length();
    for (int32_t i = 0; i < n && (maxCodePoints < 0 || points < maxCodePoints);) {
        char32_t c = s[i];
        int32_t units = 1;
        // Example: D83D DE00 gives 10000 + F400 + 200 = 1F600, all in hex.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            units = 2;
        }
        if (isNameCharacter(c)) {
            out.append(s + i, static_cast<size_t>(units));
            // Only kept characters use up the limit: "a", U+200B, "b" cut to 2 still gives "ab".
            ++points;
        }
        i += units;
    }
    return ruv::String(out);
}

}  // namespace velmoria::model
