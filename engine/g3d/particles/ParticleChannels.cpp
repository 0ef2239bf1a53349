/*
 * Defines the descriptors by which a channel is asked for in a ParallelArray: id, component kind,
 * components per particle and, for objects, the class. Widths must cover the header's offsets for
 * the same channel. Table ids must stay unique and below 13, where currentGlobalId starts
 * counting.
 */
#include "engine/g3d/particles/ParticleChannels.h"

#include "engine/g3d/model/ModelInstance.h"
#include "engine/g3d/particles/ParticleController.h"

namespace ruv::g3d {

using ChannelKind = ParallelArray::ComponentKind;

const ParticleChannels::Descriptor ParticleChannels::Life{0, ChannelKind::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::Position{1, ChannelKind::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::PreviousPosition{2, ChannelKind::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::Color{3, ChannelKind::Float, 4};
const ParticleChannels::Descriptor ParticleChannels::TextureRegion{4, ChannelKind::Float, 6};
const ParticleChannels::Descriptor ParticleChannels::Rotation2D{5, ChannelKind::Float, 2};
const ParticleChannels::Descriptor ParticleChannels::Rotation3D{6, ChannelKind::Float, 4};
const ParticleChannels::Descriptor ParticleChannels::Scale{7, ChannelKind::Float, 1};
// The g3d:: is needed, since ModelInstance alone would find the member here. Class::of is passed
// uncalled, so no class is looked up during static initialisation.
const ParticleChannels::Descriptor ParticleChannels::ModelInstance{8, ChannelKind::Object, 1, &Class::of<g3d::ModelInstance>};
const ParticleChannels::Descriptor ParticleChannels::ParticleController{9, ChannelKind::Object, 1,
                                                                       &Class::of<g3d::ParticleController>};
const ParticleChannels::Descriptor ParticleChannels::Acceleration{10, ChannelKind::Float, 3};
const ParticleChannels::Descriptor ParticleChannels::AngularVelocity2D{11, ChannelKind::Float, 1};
const ParticleChannels::Descriptor ParticleChannels::AngularVelocity3D{12, ChannelKind::Float, 3};
// The id -1 lies outside the table and outside the ids counted up from 13, so these three give
// only a layout.
const ParticleChannels::Descriptor ParticleChannels::Interpolation{-1, ChannelKind::Float, 2};
const ParticleChannels::Descriptor ParticleChannels::Interpolation4{-1, ChannelKind::Float, 4};
const ParticleChannels::Descriptor ParticleChannels::Interpolation6{-1, ChannelKind::Float, 6};

}  // namespace ruv::g3d
