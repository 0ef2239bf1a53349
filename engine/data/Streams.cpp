#include "engine/data/Streams.h"

#include <algorithm>
#include <cstring>

namespace ruv::data {

int32_t InputStream::read() {
    uint8_t b;
    int32_t n;
    while ((n = read(&b, 0, 1)) == 0) {
    }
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

namespace {
// Number of bytes at the end of s that start a UTF-8 sequence not yet complete.
size_t incompleteTail(const std::string& s) {
    size_t n = s.size();
    for (size_t back = 1; back <= 3 && back <= n; ++back) {
        auto c = static_cast<unsigned char>(s[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte: look further back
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
        if (tail == carry_.size()) continue;
        pending_ = utf8ToUtf16(std::string_view(carry_).substr(0, carry_.size() - tail));
        carry_.erase(0, carry_.size() - tail);
        pendingPos_ = 0;
        return true;
    }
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
