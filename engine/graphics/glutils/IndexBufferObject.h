#pragma once
// Indices in a GL element array buffer, filled from a CPU copy with glBufferData: at
// once while bound, else at the next bind. GL thread only.

#include "engine/graphics/glutils/IndexData.h"

namespace ruv::graphics {

class IndexBufferObject : public IndexData {
public:
    // Static.
    explicit IndexBufferObject(int32_t maxIndices);
    // 0 makes an empty store (room for one index, reported as 0).
    IndexBufferObject(bool isStatic, int32_t maxIndices);
    // Adopts the caller's byte block (kept by the caller); the bytes from its position
    // to its limit are the indices in use.
    IndexBufferObject(bool isStatic, const Ref<backend::Buffer>& data);

    int32_t getNumIndices() override;
    int32_t getNumMaxIndices() override;
    void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    void setIndices(backend::Buffer& indices) override;
    void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                       int32_t count) override;
    Ref<backend::Buffer> getBuffer() override;
    // RuvRuntimeException "No buffer allocated!" after dispose.
    void bind() override;
    void unbind() override;
    void invalidate() override;
    void dispose() override;

protected:
    Ref<backend::Buffer> buffer;
    Ref<backend::Buffer> byteBuffer;
    bool ownsBuffer = false;
    int32_t bufferHandle = 0;
    bool isDirty = true;
    bool isBound = false;
    int32_t usage = 0;
    bool empty = false;

private:
    void bufferChanged();
};

}  // namespace ruv::graphics
