#include "engine/data/StreamUtils.h"

#include "engine/data/BufferUtils.h"

#include <algorithm>
#include <cstring>

namespace ruv::data {

const std::vector<uint8_t> StreamUtils::EMPTY_BYTES;

StreamUtils::OptimizedByteArrayOutputStream::OptimizedByteArrayOutputStream(int32_t initialSize)
    : buf_(static_cast<size_t>(std::max(initialSize, 0))) {}

void StreamUtils::OptimizedByteArrayOutputStream::write(const uint8_t* buf, int32_t off, int32_t len) {
    if (len <= 0) return;
    size_t need = static_cast<size_t>(count_) + static_cast<size_t>(len);
    if (need > buf_.size()) buf_.resize(std::max(need, buf_.size() * 2));
    std::memcpy(buf_.data() + count_, buf + off, static_cast<size_t>(len));
    count_ += len;
}

std::vector<uint8_t> StreamUtils::OptimizedByteArrayOutputStream::toByteArray() {
    if (static_cast<size_t>(count_) == buf_.size()) {
        count_ = 0;
        return std::move(buf_);
    }
    return std::vector<uint8_t>(buf_.begin(), buf_.begin() + count_);
}

void StreamUtils::copyStream(InputStream& input, OutputStream& output, int32_t bufferSize) {
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(bufferSize, 1)));
    copyStream(input, output, buffer);
}

void StreamUtils::copyStream(InputStream& input, OutputStream& output, std::vector<uint8_t>& buffer) {
    int32_t n;
    while ((n = input.read(buffer.data(), 0, static_cast<int32_t>(buffer.size()))) != -1) output.write(buffer.data(), 0, n);
}

int32_t StreamUtils::copyStream(InputStream& input, backend::Buffer& output, int32_t bufferSize) {
    std::vector<uint8_t> buffer(static_cast<size_t>(std::max(bufferSize, 1)));
    int32_t startPosition = output.position();
    int32_t total = 0;
    int32_t n;
    while ((n = input.read(buffer.data(), 0, static_cast<int32_t>(buffer.size()))) != -1) {
        BufferUtils::copy(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)), 0, output, n);
        total += n;
        output.position(startPosition + total);
    }
    output.position(startPosition);
    return total;
}

std::vector<uint8_t> StreamUtils::copyStreamToByteArray(InputStream& input) {
    return copyStreamToByteArray(input, input.available());
}

std::vector<uint8_t> StreamUtils::copyStreamToByteArray(InputStream& input, int32_t estimatedSize) {
    OptimizedByteArrayOutputStream out(std::max(0, estimatedSize));
    copyStream(input, out);
    return out.toByteArray();
}

String StreamUtils::copyStreamToString(InputStream& input, int32_t estimatedSize, const String& charset) {
    if (!charset.isNull() && !charset.equalsIgnoreCase(String(u"UTF-8")) && !charset.equalsIgnoreCase(String(u"UTF8")))
        throw IOException(u"Unsupported character set: " + charset);
    Ref<InputStream> in(&input);  // borrowed: the caller keeps it
    InputStreamReader reader(in);
    std::u16string text;
    text.reserve(static_cast<size_t>(std::max(0, estimatedSize)));
    char16_t buffer[DEFAULT_BUFFER_SIZE];
    int32_t n;
    while ((n = reader.read(buffer, 0, DEFAULT_BUFFER_SIZE)) != -1) text.append(buffer, static_cast<size_t>(n));
    return String(text);
}

void StreamUtils::closeQuietly(Closeable* c) noexcept {
    if (!c) return;
    try {
        c->close();
    } catch (...) {
    }
}

}  // namespace ruv::data
