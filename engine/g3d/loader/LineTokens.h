#pragma once

#include "engine/utils/lang/String.h"

#include <string_view>
#include <vector>

namespace ruv::g3d::detail {

inline bool isBlank(char16_t c) noexcept {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\x0B' || c == u'\f' || c == u'\r';
}

// The tokens of a line split at runs of blanks. Leading blanks are dropped, so an
// indented statement reads as any other and a line of blanks yields no tokens (both
// legal in OBJ and MTL files).
inline std::vector<String> splitTokens(std::u16string_view line) {
    std::vector<String> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) i++;
        size_t start = i;
        while (i < line.size() && !isBlank(line[i])) i++;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace ruv::g3d::detail
