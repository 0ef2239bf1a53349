#pragma once
// Reads an SQLite database file the way its file format is documented, without SQLite:
// the header, b-tree pages and their cells, overflow chains, the freelist and records.
// Every length, offset and page number is checked against the page and the file, so a
// damaged file yields fewer rows, never a fault or an endless walk. The mend of a
// damaged database (Salvage) reads with it where SQLite's own reading stops at the
// first damaged page.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmoria::model::db {

// The bytes of a file.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual uint64_t size() const = 0;
    // Reads n bytes at offset; false when the file ends first.
    virtual bool read(uint64_t offset, void* out, size_t n) const = 0;
};

class FilePageSource : public PageSource {
public:
    explicit FilePageSource(const std::string& path);
    ~FilePageSource() override;
    FilePageSource(const FilePageSource&) = delete;
    FilePageSource& operator=(const FilePageSource&) = delete;
    bool isOpen() const noexcept { return fd_ >= 0; }
    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, void* out, size_t n) const override;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

class MemoryPageSource : public PageSource {
public:
    MemoryPageSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint64_t size() const override { return size_; }
    bool read(uint64_t offset, void* out, size_t n) const override;

private:
    const uint8_t* data_;
    size_t size_;
};

// One value of a record as stored.
struct StoredValue {
    enum class Kind : uint8_t { NUL, INTEGER, REAL, TEXT, BLOB };
    Kind kind = Kind::NUL;
    int64_t integer = 0;
    double real = 0;
    // TEXT in the file's encoding, or the BLOB.
    std::string bytes;
};

struct StoredRow {
    int64_t rowid = 0;
    std::vector<StoredValue> values;
};

// Rowids lo < rowid <= hi; the ends of the key space stand for no bound.
struct RowidRange {
    static constexpr int64_t LOWEST = std::numeric_limits<int64_t>::min();
    static constexpr int64_t HIGHEST = std::numeric_limits<int64_t>::max();
    int64_t lo = LOWEST, hi = HIGHEST;
    bool contains(int64_t rowid) const noexcept { return rowid > lo && rowid <= hi; }
};

class PageReader {
public:
    enum PageKind : uint8_t { INDEX_INTERIOR = 2, TABLE_INTERIOR = 5, INDEX_LEAF = 10, TABLE_LEAF = 13 };
    // Deeper trees are taken for loops (SQLite's own limit).
    static constexpr int MAX_DEPTH = 20;
    static constexpr int MAX_COLUMNS = 2000;

    explicit PageReader(const PageSource& source);

    // The header's magic, page size and reserved space are sound; otherwise the page size
    // is the one under which most pages read as b-tree pages (none: no pages at all).
    bool headerReadable() const noexcept { return headerReadable_; }
    uint32_t pageSize() const noexcept { return pageSize_; }
    uint32_t usableSize() const noexcept { return usable_; }
    // Whole pages in the file, and what the header says (0 when it cannot tell).
    uint32_t pageCount() const noexcept { return pageCount_; }
    uint32_t headerPageCount() const noexcept { return headerPages_; }
    // 1 UTF-8, 2 UTF-16le, 3 UTF-16be.
    int textEncoding() const noexcept { return encoding_; }

    // The page's bytes; false beyond the file.
    bool readPage(uint32_t number, std::vector<uint8_t>& out) const;

    struct Page {
        uint32_t number = 0;
        PageKind kind = TABLE_LEAF;
        uint32_t rightChild = 0;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> cells;  // offsets into bytes
        bool isLeaf() const noexcept { return kind == TABLE_LEAF || kind == INDEX_LEAF; }
        bool isTable() const noexcept { return kind == TABLE_LEAF || kind == TABLE_INTERIOR; }
    };
    // The page as a b-tree page when its header and cell pointers hold together.
    std::optional<Page> btreePage(uint32_t number) const;

    // A table leaf cell: its rowid and record; none when the cell, its overflow chain or
    // its record cannot be read.
    std::optional<StoredRow> tableLeafRow(const Page& page, size_t cell) const;
    // A table interior cell: left child and key.
    std::optional<std::pair<uint32_t, int64_t>> tableInteriorCell(const Page& page, size_t cell) const;
    // An index cell's record (leaf or interior); the left child of an interior one.
    std::optional<std::vector<StoredValue>> indexRecord(const Page& page, size_t cell, uint32_t* leftChild) const;

    // The freelist's trunk and leaf pages; complete false when a trunk could not be read.
    std::vector<uint32_t> freelistPages(bool& complete) const;
    // Pointer-map pages and the lock-byte page: never b-tree pages.
    bool isSpecialPage(uint32_t number) const noexcept;

    static std::optional<std::vector<StoredValue>> decodeRecord(const uint8_t* data, size_t size);

private:
    std::optional<Page> parsePage(uint32_t number, std::vector<uint8_t> bytes, uint32_t usable) const;
    // The payload of a cell whose local part starts at `at`; none when it runs off the page or file.
    std::optional<std::vector<uint8_t>> payload(const Page& page, size_t at, uint64_t size, bool table) const;
    void guessPageSize();

    const PageSource& source_;
    bool headerReadable_ = false;
    uint32_t pageSize_ = 4096, usable_ = 4096, pageCount_ = 0, headerPages_ = 0;
    uint32_t ptrmapRoot_ = 0;
    int encoding_ = 1;
};

}  // namespace velmoria::model::db
