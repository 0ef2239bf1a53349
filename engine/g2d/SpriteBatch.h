#pragma once
// The batch: collects quads in one float array and draws them with one indexed call
// when the texture changes, the array is full, a draw-affecting state changes, or at
// end. Allocates nothing per draw. GL thread only.
// With its own shader, blending on and a blend function that leaves an opaque source
// as it is, quads whose every sampled texel is opaque and whose colour's alpha is 1
// are drawn with blending off (the same pixels, cheaper to fill; the rasteriser may
// then drop what they hide): the batch flushes where that changes, keeping the order.
// Where a clear source changes nothing, clear fill is left out: quads of a clear colour,
// and the wholly clear margins of blended pictures.
// Runs whose every vertex is white go through a twin of its own shader that leaves the
// colour out (the same pixels; the rasteriser interpolates a third of the values), and
// runs of white faded (any alpha) through one that keeps the alpha alone.

#include "engine/g2d/Batch.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Matrix4.h"

#include <cstdint>
#include <vector>

namespace ruv::g2d {

class SpriteBatch : public Batch {
public:
    using Mesh = graphics::Mesh;

    // Whether batches leave out what a clear source (alpha 0) would not change, under a
    // blend function for which it changes nothing: quads whose colour's alpha is 0, and
    // the margins of a blended quad whose texels are wholly clear. Off draws every quad
    // whole, for comparison. Read at begin.
    static inline bool leaveOutClearFill = true;
    // Whether a recording drawn again leaves out the parts of its one-colour quads (a
    // picture of 1 x 1 texels: a dimmer, a fill) that a later unblended quad of it
    // replaces (a menu's panel, a dialog's opaque middle). Off draws them whole, for
    // comparison. Read at each replay.
    static inline bool leaveOutCovered = true;

    // The mesh kind when no GL 3 interface runs.
    static inline Mesh::VertexDataType defaultVertexDataType = Mesh::VertexDataType::VertexArray;

    // Draw calls since the last begin / since construction; the most quads one call drew.
    int32_t renderCalls = 0;
    int32_t totalRenderCalls = 0;
    int32_t maxSpritesInBatch = 0;

    // 1000 quads with the default shader.
    SpriteBatch();
    explicit SpriteBatch(int32_t size);
    // size quads (1 to 8191) before a flush; a null shader means the default shader,
    // which the batch then owns. ArgumentError "Can't have more than 8191 sprites per
    // batch: <size>", "size must be at least 1: <size>" or, from the default shader,
    // "Error compiling shader: <log>".
    SpriteBatch(int32_t size, const Ref<ShaderProgram>& defaultShader);
    ~SpriteBatch() override;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // A new default shader; the caller owns it. ArgumentError "Error compiling shader: <log>".
    static Ref<ShaderProgram> createDefaultShader();
    // The default shader's vertex stage (colour and coordinates pass through), for
    // shaders that only change the fragment stage.
    static const char16_t* defaultVertexShader() noexcept;

    // StateError "SpriteBatch.end must be called before begin.".
    void begin() override;
    // StateError "SpriteBatch.begin must be called before end.".
    void end() override;

    void setColor(const Color& tint) override;
    void setColor(float r, float g, float b, float a) override;
    Color& getColor() override { return color; }
    void setPackedColor(float packedColor) override;
    float getPackedColor() const override { return colorPacked; }

