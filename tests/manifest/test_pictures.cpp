// Pictures from their sources: every application region and texture names one and none
// shows the labelled box; the kit's drawings are drawn (read back); FreeType's emoji
// against the font's own PNG decoded by ImageMagick; librsvg against a drawing whose
// pixels are known; the render cache; the credits; eleven distinct rank badges.

#include "app/loader/VelmoriaAssetsUtil.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/graphics/Pixmap.h"
#include "tests/manifest/manifest_test_support.h"
#include "tests/support/VerifiedPack.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/FontRaster.h"
#include "tools/assetgen/PictureRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace velmoria::manifest::test_pictures {
namespace {

using namespace test;
using ruv::graphics::Pixmap;

// The thirteen games' describers, and those whose pictures are still the labelled box (a
// game leaves that list once its pictures have sources).
const std::set<std::string> GAMES = {
    "attention game", "crime scene",  "dark house", "kidnapping", "memory",    "night watch",   "on the trail",
    "protocol game",  "pursuit game", "robbery",    "runes game", "safe game", "shooting range"};
const std::set<std::string> GAMES_WITHOUT_PICTURES = {};

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "velmoria-pictures-test-XXXXXX").string();
        tmp = ::mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(tmp); }
    fs::path tmp;
};

ruv::Ref<Pixmap> render(const PictureSource& source, int32_t w, int32_t h, const fs::path& cache = {},
                        assetgen::PictureCounts* counts = nullptr) {
    auto p = ruv::make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
    p->setBlending(Pixmap::Blending::None);
    p->setColor(0);
    p->fill();
    assetgen::PictureCounts local;
    assetgen::renderPicture(*p, source, std::nullopt, cache, counts ? counts : &local);
    return p;
}

uint32_t fnv(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

uint32_t rgba(float r, float g, float b, uint32_t a = 255) {
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return c(r) << 24 | c(g) << 16 | c(b) << 8 | a;
}

uint32_t hsv(float h, float s, float v) {
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0: return rgba(v, t, p);
        case 1: return rgba(q, v, p);
        case 2: return rgba(p, v, t);
        case 3: return rgba(p, q, v);
        case 4: return rgba(t, p, v);
        default: return rgba(v, p, q);
    }
}

uint32_t darker(uint32_t c) {
    uint32_t r = (c >> 24) * 3 / 5, g = (c >> 16 & 255) * 3 / 5, b = (c >> 8 & 255) * 3 / 5;
    return r << 24 | g << 16 | b << 8 | (c & 255);
}

// The family is the folder part of a name; its states differ in brightness.
uint32_t familyColour(const std::string& name) {
    size_t slash = name.rfind('/');
    std::string family = slash == std::string::npos ? name : name.substr(0, slash);
    float hue = static_cast<float>(fnv(family) % 360) / 360.0f;
    float value = 0.55f + static_cast<float>(fnv(name) % 40) / 100.0f;
    return hsv(hue, 0.55f, value);
}

void fill(Pixmap& p, uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (w <= 0 || h <= 0) return;
    p.setColor(static_cast<int32_t>(colour));
    p.fillRectangle(x, y, w, h);
}

// The labelled box the generator once painted for a picture without a source: the
// pack's regions must not look like it (the generator now refuses such an entry).
void nameBox(Pixmap& p, const std::string& name, int32_t frame, const std::optional<Insets>& splits,
                  std::optional<uint32_t> colour) {
    const int32_t w = p.getWidth(), h = p.getHeight();
    const uint32_t base = colour.value_or(familyColour(name));
    p.setBlending(Pixmap::Blending::None);
    fill(p, 0, 0, 0, w, h);
    if (splits) {
        // Fixed bands in one key colour, exactly split-sized; the middle in the base
        // colour. No anti-aliasing, so the corners read back exactly.
        fill(p, darker(base), 0, 0, w, h);
        fill(p, base, splits->left, splits->top, w - splits->left - splits->right, h - splits->top - splits->bottom);
        return;
    }
    fill(p, darker(base), 0, 0, w, h);
    const int32_t border = std::max(1, std::min(w, h) / 24);
    fill(p, base, border, border, w - 2 * border, h - 2 * border);
    std::string label = name.substr(name.rfind('/') + 1);
    if (frame >= 0) label = std::to_string(frame);
    assetgen::drawLabel(p, label, border + 1, border + 1, w - 2 * border - 2, h - 2 * border - 2);
}

uint32_t pixel(const Pixmap& p, int32_t x, int32_t y) { return static_cast<uint32_t>(p.getPixel(x, y)); }
uint32_t alpha(const Pixmap& p, int32_t x, int32_t y) { return pixel(p, x, y) & 255; }

