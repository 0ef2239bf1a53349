#pragma once
// What a recording sprite batch must hear of while it keeps its draws instead of drawing
// them: a mesh about to be drawn by anyone else (a map renderer's batch, a shape
// renderer) and a program's uniforms about to change. It then draws what it kept so far
// at once, so that the order of the draws and the uniforms each was made under hold.
// Set only while a batch records; GL thread only. And the count of draws.

#include <cstdint>

namespace ruv::graphics {

class ShaderProgram;

namespace drawhook {
inline void (*beforeDraw)() = nullptr;
inline void (*beforeUniform)(const ShaderProgram& program) = nullptr;
// A float uniform (1 to 4 values) about to be set: true when the batch keeps the change
// in its place among its draws (it then need not draw out what it kept).
inline bool (*uniformFloats)(const ShaderProgram& program, int32_t location, const float* values,
                             int32_t count) = nullptr;
// Set while a program readies itself for a float uniform, which is told apart.
inline bool quiet = false;
// Every mesh draw, and every copy of a picture onto a frame, counts here: who noted the
// count when the frame was cleared knows by it that nothing has been drawn since.
inline uint64_t draws = 0;
}  // namespace drawhook

}  // namespace ruv::graphics
