#pragma once

#include "engine/g3d/utils/TextureDescriptor.h"
#include "engine/math/Matrix4.h"

namespace ruv::g3d {

// What a shadow-casting renderer would offer; nothing here implements it.
class ShadowMap {
public:
    virtual ~ShadowMap() = default;
    virtual math::Matrix4& getProjViewTrans() = 0;
    virtual TextureDescriptor& getDepthMap() = 0;
};

}  // namespace ruv::g3d
