#pragma once

#include "engine/g3d/Attributes.h"
#include "engine/g3d/environment/LightsAttributes.h"
#include "engine/g3d/environment/ShadowMap.h"

#include <initializer_list>

namespace ruv::g3d {

// The lighting of a scene: environment colours plus one light-list attribute per kind.
class Environment : public Attributes {
public:
    // Not owned; nothing in the system sets it.
    ShadowMap* shadowMap = nullptr;

    // RuvRuntimeException "Unknown light type" for a light of none of the three kinds.
    virtual Environment& add(std::initializer_list<Ref<BaseLight>> lights);
    virtual Environment& add(const utils::Array<Ref<BaseLight>>& lights);
    virtual Environment& add(const Ref<BaseLight>& light);
    virtual Environment& add(const Ref<DirectionalLight>& light);
    virtual Environment& add(const Ref<PointLight>& light);
    virtual Environment& add(const Ref<SpotLight>& light);
    // Removes the first listed light equal to the given one (by value); the attribute
    // goes with its last light.
    virtual Environment& remove(std::initializer_list<Ref<BaseLight>> lights);
    virtual Environment& remove(const utils::Array<Ref<BaseLight>>& lights);
    virtual Environment& remove(const BaseLight& light);
    virtual Environment& remove(const DirectionalLight& light);
    virtual Environment& remove(const PointLight& light);
    virtual Environment& remove(const SpotLight& light);
    using Attributes::remove;
};

}  // namespace ruv::g3d
