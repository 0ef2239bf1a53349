#include "games/safe/SafeManifest.h"

// The game's tables and names come from their own headers, not from the game's screen
// (SafeGame.h brings the whole game framework: most of this file's compile time).
#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "games/safe/BonusCableGroup.h"
#include "games/safe/SafeLightImage.h"
#include "games/safe/SafeSounds.h"
#include "games/safe/VisualizationDialog.h"


namespace velmoria::safe {

namespace safe_manifest {

using namespace manifest;

namespace {

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

const std::string HOME = "game/safe/";
const char* const DIFFICULTIES[] = {"easy", "medium", "hard", "bonus"};

// A pack asset as the screen opens it: the game folder and the path with "/" as ".".
std::string flat(const ruv::String& path) {
    std::string p = utf8(path);
    for (char& c : p)
        if (c == '/') c = '.';
    return HOME + p;
}

struct Region {
    std::u16string name;
    int32_t w, h;
    PictureSource source;
    Painter painter = nullptr;
};

void addRegions(AssetManifest& m, const char* difficulty, const std::vector<Region>& regions) {
    for (const Region& r : regions) {
        AtlasRegionEntry e;
        e.atlas = HOME + difficulty + ".atlas";
        e.name = utf8(ruv::String(r.name.c_str()));
        e.width = r.w;
        e.height = r.h;
        e.source = r.source;
        e.painter = r.painter;
        m.add(std::move(e));
    }
}

// The lamps' colours: grey is off, red, green and blue lit. The red is dark and the green
// light, so they differ in lightness too, for a colour-blind child.
constexpr Palette LAMP_GREY{0x8a8f96ffu, 0x3c4046ffu, 0xc9ced4ffu, 0x8a8f96ffu};
constexpr Palette LAMP_RED{0xce1621ffu, 0x7a1210ffu, 0xffb3adffu, 0xce1621ffu};
constexpr Palette LAMP_GREEN{0x5ad45dffu, 0x1b5e20ffu, 0xc8f5c9ffu, 0x5ad45dffu};
constexpr Palette LAMP_BLUE{0x2f7de1ffu, 0x0d3c7affu, 0xbcd8ffffu, 0x2f7de1ffu};
// Steel of the safe.
constexpr Palette STEEL{0x9aa3abffu, 0x3d434affu, 0xe3e8ecffu, 0xd0a040ffu};

const Palette& lampPalette(const std::u16string& name) {
    if (name.find(u"red") != std::u16string::npos) return LAMP_RED;
    if (name.find(u"green") != std::u16string::npos) return LAMP_GREEN;
    if (name.find(u"blue") != std::u16string::npos) return LAMP_BLUE;
    return LAMP_GREY;
}

// The easy lamps' looks, cycled by the lamps in option order; the help's pictures show
// the same shapes.
const Shape LOOKS[] = {Shape::Disc, Shape::Triangle, Shape::Star};
constexpr size_t LOOK_COUNT = sizeof(LOOKS) / sizeof(LOOKS[0]);
// The dark socket a lamp's glass sits in: the glass's shape shows against it.
constexpr Palette SOCKET{0x16191dffu, 0x000000ffu, 0x2a2f35ffu, 0x16191dffu};

// One look's shape in a colour: the triangle points up; the kit's star is gold or,
// empty, grey, and the grey one takes the colour.
Layer glassLayer(Shape glass, const Palette& colour, Placement place) {
    if (glass == Shape::Star) {
        Layer star = draw(Shape::Star, colour, 1, place);
        return &colour == &LAMP_GREY ? star : tinted(star, colour.base);
    }
    return draw(glass, colour, glass == Shape::Triangle ? 3.0f : 0.0f, place);
}

// A lamp: a steel bezel around a dark socket with the glass in its colour; a lit one
// glows around.
PictureSource lamp(const std::u16string& name, std::optional<Shape> glass = std::nullopt) {
    const Palette& colour = lampPalette(name);
    PictureSource p;
    if (&colour != &LAMP_GREY) p.layers.push_back(faded(draw(Shape::Disc, colour, 0, at(0, 0, 1, 1)), 0.35f));
    p.layers.push_back(draw(Shape::Disc, STEEL, 0, at(0.08f, 0.08f, 0.84f, 0.84f)));
    if (!glass) {
        p.layers.push_back(draw(Shape::Disc, colour, 0, at(0.2f, 0.2f, 0.6f, 0.6f)));
        return p;
    }
    p.layers.push_back(draw(Shape::Disc, SOCKET, 0, at(0.12f, 0.12f, 0.76f, 0.76f)));
    p.layers.push_back(glassLayer(*glass, colour, at(0.18f, 0.18f, 0.64f, 0.64f)));
    return p;
}

// The cables' colours, as the cable groups tint them (blue, red, green, gold).
constexpr Palette CABLE_COLOURS[] = {{0x29abe1ffu, 0x0f4a66ffu, 0xb8e6f8ffu, 0x29abe1ffu},
                                     {0xff0000ffu, 0x700000ffu, 0xffb0b0ffu, 0xff0000ffu},
                                     {0x228b22ffu, 0x0c3d0cffu, 0xb0e0b0ffu, 0x228b22ffu},
                                     {0xffd700ffu, 0x7a6400ffu, 0xfff3a0ffu, 0xffd700ffu}};

// The medium cable is white: the group tints it in its colour.
void whiteFill(ruv::graphics::Pixmap& p) {
    p.setColor(static_cast<int32_t>(0xffffffffu));
    p.fill();
}

struct Text {
    const char* key;
    PerLanguage wording;
    std::vector<std::string> arguments;
};

// Shared by every difficulty atlas.
std::vector<Region> sharedRegions() {
    return {
        {u"gfx/background/gray_background", 64, 64, picture({draw(Shape::Backdrop, STEEL)})},
        {u"gfx/background/sidebar-background", 64, 256, picture({draw(Shape::Backdrop, palettes::PAPER)})},
        {u"gfx/background/sidebar-background-edge", 12, 256, picture({draw(Shape::Edge, palettes::WOOD)})},
        {u"gfx/background/help_eye", 48, 48, picture({draw(Shape::Disc, palettes::PAPER), emoji("👁️", at(0, 0, 1, 1, 0.18f))})},
        {u"gfx/ear", 128, 128, picture({emoji("👂")})},
        {u"gfx/help_paper", 256, 128, picture({draw(Shape::Paper, palettes::PAPER)})}};
}

// The hard lamps, shown on medium too.
std::vector<Region> lightRegions() {
    std::vector<Region> lights;
    for (const SafeLightHardDefinition* row : SafeLightHardDefinition::values())
        for (const char16_t* n : {row->getGreyTextureRegion(), row->getRedTextureRegion(),
                                  row->getGreenTextureRegion(), row->getBlueTextureRegion()})
            lights.push_back({n, 40, 40, lamp(n)});
    return lights;
}

// The safe's door with its ring and turning dial (easy and hard).
PictureSource door() {
    return picture({draw(Shape::Backdrop, STEEL), draw(Shape::Panel, STEEL, 0, at(0.05f, 0.05f, 0.9f, 0.9f))});
}

// Easy: the door; around it lamps of three looks, which the help's pictures repeat.
std::vector<Region> easyRegions() {
    std::vector<Region> easy = {
        {u"gfx/easy/background", 256, 192, door()},
        {u"gfx/easy/circle_background", 256, 256,
         picture({draw(Shape::Disc, palettes::GREY), draw(Shape::Disc, STEEL, 0, at(0.06f, 0.06f, 0.88f, 0.88f))})},
        {u"gfx/easy/circle", 256, 256, picture({draw(Shape::Knob, STEEL)})}};
    for (const SafeLightImageTypeDefinition* row : SafeLightImageTypeDefinition::values())
        for (const char16_t* n : {row->getGreyTextureRegion(), row->getRedTextureRegion(),
                                  row->getGreenTextureRegion(), row->getBlueTextureRegion()})
            easy.push_back({n, 50, 50, lamp(n, LOOKS[static_cast<size_t>(row->ordinal()) % LOOK_COUNT])});
    // The help's pictures are drawn black over the paper: picture k is the look k of the
    // lamps' cycle (the fourth, never shown, the cycle's first again), filling its square
    // as the glass fills the lamp's middle.
    const size_t lampRows = SafeLightImageTypeDefinition::values().size();
    for (const VisualizationObject* row : VisualizationObject::values())
        easy.push_back({row->getImage(), 30, 30,
                        picture({glassLayer(LOOKS[static_cast<size_t>(row->ordinal()) % lampRows % LOOK_COUNT], LAMP_GREY,
                                            at(0, 0, 1, 1))})});
    return easy;
}

// Medium: the safe opened to its wiring; coloured plugs and their sockets.
std::vector<Region> mediumRegions() {
    std::vector<Region> medium = {
        {u"gfx/medium/background", 256, 192,
         picture({draw(Shape::Backdrop, STEEL), draw(Shape::Board, palettes::NIGHT, 0, at(0.06f, 0.08f, 0.88f, 0.84f))})},
        {u"gfx/medium/socket-final", 90, 110,
         picture({draw(Shape::Panel, STEEL), draw(Shape::Padlock, palettes::GOLD, 0, at(0.2f, 0.2f, 0.6f, 0.6f))})},
        {u"gfx/medium/cable", 16, 32, {}, whiteFill}};
    for (int i = 1; i <= 4; ++i) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + i));
        const Palette& c = CABLE_COLOURS[i - 1];
        medium.push_back({u"gfx/medium/term" + n, 80, 40,
                          picture({draw(Shape::Panel, c, 0, at(0, 0.15f, 0.7f, 0.7f)),
                                   draw(Shape::Bar, palettes::GREY, 0, at(0.65f, 0.35f, 0.35f, 0.3f))})});
        medium.push_back({u"gfx/medium/socket" + n, 125, 75,
                          picture({draw(Shape::Panel, STEEL), draw(Shape::Disc, palettes::NIGHT, 0, at(0.3f, 0.15f, 0.4f, 0.7f)),
                                   draw(Shape::BarFill, c, 0, at(0.06f, 0.4f, 0.2f, 0.2f)), draw(Shape::BarFill, c, 0, at(0.74f, 0.4f, 0.2f, 0.2f))})});
    }
    return medium;
}

