/*
 * Splits the ground strip into a base that keeps the tiles, their contents and the platform
 * events, and a subclass that supplies the geometry through virtual hooks. The base's act asks
 * isBoundReached first; it then rotates with getNewBounds or moves with updateXBounds, and
 * consults the collision and leave hooks only after a move. A platform is requested from outside
 * and enters with a rotation. The backdrop is a separate actor with the same tile layout but
 * without the hooks.
 */
#pragma once
// The two endless strips of the scene: the ground with its platforms and the backdrop.
// Each is four tiles of half the scene width from one tile left of the scene; they move
// left together and, when the third tile reaches the left edge, rotate and take a new
// tile at the right (that frame they do not move).

#include "engine/math/Rectangle.h"
#include "engine/scene2d/Actor.h"
#include "games/attention/actors/SceneListeners.h"
#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "games/attention/model/PositionHelper.h"

#include <array>
#include <vector>

namespace ruv::g2d {
class TextureRegion;
}

namespace velmoria::games::attention {

using Region = ruv::Ref<ruv::g2d::TextureRegion>;

// Holds a tile's picture and type, while its place is a rectangle owned elsewhere. That rectangle
// must stay valid for as long as the piece is used.
class ForegroundPiece {
public:
    ForegroundPiece(ruv::math::Rectangle* bounds, Region region, ForegroundPieceTypeDefinition type, float height,
                    float platformHeight)
        : pieceBounds(bounds), pieceTextureRegion(std::move(region)), typeDefinition(type), height(height),
          platformHeight(platformHeight) {}

    // Hands out the shared rectangle itself, even from a const piece, so a change made through it
    // moves the tile.
    ruv::math::Rectangle& getBounds() const noexcept { return *pieceBounds; }
    void setBounds(ruv::math::Rectangle* bounds) noexcept { pieceBounds = bounds; }
    const Region& getTextureRegion() const noexcept { return pieceTextureRegion; }
    void setTextureRegion(Region region) { pieceTextureRegion = std::move(region); }
    ForegroundPieceTypeDefinition getTypeDefinition() const noexcept { return typeDefinition; }
    void setTypeDefinition(ForegroundPieceTypeDefinition type) noexcept { typeDefinition = type; }
    // A platform is drawn taller than the ground around it.
    float getHeight() const noexcept {
        return typeDefinition == ForegroundPieceTypeDefinition::PLATFORM ? platformHeight : height;
    }
    float getYPos() const noexcept { return pieceBounds->y; }
    // Takes the other tile's picture and type, not its rectangle.
    void swapWithPiece(const ForegroundPiece& other) {
        // A one-way copy: the other piece keeps its contents. resetBounds relies on this when it
        // shifts the pieces left one after another.
        pieceTextureRegion = other.pieceTextureRegion;
        typeDefinition = other.typeDefinition;
    }
    void updateX(float dx) noexcept { pieceBounds->x += dx; }

private:
    ruv::math::Rectangle* pieceBounds;
    Region pieceTextureRegion;
    ForegroundPieceTypeDefinition typeDefinition;
    float height;
    float platformHeight;
};

class AbstractForeground : public ruv::scene2d::Actor, public AbstractPositionHelper::Ground {
public:
    // Seconds between two hit tests, roughly every 18th frame at 60 frames a second.
    static constexpr float PLATFORM_COLLIDE_THRESHOLD = 0.3f;

    AbstractForeground(AttentionGameHooks& game, CollisionListener& collisions, OnSceneEventListener& events,
                       const AttentionGameDifficultyDefinition& difficulty, Region foreground,
                       std::vector<Region> platforms, float sceneWidth, float y, int speed);

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    // The y given at construction; a later setY on the actor does not change what this returns.
    float getY() const override { return yPos; }

