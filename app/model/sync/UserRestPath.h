#pragma once
// The synchronisation server's paths. A profile identifier enters a path only when it
// has the canonical UUID form, so no server value can change what a path names.

#include "engine/utils/lang/String.h"

namespace velmoria::model::sync {

class UserRestPath {
public:
    static constexpr const char16_t* USER_PATH = u"/user";
    static constexpr const char16_t* USER_CREATE = u"/create_v321plus";
    static constexpr const char16_t* USER_CREATE_OLD = u"/create";
    static constexpr const char16_t* USER_CONFIRM = u"/confirm/{uuid}";
    static constexpr const char16_t* USER_GET = u"/get/{uuid}";
    static constexpr const char16_t* USER_DELETE = u"/delete/{uuid}";
    static constexpr const char16_t* UPLOAD_AVATAR = u"/upload_avatar/{uuid}";
    static constexpr const char16_t* DOWNLOAD_AVATAR = u"/download_avatar/{uuid}";
    static constexpr const char16_t* AVATAR_ACTUAL = u"/avatar_actual/{uuid}";
    static constexpr const char16_t* USER_UUID = u"uuid";
    static constexpr const char16_t* SECURITY_GET = u"/security/get";

    // 8-4-4-4-12 lowercase hex digits.
    static bool isValidUuid(const ruv::String& uuid);

    static ruv::String getCreateUserUrl();
    // ArgumentError "invalid uuid" for anything but a valid uuid.
    static ruv::String getConfirmUserUrl(const ruv::String& uuid);
    static ruv::String getDownloadUserUrl(const ruv::String& uuid);
    static ruv::String getDeleteUserUrl(const ruv::String& uuid);
    static ruv::String getUserAvatarUploadUrl(const ruv::String& uuid);
    static ruv::String getUserAvatarDownloadUrl(const ruv::String& uuid);
    static ruv::String getUserAvatarActualUrl(const ruv::String& uuid);
    // "{uuid}" replaced by the valid uuid.
    static ruv::String withUuid(const char16_t* templ, const ruv::String& uuid);
};

}  // namespace velmoria::model::sync