// Hard: a needle on its stand swings over four lamps.
std::vector<Region> hardRegions() {
    std::vector<Region> hard = {
        {u"gfx/hard/background", 256, 192, door()},
        {u"gfx/hard/peak", 199, 282,
         picture({draw(Shape::Panel, STEEL, 0, at(0.2f, 0.45f, 0.6f, 0.55f)), draw(Shape::Clock, palettes::PAPER, 0, at(0, 0, 1, 0.7f))})},
        {u"gfx/hard/pointer", 25, 125, picture({draw(Shape::Hand, palettes::RED, 0, at(0, 0, 1, 1))})}};
    for (const SafeLightHardDefinition* row : SafeLightHardDefinition::values())
        hard.push_back({row->getLight(), 100, 100,
                        picture({draw(Shape::Disc, palettes::NIGHT), draw(Shape::Disc, STEEL, 0, at(0.15f, 0.15f, 0.7f, 0.7f))})});
    return hard;
}

// Bonus: a bomb's cables, each in its colour from its socket to its final socket; the
// cut one parted in the middle; the tweezers; the blast.
std::vector<Region> bonusRegions() {
    std::vector<Region> bonus = {
        {u"gfx/bonus/background", 256, 192,
         picture({draw(Shape::Backdrop, palettes::NIGHT), draw(Shape::Board, STEEL, 0, at(0.05f, 0.05f, 0.9f, 0.9f))})},
        {u"gfx/bonus/boom", 250, 258, picture({emoji("💥")})}};
    // Natural sizes the rows scale: sockets at about half, the cable stretched between.
    for (const BonusCableTypeDefinition* row : BonusCableTypeDefinition::values()) {
        const Palette& c = CABLE_COLOURS[row->ordinal() % 4];
        bonus.push_back({row->getSocket(), 300, 220,
                         picture({draw(Shape::Panel, STEEL, 0, at(0.05f, 0.05f, 0.9f, 0.9f)),
                                  draw(Shape::Disc, palettes::NIGHT, 0, at(0.35f, 0.25f, 0.3f, 0.5f)),
                                  draw(Shape::BarFill, c, 0, at(0.1f, 0.12f, 0.8f, 0.1f))})});
        bonus.push_back({row->getFinalSocket(), 300, 300,
                         picture({draw(Shape::Panel, STEEL, 0, at(0.05f, 0.05f, 0.9f, 0.9f)),
                                  emoji("💣", at(0.2f, 0.2f, 0.6f, 0.6f)),
                                  draw(Shape::BarFill, c, 0, at(0.1f, 0.08f, 0.8f, 0.08f))})});
        bonus.push_back({row->getCable(), 256, 64, picture({draw(Shape::BarFill, c, 0, at(0, 0.25f, 1, 0.5f))})});
        bonus.push_back({row->getCutCable(), 256, 64,
                         picture({draw(Shape::BarFill, c, 0, at(0, 0.25f, 0.44f, 0.5f)),
                                  draw(Shape::BarFill, c, 0, at(0.56f, 0.25f, 0.44f, 0.5f))})});
        for (const char16_t* n : {row->getLightGrey(), row->getLightRed(), row->getLightGreen(), row->getLightBlue()})
            bonus.push_back({n, 64, 64, lamp(n)});
    }
    // The tweezers close over the frames.
    for (int32_t frame = 1; frame <= BonusCableGroup::TWEEZERS_LAST_FRAME; ++frame)
        bonus.push_back({ruv::String(ruv::String(BonusCableGroup::TWEEZERS) + ruv::num::toString(frame)).toU16(),
                         static_cast<int32_t>(BonusCableGroup::TWEEZERS_WIDTH),
                         static_cast<int32_t>(BonusCableGroup::TWEEZERS_HEIGHT),
                         picture({draw(Shape::Tweezers, STEEL,
                                       static_cast<float>(frame - 1) / static_cast<float>(BonusCableGroup::TWEEZERS_LAST_FRAME - 1),
                                       at(0.1f, 0.05f, 0.8f, 0.9f))})});
    return bonus;
}