std::set<uint32_t> colours(const Pixmap& p, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    std::set<uint32_t> out;
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x) out.insert(pixel(p, x, y));
    return out;
}

// The share of pixels two pictures of one size differ in by more than a small amount.
double differing(const Pixmap& a, const Pixmap& b, int32_t ax = 0, int32_t ay = 0) {
    int64_t n = 0;
    for (int32_t y = 0; y < b.getHeight(); ++y)
        for (int32_t x = 0; x < b.getWidth(); ++x) {
            const uint32_t u = pixel(a, ax + x, ay + y), v = pixel(b, x, y);
            int d = 0;
            for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(int(u >> s & 255) - int(v >> s & 255)));
            n += d > 24;
        }
    return double(n) / (double(b.getWidth()) * b.getHeight());
}

ruv::Ref<Pixmap> decodePng(const std::string& png) {
    return ruv::make<Pixmap>(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()), 0,
                             static_cast<int32_t>(png.size()));
}

TEST(PictureSources, EveryApplicationRegionAndTextureNamesOne) {
    const ManifestRegistry registry = allManifests();
    std::set<std::string> seen;
    for (const auto& [name, describe] : registry.describers()) {
        SCOPED_TRACE(name);
        seen.insert(name);
        AssetManifest m;
        describe(m);
        const bool exempt = GAMES_WITHOUT_PICTURES.count(name) > 0;
        bool lacking = false;
        for (const auto& r : m.regions()) {
            const bool has = r.painter || !r.source.layers.empty() ||
                             (r.frames > 0 && static_cast<int32_t>(r.frameSources.size()) == r.frames);
            if (!r.frameSources.empty()) {
                EXPECT_EQ(static_cast<int32_t>(r.frameSources.size()), r.frames) << r.name;
            }
            lacking |= !has;
            if (!has && !exempt) ADD_FAILURE() << "no picture source: " << r.atlas << "#" << r.name;
        }
        for (const auto& t : m.textures()) {
            const bool has = t.painter || !t.source.layers.empty();
            lacking |= !has;
            if (!has && !exempt) ADD_FAILURE() << "no picture source: " << t.path;
        }
        if (exempt) {
            EXPECT_TRUE(lacking) << "every picture has a source now: take it off the list";
        }
    }
    for (const auto& game : GAMES) EXPECT_TRUE(seen.count(game)) << "no describer named " << game;
    for (const auto& game : GAMES_WITHOUT_PICTURES) EXPECT_TRUE(GAMES.count(game)) << game;
}

// Every application region of the built pack, read back from its atlas page: not the
// labelled box of its name, and more than one colour. (The games' pictures are theirs.)
TEST_F(PicturesTest, NoApplicationRegionOfThePackShowsItsNameBox) {
    std::set<std::string> exempt;
    const ManifestRegistry registry = allManifests();
    for (const auto& [name, describe] : registry.describers())
        if (GAMES.count(name)) {
            AssetManifest m;
            describe(m);
            for (const auto& r : m.regions()) exempt.insert(r.atlas);
        }
    const fs::path unpacked = tmp / "cs";
    loader::VelmoriaAssetsUtil::unzip(bundledPacks().at("cs").first, unpacked);
    int checked = 0;
    for (const auto& [atlas, regions] : theManifest().atlases()) {
        if (exempt.count(atlas)) continue;
        SCOPED_TRACE(atlas);
        const std::string folder = fs::path(atlas).parent_path().string();
        std::istringstream text(assetgen::readFile(unpacked / atlas));
        std::map<std::string, ruv::Ref<Pixmap>> pages;
        ruv::Ref<Pixmap> page;
        std::string line, region;
        int32_t index = -1;
        std::map<std::pair<std::string, int32_t>, std::array<int32_t, 4>> bounds;
        std::map<std::pair<std::string, int32_t>, Pixmap*> onPage;
        std::array<int32_t, 4> b{};
        auto flush = [&] {
            if (!region.empty()) {
                bounds[{region, index}] = b;
                onPage[{region, index}] = page.get();
            }
        };
        while (std::getline(text, line)) {
            if (line.ends_with(".png")) {
                flush();
                region.clear();
                page = pages[line] = decodePng(assetgen::readFile(unpacked / folder / line));
            } else if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos) {
                flush();
                region = line;
                index = -1;
            } else if (line.rfind("  bounds: ", 0) == 0) {
                std::sscanf(line.c_str(), "  bounds: %d,%d,%d,%d", &b[0], &b[1], &b[2], &b[3]);
            } else if (line.rfind("  index: ", 0) == 0) {
                index = std::stoi(line.substr(9));
            }
        }
        flush();
        for (const auto* r : regions)
            for (int32_t i = r->frames ? 0 : -1; i < std::max(r->frames, 0); ++i) {
                SCOPED_TRACE(r->name + " " + std::to_string(i));
                auto it = bounds.find({r->name, i});
                ASSERT_NE(it, bounds.end());
                const auto& [x, y, w, h] = it->second;
                auto box = ruv::make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
                nameBox(*box, r->name, i, r->splits, r->colour);
                EXPECT_GT(differing(*onPage.at({r->name, i}), *box, x, y), 0.08);
                EXPECT_GE(colours(*onPage.at({r->name, i}), x, y, w, h).size(), 2u);
                ++checked;
            }
    }
    EXPECT_GT(checked, 600);
}

