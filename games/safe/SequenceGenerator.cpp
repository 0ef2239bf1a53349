/*
 * Turns a puzzle's sounds into a timed playback on an overlay. The visualization fetches each
 * distinct music and its length, lays all sounds and pauses out on one timeline of steps, and adds
 * that schedule to the overlay with the end action queued behind it. The plain playback uses the
 * same path without characters, and its end action hides the overlay and hands control back to the
 * player. A separate action plays a single music and ends on completion or on a failed start.
 */
#include "games/safe/SequenceGenerator.h"

#include "app/shell/Log.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/graphics/Color.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeDifficulty.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SafeSequence.h"
#include "games/safe/SafeSounds.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;
using ruv::backend::Runnable;
using ruv::scene2d::actions::Actions;
using ruv::scene2d::actions::SequenceAction;

namespace {

const ruv::graphics::Color NORMAL_COLOR = ruv::graphics::Color::BLACK;
// 699130367 packed: red 41, green 171, blue 225.
const ruv::graphics::Color PLAY_COLOR{41 / 255.0f, 171 / 255.0f, 225 / 255.0f, 1};

// One string shared by all overlays, created on first use and never deleted, so references to it
// stay valid until the process ends. Each new visualization overwrites its content.
String& soundSequenceText() {
    static String* text = new String(u"");
    return *text;
}

}  // namespace

// ---- the play step ------------------------------------------------------------------------

Ref<SafePlayMusicAction> SafePlayMusicAction::getInstance(const Ref<ruv::backend::Music>& music) {
    auto action = Actions::action<SafePlayMusicAction>();
    action->setMusic(music);
    return action;
}

// Holds the action weakly, so a music that keeps its listener does not keep the action alive; a
// completion that arrives after the action is gone does nothing.
class SafePlayMusicAction::Completion : public ruv::backend::Music::OnCompletionListener {
public:
    explicit Completion(SafePlayMusicAction* action) : action(action) {}
    void onCompletion(ruv::backend::Music*) override {
        if (Ref<SafePlayMusicAction> a = action.lock()) a->completed = true;
    }

private:
    ruv::WeakRef<SafePlayMusicAction> action;
};

void SafePlayMusicAction::setMusic(const Ref<ruv::backend::Music>& music) {
    PlayMusicAction::setMusic(music);
    if (music) music->setOnCompletionListener(ruv::make<Completion>(this));
}

bool SafePlayMusicAction::act(float delta) {
    // Once failed or completed, the base action is not run again, so a music that did not start is
    // not tried again and its error is logged once.
    if (failed || completed) return true;
    // Taken before started is set, so the check for a music that is not playing happens only in
    // the first step. Later on, a music that has stopped may simply have finished.
    const bool first = !started;
    started = true;
    const bool done = PlayMusicAction::act(delta);
    ruv::backend::Music* music = getMusic();
    // Right after the start a music that plays reports so; one that does not never ends.
    if (!done && first && music && !music->isPlaying()) {
        failed = true;
        shell::Log::err(String(u"SafePlayMusicAction"), String(u"Music did not start: ") + music->toString());
        return true;
    }
    return done;
}

void SafePlayMusicAction::restart() {
    PlayMusicAction::restart();
    // All three flags must be cleared here and in reset(), or the next act() would report the
    // action as finished before playing anything.
    started = failed = false;
    completed = false;
}

void SafePlayMusicAction::reset() {
    PlayMusicAction::reset();
    started = failed = false;
    completed = false;
}

// ---- the overlay ----------------------------------------------------------------------------

SequenceGenerator::SequenceGenerator(const String& textValue, const Ref<ruv::graphics::Texture>& background,
                                     const Ref<ruv::g2d::TextureRegion>& ear) {
    // A missing picture becomes an empty image, so the layout code can use both images without
    // null checks. The background is added first so that it is drawn behind the ear and the text.
    backgroundImage = background ? ruv::make<ruv::ui::Image>(background) : ruv::make<ruv::ui::Image>();
    earImage = ear ? ruv::make<ruv::ui::Image>(ear) : ruv::make<ruv::ui::Image>();
    text = ruv::make<ui::VelmoriaLabel>(
        textValue, ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::REGULAR_30, ruv::graphics::Color::WHITE));
    addActor(backgroundImage);
    addActor(earImage);
    addActor(text);
}

