/*
 * Turns the raw bytes of an SQLite file into pages, cells and decoded records, checking sizes and
 * offsets before it uses them. The constructor settles page size, usable size and page count, on
 * which the later calculations rest. From there btreePage checks a page's header and cell offsets,
 * the cell methods read a cell of that page, payload joins its overflow pages, and decodeRecord
 * splits the bytes into values. A failed check gives an empty result and no exception, so a caller
 * can go on with the next cell or page.
 */
#include "app/model/db/PageReader.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoria::model::db {

namespace {

// Integers in the file are big-endian, whatever the byte order of the host.
uint32_t pageU16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t pageU32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Bytes taken by the varint at p, 0 when `end` comes first.
size_t pageVarint(const uint8_t* p, const uint8_t* end, uint64_t& v) {
    v = 0;
    // Seven bits come from a byte, and its high bit says that more follow: 0x81 0x01 gives (1 <<
    // 7) | 1 = 129 and a length of 2. A ninth byte gives all its eight bits, which completes 64.
    for (size_t i = 0; i < 8; ++i) {
        if (p + i >= end) return 0;
        v = (v << 7) | (p[i] & 0x7fu);
        if (!(p[i] & 0x80u)) return i + 1;
    }
    if (p + 8 >= end) return 0;
    v = (v << 8) | p[8];
    return 9;
}

// Content size of a serial type; none for the reserved ones.
std::optional<uint64_t> pageSerialSize(uint64_t type) {
    // Indexed by serial type: 5 takes 6 bytes, 6 and 7 take 8, and the constants 8 and 9 take
    // none. From 12 on the size is in the type itself, so 18 is a blob of 3 bytes and 19 a text of
    // 3 bytes.
    static constexpr uint8_t FIXED[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return FIXED[type];
    if (type < 12) return std::nullopt;
    return (type - 12) / 2;
}

int64_t pageSignedInt(const uint8_t* p, size_t n) {
    // Starts with all ones for a negative number, so the shifts leave the sign extended: the bytes
    // 0xFF 0xFE give -2. n must be at least 1, as p[0] is read first.
    uint64_t v = (p[0] & 0x80u) ? ~uint64_t(0) : 0;
    for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
}

constexpr uint32_t PAGE_LOCK_BYTE_OFFSET = 1073741824u;
constexpr char PAGE_MAGIC[] = "SQLite format 3";

}  // namespace

// ---- sources

FilePageSource::FilePageSource(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = static_cast<uint64_t>(st.st_size);
}

FilePageSource::~FilePageSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool FilePageSource::read(uint64_t offset, void* out, size_t n) const {
    // The offset is compared first, so size_ - offset cannot wrap below zero. A file that failed
    // to open has fd_ -1 and is refused here.
    if (fd_ < 0 || offset > size_ || n > size_ - offset) return false;
    auto* to = static_cast<uint8_t*>(out);
    // pread may give fewer bytes than asked, so the rest is asked for again. On false, out may
    // already be partly filled.
    while (n > 0) {
        ssize_t got = ::pread(fd_, to, n, static_cast<off_t>(offset));
        if (got <= 0) return false;
        to += got;
        offset += static_cast<uint64_t>(got);
        n -= static_cast<size_t>(got);
    }
    return true;
}

bool MemoryPageSource::read(uint64_t offset, void* out, size_t n) const {
    if (offset > size_ || n > size_ - offset) return false;
    if (n) std::memcpy(out, data_ + offset, n);
    return true;
}

// ---- the file

PageReader::PageReader(const PageSource& source) : source_(source) {
    uint8_t h[100];
    if (source_.read(0, h, sizeof h) && std::memcmp(h, PAGE_MAGIC, sizeof PAGE_MAGIC) == 0) {
        uint32_t size = pageU16(h + 16);
        // 65536 does not fit into the header's two bytes, so the file stores 1 for it.
        if (size == 1) size = 65536;
        const bool power = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
        // Byte 20 is the space reserved at the end of a page. With size at least 512 the
        // subtraction stays positive, and 480 is the smallest usable size the format allows.
        if (power && size - h[20] >= 480) {
            headerReadable_ = true;
            pageSize_ = size;
            usable_ = size - h[20];
            // Valid only when the change counter matches the version-valid-for number.
            if (pageU32(h + 24) == pageU32(h + 92)) headerPages_ = pageU32(h + 28);
            ptrmapRoot_ = pageU32(h + 52);
            const uint32_t encoding = pageU32(h + 56);
            encoding_ = encoding >= 1 && encoding <= 3 ? static_cast<int>(encoding) : 1;
        }
    }
    if (!headerReadable_) guessPageSize();
    // A partial page at the end is not counted. The cap keeps a 32-bit counter in a loop up to
    // pageCount_ from wrapping.
    pageCount_ = static_cast<uint32_t>(std::min<uint64_t>(source_.size() / pageSize_, 0xfffffffeu));
}

void PageReader::guessPageSize() {
    // Pages after the first, up to a bound: enough to tell, bounded in cost.
    constexpr uint32_t SAMPLE = 4096;
    uint32_t best = 0, bestSize = 4096;
    for (uint32_t size = 512; size <= 65536; size *= 2) {
        // btreePage works from these members, so a trial size has to be set in them and the winner
        // put back after the loop.
        pageSize_ = usable_ = size;
        pageCount_ = static_cast<uint32_t>(std::min<uint64_t>(source_.size() / size, 0xfffffffeu));
        uint32_t found = 0;
        for (uint32_t n = 2; n <= pageCount_ && n < SAMPLE; ++n)
            if (btreePage(n)) ++found;
        // On a tie 4096 wins; between other sizes the smaller one, tried first, stays.
        if (found > best || (found == best && size == 4096)) {
            best = found;
            bestSize = size;
        }
    }
    pageSize_ = usable_ = bestSize;
    if (best == 0) pageSize_ = usable_ = 4096;
}

bool PageReader::readPage(uint32_t number, std::vector<uint8_t>& out) const {
    if (number == 0 || number > pageCount_) return false;
    out.resize(pageSize_);
    return source_.read(uint64_t(number - 1) * pageSize_, out.data(), pageSize_);
}

bool PageReader::isSpecialPage(uint32_t number) const noexcept {
    if (number == 0) return true;
    if (uint64_t(number - 1) * pageSize_ == PAGE_LOCK_BYTE_OFFSET) return true;
    if (ptrmapRoot_ == 0 || number < 2) return false;
    // Page 2 and every (usable / 5 + 1)-th page after it; one page later where the lock
    // byte page takes its place.
    const uint32_t span = usable_ / 5 + 1;
    // With pages of 4096 bytes this is 1073741824 / 4096 + 1 = 262145, and with all bytes usable
    // span is 820, which puts pointer maps at pages 2, 822, 1642 and so on.
    const uint32_t lockPage = PAGE_LOCK_BYTE_OFFSET / pageSize_ + 1;
    auto isMap = [&](uint32_t n) { return n >= 2 && (n - 2) % span == 0; };
    if (isMap(number)) return number != lockPage;
    return number == lockPage + 1 && isMap(lockPage);
}

std::optional<PageReader::Page> PageReader::btreePage(uint32_t number) const {
    std::vector<uint8_t> bytes;
    if (isSpecialPage(number) || !readPage(number, bytes)) return std::nullopt;
    return parsePage(number, std::move(bytes), usable_);
}

std::optional<PageReader::Page> PageReader::parsePage(uint32_t number, std::vector<uint8_t> bytes,
                                                      uint32_t usable) const {
    // Page 1 begins with the 100-byte file header. Cell offsets still count from the start of the
    // page, so they are used without base.
    const uint32_t base = number == 1 ? 100 : 0;
    const uint8_t* p = bytes.data() + base;
    const uint8_t type = p[0];
    if (type != INDEX_INTERIOR && type != TABLE_INTERIOR && type != INDEX_LEAF && type != TABLE_LEAF)
        return std::nullopt;
    const bool interior = type == INDEX_INTERIOR || type == TABLE_INTERIOR;
    const uint32_t header = interior ? 12 : 8;
    const uint32_t count = pageU16(p + 3);
    uint32_t content = pageU16(p + 5);
    // A stored 0 means 65536, which passes the check below only when the usable size is that
    // large.
    if (content == 0) content = 65536;
    const uint32_t pointersEnd = base + header + 2 * count;
    if (pointersEnd > usable || content > usable || content < pointersEnd) return std::nullopt;
    // A freeblock chain that leaves the content area is a damaged page.
    if (uint32_t free = pageU16(p + 1); free != 0 && (free < content || free + 4 > usable)) return std::nullopt;
    Page page;
    page.number = number;
    page.kind = static_cast<PageKind>(type);
    if (interior) {
        page.rightChild = pageU32(p + 8);
        if (page.rightChild == 0 || page.rightChild > pageCount_) return std::nullopt;
    }
    page.cells.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = pageU16(bytes.data() + base + header + 2 * i);
        // Four bytes must follow the offset: tableInteriorCell and indexRecord read a child page
        // number there without a check of their own.
        if (at < content || at + 4 > usable) return std::nullopt;
        page.cells.push_back(at);
    }
    page.bytes = std::move(bytes);
    // Cuts off the reserved space, so bytes.size() equals the usable size and serves as the end
    // for the cell readers.
    page.bytes.resize(usable);
    return page;
}