// Each drawing of the kit, at a small and a wide size: more than a flat colour; shapes
// that stand free leave their corners transparent, scenes cover their whole picture.
TEST(PictureKit, EveryShapeIsDrawn) {
    const std::set<Shape> scenes = {Shape::Room,  Shape::Wall, Shape::Floor,    Shape::Sky, Shape::Street,
                                    Shape::Tiles, Shape::Film, Shape::Backdrop, Shape::Edge};
    const std::set<Shape> free = {Shape::Disc,  Shape::Star,   Shape::Heart,   Shape::Badge,  Shape::Cup,
                                  Shape::Knob,  Shape::Check,  Shape::Cross,   Shape::Plus,   Shape::Minus,
                                  Shape::Arrow, Shape::Triangle, Shape::Spinner, Shape::Play, Shape::Pause,
                                  Shape::Ink,   Shape::Padlock, Shape::Clock,   Shape::SwitchKnob};
    for (int s = 0; s <= static_cast<int>(LAST_SHAPE); ++s) {
        const Shape shape = static_cast<Shape>(s);
        for (const auto& [w, h] : {std::pair{64, 64}, std::pair{160, 48}}) {
            SCOPED_TRACE(std::to_string(s) + " at " + std::to_string(w) + "x" + std::to_string(h));
            const auto p = render(picture({draw(shape, palettes::MENU, 1)}), w, h);
            const auto seen = colours(*p, 0, 0, w, h);
            if (shape != Shape::Veil) {
                EXPECT_GE(seen.size(), 3u);
            }
            if (scenes.count(shape)) {
                for (int32_t y = 0; y < h; y += 3)
                    for (int32_t x = 0; x < w; x += 3) ASSERT_EQ(alpha(*p, x, y), 255u) << x << "," << y;
            }
            if (free.count(shape)) {
                EXPECT_EQ(alpha(*p, 0, 0), 0u);
                EXPECT_EQ(alpha(*p, w - 1, h - 1), 0u);
                EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](uint32_t c) { return (c & 255) == 255; }), 0);
            }
        }
    }
}

