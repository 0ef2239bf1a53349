/*
 * Builds a bar of hearts and animates the loss of each one. The bar's full constructor asks a
 * DisableType for every heart, and that goes through reflection, so registerHealthBarClasses has
 * to run before the first bar is built. An indicator stacks the whole heart with, in three of the
 * four kinds, a hidden second image that its disable reveals. The bar keeps its life count apart
 * from the indicators' enabled flags: the count answers whether lives are left, the flags choose
 * which heart goes next.
 */
#include "app/framework/health/HealthBar.h"

#include "app/shell/Log.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/ClassReflection.h"
#include "engine/utils/reflect/Constructor.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::framework {

namespace {
using ruv::Ref;
using ruv::scene2d::actions::Actions;

// Allocated once and never deleted, like the factory below, so both stay usable while other
// statics are destroyed at exit.
std::mutex& factoryLock() {
    static std::mutex* m = new std::mutex();
    return *m;
}
GreyScaleIndicator::GreyImageFactory& greyFactory() {
    static auto* f = new GreyScaleIndicator::GreyImageFactory();
    return *f;
}

Ref<ruv::ui::Image> newImage(const Region& region) { return ruv::make<ruv::ui::Image>(region); }
}  // namespace

// ---- Indicator ----

Indicator::Indicator(const Region& region) : indicatorImage(newImage(region)), textureRegion(region) {
    addActor(indicatorImage);
    // Starts at the image's preferred size; HealthBar takes the heart's proportions from it before
    // scaling.
    setSize(indicatorImage->getPrefWidth(), indicatorImage->getPrefHeight());
}

// The size is set here because sizeChanged reaches only images already added. A second region of
// other proportions is stretched to the heart's box.
void Indicator::addImage(const Ref<ruv::ui::Image>& image, bool below) {
    image->setSize(getWidth(), getHeight());
    if (below)
        addActorAt(0, image);
    else
        addActor(image);
}

void Indicator::sizeChanged() {
    auto& children = getChildren();
    for (int32_t i = 0; i < children.size; ++i) children.get(i)->setSize(getWidth(), getHeight());
}

// ---- the four kinds ----

FadingIndicator::FadingIndicator(const Region& region) : Indicator(region) {}

void FadingIndicator::disable() {
    if (!enabled) return;
    enabled = false;
    indicatorImage->addAction(Actions::sequence(Actions::fadeOut(FADE_ANIMATION_DURATION),
                                                Actions::delay(FADE_ANIMATION_DURATION), Actions::hide()));
}

void FadingIndicator::enable() {
    if (enabled) return;
    enabled = true;
    // A disable may still be running; left in place, its trailing hide would make the heart vanish
    // again after this fade-in. A finished one has left the image invisible, hence setVisible
    // below.
    indicatorImage->clearActions();
    indicatorImage->getColor().a = 0;
    indicatorImage->setVisible(true);
    indicatorImage->addAction(Actions::fadeIn(FADE_ANIMATION_DURATION));
}

// Affects only indicators built afterwards; an empty function brings back the built-in choice.
void GreyScaleIndicator::setGreyImageFactory(GreyImageFactory factory) {
    std::lock_guard lock(factoryLock());
    greyFactory() = std::move(factory);
}

// The grey copy comes from the factory if one is set, else from the shader image when GL is up,
// else from a tinted image. A factory that returns null leads straight to the tinted image,
// without trying the shader.
GreyScaleIndicator::GreyScaleIndicator(const Region& region) : Indicator(region) {
    GreyImageFactory factory;
    {
        std::lock_guard lock(factoryLock());
        // Copied under the lock but called after its release, so a slow factory blocks nobody and
        // one that sets a new factory does not deadlock.
        factory = greyFactory();
    }
    if (factory) {
        greyImage_ = factory(region);
    } else if (ruv::backend::Ruv::gl20) {
        try {
            greyImage_ = ruv::make<ui::VelmoriaGreyScaleImage>(region);
        } catch (const ruv::RuntimeError& e) {
            shell::Log::err(ruv::String(u"GreyScaleIndicator"), e.getMessage());
        }
    }
    // Without GL (or its shader) the copy is a grey-tinted image.
    if (!greyImage_) {
        greyImage_ = newImage(region);
        greyImage_->setColor(0.5f, 0.5f, 0.5f, 1);
    }
    greyImage_->setVisible(false);
    addImage(greyImage_, true);
}

void GreyScaleIndicator::disable() {
    if (!enabled) return;
    enabled = false;
    // Shown before the fade starts, so the grey copy underneath comes through as the heart turns
    // transparent.
    greyImage_->setVisible(true);
    indicatorImage->addAction(Actions::fadeOut(DEFAULT_FADE_DURATION));
}

void GreyScaleIndicator::enable() {
    if (enabled) return;
    enabled = true;
    // The grey copy is hidden only after the heart is opaque again, so no gap shows between them.
    // The targeting action runs in the heart's sequence but acts on the grey image.
    indicatorImage->addAction(
        Actions::sequence(Actions::fadeIn(DEFAULT_FADE_DURATION), Actions::targeting(greyImage_.get(), Actions::hide())));
}

