// The same scene drawn two ways on the same offscreen window and software rasterizer:
// SDL2's own renderer on its OpenGL ES 2 driver, and the engine's sprite batch. A scene
// is n blended sprites of one size from one 32 px texture, over a cleared 1024 x 768
// frame; a frame is cleared, drawn, shown and finished (glFinish after the swap) on
// either side. Scenes: 100, 1,000 and 10,000 sprites of 32 px, and 100 of 128 px
// (filling more than sending); each of four kinds: plain, tinted (a colour on every
// sprite), turned (each at its own angle about its middle) and faded (alpha 0.6).
// The two ways of a scene run by turns in one row, in stretches of about 12 ms (the
// first of each pair alternating), so that a burst of the machine's load falls on both
// alike: run one after the other, a 1 ms frame's row took the load of its own two
// seconds. Each side's figures a frame: the real clock, the process's CPU time (every
// thread), the time its threads stood ready without a core (`*_wait_ms`: the load) and
// how often they slept (`*_sleeps`). `ours_per_sdl`, `ours_per_sdl_cpu`: SDL's time
// over ours (at or above 1 where ours is at least as fast); `ours_per_sdl_median`: the
// middle of the pairs' ratios by the clock.
// Measured as: LP_NUM_THREADS=2 taskset -c <two cores> build/release/bench/bench_sprites_sdl.
#include "bench/support/BenchSupport.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "platform/app/NativeWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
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

