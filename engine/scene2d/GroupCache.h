#pragma once
// A group drawn once and reused: each frame the group's draws are recorded by the sprite
// batch instead of drawn (the main thread's usual work, no fill). When the recording is
// the one of the frame before, the group stands still: it is drawn once into a picture
// the size of the back buffer (a framebuffer object), at the same pixels, and from then
// on that picture is drawn over the frame with premultiplied blending, one quad, while
// the recording stays the same (without blending where an opaque quad of the group
// covers the whole viewport, as a screen's background does: the picture is opaque). Any change a frame shows (a child moved, turned,
// recoloured, faded, shown or hidden, added or removed; the group's own transform or
// alpha; another picture or texture content) changes the recording. Where the change
// leaves every run as it was and only some quads moved or changed (a clock's hand, a
// bar, a piece moving over a still room), the picture is drawn again in those places
// only (the quads' old and new bounds, up to 16 boxes, at most half the view), each
// cleared and drawn as the whole group would draw it there, and then drawn over the
// frame; a group changing so every frame also gets its picture. Any other change (runs
// added or removed, a clip, a uniform, more than half the view) draws the group as
// recorded again, directly, until it stands still once more. Either way what an opaque
// quad of the group over the whole viewport hides is left out. An opaque picture is
// copied onto the frame (OpenGL ES 3's framebuffer blit), not drawn through a shader,
// and either way held back until something else touches the frame or the next cached
// group shows how much of it is seen (none under that group's own picture).
//
// Where the group covers the frame opaquely the pixels are those of drawing it directly,
// to the byte; over translucent parts the colour may round one step otherwise (the
// picture keeps the group's colour premultiplied). The frame's alpha channel takes the
// group's coverage. What the cache cannot reproduce is drawn directly every frame:
// another batch than a sprite batch, a scissor in force, blend functions other than
// source-alpha over, blending switched off for pictures not wholly opaque, textures whose
// pixels are not known (drawn into), and a cached group inside another one while that
// records. No picture is drawn while the rasterizer is off (OpenGL ES 3's switch, a
// frame issued but not drawn): it waits for a drawn frame. A child's own scissor (a clip) is kept with the draws it clips. A custom program's own uniforms are not watched: who changes them calls
// invalidate(). GL thread only.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Texture.h"

#include <cstdint>
#include <vector>

namespace ruv::scene2d {

class Group;

class GroupCache {
public:
    // Off draws every cached group directly (for comparison: `VELMORIA_NO_GROUP_CACHE`).
    static inline bool enabled = true;

    // The framebuffer bound now was just cleared to that colour, whole (the frame's
    // clear): until anything is drawn over it, a cached group drawn first starts its
    // picture from that colour instead of clear, so the picture is the frame itself,
    // the same bytes as drawing the group onto it, whatever its programs and blending,
    // and is copied onto the frame (opaque). GL thread.
    static void frameCleared(float r, float g, float b, float a);

    GroupCache();
    ~GroupCache();
    GroupCache(const GroupCache&) = delete;
    GroupCache& operator=(const GroupCache&) = delete;

    // Off, a picture is made only where it is the frame itself, to the byte: over the
    // frame's clear, or over another cached group's opaque picture just put on the frame
    // (a screen's under the application's menus and dialogs), copied into this one's
    // first; over anything else the group is drawn as recorded. On (at first), a picture
    // is also composed over other grounds, where translucent parts may round a step.
    void setComposing(bool composing) noexcept { composing_ = composing; }

    // Draws the group through the cache; false when it must be drawn as usual.
    bool draw(Group& group, g2d::Batch& batch, float parentAlpha);
    // The picture is drawn afresh at the next frame that stands still.
    void invalidate() noexcept { valid_ = false; }
    // Frees the picture and its framebuffer (GL thread).
    void dispose();

