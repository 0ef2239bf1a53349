#pragma once
// The request signature the synchronisation server checks: SHA-256 of
// secret + "_" + time, as 64 lowercase hex digits.

#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::model::sync {

class SecurityHelper {
public:
    static ruv::String getSecretHash(const ruv::String& secret, int64_t time);
};

}  // namespace velmoria::model::sync