// Objects a child looks for by their name, whose pictograph showed another thing (a bed
// for a pillow, scissors for tweezers, a hammer for shards, a post horn for a
// gramophone, a log for floorboards, a post box for a stamp, a plaster for cloth tape, a
// bucket and an oil drum for a can, a toilet roll for a rolling pin and for paper tubes,
// a spoon for a ladle, a teapot for a kettle, a drinking-water sign for a tap, a crystal ball for a
// marble, a plain chair for a rocking chair, a mantel clock for a cuckoo clock, flowers
// without their vase, a ladder for stairs, a princess for a doll, a frying pan and a
// pan of food for a plate, a pick for a digging shovel, a wolf for a howling dog, a
// live duck for a squeaky toy, a computer keyboard for a typewriter, a pie and a salad
// for a plate, a glass jar for a vase, a wastebasket for a dustbin's lid, a boot for
// walking on gravel, bare chains for a kennel's chain, a door for a gate, a blue jar for an
// inkwell, a wrapped present for a music box, a bare valley and a bare rainbow for framed
// pictures, tabbed papers for a certificate on the wall, a chick for a blackbird's
// whistle, a plain house for the post office and the school): each shows the thing itself in every picture of its name, and differs
// plainly from the pictograph it replaced, drawn where the new picture stands.
TEST(PictureKit, ObjectsShowWhatTheirNameSaysNotWhatAPictographMisnamed) {
    struct Case {
        const char* where;  // a part of its atlas's path and its name
        const char* name;   // the last part of its regions' names
        Shape shape;        // the drawing it holds, or
        const char* file;   // the outside picture it holds
        const char* misread;
        bool kept = false;  // the pictograph stays beside the drawing (the flowers in their vase)
    };
    constexpr Shape NONE = Shape::Panel;
    const Case cases[] = {
        {"game/memory/", "pillow", Shape::Pillow, nullptr, "🛏"},
        {"game/memory/", "stamp", Shape::PostageStamp, nullptr, "📮"},
        {"game/memory/", "duck_tape", Shape::TapeRoll, nullptr, "🩹"},
        {"memory.atlas gfx/easy/", "can2", NONE, "food/beverages/pop_can.svg", "🪣"},
        {"memory.atlas gfx/medium/", "can2", NONE, "food/beverages/pop_can.svg", "🛢"},
        {"game/memory/", "roller", Shape::RollingPin, nullptr, "🧻"},
        {"game/memory/", "tubus1", Shape::PosterTube, nullptr, "🧻"},
        {"game/memory/", "tubus2", Shape::PosterTube, nullptr, "🧻"},
        {"game/memory/", "tubus3", Shape::PosterTube, nullptr, "🧻"},
        {"game/memory/", "laddle", Shape::Ladle, nullptr, "🥄"},
        {"game/memory/", "kettle", Shape::Kettle, nullptr, "🫖"},
        {"game/memory/", "vase3", Shape::Vase, nullptr, "💐", true},
        {"game/memory/", "vase4", Shape::Vase, nullptr, "🌷", true},
        {"game/memory/", "vase5", Shape::Vase, nullptr, "🌹", true},
        {"game/memory/", "vase6", Shape::Vase, nullptr, "🌻", true},
        {"game/memory/", "vase7", Shape::Vase, nullptr, "🪴", true},
        {"gfx/easy/", "plate3", Shape::Plate, nullptr, "🍳"},
        {"gfx/bonus/", "plate3", Shape::Plate, nullptr, "🥘"},
        {"gfx/easy/", "plate2", Shape::Plate, nullptr, "🥧"},
        {"gfx/bonus/", "plate2", Shape::Plate, nullptr, "🥧"},
        {"gfx/easy/", "plate4", Shape::Plate, nullptr, "🥗"},
        {"gfx/bonus/", "vase8", Shape::Vase, nullptr, "🫙"},
        {"game/memory/", "frame3", Shape::FramedPicture, nullptr, "🏞"},
        {"game/memory/", "frame4", Shape::FramedPicture, nullptr, "🌈"},
        {"game/memory/", "certificate3", Shape::Certificate, nullptr, "📑"},
        {"game/crimescene/", "pillow", Shape::Pillow, nullptr, "🛏️"},
        {"game/crimescene/", "shards", Shape::Shards, nullptr, "🔨"},
        {"game/crimescene/", "gramophone", Shape::Gramophone, nullptr, "📯"},
        {"game/crimescene/", "creak_floor", Shape::Planks, nullptr, "🪵"},
        {"game/crimescene/", "creak_floor_two", Shape::Planks, nullptr, "🪵"},
        {"game/crimescene/", "kettle", Shape::Kettle, nullptr, "🫖"},
        {"game/crimescene/", "tap_two", Shape::Tap, nullptr, "🚰"},
        {"game/crimescene/", "marble", Shape::Marble, nullptr, "🔮"},
        {"game/crimescene/", "rocking_chair", Shape::RockingChair, nullptr, "🪑"},
        {"game/crimescene/", "clock_cuckoo", Shape::CuckooClock, nullptr, "🕰️"},
        {"game/crimescene/", "shovel_digging", Shape::Shovel, nullptr, "⛏️"},
        {"game/crimescene/", "dog_howl", Shape::HowlingDog, nullptr, "🐺"},
        {"game/crimescene/", "bird_whistle", Shape::Blackbird, nullptr, "🐤"},
        {"kidnapping.atlas gfx/tiles/", "post", Shape::Signboard, nullptr, "📮", true},
        {"kidnapping.atlas gfx/tiles/", "school", Shape::Signboard, nullptr, "🔔", true},
        {"game/crimescene/", "toy_squeaky", Shape::RubberDuck, nullptr, "🦆"},
        {"game/crimescene/", "typewriter_typing_alt", Shape::Typewriter, nullptr, "⌨️"},
        {"game/crimescene/", "typewriter_typing_fast", Shape::Typewriter, nullptr, "⌨️"},
        {"game/crimescene/", "typewriter_typing_normal", Shape::Typewriter, nullptr, "⌨️"},
        {"game/crimescene/", "dustbin_cover", Shape::Dustbin, nullptr, "🗑️"},
        {"game/crimescene/", "walk_gravel", Shape::GravelWalk, nullptr, "🥾"},
        {"game/crimescene/", "kennel_chain", Shape::Kennel, nullptr, "⛓️"},
        {"game/crimescene/", "gate_groan", Shape::GardenGate, nullptr, "🚪"},
        {"game/crimescene/", "inkpot", Shape::Inkwell, nullptr, "🫙"},
        {"game/crimescene/", "music_box", Shape::MusicBox, nullptr, "🎁"},
        {"game/crimescene/", "stairs_one", NONE, "transportation/aiga-symbols/aiga_stairs_.svg", "🪜"},
        {"game/crimescene/", "stairs_two", NONE, "transportation/aiga-symbols/aiga_stairs_.svg", "🪜"},
        {"dazozuvodudad.atlas gfx/objects/", "stairs", NONE, "transportation/aiga-symbols/aiga_stairs_.svg", "🪜"},
        {"dazozuvodudad.atlas gfx/actions/", "stairs", NONE, "transportation/aiga-symbols/aiga_stairs_.svg", "🪜"},
        {"game/protocol/", "big_doll", Shape::Doll, nullptr, "👸"},
        {"safe", "tweezers1", Shape::Tweezers, nullptr, "✂️"},
        {"safe", "tweezers8", Shape::Tweezers, nullptr, "✂️"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + c.name);
        int found = 0;
        for (const AtlasRegionEntry& r : theManifest().regions()) {
            const std::string last = r.name.substr(r.name.rfind('/') + 1);
            if (last != c.name || (r.atlas + " " + r.name).find(c.where) == std::string::npos) continue;
            ++found;
            SCOPED_TRACE(r.atlas + " " + r.name);
            int holds = 0;
            PictureSource before;
            for (const Layer& l : r.source.layers) {
                if (!c.kept) {
                    EXPECT_FALSE(l.kind == Layer::Kind::Emoji && l.emoji == c.misread);
                }
                const bool it = c.file ? l.kind == Layer::Kind::File && l.file.ends_with(c.file)
                                       : l.kind == Layer::Kind::Drawing && l.shape == c.shape;
                holds += it;
                if (it) before.layers.push_back(c.kept ? emoji(c.misread) : emoji(c.misread, l.place));
            }
            // Every row that fails is named, not only the first.
            EXPECT_EQ(holds, 1);
            if (holds != 1) continue;
            const int32_t w = std::min(r.width, 160), h = std::min(r.height, 160);
            const auto now = render(r.source, w, h), then = render(before, w, h);
            EXPECT_GT(differing(*now, *then), 0.2) << "like " << c.misread;
        }
        EXPECT_GE(found, 1);
    }
}

