/*
 * Lists the animation play modes and converts them to and from their names; the lookup by name
 * walks the list and compares each mode's name, so a new mode must be added to both to be found.
 */
#include "engine/g2d/Animation.h"

namespace ruv::g2d {

const std::array<AnimationPlayMode, 6>& animationPlayModeValues() noexcept {
    using M = AnimationPlayMode;
    static constexpr std::array<M, 6> values = {M::NORMAL, M::REVERSED, M::LOOP, M::LOOP_REVERSED, M::LOOP_PINGPONG,
                                                M::LOOP_RANDOM};
    return values;
}

String animationPlayModeName(AnimationPlayMode mode) {
    switch (mode) {
        case AnimationPlayMode::NORMAL: return u"NORMAL";
        case AnimationPlayMode::REVERSED: return u"REVERSED";
        case AnimationPlayMode::LOOP: return u"LOOP";
        case AnimationPlayMode::LOOP_REVERSED: return u"LOOP_REVERSED";
        case AnimationPlayMode::LOOP_PINGPONG: return u"LOOP_PINGPONG";
        case AnimationPlayMode::LOOP_RANDOM: return u"LOOP_RANDOM";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return String();
}

AnimationPlayMode animationPlayModeValueOf(const String& name) {
    for (const AnimationPlayMode mode : animationPlayModeValues()) {
        if (animationPlayModeName(mode) == name) return mode;
    }
    throw ArgumentError(u"No enum constant ruv.g2d.Animation.PlayMode." + valueOrNull(name));
}

}  // namespace ruv::g2d
