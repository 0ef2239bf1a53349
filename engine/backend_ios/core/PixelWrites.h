#pragma once
// Every clear, draw and copy of pixels through the ES bindings counts here (the
// generated bindings count them): who noted the count knows by it whether anything has
// touched a framebuffer since. GL thread.

#include <cstdint>

namespace ruv::backend {

inline uint64_t pixelWrites = 0;

}  // namespace ruv::backend