std::optional<std::vector<uint8_t>> PageReader::payload(const Page& page, size_t at, uint64_t size,
                                                        bool table) const {
    const uint64_t u = usable_;
    const uint64_t maxLocal = table ? u - 35 : ((u - 12) * 64 / 255) - 23;
    const uint64_t minLocal = ((u - 12) * 32 / 255) - 23;
    uint64_t local = size;
    // With 4096 usable bytes a table cell keeps up to 4061 bytes local. A payload of 5000 gives k
    // = 489 + 4511 % 4092 = 908, so 908 bytes stay and the other 4092 fill one overflow page
    // exactly. When k is above maxLocal, the minimum stays local instead.
    if (size > maxLocal) {
        const uint64_t k = minLocal + ((size - minLocal) % (u - 4));
        local = k <= maxLocal ? k : minLocal;
    }
    const size_t end = page.bytes.size();
    if (at > end || local > end - at) return std::nullopt;
    // A payload larger than the rest of the file can hold is a damaged size.
    if (size > local && (size - local) / (u - 4) + 1 > pageCount_) return std::nullopt;
    std::vector<uint8_t> out(page.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             page.bytes.begin() + static_cast<std::ptrdiff_t>(at + local));
    if (size == local) return out;
    if (end - at - local < 4) return std::nullopt;
    uint32_t next = pageU32(page.bytes.data() + at + local);
    std::vector<uint8_t> overflow;
    out.reserve(static_cast<size_t>(size));
    // A round adds at least one byte, so a chain that loops back still ends once size is reached.
    // The first four bytes of an overflow page name the next one.
    while (out.size() < size) {
        if (next < 2 || next > pageCount_ || isSpecialPage(next) || !readPage(next, overflow)) return std::nullopt;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(u - 4, size - out.size()));
        out.insert(out.end(), overflow.begin() + 4, overflow.begin() + 4 + static_cast<std::ptrdiff_t>(take));
        next = pageU32(overflow.data());
    }
    return out;
}

