/*
 * Defines the build kinds as constant rows of flags, finds a row by its key and derives the
 * displayed name from it.
 */
#include "app/shell/BuildType.h"

#include "app/shell/BuildConstants.h"

namespace velmoria::shell {

using ruv::String;
using Level = Log::VelmoriaLogLevel;

// The flags are matched by position, so a change to their order in the struct must be repeated in
// each row below. The level is kept as a pointer, so a row can be built before the level object it
// points to.
BuildType::BuildType(const char16_t* name, int32_t id, const char16_t* key, Flags f, const Level* level)
    : Enum(name), id_(id), key_(key), boundingBoxes_(f.boundingBoxes), applicationInfo_(f.applicationInfo),
      screenInfo_(f.screenInfo), debugMenu_(f.debugMenu), showBuildTypeInName_(f.showBuildTypeInName),
      bugReport_(f.bugReport), showDebugButtons_(f.showDebugButtons), syncWithDTB_(f.syncWithDTB),
      logFile_(f.logFile), logLevel_(level) {}

// Flags: boundingBoxes, applicationInfo, screenInfo, debugMenu, showBuildTypeInName,
// bugReport, showDebugButtons, syncWithDTB, logFile.
const BuildType BuildType::RELEASE{u"RELEASE", 1, u"release", {0, 0, 0, 0, 0, 1, 0, 1, 0}, &Level::ERROR};
const BuildType BuildType::DEBUG{u"DEBUG", 2, u"debug", {0, 1, 1, 1, 1, 1, 1, 1, 1}, &Level::DEBUG};
const BuildType BuildType::DEVEL{u"DEVEL", 3, u"devel", {1, 1, 1, 1, 1, 0, 1, 1, 1}, &Level::DEBUG};
const BuildType BuildType::ITEST{u"ITEST", 4, u"iTest", {0, 1, 1, 0, 1, 0, 0, 0, 0}, &Level::DEBUG};
const BuildType& BuildType::FALLBACK_VARIANT = BuildType::DEVEL;

// Case counts: "iTest" finds ITEST, while "itest" falls through to DEVEL.
const BuildType& BuildType::getBuildTypeForKey(const String& key) {
    if (!key.isNull())
        for (const BuildType* t : values())
            if (t->key_ == key) return *t;
    return FALLBACK_VARIANT;
}

// With the default APP_NAME, DEBUG gives "Velmoria (local) DEBUG" and RELEASE gives "Velmoria
// (local)".
String BuildType::getAppName() const {
    String name(VelmoriaBuildConfig::APP_NAME);
    if (!showBuildTypeInName_) return name;
    return name + u" " + key_.toUpperCase();
}

}  // namespace velmoria::shell