    // No method here clears the flag again. A pause or a finished game halts the strip through act
    // instead.
    virtual void stop() { stopped = true; }
    // Only a request: the platform enters at the right end with the next rotation.
    void createPlatform() { createPlatformFlag = true; }
    // Null while no tile is a platform. The slot it names gets other contents at a rotation, so do
    // not keep the pointer across frames.
    ForegroundPiece* getPlatformPiece() const noexcept { return platformPiece; }
    // Empty without a platform, so a missing one cannot be mistaken for one standing at x 0.
    std::optional<float> getPlatformLeftEdge() const override;
    const std::vector<ForegroundPiece*>& getForegroundPieces() const noexcept { return foregroundPieces; }
    float getTileWidth() const noexcept { return width; }
    // Counts the plain tiles appended by rotations; the first four tiles and the platforms are
    // left out.
    int getForegroundsAppended() const noexcept { return foregrounds; }

protected:
    // Has to foresee the coming step without moving anything, because act rotates instead of
    // moving when this is true.
    virtual bool isBoundReached(float delta) = 0;
    virtual ruv::math::Rectangle getNewBounds() = 0;
    virtual bool isPlatformLeave() = 0;
    virtual void initBounds() = 0;
    virtual void updateXBounds(float delta) = 0;
    virtual bool doesCollideWithForegroundPiece(const ForegroundPiece& piece) = 0;
    void resetBounds();
    void updatePlatformPieceReference();

    AttentionGameHooks* attentionGame;
    CollisionListener* collisionListener;
    OnSceneEventListener* onSceneEventListener;
    Region foregroundTextureRegion;
    std::vector<Region> platformFullTextureRegions;
    // Must stay declared before pieces, whose construction takes the addresses of these rectangles
    // and reads the ground region.
    std::array<ruv::math::Rectangle, 4> bounds{};
    std::array<ForegroundPiece, 4> pieces;
    std::vector<ForegroundPiece*> foregroundPieces;
    ForegroundPiece* platformPiece = nullptr;
    float platformCollideTimeout = 0;
    float platformLeaveThreshold;
    // Width of one tile, half the scene, not of the whole strip.
    float width;
    float yPos;
    int foregrounds = 0;
    int speed;
    bool createPlatformFlag = false;
    bool stopped = false;
};

class Foreground : public AbstractForeground {
public:
    // The platform is fair game only while its left edge is right of this.
    static constexpr float PLATFORM_HIT_MIN_X = 70;

    Foreground(AttentionGameHooks& game, CollisionListener& collisions, OnSceneEventListener& events,
               const AttentionGameDifficultyDefinition& difficulty, Region foreground, std::vector<Region> platforms,
               float sceneWidth, float y, int speed);

protected:
    // With the third tile at x 2, a speed of 150 and a frame of 0.02 s the step would be 3, past
    // the edge, so the strip rotates.
    bool isBoundReached(float delta) override { return bounds[2].x - delta * static_cast<float>(speed) <= 0; }
    ruv::math::Rectangle getNewBounds() override;
    bool isPlatformLeave() override;
    void initBounds() override;
    void updateXBounds(float delta) override;
    bool doesCollideWithForegroundPiece(const ForegroundPiece& piece) override;
};

// The backdrop: the same four-tile strip without platforms.
class MovingImage : public ruv::scene2d::Actor {
public:
    // Units per second: 2.5 for each frame at 60 frames a second.
    static constexpr int DEFAULT_SPEED = 150;

    MovingImage(AttentionGameStatus& game, Region region, float sceneWidth, float height, float y,
                bool disableBlending, int speed = DEFAULT_SPEED);

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    virtual void stop() { stopped = true; }
    const std::array<ruv::math::Rectangle, 4>& getBounds() const noexcept { return bounds; }
    float getTileWidth() const noexcept { return width; }

private:
    AttentionGameStatus* attentionGame;
    std::array<ruv::math::Rectangle, 4> bounds{};
    Region textureRegion;
    float width;
    int speed;
    bool disableBlending;
    bool stopped = false;
};

}  // namespace velmoria::games::attention
