/*
 * Holds the strokes of a signature, taken as ready points or as stored text, and paints them at
 * the pane's current size. draw() interrupts the sprite batch, chooses GL lines or quads once for
 * the whole signature and passes each stroke to drawStroke(), which converts it into the shared
 * vertices buffer and feeds the shape renderer. The renderer is created by the first frame that
 * has strokes to draw and is disposed with the pane.
 */
#include "app/menu/screen/createuser/form/SignaturePane.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/g2d/Batch.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/scene2d/Stage.h"

#include <algorithm>
#include <atomic>

namespace velmoria::menu::createuser {

using ruv::backend::GL20;
using ruv::backend::Ruv;
using ruv::graphics::ShapeRenderer;

namespace {
// Points per polyline call: a shape must fit the renderer's vertex buffer.
constexpr size_t kPolylineChunk = 1000;
// Shared by all panes and read on each draw, so a change shows from the next frame on.
std::atomic<bool> forceQuads{false};
}  // namespace

SignaturePane::SignaturePane() = default;

SignaturePane::SignaturePane(const Signature& signature) { setSignature(signature); }

SignaturePane::SignaturePane(const ruv::String& signature) { setSignature(signature); }

SignaturePane::~SignaturePane() {
    if (shapeRenderer) shapeRenderer->dispose();
}

void SignaturePane::setSignature(const ruv::String& text) {
    if (text.isEmpty()) return;
    ruv::String why;
    auto read = SignatureText::read(text, &why);
    if (!read) {
        // A refused text also removes the signature shown before it, so the pane does not go on
        // showing strokes that belong to another text.
        signature.clear();
        shell::Log::err(ruv::Class::of<SignaturePane>(), ruv::String(u"Signature refused: ") + why);
        return;
    }
    signature = std::move(*read);
}

const Signature& SignaturePane::getSignature() { return signature; }

// Unlike the text overload, an empty list does clear the pane. The points are taken as they are,
// without a range check.
void SignaturePane::setSignature(const Signature& strokes) { signature = strokes; }

void SignaturePane::setForceQuads(bool force) { forceQuads.store(force); }

bool SignaturePane::wideLinesSupported() {
    // -1 unknown, 0 no, 1 yes; the range is the driver's, the same for every context.
    static std::atomic<int> supported{-1};
    // The answer is cached for the whole process. Two threads that both find -1 would only ask
    // twice and store the same result.
    int known = supported.load();
    if (known >= 0) return known == 1;
    auto buffer = ruv::data::BufferUtils::newFloatBuffer(16);
    buffer->position(0);
    buffer->limit(buffer->capacity());
    Ruv::gl20->glGetFloatv(GL20::GL_ALIASED_LINE_WIDTH_RANGE, buffer.get());
    const float* range = static_cast<const float*>(buffer->address());
    // A driver range of 1 to 8 gives 1, a range of 1 to 1 gives 0 and sends the strokes through
    // the quad path.
    known = range[0] <= kLineWidth && kLineWidth <= range[1] ? 1 : 0;
    supported.store(known);
    return known == 1;
}

// In an unscaled 200 by 100 pane with its corner at (50, 20) on the stage and pointOffsetY 10, the
// point (0.5, 0.5) becomes (100, 50) locally, (150, 70) on the stage and is stored as (150, 60).
void SignaturePane::drawStroke(const std::vector<ruv::math::Vector2>& stroke, bool lines) {
    vertices.clear();
    ruv::math::Vector2 v;
    float w = getWidth(), h = getHeight();
    for (const auto& p : stroke) {
        v.set(p.x * w, p.y * h);
        localToStageCoordinates(v);
        vertices.push_back(v.x);
        vertices.push_back(v.y - pointOffsetY);
    }
    if (lines) {
        std::span<const float> all(vertices);
        size_t points = stroke.size();
        // Chunks share their end points, so the polyline stays joined.
        for (size_t start = 0; start + 1 < points; start += kPolylineChunk - 1) {
            // 2500 points go out as 0 to 999, 999 to 1998 and 1998 to 2499. The loop test keeps a
            // lone last point from being sent: with exactly 1000 points there is one call.
            size_t count = std::min(kPolylineChunk, points - start);
            shapeRenderer->polyline(all, static_cast<int32_t>(start * 2), static_cast<int32_t>(count * 2));
        }
    } else {
        // Each step joins a point to the next one, so three points (six floats) give two quads, at
        // i = 0 and i = 2.
        for (size_t i = 0; i + 3 < vertices.size(); i += 2)
            shapeRenderer->rectLine(vertices[i], vertices[i + 1], vertices[i + 2], vertices[i + 3], kLineWidth);
    }
}

void SignaturePane::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    const Signature& strokes = getSignature();
    ruv::scene2d::Stage* stage = getStage();
    if (!strokes.empty() && stage) {
        // The shape renderer issues its own GL drawing, so the batch has to be closed first and is
        // reopened below for the actors that follow.
        batch.end();
        // clipEnd() may only follow a clipBegin() that succeeded, hence the remembered result.
        bool clipped = clip() && clipBegin();
        if (!shapeRenderer) shapeRenderer = ruv::make<ShapeRenderer>();
        // The stage's camera may have moved since the pane was added.
        shapeRenderer->setProjectionMatrix(stage->getCamera()->combined);
        bool lines = !forceQuads.load() && wideLinesSupported();
        if (lines) Ruv::gl->glLineWidth(kLineWidth);
        shapeRenderer->begin(lines ? &ShapeRenderer::ShapeType::Line : &ShapeRenderer::ShapeType::Filled);
        shapeRenderer->setColor(kColorR, kColorG, kColorB, 1.0f);
        for (const auto& stroke : strokes)
            if (stroke.size() >= 2) drawStroke(stroke, lines);
        shapeRenderer->end();
        // The width is GL state that outlives this pane. It goes back to 1 only after end(), so
        // that vertices still buffered are drawn at the full width.
        if (lines) Ruv::gl->glLineWidth(1.0f);
        if (clipped) clipEnd();
        batch.begin();
    }
    Actor::draw(batch, parentAlpha);
}

}  // namespace velmoria::menu::createuser