// A packed region, cut out of its atlas page in an unpacked pack.
ruv::Ref<Pixmap> packedRegion(const fs::path& unpacked, const std::string& atlas, const std::string& name) {
    std::istringstream text(assetgen::readFile(unpacked / atlas));
    std::string line, page, region;
    while (std::getline(text, line)) {
        if (line.ends_with(".png")) page = line;
        else if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos) region = line;
        else if (region == name && line.rfind("  bounds: ", 0) == 0) {
            int32_t x = 0, y = 0, w = 0, h = 0;
            std::sscanf(line.c_str(), "  bounds: %d,%d,%d,%d", &x, &y, &w, &h);
            const auto whole = decodePng(assetgen::readFile(unpacked / fs::path(atlas).parent_path() / page));
            auto cut = ruv::make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
            cut->setBlending(Pixmap::Blending::None);
            cut->drawPixmap(*whole, 0, 0, x, y, w, h);
            return cut;
        }
    }
    throw std::runtime_error("no region " + name + " in " + atlas);
}

// The crime scene's marble, read back from the pack, is a glass marble and not a beach
// ball: small on the floor among the other things; clear glass next to its edge, where a
// ball's panels reach; its twist of colour deep inside; a glint at the top left.
TEST_F(PicturesTest, TheCrimeScenesMarbleIsSmallGlassWithItsTwistInside) {
    const fs::path unpacked = tmp / "cs";
    ASSERT_EQ(velmoria::test::unpackVerified(velmoria::test::generatedPack("cs"), unpacked), "");
    int checked = 0;
    for (const AtlasRegionEntry& r : theManifest().regions()) {
        if (r.atlas.rfind("game/crimescene/", 0) != 0 || !r.name.ends_with("/marble")) continue;
        SCOPED_TRACE(r.atlas + " " + r.name);
        const auto p = packedRegion(unpacked, r.atlas, r.name);
        // Its outline's box: the marble (its shadow is pale).
        int32_t x0 = p->getWidth(), y0 = p->getHeight(), x1 = -1, y1 = -1;
        for (int32_t y = 0; y < p->getHeight(); ++y)
            for (int32_t x = 0; x < p->getWidth(); ++x) {
                const uint32_t c = pixel(*p, x, y);
                if ((c & 255) >= 128 && (c >> 24) < 80 && (c >> 16 & 255) < 80 && (c >> 8 & 255) < 80)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        ASSERT_GT(x1, x0);
        const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, radius = (x1 - x0 + y1 - y0 + 2) / 4.0;
        // The map's picture (not the card, which shows it large).
        if (!r.opaque) {
            EXPECT_LE(2 * radius, 0.5 * p->getWidth()) << "a ball's size";
        }
        // The twist's warm colour; the glass's cool, clear tint.
        const auto twist = [](uint32_t c) {
            const int red = int(c >> 24), green = int(c >> 16 & 255), blue = int(c >> 8 & 255);
            return red >= 170 && green >= 60 && red - blue >= 90;
        };
        const auto glass = [](uint32_t c) {
            const int red = int(c >> 24), green = int(c >> 16 & 255), blue = int(c >> 8 & 255);
            return blue >= red + 15 && green >= red + 10;
        };
        int ring = 0, ringTwist = 0, ringGlass = 0, inner = 0, innerTwist = 0, glint = 0;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) {
                const double d = std::hypot(x - cx, y - cy) / radius;
                const uint32_t c = pixel(*p, x, y);
                if (d >= 0.66 && d <= 0.78) ++ring, ringTwist += twist(c), ringGlass += glass(c);
                if (d <= 0.45) ++inner, innerTwist += twist(c);
                const bool white = (c >> 24) >= 240 && (c >> 16 & 255) >= 240 && (c >> 8 & 255) >= 240 && (c & 255) >= 240;
                glint += d < 0.8 && x < cx && y < cy && white;
            }
        EXPECT_LE(ringTwist * 100, ring * 3) << ringTwist << " of " << ring << " pixels by its edge in colour: panels";
        EXPECT_GE(ringGlass * 10, ring * 6) << ringGlass << " of " << ring << " pixels by its edge glass";
        EXPECT_GE(innerTwist * 10, inner) << innerTwist << " of " << inner << " inner pixels in colour";
        EXPECT_GE(glint, 2);
        ++checked;
    }
    // The level's map picture and card.
    EXPECT_EQ(checked, 2);
}

