/*
 * Declares a coder made of static functions, in which the caller picks the alphabet by a flag for
 * text or by a CharMap for bytes. Text must be decoded with the alphabet it was encoded with, as a
 * character from the other one is rejected.
 */
#pragma once
// Base64 (RFC 4648) with the standard and the URL-safe alphabet.

#include "engine/utils/lang/String.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ruv::data {

class Base64Coder {
public:
    // Pairs the two directions of one alphabet, so that encodingMap and decodingMap are built
    // together and agree.
    class CharMap {
    public:
        CharMap(char16_t char63, char16_t char64);
        std::array<char16_t, 64> encodingMap;
        // Indexed by character code; holds 0 to 63, or -1 for a character outside the alphabet.
        std::array<int8_t, 128> decodingMap;
        const char16_t* getEncodingMap() const noexcept { return encodingMap.data(); }
        const int8_t* getDecodingMap() const noexcept { return decodingMap.data(); }
    };

    static const CharMap regularMap;
    static const CharMap urlsafeMap;
    static constexpr char16_t systemLineSeparator[] = u"\n";

    static String encodeString(const String& s, bool useUrlsafeEncoding = false);
    static String encodeLines(const std::vector<uint8_t>& in);
    // lineLen counts characters without the separator and must be at least 2, or the block size
    // becomes 0 and ArgumentError is thrown.
    static String encodeLines(const uint8_t* in, int32_t iOff, int32_t iLen, int32_t lineLen,
                              const String& lineSeparator, const CharMap& charMap);
    static std::u16string encode(const std::vector<uint8_t>& in, const CharMap& charMap = regularMap);
    static std::u16string encode(const uint8_t* in, int32_t iLen, const CharMap& charMap = regularMap);
    static std::u16string encode(const uint8_t* in, int32_t iOff, int32_t iLen, const CharMap& charMap);

    static String decodeString(const String& s, bool useUrlSafeEncoding = false);
    // Skips spaces, tabs, carriage returns and line feeds.
    static std::vector<uint8_t> decodeLines(const String& s, const CharMap& charMap = regularMap);
    static std::vector<uint8_t> decode(const String& s, const CharMap& charMap = regularMap);
    static std::vector<uint8_t> decode(const char16_t* in, int32_t iOff, int32_t iLen, const CharMap& charMap);
};

}  // namespace ruv::data
