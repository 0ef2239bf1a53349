/*
 * Stores unsent events as separate files in one folder and reads them back for a later attempt.
 * The folder is the only index: counting, duplicate checks and listing ask the file system each
 * time, so no in-memory list can drift from it. add() derives the file name from the event id,
 * which lets discard() find the file again from the event alone. getEvents() takes one listing,
 * and DiskIterator then loads one event ahead, deleting files it cannot turn into an event.
 */
#include "app/reporting/buffer/DiskBuffer.h"

#include "app/reporting/event/PersistedEvent.h"
#include "app/reporting/util/ReportLog.h"
#include "engine/utils/lang/Throwable.h"

#include <atomic>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoria::reporting {

namespace {
const char* DISK_BUFFER_TAG = "DiskBuffer";
bool hasSuffix(const std::string& s, const std::string& suffix) {
    // The size test comes first because s.size() - suffix.size() is unsigned and would wrap for a
    // shorter name.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

bool EventFiles::makeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    // The loop runs one step past the end so that the last component is created too. For "/a/b" it
    // calls mkdir on "/a" and then on "/a/b"; the leading slash gives an empty prefix, which is
    // skipped.
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!partial.empty()) ::mkdir(partial.c_str(), 0700);
        }
        if (i < dir.size()) partial.push_back(dir[i]);
    }
    // mkdir results are ignored because it also fails for a parent that already exists. Only this
    // check decides, and it rejects a path that names a regular file.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EventFiles::writeAtomically(const std::string& path, const std::string& content) {
    static std::atomic<uint64_t> serial{0};
    // The process id and serial keep simultaneous writers of one path off each other's temporary
    // file. The name ends in something like ".tmp812-0", so it lacks the event suffix and a
    // leftover is neither counted nor read as an event.
    std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t off = 0;
    bool ok = true;
    while (off < content.size()) {
        ssize_t w = ::write(fd, content.data() + off, content.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
            break;
        }
        off += static_cast<size_t>(w);
    }
    // fsync comes before rename so that the final name does not appear ahead of its data. On the
    // next line close() stands left of && so that the descriptor is released even after an earlier
    // failure.
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

std::optional<std::string> EventFiles::readAll(const std::string& path, size_t maxBytes, bool* notFound) {
    if (notFound) *notFound = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (notFound) *notFound = errno == ENOENT;
        return std::nullopt;
    }
    std::string out;
    char buf[8192];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        // The limit is tested after each chunk, so at most 8192 bytes beyond maxBytes are held; a
        // file of exactly maxBytes is still accepted.
        if (out.size() > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return out;
}

std::vector<std::string> EventFiles::list(const std::string& dir) {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        out.push_back(name);
    }
    ::closedir(d);
    return out;
}

DiskBuffer::DiskBuffer(std::string bufferDir, int32_t maxEvents) : bufferDir_(std::move(bufferDir)), maxEvents_(maxEvents) {
    while (bufferDir_.size() > 1 && bufferDir_.back() == '/') bufferDir_.pop_back();
    std::string message = "Could not create or write to disk buffer dir: " + bufferDir_;
    if (!EventFiles::makeDirs(bufferDir_) || ::access(bufferDir_.c_str(), W_OK) != 0) {
        try {
            throw ruv::RuntimeError(ruv::String::fromUtf8(message));
        } catch (...) {
            throw ruv::RuntimeError(ruv::String::fromUtf8(message), std::current_exception());
        }
    }
    ReportLog::debug(DISK_BUFFER_TAG, std::to_string(getNumStoredEvents()) + " stored events found in dir: " + bufferDir_);
}

std::string DiskBuffer::fileOf(const Event& event) const {
    return bufferDir_ + "/" + event.getId().toString() + FILE_SUFFIX;
}

int32_t DiskBuffer::getNumStoredEvents() const {
    int32_t n = 0;
    for (const std::string& name : EventFiles::list(bufferDir_))
        if (hasSuffix(name, FILE_SUFFIX)) ++n;
    return n;
}

void DiskBuffer::add(const EventPtr& event) {
    // The count is a fresh directory listing. With maxEvents_ at 10 the tenth file is still
    // written and the eleventh event is refused; a limit of 0 refuses every event.
    if (getNumStoredEvents() >= maxEvents_) {
        ReportLog::warn(DISK_BUFFER_TAG, "Not adding Event because at least " + std::to_string(maxEvents_) +
                                 " events are already stored: " + event->getId().toString());
        return;
    }
    std::string path = fileOf(*event);
    if (::access(path.c_str(), F_OK) == 0) {
        ReportLog::trace(DISK_BUFFER_TAG, "Not adding Event to offline storage because it already exists: " + path);
        return;
    }
    ReportLog::debug(DISK_BUFFER_TAG, "Adding Event to offline storage: " + path);
    if (!EventFiles::writeAtomically(path, PersistedEvent::write(*event)))
        ReportLog::error(DISK_BUFFER_TAG, "Error writing Event to offline storage: " + event->getId().toString());
    ReportLog::debug(DISK_BUFFER_TAG, std::to_string(getNumStoredEvents()) + " stored events are now in dir: " + bufferDir_);
}

void DiskBuffer::discard(const Event& event) {
    std::string path = fileOf(event);
    if (::access(path.c_str(), F_OK) != 0) return;
    ReportLog::debug(DISK_BUFFER_TAG, "Discarding Event from offline storage: " + path);
    if (::unlink(path.c_str()) != 0) ReportLog::warn(DISK_BUFFER_TAG, "Failed to delete Event: " + path);
}

namespace {
class DiskIterator final : public Buffer::Iterator {
public:
    DiskIterator(std::string dir, std::vector<std::string> names) : dir_(std::move(dir)), names_(std::move(names)) {
        // Loading the first event here lets hasNext() be a plain pointer test.
        advance();
    }
    bool hasNext() override { return next_ != nullptr; }
    EventPtr next() override {
        if (!next_) throw ruv::NoSuchElementError(ruv::String(u"no more events"));
        EventPtr out = std::move(next_);
        advance();
        return out;
    }

private:
    void advance() {
        next_ = nullptr;
        while (!next_ && index_ < names_.size()) {
            const std::string& name = names_[index_++];
            if (!hasSuffix(name, DiskBuffer::FILE_SUFFIX)) continue;
            std::string path = dir_ + "/" + name;
            bool notFound = false;
            std::optional<std::string> text = EventFiles::readAll(path, PersistedEvent::MAX_BYTES, &notFound);
            if (!text) {
                // A file that vanished after the listing was taken, for instance because its event
                // was sent and discarded, is no error and needs no unlink.
                if (notFound) continue;
                ReportLog::error(DISK_BUFFER_TAG, "Error reading Event file: " + path);
            } else {
                std::string why;
                next_ = PersistedEvent::read(*text, &why);
                if (next_) break;
                ReportLog::error(DISK_BUFFER_TAG, "Error casting Object to Event: " + path + ": " + why);
            }
            // Reached for a file that was unreadable, larger than MAX_BYTES or not decodable;
            // removing it stops it from counting towards the limit. A good event has already left
            // the loop and keeps its file until discard().
            if (::unlink(path.c_str()) != 0) ReportLog::warn(DISK_BUFFER_TAG, "Failed to delete Event: " + path);
        }
    }
    std::string dir_;
    std::vector<std::string> names_;
    size_t index_ = 0;
    EventPtr next_;
};
}  // namespace

std::unique_ptr<Buffer::Iterator> DiskBuffer::getEvents() {
    return std::make_unique<DiskIterator>(bufferDir_, EventFiles::list(bufferDir_));
}

}  // namespace velmoria::reporting
