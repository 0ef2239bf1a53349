#pragma once
// What the protocol scene tests share: a GL context for textures (the screen host's
// headless application, up for the whole test program) and a picture-less model.

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/ObjectModel.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/support/ScreenHost.h"

namespace velmoria::games::protocol::test {

// The program's one harness is the screen host's, so scene tests and the game test
// share it.
inline ruv::backend::HeadlessHarness& glHarness() { return velmoria::test::ScreenHost::get().harness(); }

// A texture of that size filled by paint (default: transparent).
template <class Paint>
ruv::Ref<ruv::g2d::TextureRegion> paintedRegion(int w, int h, Paint paint) {
    glHarness();
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    paint(*pixmap);
    auto r = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
    pixmap->dispose();
    return r;
}
inline ruv::Ref<ruv::g2d::TextureRegion> region(int w, int h) {
    return paintedRegion(w, h, [](ruv::graphics::Pixmap&) {});
}

// A model without a picture of its own: its place, centre and size are all that count.
class Model : public ObjectModel {
public:
    Model(float centreY, int id, float w = 20, float h = 20) : id(id), w_(w), h_(h) { centerPosition_ = {w / 2, centreY}; }
    const TypeObjectDescriptor& getType() const override { return FurnitureType::HARD_BIG_TABLE; }
    ruv::Ref<ruv::g2d::TextureRegion> getTexture() const override { return {}; }
    float getImageWidth() const override { return w_; }
    float getImageHeight() const override { return h_; }
    int id;

private:
    float w_, h_;
};

}  // namespace velmoria::games::protocol::test
