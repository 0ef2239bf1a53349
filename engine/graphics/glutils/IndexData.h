#pragma once
// Where a mesh keeps its 16-bit indices (read as unsigned). GL thread only.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <span>

namespace ruv::graphics {

class IndexData : public Object, public backend::Disposable {
public:
    virtual int32_t getNumIndices() = 0;
    virtual int32_t getNumMaxIndices() = 0;
    virtual void setIndices(std::span<const int16_t> indices, int32_t offset, int32_t count) = 0;
    // Every remaining value of the 16-bit buffer; its position is kept.
    virtual void setIndices(backend::Buffer& indices) = 0;
    // IndexError when the range passes the block's end.
    virtual void updateIndices(int32_t targetOffset, std::span<const int16_t> indices, int32_t offset,
                               int32_t count) = 0;
    // The 16-bit view; the buffer kinds take it as a change and upload at the next bind.
    virtual Ref<backend::Buffer> getBuffer() = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual void invalidate() = 0;
};

}  // namespace ruv::graphics
