/*
 * Opens an archive and checks its whole directory in the constructor, then streams single entries
 * on demand. The constructor finds the end record, walks the central directory and compares each
 * entry with its local header and, where it has one, its data descriptor; read() relies on this
 * and takes offsets and sizes from the Entry without checking bounds again. Headers pass through
 * readAt and its window, while entry data goes straight through preadFully into buffers kept
 * between calls. Those buffers and the running count of inflated bytes belong to the object, so
 * one read has to finish before the next starts.
 */
#include "app/loader/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoria::loader {

namespace {

constexpr uint32_t LOCAL_SIG = 0x04034b50;
constexpr uint32_t CENTRAL_SIG = 0x02014b50;
constexpr uint32_t END_SIG = 0x06054b50;
constexpr uint32_t ZIP64_LOCATOR_SIG = 0x07064b50;
constexpr uint32_t DESCRIPTOR_SIG = 0x08074b50;
constexpr size_t END_SIZE = 22;
constexpr size_t CENTRAL_SIZE = 46;
constexpr size_t LOCAL_SIZE = 30;
constexpr uint16_t FLAG_ENCRYPTED = 0x0001;
constexpr uint16_t FLAG_DESCRIPTOR = 0x0008;
constexpr uint16_t FLAG_STRONG_ENCRYPTION = 0x0040;
constexpr uint16_t METHOD_STORED = 0;
constexpr uint16_t METHOD_DEFLATED = 8;
constexpr uint16_t METHOD_AES = 99;
constexpr uint16_t EXTRA_ZIP64 = 0x0001;
constexpr uint16_t MADE_BY_UNIX = 3;
constexpr uint32_t UNIX_TYPE_MASK = 0170000;
constexpr uint32_t UNIX_SYMLINK = 0120000;
constexpr size_t WINDOW = 256 * 1024;

uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Little-endian: the bytes 50 4b 03 04 give 0x04034b50, LOCAL_SIG. Each byte is widened to
// unsigned before its shift, since a top byte of 0x80 or more shifted by 24 would not fit a signed
// int.
uint32_t u32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The extra field is a chain of records: a two-byte id, a two-byte length, then that many bytes. A
// first record of length 5 moves i from 0 to 9; a tail too short for another id and length ends
// the walk.
bool hasZip64Extra(const unsigned char* extra, size_t n) {
    size_t i = 0;
    while (i + 4 <= n) {
        uint16_t id = u16(extra + i), len = u16(extra + i + 2);
        if (id == EXTRA_ZIP64) return true;
        i += 4 + len;
    }
    return false;
}

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& file, const UnzipLimits& limits)
    : path_(file), limits_(limits) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw ruv::IOException(ruv::String::fromUtf8(file.string() + " (" + std::strerror(errno) + ")"));
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw ruv::IOException(ruv::String::fromUtf8(file.string() + " (not a file)"));
    }
    fileSize_ = static_cast<uint64_t>(st.st_size);
    try {
        // The destructor does not run for a constructor that throws, so the descriptor has to be
        // closed here before the exception goes on.
        readDirectory();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

ZipArchive::~ZipArchive() {
    if (fd_ >= 0) ::close(fd_);
}

void ZipArchive::fail(const std::string& what) const {
    throw ZipException(ruv::String::fromUtf8(path_.filename().string() + ": " + what));
}

void ZipArchive::readAt(uint64_t offset, void* buf, size_t n) {
    // The subtraction cannot wrap, because the offset has just been found to lie within the file;
    // a sum of offset and n could.
    if (offset > fileSize_ || n > fileSize_ - offset) fail("truncated archive");
    if (n == 0) return;
    // Blocks over 64 KiB go straight to the caller's buffer. Smaller ones fit the window, which is
    // refilled to start at the requested offset.
    if (n > WINDOW / 4) {
        preadFully(offset, buf, n);
        return;
    }
    if (offset < windowOffset_ || offset + n > windowOffset_ + windowSize_) {
        window_.resize(WINDOW);
        windowSize_ = static_cast<size_t>(std::min<uint64_t>(WINDOW, fileSize_ - offset));
        windowOffset_ = offset;
        preadFully(offset, window_.data(), windowSize_);
    }
    std::memcpy(buf, window_.data() + (offset - windowOffset_), n);
}

void ZipArchive::preadFully(uint64_t offset, void* buf, size_t n) const {
    auto* p = static_cast<char*>(buf);
    // pread may return fewer bytes than asked, so it is repeated until n is used up. Zero before
    // that means the file ended earlier than its size said when it was opened.
    while (n > 0) {
        ssize_t r = ::pread(fd_, p, n, static_cast<off_t>(offset));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) throw ruv::IOException(ruv::String::fromUtf8(path_.string() + " (" + std::strerror(errno) + ")"));
        if (r == 0) fail("truncated archive");
        p += r;
        n -= static_cast<size_t>(r);
        offset += static_cast<uint64_t>(r);
    }
}

