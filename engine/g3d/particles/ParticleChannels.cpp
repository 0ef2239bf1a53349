#include "engine/g3d/particles/ParticleChannels.h"

#include "engine/g3d/model/ModelInstance.h"
#include "engine/g3d/particles/ParticleController.h"

namespace ruv::g3d {

using K = ParallelArray::ComponentKind;

const ParticleChannels::Descriptor ParticleChannels::Life{0, K::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::Position{1, K::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::PreviousPosition{2, K::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::Color{3, K::Float, 4};
const ParticleChannels::Descriptor ParticleChannels::TextureRegion{4, K::Float, 6};
const ParticleChannels::Descriptor ParticleChannels::Rotation2D{5, K::Float, 2};
const ParticleChannels::Descriptor ParticleChannels::Rotation3D{6, K::Float, 4};
const ParticleChannels::Descriptor ParticleChannels::Scale{7, K::Float, 1};
const ParticleChannels::Descriptor ParticleChannels::ModelInstance{8, K::Object, 1, &Class::of<g3d::ModelInstance>};
const ParticleChannels::Descriptor ParticleChannels::ParticleController{9, K::Object, 1,
                                                                       &Class::of<g3d::ParticleController>};
const ParticleChannels::Descriptor ParticleChannels::Acceleration{10, K::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::AngularVelocity2D{11, K::Float, 1};
const ParticleChannels::Descriptor ParticleChannels::AngularVelocity3D{12, K::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::Interpolation{-1, K::Float, 2};
const ParticleChannels::Descriptor ParticleChannels::Interpolation4{-1, K::Float, 4};
const ParticleChannels::Descriptor ParticleChannels::Interpolation6{-1, K::Float, 6};

}  // namespace ruv::g3d