    // A picture that serves no frame for this many frames in a row (the group drawn
    // directly: it changes, or stands where a picture does not pay) is given back, its
    // framebuffer too, and made anew when the group stands still again: a group that
    // stands only now and then (the application's menus and dialogs over the screens)
    // holds no picture of the screen's size in between.
    static constexpr int32_t IDLE_FRAMES = 30;
    // A picture made on a group's one still frame amid motion (the frame before changed,
    // and so does the one after: a slide's place or a fade's alpha byte that stands for
    // a frame now and then) serves no frame and costs a screen or two of fill; so does a
    // picture of its first runs made on the one frame they stood. For this many frames
    // after such a picture, a new one waits for what it holds to stand two frames in a
    // row.
    static constexpr int32_t FLICKER_FRAMES = 12;
    // Pictures made amid motion that served no frame, since the cache was made.
    int32_t wasted() const noexcept { return wasted_; }

    // An opaque picture copied onto the frame is held back until anything else touches
    // the frame's pixels (`backend::beforePixelAccess`, the frame's end too) or the next
    // cached group draws over it: a picture of that group starts from it and replaces it
    // whole (the game's copy under the menus' and dialogs' picture), and where the group
    // is drawn directly its unblended quads replace it in part. This puts it down now.
    static void putDownHeld();

    // The GL names of the picture's texture and framebuffer (0: none held).
    int32_t pictureTexture() const noexcept { return picture_ ? attached_ : 0; }
    int32_t pictureFramebuffer() const noexcept { return picture_ ? framebuffer_ : 0; }

    // Frames drawn into the picture, and frames drawn from it, since it was made.
    int32_t renders() const noexcept { return renders_; }
    int32_t reuses() const noexcept { return reuses_; }
    // Frames whose picture was drawn again in the changed places only, then drawn.
    int32_t patches() const noexcept { return patches_; }

    // A rectangle of window pixels, half-open.
    struct Box {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

private:
    bool ensurePicture(int32_t width, int32_t height);
    // Whether what is drawn now reaches pixels: a picture is drawn only then.
    bool rasterizing();
    void releasePicture();
    // A frame the picture did not serve.
    void unused();
    int32_t integer(int32_t name, int32_t index = 0);
    // Where this frame's recording starts to show in a viewport of that size.
    size_t shownFrom(int32_t width, int32_t height) const;
    // Whether `after` differs from `before` in the quads of unchanged runs only, over at
    // most half the viewport; the places are then in boxes_.
    bool changedPlaces(const g2d::SpriteBatch::Recording& before, const g2d::SpriteBatch::Recording& after,
                       const int32_t (&viewport)[4]);
    void addBox(Box box);
    // Whether what the group draws now lands on the frame's clear, nothing drawn since.
    bool onClear();
    // Whether it lands on another cache's opaque picture, just put on the frame over the
    // same viewport and nothing drawn since.
    bool onGround(const int32_t (&viewport)[4]);
    // Whether drawing this frame's first `runs` runs from vertex `from` on costs more than
    // putting a picture on the frame (a screen of pixels read from a texture of that
    // size, as much as 1.6 screens of fill): the fill of their quads, a blended one
    // counted half as much again.
    bool worthPicture(const int32_t (&viewport)[4], size_t from, size_t runs) const;
    // Whether `whole` begins with every run of `start` and has more.
    static bool startsWith(const g2d::SpriteBatch::Recording& whole, const g2d::SpriteBatch::Recording& start);
    // How many runs begin this frame's recording that stand still (the same as the last
    // frame's, `lead` of them, or held by the shown picture) and cost more to draw than
    // the picture; 0 for none.
    size_t stillRuns(bool shown, const int32_t (&viewport)[4], size_t from, size_t lead) const;
    // How many runs begin both this frame's recording and the last frame's.
    size_t leadingSame() const;
    // This cache's opaque picture now lies on the frame (a later one may start from it).
    void noteGround(const int32_t (&viewport)[4]);
    // The ground the picture starts from: its clear colour, or a cache's picture.
    enum class Ground { none, clear, picture };
    // This frame's recording into the picture: whole, or in boxes_ only; over the clear
    // colour (`onClear`) or into a clear picture to be composed over the frame.
    void drawIntoPicture(g2d::SpriteBatch& sprites, const int32_t (&viewport)[4], bool patch, Ground ground);
    // The picture over the viewport: blended, or copied where it is opaque.
    void showPicture(g2d::SpriteBatch& sprites, const int32_t (&viewport)[4]);
    // The fill of a patch in one box, counted as the batch counts its own.
    void countPatch(const Box& box, const int32_t (&viewport)[4], size_t from) const;
    // The held copy put down in these boxes only, or none: given up.
    static void putDownHeld(const Box* boxes, size_t count);
    // The held copy put down but where this frame's unblended quads from `from` on
    // replace every pixel of it.
    void putDownAround(g2d::SpriteBatch& sprites, const int32_t (&viewport)[4], size_t from);

