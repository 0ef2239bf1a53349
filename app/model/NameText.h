#pragma once
// What a child's name may hold, wherever it comes from (typed on the form, stored, or
// downloaded): no control characters (general category Cc) and no format characters
// (Cf: the direction marks and overrides, zero-width spaces and joiners, the word
// joiner, the byte order mark, the soft hyphen, tag characters). Both kinds are
// invisible, so two names that look the same in the profile list could differ, and a
// direction override turns the rest of a row around.

#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::model {

// The longest name a child's profile holds, in code points: the form's limit, and what
// a download or any other way in is cut to.
inline constexpr int32_t MAX_NAME_LENGTH = 15;

bool isNameCharacter(char32_t codePoint);

// The text without the refused characters, cut to maxCodePoints code points when that
// is not negative (never inside a surrogate pair). Null stays null.
ruv::String cleanName(const ruv::String& text, int32_t maxCodePoints = -1);

}  // namespace velmoria::model
