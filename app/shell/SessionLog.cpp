/*
 * Copies what the program prints to std::cout into a log file. start() creates the file, builds a
 * chain of streams over the previous output and the file, and puts a TeeStreambuf in place of
 * std::cout's buffer; stop() puts the previous buffer back. One mutex guards starting and
 * stopping, and each buffer has its own for printing, so a print never waits for the first.
 */
#include "app/shell/SessionLog.h"

#include "app/shell/Log.h"
#include "app/shell/TeeStream.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Throwable.h"

#include <fcntl.h>
#include <iostream>
#include <memory>
#include <mutex>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmoria::shell {

using ruv::Ref;
using ruv::String;
using ruv::backend::FileHandle;
using ruv::backend::Files;
using ruv::data::OutputStream;

namespace {

// The previous standard output as a byte stream.
class StreambufOutputStream : public OutputStream {
public:
    // The buffer is borrowed, not owned, and must outlive this stream.
    explicit StreambufOutputStream(std::streambuf* buf) : buf_(buf) {}
    using OutputStream::write;
    void write(const uint8_t* b, int32_t off, int32_t len) override {
        if (len <= 0) return;
        // sputn may take fewer bytes than offered; a short count is treated as a failure.
        auto n = buf_->sputn(reinterpret_cast<const char*>(b + off), len);
        if (n != len) throw ruv::IOException(u"standard output refused the write");
    }
    void write(int32_t byte) override {
        if (buf_->sputc(static_cast<char>(byte)) == std::char_traits<char>::eof())
            throw ruv::IOException(u"standard output refused the write");
    }
    void flush() override {
        if (buf_->pubsync() != 0) throw ruv::IOException(u"standard output refused to flush");
    }
    // Standard output itself stays open.
    void close() override { flush(); }

private:
    std::streambuf* buf_;
};

// Collects bytes so that the file sees one write per print, not one per byte.
class BufferedOutputStream : public OutputStream {
public:
    explicit BufferedOutputStream(Ref<OutputStream> out) : out_(std::move(out)) {}
    using OutputStream::write;
    void write(const uint8_t* b, int32_t off, int32_t len) override {
        if (len > 0) pending_.insert(pending_.end(), b + off, b + off + len);
        // The size is checked after appending, so a block can exceed the limit: 8000 pending bytes
        // plus 500 go out as one write of 8500.
        if (pending_.size() >= 8192) drain();
    }
    void write(int32_t byte) override {
        pending_.push_back(static_cast<uint8_t>(byte));
        if (pending_.size() >= 8192) drain();
    }
    void flush() override {
        drain();
        out_->flush();
    }
    void close() override {
        try {
            flush();
        } catch (...) {
            // The target is closed even when the last flush fails, and the flush's exception is
            // the one passed on.
            out_->close();
            throw;
        }
        out_->close();
    }

private:
    void drain() {
        if (pending_.empty()) return;
        std::vector<uint8_t> block;
        // The bytes leave pending_ before the write, so a write that throws loses its block
        // instead of sending it again at the next flush.
        block.swap(pending_);
        out_->write(block.data(), 0, static_cast<int32_t>(block.size()));
    }
    Ref<OutputStream> out_;
    std::vector<uint8_t> pending_;
};

// The print stream that replaces standard output's buffer: each print goes to the
// tee stream at once; failures stay here, so printing code never sees them.
class TeeStreambuf : public std::streambuf {
public:
    explicit TeeStreambuf(Ref<TeeStream> tee) : tee_(std::move(tee)) {}

    // Waits for a print in progress, so the streams are not closed in the middle of one.
    void closeTarget() {
        std::lock_guard<std::mutex> g(lock_);
        try {
            tee_->close();
        } catch (...) {
            trouble_ = true;
        }
    }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        std::lock_guard<std::mutex> g(lock_);
        try {
            tee_->write(reinterpret_cast<const uint8_t*>(s), 0, static_cast<int32_t>(n));
            // Flushing after each print hands the text on at once, so little is lost if the
            // program dies.
            tee_->flush();
        } catch (...) {
            trouble_ = true;
        }
        // The full count is returned even after a failure, since a short one would set std::cout's
        // badbit and silence later prints.
        return n;
    }
    // No put area is set up, so each single character arrives here and becomes a print of one
    // byte. The lock is left to xsputn, because std::mutex cannot be taken twice by one thread. An
    // eof argument carries no character and is answered with success.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        char ch = traits_type::to_char_type(c);
        xsputn(&ch, 1);
        return c;
    }
    int sync() override {
        std::lock_guard<std::mutex> g(lock_);
        try {
            tee_->flush();
        } catch (...) {
            trouble_ = true;
        }
        return 0;
    }

