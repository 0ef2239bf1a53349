/*
 * Resolves a stored path and a file type to a place on disk or to an in-memory table of built-in
 * resources, and does reading, writing, mapping, listing, copying and deleting on it. Paths are
 * normalized on construction, and file() turns them into the path given to the system calls.
 * Classpath handles use just the table, while Internal ones try the disk first and refuse writing.
 * Strings, byte arrays and copies are layered on read() and write(), which return streams owning a
 * descriptor. The resource table is shared by the whole process and guarded by one mutex.
 */
#include "engine/backend_ios/core/FileHandle.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/StreamUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ruv::backend {

using Type = Files::FileType;

const char16_t* Files::typeName(FileType type) {
    switch (type) {
        case FileType::Classpath: return u"Classpath";
        case FileType::Internal: return u"Internal";
        case FileType::External: return u"External";
        case FileType::Absolute: return u"Absolute";
        default: return u"Local";
    }
}

namespace {

// ---- the built-in resources ----

std::mutex& resourceLock() {
    // Allocated once and not deleted, so the lock and the table stay usable by code that runs
    // during static destruction at exit.
    static std::mutex* m = new std::mutex();
    return *m;
}
std::map<std::string, std::vector<uint8_t>>& resources() {
    static auto* r = new std::map<std::string, std::vector<uint8_t>>();
    return *r;
}
// A null out asks just whether the name exists. Otherwise the bytes are copied while the lock is
// held, so the caller can go on using them after the entry is replaced or removed.
bool findResource(const std::string& name, std::vector<uint8_t>* out) {
    std::lock_guard<std::mutex> g(resourceLock());
    auto it = resources().find(name);
    if (it == resources().end()) return false;
    if (out) *out = it->second;
    return true;
}

// ---- file streams over descriptors ----

// "/" + path: the built-in resource's name.
std::string resourceName(const String& path) {
    // Storing, removing and looking up all go through this form, so "ui/a.png" and "/ui/a.png"
    // both name the entry "/ui/a.png".
    std::string name = path.toUtf8();
    if (name.empty() || name[0] != '/') name.insert(name.begin(), '/');
    return name;
}

// Reads errno, so it must be called straight after the failing call, before a stat or close can
// overwrite the value.
std::exception_ptr ioError(const std::string& what) {
    return std::make_exception_ptr(IOException(String::fromUtf8(what + ": " + std::strerror(errno))));
}

// Owns the descriptor it is given and closes it on close() or destruction, whichever comes first.
class FileInputStream : public data::InputStream {
public:
    explicit FileInputStream(int fd) : fd_(fd) {}
    ~FileInputStream() override { close(); }
    using InputStream::read;
    int32_t read(uint8_t* buf, int32_t off, int32_t len) override {
        if (fd_ < 0) throw IOException(u"Stream closed");
        // Without this, a request for no bytes would get 0 from the system call and be reported
        // below as the end of the file.
        if (len == 0) return 0;
        for (;;) {
            ssize_t n = ::read(fd_, buf + off, static_cast<size_t>(len));
            // A signal can interrupt the call before anything was read; that is not an error, so
            // the call is repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw IOException(String::fromUtf8(std::string("read: ") + std::strerror(errno)));
            // The system reports the end of the file as 0, while callers of this stream expect -1.
            // A count below len is normal and does not mean the end.
            return n == 0 ? -1 : static_cast<int32_t>(n);
        }
    }
    int32_t available() override {
        if (fd_ < 0) throw IOException(u"Stream closed");
        struct stat st {};
        if (::fstat(fd_, &st) != 0) throw IOException(u"fstat failed");
        // Seeking by 0 from the current place just reports the offset. It fails on things without
        // one, such as a pipe, and then nothing is promised. In a 100-byte file after 30 bytes
        // were read, the result is 70.
        off_t pos = ::lseek(fd_, 0, SEEK_CUR);
        if (pos < 0) return 0;
        int64_t left = static_cast<int64_t>(st.st_size) - pos;
        return left <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
    }
    void close() override {
        if (fd_ >= 0) ::close(fd_);
        // Marks the stream as closed, so a second close() or the destructor does not close a
        // descriptor number that may have been reused meanwhile.
        fd_ = -1;
    }

private:
    int fd_;
};

class FileOutputStream : public data::OutputStream {
public:
    explicit FileOutputStream(int fd) : fd_(fd) {}
    ~FileOutputStream() override { close(); }
    using OutputStream::write;
    void write(const uint8_t* buf, int32_t off, int32_t len) override {
        if (fd_ < 0) throw IOException(u"Stream closed");
        const uint8_t* p = buf + off;
        size_t left = static_cast<size_t>(len);
        // The system may accept fewer bytes than offered. If 4096 of 10000 bytes are taken, the
        // loop goes on with the remaining 5904 from the advanced pointer, so returning normally
        // means that all were accepted.
        while (left > 0) {
            ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw IOException(String::fromUtf8(std::string("write: ") + std::strerror(errno)));
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A mapping released with the buffer.
class MappedBuffer : public Buffer {
public:
    // The base gets no deleter, because unmapping needs the length as well as the address; the
    // destructor below does the release instead.
    MappedBuffer(void* address, int32_t length, size_t mapped)
        : Buffer(Kind::Byte, address, length), mapped_(mapped) {}
    ~MappedBuffer() override {
        if (mapped_ > 0) ::munmap(address(), mapped_);
    }

private:
    size_t mapped_;
};

// stat follows symbolic links, so a link to a folder counts as a folder here, and in existsPath a
// link whose target is gone counts as missing.
bool isDir(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool existsPath(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// Compares without regard to case. Callers deal with a null charset themselves, taking it as the
// default.
bool supportedCharset(const String& charset) {
    String c = charset.toUpperCase();
    return c == u"UTF-8" || c == u"UTF8";
}

std::vector<std::string> entriesOf(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    // A folder that is missing or cannot be opened gives an empty list, the same as an empty
    // folder.
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    // readdir promises no order; sorting by bytes makes listings and copies run in a repeatable
    // order.
    std::sort(names.begin(), names.end());
    return names;
}

// Empties the folder; keeps sub-folders (emptied) when the tree is preserved.
void emptyDir(const std::string& dir, bool preserveTree) {
    if (!existsPath(dir)) return;
    // The names are gathered and the folder closed again before the first removal, so deleting
    // does not disturb a directory scan in progress.
    for (const std::string& n : entriesOf(dir)) {
        std::string p = dir + "/" + n;
        struct stat st {};
        // lstat looks at the entry itself. A symbolic link to a folder is therefore unlinked like
        // a file, and the contents of its target are left alone.
        if (::lstat(p.c_str(), &st) != 0) continue;
        if (!S_ISDIR(st.st_mode)) {
            ::unlink(p.c_str());
        } else if (preserveTree) {
            emptyDir(p, true);
        } else {
            // rmdir refuses a folder with entries, so the sub-folder has to be emptied first.
            // Failures are not reported here; callers learn of them when removing the outer
            // folder.
            emptyDir(p, false);
            ::rmdir(p.c_str());
        }
    }
}

// Uses the error-code overload, so a system without a usable temporary folder leads to "/tmp"
// rather than an exception.
std::string tempFolder() {
    std::error_code ec;
    auto t = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : t.string();
}

}  // namespace

// ---- construction and names ----------------------------------------------------

FileHandle::FileHandle(const String& fileName) : storedPath(normalize(fileName)), fileType(Type::Absolute) {}

FileHandle::FileHandle(const String& fileName, Files::FileType type) : storedPath(normalize(fileName)), fileType(type) {}

// Collapses runs of slashes and drops a trailing one: "a//b/" becomes "a/b". A lone "/" is kept
// because it names the root, and null becomes the empty path.
String FileHandle::normalize(const String& path) {
    if (path.isNull()) return String(u"");
    std::u16string out;
    out.reserve(static_cast<size_t>(path.length()));
    for (char16_t c : path.view()) {
        if (c == u'/' && !out.empty() && out.back() == u'/') continue;
        out.push_back(c);
    }
    if (out.size() > 1 && out.back() == u'/') out.pop_back();
    return String(out);
}

String FileHandle::join(const String& parent, const String& child) {
    // An empty parent must not add a slash: join("", "a") is "a", where gluing with "/" would give
    // the absolute path "/a".
    if (parent.isEmpty()) return normalize(child);
    return normalize(parent + u"/" + child);
}

// Null means that there is no parent: "a/b" gives "a", "/a" gives "/", and both "a" and "/" give
// null. sibling() and parent() each choose their own substitute for null.
String FileHandle::parentOf(const String& path) {
    String p = normalize(path);
    int32_t slash = p.lastIndexOf(u'/');
    if (slash < 0 || p.length() <= 1) return String();
    if (slash == 0) return String(u"/");
    return p.substring(0, slash);
}

// Backslashes are turned into slashes just in the returned text; storedPath keeps them, and file()
// works from storedPath.
String FileHandle::path() const { return storedPath.replace(u'\\', u'/'); }

String FileHandle::name() const {
    int32_t slash = storedPath.lastIndexOf(u'/');
    return slash < 0 ? storedPath : storedPath.substring(slash + 1);
}

// Takes what follows the last dot of the name: "a.tar.gz" gives "gz", and a name without a dot
// gives an empty string.
String FileHandle::extension() const {
    String n = name();
    int32_t dot = n.lastIndexOf(u'.');
    return dot < 0 ? String(u"") : n.substring(dot + 1);
}

// Cuts at the last dot: "a.tar.gz" gives "a.tar", and a name that starts with its sole dot, such
// as ".cfg", gives an empty string.
String FileHandle::nameWithoutExtension() const {
    String n = name();
    int32_t dot = n.lastIndexOf(u'.');
    return dot < 0 ? n : n.substring(0, dot);
}

String FileHandle::pathWithoutExtension() const {
    String p = path();
    int32_t dot = p.lastIndexOf(u'.');
    return dot < 0 ? p : p.substring(0, dot);
}

// External paths are placed under the storage folder, even ones that start with a slash. Until
// Ruv::files is set, and for the other types, the stored path is used as it is.
String FileHandle::file() const {
    if (fileType == Type::External && Ruv::files) return join(Ruv::files->getExternalStoragePath(), storedPath);
    return storedPath;
}

String FileHandle::describe() const { return path() + u" (" + Files::typeName(fileType) + u")"; }

bool FileHandle::classpathResourceExists() const { return findResource(resourceName(path()), nullptr); }

// ---- reading --------------------------------------------------------------------

Ref<data::InputStream> FileHandle::read() const {
    std::string resolved = file().toUtf8();
    // A file on disk takes precedence over a resource of the same name for Internal and Local
    // handles; the table is consulted just when the disk has nothing at that path. Classpath
    // handles skip the disk entirely.
    if (fileType == Type::Classpath || ((fileType == Type::Internal || fileType == Type::Local) && !existsPath(resolved))) {
        std::vector<uint8_t> bytes;
        if (!findResource(resourceName(path()), &bytes)) throw RuvRuntimeException(u"File not found: " + describe());
        return make<data::ByteArrayInputStream>(std::move(bytes));
    }
    int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    // Opening a folder for reading succeeds on this platform and would fail just at the first
    // read, so it is turned down here with a clearer message.
    if (fd >= 0 && isDir(resolved)) {
        ::close(fd);
        throw RuvRuntimeException(u"Cannot open a stream to a directory: " + describe());
    }
    if (fd < 0) {
        // The cause is built first, since the stat inside isDir can change errno.
        auto cause = ioError(resolved);
        if (isDir(resolved)) throw RuvRuntimeException(u"Cannot open a stream to a directory: " + describe(), cause);
        throw RuvRuntimeException(u"Error reading file: " + describe(), cause);
    }
    return make<FileInputStream>(fd);
}

Ref<data::InputStream> FileHandle::read(int32_t bufferSize) const {
    if (bufferSize <= 0) throw ArgumentError(u"Buffer size <= 0");
    // The file stream reads straight from the descriptor; no extra buffer needed.
    return read();
}

Ref<data::Reader> FileHandle::reader() const { return make<data::InputStreamReader>(read()); }

Ref<data::Reader> FileHandle::reader(const String& charset) const {
    Ref<data::InputStream> in = read();
    if (!charset.isNull() && !supportedCharset(charset)) {
        // The stream is already open when the charset is turned down, so it is closed before
        // throwing. A null charset is accepted.
        in->close();
        throw RuvRuntimeException(u"Error reading file: " + path());
    }
    return make<data::InputStreamReader>(in);
}

Ref<data::Reader> FileHandle::reader(int32_t bufferSize) const {
    // Checked before the file is opened, so a bad size leaves no open stream behind.
    if (bufferSize <= 0) throw ArgumentError(u"Buffer size <= 0");
    return make<data::BufferedReader>(reader(), bufferSize);
}

Ref<data::Reader> FileHandle::reader(int32_t bufferSize, const String& charset) const {
    if (bufferSize <= 0) throw ArgumentError(u"Buffer size <= 0");
    return make<data::BufferedReader>(reader(charset), bufferSize);
}

String FileHandle::readString() const { return readString(String()); }

String FileHandle::readString(const String& charset) const {
    int64_t len = length();
    std::u16string out;
    // The length in bytes is just a reservation hint. UTF-8 text never decodes to more UTF-16
    // units than it has bytes, so it normally saves regrowing; an unknown or very large length
    // starts with 512.
    out.reserve(static_cast<size_t>(len > 0 && len < INT32_MAX ? len : 512));
    Ref<data::Reader> r;
    try {
        r = charset.isNull() ? reader() : reader(charset);
        char16_t buf[256];
        for (;;) {
            int32_t n = r->read(buf, 0, 256);
            if (n == -1) break;
            out.append(buf, static_cast<size_t>(n));
        }
    } catch (const RuvRuntimeException&) {
        // An exception of this type already carries its own message and passes on unchanged, while
        // any other kind is wrapped below with the path. The reader is null if opening failed.
        if (r) data::StreamUtils::closeQuietly(r);
        throw;
    } catch (...) {
        if (r) data::StreamUtils::closeQuietly(r);
        throw RuvRuntimeException(u"Error reading layout file: " + path(), std::current_exception());
    }
    data::StreamUtils::closeQuietly(r);
    return String(out);
}

std::vector<uint8_t> FileHandle::readBytes() const {
    int64_t len = length();
    // Sizes the first allocation for the copy; reading still goes on to the end of the stream,
    // whatever the estimate was.
    int32_t estimate = len > 0 && len < INT32_MAX ? static_cast<int32_t>(len) : 512;
    Ref<data::InputStream> in = read();
    try {
        std::vector<uint8_t> bytes = data::StreamUtils::copyStreamToByteArray(*in, estimate);
        data::StreamUtils::closeQuietly(in);
        return bytes;
    } catch (...) {
        data::StreamUtils::closeQuietly(in);
        throw RuvRuntimeException(u"Error reading file: " + describe(), std::current_exception());
    }
}

// Reads from the start of the file; offset is where to store in the array. One read may return
// less than asked, so it repeats until size bytes arrived or the file ended. A 10-byte file with
// size 16 returns 10 and leaves the last 6 bytes untouched.
int32_t FileHandle::readBytes(uint8_t* bytes, int32_t offset, int32_t size) const {
    Ref<data::InputStream> in = read();
    int32_t position = 0;
    try {
        while (position < size) {
            int32_t count = in->read(bytes, offset + position, size - position);
            if (count <= 0) break;
            position += count;
        }
    } catch (...) {
        data::StreamUtils::closeQuietly(in);
        throw RuvRuntimeException(u"Error reading file: " + describe(), std::current_exception());
    }
    data::StreamUtils::closeQuietly(in);
    return position;
}

Ref<Buffer> FileHandle::map() const { return map(MapMode::READ_ONLY); }

Ref<Buffer> FileHandle::map(MapMode mode) const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot map a classpath file: " + path());
    std::string resolved = file().toUtf8();
    bool readOnly = mode == MapMode::READ_ONLY;
    // The writable modes create a missing file, which then has length 0 and comes back as an empty
    // buffer. READ_ONLY fails on a missing file.
    int fd = ::open(resolved.c_str(), (readOnly ? O_RDONLY : O_RDWR | O_CREAT) | O_CLOEXEC, 0644);
    if (fd < 0) throw RuvRuntimeException(u"Error memory mapping file: " + describe(), ioError(resolved));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw RuvRuntimeException(u"Error memory mapping file: " + describe());
    }
    size_t size = static_cast<size_t>(st.st_size);
    if (size == 0) {
        // Nothing to map: an empty buffer (mmap refuses a length of 0).
        ::close(fd);
        // A static byte gives the empty buffer a non-null address, so it still counts as direct.
        // With capacity 0 there is no element to reach, and no deleter is passed for it.
        static uint8_t none = 0;
        return make<Buffer>(Buffer::Kind::Byte, &none, 0);
    }
    // Buffer counts its capacity in int32_t, so a larger file cannot be represented.
    if (size > static_cast<size_t>(INT32_MAX)) {
        ::close(fd);
        throw RuvRuntimeException(u"Error memory mapping file: " + describe());
    }
    int prot = readOnly ? PROT_READ : PROT_READ | PROT_WRITE;
    // With MAP_SHARED, changes made through the buffer reach the file. Any mode other than
    // READ_WRITE gets MAP_PRIVATE, where changes stay in this process's own copy of the pages.
    int flags = mode == MapMode::READ_WRITE ? MAP_SHARED : MAP_PRIVATE;
    void* p = ::mmap(nullptr, size, prot, flags, fd, 0);
    // Captured before the close, which could overwrite errno.
    auto cause = p == MAP_FAILED ? ioError(resolved) : nullptr;
    ::close(fd);  // the mapping stays valid
    if (p == MAP_FAILED) throw RuvRuntimeException(u"Error memory mapping file: " + describe(), cause);
    return make<MappedBuffer>(p, static_cast<int32_t>(size), size);
}

// ---- writing --------------------------------------------------------------------

Ref<data::OutputStream> FileHandle::write(bool append) const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot write to a classpath file: " + path());
    if (fileType == Type::Internal) throw RuvRuntimeException(u"Cannot write to an internal file: " + path());
    // Missing parent folders are created on demand. mkdirs() does not report failure, so a folder
    // that could not be made shows up as an error from open below.
    parent()->mkdirs();
    std::string resolved = file().toUtf8();
    // O_TRUNC empties an existing file at the moment of opening, before any data is written.
    // O_APPEND makes each write go to the current end of the file.
    int fd = ::open(resolved.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
    if (fd < 0) {
        auto cause = ioError(resolved);
        if (isDir(resolved)) throw RuvRuntimeException(u"Cannot open a stream to a directory: " + describe(), cause);
        throw RuvRuntimeException(u"Error writing file: " + describe(), cause);
    }
    return make<FileOutputStream>(fd);
}

Ref<data::OutputStream> FileHandle::write(bool append, int32_t bufferSize) const {
    if (bufferSize <= 0) throw ArgumentError(u"Buffer size <= 0");
    return write(append);
}

// Takes over closing of the input: it is closed on success, on a failed copy and also when the
// destination refuses to open, in which case out is still null.
void FileHandle::write(data::InputStream& input, bool append) const {
    Ref<data::OutputStream> out;
    try {
        out = write(append);
        data::StreamUtils::copyStream(input, *out);
    } catch (...) {
        input.close();
        if (out) data::StreamUtils::closeQuietly(out);
        throw RuvRuntimeException(u"Error stream writing to file: " + describe(), std::current_exception());
    }
    input.close();
    data::StreamUtils::closeQuietly(out);
}

Ref<data::Writer> FileHandle::writer(bool append) const { return writer(append, String()); }

Ref<data::Writer> FileHandle::writer(bool append, const String& charset) const {
    Ref<data::OutputStream> out = write(append);
    if (!charset.isNull() && !supportedCharset(charset)) {
        // The destination is open by now, so it is closed before the charset is refused.
        out->close();
        throw RuvRuntimeException(u"Error writing file: " + describe());
    }
    return make<data::OutputStreamWriter>(out);
}

void FileHandle::writeString(const String& string, bool append) const { writeString(string, append, String()); }

void FileHandle::writeString(const String& string, bool append, const String& charset) const {
    Ref<data::Writer> w;
    try {
        w = writer(append, charset);
        w->write(string);
        // Closed inside the try, so an error thrown while finishing the output is reported to the
        // caller as a failed write.
        w->close();
    } catch (...) {
        if (w) data::StreamUtils::closeQuietly(w);
        throw RuvRuntimeException(u"Error writing file: " + describe(), std::current_exception());
    }
}

void FileHandle::writeBytes(const std::vector<uint8_t>& bytes, bool append) const {
    writeBytes(bytes.data(), 0, static_cast<int32_t>(bytes.size()), append);
}

void FileHandle::writeBytes(const uint8_t* bytes, int32_t offset, int32_t length, bool append) const {
    Ref<data::OutputStream> out = write(append);  // refusals pass through unchanged
    try {
        out->write(bytes, offset, length);
        // As in writeString, the explicit close belongs to the write: an exception from it counts
        // as a failure.
        out->close();
    } catch (...) {
        data::StreamUtils::closeQuietly(out);
        throw RuvRuntimeException(u"Error writing file: " + describe(), std::current_exception());
    }
}

// ---- directories ----------------------------------------------------------------

std::vector<Ref<FileHandle>> FileHandle::list() const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot list a classpath directory: " + path());
    std::vector<Ref<FileHandle>> out;
    std::string dir = file().toUtf8();
    // A missing path or a plain file gives an empty list, not an error. Internal folders are
    // listed from disk alone; built-in resources do not appear.
    if (!isDir(dir)) return out;
    // child() keeps the file type, so entries of an External folder stay relative to the storage
    // folder and can be used like the handle they came from.
    for (const std::string& n : entriesOf(dir)) out.push_back(child(String::fromUtf8(n)));
    return out;
}

// The filter sees the resolved path from file(), which for External handles includes the storage
// folder, not the shorter stored path.
std::vector<Ref<FileHandle>> FileHandle::list(const FileFilter& filter) const {
    std::vector<Ref<FileHandle>> out;
    for (auto& c : list())
        if (filter(c->file())) out.push_back(c);
    return out;
}

std::vector<Ref<FileHandle>> FileHandle::list(const FilenameFilter& filter) const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot list a classpath directory: " + path());
    std::vector<Ref<FileHandle>> out;
    String dir = file();
    if (!isDir(dir.toUtf8())) return out;
    for (const std::string& n : entriesOf(dir.toUtf8())) {
        String name = String::fromUtf8(n);
        // The filter gets the resolved folder and the bare entry name, and a handle is made just
        // for accepted entries.
        if (filter(dir, name)) out.push_back(child(name));
    }
    return out;
}

std::vector<Ref<FileHandle>> FileHandle::list(const String& suffix) const {
    std::vector<Ref<FileHandle>> out;
    for (auto& c : list())
        if (c->name().endsWith(suffix)) out.push_back(c);
    return out;
}

bool FileHandle::isDirectory() const {
    if (fileType == Type::Classpath) return false;
    return isDir(file().toUtf8());
}

Ref<FileHandle> FileHandle::newHandle(const String& path, Files::FileType type) const {
    return make<FileHandle>(path, type);
}

Ref<FileHandle> FileHandle::child(const String& name) const {
    // An empty stored path is the root of its type, so the child is simply the name. Otherwise "a"
    // and "b" give "a/b".
    return newHandle(storedPath.isEmpty() ? name : join(storedPath, name), fileType);
}

Ref<FileHandle> FileHandle::sibling(const String& name) const {
    if (storedPath.isEmpty()) throw RuvRuntimeException(u"Cannot get the sibling of the root.");
    String p = parentOf(storedPath);
    // "x/a.txt" with "b.txt" gives "x/b.txt". A path of a single name has no parent part, so the
    // new name stands alone.
    return newHandle(p.isNull() ? name : join(p, name), fileType);
}

Ref<FileHandle> FileHandle::parent() const {
    String p = parentOf(storedPath);
    // The top is its own parent: "/" for Absolute and the empty path for the others. The result is
    // never null, so a loop climbing upwards needs its own stopping test.
    if (p.isNull()) p = fileType == Type::Absolute ? String(u"/") : String(u"");
    return newHandle(p, fileType);
}

void FileHandle::mkdirs() const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot mkdirs with a classpath file: " + path());
    if (fileType == Type::Internal) throw RuvRuntimeException(u"Cannot mkdirs with an internal file: " + path());
    std::error_code ec;
    std::string f = file().toUtf8();
    // Creates the whole chain of missing folders and is content if they exist. Errors land in ec
    // and are not passed on, so callers that depend on the folder must check it, as copyTo does.
    if (!f.empty()) std::filesystem::create_directories(f, ec);
}

