/*
 * Converts bytes to Base64 text and back through two lookup tables held in a CharMap. The other
 * encode forms, encodeString and encodeLines end in the four-argument encode, and decodeString and
 * decodeLines in the four-argument decode, so the bit packing sits in one place per direction.
 * encodeLines calls that core once per line, while decodeLines strips white space and calls it
 * once. The tables are constants built at start-up, and the methods share no other state.
 */
#include "engine/data/Base64Coder.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::data {

// The order of the loops fixes the values: A is 0, a is 26, 0 is 52, and the two arguments take 62
// and 63. Both must be below 128, since they index the decoding table.
Base64Coder::CharMap::CharMap(char16_t char63, char16_t char64) {
    int i = 0;
    for (char16_t c = u'A'; c <= u'Z'; ++c) encodingMap[i++] = c;
    for (char16_t c = u'a'; c <= u'z'; ++c) encodingMap[i++] = c;
    for (char16_t c = u'0'; c <= u'9'; ++c) encodingMap[i++] = c;
    encodingMap[i++] = char63;
    encodingMap[i++] = char64;
    // -1 marks a character outside the alphabet, which decode tests for. The fill has to come
    // before the loop that enters the 64 real values.
    decodingMap.fill(-1);
    for (i = 0; i < 64; ++i) decodingMap[encodingMap[i]] = static_cast<int8_t>(i);
}

const Base64Coder::CharMap Base64Coder::regularMap(u'+', u'/');
const Base64Coder::CharMap Base64Coder::urlsafeMap(u'-', u'_');

String Base64Coder::encodeString(const String& s, bool useUrlsafeEncoding) {
    std::string utf8 = s.toUtf8();
    return String(encode(reinterpret_cast<const uint8_t*>(utf8.data()), static_cast<int32_t>(utf8.size()),
                         useUrlsafeEncoding ? urlsafeMap : regularMap));
}

String Base64Coder::encodeLines(const std::vector<uint8_t>& in) {
    return encodeLines(in.data(), 0, static_cast<int32_t>(in.size()), 76, String(systemLineSeparator), regularMap);
}

String Base64Coder::encodeLines(const uint8_t* in, int32_t iOff, int32_t iLen, int32_t lineLen,
                                const String& lineSeparator, const CharMap& charMap) {
    // A lineLen of 76 gives 57 bytes, or 19 whole groups of three, so padding can then occur on
    // the last line alone.
    int32_t blockLen = lineLen * 3 / 4;
    if (blockLen <= 0) throw ArgumentError();
    int32_t lines = (iLen + blockLen - 1) / blockLen;
    int64_t bufLen = (static_cast<int64_t>(iLen) + 2) / 3 * 4 + static_cast<int64_t>(lines) * lineSeparator.length();
    std::u16string buf;
    buf.reserve(static_cast<size_t>(bufLen));
    for (int32_t ip = 0; ip < iLen;) {
        int32_t l = iLen - ip < blockLen ? iLen - ip : blockLen;
        buf += encode(in, iOff + ip, l, charMap);
        // The separator also follows the last line. Empty input skips the loop and yields empty
        // text.
        buf += lineSeparator.view();
        ip += l;
    }
    return String(buf);
}

std::u16string Base64Coder::encode(const std::vector<uint8_t>& in, const CharMap& charMap) {
    return encode(in.data(), 0, static_cast<int32_t>(in.size()), charMap);
}

std::u16string Base64Coder::encode(const uint8_t* in, int32_t iLen, const CharMap& charMap) {
    return encode(in, 0, iLen, charMap);
}

