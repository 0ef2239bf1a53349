/*
 * Runs the plate of runes to find and the time bar. A new round draws the targets and rebuilds the
 * table from them; after that the list decides what counts as a target, while the table only shows
 * it, so a found rune leaves the list at once but stays in its cell, faded. In the bar, current
 * runs from 0 (full) to 1 (used up). Steps move it, but the state changes at either end happen in
 * draw, which is also where the callback fires.
 */
#include "games/runes/actors/TargetPlate.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Table.h"

#include <algorithm>

namespace velmoria::games::runes {

using ruv::make;
using ruv::Ref;
namespace A = ruv::scene2d::actions;

// ---- target plate ----

TargetPlate::TargetPlate(const RuneLibrary& lib, Ref<framework::VelmoriaRandom> rnd,
                         const RunesDifficultyDefinition& def)
    : plate(make<ruv::scene2d::Group>()), table(make<ruv::ui::Table>()), definition(&def), library(&lib),
      random(std::move(rnd)) {
    addActor(plate);
    table->defaults().pad(INNER_PAD).expand();
    plate->addActor(table);
}

TargetPlate::~TargetPlate() = default;

// The table's x comes to PAD / 2. Set the size before changing targets: rebuildTable takes its row
// heights from the plate as it is then, and a later resize does not redo them.
void TargetPlate::setSize(float width, float height) {
    Group::setSize(width, height);
    plate->setSize(width - PAD, height - PAD);
    table->setSize(plate->getWidth(), plate->getHeight());
    table->setX(width / 2 - table->getWidth() / 2);
}

TargetPlate::Targets TargetPlate::generateNewTargets(int32_t round, const RunesDifficultyDefinition& def,
                                                     framework::VelmoriaRandom& rnd) {
    // The round counts from 0 and is not checked, so it must lie within the array.
    const int32_t n = RunesGameProperties::RUNES_TO_FIND[static_cast<size_t>(round)];
    Targets targets;
    do {
        // The targets drawn so far serve as the exclusion list, so the pool must hold at least n
        // entries. The loop draws before it tests, so there is at least one target even when n is
        // 0.
        targets.push_back(&RuneDefinition::getRandomRuneDefinition(def.getTargetPool(), &targets, rnd));
    } while (static_cast<int32_t>(targets.size()) < n);
    return targets;
}

void TargetPlate::changeTargets(int32_t round) {
    activeTargetsDefinitions.clear();
    activeTargetsDefinitions = generateNewTargets(round, *definition, *random);
    rebuildTable();
}

void TargetPlate::rebuildTable() {
    if (table->getChildren().size > 0) table->clearChildren();
    const float h = plate->getHeight();
    const int32_t count = static_cast<int32_t>(activeTargetsDefinitions.size());
    const bool onePerRow = count <= 2;
    // With h = 400, two targets get one row each of at most 200, and six get three rows of two at
    // 400 / 3, about 133. Small counts take the first branch, so count / 2 is never 0.
    table->defaults().maxHeight(onePerRow ? h * 0.5f : h / static_cast<float>(count / 2));
    int32_t inRow = 0;
    for (const RuneDescription* d : activeTargetsDefinitions) {
        // The row is broken before the rune that no longer fits, so no empty row trails at the
        // end.
        if (inRow == (onePerRow ? 1 : 2)) {
            table->row();
            inRow = 0;
        }
        // Passing the definition and not the description keeps the plate's runes unmirrored.
        table->add(Rune::RunesFactory::createInstance(*library, d->getRuneDefinition()));
        ++inRow;
    }
}

// Matches by the definition's address and returns null if none is shown. A faded rune is still
// found, and the pointer holds only until the table is rebuilt.
Rune* TargetPlate::plateRune(const RuneDefinition& def) const {
    auto& children = table->getChildren();
    for (int32_t i = 0; i < children.size; ++i) {
        auto* rune = dynamic_cast<Rune*>(children.get(i).get());
        if (rune && &rune->getType() == &def) return rune;
    }
    return nullptr;
}

bool TargetPlate::isTarget(const IRune& rune) const {
    const bool listed = RuneInstance::hasInstanceWithSameDefinition(activeTargetsDefinitions, rune.getType());
    if (!definition->isFlipRunes()) return listed;
    if (!listed) return false;
    Rune* shown = plateRune(rune.getType());
    // On a flipping difficulty the tapped rune must be mirrored the other way from the one on the
    // plate: plain on the plate and mirrored in the holder is a hit, plain in both is not. The
    // list is checked first because found runes remain in the table.
    return shown && shown->isFlipped() != rune.isFlipped();
}

void TargetPlate::hideTarget(const RuneDefinition& def) {
    if (Rune* shown = plateRune(def)) shown->addAction(A::Actions::fadeOut(FADE_DURATION));
}

void TargetPlate::removeTarget(const RuneDefinition& def) {
    hideTarget(def);
    auto it = std::find(activeTargetsDefinitions.begin(), activeTargetsDefinitions.end(),
                        static_cast<const RuneDescription*>(&def));
    // Erasing end() is undefined, so a definition no longer listed leaves the list as it is.
    if (it != activeTargetsDefinitions.end()) activeTargetsDefinitions.erase(it);
}

// ---- time bar ----

TimeBar::TimeBar(const Ref<ruv::g2d::TextureRegion>& background, const Ref<ruv::g2d::TextureRegion>& foreground,
                 TimeBarCallback* cb)
    // The fill's height changes while it is drawn: a copy of its own keeps the atlas region intact.
    : backgroundRegion(make<ruv::g2d::TextureRegion>(*background)), foregroundRegion(foreground),
      origRegionHeight(background->getRegionHeight()), callback(cb) {
    TimeBar::setSize(static_cast<float>(foreground->getRegionWidth()),
                     static_cast<float>(foreground->getRegionHeight()));
}

// The first call sets the proportions and later ones keep them, ignoring width: a 40 by 200 bar
// given height 100 becomes 20 wide. Height 0 makes both sides 0, and the next call sets new
// proportions.
void TimeBar::setSize(float width, float height) {
    if (getWidth() > 0 || getHeight() > 0) {
        Group::setSize(getWidth() / getHeight() * height, height);
    } else {
        Group::setSize(width, height);
    }
}

void TimeBar::act(float delta) {
    Group::act(delta);
    current = std::clamp(current, 0.0f, 1.0f);
}

void TimeBar::setCurrentPercentage(float value) { current = std::clamp(value, 0.0f, 1.0f); }

// Clamping lands on exactly 0 or 1, which draw tests with ==; 0.98 + 0.05 becomes 1 and not 1.03,
// which would never match.
void TimeBar::performStep() { current = std::clamp(current + state->getStep(), 0.0f, 1.0f); }

void TimeBar::restoreClock() { state = current < 1 ? &TimeBarState::DECREASING : &TimeBarState::RESTORING; }

void TimeBar::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    const float x = getX(), y = getY(), w = getWidth(), h = getHeight();
    if (state != &TimeBarState::IDLE) {
        auto& fill = *backgroundRegion;
        // The flip and the cut height last for this draw only and are undone below; a return in
        // between would carry them into the next frame.
        fill.flip(false, true);
        fill.setRegionHeight(static_cast<int32_t>(static_cast<float>(origRegionHeight) * (1 - current)));
        const ruv::graphics::Color c = getColor();
        batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
        const int32_t fw = foregroundRegion->getRegionWidth(), fh = foregroundRegion->getRegionHeight();
        // Scales the frame's border from region pixels to drawn size: a frame 40 wide around a
        // fill 30 wide, drawn at 80, gives 5 / 40 * 80 = 10. The vertical border uses the uncut
        // height, so it stays put while the fill shrinks.
        const float l = static_cast<float>((fw - fill.getRegionWidth()) / 2) / static_cast<float>(fw) * w;
        const float m = static_cast<float>((fh - origRegionHeight) / 2) / static_cast<float>(fh) * h;
        const float fillH = (1 - current) * (h - 2 * m);
        batch.draw(fill, x + l, y + m, w - 2 * l, fillH);
        // Two tints cross-fade over the fill: at current 0.25, TOP has alpha 0.75 and BOTTOM 0.25.
        batch.setColor(TOP.r, TOP.g, TOP.b, 1 - current);
        batch.draw(fill, x + l, y + m, w - 2 * l, fillH);
        batch.setColor(BOTTOM.r, BOTTOM.g, BOTTOM.b, current);
        batch.draw(fill, x + l, y + m, w - 2 * l, fillH);
        batch.setColor(1, 1, 1, 1);
        fill.flip(false, true);
        fill.setRegionHeight(origRegionHeight);
        if (state == &TimeBarState::RESTORING && current == 0) {
            // Set before the callback, so a state that onRestored chooses is not overwritten.
            state = &TimeBarState::IDLE;
            if (callback) callback->onRestored();
        } else if (state == &TimeBarState::DECREASING && current == 1) {
            state = &TimeBarState::RESTORING;
        }
    }
    batch.draw(*foregroundRegion, x, y, w, h);
}

}  // namespace velmoria::games::runes