// Internal accepts either place, in the same order as read(): the disk first, then the built-in
// resources.
bool FileHandle::exists() const {
    switch (fileType) {
        case Type::Internal:
            if (existsPath(file().toUtf8())) return true;
            return classpathResourceExists();
        case Type::Classpath: return classpathResourceExists();
        default: return existsPath(file().toUtf8());
    }
}

bool FileHandle::delete_() const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot delete a classpath file: " + path());
    if (fileType == Type::Internal) throw RuvRuntimeException(u"Cannot delete an internal file: " + path());
    std::string f = file().toUtf8();
    // rmdir removes just an empty folder, so a folder with entries gives false and stays;
    // deleteDirectory() is the call that removes the contents too. A missing path also gives
    // false.
    return isDir(f) ? ::rmdir(f.c_str()) == 0 : ::unlink(f.c_str()) == 0;
}

bool FileHandle::deleteDirectory() const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot delete a classpath file: " + path());
    if (fileType == Type::Internal) throw RuvRuntimeException(u"Cannot delete an internal file: " + path());
    std::string f = file().toUtf8();
    // The contents go first because rmdir needs an empty folder. On a plain file this step finds
    // no entries, and the file is then unlinked below.
    emptyDir(f, false);
    return isDir(f) ? ::rmdir(f.c_str()) == 0 : ::unlink(f.c_str()) == 0;
}

