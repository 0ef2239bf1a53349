/*
 * Draws the gallery and tells whether a point lies on a flower or box. A scene stacks three rows
 * between background and frame, each row places its targets along its wave, and the hit test maps
 * a point in a target to a pixel of the picture it shows. Wheel, watch and effects move through
 * scene2d actions, so they go on after the call that started them has returned. Target positions
 * are worked out from the row's size, so the scene needs its size before targets are added.
 */
#include "games/shooting_range/actors/Actors.h"

#include "games/shooting_range/tools/Tools.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureData.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/EventListener.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <cmath>

namespace velmoria::games::shooting_range {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::Touchable;
namespace A = ruv::scene2d::actions;

Ref<ruv::g2d::TextureRegion> ImageSource::getScreenTextureRegion(const ruv::String& path) const { return source_(path); }

// Flips a copy, since flipping the library's own region would mirror it for everyone else drawing
// it. The copy is kept under the type's address, so a later call for the same type gets the same
// region.
Ref<ruv::g2d::TextureRegion> MirroredRegions::regionFor(const GfxLibrary& library, const TextureType& type) {
    if (!type.isFlipped()) return library.getTextureRegion(type);
    auto it = regions.find(&type);
    if (it != regions.end()) return it->second;
    auto region = make<ruv::g2d::TextureRegion>(*library.getTextureRegion(type));
    region->flip(true, false);
    regions[&type] = region;
    return region;
}

// ---- pixel test ----

PixelPerfectHitEvaluator::PixelPerfectHitEvaluator(const GfxLibrary& library, std::span<const TextureType* const> types) {
    for (const TextureType* type : types) {
        Ref<ruv::g2d::TextureRegion> region = library.getTextureRegion(*type);
        if (!region || !region->getTexture()) continue;
        const ruv::graphics::Texture* texture = region->getTexture().get();
        // Pictures packed on one atlas page share a texture, so a page is read once however many
        // types lie on it.
        if (pixmapCache.count(texture)) continue;
        const Ref<ruv::graphics::TextureData>& data = texture->getTextureData();
        if (!data) continue;
        if (!data->isPrepared()) data->prepare();
        pixmapCache[texture] = data->consumePixmap();
    }
}

PixelPerfectHitEvaluator::~PixelPerfectHitEvaluator() = default;

// Takes the point in the target's own coordinates, from its lower left corner. Where no pixel can
// be looked up (another kind of drawable, a texture not cached, an empty size) the answer is no
// hit.
bool PixelPerfectHitEvaluator::hit(const Target& target, float x, float y) {
    if (target.isShot()) return false;
    auto* drawable = dynamic_cast<ruv::scene2d::utils::TextureRegionDrawable*>(target.getDrawable().get());
    if (!drawable || !drawable->getRegion()) return false;
    const ruv::g2d::TextureRegion& region = *drawable->getRegion();
    auto it = pixmapCache.find(region.getTexture().get());
    if (it == pixmapCache.end() || !it->second) return false;
    const ruv::graphics::Pixmap& pixmap = *it->second;
    const int32_t w = std::abs(region.getRegionWidth()), h = std::abs(region.getRegionHeight());
    if (w == 0 || h == 0 || target.getWidth() <= 0 || target.getHeight() <= 0) return false;
    // The point in the picture: columns from the region's left edge (mirrored when the
    // region is drawn mirrored), rows from its top (the pixmap's order), y up locally.
    const int32_t col = ruv::num::f2i(std::floor(x / target.getWidth() * static_cast<float>(w)));
    const int32_t rowFromBottom = ruv::num::f2i(std::floor(y / target.getHeight() * static_cast<float>(h)));
    // A point exactly on the right edge gives col == w, one past the last column; without this
    // check it would read the neighbouring picture on the page.
    if (col < 0 || col >= w || rowFromBottom < 0 || rowFromBottom >= h) return false;
    const int32_t texW = region.getTexture()->getWidth(), texH = region.getTexture()->getHeight();
    // Mirroring swaps U and U2, so the smaller one is the left edge either way. Rounding absorbs
    // float error: 127.9999 becomes 128, where cutting off would give 127.
    const int32_t left = ruv::num::f2i(std::round(std::min(region.getU(), region.getU2()) * static_cast<float>(texW)));
    const int32_t top = ruv::num::f2i(std::round(std::min(region.getV(), region.getV2()) * static_cast<float>(texH)));
    // In a mirrored picture 96 wide, column 10 is read at 96 - 1 - 10 = 85.
    const int32_t px = left + (region.isFlipX() ? w - 1 - col : col);
    const int32_t py = top + (h - 1 - rowFromBottom);
    // Alpha is the lowest byte, and a value above zero is enough, so a faint edge pixel counts as
    // a hit too.
    return (static_cast<uint32_t>(pixmap.getPixel(px, py)) & 0xffu) != 0;
}

// With the cache emptied, a later hit() finds no pixmap and answers false instead of reading freed
// pixels.
void PixelPerfectHitEvaluator::dispose() {
    for (auto& [texture, pixmap] : pixmapCache)
        if (pixmap) pixmap->dispose();
    pixmapCache.clear();
}

// ---- target ----

Target::Target(const Ref<ruv::g2d::TextureRegion>& region, float start, Row* row, const TextureType& type,
               const Ref<ruv::scene2d::EventListener>& listener, HitEvaluator* evaluator, bool flipped)
    : Image(region), startTime(start), textureType(&type), row(row), hitEvaluator(evaluator), flipped(flipped) {
    if (listener) addListener(listener);
}

// Compares the bits of the start time, so 0 and -0 differ and a NaN equals itself, which keeps
// this in step with hashCode. The mirrored flag takes no part.
bool Target::equals(const ruv::Object* other) const {
    auto* o = dynamic_cast<const Target*>(other);
    return o && ruv::num::floatToIntBits(o->startTime) == ruv::num::floatToIntBits(startTime) &&
           o->textureType == textureType && o->row == row;
}

// Built from the same three values as equals. The + 1 keeps ordinal 0 and row 0 apart from a null
// type or row, and unsigned arithmetic lets the products wrap without undefined behaviour.
int32_t Target::hashCode() const {
    const uint32_t bits = static_cast<uint32_t>(ruv::num::floatToIntBits(startTime));
    const uint32_t type = textureType ? static_cast<uint32_t>(textureType->ordinal() + 1) : 0;
    const uint32_t r = row ? static_cast<uint32_t>(row->getRowIndex() + 1) : 0;
    return static_cast<int32_t>(31u * 31u * bits + 31u * type + r + 29791u);
}

// ---- row ----

Row::Row(const GfxLibrary& library, int32_t index, const TextureType& picture)
    : waveImage(make<ruv::ui::Image>(library.getTextureRegion(picture))), targetGroup(make<ruv::scene2d::Group>()),
      rowIndex(index) {
    // The row itself takes no taps, only its targets do. The scenery is added last and so covers
    // them, but being disabled it lets taps through.
    setTouchable(Touchable::childrenOnly);
    targetGroup->setTouchable(Touchable::childrenOnly);
    waveImage->setTouchable(Touchable::disabled);
    targetGroup->setScaleY(INITIAL_ROW_SCALE);
    addActor(targetGroup);
    addActor(waveImage);
}

void Row::sizeChanged() {
    waveImage->setSize(getWidth(), getHeight());
    targetGroup->setSize(getWidth(), getHeight());
}

void Row::addTargets(const std::vector<Ref<Target>>& list) {
    // Placed as at time 0: a target starting at 3 gets wave time -3.
    for (const auto& t : list) addTarget(t, 0);
}

// The position uses the row's size at this moment; sizeChanged does not move targets already
// placed.
void Row::addTarget(const Ref<Target>& target, float time) {
    targets.push_back(target);
    const float t = time - target->getStartTime();
    target->setPosition(wave->getX(t, getWidth()), getHeight() - ROW_OFFSET_Y + wave->getY(t, getHeight()));
    targetGroup->addActor(target);
}

void Row::removeTarget(const Target& target) {
    for (auto it = targets.begin(); it != targets.end(); ++it) {
        if ((*it)->equals(&target)) {
            // Holds a reference across the erase, so the target is still alive when the group lets
            // it go. Only the first equal target is removed.
            Ref<Target> gone = *it;
            targets.erase(it);
            targetGroup->removeActor(gone.get());
            return;
        }
    }
}

// Runs on the group, so the targets move as one while the scenery stays still.
void Row::addActionToFlowers(const Ref<ruv::scene2d::Action>& action) { targetGroup->addAction(action); }

// ---- scene ----

Scene::Scene(const GfxLibrary& library)
    : frame(make<ruv::ui::Image>(library.getTextureRegion(TextureType::FRAME))),
      background(make<ui::VelmoriaNoBlendingImage>(library.getTextureRegion(TextureType::BACKGROUND))) {
    rows = {make<Row>(library, 0, TextureType::WAVE_1), make<Row>(library, 1, TextureType::WAVE_2),
            make<Row>(library, 2, TextureType::WAVE_3)};
    frame->setTouchable(Touchable::disabled);
    // Disabling a group also shuts out its children, so no target can be tapped through the scene
    // until touch is enabled.
    setTouchable(Touchable::disabled);
    addActor(background);
    for (auto& r : rows) addActor(r);
    addActor(frame);
}

void Scene::sizeChanged() {
    background->setSize(getWidth(), getHeight());
    frame->setSize(getWidth(), getHeight());
    // All rows stand on the bottom edge, the tallest at the back: a scene 600 high gives 420, 300
    // and 180, so each stays visible above the next.
    const float shares[] = {0.7f, 0.5f, 0.3f};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setBounds(0, 0, getWidth(), getHeight() * shares[i]);
    }
}

