// The same scene drawn two ways on the same offscreen window and software rasterizer:
// SDL2's own renderer on its OpenGL ES 2 driver, and the engine's sprite batch. A scene
// is n blended sprites of one size from one 32 px texture, over a cleared 1024 x 768
// frame; a frame is timed shown and finished (glFinish after the swap). Scenes: 100,
// 1,000 and 10,000 sprites of 32 px, and 100 of 128 px (filling more than sending);
// each of four kinds: plain, tinted (a colour on every sprite), turned (each at its
// own angle about its middle) and faded (alpha 0.6).
// The two ways of a scene run one right after the other (the machine's load moves
// less between them than across the whole run), each timed by the real clock; the SDL
// row also says how many of our frames go into one of SDL's, by the clock and by the
// process's CPU time (`ours_per_sdl`, `ours_per_sdl_cpu`: at or above 1 where ours is
// at least as fast); `cpu_ms` is the process's CPU time a frame (every thread).
// Measured as: LP_NUM_THREADS=2 taskset -c <two cores> build/release/bench/bench_sprites_sdl.
#include "bench/support/BenchSupport.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "platform/app/NativeWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace ruv;

constexpr int32_t WIDTH = 1024, HEIGHT = 768;

struct Scene {
    int count;
    int size;
};
constexpr Scene SCENES[] = {{100, 32}, {1000, 32}, {10000, 32}, {100, 128}};

enum Kind { PLAIN, TINTED, TURNED, FADED };
constexpr const char* KIND_NAMES[] = {"plain", "tinted", "turned", "faded"};
// The tint (bytes of SDL's colour modulation) and the fade.
constexpr uint8_t TINT_R = 230, TINT_G = 150, TINT_B = 60, FADE_A = 153;
// Sprite i's angle in degrees, turning the way SDL turns (clockwise on the screen).
double angleOf(size_t i) { return static_cast<double>((i * 37) % 360); }

// A stretch of frames by the real clock and by the CPU time of the whole process (the
// rasteriser's threads do most of the work; the machine's load bends CPU time less).
struct Spent {
    double realMs = 0, cpuMs = 0;
};
double processCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
template <class Frame>
Spent timeFrames(benchmark::State& state, Frame frame) {
    const auto begin = std::chrono::steady_clock::now();
    const double cpu = processCpuMs();
    for (auto _ : state) frame();
    const double n = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
    const Spent spent{took.count() / n, (processCpuMs() - cpu) / n};
    state.counters["cpu_ms"] = spent.cpuMs;
    return spent;
}

// The frames of our way of each scene and kind, for the SDL row run after it.
std::map<std::pair<int64_t, int64_t>, Spent>& ours() {
    static std::map<std::pair<int64_t, int64_t>, Spent> kept;
    return kept;
}

std::string labelOf(const Scene& scene, int kind) {
    return std::to_string(scene.count) + " x " + std::to_string(scene.size) + " px, " + KIND_NAMES[kind];
}

// The sprites' places, the same for both ways (one draw per statement).
std::vector<SDL_Rect> places(const Scene& scene) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> xs(0, WIDTH - scene.size), ys(0, HEIGHT - scene.size);
    std::vector<SDL_Rect> out;
    for (int i = 0; i < scene.count; ++i) {
        const int x = xs(rng);
        const int y = ys(rng);
        out.push_back({x, y, scene.size, scene.size});
    }
    return out;
}

// A 32 px picture with soft edges, so blending does real work.
std::vector<uint32_t> picture() {
    std::vector<uint32_t> rgba(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int d = std::abs(x - 16) + std::abs(y - 16);
            const uint32_t alpha = d > 24 ? 0 : static_cast<uint32_t>(255 - d * 10);
            // Bytes R, G, B, A in memory.
            rgba[size_t(y * 32 + x)] = (alpha << 24) | (0x40u << 16) | (static_cast<uint32_t>(x * 8) << 8) | 0xc0u;
        }
    return rgba;
}

// One harness at 1024 x 768 for the program (the platform launches once).
backend::HeadlessHarness& harness() {
    static backend::HeadlessHarness* h = [] {
        backend::HeadlessHarness::Options options;
        options.device.widthPoints = WIDTH;
        options.device.heightPoints = HEIGHT;
        options.device.scale = 1;
        auto* made = new backend::HeadlessHarness(make<test::NullListener>(), {}, options);
        made->launch();
        made->step();
        return made;
    }();
    return *h;
}

