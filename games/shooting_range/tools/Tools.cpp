/*
 * Decides which targets come up on the rows, and when and where. A wave turns the time since a
 * target's start into a position. The generator makes targets with evenly spaced start times and
 * remembers the newest of each row. On each update the controller advances the clock, places the
 * visible targets, removes those that have left and asks the generator for successors. Every row
 * must have its wave set before targets are generated or updated.
 */
#include "games/shooting_range/tools/Tools.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

namespace velmoria::games::shooting_range {

using model::Direction;
using ToolsDifficulty = ::velmoria::model::definitions::GameDifficulty;
using ruv::Ref;

// ---- waves ----

namespace {
// A null periodOf lets the wave bob with its own running time. Only the pointer is stored, so the
// table below can name WAVE_3_3 ahead of its definition.
constexpr Wave::Bob bobbing(float f, float phase, float divisor, const Wave* periodOf = nullptr) {
    return {f, phase, divisor, periodOf};
}
}  // namespace

const Wave Wave::WAVE_1_1{u"WAVE_1_1", ToolsDifficulty::EASY, 0, 7, 5, Direction::LEFT, bobbing(1.5f, -0.5f, 30)};
const Wave Wave::WAVE_1_2{u"WAVE_1_2", ToolsDifficulty::EASY, 1, 5, 7, Direction::LEFT, bobbing(2.3f, 0.5f, 30)};
const Wave Wave::WAVE_1_3{u"WAVE_1_3", ToolsDifficulty::EASY, 2, 6, 7, Direction::LEFT, bobbing(1.5f, -0.5f, 20, &WAVE_3_3)};
const Wave Wave::WAVE_2_1{u"WAVE_2_1", ToolsDifficulty::MEDIUM, 0, 6, 5, Direction::LEFT, bobbing(1.5f, -0.5f, 30)};
const Wave Wave::WAVE_2_2{u"WAVE_2_2", ToolsDifficulty::MEDIUM, 1, 4, 7, Direction::RIGHT, bobbing(2.3f, -0.5f, 30)};
const Wave Wave::WAVE_2_3{u"WAVE_2_3", ToolsDifficulty::MEDIUM, 2, 5, 7, Direction::RIGHT, bobbing(1.5f, -0.5f, 20, &WAVE_3_3)};
const Wave Wave::WAVE_3_1{u"WAVE_3_1", ToolsDifficulty::HARD, 0, 4, 10, Direction::LEFT, bobbing(1.5f, -0.5f, 30)};
const Wave Wave::WAVE_3_2{u"WAVE_3_2", ToolsDifficulty::HARD, 1, 3, 7, Direction::RIGHT, bobbing(2.3f, -0.5f, 20)};
const Wave Wave::WAVE_3_3{u"WAVE_3_3", ToolsDifficulty::HARD, 2, 5, 5, Direction::LEFT, bobbing(1.5f, -0.5f, 20)};

// BONUS moves on the easy waves. The row must be 0, 1 or 2, as it indexes the arrays directly.
const Wave& Wave::getWave(const ToolsDifficulty& d, int32_t row) {
    static const Wave* const EASY[] = {&WAVE_1_1, &WAVE_1_2, &WAVE_1_3};
    static const Wave* const MEDIUM[] = {&WAVE_2_1, &WAVE_2_2, &WAVE_2_3};
    static const Wave* const HARD[] = {&WAVE_3_1, &WAVE_3_2, &WAVE_3_3};
    const auto i = static_cast<size_t>(row);
    if (&d == &ToolsDifficulty::EASY || &d == &ToolsDifficulty::BONUS) return *EASY[i];
    if (&d == &ToolsDifficulty::MEDIUM) return *MEDIUM[i];
    if (&d == &ToolsDifficulty::HARD) return *HARD[i];
    throw ruv::StateError(u"Unknown difficulty");
}

// A target crosses one width per running time. With width 800 and running time 8, time 2 gives 600
// leftward and 200 rightward. Time -2, before the start, gives 1000 and -200, which is beyond the
// side the target enters from.
float Wave::getX(float time, float width) const {
    const bool left = direction == Direction::LEFT;
    return (left ? -1.0f : 1.0f) * (time / runningTime * width) + (left ? width : 0.0f);
}

float Wave::getY(float time, float height) const {
    // WAVE_3_3 may not be constructed yet when WAVE_1_3 is: the period is read here.
    const double period = bob.periodOf ? bob.periodOf->runningTime : runningTime;
    const double angle = static_cast<double>(time) / period * M_PI * 2 * static_cast<double>(bob.f) +
                         static_cast<double>(bob.phase);
    // The swing is the height over the divisor to either side: a row 300 high with divisor 30
    // moves its targets by at most 10.
    return static_cast<float>(std::sin(angle) * static_cast<double>(height) / static_cast<double>(bob.divisor));
}

// ---- generator ----

namespace {
std::mutex& flowerSourceLock() {
    static std::mutex m;
    return m;
}
TargetGenerator::FlowerSource& flowerSource() {
    static TargetGenerator::FlowerSource source;
    return source;
}
// The lock also covers the call into the source, so a source must not call setFlowerSource(): the
// mutex is not recursive. With no source set, a randomly seeded engine is used.
double drawFlowerFraction() {
    std::lock_guard lock(flowerSourceLock());
    if (flowerSource()) return flowerSource()();
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
}  // namespace

void TargetGenerator::setFlowerSource(FlowerSource source) {
    std::lock_guard lock(flowerSourceLock());
    flowerSource() = std::move(source);
}

TargetGenerator::TargetGenerator(const ToolsDifficulty& d, Ref<framework::VelmoriaRandom> rnd, const GfxLibrary& library,
                                 Ref<ruv::scene2d::EventListener> listener, HitEvaluator* evaluator)
    : gameDifficulty(&d), random(std::move(rnd)), gfxLibrary(&library), clickListener(std::move(listener)),
      hitEvaluator(evaluator), textureTypeBag(TextureType::getTargetPack(d)) {}

float TargetGenerator::boxProbability() const {
    if (gameDifficulty == &ToolsDifficulty::EASY) return Properties::EASY_BOX_PROBABILITY;
    if (gameDifficulty == &ToolsDifficulty::MEDIUM) return Properties::MEDIUM_BOX_PROBABILITY;
    if (gameDifficulty == &ToolsDifficulty::HARD) return Properties::HARD_BOX_PROBABILITY;
    if (gameDifficulty == &ToolsDifficulty::BONUS) return Properties::EASY_BOX_PROBABILITY;
    throw ruv::StateError(u"Unknown difficulty");
}

// BONUS matches none of the conditions, so its boxes are always good.
const TextureType& TargetGenerator::getRandomBoxType() {
    const float r = random->nextFloat();
    const bool bad = (gameDifficulty == &ToolsDifficulty::EASY && r > Properties::EASY_GOOD_PROBABILITY) ||
                     (gameDifficulty == &ToolsDifficulty::MEDIUM && r > Properties::MEDIUM_GOOD_PROBABILITY) ||
                     (gameDifficulty == &ToolsDifficulty::HARD && r > Properties::HARD_GOOD_PROBABILITY);
    return bad ? TextureType::BOX_BAD : TextureType::BOX_GOOD;
}

Ref<Target> TargetGenerator::getRandomTarget(const std::vector<const TextureType*>& candidates, float start, Row& row) {
    const float r = random->nextFloat();
    // Drawn even if the target turns out to be a flower, so each target takes two floats from
    // random. Drawing only when needed would shift the draws that follow.
    const TextureType& box = getRandomBoxType();
    const TextureType* type = &box;
    // On easy, 0.04 makes a box and 0.3 a flower. A box can come up even if candidates holds just
    // one requested flower.
    if (!(r <= boxProbability())) {
        const double u = drawFlowerFraction();
        auto i = static_cast<size_t>(u * static_cast<double>(candidates.size()));
        // With 6 candidates a fraction of 0.5 picks index 3, and a fraction of exactly 1 is held
        // at 5. The list must not be empty, or size() - 1 would wrap around.
        type = candidates[std::min(i, candidates.size() - 1)];
    }
    return ruv::make<Target>(additionalTextureRegions.regionFor(*gfxLibrary, *type), start, &row, *type, clickListener,
                             hitEvaluator, type->isFlipped());
}

// Makes n + 1 targets, the last starting at 0: with t = 8 and n = 4 the starts are -8, -6, -4, -2
// and 0. At time 0 the row is therefore already spread over the width.
std::vector<Ref<Target>> TargetGenerator::generateTargetRow(Row& row) {
    const Wave& wave = row.getWave();
    const int32_t n = wave.getFlowersOnScreen();
    const float t = wave.getRunningTime();
    std::vector<const TextureType*> candidates(textureTypeBag.begin(), textureTypeBag.end());
    std::vector<Ref<Target>> out;
    for (int32_t i = -n; i <= 0; ++i) {
        out.push_back(getRandomTarget(candidates, t / static_cast<float>(n) * static_cast<float>(i), row));
    }
    lastTargetsForRow[&row] = out.back();
    return out;
}

// Starts one spacing after the newest target, or after 0 if none is remembered. The target is
// returned but not put in the row; the caller does that.
Ref<Target> TargetGenerator::addNewTargetToRow(Row& row, const TextureType* type) {
    const Wave& wave = row.getWave();
    Target* last = getLastTargetInRow(row);
    const float start = (last ? last->getStartTime() : 0.0f) +
                        wave.getRunningTime() / static_cast<float>(wave.getFlowersOnScreen());
    return addNewTargetToRow(row, type, start, true);
}

// Pass remember only for a target that is the latest of its row, since the next start time is
// counted from the remembered one.
Ref<Target> TargetGenerator::addNewTargetToRow(Row& row, const TextureType* type, float start, bool remember) {
    std::vector<const TextureType*> candidates;
    if (type) candidates.push_back(type);
    else candidates.assign(textureTypeBag.begin(), textureTypeBag.end());
    Ref<Target> target = getRandomTarget(candidates, start, row);
    if (remember) lastTargetsForRow[&row] = target;
    return target;
}

const TextureType& TargetGenerator::getRandomFlowerType() {
    return *textureTypeBag[static_cast<size_t>(random->nextInt(static_cast<int32_t>(textureTypeBag.size())))];
}

Target* TargetGenerator::getLastTargetInRow(const Row& row) const {
    auto it = lastTargetsForRow.find(&row);
    return it == lastTargetsForRow.end() ? nullptr : it->second.get();
}

// ---- controller ----

TargetPositionController::TargetPositionController(Scene& s, TargetGenerator& generator,
                                                   Ref<framework::VelmoriaRandom> rnd, const ToolsDifficulty& d,
                                                   float w)
    : targetGenerator(&generator), random(std::move(rnd)), width(w), scene(&s) {
    (void)d;  // the difficulty shows in the generator's pack and the rows' waves
}

// A step of 0 places the targets for the new width without advancing the clock.
void TargetPositionController::updateWidth() {
    width = scene->getWidth();
    onUpdate(0);
}

// Keeps the types sorted by ordinal and free of duplicates, so their order does not depend on
// which target was met first.
void TargetPositionController::TypeSet::insert(const TextureType* t) {
    auto at = std::lower_bound(types.begin(), types.end(), t,
                               [](const TextureType* a, const TextureType* b) { return a->ordinal() < b->ordinal(); });
    if (at == types.end() || *at != t) types.insert(at, t);
}

void TargetPositionController::TypeSet::erase(const TextureType* t) {
    auto at = std::find(types.begin(), types.end(), t);
    if (at != types.end()) types.erase(at);
}

bool TargetPositionController::TypeSet::contains(const TextureType* t) const {
    return std::find(types.begin(), types.end(), t) != types.end();
}

void TargetPositionController::onUpdate(float delta) {
    elapsedTime += delta;
    seen.clear();
    waiting.clear();
    for (const Ref<Row>& rowRef : scene->getRows()) {
        Row& row = *rowRef;
        const Wave& wave = row.getWave();
        const bool leftward = wave.getDirection() == Direction::LEFT;
        // The loop adds to and removes from the row, so it walks a copy, whose references also
        // keep a removed target alive during the pass.
        row.copyTargets(walk);
        for (const Ref<Target>& target : walk) {
            const float t = elapsedTime - target->getStartTime();
            const float x = wave.getX(t, width);
            if (x + target->getWidth() > 0 && x < width) {
                // As soon as the newest target shows, a successor is queued behind it. That one
                // then counts as the newest, so this happens once per target.
                if (target.get() == targetGenerator->getLastTargetInRow(row)) {
                    const auto pack = targetGenerator->getTextureTypeBag();
                    const int32_t k = random->nextInt(static_cast<int32_t>(pack.size()));
                    row.addTarget(targetGenerator->addNewTargetToRow(row, pack[static_cast<size_t>(k)]), elapsedTime);
                }
                target->setPosition(x, row.getHeight() - 0.25f * target->getHeight() - ROW_OFFSET_Y +
                                           wave.getY(t, row.getHeight()));
                // Only the half on the entry side counts, so that a flower reported as seen still
                // has about half the width to travel. With width 800, leftward that means x
                // between 400 and 800.
                const bool entering = leftward ? (x > width / 2 && x < width) : (x > 0 && x < width / 2);
                if (entering && !target->isShot()) seen.insert(&target->getTextureType());
            } else if ((leftward && x < 0) || (!leftward && x > width)) {
                row.removeTarget(*target);
            } else {
                waiting.push_back(target);
                seen.insert(&target->getTextureType());
            }
        }
    }
    if (targetType && !seen.contains(targetType)) {
        if (!waiting.empty()) {
            const Ref<Target> w = waiting[static_cast<size_t>(random->nextInt(static_cast<int32_t>(waiting.size())))];
            Row& row = *w->getRow();
            const bool newest = w.get() == targetGenerator->getLastTargetInRow(row);
            // Takes over the start time of the target it replaces, and its place as the newest if
            // it had that, so the spacing of the row is kept.
            Ref<Target> replacement = targetGenerator->addNewTargetToRow(row, targetType, w->getStartTime(), newest);
            row.addTarget(replacement, elapsedTime);
            row.removeTarget(*w);
        } else {
            // Nothing is waiting, so the flower goes behind the newest target of a random row. The
            // scene must have at least three rows.
            const int32_t r = random->nextInt(3);
            Row& row = *scene->getRows()[static_cast<size_t>(r)];
            row.addTarget(targetGenerator->addNewTargetToRow(row, targetType), elapsedTime);
        }
    }
    // Boxes are dropped so that availableTypes lists only flowers.
    seen.erase(&TextureType::BOX_BAD);
    seen.erase(&TextureType::BOX_GOOD);
    availableTypes.swap(seen);
    // Releases the references now, so that removed targets are not held here until the next
    // update.
    walk.clear();
}

}  // namespace velmoria::games::shooting_range