private:
    std::mutex lock_;
    Ref<TeeStream> tee_;
    bool trouble_ = false;
};

// A log is running exactly while buffer is set; previous is then the output to restore and is not
// owned.
struct Active {
    std::mutex lock;
    std::streambuf* previous = nullptr;
    std::unique_ptr<TeeStreambuf> buffer;
    // Replaced buffers stay alive: another thread may still be printing through one.
    std::vector<std::unique_ptr<TeeStreambuf>> retired;
};

// Leaked because std::cout may still point at our buffer when the C++ library flushes it at exit.
Active& active() {
    static Active* a = new Active();
    return *a;
}

}  // namespace

// Kinds are told apart by address, so pass the shared constants. DEBUG appends "_debug/" to the
// directory name, RELEASE only "/".
String SessionLog::localRootStoragePath(const BuildType& type) {
    String suffix = &type == &BuildType::RELEASE ? String(u"/") : u"_" + type.getKey() + u"/";
    return String(VELMORIA_DIRECTORY) + suffix;
}

Files::FileType SessionLog::localRootFileType(const BuildType& type) {
    return (&type == &BuildType::DEBUG || &type == &BuildType::ITEST) ? Files::FileType::External
                                                                      : Files::FileType::Local;
}

Ref<FileHandle> SessionLog::logFile(const BuildType& type) {
    Files* files = ruv::backend::Ruv::files;
    if (!files) return {};
    return files->getFileHandle(localRootStoragePath(type) + FILE_NAME, localRootFileType(type));
}

bool SessionLog::initialize(const BuildType& type) {
    if (!type.isLogFile()) return false;
    return start(logFile(type));
}

// A failure before the buffers are swapped leaves std::cout as it was, including a log already
// running.
bool SessionLog::start(const Ref<FileHandle>& file) {
    Active& a = active();
    std::lock_guard<std::mutex> g(a.lock);
    try {
        if (!file) throw ruv::IOException(u"no file service");
        if (file->exists() && !file->delete_()) throw ruv::IOException(u"Cannot delete " + file->path());
        Ref<FileHandle> folder = file->parent();
        folder->mkdirs();
        if (!folder->isDirectory()) throw ruv::IOException(u"Cannot create the folder " + folder->path());
        // The log can hold a child's shortened identifier and screens: private, like the
        // database, from its first byte (writing keeps the mode of the file it opens).
        const std::string path = file->file().toUtf8();
        // The mode given to open applies only to a newly created file and is reduced by the umask,
        // so fchmod sets it exactly. O_NOFOLLOW makes a symbolic link at this path an error. The
        // descriptor serves only to create the file and is closed before the stream opens it.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 || ::fchmod(fd, 0600) != 0) {
            if (fd >= 0) ::close(fd);
            throw ruv::IOException(u"Cannot create " + file->path());
        }
        ::close(fd);
        Ref<OutputStream> fileStream = file->write(false);
        // On a restart std::cout already holds our own buffer, and taking that as previous would
        // chain the new log through the old one. The output saved at the first start is used
        // instead.
        std::streambuf* previous = a.buffer ? a.previous : std::cout.rdbuf();
        auto tee = ruv::make<TeeStream>(ruv::make<StreambufOutputStream>(previous),
                                        ruv::make<BufferedOutputStream>(fileStream));
        auto buffer = std::make_unique<TeeStreambuf>(tee);
        std::cout.flush();
        std::cout.rdbuf(buffer.get());
        if (a.buffer) {
            // The old target is closed only once std::cout points at the new buffer. A thread
            // still printing through the old one finds a live object.
            a.buffer->closeTarget();
            a.retired.push_back(std::move(a.buffer));
        }
        a.buffer = std::move(buffer);
        a.previous = previous;
        return true;
    } catch (...) {
        // The lock is still held here, so nothing the logger calls may enter SessionLog.
        Log::info(String(u"Velmoria"), u"Cannot create a log file!", std::current_exception());
        return false;
    }
}

void SessionLog::stop() {
    Active& a = active();
    std::lock_guard<std::mutex> g(a.lock);
    // Makes a second stop, or one without a start, harmless.
    if (!a.buffer) return;
    std::cout.flush();
    // Standard output is restored before the target closes, so new prints no longer head for the
    // file.
    std::cout.rdbuf(a.previous);
    a.buffer->closeTarget();
    a.retired.push_back(std::move(a.buffer));
    a.previous = nullptr;
}

// Stays true when writes to the file fail, since the buffer keeps those failures to itself.
bool SessionLog::isActive() {
    Active& a = active();
    std::lock_guard<std::mutex> g(a.lock);
    return a.buffer != nullptr;
}

}  // namespace velmoria::shell
