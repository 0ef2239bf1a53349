/*
 * Hashes the secret joined to the time with OpenSSL and spells the digest in hex, or throws
 * StateError when no 32-byte digest comes back.
 */
#include "app/model/sync/SecurityHelper.h"

#include "engine/utils/lang/Throwable.h"

#include <openssl/evp.h>

#include <string>

namespace velmoria::model::sync {

ruv::String SecurityHelper::getSecretHash(const ruv::String& secret, int64_t time) {
    std::string text = secret.toUtf8() + "_" + std::to_string(time);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length != 32)
        throw ruv::StateError(ruv::String(u"SHA-256 is not available"));
    static const char* hex = "0123456789abcdef";
    std::string out;
    // The high half of the byte comes first: 0xAF gives 10, then 15, written "af".
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return ruv::String(out);
}

}  // namespace velmoria::model::sync
