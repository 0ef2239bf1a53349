#include "app/ui/widgets/PlayMusicAction.h"

#include "app/shell/Log.h"

#include "engine/backend_ios/core/Audio.h"
#include "engine/scene2d/actions/Actions.h"

namespace velmoria::ui {

using ruv::Ref;

// Weak: the music keeps its listener, which must not keep the pooled action.
class PlayMusicAction::Completion : public ruv::backend::Music::OnCompletionListener {
public:
    explicit Completion(PlayMusicAction* action) : action(action) {}
    void onCompletion(ruv::backend::Music* finishedMusic) override {
        auto a = action.lock();
        // A pooled action taken again for other music ignores the old one.
        if (!a || a->music.get() != finishedMusic) return;
        a->finished = true;
        a->played = false;
    }

private:
    ruv::WeakRef<PlayMusicAction> action;
};

Ref<PlayMusicAction> PlayMusicAction::getInstance(const Ref<ruv::backend::Music>& music) {
    auto action = ruv::scene2d::actions::Actions::action<PlayMusicAction>();
    action->setMusic(music);
    return action;
}

void PlayMusicAction::setMusic(const Ref<ruv::backend::Music>& newMusic) {
    music = newMusic;
    if (music) music->setOnCompletionListener(ruv::make<Completion>(this));
}

bool PlayMusicAction::act(float) {
    // Detached from its pool for the call, so finishing cannot free it mid-way.
    Ref<PlayMusicAction> self(this);
    const Ref<ruv::utils::AnyPool> pool = getPool();
    setPool(nullptr);
    if (!music && !finished) {
        // Nothing to wait for: a sequence must not stall on it.
        shell::Log::err(ruv::Class::of<PlayMusicAction>(), u"No music to play; the action ends.");
        finished = true;
    }
    if (!finished && music && !music->isPlaying() && !played) {
        music->play();
        played = true;
        // A music that cannot start would never report its end.
        if (!music->isPlaying()) {
            shell::Log::err(ruv::Class::of<PlayMusicAction>(), u"The music could not start; the action ends.");
            finished = true;
        }
    }
    const bool done = finished;
    setPool(pool);
    return done;
}

void PlayMusicAction::restart() {
    Action::restart();
    finished = false;
    played = false;
}

void PlayMusicAction::reset() {
    Action::reset();
    finished = false;
    played = false;
}

}  // namespace velmoria::ui
