/*
 * Joins the user prefix to a fixed template; the paths that name a profile go through withUuid,
 * which checks the identifier first.
 */
#include "app/model/sync/UserRestPath.h"

#include "engine/utils/lang/Throwable.h"

namespace velmoria::model::sync {

using ruv::String;

bool UserRestPath::isValidUuid(const String& uuid) {
    if (uuid.length() != 36) return false;
    for (int32_t i = 0; i < 36; ++i) {
        char16_t c = uuid.charAt(i);
        // The groups of 8, 4, 4, 4 and 12 digits put the dashes at indexes 8, 13, 18 and 23.
        // Uppercase hex is refused too.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != u'-' : !((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    }
    return true;
}

String UserRestPath::withUuid(const char16_t* templ, const String& uuid) {
    // Checked before the replacement, so a refused uuid never yields a partial path. A valid one
    // turns USER_GET into "/user/get/" followed by the uuid.
    if (!isValidUuid(uuid)) throw ruv::ArgumentError(String(u"invalid uuid"));
    return String(USER_PATH) + String(templ).replace(String(u"{uuid}"), uuid);
}

String UserRestPath::getCreateUserUrl() { return String(USER_PATH) + USER_CREATE; }
String UserRestPath::getConfirmUserUrl(const String& uuid) { return withUuid(USER_CONFIRM, uuid); }
String UserRestPath::getDownloadUserUrl(const String& uuid) { return withUuid(USER_GET, uuid); }
String UserRestPath::getDeleteUserUrl(const String& uuid) { return withUuid(USER_DELETE, uuid); }
String UserRestPath::getUserAvatarUploadUrl(const String& uuid) { return withUuid(UPLOAD_AVATAR, uuid); }
String UserRestPath::getUserAvatarDownloadUrl(const String& uuid) { return withUuid(DOWNLOAD_AVATAR, uuid); }
String UserRestPath::getUserAvatarActualUrl(const String& uuid) { return withUuid(AVATAR_ACTUAL, uuid); }

}  // namespace velmoria::model::sync
