/*
 * Turns two end points into a textured band and draws it from a private mesh. The point setters
 * only mark the cable as changed; act() then rebuilds it at a limited rate. A rebuild samples the
 * spline into edge points and part lengths, turns these into quads and leaves them in the batch's
 * float array. Drawing uploads that array again with the current matrices, so a cable that stays
 * still is drawn without being rebuilt. The batches share one counted shader program, which makes
 * their disposal order-independent.
 */
#include "games/safe/Cable.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexAttribute.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/TimeUtils.h"

#include <cmath>

namespace velmoria::safe {

using ruv::Ref;
using ruv::String;
using ruv::graphics::Mesh;
using ruv::graphics::ShaderProgram;
using ruv::math::Vector2;

namespace {

// One program serves every cable: made with the first batch, freed with the last.
struct SharedProgram {
    Ref<ShaderProgram> program;
    int32_t users = 0;
};

// Allocated once and never deleted, so a batch destroyed during static teardown still finds a
// valid counter.
SharedProgram& sharedProgram() {
    static SharedProgram* shared = new SharedProgram();
    return *shared;
}

}  // namespace

int32_t CableSpriteBatch::livePrograms() { return sharedProgram().program ? 1 : 0; }

CableSpriteBatch::CableSpriteBatch(Cable& cable) {
    // size serves below as the number of quads the buffers can hold: 10 parts give size 40, hence
    // 160 vertices and 240 indices.
    const int32_t size = 4 * cable.getMaxCableParts();
    // Indices are 16-bit and signed. The largest size let through is 8188, whose 32752 vertices
    // end at index 32751, still under the limit of 32767.
    if (size >= 8192)
        throw ruv::ArgumentError(String(u"Can't have more than 8191 cable part vertices per batch: ") +
                                 ruv::num::toString(size));
    const Mesh::VertexDataType type = ruv::backend::Ruv::gl30 ? Mesh::VertexDataType::VertexBufferObjectWithVAO
                                                              : Mesh::VertexDataType::VertexArray;
    // One vertex is five floats: two for position, one for the colour packed into a single float,
    // two for the texture. Four vertices make the 20 floats of CABLE_PART_SIZE, and
    // buildMeshFromVertices must write them in this same order.
    mesh = ruv::make<Mesh>(type, false, size * 4, size * 6,
                           ruv::make<ruv::graphics::VertexAttribute>(ruv::graphics::VertexUsage::Position, 2,
                                                                     String(ShaderProgram::POSITION_ATTRIBUTE)),
                           ruv::make<ruv::graphics::VertexAttribute>(ruv::graphics::VertexUsage::ColorPacked,
                                                                     4, String(ShaderProgram::COLOR_ATTRIBUTE)),
                           ruv::make<ruv::graphics::VertexAttribute>(ruv::graphics::VertexUsage::TexCoords,
                                                                     2, String(ShaderProgram::TEXCOORD_ATTRIBUTE) + u"0"));
    vertices.assign(static_cast<size_t>(size * CABLE_PART_SIZE), 0.0f);
    std::vector<int16_t> indices(static_cast<size_t>(size * 6));
    // Each quad becomes two triangles that share a diagonal: 0, 1, 2 and 2, 3, 0, then 4, 5, 6 and
    // 6, 7, 4. The pattern never changes, so it is uploaded once and only the number of indices
    // drawn varies.
    for (int32_t i = 0, j = 0; i < size * 6; i += 6, j += 4) {
        indices[static_cast<size_t>(i)] = static_cast<int16_t>(j);
        indices[static_cast<size_t>(i + 1)] = static_cast<int16_t>(j + 1);
        indices[static_cast<size_t>(i + 2)] = static_cast<int16_t>(j + 2);
        indices[static_cast<size_t>(i + 3)] = static_cast<int16_t>(j + 2);
        indices[static_cast<size_t>(i + 4)] = static_cast<int16_t>(j + 3);
        indices[static_cast<size_t>(i + 5)] = static_cast<int16_t>(j);
    }
    mesh->setIndices(indices);
    indicesView = mesh->getIndicesBuffer();
    auto* graphics = ruv::backend::Ruv::graphics;
    // A starting value only, 1 by 1 when there are no graphics; Cable::draw replaces it with the
    // sprite batch's matrix before each use.
    projectionMatrix.setToOrtho2D(0, 0, static_cast<float>(graphics ? graphics->getWidth() : 1),
                                  static_cast<float>(graphics ? graphics->getHeight() : 1));
    SharedProgram& shared = sharedProgram();
    if (!shared.program) {
        shared.program = ruv::g2d::SpriteBatch::createDefaultShader();
    }
    // Counted after the size check and the program's creation. If either throws, the destructor
    // doesn't run, so a count raised earlier would never come down.
    ++shared.users;
    shader = shared.program;
    if (cable.getCableTextureRegion()) switchTexture(cable.getCableTextureRegion()->getTexture().get());
    shell::Log::info(String(u"CableSpriteBatch"), String(u"Created CableSpriteBatch with size: ") +
                                                     ruv::num::toString(size) + u" for up to " +
                                                     ruv::num::toString(cable.getMaxCableParts()) + u" cable parts!");
}

CableSpriteBatch::~CableSpriteBatch() { dispose(); }

void CableSpriteBatch::dispose() {
    // Runs twice in normal use, from Cable::dispose and again from the destructor. Without this
    // guard the second run would lower the user count again and could free the program while other
    // cables draw with it.
    if (disposed) return;
    disposed = true;
    indicesView = nullptr;
    if (mesh) mesh->dispose();
    mesh = nullptr;
    shader = nullptr;
    SharedProgram& shared = sharedProgram();
    // The last user frees the program and clears the reference, so a batch made later creates a
    // new one instead of using a disposed one.
    if (--shared.users == 0 && shared.program) {
        shared.program->dispose();
        shared.program = nullptr;
    }
}

void CableSpriteBatch::begin() {
    // Uniforms are written to the program in use, so the bind has to come before setupMatrices.
    shader->bind();
    setupMatrices();
}

void CableSpriteBatch::end() {}

void CableSpriteBatch::setupMatrices() {
    // The transform is applied to a vertex first and the projection second, so the vertices can
    // stay in the coordinates of the cable's parent.
    combinedMatrix.set(projectionMatrix).mul(transformMatrix);
    shader->setUniformMatrix(String(u"u_projTrans"), combinedMatrix);
    shader->setUniformi(String(u"u_texture"), 0);
}

void CableSpriteBatch::draw(const float* source, int32_t offset, int32_t count) {
    // Counted in floats. The array holds a whole number of 20-float parts, so a caller that adds
    // one part at a time finds either room for all of it or none.
    const int32_t room = static_cast<int32_t>(vertices.size()) - idx;
    if (room == 0) {
        shell::Log::err(String(u"CableSpriteBatch"),
                        String(u"There are no remaining vertices! Skipping this a draw method call! Idx: ") +
                            ruv::num::toString(idx));
        return;
    }
    const int32_t copy = std::min(room, count);
    std::copy(source + offset, source + offset + copy, vertices.begin() + idx);
    idx += copy;
}

void CableSpriteBatch::draw() {
    // idx is 0 until the first successful rebuild, so a cable without both ends draws nothing.
    if (idx == 0 || disposed) return;
    if (lastTexture) lastTexture->bind();
    mesh->setVertices(std::span<const float>(vertices.data(), vertices.size()), 0, idx);
    // Six indices per part: idx 60 means 3 parts and 18 indices.
    const int32_t count = (idx / CABLE_PART_SIZE) * 6;
    auto* indices = static_cast<ruv::backend::Buffer*>(indicesView.get());
    // The view is shared by all draws, so its window is set again each time to match the present
    // part count.
    indices->position(0);
    indices->limit(count);
    auto* gl = ruv::backend::Ruv::gl;
    gl->glEnable(ruv::backend::GL20::GL_BLEND);
    gl->glBlendFunc(blendSrcFunc, blendDstFunc);
    mesh->render(*shader, ruv::backend::GL20::GL_TRIANGLES, 0, count);
}

// ---- the cable -----------------------------------------------------------------------------

Cable::Cable(int32_t maxParts, Ref<ruv::g2d::TextureRegion> region, const ruv::graphics::Color& colour)
    : maxCableParts(maxParts), cableTextureRegion(std::move(region)), color(colour.toFloatBits()) {
    // The batch reads maxCableParts and the texture region back from this half-built cable, so it
    // is made in the body, once the initialiser list has set both.
    cableSpriteBatch = std::make_unique<CableSpriteBatch>(*this);
    // The rebuild reuses these: nothing is allocated per rebuild once they have grown.
    distances.reserve(64);
    verticesList.reserve(128);
}

Cable::~Cable() { dispose(); }

void Cable::dispose() {
    if (cableSpriteBatch) cableSpriteBatch->dispose();
}

void Cable::setStartingPoint(const Vector2* p) {
    if (!p) return;
    // The curve runs only between points 1 and 2. Points 0 and 3 lie outside the ends and just
    // give it direction: placed level with their ends, they make the cable bulge sideways out of
    // each one.
    splineVectors[0].set(p->x - MIN_SHAPING_FORCE, p->y);
    splineVectors[1].set(p->x, p->y);
    startingPointsSet = changed = true;
}

void Cable::setEndingPoint(const Vector2* p) {
    if (!p) return;
    // The pull depends on cableParts, so setCableParts should run before this when the length has
    // changed.
    const float s = static_cast<float>(getShapingByParts());
    // Both outer points get the same pull, which replaces the fixed 300 from setStartingPoint.
    // With the start at x 100 and a pull of 500, point 0 moves to -400.
    if (startingPointsSet) splineVectors[0].x = splineVectors[1].x - s;
    splineVectors[3].set(p->x + s, p->y);
    splineVectors[2].set(p->x, p->y);
    endingPointsSet = changed = true;
}

// The straight distance between the ends, not the length of the curve, and 0 until both are set.
double Cable::getCableLength() const {
    if (!startingPointsSet || !endingPointsSet) return 0;
    return static_cast<double>(splineVectors[1].dst(splineVectors[2]));
}

void Cable::setCableParts() {
    const double length = getCableLength();
    // One part per 20 units plus one, so a length of 100 gives 6. NaN is caught first because
    // converting it to an integer is undefined.
    int32_t c = std::isnan(length) ? 1 : static_cast<int32_t>(length / CABLE_WIDTH) + 1;
    if (c >= maxCableParts) cableParts = maxCableParts;
    else if (c < 0) cableParts = 1;
    else cableParts = c;
}

int32_t Cable::getShapingByParts() const {
    // Below 5 parts the pull is a small 24, which keeps a short cable from looping; 5 parts give
    // 500, and from 6 on it stays at 600.
    if (cableParts < CNT_PARTS_MIN_SHAPING) return 24;
    return std::min(INC_SHAPING * cableParts, MAX_SHAPING_FORCE);
}

void Cable::act(float delta) {
    Group::act(delta);
    const int64_t now = ruv::utils::TimeUtils::nanoTime() / 1000000;
    // A change that comes too early isn't lost: changed stays true and a later act() builds the
    // newest points.
    if (changed && now - lastTimeBuild >= BUILD_INTERVAL_IN_MS) buildCable();
}

void Cable::buildCable() {
    if (!startingPointsSet || !endingPointsSet) {
        shell::Log::debug(getClass(), String(u"Can't build a cable. Set Starting and Ending points first!"));
        return;
    }
    // The parts are appended, so without the reset each rebuild would add its quads behind the old
    // ones.
    cableSpriteBatch->reset();
    spline.set(std::span<Vector2>(splineVectors.data(), splineVectors.size()), false);
    const float L = spline.approxLength(SAMPLES);
    const double D = getCableLength();
    int32_t n = static_cast<int32_t>(L / PREFFERED_CABLE_PART_LENGTH);
    const int32_t lo = D > MIN_CABLE_LENGTH ? MINUMUM_CABLE_PARTS : PREGENERATED_CABLE_PARTS;
    const int32_t hi = cableParts - 2;
    // The lower bound is tested first and wins when hi is smaller. A curve of 200 gives 8 parts,
    // raised to 24; one of 1000 gives 40, which stays if cableParts is 51 and hi therefore 49.
    if (n < lo) n = lo;
    else if (n > hi) n = hi;
    const float half = CABLE_WIDTH * 0.5f;
    spline.valueAt(tempPoint, 0);
    // The ends are cut upright whatever the curve's direction, so they sit flush against the
    // socket and the plug. Edge points go in as pairs, upper one first.
    verticesList.emplace_back(tempPoint.x, tempPoint.y + half);
    verticesList.emplace_back(tempPoint.x, tempPoint.y - half);
    // Covers the inner points only. With the two ends, n parts give n + 1 pairs of edge points and
    // n distances, which buildMeshFromVertices relies on.
    for (int32_t i = 1; i < n; ++i) {
        const float t = std::clamp(static_cast<float>(i) * (1.0f / static_cast<float>(n)), 0.0f, 1.0f);
        prevPoint = tempPoint;
        spline.valueAt(tempPoint, t);
        spline.derivativeAt(tempDir, t);
        distances.push_back(prevPoint.dst(tempPoint));
        // Turns the direction of travel by a quarter to point across the cable. A level stretch
        // has angle 0, so this gives 90 and an offset of 0, 10: the first point is the upper one,
        // as at the ends, and the band doesn't twist.
        const float a = std::fmod(tempDir.angle() + QUARTER_OF_CIRCLE, FULL_DEGREES);
        const float radians = a * static_cast<float>(M_PI) / 180.0f;
        const float dx = std::cos(radians) * half, dy = std::sin(radians) * half;
        verticesList.emplace_back(tempPoint.x + dx, tempPoint.y + dy);
        verticesList.emplace_back(tempPoint.x - dx, tempPoint.y - dy);
    }
    prevPoint = tempPoint;
    spline.valueAt(tempPoint, 1);
    distances.push_back(prevPoint.dst(tempPoint));
    verticesList.emplace_back(tempPoint.x, tempPoint.y + half);
    verticesList.emplace_back(tempPoint.x, tempPoint.y - half);
    builtParts = n;
    buildMeshFromVertices();
    lastTimeBuild = ruv::utils::TimeUtils::nanoTime() / 1000000;
    changed = false;
}

void Cable::buildMeshFromVertices() {
    const ruv::g2d::TextureRegion& R = *cableTextureRegion;
    const float TW = static_cast<float>(R.getTexture()->getWidth()), TH = static_cast<float>(R.getTexture()->getHeight());
    const int32_t X = R.getRegionX(), Y = R.getRegionY(), W = R.getRegionWidth(), H = R.getRegionHeight();
    int32_t end = 0;
    float part[CableSpriteBatch::CABLE_PART_SIZE];
    const size_t parts = distances.size();
    for (size_t k = 0; k < parts; ++k) {
        // Picks the slice of texture for each part: v runs along the cable and u across it. With a
        // region 100 high and parts of 40, the slices are 0 to 40, 40 to 80, then 0 to 40 again,
        // as 120 wouldn't fit.
        const int32_t d = static_cast<int32_t>(distances[k]);
        // Go on from the previous part only while this one still fits in the region.
        int32_t start = end + d <= H ? end : 0;
        int32_t h = d;
        // A part longer than the region can't be covered at full scale, so nearly the whole height
        // is stretched over it.
        if (d > H) {
            start = 0;
            h = H - 1;
        }
        // The small inset on all four sides keeps sampling off the neighbouring pictures in the
        // same texture.
        const float u = (static_cast<float>(X) + UV_TEXTURE_BLEEDING_FIX) / TW;
        const float v = (static_cast<float>(Y + start) + UV_TEXTURE_BLEEDING_FIX) / TH;
        const float u2 = (static_cast<float>(X + W) - UV_TEXTURE_BLEEDING_FIX) / TW;
        const float v2 = (static_cast<float>(Y + start + h) - UV_TEXTURE_BLEEDING_FIX) / TH;
        // Part k lies between pairs k and k + 1, so neighbouring parts share an edge and leave no
        // gap.
        const Vector2& A = verticesList[2 * k];
        const Vector2& B = verticesList[2 * k + 1];
        const Vector2& C = verticesList[2 * k + 2];
        const Vector2& E = verticesList[2 * k + 3];
        // The corners go round the outline, A, B, E, C, as the index pattern expects. In list
        // order the two triangles would cross.
        const float quad[] = {A.x, A.y, color, u,  v,  B.x, B.y, color, u2, v,
                              E.x, E.y, color, u2, v2, C.x, C.y, color, u,  v2};
        std::copy(std::begin(quad), std::end(quad), part);
        cableSpriteBatch->draw(part, 0, CableSpriteBatch::CABLE_PART_SIZE);
        end = start + h;
    }
    // buildCable appends to both lists and counts on finding them empty.
    distances.clear();
    verticesList.clear();
}

void Cable::draw(ruv::g2d::Batch& batch, float) {
    // What the batch queued before the cable lies below it: send it first.
    batch.flush();
    // begin() binds the cable's own program, so the sprite batch's one is remembered here and
    // bound again at the end for the actors that follow.
    const Ref<ShaderProgram> spriteShader = batch.getShader();
    cableSpriteBatch->setTransformMatrix(batch.getTransformMatrix());
    cableSpriteBatch->setProjectionMatrix(batch.getProjectionMatrix());
    cableSpriteBatch->begin();
    cableSpriteBatch->draw();
    cableSpriteBatch->end();
    if (spriteShader) spriteShader->bind();
}

}  // namespace velmoria::safe