// What the process has spent so far: the real clock, the CPU time of every thread (the
// rasteriser's threads do most of the work), the time its threads stood ready but
// without a core (the machine's load, or our own threads outnumbering the cores) and
// the times they went to sleep (a wait for another thread, a finish).
struct Mark {
    std::chrono::steady_clock::time_point real;
    double cpuMs = 0, waitMs = 0;
    long sleeps = 0;
    // The slow reads (every thread's scheduler record) outside the clocks.
    static Mark start() {
        Mark m;
        m.readSlow();
        m.cpuMs = processCpuMs();
        m.real = std::chrono::steady_clock::now();
        return m;
    }
    static Mark end() {
        Mark m;
        m.real = std::chrono::steady_clock::now();
        m.cpuMs = processCpuMs();
        m.readSlow();
        return m;
    }

private:
    static double processCpuMs() {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    void readSlow() {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        sleeps = usage.ru_nvcsw;
        // The second figure of each thread's schedstat: nanoseconds spent waiting on a run queue.
        double ns = 0;
        if (DIR* dir = ::opendir("/proc/self/task")) {
            while (const dirent* entry = ::readdir(dir)) {
                if (entry->d_name[0] == '.') continue;
                const std::string path = std::string("/proc/self/task/") + entry->d_name + "/schedstat";
                if (FILE* file = std::fopen(path.c_str(), "r")) {
                    unsigned long long run = 0, wait = 0;
                    if (std::fscanf(file, "%llu %llu", &run, &wait) == 2) ns += static_cast<double>(wait);
                    std::fclose(file);
                }
            }
            ::closedir(dir);
        }
        waitMs = ns / 1e6;
    }
};

// A stretch of frames, or its figures a frame.
struct Spent {
    double realMs = 0, cpuMs = 0, waitMs = 0, sleeps = 0;
    int64_t frames = 0;
    static Spent between(const Mark& from, const Mark& to, int64_t frames) {
        const double n = frames > 0 ? static_cast<double>(frames) : 1;
        const std::chrono::duration<double, std::milli> took = to.real - from.real;
        return {took.count() / n, (to.cpuMs - from.cpuMs) / n, (to.waitMs - from.waitMs) / n,
                static_cast<double>(to.sleeps - from.sleeps) / n, frames};
    }
    // Adds a stretch given a frame.
    void add(const Spent& perFrame, int64_t n) {
        const double f = static_cast<double>(n);
        realMs += perFrame.realMs * f, cpuMs += perFrame.cpuMs * f, waitMs += perFrame.waitMs * f;
        sleeps += perFrame.sleeps * f, frames += n;
    }
    Spent perFrame() const {
        const double n = frames > 0 ? static_cast<double>(frames) : 1;
        return {realMs / n, cpuMs / n, waitMs / n, sleeps / n, frames};
    }
};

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

// Our way of a scene on the application's context: the batch, the texture and the places.
class RuvSide {
public:
    RuvSide(const Scene& scene, int kind) : kind_(kind), at_(places(scene)) {
        makeCurrent();
        const std::vector<uint32_t> pixels = picture();
        auto pixmap = make<graphics::Pixmap>(32, 32, graphics::Pixmap::Format::RGBA8888);
        std::memcpy(pixmap->getPixels()->address(), pixels.data(), pixels.size() * 4);
        texture_ = make<graphics::Texture>(pixmap);
        pixmap->dispose();
        region_.setRegion(texture_);
        batch_ = std::make_unique<g2d::SpriteBatch>(8191);
        // y down, as SDL places its rectangles.
        batch_->getProjectionMatrix().setToOrtho2D(0, static_cast<float>(HEIGHT), static_cast<float>(WIDTH),
                                                   -static_cast<float>(HEIGHT));
        backend::Ruv::gl->glViewport(0, 0, WIDTH, HEIGHT);
    }
    ~RuvSide() {
        makeCurrent();
        batch_->dispose();
        texture_->dispose();
    }
    RuvSide(const RuvSide&) = delete;
    RuvSide& operator=(const RuvSide&) = delete;
    bool ok() const { return true; }
    static void makeCurrent() { harness().graphics().makeCurrent(); }
    // Cleared, drawn, shown and finished.
    void frame() {
        auto* gl = backend::Ruv::gl;
        g2d::SpriteBatch& batch = *batch_;
        gl->glClearColor(0.1f, 0.1f, 0.1f, 1);
        gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
        batch.begin();
        if (kind_ == TINTED) batch.setColor(TINT_R / 255.0f, TINT_G / 255.0f, TINT_B / 255.0f, 1);
        else if (kind_ == FADED) batch.setColor(1, 1, 1, FADE_A / 255.0f);
        else batch.setColor(graphics::Color::WHITE);
        for (size_t i = 0; i < at_.size(); ++i) {
            const SDL_Rect& r = at_[i];
            const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
            if (kind_ == TURNED)
                // y runs down here, so a positive angle turns clockwise on the screen, as SDL's.
                batch.draw(region_, static_cast<float>(r.x), static_cast<float>(r.y), w / 2, h / 2, w, h, 1, 1,
                           static_cast<float>(angleOf(i)));
            else
                batch.draw(region_, static_cast<float>(r.x), static_cast<float>(r.y), w, h);
        }
        batch.end();
        platform::gl::Context::current()->present();
        gl->glFinish();
    }

private:
    int kind_;
    std::vector<SDL_Rect> at_;
    Ref<graphics::Texture> texture_;
    g2d::TextureRegion region_;
    std::unique_ptr<g2d::SpriteBatch> batch_;
};

// SDL's way of a scene: its GLES2 renderer on the same window, on a context of its own.
class SdlSide {
public:
    SdlSide(const Scene& scene, int kind) : kind_(kind), at_(places(scene)) {
        harness();
        window_ = static_cast<SDL_Window*>(platform::app::native::window());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || std::string(info.name) != "opengles2") return;
        // The renderer leaves its context current when it is made.
        context_ = SDL_GL_GetCurrentContext();
        std::vector<uint32_t> pixels = picture();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_ABGR8888);
        texture_ = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        if (kind == TINTED) SDL_SetTextureColorMod(texture_, TINT_R, TINT_G, TINT_B);
        if (kind == FADED) SDL_SetTextureAlphaMod(texture_, FADE_A);
    }
    ~SdlSide() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        RuvSide::makeCurrent();
    }
    SdlSide(const SdlSide&) = delete;
    SdlSide& operator=(const SdlSide&) = delete;
    bool ok() const { return texture_ != nullptr; }
    void makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
    // Cleared, drawn, shown and finished.
    void frame() {
        SDL_SetRenderDrawColor(renderer_, 26, 26, 26, 255);
        SDL_RenderClear(renderer_);
        for (size_t i = 0; i < at_.size(); ++i) {
            if (kind_ == TURNED)
                SDL_RenderCopyEx(renderer_, texture_, nullptr, &at_[i], angleOf(i), nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopy(renderer_, texture_, nullptr, &at_[i]);
        }
        SDL_RenderPresent(renderer_);
        // The renderer's context is current after its present.
        backend::Ruv::gl->glFinish();
    }

private:
    int kind_;
    std::vector<SDL_Rect> at_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// The two ways of a scene by turns: each iteration is a stretch of our frames and one of
// SDL's (ours first in even iterations, SDL's first in odd ones), each stretch started
// with an untimed frame after the switch of context, so that the machine's load and the
// order fall on both alike.
void BM_Sprites(benchmark::State& state) {
    const Scene& scene = SCENES[state.range(0)];
    const int kind = static_cast<int>(state.range(1));
    RuvSide ours(scene, kind);
    SdlSide sdl(scene, kind);
    if (!sdl.ok()) {
        state.SkipWithError("no OpenGL ES 2 renderer");
        return;
    }
    // Warm both (programs made and compiled at their first frames), then size a stretch
    // at about 12 ms of our frames.
    for (int i = 0; i < 3; ++i) {
        sdl.makeCurrent();
        sdl.frame();
        ours.makeCurrent();
        ours.frame();
    }
    const Mark before = Mark::start();
    for (int i = 0; i < 3; ++i) ours.frame();
    const double warmMs = Spent::between(before, Mark::end(), 3).realMs;
    const int frames = std::clamp(static_cast<int>(12.0 / std::max(warmMs, 0.01)), 1, 32);

    Spent oursSpent, sdlSpent;
    std::vector<double> pairs;
    auto stretch = [frames](auto& side, Spent& into) {
        side.makeCurrent();
        side.frame();
        const Mark from = Mark::start();
        for (int i = 0; i < frames; ++i) side.frame();
        const Spent spent = Spent::between(from, Mark::end(), frames);
        into.add(spent, frames);
        return spent.realMs;
    };
    for (auto _ : state) {
        double oursMs, sdlMs;
        if (pairs.size() % 2 == 0) {
            oursMs = stretch(ours, oursSpent);
            sdlMs = stretch(sdl, sdlSpent);
        } else {
            sdlMs = stretch(sdl, sdlSpent);
            oursMs = stretch(ours, oursSpent);
        }
        pairs.push_back(oursMs > 0 ? sdlMs / oursMs : 0);
    }
    const Spent o = oursSpent.perFrame(), s = sdlSpent.perFrame();
    state.counters["ours_ms"] = o.realMs;
    state.counters["sdl_ms"] = s.realMs;
    state.counters["ours_cpu_ms"] = o.cpuMs;
    state.counters["sdl_cpu_ms"] = s.cpuMs;
    state.counters["ours_wait_ms"] = o.waitMs;
    state.counters["sdl_wait_ms"] = s.waitMs;
    state.counters["ours_sleeps"] = o.sleeps;
    state.counters["sdl_sleeps"] = s.sleeps;
    // Above 1: ours draws the scene in less time than SDL's.
    if (o.realMs > 0) state.counters["ours_per_sdl"] = s.realMs / o.realMs;
    if (o.cpuMs > 0) state.counters["ours_per_sdl_cpu"] = s.cpuMs / o.cpuMs;
    if (!pairs.empty()) {
        auto middle = pairs.begin() + static_cast<std::ptrdiff_t>(pairs.size() / 2);
        std::nth_element(pairs.begin(), middle, pairs.end());
        state.counters["ours_per_sdl_median"] = *middle;
    }
    state.counters["frames"] = static_cast<double>(o.frames + s.frames);
    state.SetLabel(labelOf(scene, kind));
}

// One way alone for a fixed number of frames, to count instructions under valgrind.
template <class Side>
void BM_Alone(benchmark::State& state) {
    Side side(SCENES[state.range(0)], static_cast<int>(state.range(1)));
    if (!side.ok()) {
        state.SkipWithError("no OpenGL ES 2 renderer");
        return;
    }
    side.makeCurrent();
    side.frame();
    for (auto _ : state) side.frame();
    state.SetLabel(labelOf(SCENES[state.range(0)], static_cast<int>(state.range(1))));
}

// Both ways of every scene and kind by turns, by the real clock. BENCH_SPRITES_FRAMES=<n>
// runs each way alone n frames a row instead (BM_RuvSprites, BM_SdlSprites), for counting
// instructions under valgrind: two runs of different n, one row each, give a frame's
// count as their difference over the frames'.
[[maybe_unused]] const bool registered = [] {
    const char* frames = std::getenv("BENCH_SPRITES_FRAMES");
    const int64_t fixed = frames ? std::atoll(frames) : 0;
    for (int64_t scene = 0; scene < 4; scene++)
        for (int64_t kind : {PLAIN, TINTED, TURNED, FADED}) {
            if (fixed > 0) {
                benchmark::RegisterBenchmark("BM_RuvSprites", &BM_Alone<RuvSide>)->Args({scene, kind})->Iterations(fixed);
                benchmark::RegisterBenchmark("BM_SdlSprites", &BM_Alone<SdlSide>)->Args({scene, kind})->Iterations(fixed);
            } else {
                benchmark::RegisterBenchmark("BM_Sprites", &BM_Sprites)
                    ->Args({scene, kind})
                    ->Unit(benchmark::kMillisecond)
                    ->MinTime(3.0)
                    ->UseRealTime();
            }
        }
    return true;
}();

}  // namespace
