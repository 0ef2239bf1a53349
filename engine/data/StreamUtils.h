#pragma once
// Copies streams into streams, byte arrays, text and native buffers, and closes
// things without failing.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/data/Streams.h"

#include <cstdint>
#include <vector>

namespace ruv::data {

class StreamUtils {
public:
    static constexpr int32_t DEFAULT_BUFFER_SIZE = 4096;
    // A shared empty array for "no data".
    static const std::vector<uint8_t> EMPTY_BYTES;

    // In-memory byte output whose toByteArray hands over its storage, without a copy,
    // when it is exactly full.
    class OptimizedByteArrayOutputStream : public OutputStream {
    public:
        explicit OptimizedByteArrayOutputStream(int32_t initialSize);
        using OutputStream::write;
        void write(const uint8_t* buf, int32_t off, int32_t len) override;
        // Moves the storage out when it is exactly full (the stream is then empty).
        std::vector<uint8_t> toByteArray();
        std::vector<uint8_t>& getBuffer() noexcept { return buf_; }
        int32_t size() const noexcept { return count_; }

    private:
        std::vector<uint8_t> buf_;
        int32_t count_ = 0;
    };

    // Copies until the end of the input; neither stream is flushed or closed.
    static void copyStream(InputStream& input, OutputStream& output, int32_t bufferSize = DEFAULT_BUFFER_SIZE);
    static void copyStream(InputStream& input, OutputStream& output, std::vector<uint8_t>& buffer);
    // Copies into the native buffer at its position; returns the byte count. The
    // position is left where it was and the limit lies after the copied bytes.
    static int32_t copyStream(InputStream& input, backend::Buffer& output, int32_t bufferSize = DEFAULT_BUFFER_SIZE);
    // The estimate defaults to the stream's available count.
    static std::vector<uint8_t> copyStreamToByteArray(InputStream& input);
    static std::vector<uint8_t> copyStreamToByteArray(InputStream& input, int32_t estimatedSize);
    // Only UTF-8 is known; another character set name fails with IOException.
    static String copyStreamToString(InputStream& input, int32_t estimatedSize = DEFAULT_BUFFER_SIZE,
                                     const String& charset = String());
    static void closeQuietly(Closeable* c) noexcept;
    template <class T>
    static void closeQuietly(const Ref<T>& c) noexcept {
        closeQuietly(static_cast<Closeable*>(c.get()));
    }
};

}  // namespace ruv::data