// The sounds: instruments from the sound font (the game times a sequence by their
// lengths, each its own), numbers and letters spoken; the blast, the result jingles
// and the help's speech.
void addSounds(AssetManifest& m) {
    struct Instrument {
        const char* name;
        SoundSource source;
        int32_t program;
        std::vector<int32_t> notes;
    };
    using S = SoundSource;
    const Instrument instruments[] = {
        {"bell", S::Instrument, 14, {72}},          {"cymbal", S::Drum, 0, {49}},
        {"drum", S::Drum, 0, {38, 38}},             {"guitar_1", S::Instrument, 24, {55, 59, 62}},
        {"guitar_2", S::Instrument, 29, {64, 71}},  {"hi-hat", S::Drum, 0, {42, 42, 42}},
        {"piano_1", S::Instrument, 0, {60, 64}},    {"piano_2", S::Instrument, 0, {79, 72}},
        {"rattle", S::Drum, 0, {70, 70, 70, 70}},   {"sax", S::Instrument, 65, {62, 65}},
        {"synth", S::Instrument, 81, {60, 67}},     {"triangle", S::Drum, 0, {81}},
        {"wood", S::Drum, 0, {76, 77}}};
    for (const SafeSounds* sound : SafeSounds::values()) {
        if (sound == &SafeSounds::SILENCE) {
            m.add(silenceSound(flat(sound->getSoundPathCS()), 0.5f));
            continue;
        }
        if (sound->ordinal() < SafeSounds::INSTRUMENT_COUNT) {
            const std::string path = flat(sound->getSoundPathCS());
            const float seconds = 0.3f + 0.05f * static_cast<float>(sound->ordinal());
            const std::string name = soundName(path);
            if (name == "pot") {
                m.add(synthSound(path, "metal", seconds, -2));
                continue;
            }
            const Instrument* found = nullptr;
            for (const Instrument& i : instruments)
                if (name == i.name) found = &i;
            if (!found) noSoundSource(path);
            SoundEntry e = instrumentSound(path, found->program, found->notes, seconds);
            e.source = found->source;
            m.add(std::move(e));
            continue;
        }
        const std::string word = utf8(sound->getSoundName());
        // One file per language folder. Their texts differ a little, so no two sound
        // jobs of a pack share a cache entry (the generator makes equal jobs at once).
        const ruv::String folders[] = {sound->getSoundPathCS(), sound->getSoundPathSK(), sound->getSoundPathDE()};
        const char* marks[] = {"", ".", "!"};
        for (size_t f = 0; f < 3; ++f) {
            SoundEntry e;
            e.path = flat(folders[f]);
            e.kind = SoundKind::Speech;
            const std::string said = word + marks[f];
            e.text = {said, said, said};
            m.add(std::move(e));
        }
    }
    m.add(synthSound(flat(SafeSounds::EXPLOSION), "explosion", 1.0f));
    for (int stars = 0; stars <= 3; ++stars)
        m.add(resultJingle(flat(ruv::String(u"common/sfx/result_") + ruv::num::toString(stars) + u".mp3"), stars, 0.6f));
    for (const char* speech : {"help", "help_bonus"}) {
        SoundEntry e;
        e.path = std::string("_preloader/safe/") + speech + ".mp3";
        e.kind = SoundKind::Speech;
        e.text = {"Poslouchej a otevři trezor.", "Počúvaj a otvor trezor.", "Hör zu und öffne den Tresor."};
        m.add(std::move(e));
    }
}

