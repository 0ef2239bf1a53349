/*
 * Slips a forwarding listener between the wrapped music and the listener set from outside, so the
 * end is passed on with the relay itself as its source.
 */
#include "games/crime_scene/actors/MusicRelay.h"

namespace velmoria::crime_scene {

// Weak: the wrapped music holds it, and the relay holds the wrapped music.
class MusicRelay::Forward : public OnCompletionListener {
public:
    explicit Forward(MusicRelay* relay) : relay(relay) {}
    void onCompletion(ruv::backend::Music*) override {
        auto r = relay.lock();
        if (!r) return;
        // A reference of its own, since the target may set another listener on the relay while it
        // runs.
        ruv::Ref<OnCompletionListener> target = r->listener;
        if (target) target->onCompletion(r.get());
    }

private:
    ruv::WeakRef<MusicRelay> relay;
};

ruv::Ref<ruv::backend::Music> MusicRelay::wrap(const ruv::Ref<ruv::backend::Music>& music) {
    if (!music) return nullptr;
    return ruv::make<MusicRelay>(music);
}

void MusicRelay::setOnCompletionListener(const ruv::Ref<OnCompletionListener>& newListener) {
    listener = newListener;
    music->setOnCompletionListener(newListener ? ruv::make<Forward>(this) : nullptr);
}

}  // namespace velmoria::crime_scene