void SequenceGenerator::sizeChanged() {
    Group::sizeChanged();
    backgroundImage->setSize(getWidth(), getHeight());
    earImage->setPosition(getWidth() / 2 - earImage->getWidth() / 2, getHeight() / 2 - earImage->getHeight() / 2);
    // Two text heights below the ear's lower edge leaves a gap of one text height between them:
    // with the ear at y 300 and a text 30 high, the text spans 240 to 270.
    text->setPosition(getWidth() / 2 - text->getWidth() / 2, earImage->getY() - 2 * text->getHeight());
}

Ref<SafeSequence> SequenceGenerator::prepareSoundSequence(const model::definitions::GameDifficulty& difficulty,
                                                          int32_t round) {
    return SafeDifficulty::getGeneratedSequence(difficulty, round);
}

const String& SequenceGenerator::getSoundSequenceText() { return soundSequenceText(); }

void SequenceGenerator::playSequence(const Ref<SafeSequence>& sequence, SafeGame& game) {
    // The overlay holds this action, so a strong reference back to the overlay would form a cycle.
    // The weak ones also let the end step run when the overlay or the game is already gone.
    ruv::WeakRef<SequenceGenerator> self(this);
    ruv::WeakRef<SafeGame> weakGame(&game);
    playSequenceVisualization(sequence, game, nullptr, Actions::run(Runnable::of([self, weakGame] {
                                  Ref<SequenceGenerator> overlay = self.lock();
                                  Ref<SafeGame> g = weakGame.lock();
                                  if (overlay) overlay->setVisible(false);
                                  if (!g) return;
                                  if (g->getSafeGroup()) g->getSafeGroup()->setSafeActorsTouchable();
                                  g->triggerScenarioStepEvent(SCENARIO_STEP_SEQUENCE_PLAYED);
                              })));
}

namespace {

// The sequence on one clock: each step runs when the time the overlay has acted since
// the start reaches its moment, so a sound starts as its predecessor ends (within the
// frame that reaches it) and no frame of hand-over adds up along the sequence.
class SequenceSchedule : public ruv::scene2d::Action {
public:
    // Moments are in seconds from the start and must not decrease along the list, because act()
    // looks only at the next step in line.
    struct Step {
        float at;
        std::function<void()> run;
    };
    SequenceSchedule(std::vector<Step> steps, float end) : steps(std::move(steps)), end(end) {}
    bool act(float delta) override {
        // One long frame may pass several moments; their steps all run, in order. With steps at
        // 1.0 and 1.4, a frame that takes elapsed from 0.9 to 1.5 runs both.
        elapsed += delta;
        while (next < steps.size() && steps[next].at <= elapsed) steps[next++].run();
        // Having run the last step is not enough: the end time also covers the last sound's length
        // and any closing pause.
        return next == steps.size() && elapsed >= end;
    }

private:
    std::vector<Step> steps;
    size_t next = 0;
    float end;
    float elapsed = 0;
};

}  // namespace

