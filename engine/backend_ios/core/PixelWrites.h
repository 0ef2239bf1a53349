#pragma once
// Every clear, draw and copy of pixels through the ES bindings counts here (the
// generated bindings count them): who noted the count knows by it whether anything has
// touched a framebuffer since. GL thread.

#include <cstdint>

namespace ruv::backend {

inline uint64_t pixelWrites = 0;

// While set, called before each of those and before pixels are read or copied out, a
// frame flushed or finished (and by the frame loop after each frame): who holds a copy
// of pixels back, to learn whether it is needed at all, puts it down then.
inline void (*beforePixelAccess)() = nullptr;

}  // namespace ruv::backend
