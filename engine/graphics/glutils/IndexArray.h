#pragma once
// Indices kept in client memory only; a mesh draws from the 16-bit view directly.

#include "engine/graphics/glutils/IndexData.h"

namespace ruv::graphics {

class IndexArray : public IndexData {
public:
    // 0 makes an empty store (room for one index, reported as 0).
    explicit IndexArray(int32_t maxIndices);

    int32_t getNumIndices() override;
    int32_t getNumMaxIndices() override;
    void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) override;
    void setIndices(backend::Buffer& indices) override;
    void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                       int32_t count) override;
    Ref<backend::Buffer> getBuffer() override { return buffer; }
    void bind() override {}
    void unbind() override {}
    void invalidate() override {}
    void dispose() override;

protected:
    Ref<backend::Buffer> buffer;
    Ref<backend::Buffer> byteBuffer;
    bool empty = false;

private:
    bool freed_ = false;
};

}  // namespace ruv::graphics