// The characters may be null. The list is read only during this call, so the caller need not keep
// it afterwards; the actors themselves are held weakly.
void SequenceGenerator::playSequenceVisualization(const Ref<SafeSequence>& sequence, SafeGame& game,
                                                  const std::vector<Ref<ruv::scene2d::Actor>>* characters,
                                                  const Ref<ruv::scene2d::Action>& endAction) {
    // One music per sound to sequence, found again by the sound's position; each takes
    // its own length, read from its file.
    std::vector<Ref<ruv::backend::Music>> musics;
    // Runs parallel to musics: both get an entry for every sound, even one without music, so a
    // position is valid in both.
    std::vector<float> lengths;
    for (const SafeSounds* sound : sequence->getSoundsToSequence()) {
        Ref<ruv::backend::Music> music = game.getMusic(sound->getSoundPath());
        game.addMusicToMusicList(music);
        float length = music ? music->getDuration() : -1;
        if (length < 0) {
            shell::Log::err(String(LOG_TAG), String(u"Music could not start, its length is unknown: ") +
                                                 (music ? music->toString() : sound->getSoundPath()));
            // With an unknown length the timeline does not advance for this sound, so the next one
            // starts at the same moment, apart from the bonus pause.
            length = 0;
        }
        musics.push_back(music);
        lengths.push_back(length);
    }
    const bool bonus = &game.getGameDifficulty() == &model::definitions::GameDifficulty::BONUS;

    std::vector<SequenceSchedule::Step> steps;
    float at = SEQUENCE_DELAY;
    String text(u"");
    size_t k = 0;
    auto addSound = [&](const SafeSounds* sound) {
        // A pause only moves the clock and the text; it uses up no character. BELL, SILENCE, DRUM
        // passes characters 0 and 1.
        if (sound == &SafeSounds::SILENCE) {
            at += SILENCE_DELAY;
            text = text + u" - ";
            return;
        }
        text = text + sound->name() + u" ";
        Ref<ruv::scene2d::Actor> character;
        if (characters && k < characters->size()) character = (*characters)[k];
        // Counted before the position check, so a skipped sound still uses its character and later
        // ones stay aligned. The count runs on through the replay: after three sounds, the first
        // replayed one takes character 3.
        ++k;
        const int32_t position = sequence->findSoundPositionInSoundsToSequence(sound);
        if (position < 0) {
            shell::Log::err(String(ERROR_TAG), String(u"Well...this should not happen. Try to look at "
                                                      u"addActionToSequence method in SequenceGenerator."));
            return;
        }
        Ref<ruv::backend::Music> music = musics[static_cast<size_t>(position)];
        const float length = lengths[static_cast<size_t>(position)];
        ruv::WeakRef<ruv::scene2d::Actor> weakCharacter(character);
        // The character is coloured even when there is no music. Stopping first makes a repeated
        // sound start from its beginning, and capturing the music keeps it alive as long as the
        // step.
        steps.push_back({at, [weakCharacter, music] {
                             if (auto c = weakCharacter.lock()) c->setColor(PLAY_COLOR);
                             if (!music) return;
                             // The same music plays again for a repeated sound.
                             music->stop();
                             music->play();
                             if (!music->isPlaying())
                                 shell::Log::err(String(u"SafePlayMusicAction"),
                                                 String(u"Music did not start: ") + music->toString());
                         }});
        // With lengths 1.0 and 0.5 and no bonus pause, the sounds start at SEQUENCE_DELAY and 1.0
        // later, and the schedule ends 1.5 after that delay.
        at += length;
        if (bonus) at += BONUS_DELAY;
        // This step shares its moment with the next sound's start but is added earlier, so a
        // character used twice in a row goes back to normal first and is then coloured again.
        if (character)
            steps.push_back({at, [weakCharacter] {
                                 if (auto c = weakCharacter.lock()) c->setColor(NORMAL_COLOR);
                             }});
    };
    const auto& entries = sequence->getGeneratedSoundSequence();
    for (const SafeSounds* sound : entries) addSound(sound);
    // The negative case is cut to 0 before the cast, where it would turn into a huge count and
    // replay everything. With 5 entries, -1 replays none and 9 replays 5; pauses count as entries.
    const size_t again = std::min(entries.size(), static_cast<size_t>(std::max(0, sequence->getPlayAgainFirstXSounds())));
    for (size_t i = 0; i < again; ++i) addSound(entries[i]);
    soundSequenceText() = text;
    shell::Log::info(String(LOG_TAG), text);

    // The schedule has to be added before the after action, which waits for the actions already on
    // the overlay; the other way round, the end action would not wait for the sounds.
    addAction(ruv::make<SequenceSchedule>(std::move(steps), at));
    addAction(Actions::after(endAction));
}

}  // namespace velmoria::safe