void BM_RuvSprites(benchmark::State& state) {
    const Scene& scene = SCENES[state.range(0)];
    const int kind = static_cast<int>(state.range(1));
    harness().graphics().makeCurrent();
    const std::vector<uint32_t> pixels = picture();
    auto pixmap = make<graphics::Pixmap>(32, 32, graphics::Pixmap::Format::RGBA8888);
    std::memcpy(pixmap->getPixels()->address(), pixels.data(), pixels.size() * 4);
    auto texture = make<graphics::Texture>(pixmap);
    pixmap->dispose();
    g2d::TextureRegion region(texture);
    g2d::SpriteBatch batch(8191);
    // y down, as SDL places its rectangles.
    batch.getProjectionMatrix().setToOrtho2D(0, static_cast<float>(HEIGHT), static_cast<float>(WIDTH),
                                             -static_cast<float>(HEIGHT));
    const std::vector<SDL_Rect> at = places(scene);
    auto* gl = backend::Ruv::gl;
    gl->glViewport(0, 0, WIDTH, HEIGHT);
    auto frame = [&] {
        gl->glClearColor(0.1f, 0.1f, 0.1f, 1);
        gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
        batch.begin();
        if (kind == TINTED) batch.setColor(TINT_R / 255.0f, TINT_G / 255.0f, TINT_B / 255.0f, 1);
        else if (kind == FADED) batch.setColor(1, 1, 1, FADE_A / 255.0f);
        else batch.setColor(graphics::Color::WHITE);
        for (size_t i = 0; i < at.size(); ++i) {
            const SDL_Rect& r = at[i];
            const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
            if (kind == TURNED)
                // y runs down here, so a positive angle turns clockwise on the screen, as SDL's.
                batch.draw(region, static_cast<float>(r.x), static_cast<float>(r.y), w / 2, h / 2, w, h, 1, 1,
                           static_cast<float>(angleOf(i)));
            else
                batch.draw(region, static_cast<float>(r.x), static_cast<float>(r.y), w, h);
        }
        batch.end();
        platform::gl::Context::current()->present();
        gl->glFinish();
    };
    frame();
    ours()[{state.range(0), state.range(1)}] = timeFrames(state, frame);
    state.SetLabel(labelOf(scene, kind));
    state.SetItemsProcessed(state.iterations() * scene.count);
    batch.dispose();
    texture->dispose();
}

void BM_SdlSprites(benchmark::State& state) {
    const Scene& scene = SCENES[state.range(0)];
    const int kind = static_cast<int>(state.range(1));
    harness();
    auto* window = static_cast<SDL_Window*>(platform::app::native::window());
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengles2") {
        if (renderer) SDL_DestroyRenderer(renderer);
        state.SkipWithError("no OpenGL ES 2 renderer");
        return;
    }
    std::vector<uint32_t> pixels = picture();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (kind == TINTED) SDL_SetTextureColorMod(texture, TINT_R, TINT_G, TINT_B);
    if (kind == FADED) SDL_SetTextureAlphaMod(texture, FADE_A);
    const std::vector<SDL_Rect> at = places(scene);
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 26, 26, 26, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < at.size(); ++i) {
            if (kind == TURNED) SDL_RenderCopyEx(renderer, texture, nullptr, &at[i], angleOf(i), nullptr, SDL_FLIP_NONE);
            else SDL_RenderCopy(renderer, texture, nullptr, &at[i]);
        }
        SDL_RenderPresent(renderer);
        // The renderer's context is current after its present.
        backend::Ruv::gl->glFinish();
    };
    frame();
    const Spent sdl = timeFrames(state, frame);
    if (auto kept = ours().find({state.range(0), state.range(1)}); kept != ours().end() && kept->second.realMs > 0) {
        // Above 1: ours draws the scene in less time than SDL's.
        state.counters["ours_per_sdl"] = sdl.realMs / kept->second.realMs;
        if (kept->second.cpuMs > 0) state.counters["ours_per_sdl_cpu"] = sdl.cpuMs / kept->second.cpuMs;
    }
    state.SetLabel(labelOf(scene, kind));
    state.SetItemsProcessed(state.iterations() * scene.count);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    harness().graphics().makeCurrent();
}
// Ours, then SDL's, scene by scene and kind by kind; iterations by the real clock (the
// main thread mostly waits for the rasteriser's threads). BENCH_SPRITES_FRAMES=<n> runs
// every row n frames instead, for counting instructions under valgrind: two runs of
// different n, one row each, give a frame's count as their difference over the frames'.
[[maybe_unused]] const bool registered = [] {
    const char* frames = std::getenv("BENCH_SPRITES_FRAMES");
    const int64_t fixed = frames ? std::atoll(frames) : 0;
    for (int64_t scene = 0; scene < 4; scene++)
        for (int64_t kind : {PLAIN, TINTED, TURNED, FADED})
            for (auto [name, run] : {std::pair{"BM_RuvSprites", &BM_RuvSprites}, std::pair{"BM_SdlSprites", &BM_SdlSprites}}) {
                auto* row = benchmark::RegisterBenchmark(name, run)->Args({scene, kind})->Unit(benchmark::kMillisecond);
                if (fixed > 0) row->Iterations(fixed);
                else row->MinTime(2.0)->UseRealTime();
            }
    return true;
}();

}  // namespace