std::optional<StoredRow> PageReader::tableLeafRow(const Page& page, size_t cell) const {
    if (page.kind != TABLE_LEAF || cell >= page.cells.size()) return std::nullopt;
    const uint8_t* start = page.bytes.data() + page.cells[cell];
    const uint8_t* end = page.bytes.data() + page.bytes.size();
    uint64_t size = 0, rowid = 0;
    const size_t a = pageVarint(start, end, size);
    if (!a) return std::nullopt;
    const size_t b = pageVarint(start + a, end, rowid);
    if (!b || size > 0x7fffffffu) return std::nullopt;
    // The payload starts after both varints, its size and the rowid.
    auto bytes = payload(page, page.cells[cell] + a + b, size, true);
    if (!bytes) return std::nullopt;
    auto values = decodeRecord(bytes->data(), bytes->size());
    if (!values) return std::nullopt;
    return StoredRow{static_cast<int64_t>(rowid), std::move(*values)};
}

std::optional<std::pair<uint32_t, int64_t>> PageReader::tableInteriorCell(const Page& page, size_t cell) const {
    if (page.kind != TABLE_INTERIOR || cell >= page.cells.size()) return std::nullopt;
    const uint8_t* p = page.bytes.data() + page.cells[cell];
    const uint8_t* end = page.bytes.data() + page.bytes.size();
    const uint32_t child = pageU32(p);
    uint64_t key = 0;
    if (child == 0 || child > pageCount_ || !pageVarint(p + 4, end, key)) return std::nullopt;
    return std::make_pair(child, static_cast<int64_t>(key));
}

