/*
 * Moves and draws two scrolling strips of four tiles and turns the ground's platforms into scene
 * events. On each act the ground either rotates its tiles or moves them left; a rotation appends a
 * plain tile or, if one was requested, a platform, and then looks up the platform tile again. In
 * moving frames the platform is tested for a hit and for having left. Rectangles and pieces are
 * parallel arrays that must shift together, index by index. The backdrop runs the same rotation on
 * rectangles alone.
 */
#include "games/attention/scene/Foreground.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>

namespace velmoria::games::attention {

using ruv::Ref;
using ruv::math::Rectangle;

namespace {
Rectangle rectOf(float x, float y, float w, float h) {
    Rectangle r;
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    return r;
}

// One tile of a strip. The picture is sampled half a texel inside its left and right
// edges: with linear filtering a tile at a fractional position (or stretched) would
// otherwise mix the page's transparent padding around the region into its edge columns,
// a see-through or darker column at every join.
void drawTile(ruv::g2d::Batch& batch, const ruv::g2d::TextureRegion& region, float x, float y, float width,
              float height) {
    const Ref<ruv::graphics::Texture>& texture = region.getTexture();
    // Without a texture width no texel size can be computed, so the region is drawn with its own
    // edges.
    if (!texture || texture->getWidth() <= 0) {
        batch.draw(region, x, y, width, height);
        return;
    }
    const float halfTexel = 0.5f / static_cast<float>(texture->getWidth());
    // On a page 1024 texels wide the inset is about 0.00049. The cap at half the region's span
    // keeps the two edges of a very narrow region from crossing.
    const float inset = std::min(halfTexel, std::abs(region.getU2() - region.getU()) / 2);
    // A mirrored region has u above u2, so moving inwards means subtracting at u and adding at u2.
    const bool rightward = region.getU() <= region.getU2();
    const float u = rightward ? region.getU() + inset : region.getU() - inset;
    const float u2 = rightward ? region.getU2() - inset : region.getU2() + inset;
    // The quad's first corner is its bottom left: the region's bottom (v2) goes there, as
    // the batch's own region drawing does, so the picture stands upright.
    batch.draw(texture, x, y, width, height, u, region.getV2(), u2, region.getV());
}
}  // namespace

// Each piece is given the address of one rectangle in this object, so the object must not be
// copied or moved. The rectangles are still zero here: a virtual initBounds called from this
// constructor would not reach the subclass, so Foreground calls it itself.
AbstractForeground::AbstractForeground(AttentionGameHooks& game, CollisionListener& collisions,
                                       OnSceneEventListener& events, const AttentionGameDifficultyDefinition& difficulty,
                                       Region foreground, std::vector<Region> platforms, float sceneWidth, float y,
                                       int speed)
    : attentionGame(&game), collisionListener(&collisions), onSceneEventListener(&events),
      foregroundTextureRegion(std::move(foreground)), platformFullTextureRegions(std::move(platforms)),
      pieces{ForegroundPiece(&bounds[0], foregroundTextureRegion, ForegroundPieceTypeDefinition::FOREGROUND,
                             difficulty.getForegroundHeight(), difficulty.getPlatformHeight()),
             ForegroundPiece(&bounds[1], foregroundTextureRegion, ForegroundPieceTypeDefinition::FOREGROUND,
                             difficulty.getForegroundHeight(), difficulty.getPlatformHeight()),
             ForegroundPiece(&bounds[2], foregroundTextureRegion, ForegroundPieceTypeDefinition::FOREGROUND,
                             difficulty.getForegroundHeight(), difficulty.getPlatformHeight()),
             ForegroundPiece(&bounds[3], foregroundTextureRegion, ForegroundPieceTypeDefinition::FOREGROUND,
                             difficulty.getForegroundHeight(), difficulty.getPlatformHeight())},
      platformLeaveThreshold(difficulty.getPlatformLeave()), width(sceneWidth / 2), yPos(y), speed(speed) {
    Actor::setY(y);
    setHeight(difficulty.getForegroundHeight());
    for (ForegroundPiece& p : pieces) foregroundPieces.push_back(&p);
}

std::optional<float> AbstractForeground::getPlatformLeftEdge() const {
    if (!platformPiece) return std::nullopt;
    return platformPiece->getBounds().x;
}

void AbstractForeground::act(float delta) {
    if (stopped || attentionGame->isGameFinished() || attentionGame->isPaused()) return;
    // A rotation skips the platform tests for that frame. The reference is looked up again because
    // the contents have changed slots.
    if (isBoundReached(delta)) {
        resetBounds();
        updatePlatformPieceReference();
    } else {
        updateXBounds(delta);
        if (platformPiece) {
            platformCollideTimeout += delta;
            // The hit test runs about once per 0.3 s instead of every frame, so lasting contact
            // reports repeated hits at that pace.
            if (platformCollideTimeout >= PLATFORM_COLLIDE_THRESHOLD) {
                platformCollideTimeout = 0;
                if (doesCollideWithForegroundPiece(*platformPiece) &&
                    platformPiece->getBounds().x >= Foreground::PLATFORM_HIT_MIN_X)
                    onSceneEventListener->onPlatformHit();
            }
            // Reported in every moving frame while the platform is beyond the threshold, so the
            // listener receives it repeatedly.
            if (isPlatformLeave()) onSceneEventListener->onPlatformLeave();
        }
    }
    Actor::act(delta);
}

void AbstractForeground::resetBounds() {
    // Shifting runs from left to right, so each slot is read before it is overwritten. Tiles 512
    // wide at -1021, -509, 3 and 515 become -509, 3, 515 and 1027.
    bounds[0] = bounds[1];
    bounds[1] = bounds[2];
    bounds[2] = bounds[3];
    // Reads bounds[2], so it must come after the shift that puts the old last tile there.
    bounds[3] = getNewBounds();
    // Pictures and types move one slot left just as the rectangles did, so each picture keeps its
    // place on the screen.
    pieces[0].swapWithPiece(pieces[1]);
    pieces[1].swapWithPiece(pieces[2]);
    pieces[2].swapWithPiece(pieces[3]);
    if (createPlatformFlag) {
        // The result is used as an index below the given count, so the platform list must hold at
        // least one region.
        const int32_t index =
            attentionGame->getRandom().nextInt(static_cast<int32_t>(platformFullTextureRegions.size()));
        pieces[3].setTextureRegion(platformFullTextureRegions[static_cast<size_t>(index)]);
        pieces[3].setTypeDefinition(ForegroundPieceTypeDefinition::PLATFORM);
        // Clearing the flag makes one platform per request; several requests before the same
        // rotation merge into one.
        createPlatformFlag = false;
        onSceneEventListener->onPlatformCreated();
    } else {
        pieces[3].setTextureRegion(foregroundTextureRegion);
        pieces[3].setTypeDefinition(ForegroundPieceTypeDefinition::FOREGROUND);
        ++foregrounds;
    }
}

void AbstractForeground::updatePlatformPieceReference() {
    // The pointer names a slot, not a travelling tile. With several platforms the rightmost wins;
    // with none it stays null.
    platformPiece = nullptr;
    for (ForegroundPiece* p : foregroundPieces)
        if (p->getTypeDefinition() == ForegroundPieceTypeDefinition::PLATFORM) platformPiece = p;
}

void AbstractForeground::draw(ruv::g2d::Batch& batch, float) {
    for (ForegroundPiece* p : foregroundPieces)
        if (p->getTextureRegion())
            drawTile(batch, *p->getTextureRegion(), p->getBounds().x, p->getYPos(), p->getBounds().width,
                     p->getHeight());
}

Foreground::Foreground(AttentionGameHooks& game, CollisionListener& collisions, OnSceneEventListener& events,
                       const AttentionGameDifficultyDefinition& difficulty, Region foreground,
                       std::vector<Region> platforms, float sceneWidth, float y, int speed)
    : AbstractForeground(game, collisions, events, difficulty, std::move(foreground), std::move(platforms),
                         sceneWidth, y, speed) {
    initBounds();
}

void Foreground::initBounds() {
    // For a scene 1024 wide the tiles start at -512, 0, 512 and 1024. Their height stays 0, as the
    // piece supplies the drawn height.
    for (size_t i = 0; i < bounds.size(); ++i)
        bounds[i] = rectOf((static_cast<float>(i) - 1) * width, yPos, width, 0);
}

Rectangle Foreground::getNewBounds() { return rectOf(bounds[2].x + bounds[2].width, yPos, width, 0); }

// With a threshold of 100 the platform counts as left once its left edge is below -100, even if a
// wider tile still shows.
bool Foreground::isPlatformLeave() { return platformPiece && platformPiece->getBounds().x < -platformLeaveThreshold; }

void Foreground::updateXBounds(float delta) {
    // One common step for all four tiles keeps them edge to edge.
    for (Rectangle& r : bounds) r.x -= delta * static_cast<float>(speed);
}

bool Foreground::doesCollideWithForegroundPiece(const ForegroundPiece& piece) {
    // The platform's body counts from half its drawn height upwards.
    const float h = piece.getHeight();
    // The full height is passed from the raised base: a platform 100 high at y 20 is tested from
    // 70 to 170.
    return collisionListener->doesCollideWithDetectiveFavored(piece.getBounds().x, piece.getYPos() + h / 2,
                                                             piece.getBounds().width, h);
}

// ---- backdrop ----

MovingImage::MovingImage(AttentionGameStatus& game, Region region, float sceneWidth, float height, float y,
                         bool disableBlending, int speed)
    : attentionGame(&game), textureRegion(std::move(region)), width(sceneWidth / 2), speed(speed),
      disableBlending(disableBlending) {
    setHeight(height);
    setY(y);
    for (size_t i = 0; i < bounds.size(); ++i) bounds[i] = rectOf((static_cast<float>(i) - 1) * width, y, width, height);
}

void MovingImage::act(float delta) {
    if (!stopped && !attentionGame->isPaused() && !attentionGame->isGameFinished()) {
        const float step = delta * static_cast<float>(speed);
        // Rotating before the third tile passes 0 keeps the strip's right end, two tile widths
        // beyond that tile's left edge, past the right edge of the scene.
        if (bounds[2].x - step <= 0) {
            bounds[0] = bounds[1];
            bounds[1] = bounds[2];
            bounds[2] = bounds[3];
            bounds[3] = rectOf(bounds[2].x + bounds[2].width, getY(), width, getHeight());
        } else {
            for (Rectangle& r : bounds) r.x -= step;
        }
    }
    Actor::act(delta);
}

void MovingImage::draw(ruv::g2d::Batch& batch, float) {
    if (!textureRegion) return;
    if (disableBlending) batch.disableBlending();
    for (const Rectangle& r : bounds) drawTile(batch, *textureRegion, r.x, r.y, width, getHeight());
    // Switched back on for the actors drawn later through the same batch, which would otherwise
    // lose their transparency.
    if (disableBlending) batch.enableBlending();
}

}  // namespace velmoria::games::attention
