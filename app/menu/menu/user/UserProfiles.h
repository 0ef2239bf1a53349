#pragma once
// The user menu's work on profiles, apart from its widgets: the identifier typed or
// scanned in the download dialog, the download from the synchronisation server, the
// name a row shows, and the deletion of a profile.

#include "app/model/User.h"
#include "engine/utils/lang/String.h"

#include <functional>

namespace velmoria::menu {

class UserIdentifier {
public:
    // ASCII letters lower-cased; everything else kept. Applied once, to the text as
    // typed; the request and the duplicate check both use the result.
    static ruv::String canonical(const ruv::String& text);
    // Exactly 8-4-4-4-12 lower-case hexadecimal digits, the whole text.
    static bool isValid(const ruv::String& canonical);
    // Percent-encodes everything but the unreserved characters of a URI path segment.
    static ruv::String percentEncode(const ruv::String& segment);
};

// Downloads a profile by identifier. The outcome arrives on a synchronisation
// thread; its text key is the one the failure dialog shows (none for a success).
class UserDownload {
public:
    enum class Outcome { Downloaded, WrongIdentifier, Failed, Cancelled };
    static const char16_t* textKey(Outcome outcome);

    struct Started {
        bool valid = false;            // false: nothing was sent ("sync_request_wrong_id")
        bool alreadyOnDevice = false;  // an active profile has it ("sync_request_uuid_exists")
        ruv::String identifier;        // the canonical form sent
    };
    // Never logs the identifier.
    static Started start(const ruv::String& typed, std::function<void(Outcome)> done);
};

// The shown name: whole while it fits `maxWidth` or has at most `minLength` code
// points; otherwise its longest prefix that fits (but never under `minLength` code
// points), followed by "…". Never splits a surrogate pair. Measures a few prefixes, not
// every one: an old stored name may be thousands of code points long.
ruv::String visibleTitle(const ruv::String& name, const std::function<float(const ruv::String&)>& width,
                         float maxWidth = 150, int32_t minLength = 8);

// Marks the profile deleted and wipes at once its name, age, avatar, signature, photo,
// games, scores, screens and settings (SQLite's secure deletion on), keeping the id,
// the uuid and the flag the server deletion needs. False when the store refused.
bool wipeDeletedUser(model::User& user);

// The rest of a deletion after the wipe: a profile the server has (a valid uuid) is
// deleted there, and its row goes only when the server confirmed; one it never had
// loses its row at once. `dropped` (on a synchronisation thread, or at once) says
// whether the row went.
void deleteWipedUser(const ruv::Ref<model::User>& user, std::function<void(bool dropped)> done = {});

// Drops the row of a profile marked deleted (never an active one). False when nothing
// was dropped.
bool dropDeletedUser(int64_t id);

}  // namespace velmoria::menu
