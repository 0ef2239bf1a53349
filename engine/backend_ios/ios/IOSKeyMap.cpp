#include "engine/backend_ios/ios/IOSInput.h"

#include <array>

namespace ruv::backend {

namespace {
// Engine codes by HID keyboard-page usage; unnamed usages and usages without an
// entry stay 0 (the Command keys among them).
std::array<int16_t, 0xE8> buildTable() {
    std::array<int16_t, 0xE8> t{};
    for (int u = 0x04; u <= 0x1D; u++) t[u] = static_cast<int16_t>(29 + (u - 0x04));  // A..Z
    for (int u = 0x1E; u <= 0x26; u++) t[u] = static_cast<int16_t>(8 + (u - 0x1E));   // 1..9
    t[0x27] = 7;
    for (int u = 0x59; u <= 0x61; u++) t[u] = static_cast<int16_t>(8 + (u - 0x59));  // keypad 1..9
    t[0x62] = 7;
    for (int u = 0x3A; u <= 0x45; u++) t[u] = static_cast<int16_t>(131 + (u - 0x3A));  // F1..F12
    for (int u = 0x68; u <= 0x73; u++) t[u] = static_cast<int16_t>(183 + (u - 0x68));  // F13..F24
    struct E {
        int usage;
        int16_t code;
    };
    static const E entries[] = {
        {0x28, 66},  {0x9E, 66},  {0x29, 111}, {0x9B, 111}, {0x2A, 67},  {0x99, 67},  {0x4C, 112}, {0x2B, 61},
        {0x2C, 62},  {0x9C, 28},  {0x49, 124}, {0x2D, 69},  {0x2E, 70},  {0x2F, 71},  {0x30, 72},  {0x31, 73},
        {0x64, 73},  {0x32, 18},  {0x33, 74},  {0x34, 75},  {0x35, 68},  {0x36, 55},  {0x37, 56},  {0x38, 76},
        {0x4A, 3},   {0x4D, 123}, {0x4B, 92},  {0x4E, 93},  {0x52, 19},  {0x51, 20},  {0x50, 21},  {0x4F, 22},
        {0x39, 115}, {0x47, 116}, {0x53, 143}, {0x46, 120}, {0x48, 121}, {0x65, 82},  {0x76, 82},  {0x75, 131},
        {0x66, 26},  {0x77, 109}, {0x78, 86},  {0x7E, 84},  {0x7F, 91},  {0x80, 24},  {0x81, 25},  {0x54, 154},
        {0x55, 155}, {0x56, 156}, {0x57, 157}, {0x63, 158}, {0x85, 159}, {0x58, 160}, {0x67, 161}, {0x86, 161},
        {0xE0, 129}, {0xE4, 130}, {0xE1, 59},  {0xE5, 60},  {0xE2, 57},  {0xE6, 58},
    };
    for (const E& e : entries) t[e.usage] = e.code;
    return t;
}
const std::array<int16_t, 0xE8>& table() {
    static const std::array<int16_t, 0xE8> t = buildTable();
    return t;
}
}  // namespace

int32_t IOSKeyMap::getRuvKeyCode(int32_t usage) {
    if (usage < 0 || usage >= static_cast<int32_t>(table().size())) return 0;
    return table()[static_cast<size_t>(usage)];
}

int32_t IOSKeyMap::getRuvKeyCode(const platform::input::Key& key) { return getRuvKeyCode(key.usage); }

char16_t IOSKeyMap::typedCharacter(int32_t code, const platform::input::Key& key) {
    if (code == 66) return 13;
    if (code == 112) return 127;
    if (code == 67) return 8;
    if (key.characters && key.characters->size() == 1) return (*key.characters)[0];
    return 0;
}

}  // namespace ruv::backend