void FileHandle::emptyDirectory() const { emptyDirectory(false); }

void FileHandle::emptyDirectory(bool preserveTree) const {
    if (fileType == Type::Classpath) throw RuvRuntimeException(u"Cannot delete a classpath file: " + path());
    if (fileType == Type::Internal) throw RuvRuntimeException(u"Cannot delete an internal file: " + path());
    emptyDir(file().toUtf8(), preserveTree);
}

namespace {
void copyFile(const FileHandle& source, const FileHandle& dest) {
    try {
        Ref<data::InputStream> in = source.read();
        // This write overload also closes the input, so the source stream needs no separate close
        // here.
        dest.write(*in, false);
    } catch (...) {
        throw RuvRuntimeException(u"Error copying source file: " + source.path() + u" (" +
                                      Files::typeName(source.type()) + u")\nTo destination: " + dest.path() + u" (" +
                                      Files::typeName(dest.type()) + u")",
                                  std::current_exception());
    }
}

// Merges into whatever is already there: files of the same name are overwritten, other files in
// the destination stay. Folders are handled by recursion, and the first failing file ends the copy
// with an exception.
void copyDirectory(const FileHandle& source, const FileHandle& dest) {
    dest.mkdirs();
    for (const Ref<FileHandle>& entry : source.list()) {
        Ref<FileHandle> target = dest.child(entry->name());
        if (entry->isDirectory())
            copyDirectory(*entry, *target);
        else
            copyFile(*entry, *target);
    }
}
}  // namespace

