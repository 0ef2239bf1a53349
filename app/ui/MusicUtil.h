#pragma once
// Fades streamed music in or out in volume steps on the engine timer, whose tasks run
// on the main thread. Two fades of one music are not coordinated: each moves the
// volume by its own step, read afresh at every step.

#include "engine/backend_ios/core/Audio.h"

namespace velmoria::ui {

class MusicUtil {
public:
    using Music = ruv::backend::Music;
    using Listener = ruv::Ref<Music::OnCompletionListener>;

    // Seconds between two volume steps.
    static constexpr float SOUND_EFFECT_INTERVAL = 0.05f;
    // The longest fade, in seconds.
    static constexpr float MAX_EFFECT_DURATION = 5.0f;

    // The short forms dispose the music at the end: pass false to play it again.
    static void fadeOut(const ruv::Ref<Music>& music, float duration) { fadeOut(music, duration, nullptr, true); }
    static void fadeOut(const ruv::Ref<Music>& music, float duration, bool dispose) {
        fadeOut(music, duration, nullptr, dispose);
    }
    static void fadeOut(const ruv::Ref<Music>& music, float duration, const Listener& listener) {
        fadeOut(music, duration, listener, true);
    }
    // Steps down to silence, then stops, tells the listener and disposes when asked. A
    // music not playing or a duration outside (0, 5] or shorter than a step: only the
    // disposal, at once.
    static void fadeOut(const ruv::Ref<Music>& music, float duration, const Listener& listener, bool dispose);

    static void fadeIn(const ruv::Ref<Music>& music, float duration) { fadeIn(music, duration, true); }
    // Steps a playing music up to full volume. It ends playing, at the user's level (0
    // while muted); dispose is kept for callers and has no effect: a fade-in never
    // stops or disposes what it brought in.
    static void fadeIn(const ruv::Ref<Music>& music, float duration, bool dispose);

    // The number of steps of a fade: duration / interval, truncated.
    static int32_t steps(float duration);
};

}  // namespace velmoria::ui
