/*
 * Builds one long action sequence for the card up front and lets the stage run it. playSounds
 * starts the ambience, then setCardsMovement appends the same steps for each sound: glide in, show
 * the digits, play, dispose, glide out. The steps share currentMusic with the pause and resume
 * methods, so a game pause can reach the sound in mid-sequence. A screen serves one run, since its
 * sounds are disposed as they finish and the last step takes it off the stage.
 */
#include "games/crime_scene/PlaySoundScreen.h"

#include "app/ui/widgets/PlayMusicAction.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/actions/ParallelAction.h"
#include "engine/scene2d/actions/SequenceAction.h"
#include "engine/ui/Image.h"
#include "games/crime_scene/CrimeSceneHost.h"

namespace velmoria::crime_scene {

using ruv::Ref;
using ruv::String;
using ruv::scene2d::actions::Actions;

// getNumberTexture uses a digit as an index into values(), so the order of these definitions must
// match the digits.
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::ZERO{u"ZERO", u"gfx/numbers/zero"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::ONE{u"ONE", u"gfx/numbers/one"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::TWO{u"TWO", u"gfx/numbers/two"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::THREE{u"THREE", u"gfx/numbers/three"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::FOUR{u"FOUR", u"gfx/numbers/four"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::FIVE{u"FIVE", u"gfx/numbers/five"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::SIX{u"SIX", u"gfx/numbers/six"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::SEVEN{u"SEVEN", u"gfx/numbers/seven"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::EIGHT{u"EIGHT", u"gfx/numbers/eight"};
const PlaySoundScreen::Numbers PlaySoundScreen::Numbers::NINE{u"NINE", u"gfx/numbers/nine"};

// Tens come first, the order in which setCardsMovement lays the images out: 42 gives 42 / 10 = 4
// and 42 % 10 = 2, so the paths of FOUR and TWO. From 100 up the card simply carries no number.
std::vector<String> PlaySoundScreen::Numbers::getNumberTexture(int32_t n) {
    const auto& digits = values();
    if (n >= 0 && n <= 9) return {digits[static_cast<size_t>(n)]->getTexturePath()};
    if (n >= 10 && n <= 99)
        return {digits[static_cast<size_t>(n / 10)]->getTexturePath(), digits[static_cast<size_t>(n % 10)]->getTexturePath()};
    return {};
}

PlaySoundScreen::PlaySoundScreen(SoundSequenceHost* crimeSceneGame, const Ref<ruv::graphics::Texture>& overlayTexture,
                                 const Ref<ruv::g2d::TextureRegion>& cardRegion,
                                 std::vector<Ref<ruv::backend::Music>> musicList, const Ref<ruv::backend::Music>& bonusBack,
                                 float bonusVolume)
    : bonusBack(bonusBack),
      crimeSceneGame(crimeSceneGame),
      musicList(std::move(musicList)),
      numberGroup(ruv::make<ruv::scene2d::Group>()),
      bonusVolume(bonusVolume) {
    overlay = ruv::make<ruv::ui::Image>(overlayTexture);
    actionCard = ruv::make<ruv::ui::Image>(cardRegion);
    addActor(overlay);
    addActor(actionCard);
    addActor(numberGroup);
    actionCard->setSize(static_cast<float>(ACTION_CARD_SIZE), static_cast<float>(ACTION_CARD_SIZE));
    actionCard->setPosition(-static_cast<float>(ACTION_CARD_SIZE), 0);
}

PlaySoundScreen::~PlaySoundScreen() = default;

void PlaySoundScreen::sizeChanged() {
    Group::sizeChanged();
    if (overlay) overlay->setSize(getWidth(), getHeight());
}

void PlaySoundScreen::playBonus() {
    // A null bonusBack means there is no ambience to play.
    if (!bonusBack || bonusBack->isPlaying()) return;
    bonusBack->play();
    bonusBack->setVolume(bonusVolume);
    bonusBack->setLooping(true);
}

void PlaySoundScreen::stopBonus() {
    if (bonusBack) bonusBack->stop();
}

void PlaySoundScreen::pauseBonus() {
    if (bonusBack) bonusBack->pause();
    // The sound being remembered pauses with the game too, else it runs on alone.
    if (currentMusic && currentMusic->isPlaying()) {
        currentMusic->pause();
        currentPausedByGame = true;
    }
}

void PlaySoundScreen::resumeBonus() {
    if (bonusBack && !bonusBack->isPlaying()) {
        bonusBack->play();
        bonusBack->setVolume(bonusVolume);
    }
    // Only a sound that pauseBonus itself stopped is started again; one that was not playing at
    // the pause is left as it is.
    if (currentMusic && currentPausedByGame) {
        currentPausedByGame = false;
        currentMusic->play();
    }
}

void PlaySoundScreen::disposeBonus() {
    if (bonusBack) bonusBack->dispose();
}

void PlaySoundScreen::playSounds() {
    playBonus();
    sequencePlaying = true;
    finishSounds = 0;
    actionCard->setVisible(true);
    crimeSceneGame->setPlayStarEvent();

    const float vw = crimeSceneGame->getViewportWidth();
    auto sequence = Actions::sequence(Actions::moveTo(vw * 0.5f - actionCard->getWidth() * 0.5f, vw),
                                      Actions::delay(INTRO_DURATION));
    int32_t number = 1;
    for (const auto& music : musicList) setCardsMovement(sequence, number++, music);
    // Steps run only while the screen holds them, so they link it plainly; the last
    // one keeps it alive past its own removal from the stage.
    PlaySoundScreen* screen = this;
    sequence->addAction(Actions::run(ruv::backend::Runnable::of([screen] {
        // The fade runs on the screen and not on the card, so overlay, card and numbers go
        // together. The ambience stops before the host is told to dispose of it, and
        // sequencePlaying is already false when setPlayStopEvent reaches the host.
        screen->addAction(Actions::sequence(Actions::fadeOut(MOVE_DURATION), Actions::run(ruv::backend::Runnable::of([screen] {
                                                                   Ref<PlaySoundScreen> keep(screen);
                                                                   keep->stopBonus();
                                                                   keep->sequencePlaying = false;
                                                                   keep->remove();
                                                                   keep->crimeSceneGame->disposeBonusMusic();
                                                                   keep->crimeSceneGame->setPlayStopEvent();
                                                               }))));
    })));
    actionCard->addAction(sequence);
}

// Appends one sound's steps to the sequence, which must be a SequenceAction because the cast is
// unchecked. Positions are worked out here, not when the steps run, so the screen needs its size
// before playSounds, and a later resize does not shift steps already queued.
void PlaySoundScreen::setCardsMovement(const Ref<ruv::scene2d::Action>& sequenceAction, int32_t number,
                                       const Ref<ruv::backend::Music>& music) {
    auto* sequence = static_cast<ruv::scene2d::actions::SequenceAction*>(sequenceAction.get());
    const float vw = crimeSceneGame->getViewportWidth();
    const float vh = crimeSceneGame->getViewportHeight();
    const float cardW = actionCard->getWidth(), cardH = actionCard->getHeight();

    std::vector<Ref<ruv::ui::Image>> digits;
    for (const String& name : Numbers::getNumberTexture(number)) {
        auto region = crimeSceneGame->getScreenTextureRegion(name);
        auto image = ruv::make<ruv::ui::Image>(region);
        const float h = static_cast<float>(NUMBER_IMAGE_MAX_HEIGHT);
        // Keeps the region's proportions at the fixed height: a 50 by 100 region becomes 75 by
        // 150. Without a region the image is a 150 square.
        const float w = region ? static_cast<float>(region->getRegionWidth()) / static_cast<float>(region->getRegionHeight()) * h : h;
        image->setSize(w, h);
        digits.push_back(image);
    }
    if (!digits.empty()) {
        const float y = vh * 0.5f - digits.front()->getHeight() * 0.5f;
        // Taking half of each width off the centre gives the row's left edge. In a viewport 1000
        // wide, two digits of 75 start at 500 - 37.5 - 37.5 = 425, the second at 500.
        float x = vw * 0.5f;
        for (const auto& d : digits) x -= d->getWidth() * 0.5f;
        for (const auto& d : digits) {
            d->setPosition(x, y);
            x += d->getWidth();
        }
    }

    auto play = ui::PlayMusicAction::getInstance(music);
    play->reset();
    play->setMusic(music);
    PlaySoundScreen* self = this;
    // Invisible first, so the jump back to the start position is not seen.
    sequence->addAction(Actions::alpha(0));
    sequence->addAction(Actions::moveTo(vw * 0.5f - cardW * 0.5f, vw));
    sequence->addAction(Actions::parallel(Actions::moveTo(getWidth() * 0.5f - cardW * 0.5f, getHeight() * 0.5f - cardH * 0.5f, MOVE_DURATION),
                                          Actions::fadeIn(MOVE_DURATION)));
    // The digits wait in the closure until the card has arrived. currentMusic is set just before
    // the play step, so a pause during the sound finds it.
    sequence->addAction(Actions::run(ruv::backend::Runnable::of([self, digits, music] {
        for (const auto& d : digits) self->numberGroup->addActor(d);
        self->currentMusic = music;
        self->currentPausedByGame = false;
    })));
    sequence->addAction(play);
    sequence->addAction(Actions::run(ruv::backend::Runnable::of([self, music] {
        // Cleared before the dispose, so pauseBonus and resumeBonus cannot reach a disposed sound
        // through it. The count rises before the event, so the host gets 1 after the first sound.
        self->currentMusic = nullptr;
        self->currentPausedByGame = false;
        if (music) music->dispose();
        self->numberGroup->clearChildren();
        self->finishSounds++;
        self->crimeSceneGame->setSoundFinishEvent(self->finishSounds);
    })));
    sequence->addAction(Actions::parallel(Actions::moveTo(getWidth() * 0.5f - cardW * 0.5f, -cardH, MOVE_DURATION),
                                          Actions::fadeOut(MOVE_DURATION)));
    // Each sound adds 1.5 seconds of movement and pause to its own length: three sounds of 2
    // seconds take about 3 + 3 * 3.5 + 0.5 = 14 seconds with intro and final fade.
    sequence->addAction(Actions::delay(PAUSE_DURATION));
}

}  // namespace velmoria::crime_scene
