#pragma once
// The pixels the sprite batches write, for measurements: while counting, every batch
// adds the area its quads cover, clipped to the viewport and counted in viewports (1 is
// one full viewport). Over a frame that is its overdraw; `blendedViewports` is the part
// drawn with blending on. Off, it costs a flush one test. GL thread only.
// A breakdown (which pictures write the pixels) sets `observer`: while counting it sees
// every run of quads a batch flushes, as drawn.

#include <cstdint>

namespace ruv::graphics {
class Texture;
}
namespace ruv::math {
class Matrix4;
}

namespace ruv::g2d::coverage {

inline bool counting = false;
inline double viewports = 0;
inline double blendedViewports = 0;

// One flushed run: `floats` vertex floats (x, y, colour, u, v per vertex, four vertices a
// quad) drawn from `texture` through `matrix` (world to clip space).
struct Run {
    graphics::Texture* texture;
    const float* vertices;
    int32_t floats;
    const math::Matrix4* matrix;
    bool blended;
};
inline void (*observer)(const Run&) = nullptr;

}  // namespace ruv::g2d::coverage