    g2d::SpriteBatch::Recording now_, last_, shown_, prefix_;
    // The viewport the picture was drawn in: the same matrices in another viewport (the
    // view moved on the screen) land on other pixels.
    int32_t shownViewport_[4] = {0, 0, 0, 0};
    bool valid_ = false;
    // An opaque quad of the group covers the whole viewport: the picture is opaque and
    // drawn without blending.
    bool opaque_ = false;
    // The picture starts from the frame's clear colour (see frameCleared), which one; or
    // from another cache's picture, which one (its version).
    Ground underlay_ = Ground::none;
    float underlayColour_[4] = {0, 0, 0, 0};
    uint64_t underlayVersion_ = 0;
    // The version of the picture the group landed on the frame before (0: none).
    uint64_t groundSeen_ = 0;
    bool composing_ = true;
    // A number of this picture's content, new for every picture ever drawn into.
    uint64_t version_ = 0;
    static inline uint64_t versions_ = 0;
    // The cache whose opaque picture was last put on the frame: its picture's version,
    // framebuffer object, the framebuffer it went onto, its viewport, the draw count then.
    static inline GroupCache* ground_ = nullptr;
    static inline uint64_t groundVersion_ = 0;
    static inline int32_t groundPicture_ = 0, groundFramebuffer_ = -1;
    static inline graphics::Texture* groundTexture_ = nullptr;
    static inline int32_t groundViewport_[4] = {0, 0, 0, 0};
    static inline uint64_t groundDraws_ = 0;
    // The last frame's clear: its colour, the framebuffer, and the draw count then.
    // The copy held back: the picture's framebuffer, the one it goes onto, where.
    static inline bool held_ = false;
    static inline int32_t heldPicture_ = 0, heldFramebuffer_ = 0;
    static inline Ref<graphics::Texture> heldTexture_;
    // The batch that draws it where there is no blit (it puts the copy down before it
    // goes).
    static inline g2d::SpriteBatch* heldBatch_ = nullptr;
    static inline int32_t heldViewport_[4] = {0, 0, 0, 0};
    static inline float clearColour_[4] = {0, 0, 0, 0};
    static inline int32_t clearFramebuffer_ = -1;
    static inline uint64_t clearDraws_ = 0;
    static inline bool clearNoted_ = false;
    Ref<graphics::Texture> picture_;
    int32_t framebuffer_ = 0, attached_ = 0;
    Ref<backend::Buffer> ints_, floats_;
    int32_t renders_ = 0, reuses_ = 0, patches_ = 0;
    // Frames in a row the picture served none.
    int32_t idle_ = 0;
    // The last frame's recording was the one before it (or had none before it); it drew
    // a whole picture on its one still frame after a change; frames since such a
    // picture served none (past FLICKER_FRAMES: none lately).
    bool stillBefore_ = true, madeAmidMotion_ = false;
    bool recordedBefore_ = false;
    // How many first runs the last frame shared with the one before (all: it had none).
    size_t leadBefore_ = SIZE_MAX;
    int32_t sinceWasted_ = FLICKER_FRAMES + 1;
    int32_t wasted_ = 0;
    std::vector<Box> boxes_;
    // Whether the context can switch its rasterizer off (-1: not asked yet).
    int32_t switchable_ = -1;
};

}  // namespace ruv::scene2d
