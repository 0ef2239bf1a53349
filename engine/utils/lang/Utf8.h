#pragma once
// UTF-8 decoding into room the caller owns, for readers that size their own buffers
// (String.h's utf8ToUtf16 returns a new std::u16string).

#include <string_view>

namespace ruv {

// Writes the UTF-16 units of `utf8` from `out` on and returns the end of what it wrote:
// never more units than bytes. An ill-formed sequence becomes one U+FFFD per maximal
// subpart, as utf8ToUtf16 gives it.
char16_t* utf8ToUtf16(std::string_view utf8, char16_t* out) noexcept;

}  // namespace ruv