// ---- wheel ----

Carousel::Carousel(const GfxLibrary& library)
    : carouselBase(make<ruv::ui::Image>(library.getTextureRegion(TextureType::CAROUSEL))), gfxLibrary(&library) {
    addActor(carouselBase);
    setSize(carouselBase->getWidth(), carouselBase->getHeight());
    setTouchable(Touchable::disabled);
    // Needs the size set above; otherwise the wheel would not turn about its middle.
    setOrigin(ruv::utils::Align::center);
}

void Carousel::showNextFlower(const TextureType& type) {
    auto image = make<ruv::ui::Image>(additionalRegions.regionFor(*gfxLibrary, type));
    const float w = getWidth(), h = getHeight();
    // Origin plus position gives (0.5w, 0.5h), the wheel's centre, so the flower swings round the
    // hub and not round itself.
    image->setOrigin(0.3f * w, 0.4f * h);
    image->setPosition(0.2f * w, 0.1f * h);
    // Cancels the wheel's own turn: with the wheel at -90 the image gets 180 and appears at 90.
    // The quarter turn below then brings it upright.
    image->setRotation(90 - getRotation());
    addActor(image);
    currentTarget = &type;
    Ref<ruv::ui::Image> previous = flower;
    flower = image;
    // The old flower rides along until the turn ends and is removed then. The first time there is
    // none, and an empty delay fills the step.
    Ref<ruv::scene2d::Action> after =
        previous ? Ref<ruv::scene2d::Action>(A::Actions::removeActor(previous.get())) : Ref<ruv::scene2d::Action>(A::Actions::delay(0));
    addAction(A::Actions::sequence(A::Actions::rotateBy(-90, 0.5f, &ruv::math::Interpolation::elasticOut), after));
}