DisabledImageIndicator::DisabledImageIndicator(const Region& region, const Region& disabledRegion)
    : Indicator(region), disabledImage_(newImage(disabledRegion)) {
    disabledImage_->setVisible(false);
    addImage(disabledImage_, true);
}

// Works as the grey-scale kind does, with the second region in place of the grey copy and a fade
// of 0.3 seconds.
void DisabledImageIndicator::disable() {
    if (!enabled) return;
    enabled = false;
    disabledImage_->setVisible(true);
    indicatorImage->addAction(Actions::fadeOut(DEFAULT_FADE_DURATION));
}

void DisabledImageIndicator::enable() {
    if (enabled) return;
    enabled = true;
    indicatorImage->addAction(Actions::sequence(Actions::fadeIn(DEFAULT_FADE_DURATION),
                                                Actions::targeting(disabledImage_.get(), Actions::hide())));
}

BrokenImageIndicator::BrokenImageIndicator(const Region& region, const Region& brokenRegion)
    : Indicator(region), brokenImage_(newImage(brokenRegion)) {
    // Lies above the heart but stays hidden until the shrinking has ended.
    brokenImage_->setVisible(false);
    addImage(brokenImage_, false);
}

void BrokenImageIndicator::disable() {
    if (!enabled) return;
    enabled = false;
    // Read at this moment, not in the constructor, because the bar resizes the indicator after
    // building it. For a 30 by 30 heart the target is a scale of 0.8 by 0.7 (24 by 21) and a move
    // to (3, 4.5), which keeps the centre at (15, 15). The hide and the show of the broken image
    // follow only when both have finished.
    const float w = indicatorImage->getWidth();
    const float h = indicatorImage->getHeight();
    // Scaling works from the image's corner: the move keeps the shrinking centred.
    indicatorImage->addAction(Actions::sequence(
        Actions::parallel(Actions::scaleTo(SCALE_WIDTH, SCALE_HEIGHT, BROKE_DURATION),
                          Actions::moveTo(w * 0.5f * (1 - SCALE_WIDTH), h * 0.5f * (1 - SCALE_HEIGHT), BROKE_DURATION)),
        Actions::hide(), Actions::targeting(brokenImage_.get(), Actions::show())));
}

// ---- DisableType ----

namespace {
// Looks up the constructor by its exact list of parameter classes, so that list has to match what
// registerHealthBarClasses declares for the class. Whatever is thrown, by the lookup or by the
// indicator's own constructor, is logged and turned into null.
Ref<Indicator> construct(const DisableType& type, std::initializer_list<ruv::utils::reflect::Any> args,
                         std::vector<const ruv::Class*> parameters) {
    const ruv::Class& cls = type.getIndicatorClassDefinition();
    try {
        auto constructor = ruv::utils::reflect::ClassReflection::getConstructor(cls, parameters);
        return constructor->newObject<Indicator>(args);
    } catch (...) {
        shell::Log::err(ruv::Class::of<DisableType>(),
                        ruv::String(u"Cannot create instance of health indicator: ") + cls.getName(),
                        std::current_exception());
        return nullptr;
    }
}
}  // namespace

Ref<Indicator> DisableType::getIndicatorInstance(const Region& region) const {
    return construct(*this, {region}, {&ruv::Class::of<ruv::g2d::TextureRegion>()});
}

Ref<Indicator> DisableType::getIndicatorInstance(const Region& region, const Region& second) const {
    return construct(*this, {region, second},
                     {&ruv::Class::of<ruv::g2d::TextureRegion>(), &ruv::Class::of<ruv::g2d::TextureRegion>()});
}

// ---- HealthBar ----

HealthBar::HealthBar(const Region& heartFull, const Region& heartBroken)
    : HealthBar(heartFull, heartBroken, DEFAULT_HEALTH_COUNT, nullptr, DEFAULT_HEIGHT, DEFAULT_ASCEND_STEP,
                DEFAULT_OVERLAP, DEFAULT_DISABLE_TYPE()) {}

HealthBar::HealthBar(const Region& heartFull, const Region& heartBroken, const Region& background)
    : HealthBar(heartFull, heartBroken, DEFAULT_HEALTH_COUNT, background, DEFAULT_HEIGHT, DEFAULT_ASCEND_STEP,
                DEFAULT_OVERLAP, DEFAULT_DISABLE_TYPE()) {}

HealthBar::HealthBar(const Region& heartFull, const Region& heartBroken, const Region& background,
                     int32_t healthCount)
    : HealthBar(heartFull, heartBroken, healthCount, background, DEFAULT_HEIGHT, DEFAULT_ASCEND_STEP, DEFAULT_OVERLAP,
                DEFAULT_DISABLE_TYPE()) {}

HealthBar::HealthBar(const Region& heartFull, const Region& heartBroken, int32_t healthCount, const Region& background,
                     float height, float ascendStep, float overlap)
    : HealthBar(heartFull, heartBroken, healthCount, background, height, ascendStep, overlap,
                DEFAULT_DISABLE_TYPE()) {}

