#pragma once
// Shows a signature: strokes of points stored as fractions of the pane's size, drawn
// as 3-unit dark-blue polylines in stage coordinates (moved down by pointOffsetY while
// the on-screen keyboard shifts the view). The stored text is read on the main thread
// against the fixed shape of SignatureText; a text that does not fit empties the pane.
// Drawing reuses its buffers: a stored signature allocates nothing per frame.

#include "app/menu/screen/createuser/form/SignatureText.h"
#include "engine/scene2d/Actor.h"

#include <cstdint>
#include <vector>

namespace ruv::graphics {
class ShapeRenderer;
}

namespace velmoria::menu::createuser {

class SignaturePane : public ruv::scene2d::Actor {
public:
    // Dark blue: 0, 21, 133 of 255.
    static constexpr float kColorR = 0.0f, kColorG = 21.0f / 255.0f, kColorB = 133.0f / 255.0f;
    static constexpr float kLineWidth = 3.0f;

    SignaturePane();
    explicit SignaturePane(const Signature& signature);
    explicit SignaturePane(const ruv::String& signature);
    ~SignaturePane() override;

    // A null or empty text changes nothing; a text that is no signature empties the
    // pane (logged without its content).
    virtual void setSignature(const ruv::String& signature);
    virtual const Signature& getSignature();
    virtual void setSignature(const Signature& signature);
    virtual bool clip() { return false; }
    virtual void setPointOffsetY(float offset) { pointOffsetY = offset; }
    float getPointOffsetY() const { return pointOffsetY; }

    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

    // Whether the driver draws 3-unit GL lines (GL_ALIASED_LINE_WIDTH_RANGE); otherwise
    // strokes are drawn as quads.
    static bool wideLinesSupported();
    // Tests: quads even where wide lines exist.
    static void setForceQuads(bool force);

protected:
    Signature signature;

private:
    void drawStroke(const std::vector<ruv::math::Vector2>& stroke, bool lines);

    ruv::Ref<ruv::graphics::ShapeRenderer> shapeRenderer;
    float pointOffsetY = 0;
    // Stage coordinates of the stroke being drawn, x and y pairs; kept between frames.
    std::vector<float> vertices;
};

}  // namespace velmoria::menu::createuser