void ZipArchive::readDirectory() {
    // The end record is the last one whose comment reaches exactly to the end of the file.
    if (fileSize_ < END_SIZE) fail("not a ZIP archive");
    // The record's 22 bytes plus the longest comment a 16-bit length can state, so at most 65557
    // bytes.
    size_t tail = static_cast<size_t>(std::min<uint64_t>(fileSize_, END_SIZE + 0xffff));
    std::vector<unsigned char> buf(tail);
    readAt(fileSize_ - tail, buf.data(), tail);
    int64_t at = -1;
    // Runs backwards from the last place a record fits, and i-- > 0 still lets index 0 be tried
    // without wrapping in the body. With a 5-byte comment the match is at tail - 27.
    for (size_t i = tail - END_SIZE + 1; i-- > 0;) {
        if (u32(&buf[i]) == END_SIG && i + END_SIZE + u16(&buf[i + 20]) == tail) {
            at = static_cast<int64_t>(i);
            break;
        }
    }
    if (at < 0) fail("not a ZIP archive");
    const unsigned char* end = &buf[static_cast<size_t>(at)];
    uint64_t endOffset = fileSize_ - tail + static_cast<uint64_t>(at);
    // A zip64 locator is 20 bytes long and stands right before the end record.
    if (endOffset >= 20) {
        unsigned char loc[4];
        readAt(endOffset - 20, loc, 4);
        if (u32(loc) == ZIP64_LOCATOR_SIG) fail("zip64 archives are not supported");
    }
    uint16_t disk = u16(end + 4), cdDisk = u16(end + 6), diskEntries = u16(end + 8), total = u16(end + 10);
    uint32_t cdSize = u32(end + 12), cdOffset = u32(end + 16);
    if (total == 0xffff || cdSize == 0xffffffff || cdOffset == 0xffffffff) fail("zip64 archives are not supported");
    if (disk != 0 || cdDisk != 0 || diskEntries != total) fail("spanned archives are not supported");
    if (static_cast<uint64_t>(cdOffset) + cdSize > endOffset) fail("central directory out of bounds");
    if (total > limits_.maxEntries)
        throw SecurityError(ruv::String::fromUtf8("Too many entries in " + path_.filename().string() + ": " +
                                                  std::to_string(total)));
    // Set before the entries are walked: checkLocalHeader and checkDescriptor use it as the end of
    // the region that entry data may occupy.
    directoryOffset_ = cdOffset;

    std::vector<unsigned char> cd(cdSize);
    readAt(cdOffset, cd.data(), cdSize);
    size_t pos = 0;
    int64_t declared = 0;
    entries_.reserve(total);
    for (uint32_t k = 0; k < total; ++k) {
        if (pos + CENTRAL_SIZE > cd.size() || u32(&cd[pos]) != CENTRAL_SIG) fail("bad central directory");
        const unsigned char* h = &cd[pos];
        uint16_t madeBy = u16(h + 4), flags = u16(h + 8), method = u16(h + 10);
        uint32_t crc = u32(h + 16), csize = u32(h + 20), usize = u32(h + 24);
        uint16_t nameLen = u16(h + 28), extraLen = u16(h + 30), commentLen = u16(h + 32), startDisk = u16(h + 34);
        uint32_t external = u32(h + 38), local = u32(h + 42);
        if (pos + CENTRAL_SIZE + nameLen + extraLen + commentLen > cd.size()) fail("bad central directory");
        Entry e;
        e.name.assign(reinterpret_cast<const char*>(h + CENTRAL_SIZE), nameLen);
        const unsigned char* extra = h + CENTRAL_SIZE + nameLen;
        pos += CENTRAL_SIZE + nameLen + extraLen + commentLen;

        if ((flags & (FLAG_ENCRYPTED | FLAG_STRONG_ENCRYPTION)) || method == METHOD_AES)
            fail("encrypted entries are not supported: " + e.name);
        if (csize == 0xffffffff || usize == 0xffffffff || local == 0xffffffff || startDisk == 0xffff ||
            hasZip64Extra(extra, extraLen))
            fail("zip64 entries are not supported: " + e.name);
        if (method != METHOD_STORED && method != METHOD_DEFLATED)
            fail("unsupported compression method " + std::to_string(method) + ": " + e.name);
        // For entries made on Unix the upper 16 bits of the external attributes are the file mode:
        // 0xA1FF0000 gives 0120777, whose type bits are 0120000, a link.
        if ((madeBy >> 8) == MADE_BY_UNIX && ((external >> 16) & UNIX_TYPE_MASK) == UNIX_SYMLINK)
            throw SecurityError(ruv::String::fromUtf8("Symbolic link entries are not allowed: " + e.name));
        if (e.name.empty() || e.name.find('\0') != std::string::npos) fail("bad entry name");
        e.directory = e.name.back() == '/';
        e.method = method;
        e.flags = flags;
        e.crc = crc;
        e.compressedSize = csize;
        e.size = usize;
        e.localOffset = local;
        if (method == METHOD_STORED && csize != usize) fail("stored entry with two sizes: " + e.name);
        // With the default limits, 1000 compressed bytes may declare up to 200 * 1000 + 1048576 =
        // 1248576. This judges only the declared size; read() holds the data to it.
        if (static_cast<int64_t>(usize) > limits_.maxRatio * static_cast<int64_t>(csize) + limits_.ratioAllowance)
            throw SecurityError(ruv::String::fromUtf8("Entry inflates too far: " + e.name));
        declared += usize;
        if (declared > limits_.maxTotalBytes)
            throw SecurityError(ruv::String::fromUtf8("Archive inflates past " + std::to_string(limits_.maxTotalBytes) +
                                                      " bytes: " + path_.filename().string()));
        checkLocalHeader(e);
        entries_.push_back(std::move(e));
    }
}

