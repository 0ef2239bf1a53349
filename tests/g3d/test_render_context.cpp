// The render context skips GL calls that would not change the state it last set, and
// its end() undoes what the pass left on. Checked as call lists on a recording GL.
#include "engine/g3d/utils/RenderContext.h"

#include "tests/graphics/test_mesh_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_render_context {

using namespace ruv;
using namespace ruv::g3d;

namespace {

// The begin and end entries go into the same list the recording GL writes to, so one comparison
// checks the order of binder and GL calls together. The list is borrowed and has to outlive the
// binder. Both bind forms and the two counters return a fixed 0.
struct CountingBinder : TextureBinder {
    std::vector<std::string>* log;
    explicit CountingBinder(std::vector<std::string>* log) : log(log) {}
    void begin() override { log->push_back("binder.begin"); }
    void end() override { log->push_back("binder.end"); }
    int32_t bind(const TextureDescriptor&) override { return 0; }
    int32_t bind(graphics::GLTexture&) override { return 0; }
    int32_t getBindCount() override { return 0; }
    int32_t getReuseCount() override { return 0; }
    void resetCounts() override {}
};

// Kept in decimal because the expected call strings print them that way: LEQUAL shows up as
// "glDepthFunc(515)".
constexpr int32_t LEQUAL = 515, LESS = 513, FRONT = 1028, BACK = 1029;

}  // namespace

TEST(RenderContext, BeginSetsEverythingOffAndCallsTheBinder) {
    test::Recording rec;
    CountingBinder binder(&rec.gl.calls);
    RenderContext context(binder);
    context.begin();
    // The whole list is compared, so the order counts too: the binder starts after the four GL
    // calls.
    EXPECT_EQ(rec.gl.calls, (std::vector<std::string>{"glDisable(2929)", "glDepthMask(true)", "glDisable(3042)",
                                                      "glDisable(2884)", "binder.begin"}));
    // A depthFunc or cullFace of 0 is how the context remembers that the depth test or culling is
    // off.
    EXPECT_EQ(context.depthFunc, 0);
    EXPECT_TRUE(context.depthMask);
    EXPECT_FALSE(context.blending);
    EXPECT_EQ(context.cullFace, 0);
}

TEST(RenderContext, CallsAreIssuedOnlyWhenTheStateChanges) {
    // The calls field holds everything the steps issue, in order; a surplus call fails the case
    // just as a missing one does.
    struct Case {
        const char* name;
        std::function<void(RenderContext&)> steps;
        std::vector<std::string> calls;
    } cases[] = {
        {"depth test twice: once",
         [](RenderContext& c) {
             // Turning the test on from 0 sends glDepthFunc twice, and the list has to keep both.
             // The identical second call adds nothing.
             c.setDepthTest(LEQUAL, 0, 1);
             c.setDepthTest(LEQUAL, 0, 1);
         },
         {"glEnable(2929)", "glDepthFunc(515)", "glDepthFunc(515)", "glDepthRangef(0.0, 1.0)"}},
        {"new range only",
         [](RenderContext& c) {
             c.setDepthTest(LEQUAL, 0, 1);
             c.setDepthTest(LEQUAL, 0.25f, 1);
         },
         {"glEnable(2929)", "glDepthFunc(515)", "glDepthFunc(515)", "glDepthRangef(0.0, 1.0)",
          "glDepthRangef(0.25, 1.0)"}},
        {"new function keeps the range",
         [](RenderContext& c) {
             c.setDepthTest(LEQUAL);
             // Going from one function to another sends glEnable again but glDepthFunc once, and
             // no range since 0 to 1 still holds.
             c.setDepthTest(LESS);
         },
         {"glEnable(2929)", "glDepthFunc(515)", "glDepthFunc(515)", "glDepthRangef(0.0, 1.0)", "glEnable(2929)",
          "glDepthFunc(513)"}},
        {"function 0 turns depth off, range untouched",
         [](RenderContext& c) {
             c.setDepthTest(LEQUAL, 0.5f, 1);
             c.setDepthTest(0, 0, 0.5f);
             // The near value 0 passed along with function 0 is dropped, so the cached 0.5
             // survives.
             EXPECT_EQ(c.depthRangeNear, 0.5f);
         },
         {"glEnable(2929)", "glDepthFunc(515)", "glDepthFunc(515)", "glDepthRangef(0.5, 1.0)", "glDisable(2929)"}},
        {"depth mask",
         [](RenderContext& c) {
             // Nothing is sent here, because begin already left the mask true.
             c.setDepthMask(true);
             c.setDepthMask(false);
             c.setDepthMask(false);
         },
         {"glDepthMask(false)"}},
        {"factors given while blending is off are not kept",
         [](RenderContext& c) {
             c.setBlending(false, 770, 771);
             // Had the call above stored its factors, this one would send glEnable alone and the
             // glBlendFunc entry would be missing.
             c.setBlending(true, 770, 771);
             c.setBlending(true, 770, 771);
             // One changed factor resends the pair, without a second glEnable.
             c.setBlending(true, 1, 771);
         },
         {"glEnable(3042)", "glBlendFunc(770, 771)", "glBlendFunc(1, 771)"}},
        {"culling",
         [](RenderContext& c) {
             c.setCullFace(FRONT);
             c.setCullFace(FRONT);
             c.setCullFace(BACK);
             c.setCullFace(0);
             c.setCullFace(0);
         },
         {"glEnable(2884)", "glCullFace(1028)", "glEnable(2884)", "glCullFace(1029)", "glDisable(2884)"}},
        {"a face that is not one turns culling off",
         [](RenderContext& c) { c.setCullFace(7); },
         {"glDisable(2884)"}},
        {"end restores what the pass left on",
         [](RenderContext& c) {
             c.setDepthTest(LEQUAL);
             c.setDepthMask(false);
             c.setBlending(true, 770, 771);
             c.setCullFace(BACK);
             // Undo calls come in the order depth test, mask, blending, culling, and the binder
             // ends last.
             c.end();
             // The cached values stay.
             EXPECT_EQ(c.depthFunc, LEQUAL);
             EXPECT_FALSE(c.depthMask);
         },
         {"glEnable(2929)", "glDepthFunc(515)", "glDepthFunc(515)", "glDepthRangef(0.0, 1.0)", "glDepthMask(false)",
          "glEnable(3042)", "glBlendFunc(770, 771)", "glEnable(2884)", "glCullFace(1029)", "glDisable(2929)",
          "glDepthMask(true)", "glDisable(3042)", "glDisable(2884)", "binder.end"}},
        {"end after a plain begin touches only the binder", [](RenderContext& c) { c.end(); }, {"binder.end"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::Recording rec;
        CountingBinder binder(&rec.gl.calls);
        RenderContext context(binder);
        context.begin();
        // Drops the calls made by begin while the context keeps its state. The binder still points
        // at the same list, so a later "binder.end" is recorded.
        rec.reset();
        c.steps(context);
        EXPECT_EQ(rec.gl.calls, c.calls);
    }
}

}  // namespace test_render_context
