#pragma once
// The shooting range's actors: the gallery with its rows, the targets, the wheel that
// shows the flower to shoot, the watch, the pictures that answer a shot box, and the
// pixel test over the target pictures.

#include "games/shooting_range/media/Media.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

#include <functional>
#include <map>
#include <vector>

namespace ruv::graphics {
class Pixmap;
class Texture;
}  // namespace ruv::graphics
namespace ruv::scene2d {
class EventListener;
}
namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::games::shooting_range {

class Wave;
class Row;
class Target;

// Where pictures come from: the game's screen atlas, or a test's pictures.
class ImageSource {
public:
    using Source = std::function<ruv::Ref<ruv::g2d::TextureRegion>(const ruv::String&)>;
    explicit ImageSource(Source source) : source_(std::move(source)) {}
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& path) const;

private:
    Source source_;
};
using GfxLibrary = framework::GfxLibrary<const ImageSource>;

// A region drawn mirrored left to right: a copy of the library's, made once per type.
class MirroredRegions {
public:
    ruv::Ref<ruv::g2d::TextureRegion> regionFor(const GfxLibrary& library, const TextureType& type);

private:
    std::map<const TextureType*, ruv::Ref<ruv::g2d::TextureRegion>> regions;
};

class HitEvaluator {
public:
    virtual ~HitEvaluator() = default;
    virtual bool hit(const Target& target, float x, float y) = 0;
    virtual void dispose() = 0;
};

// Whether the picture under a point of a target (its own coordinates) is opaque, read
// from CPU copies of the pack's pages made once at loading.
class PixelPerfectHitEvaluator : public HitEvaluator {
public:
    PixelPerfectHitEvaluator(const GfxLibrary& library, std::span<const TextureType* const> types);
    ~PixelPerfectHitEvaluator() override;
    bool hit(const Target& target, float x, float y) override;
    void dispose() override;

private:
    std::map<const ruv::graphics::Texture*, ruv::Ref<ruv::graphics::Pixmap>> pixmapCache;
};

class Target : public ruv::ui::Image {
public:
    Target(const ruv::Ref<ruv::g2d::TextureRegion>& region, float startTime, Row* row, const TextureType& type,
           const ruv::Ref<ruv::scene2d::EventListener>& listener, HitEvaluator* hitEvaluator, bool flipped);
    float getStartTime() const { return startTime; }
    const TextureType& getTextureType() const { return *textureType; }
    void setTextureType(const TextureType& t) { textureType = &t; }
    Row* getRow() const { return row; }
    bool isShot() const { return shot; }
    void setShot(bool s) { shot = s; }
    bool isFlipped() const { return flipped; }
    HitEvaluator* getHitEvaluator() const { return hitEvaluator; }
    // Same start time (bit pattern), type and row.
    bool equals(const ruv::Object* other) const override;
    int32_t hashCode() const override;

private:
    const float startTime;
    const TextureType* textureType;
    bool shot = false;
    Row* row;  // the row holds its targets
    HitEvaluator* hitEvaluator;
    bool flipped;
};

class Row : public ruv::scene2d::Group {
public:
    static constexpr float INITIAL_ROW_SCALE = 0.1f;
    static constexpr float ROW_OFFSET_Y = 50;

    Row(const GfxLibrary& library, int32_t index, const TextureType& picture);
    void setWave(const Wave& w) { wave = &w; }
    const Wave& getWave() const { return *wave; }
    int32_t getRowIndex() const { return rowIndex; }
    // A copy, so callers may change the row while they walk it.
    std::vector<ruv::Ref<Target>> getTargets() const { return targets; }
    size_t getTargetCount() const { return targets.size(); }
    // The same into the caller's array, reusing its storage.
    void copyTargets(std::vector<ruv::Ref<Target>>& out) const { out.assign(targets.begin(), targets.end()); }
    void addTargets(const std::vector<ruv::Ref<Target>>& list);
    void addTarget(const ruv::Ref<Target>& target, float time);
    void removeTarget(const Target& target);
    void addActionToFlowers(const ruv::Ref<ruv::scene2d::Action>& action);
    ruv::scene2d::Group& getTargetGroup() { return *targetGroup; }

protected:
    void sizeChanged() override;

private:
    ruv::Ref<ruv::ui::Image> waveImage;
    ruv::Ref<ruv::scene2d::Group> targetGroup;
    std::vector<ruv::Ref<Target>> targets;
    const Wave* wave = nullptr;
    int32_t rowIndex;
};

class Scene : public ruv::scene2d::Group {
public:
    explicit Scene(const GfxLibrary& library);
    const std::vector<ruv::Ref<Row>>& getRows() const { return rows; }
    ruv::scene2d::Actor& getBackground() { return *background; }

protected:
    void sizeChanged() override;

private:
    ruv::Ref<ruv::ui::Image> frame, background;
    std::vector<ruv::Ref<Row>> rows;
};

class Carousel : public ruv::scene2d::Group {
public:
    explicit Carousel(const GfxLibrary& library);
    void showNextFlower(const TextureType& type);
    const TextureType* getCurrentTarget() const { return currentTarget; }
    ruv::ui::Image* getFlower() const { return flower.get(); }

private:
    ruv::Ref<ruv::ui::Image> carouselBase, flower;
    const GfxLibrary* gfxLibrary;
    const TextureType* currentTarget = nullptr;
    MirroredRegions additionalRegions;
};

namespace actors {

class Watch : public ruv::scene2d::Group {
public:
    static constexpr float HAND_X = 254, HAND_Y = 166, HAND_ORIGIN_Y = 15;
    explicit Watch(const GfxLibrary& library);
    void setTime(int32_t seconds);
    float getWatchHeight() const;
    ruv::ui::Image& getHand() { return *watchHand; }

private:
    ruv::Ref<ruv::ui::Image> watch, watchHand;
    float lastAngle = 0;
};

}  // namespace actors

class Effect : public ruv::scene2d::Group {
public:
    Effect(const ruv::Ref<ruv::g2d::TextureRegion>& region, float x, float y);

protected:
    Effect() = default;
    virtual void init();
    ruv::Ref<ruv::ui::Image> effectImage;
};

class Smoke : public Effect {
public:
    static const std::vector<const TextureType*>& textures();
    Smoke(const GfxLibrary& library, float x, float y);

protected:
    void init() override {}
};

}  // namespace velmoria::games::shooting_range
