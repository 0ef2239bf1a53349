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
    if (failed || completed) return true;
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
    text->setPosition(getWidth() / 2 - text->getWidth() / 2, earImage->getY() - 2 * text->getHeight());
}

Ref<SafeSequence> SequenceGenerator::prepareSoundSequence(const model::definitions::GameDifficulty& difficulty,
                                                          int32_t round) {
    return SafeDifficulty::getGeneratedSequence(difficulty, round);
}

const String& SequenceGenerator::getSoundSequenceText() { return soundSequenceText(); }

void SequenceGenerator::playSequence(const Ref<SafeSequence>& sequence, SafeGame& game) {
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

void SequenceGenerator::playSequenceVisualization(const Ref<SafeSequence>& sequence, SafeGame& game,
                                                  const std::vector<Ref<ruv::scene2d::Actor>>* characters,
                                                  const Ref<ruv::scene2d::Action>& endAction) {
    // One play step per sound to sequence, found again by the sound's position.
    std::vector<Ref<SafePlayMusicAction>> musicActions;
    for (const SafeSounds* sound : sequence->getSoundsToSequence()) {
        Ref<ruv::backend::Music> music = game.getMusic(sound->getSoundPath());
        game.addMusicToMusicList(music);
        auto action = SafePlayMusicAction::getInstance(music);
        action->restart();
        musicActions.push_back(action);
    }
    const bool bonus = &game.getGameDifficulty() == &model::definitions::GameDifficulty::BONUS;

    auto chain = Actions::sequence();
    String text(u"");
    size_t k = 0;
    auto addSound = [&](const SafeSounds* sound) {
        if (sound == &SafeSounds::SILENCE) {
            chain->addAction(Actions::delay(SILENCE_DELAY));
            text = text + u" - ";
            return;
        }
        text = text + sound->name() + u" ";
        Ref<ruv::scene2d::Actor> character;
        if (characters && k < characters->size()) character = (*characters)[k];
        ++k;
        const int32_t position = sequence->findSoundPositionInSoundsToSequence(sound);
        if (position < 0) {
            shell::Log::err(String(ERROR_TAG), String(u"Well...this should not happen. Try to look at "
                                                      u"addActionToSequence method in SequenceGenerator."));
            return;
        }
        Ref<SafePlayMusicAction> play = musicActions[static_cast<size_t>(position)];
        ruv::WeakRef<ruv::scene2d::Actor> weakCharacter(character);
        if (character)
            chain->addAction(Actions::run(Runnable::of([weakCharacter] {
                if (auto c = weakCharacter.lock()) c->setColor(PLAY_COLOR);
            })));
        // The same step plays again for a repeated sound.
        chain->addAction(Actions::run(Runnable::of([play] { play->restart(); })));
        chain->addAction(play);
        if (bonus) chain->addAction(Actions::delay(BONUS_DELAY));
        if (character)
            chain->addAction(Actions::run(Runnable::of([weakCharacter] {
                if (auto c = weakCharacter.lock()) c->setColor(NORMAL_COLOR);
            })));
    };
    const auto& entries = sequence->getGeneratedSoundSequence();
    for (const SafeSounds* sound : entries) addSound(sound);
    const size_t again = std::min(entries.size(), static_cast<size_t>(std::max(0, sequence->getPlayAgainFirstXSounds())));
    for (size_t i = 0; i < again; ++i) addSound(entries[i]);
    soundSequenceText() = text;
    shell::Log::info(String(LOG_TAG), text);

    addAction(Actions::sequence(Actions::delay(SEQUENCE_DELAY), chain));
    addAction(Actions::after(endAction));
}

}  // namespace velmoria::safe