// Every arrow a speech bubble points with is a tail, not a box: drawn at its region's size
// it covers a part of it only (the classic bubble's arrows were whole small bubbles).
TEST(PictureKit, SpeechArrowsAreTailsNotBoxes) {
    const char* const arrows[] = {"dialog/bubble_arrow_left",          "dialog/bubble_arrow_top",
                                  "dialog/bubble_arrow_bend_left_new", "dialog/bubble_arrow_bend_right_new",
                                  "dialog/bubble_classic_left_new",    "dialog/bubble_classic_right_new",
                                  "dialog/bubble_classic_left_shadow", "dialog/bubble_classic_right_shadow"};
    for (const char* name : arrows) {
        SCOPED_TRACE(name);
        const AtlasRegionEntry* region = nullptr;
        for (const AtlasRegionEntry& r : theManifest().regions())
            if (r.name == name) region = &r;
        ASSERT_NE(region, nullptr);
        EXPECT_LE(std::max(region->width, region->height), 48);
        const auto p = render(region->source, region->width, region->height);
        int32_t covered = 0;
        for (int32_t y = 0; y < region->height; ++y)
            for (int32_t x = 0; x < region->width; ++x) covered += alpha(*p, x, y) > 128;
        const double share = double(covered) / (double(region->width) * region->height);
        EXPECT_GT(share, 0.1);
        EXPECT_LT(share, 0.5);
    }
}

// Eleven ranks and none, each badge unlike every other.
TEST(PictureKit, ElevenRankBadgesDiffer) {
    std::vector<ruv::Ref<Pixmap>> badges;
    for (int rank = 0; rank <= 11; ++rank) badges.push_back(render(picture({draw(Shape::Badge, palettes::GOLD, float(rank))}), 48, 48));
    for (size_t i = 0; i < badges.size(); ++i)
        for (size_t j = i + 1; j < badges.size(); ++j) EXPECT_GT(differing(*badges[i], *badges[j]), 0.03) << i << " " << j;
}

