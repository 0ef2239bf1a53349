/*
 * Builds the rune actors and plays their colour feedback. The factory takes a region from the
 * library, as it is or as a mirrored copy, and wraps it in a Rune; a cluster pairs two such runes,
 * the second drawn at random. showAnimation on either kind ends in the shared animate, which
 * queues the colours on each rune and then publishes the scenario step.
 */
#include "games/runes/actors/Rune.h"

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/actions/Actions.h"

#include <algorithm>

namespace velmoria::games::runes {

using ruv::make;
using ruv::Ref;
namespace A = ruv::scene2d::actions;

Rune::Rune(const Ref<ruv::g2d::TextureRegion>& region, const RuneDefinition& definition,
           const ruv::graphics::Color& colour)
    : Image(region), textureRegion(region), runeDefinition(&definition), defaultColor(colour) {
    setColor(colour);
}

// A rune without a region counts as unmirrored.
bool Rune::isFlipped() const { return textureRegion && textureRegion->isFlipX(); }

void Rune::animate(ruv::scene2d::Actor& rune, const AnimationType& type, bool fadeToColour) {
    // A request that arrives while the rune still has actions is dropped and publishes no step of
    // its own.
    if (rune.hasActions()) return;
    // With fadeToColour the duration is spent twice, there and back: CORRECT takes 0.5 + 0.5 = 1
    // second. Without it the first part has length 0, so the colour jumps and only the 0.5 second
    // return remains.
    rune.addAction(A::Actions::sequence(A::Actions::color(type.getColor(), fadeToColour ? type.getDuration() : 0.0f),
                                        A::Actions::color(IRune::DEFAULT_COLOR, type.getDuration())));
    // The after-action ends every animation opaque black, the bonus runes included.
    rune.addAction(A::Actions::after(A::Actions::sequence(
        A::Actions::color(IRune::DEFAULT_COLOR), A::Actions::run(ruv::backend::Runnable::of([] {
            framework::AbstractVelmoriaScreen::publishScenarioStep(IRune::EVENT_ANIMATE_RUNE_DONE);
        })))));
}

void Rune::showAnimation(const AnimationType& type) { animate(*this, type, true); }

Ref<Rune> Rune::RunesFactory::createInstance(const RuneLibrary& library, const RuneDefinition& definition,
                                             const ruv::graphics::Color& colour) {
    return make<Rune>(library.getTextureRegion(definition), definition, colour);
}

Ref<Rune> Rune::RunesFactory::createFlippedInstance(const RuneLibrary& library, const RuneDefinition& definition,
                                                    const ruv::graphics::Color& colour) {
    // A copy of its own, so the atlas region stays unmirrored.
    auto region = make<ruv::g2d::TextureRegion>(*library.getTextureRegion(definition));
    region->flip(true, false);
    return make<Rune>(region, definition, colour);
}

RunesCluster::RunesCluster(const Ref<Rune>& r1, const Ref<Rune>& r2, bool onLeft, const ruv::graphics::Color& colour)
    : rune1(r1), rune2(r2), targetOnLeft(onLeft), defaultColor(colour) {
    // The left rune is added first, so the right one is drawn over it. Two runes 100 wide sit at x
    // 0 and 50 and make a cluster 150 wide.
    if (targetOnLeft) {
        addActor(rune1);
        rune2->setX(rune1->getWidth() * OVERLAPPING);
        addActor(rune2);
    } else {
        addActor(rune2);
        rune1->setX(rune2->getWidth() * OVERLAPPING);
        addActor(rune1);
    }
    // Copies the computed size into the Group; both getters read the runes, so rune1 and rune2
    // must be set by now.
    setSize(getWidth(), getHeight());
}

float RunesCluster::getWidth() const { return rune1->getWidth() * OVERLAPPING + rune2->getWidth(); }
float RunesCluster::getHeight() const { return std::max(rune1->getHeight(), rune2->getHeight()); }

Ref<RunesCluster> RunesCluster::createRuneCluster(const RuneLibrary& library, const RuneDescription& description,
                                                  const std::vector<const RuneDescription*>& exclude,
                                                  framework::VelmoriaRandom& random,
                                                  const ruv::graphics::Color& colour) {
    Ref<Rune> r1 = Rune::RunesFactory::createInstance(library, description);
    // This typed result selects the plain overload below, whereas the first rune follows its
    // description's mirroring.
    const RuneDefinition& other = RuneDefinition::getRandomRuneDefinition(RuneDefinition::ALL_RUNES(), &exclude, random);
    Ref<Rune> r2 = Rune::RunesFactory::createInstance(library, other);
    const bool onLeft = random.nextBoolean();
    return make<RunesCluster>(r1, r2, onLeft, colour);
}

void RunesCluster::showAnimation(const AnimationType& type) {
    if (hasActions()) return;
    Ref<Rune> a = rune1, b = rune2;
    // The captured references keep both runes alive until the action runs. The type is captured by
    // reference and must last as long, as the static CORRECT and WRONG do. Each rune then
    // publishes its own done step.
    addAction(A::Actions::run(ruv::backend::Runnable::of([a, b, &type] {
        Rune::animate(*a, type, false);
        Rune::animate(*b, type, false);
    })));
}

}  // namespace velmoria::games::runes
