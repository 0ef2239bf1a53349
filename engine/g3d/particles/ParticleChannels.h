#pragma once

#include "engine/g3d/particles/ParallelArray.h"

#include <atomic>

namespace ruv::g3d {

// The standard channels and the ids of further ones: the table's ids are 0 to 12, a
// controller's own ids start after them.
class ParticleChannels {
public:
    using Descriptor = ParallelArray::ChannelDescriptor;
    using Kind = ParallelArray::ComponentKind;

    static const Descriptor Life, Position, PreviousPosition, Color, TextureRegion, Rotation2D, Rotation3D, Scale,
        ModelInstance, ParticleController, Acceleration, AngularVelocity2D, AngularVelocity3D, Interpolation,
        Interpolation4, Interpolation6;

    static constexpr int32_t CurrentLifeOffset = 0, TotalLifeOffset = 1, LifePercentOffset = 2;
    static constexpr int32_t RedOffset = 0, GreenOffset = 1, BlueOffset = 2, AlphaOffset = 3;
    static constexpr int32_t InterpolationStartOffset = 0, InterpolationDiffOffset = 1;
    static constexpr int32_t VelocityStrengthStartOffset = 0, VelocityStrengthDiffOffset = 1,
                             VelocityThetaStartOffset = 0, VelocityThetaDiffOffset = 1, VelocityPhiStartOffset = 2,
                             VelocityPhiDiffOffset = 3;
    static constexpr int32_t XOffset = 0, YOffset = 1, ZOffset = 2, WOffset = 3;
    static constexpr int32_t UOffset = 0, VOffset = 1, U2Offset = 2, V2Offset = 3, HalfWidthOffset = 4,
                             HalfHeightOffset = 5;
    static constexpr int32_t CosineOffset = 0, SineOffset = 1;

    // After the table: 13. Main thread only, as the rest of the particle system.
    static inline std::atomic<int32_t> currentGlobalId{13};
    static int32_t newGlobalId() { return currentGlobalId++; }

    int32_t currentId = currentGlobalId;
    int32_t newId() { return currentId++; }
    void resetIds() { currentId = currentGlobalId; }
};

}  // namespace ruv::g3d