// The font's own PNG of the magnifier (found through the font's CBLC and CBDT tables,
// decoded by ImageMagick) against the emoji layer drawn at the bitmap's size.
TEST_F(PicturesTest, EmojiThroughFreeTypeMatchesTheFontsOwnPng) {
    const char* font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    FT_Library library;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, font, 0, &face), 0);
    const FT_UInt glyph = FT_Get_Char_Index(face, 0x1F50D);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    ASSERT_NE(glyph, 0u);
    const fs::path png = tmp / "glyph.png", raw = tmp / "glyph.rgba";
    const auto py = run(
        loader::test::python() + " -c " +
        q("import struct,sys\nd=open(sys.argv[1],'rb').read(); gid=int(sys.argv[2])\n"
          "n=struct.unpack('>H',d[4:6])[0]; t={}\n"
          "for i in range(n):\n tag,cs,off,ln=struct.unpack('>4sIII',d[12+16*i:28+16*i]); t[tag]=off\n"
          "cblc=t[b'CBLC']; cbdt=t[b'CBDT']\n"
          "arr,_,num=struct.unpack('>III',d[cblc+8:cblc+20])\n"
          "for k in range(num):\n"
          " first,last,add=struct.unpack('>HHI',d[cblc+arr+8*k:cblc+arr+8*k+8])\n"
          " if not first<=gid<=last: continue\n"
          " st=cblc+arr+add; fmt,img,base=struct.unpack('>HHI',d[st:st+8]); i=gid-first\n"
          " if fmt==1: o=struct.unpack('>I',d[st+8+4*i:st+12+4*i])[0]\n"
          " elif fmt==3: o=struct.unpack('>H',d[st+8+2*i:st+10+2*i])[0]\n"
          " else: raise SystemExit('index format %d' % fmt)\n"
          " off=cbdt+base+o\n"
          " if img==17: ln=struct.unpack('>I',d[off+5:off+9])[0]; data=d[off+9:off+9+ln]\n"
          " elif img==18: ln=struct.unpack('>I',d[off+8:off+12])[0]; data=d[off+12:off+12+ln]\n"
          " else: raise SystemExit('image format %d' % img)\n"
          " open(sys.argv[3],'wb').write(data); print(struct.unpack('>II',data[16:24])); break\n") +
        " " + q(font) + " " + std::to_string(glyph) + " " + q(png.string()));
    ASSERT_EQ(py.status, 0) << py.out;
    int32_t w = 0, h = 0;
    ASSERT_EQ(std::sscanf(py.out.c_str(), "(%d, %d)", &w, &h), 2) << py.out;
    const auto im = run("convert " + q(png.string()) + " -depth 8 rgba:" + q(raw.string()) + " 2>&1");
    ASSERT_EQ(im.status, 0) << im.out;
    const std::string reference = assetgen::readFile(raw);
    ASSERT_EQ(reference.size(), size_t(w) * size_t(h) * 4);
    Layer l = emoji("🔍", at(0, 0, 1, 1, 0));
    l.place.fit = Fit::Stretch;
    const auto p = render(picture({l}), w, h);
    double error = 0;
    int opaque = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = pixel(*p, x, y);
            const auto* r = reinterpret_cast<const uint8_t*>(reference.data()) + (size_t(y) * w + x) * 4;
            const int a = r[3];
            error += std::abs(int(v & 255) - a);
            if (a > 64)
                for (int c = 0; c < 3; ++c) error += std::abs(int(v >> (24 - 8 * c) & 255) - r[c]);
            opaque += a == 255;
        }
    EXPECT_LT(error / (double(w) * h), 1.0);
    EXPECT_GT(opaque, w * h / 10);
    EXPECT_GT(colours(*p, 0, 0, w, h).size(), 100u);
}

// librsvg against a drawing whose pixels are known: a red square and a blue circle,
// stretched, cropped and contained with an anchor; a real picture of the package too.
TEST_F(PicturesTest, SvgThroughLibrsvgPlacesWhatTheFileDraws) {
    const fs::path svg = tmp / "known.svg";
    assetgen::writeFile(svg, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
                             "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
                             "<circle cx='75' cy='25' r='20' fill='#0000ff'/></svg>");
    auto file = [&](Placement place) {
        Layer l = clipart("x", place);
        l.file = svg.string();
        return l;
    };
    Placement stretch = at(0, 0, 1, 1, 0);
    stretch.fit = Fit::Stretch;
    const auto a = render(picture({file(stretch)}), 200, 100);
    EXPECT_EQ(pixel(*a, 50, 50), 0xff0000ffu);
    EXPECT_EQ(pixel(*a, 150, 50), 0x0000ffffu);
    EXPECT_EQ(alpha(*a, 198, 2), 0u);
    EXPECT_EQ(alpha(*a, 150, 8), 0u);  // above the circle
    // The right half only: the circle fills the middle.
    Layer cropped = file(stretch);
    cropped.crop = {0.5f, 0, 0.5f, 1};
    const auto b = render(picture({cropped}), 100, 100);
    EXPECT_EQ(pixel(*b, 50, 50), 0x0000ffffu);
    EXPECT_EQ(alpha(*b, 3, 50), 0u);
    // Contained in a square, anchored at the bottom: the upper half stays empty.
    Placement bottom = at(0, 0, 1, 1, 0);
    bottom.anchorY = 1;
    const auto c = render(picture({file(bottom)}), 200, 200);
    EXPECT_EQ(alpha(*c, 50, 50), 0u);
    EXPECT_EQ(pixel(*c, 50, 150), 0xff0000ffu);
    EXPECT_EQ(pixel(*c, 150, 150), 0x0000ffffu);
    // A drawing of the package: many colours, transparent around it.
    const auto d = render(picture({clipart("office/stamp_01.svg")}), 100, 100);
    EXPECT_GT(colours(*d, 0, 0, 100, 100).size(), 20u);
    EXPECT_EQ(alpha(*d, 0, 0), 0u);
}

