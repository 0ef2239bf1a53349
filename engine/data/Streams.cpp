/*
 * Moves bytes and UTF-16 units between in-memory sources, a line-splitting buffer and two UTF-8
 * bridges. The base classes' single-unit calls go through the block methods that subclasses
 * supply. BufferedReader serves reads from the window between nextChar_ and nChars_, which fill()
 * renews, and skipLF_ carries a half-seen line end from one call to the next. The two bridges
 * likewise keep an unfinished byte sequence or surrogate between calls, so a chunk border doesn't
 * damage a character. Nothing here locks, so threads that share a stream must take turns
 * themselves.
 */
#include "engine/data/Streams.h"

#include <algorithm>
#include <cstring>

namespace ruv::data {

int32_t InputStream::read() {
    uint8_t b;
    int32_t n;
    // A block read may give 0 without being at the end, so it is repeated until it yields a byte
    // or -1.
    while ((n = read(&b, 0, 1)) == 0) {
    }
    // The byte widens unsigned: 0xFF comes back as 255 and can't be mistaken for the end marker
    // -1.
    return n < 0 ? -1 : b;
}

void OutputStream::write(int32_t byte) {
    uint8_t b = static_cast<uint8_t>(byte);
    write(&b, 0, 1);
}

int32_t Reader::read() {
    char16_t c;
    int32_t n;
    while ((n = read(&c, 0, 1)) == 0) {
    }
    return n < 0 ? -1 : c;
}

int32_t ByteArrayInputStream::read(uint8_t* buf, int32_t off, int32_t len) {
    // Tested before the end check, so an empty request gives 0 even when all bytes are used up.
    if (len <= 0) return 0;
    if (pos_ >= bytes_.size()) return -1;
    size_t n = std::min(static_cast<size_t>(len), bytes_.size() - pos_);
    std::memcpy(buf + off, bytes_.data() + pos_, n);
    pos_ += n;
    return static_cast<int32_t>(n);
}

void ByteArrayOutputStream::write(const uint8_t* buf, int32_t off, int32_t len) {
    if (len > 0) bytes_.insert(bytes_.end(), buf + off, buf + off + len);
}

int32_t StringReader::read(char16_t* buf, int32_t off, int32_t len) {
    if (len <= 0) return 0;
    if (pos_ >= text_.length()) return -1;
    int32_t n = std::min(len, text_.length() - pos_);
    std::memcpy(buf + off, text_.data() + pos_, static_cast<size_t>(n) * sizeof(char16_t));
    pos_ += n;
    return n;
}

// --- BufferedReader ---

BufferedReader::BufferedReader(Ref<Reader> in, int32_t bufferSize) : in_(std::move(in)) {
    if (bufferSize <= 0) throw ArgumentError(u"Buffer size <= 0");
    if (!in_) throw NullPointerError(u"in");
    buf_.resize(static_cast<size_t>(bufferSize));
}

// When the reader is already buffered, bufferSize is ignored and the reader keeps its buffered
// units and its mark.
Ref<BufferedReader> BufferedReader::of(Ref<Reader> in, int32_t bufferSize) {
    if (Ref<BufferedReader> buffered = dynamicRef<BufferedReader>(in)) return buffered;
    return make<BufferedReader>(std::move(in), bufferSize);
}

void BufferedReader::ensureOpen() const {
    if (closed_) throw IOException(u"Stream closed");
}

// Called once the window is used up. At the end of the input nextChar_ is left at nChars_, which
// is how callers notice it; a mark that was kept stays valid, so reset still works there.
void BufferedReader::fill() {
    int32_t dst = 0;
    if (markedChar_ > UNMARKED) {
        const int32_t delta = nextChar_ - markedChar_;
        if (delta >= readAheadLimit_) {
            // Read too far past the mark: drop it.
            markedChar_ = INVALIDATED;
            readAheadLimit_ = 0;
        } else {
            // Keep the units since the mark at the front, growing to the limit if needed.
            std::copy(buf_.begin() + markedChar_, buf_.begin() + nextChar_, buf_.begin());
            if (static_cast<size_t>(readAheadLimit_) > buf_.size()) buf_.resize(static_cast<size_t>(readAheadLimit_));
            markedChar_ = 0;
            dst = delta;
            nextChar_ = nChars_ = delta;
        }
    }
    // Never 0, or the loop below could spin on empty reads: a kept mark means delta is below the
    // limit, and the buffer is at least as big as the limit. With 8 units buffered, the mark at 5
    // and a limit of 20, 3 units move to the front, the buffer grows to 20 and 17 are free.
    const int32_t room = static_cast<int32_t>(buf_.size()) - dst;
    int32_t n;
    do n = in_->read(buf_.data(), dst, room);
    while (n == 0);
    if (n > 0) {
        nChars_ = dst + n;
        nextChar_ = dst;
    }
}

int32_t BufferedReader::read() {
    ensureOpen();
    for (;;) {
        if (nextChar_ >= nChars_) {
            fill();
            if (nextChar_ >= nChars_) return -1;
        }
        // The last line ended in "\r", so a "\n" here is the second half of that end and isn't
        // delivered.
        if (skipLF_) {
            skipLF_ = false;
            if (buf_[static_cast<size_t>(nextChar_)] == u'\n') {
                nextChar_++;
                continue;
            }
        }
        return buf_[static_cast<size_t>(nextChar_++)];
    }
}

int32_t BufferedReader::read1(char16_t* buf, int32_t off, int32_t len) {
    if (nextChar_ >= nChars_) {
        // A request at least as big as the buffer goes straight through when nothing
        // needs the buffer.
        if (len >= static_cast<int32_t>(buf_.size()) && markedChar_ <= UNMARKED && !skipLF_)
            return in_->read(buf, off, len);
        fill();
    }
    if (nextChar_ >= nChars_) return -1;
    if (skipLF_) {
        skipLF_ = false;
        if (buf_[static_cast<size_t>(nextChar_)] == u'\n') {
            nextChar_++;
            // The "\n" may have been the last buffered unit; without another fill the call would
            // return 0 units.
            if (nextChar_ >= nChars_) fill();
            if (nextChar_ >= nChars_) return -1;
        }
    }
    // Short counts are normal: with 3 units left and a len of 10 this returns 3 and leaves the
    // next fill to the next call.
    const int32_t n = std::min(len, nChars_ - nextChar_);
    std::memcpy(buf + off, buf_.data() + nextChar_, static_cast<size_t>(n) * sizeof(char16_t));
    nextChar_ += n;
    return n;
}

int32_t BufferedReader::read(char16_t* buf, int32_t off, int32_t len) {
    ensureOpen();
    if (off < 0 || len < 0) throw IndexError(u"offset or length < 0");
    if (len == 0) return 0;
    return read1(buf, off, len);
}

bool BufferedReader::readLine(std::u16string& line) {
    line.clear();
    ensureOpen();
    // Drops at most one "\n", at the very start: "a\r\n\nb" gives "a", an empty line and "b".
    bool omitLF = skipLF_;
    for (;;) {
        if (nextChar_ >= nChars_) fill();
        // Text gathered before the end is an unended last line; with none gathered the input is
        // over.
        if (nextChar_ >= nChars_) return !line.empty();
        if (omitLF && buf_[static_cast<size_t>(nextChar_)] == u'\n') nextChar_++;
        skipLF_ = false;
        omitLF = false;
        int32_t i = nextChar_;
        char16_t c = 0;
        bool eol = false;
        for (; i < nChars_; i++) {
            c = buf_[static_cast<size_t>(i)];
            if (c == u'\n' || c == u'\r') {
                eol = true;
                break;
            }
        }
        // Appended, not assigned, because a long line can span several fills.
        line.append(buf_.data() + nextChar_, static_cast<size_t>(i - nextChar_));
        nextChar_ = i;
        if (eol) {
            nextChar_++;
            // A "\n" right after may only arrive with the next fill.
            if (c == u'\r') skipLF_ = true;
            return true;
        }
    }
}

String BufferedReader::readLine() {
    if (!readLine(line_)) return String();
    return String(line_);
}

void BufferedReader::mark(int32_t readAheadLimit) {
    if (readAheadLimit < 0) throw ArgumentError(u"Read-ahead limit < 0");
    ensureOpen();
    readAheadLimit_ = readAheadLimit;
    markedChar_ = nextChar_;
    // Saved with the position, so that after a reset a "\n" following a "\r" is still skipped.
    markedSkipLF_ = skipLF_;
}

void BufferedReader::reset() {
    ensureOpen();
    if (markedChar_ < 0) throw IOException(markedChar_ == INVALIDATED ? u"Mark invalid" : u"Stream not marked");
    nextChar_ = markedChar_;
    skipLF_ = markedSkipLF_;
}

void BufferedReader::close() {
    if (closed_) return;
    // Set before the wrapped reader is closed, so a second call does nothing even if that close
    // throws.
    closed_ = true;
    buf_ = {};
    line_ = {};
    Ref<Reader> in = std::move(in_);
    in->close();
}

namespace {
// Number of bytes at the end of s that start a UTF-8 sequence not yet complete.
size_t incompleteTail(const std::string& s) {
    size_t n = s.size();
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        auto c = static_cast<unsigned char>(s[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte: look further back
        // The lead byte tells the full length. For a chunk ending in E2 82, E2 is found at back =
        // 2 and needs 3 bytes, so 2 are held back; with the third byte present the result is 0.
        size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return need > back ? back : 0;
    }
    return 0;
}
}  // namespace

bool InputStreamReader::fill() {
    uint8_t chunk[4096];
    while (!eof_) {
        int32_t n = in_->read(chunk, 0, static_cast<int32_t>(sizeof chunk));
        if (n < 0) {
            eof_ = true;
            break;
        }
        if (n == 0) continue;
        carry_.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(n));
        size_t tail = incompleteTail(carry_);
        // Nothing complete has arrived yet, so more is read instead of reporting success without
        // any units.
        if (tail == carry_.size()) continue;
        pending_ = utf8ToUtf16(std::string_view(carry_).substr(0, carry_.size() - tail));
        carry_.erase(0, carry_.size() - tail);
        pendingPos_ = 0;
        return true;
    }
    // The input ended inside a sequence: the rest is decoded as it stands and becomes U+FFFD.
    // carry_ is then empty, so the next call returns false.
    if (!carry_.empty()) {
        pending_ = utf8ToUtf16(carry_);
        carry_.clear();
        pendingPos_ = 0;
        return true;
    }
    return false;
}

int32_t InputStreamReader::read(char16_t* buf, int32_t off, int32_t len) {
    if (len <= 0) return 0;
    if (pendingPos_ >= pending_.size() && !fill()) return -1;
    size_t n = std::min(static_cast<size_t>(len), pending_.size() - pendingPos_);
    std::memcpy(buf + off, pending_.data() + pendingPos_, n * sizeof(char16_t));
    pendingPos_ += n;
    return static_cast<int32_t>(n);
}

void InputStreamReader::close() {
    if (in_) in_->close();
}

void OutputStreamWriter::write(const char16_t* buf, int32_t off, int32_t len) {
    if (len <= 0) return;
    std::u16string units;
    units.reserve(static_cast<size_t>(len) + 1);
    // A pair split as D83D and DE00 over two writes is joined here and encoded as the four bytes
    // F0 9F 98 80.
    if (highSurrogate_) units.push_back(highSurrogate_);
    highSurrogate_ = 0;
    units.append(buf + off, static_cast<size_t>(len));
    // Keep a trailing high surrogate for the next write, so a pair split across two writes survives.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) {
        highSurrogate_ = units.back();
        units.pop_back();
    }
    std::string bytes = utf16ToUtf8(units);
    out_->write(reinterpret_cast<const uint8_t*>(bytes.data()), 0, static_cast<int32_t>(bytes.size()));
}

// A held high surrogate stays held, since its other half may come with the next write.
void OutputStreamWriter::flush() { out_->flush(); }

void OutputStreamWriter::close() {
    if (highSurrogate_) {
        // A lone high surrogate at the very end: written as U+FFFD, as String::toUtf8 does.
        static const uint8_t replacement[] = {0xEF, 0xBF, 0xBD};
        out_->write(replacement, 0, 3);
        highSurrogate_ = 0;
    }
    out_->flush();
    out_->close();
}

}  // namespace ruv::data