void ZipArchive::checkLocalHeader(Entry& e) {
    unsigned char h[LOCAL_SIZE];
    if (e.localOffset + LOCAL_SIZE > directoryOffset_) fail("local header out of bounds: " + e.name);
    readAt(e.localOffset, h, LOCAL_SIZE);
    if (u32(h) != LOCAL_SIG) fail("bad local header: " + e.name);
    uint16_t flags = u16(h + 6), method = u16(h + 8), nameLen = u16(h + 26), extraLen = u16(h + 28);
    std::string name(nameLen, '\0');
    readAt(e.localOffset + LOCAL_SIZE, name.data(), nameLen);
    if (name != e.name || method != e.method || (flags & FLAG_ENCRYPTED) != (e.flags & FLAG_ENCRYPTED) ||
        (flags & FLAG_DESCRIPTOR) != (e.flags & FLAG_DESCRIPTOR))
        fail("local header disagrees with the central directory: " + e.name);
    // With the descriptor flag set, the real CRC and sizes follow the data, so these header fields
    // are left alone and checkDescriptor compares the later copy.
    if (!(flags & FLAG_DESCRIPTOR) && (u32(h + 14) != e.crc || u32(h + 18) != e.compressedSize || u32(h + 22) != e.size))
        fail("local header disagrees with the central directory: " + e.name);
    std::vector<unsigned char> extra(extraLen);
    readAt(e.localOffset + LOCAL_SIZE + nameLen, extra.data(), extraLen);
    if (hasZip64Extra(extra.data(), extraLen)) fail("zip64 entries are not supported: " + e.name);
    e.dataOffset = e.localOffset + LOCAL_SIZE + nameLen + extraLen;
    if (e.dataOffset + e.compressedSize > directoryOffset_) fail("entry data out of bounds: " + e.name);
    if (e.flags & FLAG_DESCRIPTOR) checkDescriptor(e);
}