// An outside picture is rendered once, then read from the cache, byte for byte; a
// damaged cache file is refused, naming the picture, and set aside: the next time it is
// rendered again.
TEST_F(PicturesTest, OutsidePicturesAreCachedAndADamagedEntryIsMadeAgain) {
    const PictureSource source = picture({draw(Shape::Panel, palettes::MENU), clipart("office/stamp_01.svg"), emoji("🔑")});
    const fs::path cache = tmp / "cache";
    assetgen::PictureCounts first, second, third;
    const auto a = render(source, 90, 70, cache, &first);
    EXPECT_EQ(first.made, 2);
    EXPECT_EQ(first.cached, 0);
    const auto b = render(source, 90, 70, cache, &second);
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.cached, 2);
    EXPECT_EQ(differing(*a, *b), 0.0);
    EXPECT_EQ(std::memcmp(a->getPixels()->address(), b->getPixels()->address(), 90 * 70 * 4), 0);
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(cache)) entries.push_back(e.path());
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& e : entries) EXPECT_EQ(e.extension(), ".pic");
    assetgen::writeFile(entries[0], "VPC1 damaged");
    try {
        render(source, 90, 70, cache, &third);
        ADD_FAILURE() << "a damaged entry was read";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(entries[0].string() + " is damaged"), std::string::npos) << e.what();
    }
    EXPECT_EQ(assetgen::readFile(fs::path(entries[0]) += ".damaged"), "VPC1 damaged");
    third.made = 0;
    third.cached = 0;
    const auto c = render(source, 90, 70, cache, &third);
    EXPECT_EQ(third.made, 1);
    EXPECT_EQ(third.cached, 1);
    EXPECT_EQ(std::memcmp(a->getPixels()->address(), c->getPixels()->address(), 90 * 70 * 4), 0);
}

// The bundle's and the packs' credits list every outside picture and every source of the
// sounds with its licence, and the repository's credits hold every line of them.
TEST(PictureCredits, ThePacksAndTheRepositoryNameEveryOutsidePictureAndSound) {
    const std::string generated = assetgen::readFile(generatedBundle() / CREDITS_FILE);
    EXPECT_EQ(generated, assetgen::makeCredits(theManifest()));
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::string repository =
        assetgen::readFile(fs::path(root) / "CREDITS.md") + assetgen::readFile(fs::path(root) / "CREDITS-SOUNDS.md");
    const auto lines = assetgen::creditLines(theManifest());
    EXPECT_GT(lines.size(), 50u);
    std::set<std::string> packages;
    for (const auto& line : lines) {
        EXPECT_NE(generated.find(line + "\n"), std::string::npos) << line;
        EXPECT_NE(repository.find(line), std::string::npos) << "CREDITS.md lacks: " << line;
        packages.insert(line.substr(0, line.find(' ')));
        const std::string what = line.substr(line.find(" | ") + 3, line.rfind(" | ") - line.find(" | ") - 3);
        const std::string file = what.rfind("sound: ", 0) == 0 ? what.substr(7, what.find(',') - 7) : what;
        if (file[0] == '/') {
            EXPECT_TRUE(fs::exists(file)) << file;
        }
    }
    // And no more: a row of a picture the pack no longer uses leaves the file with it.
    const std::set<std::string> known(lines.begin(), lines.end());
    std::istringstream table(assetgen::readFile(fs::path(root) / "CREDITS.md"));
    int rows = 0;
    for (std::string row; std::getline(table, row);) {
        if (!row.starts_with("| ") || !row.ends_with(" |") || row.starts_with("| Package |")) continue;
        ++rows;
        EXPECT_TRUE(known.count(row.substr(2, row.size() - 4))) << "CREDITS.md names what the pack does not use: " << row;
    }
    EXPECT_GT(rows, 50);
    EXPECT_EQ(packages, (std::set<std::string>{"fonts-noto-color-emoji", "openclipart-svg", "fluid-soundfont-gm",
                                               "espeak-ng", "sox", "tuxpaint-stamps-default"}));
    EXPECT_NE(generated.find("U+1F50D | SIL Open Font License 1.1"), std::string::npos);
    for (const auto& [ll, pack] : bundledPacks()) {
        const fs::path unpacked = fs::temp_directory_path() / ("velmoria-credits-" + ll + "-" + std::to_string(::getpid()));
        loader::VelmoriaAssetsUtil::unzip(pack.first, unpacked);
        EXPECT_EQ(assetgen::readFile(unpacked / CREDITS_FILE), generated) << ll;
        fs::remove_all(unpacked);
    }
}

}  // namespace
}  // namespace velmoria::manifest::test_pictures
