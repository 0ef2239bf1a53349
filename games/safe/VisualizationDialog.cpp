/*
 * Builds the sheet that writes out a round's sound sequence, as pictures on easy difficulty and as
 * captions otherwise, and takes it down again. show() lays out the paper, a centred row of items
 * and a disabled OK button in one group and fades it in on the game's stage. When the fade ends,
 * the items go to the sequence generator, whose end action enables OK. A click on OK fades the
 * group and the dimmer, then gives the safe's controls back. The delayed steps hold the game
 * weakly, because it may be gone by the time they run.
 */
#include "games/safe/VisualizationDialog.h"

#include "app/shell/Log.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SafeLightImage.h"
#include "games/safe/SafeSequence.h"
#include "games/safe/SafeSounds.h"
#include "games/safe/SequenceGenerator.h"

#include <algorithm>

namespace velmoria::safe {

using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;
using ruv::backend::Runnable;
using ruv::scene2d::Actor;
using ruv::scene2d::actions::Actions;

// The number counts from 0 while the image path counts from 1, so number 2 belongs to
// gfx/easy/visualization/3. imageForSound() looks rows up by lamp position, so renumbering a row
// changes which lamp it stands for.
const VisualizationObject VisualizationObject::VISUALIZATION_OBJECT1{u"VISUALIZATION_OBJECT1", 0,
                                                                     u"gfx/easy/visualization/1"};
const VisualizationObject VisualizationObject::VISUALIZATION_OBJECT2{u"VISUALIZATION_OBJECT2", 1,
                                                                     u"gfx/easy/visualization/2"};
const VisualizationObject VisualizationObject::VISUALIZATION_OBJECT3{u"VISUALIZATION_OBJECT3", 2,
                                                                     u"gfx/easy/visualization/3"};
const VisualizationObject VisualizationObject::VISUALIZATION_OBJECT4{u"VISUALIZATION_OBJECT4", 3,
                                                                     u"gfx/easy/visualization/4"};

// Scans the rows in order; a number outside 0 to 3 matches no row and ends in null.
const char16_t* VisualizationObject::getImageForID(int32_t id) {
    for (const VisualizationObject* row : values())
        if (row->idNumber_ == id) return row->image_;
    return nullptr;
}

// The lamps are shuffled each round while the sequence's order is fixed: the picture
// follows the lamp that carries the sound, so it shows that lamp's look.
const char16_t* VisualizationDialog::imageForSound(const SafeSequence& sequence, const SafeSounds* sound) {
    const auto& lights = sequence.getSoundsToLights();
    const auto it = std::find(lights.begin(), lights.end(), sound);
    // A pause and a sound that no lamp carries both give null. This has to come before the index
    // is worked out, since the end iterator would otherwise count as a lamp position.
    if (it == lights.end() || sound == &SafeSounds::SILENCE) return nullptr;
    const auto looks = static_cast<int32_t>(SafeLightImageTypeDefinition::values().size());
    // Lamps beyond the number of looks start over at the first one: with four looks, the lamp at
    // index 5 gives 5 % 4 = 1, which is gfx/easy/visualization/2.
    return VisualizationObject::getImageForID(static_cast<int32_t>(it - lights.begin()) % looks);
}

namespace {

class OkListener : public ruv::scene2d::utils::ClickListener {
public:
    OkListener(SafeGame* game, ruv::scene2d::Group* dialog, ruv::ui::Image* dimmer)
        : game(game), dialog(dialog), dimmer(dimmer) {}
    void clicked(ruv::scene2d::InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        // The button stays on the stage while the dialog fades, so a second click could otherwise
        // queue the closing steps twice.
        if (closed) return;
        closed = true;
        // The closing step captures weak references instead of this: clearing the dialog's
        // children can release the button, and this listener with it, while that step is still
        // running.
        ruv::WeakRef<SafeGame> weakGame(game);
        ruv::WeakRef<ruv::scene2d::Group> weakDialog(dialog);
        dialog->addAction(Actions::sequence(
            Actions::fadeOut(SafeGame::FADE_OUT_ANIMATION_DURATION), Actions::run(Runnable::of([weakGame, weakDialog] {
                if (Ref<ruv::scene2d::Group> d = weakDialog.lock()) d->clearChildren();
                Ref<SafeGame> g = weakGame.lock();
                if (!g) return;
                // Done comes back only if a light is already selected; replay comes back either
                // way.
                if (SafeGame::getSelectedLight()) g->getDoneButton()->setEnabled();
                g->getReplayButton()->setEnabled();
                if (g->getSafeGroup()) g->getSafeGroup()->setSafeActorsTouchable();
                g->setVisualizationVisible(false);
            }))));
        dimmer->addAction(Actions::sequence(Actions::fadeOut(1.0f), Actions::removeActor()));
    }

private:
    SafeGame* game;
    ruv::scene2d::Group* dialog;  // holds the button that holds this listener
    ruv::ui::Image* dimmer;       // kept on the stage until its fade ends
    bool closed = false;
};

}  // namespace

void VisualizationDialog::show(SafeGame& game, const Ref<ruv::ui::Image>& dimmer) {
    const Ref<SafeSequence>& sequence = game.getSafeSequence();
    auto dialog = ruv::make<ruv::scene2d::Group>();
    auto paper = ruv::make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/help_paper"));
    const float paperWidth = game.getSceneWidth() * VIZUALIZATION_PAPER_WIDTH;
    const float paperHeight = game.getSceneInnerHeight() * VIZUALIZATION_PAPER_HEIGHT;
    paper->setBounds(game.getSceneWidth() * 0.5f - paperWidth * 0.5f, game.getSceneInnerHeight() * 0.5f - paperHeight * 0.5f,
                     paperWidth, paperHeight);
    // The items and OK are centred on the left 85 percent of the paper, not on its full width. A
    // scene 400 wide gives a paper 380 wide at x = 10 and an area 323 wide.
    const float areaWidth = paperWidth * VISUALIZATION_DIALOG_PAPER_PART;
    auto area = ruv::make<ruv::scene2d::Group>();
    area->setBounds(paper->getX(), paper->getY(), areaWidth, paperHeight);
    dialog->addActor(paper);
    dialog->addActor(area);

    std::vector<Ref<Actor>> items;
    auto row = ruv::make<ruv::scene2d::Group>();
    float s = VIZUALIZATION_PAPER_LEFT_BORDER;
    const auto& entries = sequence->getGeneratedSoundSequence();
    if (&game.getGameDifficulty() == &GameDifficulty::EASY) {
        // Clamps the replayed part to the entries there are: a negative count becomes 0, and 5
        // with three entries becomes 3. Entries A, B, C with a count of 2 are written out as A, B,
        // C, A, B.
        const size_t again = std::min(entries.size(), static_cast<size_t>(std::max(0, sequence->getPlayAgainFirstXSounds())));
        std::vector<const SafeSounds*> all(entries.begin(), entries.end());
        all.insert(all.end(), entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(again));
        for (const SafeSounds* sound : all) {
            if (sound == &SafeSounds::SILENCE) {
                // A pause adds no item, just a gap as wide as one picture with its spacing, so the
                // items line up with the sounding entries.
                s += ONE_IMAGE_WITH_SPACE;
                continue;
            }
            const char16_t* name = VisualizationDialog::imageForSound(*sequence, sound);
            if (!name) {
                shell::Log::err(String(u"VisualizationDialog"), String(u"Could not found ID for sound ") + sound->getSoundPath());
                continue;
            }
            auto picture = ruv::make<ruv::ui::Image>(name ? game.getScreenTextureRegion(name) : nullptr);
            picture->setColor(ruv::graphics::Color::BLACK);
            // s is the running left edge. From 5, the first picture sits at 5 + 15 = 20 and s
            // moves to 5 + 30 + 10 = 45, which puts the next one at 60.
            picture->setBounds(s + ONE_IMAGE_WIDTH_AND_HEIGHT * 0.5f, 0, ONE_IMAGE_WIDTH_AND_HEIGHT, ONE_IMAGE_WIDTH_AND_HEIGHT);
            items.push_back(picture);
            row->addActor(picture);
            s = static_cast<float>(static_cast<int32_t>(s + ONE_IMAGE_WIDTH_AND_HEIGHT + IMAGE_SPACE));
        }
    } else {
        for (const SafeSounds* sound : entries) {
            auto caption = ruv::make<ui::VelmoriaLabel>(
                sound->getSoundName(),
                ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::REGULAR_35, ruv::graphics::Color::WHITE));
            caption->setColor(ruv::graphics::Color::BLACK);
            const float width = caption->getWidth();
            caption->setPosition(s + width * 0.5f, 0);
            // Captions differ in width, so the edge moves on by the measured width, cut to a whole
            // number: 5 + 52.5 + 40 = 97.5 becomes 97.
            s = static_cast<float>(static_cast<int32_t>(s + width + CHARACTER_SPACE));
            items.push_back(caption);
            row->addActor(caption);
        }
    }
    row->setWidth(s);
    // s now holds the full run of items with their spacing, so half of it to the left of the
    // area's middle centres the row.
    row->setPosition(paper->getX() + areaWidth * 0.5f - s * 0.5f, paper->getY() + paperHeight * 0.5f);
    dialog->addActor(row);

