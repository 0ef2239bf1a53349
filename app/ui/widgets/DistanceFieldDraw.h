#pragma once
// The settings a widget puts on the shared distance-field font and the batch for one
// draw: the distance-field shader, smoothing scale x 6, the markup flag and optionally
// the data scale. The destructor puts back what was there and the batch's default
// shader, also when the draw throws.

namespace ruv::g2d {
class Batch;
class DistanceFieldFont;
}  // namespace ruv::g2d

namespace velmoria::ui {

class DistanceFieldDraw {
public:
    DistanceFieldDraw(ruv::g2d::Batch& batch, ruv::g2d::DistanceFieldFont& font, float scale, bool markup,
                      bool setDataScale = false);
    ~DistanceFieldDraw();
    DistanceFieldDraw(const DistanceFieldDraw&) = delete;
    DistanceFieldDraw& operator=(const DistanceFieldDraw&) = delete;

private:
    ruv::g2d::Batch& batch;
    ruv::g2d::DistanceFieldFont& font;
    float oldSmoothing;
    bool oldMarkup;
    bool dataScaled;
    float oldScaleX, oldScaleY;
};

}  // namespace velmoria::ui
