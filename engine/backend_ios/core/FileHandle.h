#pragma once
// A path with its kind (Files::FileType), which says against which root the path
// resolves and what may be done with it; reads, writes and directory operations.
// A handle owns no open stream: streams and readers it returns belong to the caller.
// Failures raise RuvRuntimeException with the platform's failure as cause.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/data/Streams.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ruv::backend {

class FileHandle : public Object {
public:
    enum class MapMode { READ_ONLY, READ_WRITE, PRIVATE };
    // Accepts a child by its resolved path.
    using FileFilter = std::function<bool(const String& path)>;
    // Accepts an entry by its resolved folder and its name.
    using FilenameFilter = std::function<bool(const String& dir, const String& name)>;

    // An Absolute handle.
    explicit FileHandle(const String& fileName);
    FileHandle(const String& fileName, Files::FileType type);

    virtual String path() const;
    virtual String name() const;
    virtual String extension() const;
    virtual String nameWithoutExtension() const;
    virtual String pathWithoutExtension() const;
    virtual Files::FileType type() const { return fileType; }
    // The resolved path that every disk operation works on.
    virtual String file() const;
    virtual Ref<data::InputStream> read() const;
    virtual Ref<data::InputStream> read(int32_t bufferSize) const;
    virtual Ref<data::Reader> reader() const;
    virtual Ref<data::Reader> reader(const String& charset) const;
    virtual Ref<data::Reader> reader(int32_t bufferSize) const;
    virtual Ref<data::Reader> reader(int32_t bufferSize, const String& charset) const;
    virtual String readString() const;
    virtual String readString(const String& charset) const;
    virtual std::vector<uint8_t> readBytes() const;
    virtual int32_t readBytes(uint8_t* bytes, int32_t offset, int32_t size) const;
    virtual Ref<Buffer> map() const;
    virtual Ref<Buffer> map(MapMode mode) const;
    virtual Ref<data::OutputStream> write(bool append) const;
    virtual Ref<data::OutputStream> write(bool append, int32_t bufferSize) const;
    virtual void write(data::InputStream& input, bool append) const;
    virtual Ref<data::Writer> writer(bool append) const;
    virtual Ref<data::Writer> writer(bool append, const String& charset) const;
    virtual void writeString(const String& string, bool append) const;
    virtual void writeString(const String& string, bool append, const String& charset) const;
    virtual void writeBytes(const std::vector<uint8_t>& bytes, bool append) const;
    virtual void writeBytes(const uint8_t* bytes, int32_t offset, int32_t length, bool append) const;
    // Entries sorted by name.
    virtual std::vector<Ref<FileHandle>> list() const;
    virtual std::vector<Ref<FileHandle>> list(const FileFilter& filter) const;
    virtual std::vector<Ref<FileHandle>> list(const FilenameFilter& filter) const;
    virtual std::vector<Ref<FileHandle>> list(const String& suffix) const;
    virtual bool isDirectory() const;
    virtual Ref<FileHandle> child(const String& name) const;
    virtual Ref<FileHandle> sibling(const String& name) const;
    virtual Ref<FileHandle> parent() const;
    virtual void mkdirs() const;
    virtual bool exists() const;
    virtual bool delete_() const;
    virtual bool deleteDirectory() const;
    virtual void emptyDirectory() const;
    virtual void emptyDirectory(bool preserveTree) const;
    virtual void copyTo(const FileHandle& dest) const;
    virtual void moveTo(const FileHandle& dest) const;
    virtual int64_t length() const;
    virtual int64_t lastModified() const;

    bool equals(const Object* other) const override;
    int32_t hashCode() const override;
    String toString() const override { return path(); }

    // A new empty file (mkstemp) or folder (mkdtemp) in the temporary folder.
    static Ref<FileHandle> tempFile(const String& prefix);
    static Ref<FileHandle> tempDirectory(const String& prefix);

    // The resources built into the program, found by "/" + path.
    static void putClasspathResource(const String& path, std::vector<uint8_t> bytes);
    static void removeClasspathResource(const String& path);

    // Java-style normalisation: repeated and trailing separators go.
    static String normalize(const String& path);
    // parent joined with child ("" parent: the child alone).
    static String join(const String& parent, const String& child);
    // The parent path, or the null string when there is none.
    static String parentOf(const String& path);

protected:
    FileHandle() = default;
    // Both visible to subclasses: the stored (unresolved) path and the kind.
    String storedPath;
    Files::FileType fileType = Files::FileType::Absolute;

    // The handle that child, sibling and parent make: the same class as this one.
    virtual Ref<FileHandle> newHandle(const String& path, Files::FileType type) const;
    String describe() const;  // path + " (" + kind + ")"
    bool classpathResourceExists() const;
};

}  // namespace ruv::backend