// The preloader: a dial turning while lamps light up one by one, and headphones.
void addPreloader(AssetManifest& m) {
    {
        AtlasRegionEntry e;
        e.atlas = "_preloader/safe/safe.atlas";
        e.name = "preloader_anim1";
        e.frames = 17;
        e.width = e.height = 64;
        const Palette* colours[] = {&LAMP_RED, &LAMP_GREEN, &LAMP_BLUE};
        for (int32_t f = 0; f < e.frames; ++f) {
            PictureSource p = picture({draw(Shape::Panel, STEEL),
                                       rotated(draw(Shape::Knob, STEEL, 0, at(0.2f, 0.3f, 0.6f, 0.6f)), 20.0f * static_cast<float>(f))});
            for (int32_t k = 0; k < 3; ++k)
                p.layers.push_back(draw(Shape::Disc, f >= 4 * (k + 1) ? *colours[k] : LAMP_GREY, 0,
                                        at(0.12f + 0.28f * static_cast<float>(k), 0.06f, 0.2f, 0.2f)));
            e.frameSources.push_back(std::move(p));
        }
        m.add(std::move(e));
        AtlasRegionEntry h;
        h.atlas = "_preloader/safe/safe.atlas";
        h.name = "preloader_headphones";
        h.width = h.height = 64;
        h.source = picture({emoji("🎧")});
        m.add(std::move(h));
    }
}