    auto ok = ruv::make<ui::StandardVelmoriaButton>(String(VISUALIZATION_OK_TEXT));
    ok->setButtonSize(VISUALIZATION_OK_WIDTH, VISUALIZATION_OK_HEIGHT);
    ok->setButtonPosition(paper->getX() + (areaWidth * 0.5f - VISUALIZATION_OK_WIDTH * 0.5f),
                          paper->getY() + paperHeight * BUTTON_Y_POSITION_RATIO);
    ok->setInputListener(ruv::make<OkListener>(&game, dialog.get(), dimmer.get()));
    // OK stays disabled until the end action runs, so the sheet can't be closed while its sounds
    // still play.
    ok->setDisabled();
    ok->setName(u"visualization ok");
    dialog->addActor(ok);

    dialog->setVisible(false);
    game.getStage()->addActor(dialog);
    ruv::WeakRef<SafeGame> weakGame(&game);
    ruv::WeakRef<ui::StandardVelmoriaButton> weakOk(ok);
    auto enableOk = Actions::run(Runnable::of([weakOk] {
        if (auto b = weakOk.lock()) b->setEnabled();
    }));
    // Alpha goes to 0 before the group turns visible; the other order could show a frame at full
    // strength before the fade.
    dialog->addAction(Actions::sequence(
        Actions::alpha(0), Actions::visible(true), Actions::fadeIn(1.0f),
        Actions::run(Runnable::of([weakGame, sequence, items, enableOk] {
            Ref<SafeGame> g = weakGame.lock();
            if (!g || !g->getSequenceGenerator()) return;
            // The pointer refers to the copy of items held by this runnable, since the local
            // vector is gone once show() returns. The sequence is held by a counted reference for
            // the same reason.
            g->getSequenceGenerator()->playSequenceVisualization(sequence, *g, &items, enableOk);
        }))));
}

}  // namespace velmoria::safe