void FileHandle::copyTo(const FileHandle& dest) const {
    if (!isDirectory()) {
        Ref<FileHandle> target(const_cast<FileHandle*>(&dest));
        // A file copied to an existing folder goes inside it under its own name: "a.txt" to folder
        // "out" writes "out/a.txt".
        if (dest.isDirectory()) target = dest.child(name());
        copyFile(*this, *target);
        return;
    }
    if (dest.exists()) {
        if (!dest.isDirectory()) throw RuvRuntimeException(u"Destination exists but is not a directory: " + dest.toString());
    } else {
        dest.mkdirs();
        // mkdirs() gives no result, so looking for the folder afterwards is the way to notice that
        // it failed.
        if (!dest.isDirectory()) throw RuvRuntimeException(u"Destination directory cannot be created: " + dest.toString());
    }
    // The source folder itself is recreated inside the destination: copying "data/img" to "out"
    // produces "out/img", whether or not "out" existed before.
    copyDirectory(*this, *dest.child(name()));
}

void FileHandle::moveTo(const FileHandle& dest) const {
    switch (fileType) {
        case Type::Classpath: throw RuvRuntimeException(u"Cannot move a classpath file: " + path());
        case Type::Internal: throw RuvRuntimeException(u"Cannot move an internal file: " + path());
        case Type::Absolute:
        case Type::External:
            // A rename moves a file or a whole folder in one step without copying data. It cannot
            // cross file systems, for instance, and any failure falls through to copying.
            if (std::rename(file().toUtf8().c_str(), dest.file().toUtf8().c_str()) == 0) return;
            break;
        default: break;
    }
    // The copy must come before the delete: copyTo throws when it fails, so the source is then
    // still in place.
    copyTo(dest);
    delete_();
    // delete_() handles a file or an empty folder; a folder that still has entries survives it and
    // is removed here with its contents.
    if (exists() && isDirectory()) deleteDirectory();
}

