#pragma once
// The row of lives (hearts) some games show in a corner: each wrong move takes the
// leftmost heart still whole away with a short animation. How a lost heart looks is a
// DisableType, each naming an Indicator class that is built by reflection from its
// registered region constructors. Main thread.

#include "engine/graphics/Color.h"
#include "engine/scene2d/Group.h"
#include "engine/utils/lang/Enum.h"

#include <functional>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::ui {
class Image;
}

namespace velmoria::framework {

using Region = ruv::Ref<ruv::g2d::TextureRegion>;

// One heart. Resizing it resizes all its images alike.
class Indicator : public ruv::scene2d::Group {
public:
    virtual bool isEnabled() const { return enabled; }
    // Only from enabled (disable) or disabled (enable); the flag changes first.
    virtual void disable() = 0;
    virtual void enable() = 0;

    const ruv::Ref<ruv::ui::Image>& getIndicatorImage() const noexcept { return indicatorImage; }

protected:
    explicit Indicator(const Region& region);
    // Adds the image below the ones already there (index 0) or on top.
    void addImage(const ruv::Ref<ruv::ui::Image>& image, bool below);
    void sizeChanged() override;

    ruv::Ref<ruv::ui::Image> indicatorImage;
    Region textureRegion;
    bool enabled = true;
};

// The heart fades away.
class FadingIndicator : public Indicator {
public:
    static constexpr float FADE_ANIMATION_DURATION = 0.5f;
    explicit FadingIndicator(const Region& region);
    void disable() override;
    void enable() override;
};

// A grey copy of the heart remains.
class GreyScaleIndicator : public Indicator {
public:
    static constexpr float DEFAULT_FADE_DURATION = 0.2f;
    using GreyImageFactory = std::function<ruv::Ref<ruv::ui::Image>(const Region&)>;

    explicit GreyScaleIndicator(const Region& region);
    void disable() override;
    void enable() override;
    const ruv::Ref<ruv::ui::Image>& getGreyImage() const noexcept { return greyImage_; }

    // Who makes the grey copy: the toolkit's grey-scale image once it exists; until
    // then a grey-tinted image. Set at start-up.
    static void setGreyImageFactory(GreyImageFactory factory);

private:
    ruv::Ref<ruv::ui::Image> greyImage_;
};

// The second image remains.
class DisabledImageIndicator : public Indicator {
public:
    static constexpr float DEFAULT_FADE_DURATION = 0.3f;
    DisabledImageIndicator(const Region& region, const Region& disabledRegion);
    void disable() override;
    void enable() override;
    const ruv::Ref<ruv::ui::Image>& getDisabledImage() const noexcept { return disabledImage_; }

private:
    ruv::Ref<ruv::ui::Image> disabledImage_;
};

// The heart shrinks towards its centre and turns into the broken one. Never enabled
// again (enable does nothing): no game gives a life back.
class BrokenImageIndicator : public Indicator {
public:
    static constexpr float SCALE_WIDTH = 0.8f;
    static constexpr float SCALE_HEIGHT = 0.7f;
    static constexpr float BROKE_DURATION = 0.095f;
    BrokenImageIndicator(const Region& region, const Region& brokenRegion);
    void disable() override;
    void enable() override {}
    const ruv::Ref<ruv::ui::Image>& getBrokenImage() const noexcept { return brokenImage_; }

private:
    ruv::Ref<ruv::ui::Image> brokenImage_;
};

class DisableType : public ruv::Enum<DisableType> {
public:
    static const DisableType FADE, GREY_SCALING, DISABLED_IMAGE, BROKEN_IMAGE;

    const ruv::Class& getIndicatorClassDefinition() const { return indicatorClass_(); }
    // Whether the indicator takes the lost heart's image as well.
    bool takesSecondImage() const noexcept { return secondImage_; }
    // Made by the class's registered constructor of one (two) regions; null, after an
    // error line, when there is none.
    ruv::Ref<Indicator> getIndicatorInstance(const Region& region) const;
    ruv::Ref<Indicator> getIndicatorInstance(const Region& region, const Region& second) const;

private:
    DisableType(const char16_t* name, const ruv::Class& (*cls)(), bool secondImage)
        : Enum(name), indicatorClass_(cls), secondImage_(secondImage) {}
    const ruv::Class& (*indicatorClass_)();
    bool secondImage_;
};

inline const DisableType DisableType::FADE{u"FADE", &ruv::Class::of<FadingIndicator>, false};
inline const DisableType DisableType::GREY_SCALING{u"GREY_SCALING", &ruv::Class::of<GreyScaleIndicator>, false};
inline const DisableType DisableType::DISABLED_IMAGE{u"DISABLED_IMAGE", &ruv::Class::of<DisabledImageIndicator>, true};
inline const DisableType DisableType::BROKEN_IMAGE{u"BROKEN_IMAGE", &ruv::Class::of<BrokenImageIndicator>, true};

class HealthBar : public ruv::scene2d::Group {
public:
    static constexpr int32_t DEFAULT_HEALTH_COUNT = 3;
    static constexpr float DEFAULT_HEIGHT = 30;
    static constexpr float DEFAULT_OVERLAP = 0.3f;
    static constexpr float DEFAULT_ASCEND_STEP = 0;
    static const DisableType& DEFAULT_DISABLE_TYPE() { return DisableType::BROKEN_IMAGE; }
    static constexpr float BACKGROUND_PADDING = 10;
    static constexpr float HEALTH_BAR_PADDING = 10;
    static constexpr ruv::graphics::Color BACKGROUND_COLOR{0, 0, 0, 0.5f};

    HealthBar(const Region& heartFull, const Region& heartBroken);
    HealthBar(const Region& heartFull, const Region& heartBroken, const Region& background);
    HealthBar(const Region& heartFull, const Region& heartBroken, const Region& background, int32_t healthCount);
    HealthBar(const Region& heartFull, const Region& heartBroken, int32_t healthCount, const Region& background,
              float height, float ascendStep, float overlap);
    // The full form; a null background region means none.
    HealthBar(const Region& heartFull, const Region& heartBroken, int32_t healthCount, const Region& background,
              float height, float ascendStep, float overlap, const DisableType& disablingType);

    // One life lost: the leftmost heart still whole is disabled.
    virtual void hide();
    virtual void removeAllHealth();
    virtual bool hasHealthsLeft() const { return healthCount_ > 0; }
    // The top right corner of the game's scene.
    template <class Game>
    void setHealthBarDefaultPosition(Game& game) {
        setPosition(game.getSceneRightX() - getWidth() - HEALTH_BAR_PADDING, game.getSceneInnerTopY() - getHeight());
    }

    int32_t getHealthCount() const noexcept { return healthCount_; }
    const std::vector<ruv::Ref<Indicator>>& getIndicators() const noexcept { return indicators_; }
    const ruv::Ref<ruv::scene2d::Group>& getIndicatorsGroup() const noexcept { return indicatorsGroup_; }

private:
    int32_t healthCount_;
    Region heartFull_;
    Region heartBroken_;
    ruv::Ref<ruv::scene2d::Group> indicatorsGroup_;
    [[maybe_unused]] float height_;  // kept as given; the bar sizes from its hearts
    std::vector<ruv::Ref<Indicator>> indicators_;
    float overlapping_;
    float ascend_;
    [[maybe_unused]] const DisableType* disablingType_;  // kept as given; the indicators carry it
};

// Registers the indicator classes and their region constructors (idempotent).
void registerHealthBarClasses();

}  // namespace velmoria::framework
