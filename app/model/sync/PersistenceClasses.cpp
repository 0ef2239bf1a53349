/*
 * Binds three event types to fixed text names, in which the dollar sign separates a nested class
 * from its enclosing one; each name must stay paired with its own type.
 */
#include "app/model/sync/PersistenceClasses.h"

#include "app/model/db/UserDAO.h"
#include "app/model/sync/SyncWork.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::model::sync {

void registerPersistenceClasses() {
    using namespace ruv::utils::reflect;
    define<db::UserDAO::CreatedUserEvent>(u"cz.pelnor.velmoria.model.db.UserDAO$CreatedUserEvent");
    define<PushDataToServer::UserUuidUpdatedEvent>(
        u"cz.pelnor.velmoria.model.sync.PushDataToServer$UserUuidUpdatedEvent");
    define<DownloadAvatar::AvatarUpdatedEvent>(u"cz.pelnor.velmoria.model.sync.DownloadAvatar$AvatarUpdatedEvent");
}

}  // namespace velmoria::model::sync