    // Each draw: StateError "SpriteBatch.begin must be called before draw." when idle.
    void draw(const Ref<Texture>& texture, float x, float y, float originX, float originY, float width, float height,
              float scaleX, float scaleY, float rotation, int32_t srcX, int32_t srcY, int32_t srcWidth,
              int32_t srcHeight, bool flipX, bool flipY) override;
    void draw(const Ref<Texture>& texture, float x, float y, float width, float height, int32_t srcX, int32_t srcY,
              int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) override;
    void draw(const Ref<Texture>& texture, float x, float y, int32_t srcX, int32_t srcY, int32_t srcWidth,
              int32_t srcHeight) override;
    void draw(const Ref<Texture>& texture, float x, float y, float width, float height, float u, float v, float u2,
              float v2) override;
    void draw(const Ref<Texture>& texture, float x, float y) override;
    void draw(const Ref<Texture>& texture, float x, float y, float width, float height) override;
    void draw(const Ref<Texture>& texture, std::span<const float> spriteVertices, int32_t offset,
              int32_t count) override;
    void draw(const TextureRegion& region, float x, float y) override;
    void draw(const TextureRegion& region, float x, float y, float width, float height) override;
    void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width, float height,
              float scaleX, float scaleY, float rotation) override;
    void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width, float height,
              float scaleX, float scaleY, float rotation, bool clockwise) override;
    void draw(const TextureRegion& region, float width, float height, const math::Affine2& transform) override;

    void flush() override;

    void disableBlending() override;
    void enableBlending() override;
    void setBlendFunction(int32_t srcFunc, int32_t dstFunc) override;
    void setBlendFunctionSeparate(int32_t srcFuncColor, int32_t dstFuncColor, int32_t srcFuncAlpha,
                                  int32_t dstFuncAlpha) override;
    int32_t getBlendSrcFunc() const override { return blendSrcFunc; }
    int32_t getBlendDstFunc() const override { return blendDstFunc; }
    int32_t getBlendSrcFuncAlpha() const override { return blendSrcFuncAlpha; }
    int32_t getBlendDstFuncAlpha() const override { return blendDstFuncAlpha; }

    math::Matrix4& getProjectionMatrix() override { return projectionMatrix; }
    math::Matrix4& getTransformMatrix() override { return transformMatrix; }
    void setProjectionMatrix(const math::Matrix4& projection) override;
    void setTransformMatrix(const math::Matrix4& transform) override;

    void setShader(const Ref<ShaderProgram>& shader) override;
    const Ref<ShaderProgram>& getShader() const override { return customShader ? customShader : shader; }

    bool isBlendingEnabled() const override { return !blendingDisabled; }
    // Whether the quads collected now go without blending although it is enabled.
    bool isDrawingOpaque() const { return opaqueRun; }
    bool isDrawing() const override { return drawing; }

    // Disposes the mesh, and the shaders only when the batch made them.
    void dispose() override;

    // What the batch flushes while it records: each run of quads with the texture, the
    // program, the matrix and the blending it would have been drawn with, kept instead
    // of drawn. Two recordings are equal when they would draw the same pixels (every
    // vertex float to the bit, the same textures with the same pixels, programs,
    // matrices and blending). A program's own uniforms other than the matrix and the
    // texture unit are not part of it.
    struct Recording {
        struct Run {
            Ref<Texture> texture;
            Ref<ShaderProgram> program;
            math::Matrix4 matrix;
            int32_t textureHandle = 0;
            // The texture's texel record, which is renewed whenever its pixels are
            // uploaded (0: no record, its pixels unknown).
            uint64_t pixels = 0;
            bool blend = false;
            // Unblended because every quad and texel of it is opaque (the batch's own
            // program): each quad replaces what lies under it, colour and alpha.
            bool opaque = false;
            int32_t blendSrc = 0, blendDst = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
            // The scissor in force when the run was flushed (a clipping child's).
            bool scissored = false;
            int32_t scissor[4] = {0, 0, 0, 0};
            // No quads but a float uniform of `program` set here (a font's smoothing,
            // a tint's strength): 1 to 4 values at the location.
            int32_t uniformCount = 0, uniformLocation = -1;
            float uniform[4] = {0, 0, 0, 0};
            size_t first = 0;
            int32_t floats = 0;
        };
        std::vector<Run> runs;
        std::vector<float> vertices;
        void clear();
        bool operator==(const Recording& other) const;
        // Whether drawing it into a clear picture and that picture over a frame gives the
        // frame the recording itself would: every texture's pixels known, and each run
        // either unblended because opaque or blended by a source-alpha over rule
        // (colour and alpha), the program passing the colour's alpha on as the default
        // one does.
        bool composable() const { return composable_; }
        // Where in `vertices` the last opaque quad over every pixel of a viewport of that
        // size starts (unscissored): what is drawn before it is hidden. NONE: no such quad.
        size_t lastCover(int32_t width, int32_t height) const;
        static constexpr size_t NONE = size_t(-1);
        // Whether a composable recording has such a quad: drawn into a clear picture,
        // the picture is then opaque all over, and may be drawn without blending.
        bool coversOpaquely(int32_t width, int32_t height) const {
            return composable_ && lastCover(width, height) != NONE;
        }

        // Whether something else drew, or another program's uniforms changed, while it
        // recorded (see `spill`): it is not the frame's whole story and is not to be
        // drawn again. Its first drawnRuns() runs are drawn already; the rest is to draw.
        bool interrupted() const { return interrupted_; }
        size_t drawnRuns() const { return drawnRuns_; }

    private:
        friend class SpriteBatch;
        bool composable_ = true;
        bool interrupted_ = false;
        size_t drawnRuns_ = 0;
    };
    // Starts keeping what is flushed in `into` (emptied first) instead of drawing it;
    // what was collected before is drawn first. While drawing only.
    void startRecording(Recording& into);
    // Keeps what is collected and stops keeping.
    void stopRecording();
    // While it records: draws what it kept and not yet drawn at once (the runs, then
    // what is collected), as anything else is about to draw or a program it kept runs
    // of is about to change its uniforms; the recording goes on from there. Called
    // through the hooks of `engine/graphics/DrawHook.h`. With `changing` the batch's
    // own program: only when a run still to draw (or what is collected) uses it.
    void spill(const ShaderProgram* changing = nullptr);
    // While it records: keeps a float uniform's change in its place among the runs
    // (what is collected is kept first); true when kept.
    bool keepUniform(const ShaderProgram& program, int32_t location, const float* values, int32_t count);
    bool isRecording() const { return recording != nullptr; }
    // Draws a recording's runs now, as they were recorded, into what GL draws into.
    // `intoPicture`: into a picture that starts clear, to be drawn over a frame with
    // drawPicture; the blended runs then keep the picture's alpha as the coverage
    // (one minus the destination's share left), so drawing it with premultiplied blending
    // gives what the runs would have given over the frame. From `from` on (a place in
    // its vertices where a quad starts, as lastCover gives: what lies before is hidden).
    // While drawing only; the batch's own state and the scissor are as before after it.
    void replay(const Recording& recording, bool intoPicture, size_t from = 0);
    // Whether putPicture can draw here (the batch's own programs).
    bool canPutPicture();
    // Draws texels of a picture GL drew into (row 0 at the bottom) onto the same pixels
    // of the framebuffer bound now, in these boxes (x0, y0, x1, y1 window pixels) of the
    // viewport, unblended, whether the batch is drawing or not and with whatever it has
    // collected left as it is; GL's program, texture, blending, viewport and scissor are
    // given back as found. For a picture held back and put down when something else is
    // about to touch the frame's pixels.
    void putPicture(Texture& picture, const int32_t (&viewport)[4], const int32_t (*boxes)[4], size_t count);
    // A rectangle of window pixels a later unblended quad of a recording replaces, and
    // the run it is drawn in.
    struct Cover {
        double x0, y0, x1, y1;
        size_t run;
    };
    // The recording's unblended upright quads from vertex `from` on over at least a
    // hundredth of the viewport (vx, vy, vw, vh); kept until the next call.
    const std::vector<Cover>& findCovers(const Recording& recording, size_t from, const int32_t (&viewport)[4]);
    // Draws texels (x, y, width, height) of a picture GL drew into (row 0 at the bottom),
    // each onto the same pixel of a viewport of that size, with the batch's own program
    // and premultiplied blending (none for an `opaque` picture, whose every texel's alpha
    // is 1: the same pixels, filled much faster); the batch's state is as before after it.
    void drawPicture(const Ref<Texture>& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                     bool opaque = false);

