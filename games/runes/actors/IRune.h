#pragma once
// A tappable rune in a holder (a plain rune or, on the medium difficulty, a cluster of
// two), and the image source the rune actors are drawn from.

#include "app/framework/random/MediaLibraries.h"
#include "engine/graphics/Color.h"

#include <functional>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::games::runes {

class RuneDefinition;

class IRune {
public:
    class AnimationType {
    public:
        static const AnimationType CORRECT, WRONG;
        const ruv::graphics::Color& getColor() const noexcept { return color_; }
        float getDuration() const noexcept { return duration_; }

    private:
        constexpr AnimationType(ruv::graphics::Color c, float d) : color_(c), duration_(d) {}
        ruv::graphics::Color color_;
        float duration_;
    };

    static constexpr ruv::graphics::Color DEFAULT_COLOR = ruv::graphics::Color::BLACK;
    static constexpr ruv::graphics::Color DEFAULT_COLOR_BONUS{0, 0, 0, 0.2f};
    static constexpr float CORRECT_ANIMATION_DURATION = 0.5f;
    static constexpr float WRONG_ANIMATION_DURATION = 0.3f;
    static constexpr const char16_t* EVENT_ANIMATE_RUNE_DONE = u"animation of rune done";

    virtual ~IRune() = default;
    virtual const RuneDefinition& getType() const = 0;
    virtual bool isFlipped() const = 0;
    virtual void showAnimation(const AnimationType& type) = 0;
};

inline constexpr IRune::AnimationType IRune::AnimationType::CORRECT{ruv::graphics::Color::GREEN,
                                                                    IRune::CORRECT_ANIMATION_DURATION};
inline constexpr IRune::AnimationType IRune::AnimationType::WRONG{ruv::graphics::Color::RED,
                                                                  IRune::WRONG_ANIMATION_DURATION};

// Where rune pictures come from: the game's screen atlas, or a test's pictures.
class RuneImages {
public:
    using Source = std::function<ruv::Ref<ruv::g2d::TextureRegion>(const ruv::String&)>;
    explicit RuneImages(Source source) : source_(std::move(source)) {}
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& path) const;

private:
    Source source_;
};

using RuneLibrary = framework::GfxLibrary<const RuneImages>;

// The library over all 49 rows.
RuneLibrary makeRuneLibrary(const RuneImages& images);

}  // namespace velmoria::games::runes
