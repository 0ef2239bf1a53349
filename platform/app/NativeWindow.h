#pragma once
// Shared by the application and the GL context: the one SDL window behind the
// drawable. Internal to the platform layer; the handle is an SDL_Window*.

#include "platform/gl/Context.h"

#include <cstdint>

namespace platform::app::native {

// Starts SDL's video and events (offscreen when there is no display).
bool ensureVideo();
bool videoUp();
// The window for a drawable of these formats, made (or remade) as needed.
void* windowFor(const gl::DrawableFormat& format);
void* window();
// Counts SDL video sessions; a context made in an earlier one is stale.
uint64_t generation();
// Ends the SDL video session (window and contexts).
void shutdown();

}  // namespace platform::app::native