std::optional<std::vector<StoredValue>> PageReader::indexRecord(const Page& page, size_t cell,
                                                                uint32_t* leftChild) const {
    if ((page.kind != INDEX_LEAF && page.kind != INDEX_INTERIOR) || cell >= page.cells.size()) return std::nullopt;
    size_t at = page.cells[cell];
    if (page.kind == INDEX_INTERIOR) {
        const uint32_t child = pageU32(page.bytes.data() + at);
        if (child == 0 || child > pageCount_) return std::nullopt;
        // Set before the record is read, so a caller can still go down to the child when the
        // record itself cannot be decoded.
        if (leftChild) *leftChild = child;
        at += 4;
    }
    const uint8_t* end = page.bytes.data() + page.bytes.size();
    uint64_t size = 0;
    // After the four bytes of the child number, at may stand at the page's end.
    const size_t a = at < page.bytes.size() ? pageVarint(page.bytes.data() + at, end, size) : 0;
    if (!a || size > 0x7fffffffu) return std::nullopt;
    auto bytes = payload(page, at + a, size, false);
    if (!bytes) return std::nullopt;
    return decodeRecord(bytes->data(), bytes->size());
}

std::vector<uint32_t> PageReader::freelistPages(bool& complete) const {
    std::vector<uint32_t> out;
    complete = true;
    uint8_t h[40];
    if (!headerReadable_ || !source_.read(0, h, sizeof h)) {
        complete = false;
        return out;
    }
    std::vector<uint8_t> seen(size_t(pageCount_) + 1, 0);
    std::vector<uint8_t> trunk;
    // A trunk page holds the next trunk's number, a leaf count and then the leaf numbers: 4096
    // usable bytes leave room for 1022.
    const uint32_t perTrunk = usable_ / 4 - 2;
    for (uint32_t t = pageU32(h + 32); t != 0;) {
        // seen ends a chain of trunks that leads back to itself. A bad leaf number below costs
        // that leaf alone, while a bad trunk ends the list.
        if (t > pageCount_ || seen[t] || !readPage(t, trunk)) {
            complete = false;
            break;
        }
        seen[t] = 1;
        out.push_back(t);
        const uint32_t leaves = pageU32(trunk.data() + 4);
        if (leaves > perTrunk) {
            complete = false;
            break;
        }
        for (uint32_t i = 0; i < leaves; ++i) {
            const uint32_t leaf = pageU32(trunk.data() + 8 + 4 * i);
            if (leaf == 0 || leaf > pageCount_ || seen[leaf]) {
                complete = false;
                continue;
            }
            seen[leaf] = 1;
            out.push_back(leaf);
        }
        t = pageU32(trunk.data());
    }
    return out;
}

std::optional<std::vector<StoredValue>> PageReader::decodeRecord(const uint8_t* data, size_t size) {
    const uint8_t* end = data + size;
    uint64_t headerSize = 0;
    const size_t a = pageVarint(data, end, headerSize);
    // The header size counts its own varint too, so it cannot be smaller than a.
    if (!a || headerSize < a || headerSize > size) return std::nullopt;
    std::vector<uint64_t> types;
    for (size_t at = a; at < headerSize;) {
        uint64_t type = 0;
        // Bounded by the header's end, so that a type cannot run on into the values.
        const size_t n = pageVarint(data + at, data + headerSize, type);
        if (!n || types.size() >= static_cast<size_t>(MAX_COLUMNS)) return std::nullopt;
        types.push_back(type);
        at += n;
    }
    std::vector<StoredValue> values(types.size());
    uint64_t at = headerSize;
    for (size_t i = 0; i < types.size(); ++i) {
        const auto length = pageSerialSize(types[i]);
        // at does not pass size, because a length is checked before it is added, so the
        // subtraction cannot wrap. Bytes left after the last value are ignored.
        if (!length || *length > size - at) return std::nullopt;
        const uint8_t* p = data + at;
        const size_t n = static_cast<size_t>(*length);
        StoredValue& v = values[i];
        const uint64_t type = types[i];
        if (type == 0) {
            v.kind = StoredValue::Kind::NUL;
        } else if (type <= 6) {
            v.kind = StoredValue::Kind::INTEGER;
            v.integer = pageSignedInt(p, n);
        } else if (type == 7) {
            v.kind = StoredValue::Kind::REAL;
            const uint64_t bits = static_cast<uint64_t>(pageSignedInt(p, 8));
            // Copies the bit pattern; a cast would convert the number instead.
            std::memcpy(&v.real, &bits, sizeof bits);
        } else if (type == 8 || type == 9) {
            v.kind = StoredValue::Kind::INTEGER;
            v.integer = type == 9;
        } else {
            v.kind = type % 2 ? StoredValue::Kind::TEXT : StoredValue::Kind::BLOB;
            v.bytes.assign(reinterpret_cast<const char*>(p), n);
        }
        at += n;
    }
    return values;
}

}  // namespace velmoria::model::db
