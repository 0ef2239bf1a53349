#pragma once
// The file service (reached as Ruv::files): hands out file handles of the five
// kinds and names the storage roots. Ask Ruv::files each time: the application
// shell replaces it after launch.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::backend {

class FileHandle;

class Files : public Object {
public:
    enum class FileType { Classpath, Internal, External, Absolute, Local };
    // "Classpath", "Internal", ...
    static const char16_t* typeName(FileType type);

    virtual Ref<FileHandle> getFileHandle(const String& path, FileType type) = 0;
    virtual Ref<FileHandle> classpath(const String& path) = 0;
    virtual Ref<FileHandle> internal(const String& path) = 0;
    virtual Ref<FileHandle> external(const String& path) = 0;
    virtual Ref<FileHandle> absolute(const String& path) = 0;
    virtual Ref<FileHandle> local(const String& path) = 0;
    virtual String getExternalStoragePath() = 0;
    virtual bool isExternalStorageAvailable() = 0;
    virtual String getLocalStoragePath() = 0;
    virtual bool isLocalStorageAvailable() = 0;
};

}  // namespace ruv::backend
