#pragma once
// A pooled scene action that plays a piece of music and is done once it has ended,
// so music can stand in action sequences. Music that already plays is waited for,
// not started again; missing music, or music that does not start, ends the action at
// once with an error line.

#include "engine/scene2d/Action.h"

#include <atomic>

namespace ruv::backend {
class Music;
}

namespace velmoria::ui {

class PlayMusicAction : public ruv::scene2d::Action {
public:
    static ruv::Ref<PlayMusicAction> getInstance(const ruv::Ref<ruv::backend::Music>& music);

    virtual ruv::backend::Music* getMusic() const { return music.get(); }
    // Also registers the completion listener on the music.
    virtual void setMusic(const ruv::Ref<ruv::backend::Music>& music);
    bool act(float delta) override;
    void restart() override;
    void reset() override;

private:
    class Completion;
    ruv::Ref<ruv::backend::Music> music;
    std::atomic<bool> finished{false};
    std::atomic<bool> played{false};
};

}  // namespace velmoria::ui