protected:
    Ref<Mesh> mesh;
    std::vector<float> vertices;
    int32_t idx = 0;
    Ref<Texture> lastTexture;
    float invTexWidth = 0, invTexHeight = 0;
    bool drawing = false;
    math::Matrix4 transformMatrix;
    math::Matrix4 projectionMatrix;
    math::Matrix4 combinedMatrix;
    bool blendingDisabled = false;
    int32_t blendSrcFunc = 770, blendDstFunc = 771, blendSrcFuncAlpha = 770, blendDstFuncAlpha = 771;
    Ref<ShaderProgram> shader;
    Ref<ShaderProgram> customShader;
    bool ownsShader = false;
    Color color{1, 1, 1, 1};
    float colorPacked = Color::WHITE_FLOAT_BITS;
    // Opaque quads may go unblended (see above) / also with the current colour / the
    // quads collected go unblended.
    bool mayDropBlending = true;
    bool opaqueColor = true;
    bool opaqueRun = false;
    // Blended quads may be trimmed to their shown texels / and the colour is clear, so
    // quads are not drawn at all.
    bool mayTrim = false;
    bool clearColor = false;

    Recording* recording = nullptr;
    // One run's draw call, with its blending, counted as coverage.
    void drawRun(Texture& texture, ShaderProgram& program, const float* quads, int32_t floats, bool blend,
                 const math::Matrix4& matrix, int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha);

    // combinedMatrix and the shader's "u_projTrans" and "u_texture"; the caller has
    // bound the shader.
    virtual void setupMatrices();
    virtual void switchTexture(const Ref<Texture>& texture);