int64_t FileHandle::length() const {
    std::string resolved = file().toUtf8();
    // The resolved path, never the stored one: the working folder must not matter.
    if (fileType == Type::Classpath || (fileType == Type::Internal && !existsPath(resolved))) {
        // Opened outside the try, so a resource that does not exist throws, whereas a missing file
        // on disk gives 0 at the end of the method.
        Ref<data::InputStream> in = read();
        int64_t n = 0;
        try {
            n = in->available();
        } catch (...) {
        }
        data::StreamUtils::closeQuietly(in);
        return n;
    }
    struct stat st {};
    return ::stat(resolved.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

int64_t FileHandle::lastModified() const {
    struct stat st {};
    if (::stat(file().toUtf8().c_str(), &st) != 0) return 0;
    // Converts to milliseconds: 12 s and 345678901 ns give 12000 + 345 = 12345. The cast comes
    // first so that the multiplication is done in 64 bits.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Compares path() rather than the stored text, so paths that differ just in the direction of their
// slashes are equal. The same path with another file type is not. Null or an object of another
// class gives false.
bool FileHandle::equals(const Object* other) const {
    auto* o = dynamic_cast<const FileHandle*>(other);
    return o && o->fileType == fileType && o->path() == path();
}

int32_t FileHandle::hashCode() const {
    // Built from the type and path(), the same two values that equals() compares, so equal handles
    // have equal hashes; changing one method means changing the other. A type value of 1 gives
    // 7920, then 67 * (37 + 7920) = 533119, to which the path's hash is added.
    int32_t typeHash = static_cast<int32_t>(fileType) * 7919 + 1;
    return num::wadd(num::wmul(67, num::wadd(37, typeHash)), path().hashCode());
}

// ---- temporary files and resources ------------------------------------------------

Ref<FileHandle> FileHandle::tempFile(const String& prefix) {
    std::string t = tempFolder() + "/" + prefix.toUtf8() + "XXXXXX";
    // mkstemp creates the file and writes the chosen name over the X characters in t, which is why
    // t must be modifiable and is used for the handle afterwards. The file stays on disk, empty,
    // after its descriptor is closed; removing it is up to the caller.
    int fd = ::mkstemp(t.data());
    if (fd < 0) throw RuvRuntimeException(u"Unable to create temp file.", ioError(t));
    ::close(fd);
    return make<FileHandle>(String::fromUtf8(t));
}

Ref<FileHandle> FileHandle::tempDirectory(const String& prefix) {
    // mkdtemp makes the folder under a fresh name in one step: no window where
    // another process could take the name.
    std::string t = tempFolder() + "/" + prefix.toUtf8() + "XXXXXX";
    if (!::mkdtemp(t.data()))
        throw RuvRuntimeException(u"Unable to create temp file.",
                                  std::make_exception_ptr(IOException(u"Unable to create temp directory: " + String::fromUtf8(t))));
    // t now holds the name that mkdtemp filled in, and the handle is an Absolute one. The folder
    // is not removed automatically.
    return make<FileHandle>(String::fromUtf8(t));
}

void FileHandle::putClasspathResource(const String& path, std::vector<uint8_t> bytes) {
    std::string key = resourceName(path);
    std::lock_guard<std::mutex> g(resourceLock());
    // Replaces an earlier entry of the same name. Streams opened before keep the old bytes, since
    // findResource handed them a copy.
    resources()[key] = std::move(bytes);
}

void FileHandle::removeClasspathResource(const String& path) {
    std::string key = resourceName(path);
    std::lock_guard<std::mutex> g(resourceLock());
    // Erasing a name that is not in the table does nothing.
    resources().erase(key);
}

}  // namespace ruv::backend
