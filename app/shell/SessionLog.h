#pragma once
// The session log: in builds with a log file, everything printed to standard
// output (std::cout) is copied into "session.log" in the build type's local root
// folder, a new file for every start of the process. Log lines go to the system
// log, not to standard output, so they do not appear in the file.

#include "app/shell/BuildType.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace velmoria::shell {

class SessionLog {
public:
    static constexpr const char16_t* FILE_NAME = u"session.log";
    static constexpr const char16_t* VELMORIA_DIRECTORY = u".velmoria";

    // The local root folder of a build type: ".velmoria/" for release, else
    // ".velmoria_<key>/"; external storage for the debug and interface-test builds,
    // local storage otherwise.
    static ruv::String localRootStoragePath(const BuildType& type);
    static ruv::backend::Files::FileType localRootFileType(const BuildType& type);
    // "session.log" in that folder, from the platform's file service (null without one).
    static ruv::Ref<ruv::backend::FileHandle> logFile(const BuildType& type);

    // Does nothing (false) unless the build type keeps a log file; else start(logFile).
    static bool initialize(const BuildType& type);
    // Deletes an old file, creates the folders and an empty file, then copies standard
    // output into it. Any failure is logged at info level as "Cannot create a log file!"
    // (tag "Velmoria") and standard output stays as it was; false then.
    static bool start(const ruv::Ref<ruv::backend::FileHandle>& file);
    // Puts standard output back and closes the file (shutdown, tests).
    static void stop();
    static bool isActive();
};

}  // namespace velmoria::shell