void addTexts(AssetManifest& m) {
    const std::string bundle = "text/game/safe/safe";
    const Text texts[] = {
        {"game_safe_replay", {"Znovu", "Znova", "Nochmal"}, {}},
        {"game_safe_complete", {"Hotovo", "Hotovo", "Fertig"}, {}},
        {"game_safe_help_eye", {"Nápověda", "Nápoveda", "Hilfe"}, {}},
        {"score", {"{0} / {1}", "{0} / {1}", "{0} / {1}"}, {"3", "10"}},
        {"result_score_count", {"Body: {0} z {1}", "Body: {0} z {1}", "Punkte: {0} von {1}"}, {"6", "10"}},
        {"game_safe_instructions_pay_attention", {"Poslouchej!", "Počúvaj!", "Hör zu!"}, {}},
        {"game_safe_score_0", {"Trezor zůstal zamčený.", "Trezor zostal zamknutý.", "Der Tresor blieb zu."}, {}},
        {"game_safe_score_1", {"Skoro!", "Skoro!", "Fast!"}, {}},
        {"game_safe_score_2", {"Dobře!", "Dobre!", "Gut!"}, {}},
        {"game_safe_score_3", {"Trezor je otevřený!", "Trezor je otvorený!", "Der Tresor ist offen!"}, {}},
    };
    for (const Text& t : texts) m.add(TextKeyEntry{bundle, t.key, t.wording, t.arguments});
    const Text preloaderTexts[] = {
        {"game_safe_preloader", {"Co zazní dál?", "Čo zaznie ďalej?", "Was kommt als Nächstes?"}, {}},
        {"game_safe_preloader_bonus", {"Co do řady nepatří?", "Čo do radu nepatrí?", "Was passt nicht?"}, {}},
        {"game_safe_preloader_headphones", {"Nasaď si sluchátka.", "Nasaď si slúchadlá.", "Setz Kopfhörer auf."}, {}},
    };
    for (const Text& t : preloaderTexts) m.add(TextKeyEntry{APPLICATION_TEXT_BUNDLE, t.key, t.wording, t.arguments});
}

}  // namespace

void describe(AssetManifest& m) {
    const std::vector<Region> shared = sharedRegions();
    const std::vector<Region> lights = lightRegions();
    for (const char* d : DIFFICULTIES) addRegions(m, d, shared);
    addRegions(m, "easy", easyRegions());
    addRegions(m, "medium", mediumRegions());
    addRegions(m, "medium", lights);
    addRegions(m, "hard", hardRegions());
    addRegions(m, "hard", lights);
    addRegions(m, "bonus", bonusRegions());
    addSounds(m);
    addPreloader(m);
    addTexts(m);
}

}  // namespace safe_manifest

void describeAssets(manifest::AssetManifest& m) { safe_manifest::describe(m); }

void registerSafeManifests(manifest::ManifestRegistry& registry) { registry.add("safe game", describeAssets); }

}  // namespace velmoria::safe
