#pragma once
// Profiles wiped on the device whose deletion the server has not confirmed: the row
// (id, uuid, deleted flag) stays until the server answers the deletion with success,
// and each full synchronisation sends the deletion again, so a failure once (no
// network, a server error) does not leave the profile on the server for good.

#include "app/model/User.h"

#include <cstdint>
#include <vector>

namespace velmoria::model::sync {

// The wiped rows that the server has (a valid uuid).
std::vector<ruv::Ref<User>> selectPendingDeletions();

// Removes a wiped row; an active profile is never removed.
bool dropDeletedUser(int64_t id);

// Sends each pending deletion again; a confirmed one drops its row. A profile taken back
// on the device meanwhile (downloaded again: the child's later act) is uploaded again.
void resendPendingDeletions();

// The profile came back on the device while the server deleted it: it and all it holds
// go to the server again as a profile the server never had (a new identifier).
void uploadTakenBackProfile(int64_t id);

// True once for an identifier whose deletion the server confirmed in this run: a download
// answered before that deletion imports a profile the server no longer has.
bool takeConfirmedDeletion(const ruv::String& uuid);

// Forgets the confirmed deletions (with the works' shared state, SyncWork::resetShared).
void forgetConfirmedDeletions();

// Whether the server confirmed the deletion of that identifier in this run (not taken
// back since): no upload's answer may give it to another profile.
bool deletionConfirmed(const ruv::String& uuid);

// The server confirmed the deletion of the wiped row `id`: the row goes, unless the
// child took the profile back meanwhile (a download), which then goes to the server
// again as a new profile. True when the row was dropped.
bool onDeletionConfirmed(int64_t id, const ruv::String& uuid);

}  // namespace velmoria::model::sync
