#pragma once
// Indices in a GL element array buffer sized for the whole block at construction;
// changes are written with glBufferSubData from offset 0. GL thread only.

#include "engine/graphics/glutils/IndexData.h"

namespace ruv::graphics {

class IndexBufferObjectSubData : public IndexData {
public:
    // Static.
    explicit IndexBufferObjectSubData(int32_t maxIndices);
    IndexBufferObjectSubData(bool isStatic, int32_t maxIndices);

    int32_t getNumIndices() override;
    int32_t getNumMaxIndices() override;
    void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    void setIndices(backend::Buffer& indices) override;
    void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                       int32_t count) override;
    Ref<backend::Buffer> getBuffer() override;
    // RuvRuntimeException "IndexBufferObject cannot be used after it has been
    // disposed." after dispose.
    void bind() override;
    void unbind() override;
    void invalidate() override;
    void dispose() override;

protected:
    Ref<backend::Buffer> buffer;
    Ref<backend::Buffer> byteBuffer;
    int32_t bufferHandle = 0;
    bool isDirty = true;
    bool isBound = false;
    int32_t usage = 0;

private:
    void bufferChanged();
};

}  // namespace ruv::graphics
