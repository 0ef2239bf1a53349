/*
 * Gives single and paired runes one IRune face, so a caller can ask for definition and mirroring
 * or start an animation without knowing which kind it holds. The factory settles whether a rune
 * uses the library's region or a mirrored copy. A cluster builds both of its runes through that
 * factory, answers with the first one's definition and hands animations on to both.
 */
#pragma once
// Rune actors: a plain or mirrored rune image, and the medium difficulty's cluster of
// the counting rune overlapped by a random other one.

#include "games/runes/actors/IRune.h"
#include "games/runes/assets/RuneDefinition.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

namespace velmoria::games::runes {

class Rune : public ruv::ui::Image, public IRune {
public:
    Rune(const ruv::Ref<ruv::g2d::TextureRegion>& region, const RuneDefinition& definition,
         const ruv::graphics::Color& colour);

    const RuneDefinition& getRuneType() const { return *runeDefinition; }
    const RuneDefinition& getType() const override { return *runeDefinition; }
    const ruv::Ref<ruv::g2d::TextureRegion>& getTextureRegion() const { return textureRegion; }
    void showAnimation(const AnimationType& type) override;
    bool isFlipped() const override;
    const ruv::graphics::Color& getDefaultColor() const { return defaultColor; }

    // The animation of one rune: colour to the type's (at once or over its duration),
    // back to black, then "animation of rune done".
    static void animate(ruv::scene2d::Actor& rune, const AnimationType& type, bool fadeToColour);

    class RunesFactory {
    public:
        static ruv::Ref<Rune> createInstance(const RuneLibrary& library, const RuneDefinition& definition,
                                             const ruv::graphics::Color& colour = IRune::DEFAULT_COLOR);
        static ruv::Ref<Rune> createFlippedInstance(const RuneLibrary& library, const RuneDefinition& definition,
                                                    const ruv::graphics::Color& colour = IRune::DEFAULT_COLOR);
        // Takes the mirroring from the description. An argument typed as RuneDefinition binds to
        // the first overload instead and stays plain.
        static ruv::Ref<Rune> createInstance(const RuneLibrary& library, const RuneDescription& description,
                                             const ruv::graphics::Color& colour = IRune::DEFAULT_COLOR) {
            return createInstance(library, description.getRuneDefinition(), colour, description.isFlipped());
        }
        // Neither colour nor flipped has a default, so a call with three arguments cannot land
        // here by accident.
        static ruv::Ref<Rune> createInstance(const RuneLibrary& library, const RuneDefinition& definition,
                                             const ruv::graphics::Color& colour, bool flipped) {
            return flipped ? createFlippedInstance(library, definition, colour)
                           : createInstance(library, definition, colour);
        }
    };

private:
    ruv::Ref<ruv::g2d::TextureRegion> textureRegion;
    // Not owned, so the definition must outlive the rune. The target plate compares its address,
    // so pass the shared definition and not a copy.
    const RuneDefinition* runeDefinition;
    // The colour given at creation; animate does not return to it.
    ruv::graphics::Color defaultColor;
};

class RunesCluster : public ruv::scene2d::Group, public IRune {
public:
    // Share of the left rune's width at which the right one starts: at 0.5, a left rune 100 wide
    // puts its neighbour at x 50.
    static constexpr float OVERLAPPING = 0.5f;

    static ruv::Ref<RunesCluster> createRuneCluster(const RuneLibrary& library, const RuneDescription& description,
                                                    const std::vector<const RuneDescription*>& exclude,
                                                    framework::VelmoriaRandom& random,
                                                    const ruv::graphics::Color& colour);

    RunesCluster(const ruv::Ref<Rune>& rune1, const ruv::Ref<Rune>& rune2, bool targetOnLeft,
                 const ruv::graphics::Color& colour);
    // Worked out from the two runes at each call, not read from the size stored in the Group.
    float getWidth() const override;
    float getHeight() const override;
    // Holds even when rune1 was created mirrored.
    bool isFlipped() const override { return false; }
    const RuneDefinition& getType() const override { return rune1->getType(); }
    void showAnimation(const AnimationType& type) override;
    const ruv::Ref<Rune>& getRune1() const { return rune1; }
    const ruv::Ref<Rune>& getRune2() const { return rune2; }
    bool isTargetOnLeft() const { return targetOnLeft; }

private:
    // rune1 is the rune that counts, on whichever side it stands; targetOnLeft records only the
    // side.
    ruv::Ref<Rune> rune1, rune2;
    bool targetOnLeft;
    ruv::graphics::Color defaultColor;
};

}  // namespace velmoria::games::runes
