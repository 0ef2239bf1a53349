#include "app/reporting/ProductReportOptions.h"

#include "app/model/User.h"
#include "app/shell/SessionLog.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/platform/IConnectionManager.h"
#include "app/shell/platform/PlatformServices.h"
#include "engine/data/Locale.h"

#include <stdexcept>

namespace velmoria::reporting {

namespace {
// A provider without its fact fails: the report then says "UNDEFINED". The settings go
// before the last reports of a shutdown (the crash handler's, the bus's) are built.
ruv::Ref<shell::VelmoriaSettings> settings() {
    ruv::Ref<shell::VelmoriaSettings> s = shell::VelmoriaSettings::getInstance();
    if (!s) throw std::runtime_error("no settings");
    return s;
}
ruv::Ref<model::User> selectedUser() {
    ruv::Ref<model::User> user = settings()->getSelectedUser();
    if (!user) throw std::runtime_error("no selected user");
    return user;
}
}  // namespace

IntegrationOptions productReportOptions(const std::string& localPath) {
    using Opt = std::optional<std::string>;
    const shell::BuildType& type = settings()->getBuildType();
    IntegrationOptions o;
    o.reportsFolder = localPath + shell::SessionLog::localRootStoragePath(type).toUtf8() + "reports";
    o.bufferRoot = localPath;
    o.platform = [] { return Opt("iOS"); };
    o.buildType = [&type] { return Opt(type.getKey().toUpperCase().toUtf8()); };
    o.connectionType = [] {
        ruv::Ref<shell::IConnectionManager> connections = shell::PlatformServices::getConnectionManager();
        if (!connections) throw std::runtime_error("no connection manager");
        return Opt(shell::IConnectionManager::connectionTypeNames.name(connections->getConnectionType()).toUtf8());
    };
    // The locale in use ("cs_CZ"), also when the setting follows the system's.
    o.language = [] {
        std::optional<ruv::data::Locale> locale = settings()->getLocale();
        return locale ? Opt(locale->toString().toUtf8()) : Opt();
    };
    // Every field of the record; userInfoText lets only its allow-list through.
    o.userInfo = [] {
        ruv::Ref<model::User> user = selectedUser();
        auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
        return std::optional<IntegrationOptions::UserFields>(IntegrationOptions::UserFields{
            {"id", std::to_string(user->getId().value_or(0))},
            {"name", user->getName().toUtf8()},
            {"age", std::to_string(user->getAge())},
            {"gender", user->getGender() ? user->getGender()->name().toUtf8() : std::string()},
            {"avatar", user->getAvatar().toUtf8()},
            {"deleted", flag(user->isDeleted())},
            {"help", flag(user->isHelp())},
            {"intro", flag(user->isIntro())},
            {"uuid", user->getUuid().toUtf8()}});
    };
    o.userUuid = [] {
        const ruv::String& uuid = selectedUser()->getUuid();
        return uuid.isNull() ? Opt() : Opt(uuid.toUtf8());
    };
    o.environmentOptions = &type != &shell::BuildType::RELEASE;
    return o;
}

}  // namespace velmoria::reporting