// ---- watch ----

namespace actors {

Watch::Watch(const GfxLibrary& library)
    : watch(make<ruv::ui::Image>(library.getTextureRegion(TextureType::WATCH))),
      watchHand(make<ruv::ui::Image>(library.getTextureRegion(TextureType::WATCH_HAND))) {
    addActor(watch);
    watchHand->setPosition(HAND_X, HAND_Y);
    watchHand->setOrigin(watchHand->getWidth() / 2, HAND_ORIGIN_Y);
    addActor(watchHand);
    setSize(watch->getWidth(), watch->getHeight());
    setTouchable(Touchable::disabled);
}

void Watch::setTime(int32_t seconds) {
    // Six degrees a second, negative for clockwise: 15 and 75 both give -90.
    const float angle = static_cast<float>(seconds % 60) * -6.0f;
    // The hand turns when the second changes; a call for the same second adds nothing.
    if (watchHand->hasActions() ? angle == lastAngle : watchHand->getRotation() == angle) return;
    lastAngle = angle;
    watchHand->addAction(A::Actions::rotateTo(angle, std::abs(watch->getRotation() - angle) * 0.002f,
                                              &ruv::math::Interpolation::elasticOut));
}

float Watch::getWatchHeight() const { return watch->getHeight(); }

}  // namespace actors

