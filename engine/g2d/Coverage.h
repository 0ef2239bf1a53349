#pragma once
// The pixels the sprite batches write, for measurements: while counting, every batch
// adds the area its quads cover, clipped to the viewport and counted in viewports (1 is
// one full viewport). Over a frame that is its overdraw; `blendedViewports` is the part
// drawn with blending on. Off, it costs a flush one test. GL thread only.

namespace ruv::g2d::coverage {

inline bool counting = false;
inline double viewports = 0;
inline double blendedViewports = 0;

}  // namespace ruv::g2d::coverage
