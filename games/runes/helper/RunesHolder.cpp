/*
 * Chooses a round's places, deals targets and distractors to holders, builds their rune actors and
 * folds or unfolds them. The order of calls matters: a holder is created, given its inner group by
 * init(), dealt its targets and distractor count by updateHolders, and only then filled by
 * addHoldersActors, which picks the actual distractors. Holders keep a pointer to the round's
 * shared target list, which also serves as the exclusion list. With the mobile manager a tap folds
 * all holders before one is opened. Draws follow a fixed order, so moving a step changes a seeded
 * layout.
 */
#include "games/runes/helper/RunesHolder.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/HorizontalGroup.h"
#include "engine/ui/VerticalGroup.h"

namespace velmoria::games::runes {

using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::scene2d::Touchable;
using HolderProps = RunesGameProperties;

namespace {

// Holds plain pointers: the manager must outlive it, and a Ref back to the holder would make a
// cycle of owners.
class HolderTapListener : public ruv::scene2d::utils::ClickListener {
public:
    HolderTapListener(MobileHolderManager* manager, RunesHolder* holder) : manager(manager), holder(holder) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { manager->switchFolded(*holder); }

private:
    MobileHolderManager* manager;
    RunesHolder* holder;  // the holder owns this listener
};

}  // namespace

// ---- places ----

const PositionDefinition PositionDefinition::POS1{u"POS1", {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f},
                                                  0.6f, 4, 4, false, true};
// x and y are fractions of the play area, in the order easy, medium, hard, bonus; then come scale,
// rune limit, cluster limit, big and vertical. On an 800 by 480 area POS2 on easy lands at 80,
// 331.2.
const PositionDefinition PositionDefinition::POS2{u"POS2", {0.1f, 0.69f}, {0.1f, 0.65f}, {0.1f, 0.65f},
                                                  {0.1f, 0.65f}, 0.6f, 4, 4, false, true};
const PositionDefinition PositionDefinition::POS3{u"POS3", {0.23f, 0.35f}, {0.25f, 0.35f}, {0.19f, 0.35f},
                                                  {0.19f, 0.35f}, 0.6f, 5, 4, true, false};
const PositionDefinition PositionDefinition::POS4{u"POS4", {0.45f, 0.42f}, {0.45f, 0.5f}, {0.45f, 0.35f},
                                                  {0.45f, 0.35f}, 0.6f, 5, 4, true, false};
const PositionDefinition PositionDefinition::POS5{u"POS5", {0.72f, 0.1f}, {0.72f, 0.1f}, {0.72f, 0.1f},
                                                  {0.725f, 0.1f}, 0.6f, 4, 4, false, true};
const PositionDefinition PositionDefinition::POS6{u"POS6", {0.72f, 0.69f}, {0.72f, 0.65f}, {0.72f, 0.65f},
                                                  {0.725f, 0.65f}, 0.6f, 4, 4, false, true};

const PositionDefinition::Place& PositionDefinition::placeFor(const GameDifficulty& d) const {
    if (&d == &GameDifficulty::MEDIUM) return places_[1];
    if (&d == &GameDifficulty::HARD) return places_[2];
    if (&d == &GameDifficulty::BONUS) return places_[3];
    return places_[0];
}

int32_t PositionDefinition::getMaxChildrenCount(const RunesDifficultyDefinition& d, const PositionDefinition& p) {
    return &d.getTargetType() == &RunesDifficultyDefinition::TargetType::CLUSTER ? p.maxRunesClusters_ : p.maxRunes_;
}

std::vector<const PositionDefinition*> PositionDefinition::getBigPositions() {
    std::vector<const PositionDefinition*> out;
    for (const PositionDefinition* p : values())
        if (p->big_) out.push_back(p);
    return out;
}

std::vector<const PositionDefinition*> PositionDefinition::getSmallPositions() {
    std::vector<const PositionDefinition*> out;
    for (const PositionDefinition* p : values())
        if (!p->big_) out.push_back(p);
    return out;
}

PositionManager::PositionManager(const RunesDifficultyDefinition& d)
    : definition(&d), widePositions(PositionDefinition::getBigPositions()),
      narrowPositions(PositionDefinition::getSmallPositions()) {}

std::vector<const PositionDefinition*> PositionManager::getRoundPositions(int32_t round,
                                                                          framework::VelmoriaRandom& random) {
    const int32_t g = definition->getGroupsCountForRound(round);
    // Both lists are shuffled every round, even when no big place is needed, and they stay
    // shuffled, so the result also depends on earlier rounds.
    shuffleWith(widePositions, random);
    shuffleWith(narrowPositions, random);
    const int32_t b = PositionDefinition::getBigPositionsForRound(round);
    // With 5 holders of which 2 are big, this takes 2 wide places and 3 narrow ones. The round's
    // tables must ask for at most 2 wide and 4 narrow, as the ranges are not checked here.
    std::vector<const PositionDefinition*> out(widePositions.begin(), widePositions.begin() + b);
    out.insert(out.end(), narrowPositions.begin(), narrowPositions.begin() + (g - b));
    return out;
}

// ---- holders ----

RunesHolder::RunesHolder(Targets* targets, const RunesDifficultyDefinition& d)
    : roundTargets(targets), runesDifficultyDefinition(&d) {}

void RunesHolder::addRuneToHolder(const Ref<ruv::scene2d::Actor>& actor,
                                  const Ref<ruv::scene2d::EventListener>& listener, float space) {
    actor->addListener(listener);
    addRuneActor(actor);
    updateSize(*actor, space);
}

// Targets go in last, so randomizeRunesOrder must follow or they would sit at the end. They are
// stored plain and mirrored only here, when the difficulty asks for it.
void RunesHolder::setWrongRunes(const std::vector<RuneInstance>& distractors) {
    allHolderRunes = distractors;
    for (const RuneInstance& t : holderTargets)
        allHolderRunes.emplace_back(t.getRuneDefinition(), runesDifficultyDefinition->isFlipRunes());
}

// Also empties the holder's own targets, so it must come before addTarget in a round.
void RunesHolder::setRoundTargets(Targets* targets) {
    roundTargets = targets;
    holderTargets.clear();
}

void RunesHolder::setAlternativeScale(float scale) {
    alternativeScale = scale;
    setScale(scale);
}

void RunesHolder::updateHolderPosition(const PositionDefinition& place, float width, float height) {
    setAlternativeScale(place.getScale());
    const GameDifficulty& d = runesDifficultyDefinition->getGameDifficulty();
    setPosition(place.getX(d) * width, place.getY(d) * height);
}

void RunesHolder::fold() {
    if (folded) return;
    auto& runes = getRuneActors();
    // While folded, the runes ignore touches and the holder takes the tap as a whole; unfold()
    // reverses both.
    for (int32_t i = 0; i < runes.size; ++i) runes.get(i)->setTouchable(Touchable::disabled);
    setTouchable(Touchable::enabled);
    setScale(alternativeScale);
    // Zero means that no place was saved yet, so the first fold leaves the holder where it is;
    // later ones undo the shift made by unfold().
    if (prevX != 0) setX(prevX);
    if (isVertical() && prevY != 0) setY(prevY);
    folded = true;
}

void RunesHolder::unfold() {
    // A new holder has folded set to false, so it must be folded once before this has an effect;
    // the stage is needed for the limits below.
    if (!folded || !getStage()) return;
    auto& runes = getRuneActors();
    for (int32_t i = 0; i < runes.size; ++i) runes.get(i)->setTouchable(Touchable::enabled);
    setTouchable(Touchable::childrenOnly);
    toFront();
    prevX = getX();
    if (isVertical()) prevY = getY();
    // The centre is taken at the old scale, before setScale, so the holder grows around it. At x
    // 300, width 200 and scale 0.6 the centre is 360, and at scale 0.8 x becomes 360 - 80 = 280.
    const float cx = getX() + getWidth() * getScaleX() / 2;
    const float cy = getY() + getHeight() * getScaleY() / 2;
    setScale(UNFOLDED_SCALE);
    setX(cx - getWidth() * UNFOLDED_SCALE / 2);
    if (isVertical()) setY(cy - getHeight() * UNFOLDED_SCALE / 2);
    const float limit = getStage()->getWidth() * 0.83f;
    // On a stage 1000 wide the right edge may reach 827. The right side is tested first, so a
    // holder too wide for both limits runs over on the left.
    if (getX() + getWidth() * getScaleX() >= limit - PAD) {
        setX(limit - PAD - getWidth() * getScaleX());
    } else if (getX() <= PAD) {
        setX(PAD);
    }
    if (isVertical()) {
        const float stageHeight = getStage()->getHeight();
        if (getY() + getHeight() * getScaleY() + PAD >= stageHeight) {
            setY(stageHeight - PAD - getHeight() * getScaleY());
        } else if (getY() <= PAD) {
            setY(PAD);
        }
    }
    folded = false;
}

ruv::utils::SnapshotArray<Ref<ruv::scene2d::Actor>>& RunesHolder::getRuneActors() { return group->getChildren(); }

void RunesHolder::addRuneActor(const Ref<ruv::scene2d::Actor>& actor) { group->addActor(actor); }

// Each rune adds a gap too, the last one included: three runes 60 wide with a gap of 10 add 210.
// Nothing here shrinks the holder again.
void RunesHolder::updateSize(ruv::scene2d::Actor& actor, float space) {
    if (isVertical()) {
        setHeight(getHeight() + actor.getHeight() + space);
    } else {
        setWidth(getWidth() + actor.getWidth() + space);
    }
}

void RunesHolder::clearGroup() { group->clearChildren(); }

namespace {
template <class G>
Ref<G> innerGroup(float space) {
    auto g = make<G>();
    g->setFillParent(true);
    g->space(space);
    g->padLeft(RunesHolder::PAD);
    g->padRight(RunesHolder::PAD);
    return g;
}
}  // namespace

// Must run before any rune is added, since the inner group is made here. The height is fixed at
// this point, while the width grows with the runes.
void HorizontalRunesHolder::init() {
    group = innerGroup<ruv::ui::HorizontalGroup>(runesDifficultyDefinition->getTargetType().getSpace());
    setHeight(HEIGHT);
    addActor(group);
}

void VerticalRunesHolder::init() {
    group = innerGroup<ruv::ui::VerticalGroup>(runesDifficultyDefinition->getTargetType().getSpace());
    setWidth(WIDTH);
    addActor(group);
}

// ---- managers ----

HolderManager::HolderManager(const RunesDifficultyDefinition& d, Ref<framework::VelmoriaRandom> rnd)
    : definition(&d), random(std::move(rnd)) {}

// Listeners go first, so a holder still referenced elsewhere no longer calls back; the actors are
// not taken out of the scene here.
void HolderManager::clearHolders() {
    for (auto& h : holders) h->clearListeners();
    holders.clear();
}

int32_t HolderManager::getTotalRunesCount() const {
    int32_t n = 0;
    for (const auto& h : holders) n += static_cast<int32_t>(h->getAllHolderRunes().size());
    return n;
}

void HolderManager::updateHolders(RunesHolder::Targets& targets, int32_t round) {
    const int32_t n = static_cast<int32_t>(holders.size());
    for (auto& h : holders) h->setRoundTargets(&targets);
    // Needs at least one holder. Four targets on three holders go to 0, 1, 2, 0, without regard to
    // maxEntities; the limit applies only to the distractors below.
    for (size_t k = 0; k < targets.size(); ++k) holders[k % static_cast<size_t>(n)]->addTarget(*targets[k]);
    int32_t d = HolderProps::RUNES_COUNT[static_cast<size_t>(round)] - HolderProps::RUNES_TO_FIND[static_cast<size_t>(round)];
    int32_t j = random->nextInt(n);
    int32_t idle = 0;
    // A whole turn without a place left would never end: the tables never get there.
    while (d > 0 && idle < n) {
        RunesHolder& h = *holders[static_cast<size_t>(j % n)];
        // An empty holder takes one distractor even with a limit of 0; after that
        // canFitOneMoreRune decides.
        const bool empty = h.getHolderTargets().empty() && h.getWrongRunesCount() == 0;
        if (empty || h.canFitOneMoreRune()) {
            h.increaseWrongRunesCount();
            --d;
            idle = 0;
        } else {
            ++idle;
        }
        ++j;
    }
}

void HolderManager::prepareHolder(RunesHolder& holder) {
    // Look-alikes are based on this holder's targets but avoid those of the whole round, so a
    // target of another holder is not drawn as a look-alike here.
    holder.setWrongRunes(RuneInstance::getSimilarRuneInstances(descriptionsOf(holder.getHolderTargets()),
                                                               holder.getRoundTargets(), *random,
                                                               holder.getWrongRunesCount(), definition->isFlipRunes()));
    holder.randomizeRunesOrder(*random);
}

void HolderManager::addHoldersActors(const RuneLibrary& library, const Ref<ruv::scene2d::EventListener>& listener,
                                     float width, float height) {
    const bool clusters = &definition->getTargetType() == &RunesDifficultyDefinition::TargetType::CLUSTER;
    const float space = definition->getTargetType().getSpace();
    for (auto& holder : holders) {
        prepareHolder(*holder);
        holder->clearGroup();
        for (const RuneInstance& d : holder->getAllHolderRunes()) {
            Ref<ruv::scene2d::Actor> actor;
            if (clusters) {
                actor = RunesCluster::createRuneCluster(library, d, holder->getRoundTargets(), *random,
                                                        definition->getRuneColor());
            } else {
                actor = Rune::RunesFactory::createInstance(library, d.getRuneDefinition(), definition->getRuneColor(),
                                                           d.isFlipped());
            }
            holder->addRuneToHolder(actor, listener, space);
        }
        correctPosition(*holder, width, height);
    }
}

void HolderManager::correctPosition(RunesHolder& holder, float width, float height) {
    (void)width;
    if (holder.getY() + holder.getHeight() > height)
        holder.setY(height - PAD - holder.getHeight() * holder.getScaleY());
}

Ref<RunesHolder> HolderManager::createHolder(RunesHolder::Targets* targets, const RunesDifficultyDefinition& d,
                                             RunesHolderTypeDefinition type) {
    // Neither calls init() nor adds the holder to holders; both are left to the caller.
    if (type == RunesHolderTypeDefinition::HORIZONTAL) return make<HorizontalRunesHolder>(targets, d);
    return make<VerticalRunesHolder>(targets, d);
}

void MobileHolderManager::resetHoldersState() {
    for (auto& h : holders) h->fold();
}

Ref<RunesHolder> MobileHolderManager::createHolder(RunesHolder::Targets* targets, const RunesDifficultyDefinition& d,
                                                   RunesHolderTypeDefinition type) {
    Ref<RunesHolder> holder = HolderManager::createHolder(targets, d, type);
    holder->addListener(make<HolderTapListener>(this, holder.get()));
    return holder;
}

void MobileHolderManager::switchFolded(RunesHolder& holder) {
    // Read before the reset, which folds every holder, this one included. A tap that reaches an
    // open holder therefore only closes it.
    const bool wasFolded = holder.isFolded();
    resetHoldersState();
    if (wasFolded) holder.unfold();
}

}  // namespace velmoria::games::runes
