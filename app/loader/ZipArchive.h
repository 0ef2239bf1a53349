#pragma once
// A reader of the ZIP archives the asset packs come in: the entry list from the
// central directory, each local header checked against it, stored and deflated
// entries (data descriptors too) with their CRC-32. Encryption, zip64, spanned
// archives and other methods are refused with a ZipException. Inflated bytes are
// counted as they come out, so an archive that lies about its sizes cannot write
// more than its limits.

#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace velmoria::loader {

// A malformed or unsupported archive.
class ZipException : public ruv::IOException {
public:
    using IOException::IOException;
};
// An archive that would write outside its folder or past its limits.
class SecurityError : public ruv::RuntimeError {
public:
    using RuntimeError::RuntimeError;
};
// A folder that cannot be made.
class FileNotFoundException : public ruv::IOException {
public:
    using IOException::IOException;
};
// An unpacking its caller stopped before the archive's end.
class UnzipStopped : public ruv::IOException {
public:
    using IOException::IOException;
};

struct UnzipLimits {
    // Bytes inflated from the whole archive, counted as they come out.
    int64_t maxTotalBytes = 230686720;  // 220 MiB
    int32_t maxEntries = 30000;
    // An entry may inflate to at most this many times its compressed size plus the
    // allowance (packs hold PNG and MP3: they hardly compress at all).
    int64_t maxRatio = 200;
    int64_t ratioAllowance = 1 << 20;
};

class ZipArchive {
public:
    // Large blocks: a pack's small entries come out in one block each.
    static constexpr size_t BLOCK = 1 << 20;

    struct Entry {
        std::string name;  // as stored, UTF-8, '/' separated
        bool directory = false;
        uint16_t method = 0;
        uint16_t flags = 0;
        uint32_t crc = 0;
        uint64_t compressedSize = 0;
        uint64_t size = 0;
        uint64_t localOffset = 0;
        uint64_t dataOffset = 0;  // first byte of the data, after the local header
    };

    // Reads and checks the whole directory; throws IOException/ZipException/SecurityError.
    ZipArchive(const std::filesystem::path& file, const UnzipLimits& limits);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<Entry>& entries() const noexcept { return entries_; }

    // Streams the entry's inflated bytes to `sink` in blocks of up to BLOCK bytes and
    // checks size and CRC-32 at the end.
    void read(const Entry& entry, const std::function<void(std::span<const char>)>& sink);

    // Bytes inflated so far by read().
    int64_t inflatedBytes() const noexcept { return inflated_; }

private:
    void readDirectory();
    void checkLocalHeader(Entry& e);
    void checkDescriptor(const Entry& e);
    void readAt(uint64_t offset, void* buf, size_t n);
    void preadFully(uint64_t offset, void* buf, size_t n) const;
    [[noreturn]] void fail(const std::string& what) const;

    std::filesystem::path path_;
    UnzipLimits limits_;
    int fd_ = -1;
    uint64_t fileSize_ = 0;
    uint64_t directoryOffset_ = 0;
    int64_t inflated_ = 0;
    std::vector<Entry> entries_;
    // Headers are small and in file order: they are served from a window of the
    // file read ahead in one call.
    std::vector<unsigned char> window_;
    uint64_t windowOffset_ = 0;
    size_t windowSize_ = 0;
    std::vector<char> in_;
    std::vector<char> out_;
};

}  // namespace velmoria::loader
