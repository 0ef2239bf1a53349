/*
 * Loads two distance-field font pages, regular and bold, and builds four fonts on them, a plain
 * and an encyclopedia one for each weight, with one shader for all. A FontType selects one of the
 * four by its two flags. Loading happens at the first update() or font request and ends by
 * queueing the pages' smaller mip levels: a worker halves the pixels, while a task reposted to the
 * main thread each frame waits for the result and sends it to the textures. Releasing stops that
 * worker before fonts and pages are disposed.
 */
#include "app/loader/ApplicationFontManager.h"

#include "app/loader/Holders.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/data/AsyncExecutor.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/glutils/LevelsLaterTexture.h"
#include "engine/graphics/glutils/MipMapGenerator.h"

#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using FontType = ApplicationFontManager::FontType;

// Each row holds the name, the size, the bold flag and the encyclopedia flag. The sizes do not
// stand for separate font files: rows with equal flags share one loaded font.
const FontType FontType::REGULAR_10{u"REGULAR_10", 10, false, false};
const FontType FontType::REGULAR_12{u"REGULAR_12", 12, false, false};
const FontType FontType::REGULAR_14{u"REGULAR_14", 14, false, false};
const FontType FontType::REGULAR_16{u"REGULAR_16", 16, false, false};
const FontType FontType::REGULAR_18{u"REGULAR_18", 18, false, false};
const FontType FontType::REGULAR_20{u"REGULAR_20", 20, false, false};
const FontType FontType::REGULAR_26{u"REGULAR_26", 26, false, false};
const FontType FontType::REGULAR_30{u"REGULAR_30", 30, false, false};
const FontType FontType::REGULAR_35{u"REGULAR_35", 35, false, false};
const FontType FontType::REGULAR_40{u"REGULAR_40", 40, false, false};
const FontType FontType::REGULAR_45{u"REGULAR_45", 45, false, false};
const FontType FontType::REGULAR_50{u"REGULAR_50", 50, false, false};
const FontType FontType::REGULAR_55{u"REGULAR_55", 55, false, false};
const FontType FontType::BOLD_10{u"BOLD_10", 10, true, false};
const FontType FontType::BOLD_12{u"BOLD_12", 12, true, false};
const FontType FontType::BOLD_14{u"BOLD_14", 14, true, false};
const FontType FontType::BOLD_16{u"BOLD_16", 16, true, false};
const FontType FontType::BOLD_18{u"BOLD_18", 18, true, false};
const FontType FontType::BOLD_20{u"BOLD_20", 20, true, false};
const FontType FontType::BOLD_26{u"BOLD_26", 26, true, false};
const FontType FontType::BOLD_30{u"BOLD_30", 30, true, false};
const FontType FontType::BOLD_35{u"BOLD_35", 35, true, false};
const FontType FontType::BOLD_40{u"BOLD_40", 40, true, false};
const FontType FontType::BOLD_45{u"BOLD_45", 45, true, false};
const FontType FontType::BOLD_50{u"BOLD_50", 50, true, false};
const FontType FontType::BOLD_55{u"BOLD_55", 55, true, false};
// Only the bold rows reach 65. A request for size 70 therefore ends at 65 in bold, but at 55 in
// regular.
const FontType FontType::BOLD_65{u"BOLD_65", 65, true, false};
// The same sizes and weights again with the encyclopedia flag set, which leads
// getDistanceFieldFont to the fonts with their own line height.
const FontType FontType::ENCYCLOPEDIA_REGULAR_10{u"ENCYCLOPEDIA_REGULAR_10", 10, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_12{u"ENCYCLOPEDIA_REGULAR_12", 12, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_14{u"ENCYCLOPEDIA_REGULAR_14", 14, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_16{u"ENCYCLOPEDIA_REGULAR_16", 16, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_18{u"ENCYCLOPEDIA_REGULAR_18", 18, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_20{u"ENCYCLOPEDIA_REGULAR_20", 20, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_26{u"ENCYCLOPEDIA_REGULAR_26", 26, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_30{u"ENCYCLOPEDIA_REGULAR_30", 30, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_35{u"ENCYCLOPEDIA_REGULAR_35", 35, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_40{u"ENCYCLOPEDIA_REGULAR_40", 40, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_45{u"ENCYCLOPEDIA_REGULAR_45", 45, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_50{u"ENCYCLOPEDIA_REGULAR_50", 50, false, true};
const FontType FontType::ENCYCLOPEDIA_REGULAR_55{u"ENCYCLOPEDIA_REGULAR_55", 55, false, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_10{u"ENCYCLOPEDIA_BOLD_10", 10, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_12{u"ENCYCLOPEDIA_BOLD_12", 12, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_14{u"ENCYCLOPEDIA_BOLD_14", 14, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_16{u"ENCYCLOPEDIA_BOLD_16", 16, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_18{u"ENCYCLOPEDIA_BOLD_18", 18, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_20{u"ENCYCLOPEDIA_BOLD_20", 20, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_26{u"ENCYCLOPEDIA_BOLD_26", 26, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_30{u"ENCYCLOPEDIA_BOLD_30", 30, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_35{u"ENCYCLOPEDIA_BOLD_35", 35, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_40{u"ENCYCLOPEDIA_BOLD_40", 40, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_45{u"ENCYCLOPEDIA_BOLD_45", 45, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_50{u"ENCYCLOPEDIA_BOLD_50", 50, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_55{u"ENCYCLOPEDIA_BOLD_55", 55, true, true};
const FontType FontType::ENCYCLOPEDIA_BOLD_65{u"ENCYCLOPEDIA_BOLD_65", 65, true, true};

// A linear search for the smallest distance in size among the rows of the wanted weight. The
// encyclopedia flag is not looked at, so a plain row and its encyclopedia twin tie.
const FontType& FontType::getProximateFontTypeForSize(int32_t size, bool bold) {
    const FontType* candidate = nullptr;
    for (const FontType* row : values()) {
        if (row->bold != bold) continue;
        // The strict comparison lets the earlier row of values() win a tie: size 11 is one away
        // from both 10 and 12, and whichever is listed first stays.
        if (!candidate || std::abs(row->size - size) < std::abs(candidate->size - size)) candidate = row;
    }
    // Relies on values() holding at least one row of each weight; otherwise candidate would still
    // be null.
    return *candidate;
}

ApplicationFontManager& ApplicationFontManager::getInstance() { return Singleton<ApplicationFontManager>::instance(); }

namespace {

using ruv::graphics::LevelsLaterTexture;
using ruv::graphics::Pixmap;

// How long a release waits for the levels' worker to stop at its next level: a level
// takes some 10 ms in the release build, many times that under the sanitizers.
constexpr int64_t LEVELS_STOP_LIMIT_MS = 2000;

// The pages' smaller levels, halved on a worker while the first frames draw from level 0
// and sent by the main thread once made. On the main thread they cost the start's first
// frame some 23 ms; the GL's own generation, the first time it runs, some 120 ms building
// its programs on the software rasteriser. The fonts draw from level 0 (a distance-field
// font sets its pages to Linear); a mip filter set before the levels are in samples
// level 0 too.
struct PageLevels {
    // What the worker shares with the main thread: pixels only.
    struct Halving {
        // Parallel to pages: entry i holds the full-size pixels of pages[i]. The worker empties
        // each entry once it has been halved.
        std::vector<Ref<Pixmap>> levelZero;
        // One chain per page, in the order of levelZero. Written by the worker and read by the
        // main thread only after the task is done, which is why it needs no lock.
        std::vector<std::vector<Ref<Pixmap>>> levels;
        // Atomic because it is the one member the main thread writes while the worker is running.
        std::atomic<bool> stop{false};
    };
    std::vector<Ref<LevelsLaterTexture>> pages;  // main thread only
    // Shared so that the worker can hold the pixels by itself. It never holds PageLevels, so the
    // last reference to a texture cannot be dropped on the worker's thread.
    std::shared_ptr<Halving> halving = std::make_shared<Halving>();
    Ref<ruv::data::AsyncExecutor> worker;
    // Empty until the task has been submitted; the poll and stopPageLevels both read that as
    // nothing to wait for.
    std::optional<ruv::data::AsyncResult<void>> running;
};

// Those of the manager's pages, while being halved (one manager per process). Never
// destroyed: the pages must not go during static destruction.
std::shared_ptr<PageLevels>& pageLevels() {
    static auto* levels = new std::shared_ptr<PageLevels>();
    return *levels;
}

// Posted to the main thread each frame until the levels are made, then sends them.
void sendWhenHalved(const std::weak_ptr<PageLevels>& weak) {
    // Captures a weak reference, so a queued poll does not keep the pages alive after a release.
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak] {
        std::shared_ptr<PageLevels> levels = weak.lock();
        if (!levels || !levels->running) return;  // released meanwhile, or sent
        // Asks without blocking and posts itself again, so a frame never waits for the worker.
        if (!levels->running->isDone()) {
            sendWhenHalved(weak);
            return;
        }
        try {
            // Called for its exception: a failure on the worker surfaces here and is logged below
            // instead of leaving the runnable.
            levels->running->get();
            for (size_t i = 0; i < levels->pages.size(); ++i)
                levels->pages[i]->setMipLevels(levels->halving->levels.at(i));
        } catch (...) {
            // The pages keep sampling level 0.
            shell::Log::err(ruv::Class::of<ApplicationFontManager>(), String(u"The font pages' levels failed"),
                            std::current_exception());
        }
        // The comparison spares the levels of a newer load. Once the holder lets go, the local
        // reference is the last one, and the worker and the page references go at the end of this
        // runnable, on the main thread.
        if (pageLevels() == levels) pageLevels() = nullptr;
    }));
}

void startPageLevels(std::initializer_list<Ref<ruv::graphics::Texture>> pages) {
    auto levels = std::make_shared<PageLevels>();
    for (const auto& page : pages) {
        // page() returns its texture as a plain Texture, so the type is recovered here. A page of
        // another type, or one with no level 0 to hand over, is skipped, and pages and levelZero
        // grow together to keep their indices matched.
        auto* later = dynamic_cast<LevelsLaterTexture*>(page.get());
        Ref<Pixmap> levelZero;
        if (later) levelZero = later->takeLevelZero();
        if (!levelZero) continue;
        levels->pages.emplace_back(later);
        levels->halving->levelZero.push_back(levelZero);
    }
    // Without an application to post to, the pages keep sampling level 0.
    if (levels->pages.empty() || !ruv::backend::Ruv::app) return;
    // This holder is the only strong owner once the function returns. It must be set before the
    // runnable is posted, which would otherwise find its weak reference expired.
    pageLevels() = levels;
    // The worker starts with the next frame: in the first it would take the cores the
    // rasteriser draws that frame on.
    std::weak_ptr<PageLevels> weak = levels;
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak] {
        std::shared_ptr<PageLevels> levels = weak.lock();
        if (!levels || pageLevels() != levels) return;  // released meanwhile
        levels->worker = ruv::make<ruv::data::AsyncExecutor>(1, String(u"Font levels"));
        // The task gets its own share of the halving, so the pixels stay valid even if PageLevels
        // is released while a level is being made.
        std::shared_ptr<PageLevels::Halving> halving = levels->halving;
        levels->running = levels->worker->submit<void>([halving] {
            for (Ref<Pixmap>& levelZero : halving->levelZero) {
                // Passing the stop flag lets a release interrupt a chain between two levels
                // instead of waiting for the whole page.
                halving->levels.push_back(ruv::graphics::MipMapGenerator::makeChain(*levelZero, &halving->stop));
                // The full-size pixels are freed page by page, so the first page's are gone before
                // the second is halved.
                levelZero->dispose();
                levelZero = nullptr;
            }
        });
        sendWhenHalved(weak);
    }));
}

void stopPageLevels() {
    // The holder is emptied first, so the local reference becomes the owner and the weak
    // references in queued runnables expire when this function returns.
    std::shared_ptr<PageLevels> levels = std::exchange(pageLevels(), nullptr);
    // With no task submitted yet there is nothing to stop: the queued start finds its weak
    // reference expired and does nothing.
    if (!levels || !levels->running) return;
    // The flag must be set before the wait, or the wait would last until all the levels are made.
    // The wait itself is bounded, and running over it is logged while the release goes on.
    levels->halving->stop.store(true);
    // The worker stops at its next level; what it made goes with the halving.
    if (!levels->running->waitFor(LEVELS_STOP_LIMIT_MS))
        shell::Log::err(ruv::Class::of<ApplicationFontManager>(), String(u"The font pages' levels did not stop in time"));
}

}  // namespace

// The concrete type matters to startPageLevels, which takes the level 0 pixels back from this
// texture to halve them.
Ref<ruv::graphics::Texture> ApplicationFontManager::page(const char16_t* base) {
    auto texture =
        ruv::make<LevelsLaterTexture>(ruv::backend::Ruv::files->internal(String(base) + FONT_BITMAP_EXTENSION));
    texture->setFilter(&ruv::graphics::TextureFilter::MipMapLinearNearest,
                       &ruv::graphics::TextureFilter::MipMapLinearNearest);
    return texture;
}

Ref<ruv::g2d::DistanceFieldFont> ApplicationFontManager::font(const char16_t* base,
                                                              const Ref<ruv::graphics::Texture>& page,
                                                              bool encyclopedia) {
    // The region covers the whole page and the texture is shared: the plain and the encyclopedia
    // font of one weight draw from the same page, so a font must not be taken as the page's owner.
    auto region = ruv::make<ruv::g2d::TextureRegion>(page);
    auto f = ruv::make<ruv::g2d::DistanceFieldFont>(
        ruv::backend::Ruv::files->internal(String(base) + FONT_FILE_EXTENSION), region);
    // Glyphs may sit between whole pixels, so scaled text keeps even spacing.
    f->setUseIntegerPositions(false);
    f->setDistanceFieldSmoothing(static_cast<float>(DISTANCE_FIELD_FONT_SIZE));
    // Square brackets in a text are drawn as they are, not read as colour tags.
    f->getData()->markupEnabled = false;
    // The only difference between the two fonts of one weight. Each call builds its own font from
    // the file, so the plain font keeps the line height it was loaded with.
    if (encyclopedia) f->getData()->lineHeight = static_cast<float>(ENCYCLOPEDIA_LINE_HEIGHT);
    return f;
}

// The order counts: the worker is stopped first, then the fonts go, then the pages they draw from.
// Every member is tested and set to null, so a second call, or one after a partial load, does no
// harm.
void ApplicationFontManager::releaseAll() {
    stopPageLevels();
    for (auto* f : {&robotoRegularFont, &robotoBoldFont, &encyclopediaRobotoRegularFont, &encyclopediaRobotoBoldFont}) {
        if (*f) (*f)->dispose();
        *f = nullptr;
    }
    for (auto* p : {&regularPage, &boldPage}) {
        if (*p) (*p)->dispose();
        *p = nullptr;
    }
    if (distanceFieldShader) distanceFieldShader->dispose();
    distanceFieldShader = nullptr;
}

void ApplicationFontManager::load() {
    // load() also runs when only some members are set, for example after an earlier load that
    // threw midway. What that one made is released before being replaced.
    releaseAll();
    regularPage = page(ROBOTO_REGULAR_FONT_FILE);
    robotoRegularFont = font(ROBOTO_REGULAR_FONT_FILE, regularPage, false);
    boldPage = page(ROBOTO_BOLD_FONT_FILE);
    robotoBoldFont = font(ROBOTO_BOLD_FONT_FILE, boldPage, false);
    encyclopediaRobotoRegularFont = font(ROBOTO_REGULAR_FONT_FILE, regularPage, true);
    encyclopediaRobotoBoldFont = font(ROBOTO_BOLD_FONT_FILE, boldPage, true);
    distanceFieldShader = ruv::g2d::DistanceFieldFont::createDistanceFieldShader();
    // Comes last, so no levels are queued if an earlier step throws.
    startPageLevels({regularPage, boldPage});
}

// Tests the four fonts and the shader. The pages need no test of their own, since each is made
// before the fonts that use it.
bool ApplicationFontManager::isLoaded() const noexcept {
    return robotoRegularFont && robotoBoldFont && encyclopediaRobotoRegularFont && encyclopediaRobotoBoldFont &&
           distanceFieldShader;
}

bool ApplicationFontManager::update() {
    // Everything is loaded within this one call, so the step is finished at its first poll.
    if (!isLoaded()) load();
    return true;
}

Ref<ruv::g2d::DistanceFieldFont> ApplicationFontManager::getDistanceFieldFont(const FontType& type) {
    // A request before the loading step, or after a release, loads on the spot and makes the
    // caller wait for it.
    if (!isLoaded()) load();
    // The size is not used here: REGULAR_10 and REGULAR_55 return the same object. A scale set on
    // it is therefore seen by every other user of that font.
    if (type.isEncyclopediaFont()) return type.isBold() ? encyclopediaRobotoBoldFont : encyclopediaRobotoRegularFont;
    return type.isBold() ? robotoBoldFont : robotoRegularFont;
}

void ApplicationFontManager::dispose() {
    // Keeps the object alive to the end of the method, because clearing the singleton may drop the
    // last other reference before releaseAll() has run.
    Ref<ApplicationFontManager> self(this);
    Singleton<ApplicationFontManager>::clear(this);
    releaseAll();
}

}  // namespace velmoria::loader