// The other constructors end up here. The disabling type is kept by address, so it has to outlive
// the bar, as the static constants do.
HealthBar::HealthBar(const Region& heartFull, const Region& heartBroken, int32_t healthCount, const Region& background,
                     float height, float ascendStep, float overlap, const DisableType& disablingType)
    : healthCount_(healthCount), heartFull_(heartFull), heartBroken_(heartBroken), height_(height),
      overlapping_(1 - overlap), ascend_(ascendStep), disablingType_(&disablingType) {
    Ref<ruv::ui::Image> backgroundImage;
    if (background) {
        backgroundImage = newImage(background);
        // Added before the hearts so that it is drawn behind them; its size is known only further
        // down.
        addActor(backgroundImage);
    }
    indicatorsGroup_ = ruv::make<ruv::scene2d::Group>();
    for (int32_t i = 0; i < healthCount; ++i) {
        Ref<Indicator> indicator = disablingType.takesSecondImage()
                                       ? disablingType.getIndicatorInstance(heartFull, heartBroken)
                                       : disablingType.getIndicatorInstance(heartFull);
        // A heart that could not be built leaves a gap, since positions follow i, and healthCount_
        // still counts it.
        if (!indicator) continue;
        // Keeps the proportions: a 60 by 50 image at height 30 becomes 36 wide.
        const float width = height * indicator->getWidth() / indicator->getHeight();
        indicator->setSize(width, height);
        // With width 30 and an overlap of 0.3 the hearts stand at x 0, 21 and 42; each is also
        // raised by one more ascend step.
        indicator->setPosition(overlapping_ * static_cast<float>(i) * width, ascend_ * static_cast<float>(i));
        indicators_.push_back(indicator);
    }
    // The leftmost heart is drawn on top.
    for (auto it = indicators_.rbegin(); it != indicators_.rend(); ++it) indicatorsGroup_->addActor(*it);

    // Used only to measure and never added, so the bar gets its full size even if no indicator
    // could be built.
    Ref<ruv::ui::Image> measure = newImage(heartFull);
    const float w = height * measure->getPrefWidth() / measure->getPrefHeight();
    const float lives = static_cast<float>(healthCount);
    // Three hearts 30 wide with an overlap of 0.3 take 90 - 18 = 72, the right edge of the last
    // one (42 + 30). The padding makes it 82, and the height without ascent is 30 + 10 = 40.
    setSize(w * lives - w * (lives - 1) * (1 - overlapping_) + BACKGROUND_PADDING,
            height + ascend_ * (lives - 1) + BACKGROUND_PADDING);
    if (backgroundImage) backgroundImage->setSize(getWidth(), getHeight());
    // Half the padding on each side centres the hearts on the background.
    indicatorsGroup_->setPosition(BACKGROUND_PADDING / 2, BACKGROUND_PADDING / 2);
    addActor(indicatorsGroup_);
}

// The count drops on every call, even with no enabled heart left: a fourth call on three lives
// gives -1, and hasHealthsLeft still answers false. Since disable clears the flag before its
// animation ends, a second call right after the first takes the next heart. The search relies on
// indicators_ being ordered left to right, unlike the drawing order.
void HealthBar::hide() {
    healthCount_--;
    for (const Ref<Indicator>& indicator : indicators_)
        if (indicator->isEnabled()) {
            indicator->disable();
            return;
        }
}

// All remaining hearts play their animations at once; those already lost are skipped.
void HealthBar::removeAllHealth() {
    healthCount_ = 0;
    for (const Ref<Indicator>& indicator : indicators_)
        if (indicator->isEnabled()) indicator->disable();
}

// The number of regions in each constructor has to agree with the second-image flag of the
// DisableType that names the class, because the bar picks the one- or two-region form by that
// flag. Indicator is abstract and is registered only as a base.
void registerHealthBarClasses() {
    namespace reflect = ruv::utils::reflect;
    reflect::define<Indicator>(u"cz.pelnor.velmoria.game.health.Indicator").base<ruv::scene2d::Group>();
    reflect::define<FadingIndicator>(u"cz.pelnor.velmoria.game.health.FadingIndicator")
        .base<Indicator>()
        .ctor<Region>();
    reflect::define<GreyScaleIndicator>(u"cz.pelnor.velmoria.game.health.GreyScaleIndicator")
        .base<Indicator>()
        .ctor<Region>();
    reflect::define<DisabledImageIndicator>(u"cz.pelnor.velmoria.game.health.DisabledImageIndicator")
        .base<Indicator>()
        .ctor<Region, Region>();
    reflect::define<BrokenImageIndicator>(u"cz.pelnor.velmoria.game.health.BrokenImageIndicator")
        .base<Indicator>()
        .ctor<Region, Region>();
    reflect::define<DisableType>(u"cz.pelnor.velmoria.game.health.HealthBar$DisableType");
    reflect::define<HealthBar>(u"cz.pelnor.velmoria.game.health.HealthBar").base<ruv::scene2d::Group>();
}

}  // namespace velmoria::framework