private:
    // Twins of the default program for runs that need less of it (the batch's own program
    // only; each made at its first such run): without the colour, for runs whose every
    // vertex is white; with the alpha alone, for faded white; with the colour flat, for
    // quads of one colour each.
    struct Twin {
        Ref<ShaderProgram> program;
        bool failed = false;
    };
    Twin twins[3];
    Twin& plain() { return twins[0]; }
    static Ref<ShaderProgram> createPlainShader();
    static Ref<ShaderProgram> createFadeShader();
    static Ref<ShaderProgram> createFlatShader();
    // Room for GL's integer answers (the scissor a recorded run was flushed under).
    Ref<backend::Buffer> ints;
    // The recording's runs from the one that holds vertex `from` on, drawn now.
    void drawRecorded(const Recording& recording, bool intoPicture, size_t from);
    std::vector<Cover> covers;
    std::vector<float> cutQuads;
    // The quads of a run of a one-colour picture (1 x 1 texels) without what the covers
    // of later runs replace, into `cutQuads`; false when nothing is left out.
    bool cutHidden(const Recording& recording, size_t run, const float* quads, int32_t floats,
                   const int32_t (&viewport)[4]);
    // setupMatrices and binding the program in force: the batch's own doings, which a
    // recording keeps with each run and need not draw out.
    void applyMatrices();
    void bindProgram();
    // The checks before one quad: drawing, texture switch or full array. The common case
    // (same texture, room left) returns at once; the rest goes to prepareSlow.
    bool ready(const Ref<Texture>& texture) const;
    void prepare(const Ref<Texture>& texture);
    void prepareSlow(const Ref<Texture>& texture);
    // Whether a draw of the texture is left out because the colour is clear (after the
    // checks every draw makes).
    bool skips(const Ref<Texture>& texture) const { return clearColor && skipsSlow(texture); }
    bool skipsSlow(const Ref<Texture>& texture) const;
    bool verticesClear(const float* vertices, int32_t count) const;
    // Flushes when the quad's blending differs from the collected ones'.
    void blendAs(bool opaque);
    void updateBlendRule();
    bool regionOpaque(const TextureRegion& region) const;
    // The texture coordinates of the shown texels (one more each side) of the texture or
    // the region, when they are less than it and trimming to them is sound.
    bool textureTrim(const Texture& texture, float& tu0, float& tv0, float& tu1, float& tv1) const;
    bool regionTrim(const TextureRegion& region, float& tu0, float& tv0, float& tu1, float& tv1) const;
    bool textureOpaque(const Texture& texture) const;
    bool verticesOpaque(const Texture& texture, const float* vertices, int32_t count) const;
public:
    // A quad's corners and texture coordinates, in vertex order (defined with the draws).
    struct Corners;
    struct Coords;

private:
    // Copies whole quads' vertices in, flushing as the array fills.
    void putQuads(const Ref<Texture>& texture, const float* quads, int32_t count);
    // Writes one quad at idx with the current colour, corners in vertex order.
    void put(const Corners& corners, const Coords& coords);
    // Writes the part of the quad inside the texture coordinates [tu0, tu1] x [tv0, tv1].
    void putTrimmed(const Corners& corners, const Coords& coords, float tu0, float tv0, float tu1, float tv1);
    // A blended quad of the texture or region, trimmed where that is sound.
    void putTexture(const Texture& texture, bool opaque, const Corners& corners, const Coords& coords);
    void putRegionQuad(const TextureRegion& region, bool opaque, const Corners& corners, const Coords& coords);
    // The region draws' quads, and their twins that run prepareSlow first.
    void putRegion(const TextureRegion& region, float x, float y, float width, float height);
    void putRegion(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                   float height, float scaleX, float scaleY, float rotation);
    void drawChecked(const TextureRegion& region, float x, float y, float width, float height);
    void drawChecked(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                     float height, float scaleX, float scaleY, float rotation);
    // The texture coordinates of a texel rectangle of lastTexture (y down from the
    // top), flipped as asked.
    Coords sourceCoords(int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight, bool flipX,
                        bool flipY) const;
};

}  // namespace ruv::g2d