// ---- effects ----

Effect::Effect(const Ref<ruv::g2d::TextureRegion>& region, float x, float y) : effectImage(make<ruv::ui::Image>(region)) {
    setTouchable(Touchable::disabled);
    effectImage->setOrigin(ruv::utils::Align::center);
    addActor(effectImage);
    setPosition(x, y);
    init();
}

// Within 0.3 seconds the picture shrinks to half size about its centre, rises by 100 and fades to
// 0.3.
void Effect::init() {
    effectImage->addAction(A::Actions::parallel(A::Actions::scaleTo(0.5f, 0.5f, 0.3f), A::Actions::moveBy(0, 100, 0.3f),
                                                A::Actions::alpha(0.3f, 0.3f)));
    // The whole effect leaves the stage by itself when the motion is over, so the caller need not
    // remove it.
    addAction(A::Actions::sequence(A::Actions::delay(0.3f), A::Actions::removeActor()));
}

const std::vector<const TextureType*>& Smoke::textures() {
    static const std::vector<const TextureType*> list{&TextureType::BOX_SMOKE_1, &TextureType::BOX_SMOKE_2,
                                                      &TextureType::BOX_SMOKE_3, &TextureType::BOX_SMOKE_4,
                                                      &TextureType::BOX_SMOKE_5};
    return list;
}

Smoke::Smoke(const GfxLibrary& library, float x, float y) {
    setTouchable(Touchable::disabled);
    float w = 0, h = 0;
    for (size_t i = 0; i < textures().size(); ++i) {
        auto puff = make<ruv::ui::Image>(library.getTextureRegion(*textures()[i]));
        puff->setVisible(false);
        addActor(puff);
        w = std::max(w, puff->getWidth());
        h = std::max(h, puff->getHeight());
        setSize(w, h);
        // Puffs start 0.6 seconds apart and last 0.7, so each fades in while the one before fades
        // out.
        puff->addAction(A::Actions::sequence(A::Actions::delay(0.6f * static_cast<float>(i)), A::Actions::show(),
                                             A::Actions::alpha(0), A::Actions::fadeIn(0.2f), A::Actions::delay(0.3f),
                                             A::Actions::fadeOut(0.2f)));
    }
    // The fifth puff starts at 2.4 seconds and is gone by about 3.1, well before the removal.
    addAction(A::Actions::sequence(A::Actions::delay(5), A::Actions::removeActor()));
    // Centred on x, which needs the width of the widest puff and so comes after the loop.
    setPosition(x - getWidth() / 2, y);
}

}  // namespace velmoria::games::shooting_range