void ZipArchive::checkDescriptor(const Entry& e) {
    // crc, sizes; the signature before them is optional.
    unsigned char d[16];
    uint64_t at = e.dataOffset + e.compressedSize;
    // Cannot underflow: checkLocalHeader has already placed the end of the data at or before the
    // directory.
    size_t n = static_cast<size_t>(std::min<uint64_t>(16, directoryOffset_ - at));
    if (n < 12) fail("data descriptor missing: " + e.name);
    readAt(at, d, n);
    const unsigned char* p = d;
    if (n == 16 && u32(d) == DESCRIPTOR_SIG) p = d + 4;
    if (u32(p) != e.crc || u32(p + 4) != e.compressedSize || u32(p + 8) != e.size)
        fail("data descriptor disagrees with the central directory: " + e.name);
}

// The sink gets its blocks before the final size and CRC tests, so what it received counts as
// verified only once read() returns. Each span points into a shared buffer that the next block
// overwrites.
void ZipArchive::read(const Entry& e, const std::function<void(std::span<const char>)>& sink) {
    uint64_t left = e.compressedSize;
    uint64_t offset = e.dataOffset;
    uint64_t produced = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    auto emit = [&](const char* p, size_t n) {
        // Counted before the block is handed on, so a block that passes a limit does not reach the
        // sink. inflated_ is not reset between calls: an entry read twice counts twice.
        produced += n;
        inflated_ += static_cast<int64_t>(n);
        if (produced > e.size) fail("entry inflates past its size: " + e.name);
        if (inflated_ > limits_.maxTotalBytes)
            throw SecurityError(ruv::String::fromUtf8("Archive inflates past " + std::to_string(limits_.maxTotalBytes) +
                                                      " bytes: " + path_.filename().string()));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(p), static_cast<uInt>(n));
        sink({p, n});
    };
    // Buffers grow to the largest entry seen, at most BLOCK.
    auto input = [&](uint64_t want) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(want, BLOCK));
        if (in_.size() < n) in_.resize(n);
        preadFully(offset, in_.data(), n);
        offset += n;
        left -= n;
        return n;
    };
    if (e.method == METHOD_STORED) {
        while (left > 0) {
            size_t n = input(left);
            emit(in_.data(), n);
        }
    } else {
        // One byte more than declared, so a lying entry shows itself in its first block.
        size_t outSize = static_cast<size_t>(std::min<uint64_t>(e.size + 1, BLOCK));
        // The buffer may be longer after an earlier entry, so outSize, not out_.size(), is what
        // inflate is given to fill.
        if (out_.size() < outSize) out_.resize(outSize);
        z_stream zs{};
        // Negative window bits select raw deflate, as ZIP data carries no zlib header or trailer.
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) fail("inflate unavailable");
        // Releases inflate's state on each way out, exceptions from the sink included.
        struct End {
            z_stream* z;
            ~End() { inflateEnd(z); }
        } guard{&zs};
        int rc = Z_OK;
        while (rc != Z_STREAM_END) {
            if (zs.avail_in == 0) {
                if (left == 0) fail("truncated deflate data: " + e.name);
                size_t n = input(left);
                zs.next_in = reinterpret_cast<Bytef*>(in_.data());
                zs.avail_in = static_cast<uInt>(n);
            }
            zs.next_out = reinterpret_cast<Bytef*>(out_.data());
            zs.avail_out = static_cast<uInt>(outSize);
            rc = inflate(&zs, Z_NO_FLUSH);
            // Z_BUF_ERROR with the input used up is not corruption: inflate could make no progress
            // without more, and the next round refills it.
            if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && zs.avail_in == 0))
                fail("bad deflate data: " + e.name);
            size_t n = outSize - zs.avail_out;
            if (n > 0) emit(out_.data(), n);
        }
    }
    if (produced != e.size) fail("entry size mismatch: " + e.name);
    if (static_cast<uint32_t>(crc) != e.crc) fail("CRC mismatch: " + e.name);
}

}  // namespace velmoria::loader
