#pragma once
// The kind of build an installation is (release, two development builds, the
// interface-test build), chosen by the application bundle's settings at launch.
// Its flags switch error reporting, the session log, the log level, the debug
// aids and synchronisation; its key separates the kinds' preferences and folders.

#include "app/shell/Log.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <cstdint>

namespace velmoria::shell {

class BuildType : public ruv::Enum<BuildType> {
public:
    static const BuildType RELEASE, DEBUG, DEVEL, ITEST;
    static const BuildType& FALLBACK_VARIANT;

    // The first row whose key equals key exactly; DEVEL for anything else, null included.
    static const BuildType& getBuildTypeForKey(const ruv::String& key);

    int32_t getId() const noexcept { return id_; }
    const ruv::String& getKey() const noexcept { return key_; }
    const Log::VelmoriaLogLevel& getLogLevel() const noexcept { return *logLevel_; }
    bool isBoundingBoxes() const noexcept { return boundingBoxes_; }
    bool isApplicationInfo() const noexcept { return applicationInfo_; }
    bool isScreenInfo() const noexcept { return screenInfo_; }
    bool isDebugMenu() const noexcept { return debugMenu_; }
    bool isShowBuildTypeInName() const noexcept { return showBuildTypeInName_; }
    bool isBugReport() const noexcept { return bugReport_; }
    bool isShowDebugButtons() const noexcept { return showDebugButtons_; }
    bool isSyncWithDTB() const noexcept { return syncWithDTB_; }
    bool isLogFile() const noexcept { return logFile_; }

    // APP_NAME, followed by " " and the key in upper case when the flag asks for it.
    ruv::String getAppName() const;

private:
    struct Flags {
        bool boundingBoxes, applicationInfo, screenInfo, debugMenu, showBuildTypeInName, bugReport,
            showDebugButtons, syncWithDTB, logFile;
    };
    BuildType(const char16_t* name, int32_t id, const char16_t* key, Flags f, const Log::VelmoriaLogLevel* level);

    int32_t id_;
    ruv::String key_;
    bool boundingBoxes_, applicationInfo_, screenInfo_, debugMenu_, showBuildTypeInName_, bugReport_,
        showDebugButtons_, syncWithDTB_, logFile_;
    const Log::VelmoriaLogLevel* logLevel_;
};

}  // namespace velmoria::shell
