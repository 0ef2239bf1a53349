#pragma once
// The overlay that plays a round's sequence: a black screen with an ear and a line of
// text while the sounds play one after the other, then it hides and lets the safe react.

#include "app/ui/widgets/PlayMusicAction.h"
#include "engine/scene2d/Group.h"

#include <vector>

namespace ruv::graphics {
class Texture;
}
namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}
namespace ruv::scene2d::actions {
class SequenceAction;
}
namespace velmoria::ui {
class VelmoriaLabel;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::safe {

class SafeGame;
class SafeSequence;
class SafeSounds;

// Plays its music once and ends with it; music that cannot start ends the step with a
// logged error instead of waiting for a completion that never comes. Its own completion
// mark takes the report of the screen's music, which names the wrapped engine music.
class SafePlayMusicAction : public ui::PlayMusicAction {
public:
    static ruv::Ref<SafePlayMusicAction> getInstance(const ruv::Ref<ruv::backend::Music>& music);
    void setMusic(const ruv::Ref<ruv::backend::Music>& music) override;
    bool act(float delta) override;
    void restart() override;
    void reset() override;

private:
    class Completion;
    bool started = false;
    bool failed = false;
    std::atomic<bool> completed{false};
};

class SequenceGenerator : public ruv::scene2d::Group {
public:
    static constexpr float SEQUENCE_DELAY = 1;
    static constexpr float SILENCE_DELAY = 2;
    static constexpr float BONUS_DELAY = 0.75f;
    static constexpr const char16_t* SCENARIO_STEP_SEQUENCE_PLAYED = u"sequence played";
    static constexpr const char16_t* ERROR_TAG = u"ERROR";
    static constexpr const char16_t* LOG_TAG = u"Sequence Generator";

    SequenceGenerator(const ruv::String& text, const ruv::Ref<ruv::graphics::Texture>& background,
                      const ruv::Ref<ruv::g2d::TextureRegion>& ear);

    void sizeChanged() override;
    // Plays the round's sequence; at its end hides the overlay and lets the safe react.
    void playSequence(const ruv::Ref<SafeSequence>& sequence, SafeGame& game);
    // Plays the sequence, colouring the k-th character with the k-th sounding entry; runs
    // the end action once everything has played.
    void playSequenceVisualization(const ruv::Ref<SafeSequence>& sequence, SafeGame& game,
                                   const std::vector<ruv::Ref<ruv::scene2d::Actor>>* characters,
                                   const ruv::Ref<ruv::scene2d::Action>& endAction);
    static ruv::Ref<SafeSequence> prepareSoundSequence(const model::definitions::GameDifficulty& difficulty,
                                                       int32_t round);
    // The readable form of the last sequence built (row names, " - " for a pause).
    static const ruv::String& getSoundSequenceText();

private:
    ruv::Ref<ruv::ui::Image> earImage, backgroundImage;
    ruv::Ref<ui::VelmoriaLabel> text;
};

}  // namespace velmoria::safe
