#pragma once
// Something that holds native or GPU resources, released by dispose().

namespace ruv::backend {

class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void dispose() = 0;
};

}  // namespace ruv::backend