std::u16string Base64Coder::encode(const uint8_t* in, int32_t iOff, int32_t iLen, const CharMap& charMap) {
    if (iLen < 0) throw ArgumentError(u"negative length");
    const char16_t* map = charMap.encodingMap.data();
    int64_t oDataLen = (static_cast<int64_t>(iLen) * 4 + 2) / 3;  // output length without padding
    int64_t oLen = (static_cast<int64_t>(iLen) + 2) / 3 * 4;    // output length including padding
    // Padding comes from this prefill: the loop below leaves the positions from oDataLen on
    // untouched. For one byte, oDataLen is 2 and oLen 4, so the byte 77 becomes "TQ==".
    std::u16string out(static_cast<size_t>(oLen), u'=');
    int32_t ip = iOff, iEnd = iOff + iLen;
    int64_t op = 0;
    while (ip < iEnd) {
        int32_t i0 = in[ip++];
        int32_t i1 = ip < iEnd ? in[ip++] : 0;
        int32_t i2 = ip < iEnd ? in[ip++] : 0;
        out[op++] = map[i0 >> 2];
        out[op++] = map[((i0 & 3) << 4) | (i1 >> 4)];
        if (op < oDataLen) out[op] = map[((i1 & 0xf) << 2) | (i2 >> 6)];
        // op advances even when nothing was written, so it stays on a multiple of four between
        // groups.
        ++op;
        if (op < oDataLen) out[op] = map[i2 & 0x3F];
        ++op;
    }
    return out;
}

String Base64Coder::decodeString(const String& s, bool useUrlSafeEncoding) {
    std::vector<uint8_t> bytes = decode(s, useUrlSafeEncoding ? urlsafeMap : regularMap);
    return String::fromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Base64Coder::decodeLines(const String& s, const CharMap& charMap) {
    std::u16string buf;
    buf.reserve(static_cast<size_t>(s.length()));
    for (char16_t c : s.view())
        if (c != u' ' && c != u'\r' && c != u'\n' && c != u'\t') buf.push_back(c);
    return decode(buf.data(), 0, static_cast<int32_t>(buf.size()), charMap);
}

std::vector<uint8_t> Base64Coder::decode(const String& s, const CharMap& charMap) {
    return decode(s.data(), 0, s.length(), charMap);
}

std::vector<uint8_t> Base64Coder::decode(const char16_t* in, int32_t iOff, int32_t iLen, const CharMap& charMap) {
    // The check covers the length with padding, so it must run before the "=" characters are
    // dropped.
    if (iLen % 4 != 0) throw ArgumentError(u"Length of Base64 encoded input string is not a multiple of 4.");
    while (iLen > 0 && in[iOff + iLen - 1] == u'=') --iLen;
    int32_t oLen = iLen * 3 / 4;
    std::vector<uint8_t> out(static_cast<size_t>(oLen));
    const int8_t* map = charMap.decodingMap.data();
    int32_t ip = iOff, iEnd = iOff + iLen, op = 0;
    auto illegal = [] { return ArgumentError(u"Illegal character in Base64 encoded data."); };
    while (ip < iEnd) {
        // The second character is read even past the data: it is then a dropped "=".
        char16_t i0 = in[ip++];
        char16_t i1 = in[ip++];
        // A missing character is read as A, whose value is 0, and so adds no bits.
        char16_t i2 = ip < iEnd ? in[ip++] : u'A';
        char16_t i3 = ip < iEnd ? in[ip++] : u'A';
        // This bound must hold before the lookups below, because the table ends at index 127.
        if (i0 > 127 || i1 > 127 || i2 > 127 || i3 > 127) throw illegal();
        int32_t b0 = map[i0], b1 = map[i1], b2 = map[i2], b3 = map[i3];
        // With the two built-in maps this also rejects "A===": its second character is "=", which
        // maps to -1.
        if (b0 < 0 || b1 < 0 || b2 < 0 || b3 < 0) throw illegal();
        int32_t o0 = (b0 << 2) | (b1 >> 4);
        int32_t o1 = ((b1 & 0xf) << 4) | (b2 >> 2);
        int32_t o2 = ((b2 & 3) << 6) | b3;
        out[op++] = static_cast<uint8_t>(o0);
        // oLen cuts off the bytes that padding stood for: "TQ==" leaves two characters, 2 * 3 / 4
        // = 1, so just the byte 77 is stored.
        if (op < oLen) out[op++] = static_cast<uint8_t>(o1);
        if (op < oLen) out[op++] = static_cast<uint8_t>(o2);
    }
    return out;
}

}  // namespace ruv::data
