#pragma once
// The GL the fuzz targets upload to: it draws nothing, but every upload reads each
// byte the real call may read (by format, type, size and unpack alignment), so the
// address sanitizer sees a reader that hands GL a buffer shorter than it claims.
// Calls a real context refuses (negative or oversized dimensions, unknown format and
// type pairs) read nothing, as GL reads nothing then.

#include "engine/backend_ios/core/RecordingGL.h"

#include <cstdint>

namespace velmoria::fuzz {

class FuzzGL : public ruv::backend::RecordingGL {
public:
    static constexpr int32_t kMaxTextureSize = 8192;

    // Bytes a glTexImage2D of this format and type reads, or -1 when the call fails.
    int64_t uploadBytes(int32_t width, int32_t height, int32_t format, int32_t type) const;

    void glPixelStorei(int32_t pname, int32_t param) override;
    void glGetIntegerv(int32_t pname, ruv::backend::Buffer* data) override;
    void glTexImage2D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                      int32_t border, int32_t format, int32_t type, ruv::backend::Buffer* pixels) override;
    void glTexSubImage2D(int32_t target, int32_t level, int32_t xoffset, int32_t yoffset, int32_t width,
                         int32_t height, int32_t format, int32_t type, ruv::backend::Buffer* pixels) override;
    void glCompressedTexImage2D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                                int32_t border, int32_t imageSize, ruv::backend::Buffer* data) override;
    void glCompressedTexSubImage2D(int32_t target, int32_t level, int32_t xoffset, int32_t yoffset, int32_t width,
                                   int32_t height, int32_t format, int32_t imageSize, ruv::backend::Buffer* data) override;
    void glBufferData(int32_t target, int32_t size, ruv::backend::Buffer* data, int32_t usage) override;
    void glBufferSubData(int32_t target, int32_t offset, int32_t size, ruv::backend::Buffer* data) override;

    // Installs this GL as Ruv::gl / gl20 (no GL30) and forgets the recorded calls.
    void install();
    // The running sum of every byte read, so the reads cannot be optimised away.
    uint64_t checksum() const noexcept { return checksum_; }

private:
    void readAll(const ruv::backend::Buffer* buffer, int64_t bytes);
    int32_t unpackAlignment_ = 4;
    uint64_t checksum_ = 0;
};

}  // namespace velmoria::fuzz
