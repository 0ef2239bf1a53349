#pragma once
// Where a region's or texture's picture comes from: layers painted in order over a
// cleared picture. A layer is an outside picture (a colour emoji by code point, an SVG
// or PNG of a Debian package) or a drawing of the generator's kit. Pictures that must
// agree with code data keep their Painter instead.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmoria::manifest {

// A box in fractions of the picture, y downwards.
struct Box {
    float x = 0, y = 0, w = 1, h = 1;
    bool operator==(const Box&) const = default;
};

enum class Fit {
    Contain,  // the whole source inside the box, its proportions kept
    Cover,    // the box filled, the source's overflow cut
    Stretch,  // the source stretched to the box
};

struct Placement {
    Box box;                             // where the layer goes
    Fit fit = Fit::Contain;
    float margin = 0;                    // fraction of the box's shorter side left free on every side
    float anchorX = 0.5f, anchorY = 0.5f;  // where a contained source sits in what is left
    bool operator==(const Placement&) const = default;
};

// The kit's drawings. Every drawing uses the layer's palette; `value` is the shape's own
// number where it has one (a rank, a direction in quarter turns, a filled fraction).
enum class Shape {
    Panel,           // rounded panel with a rim
    Button,          // raised rounded button
    ButtonPressed,   // the same, pushed in
    ButtonDisabled,  // the same, greyed
    NinePatch,       // rounded rim inside the fixed bands, a flat middle; value 1 pressed, 2 glowing
    Bar,             // a bar's empty trough
    BarFill,         // a bar's filled part
    Frame,           // a picture frame around a transparent middle
    Tiles,           // a tiled floor
    Bubble,          // a speech bubble with its tail at the bottom left
    Dialog,          // a paper dialog card
    Badge,           // a rank badge: value = rank 0..11 (0: none)
    Arrow,           // value = quarter turns from pointing right
    Triangle,        // a small solid triangle, value = quarter turns from pointing right
    Heart,           // value 1: broken
    Star,            // value 1: empty
    Disc,            // a round button face; value 1 pressed
    Room,            // back wall, floor and skirting
    Wall,            // plastered wall with panels
    Floor,           // wooden planks
    Sky,             // a sky over roofs: value 1 winter, 2 night
    Street,          // houses along a street; value 1..4: that tile, from the left, of one street four tiles long
    Balcony,         // a balcony railing
    Door,            // a wooden door: value 1 open
    Carpet,          // a red carpet in perspective
    Board,           // a wooden board with a frame
    Paper,           // a sheet of paper with lines
    Newspaper,       // a newspaper page: value = how far it is unfolded, 0..1
    Cup,             // a trophy cup: value 0 bronze, 1 silver, 2 gold, 3 empty outline
    Heap,            // a heap of cups: value = how many
    Knob,            // a round rotary knob with its mark
    Padlock,         // a lock: value 1 open
    Check,           // a tick
    Cross,           // a cross
    Plus,            // a plus sign
    Minus,           // a minus sign
    Film,            // a strip of film (holes along the edges)
    Vignette,        // dark edges, clear middle
    Ribbon,          // a banner ribbon
    Spinner,         // a ring of dots
    Play,            // a play sign
    Pause,           // a pause sign
    Switch,          // a switch's track
    SwitchKnob,      // a switch's knob: value 0 left, 1 centre, 2 right
    Clock,           // a clock face without hands
    Hand,            // a clock hand
    Window,          // a window with its frame, value 1 lit
    Confetti,        // scattered bright dots
    Rays,            // light rays from the middle
    Ink,             // an ink blot
    Signature,       // a signature line
    Veil,            // a flat wash of the palette's light colour (a blurred, faded look)
    Backdrop,        // a panel's body: a soft vertical light with faint diagonal stripes
    Edge,            // a strip whose rows are all alike (it tiles downwards): rim, light, rim
    // --- attention game: the scenery tiles repeat seamlessly across their width ---
    Terrace,   // a street of town houses, a hazy row behind
    Pavement,  // hedge and railings, pavement, kerb and road; value = the walking line's depth, 0..1
    Deck,      // a raised walkway with steps at both ends: value 0 wooden, 1 a stone bridge over water
    Kicker,    // a wooden ramp rising to the right, arrows up its slope
    CloudSky,  // a sky with clouds at three depths; value 1 hazy roofs along the bottom
    Halo,      // a marking behind an object: value 0 a gold glow (evidence), 1 a red warning ring
    Mast,      // what a tall obstacle stands on: value 0 a brick chimney, 1 a tree trunk, 2 a striped pole
    Pit,       // a hole broken into the road
    // --- end of attention game ---
    // --- hall of fame ---
    Medal,     // a medal on a neck ribbon (the palette's base, striped with its accent): value 0 bronze, 1 silver, 2 gold
    Plaque,    // a wooden shield plaque (the palette's base) with a round plate: value the rim's metal as the medal
    Calendar,  // a calendar page of eight days: value = how many are ticked, from the first
    Rosette,   // a pleated ribbon rosette (the palette's base) with a metal middle: value the metal as the medal
    Shelf,     // a small wooden wall shelf on two brackets
    Shine,     // rays of the palette's accent in an oval, fading outwards: value = their turn in radians
    Ray,       // one ray of light in the palette's light colour, from the bottom middle up, fading upwards
    // --- end of hall of fame ---
    // On the trail:
    FigureBack,      // a figure's head and shoulders seen from behind: value 0 the detective, 1 the thief
    // protocol
    Bottle,   // a glass bottle full of a liquid in the palette's accent colour
    Flask,    // an empty glass flask: value 0 round, 1 oblong
    Powder,   // a glass jar holding a heap of powder in the palette's accent colour
    Burner,   // a spirit burner: value 1 lit (a flame at its wick), 0 put out
    Shadow,   // a flat oval filling its box in the palette's dark colour (a shadow on the floor)
    Rack,     // a wooden stand (a bar on two legs over a foot) that holds tubes or a book
    // protocol toys
    Pram,         // a pram from the side: a hooded body on four wheels, a handle at the back
    SpinningTop,  // a striped wooden whipping top on its point, a little whip beside it
    Slingshot,    // a wooden Y fork with its rubber band and pouch
    Whistle,      // a referee's metal whistle on a cord
    InkStamps,    // two rubber stamps (a handle on a block) beside an ink pad
    CuckooClock,  // a little wooden house: roof, clock face, the bird at a door above, cone weights on chains
    // --- end of protocol toys ---
    // --- things of the rooms, which no pictograph shows ---
    Pillow,         // a plump pillow with its corners and a seam: value 0 white, 1 of the palette's base
    Tweezers,       // metal tweezers, their tips at the bottom left: value 0 open .. 1 closed
    Shards,         // pieces of a broken glass scattered on the floor
    Planks,         // floorboards in perspective, their nails, a worn board
    TribalMask,     // a long carved wooden mask: slit eyes, a long nose, painted stripes
    Doll,           // value 0 a rag doll (button eyes, yarn hair, patches), 1 a small doll in a dress, 2 a big doll in a gown and bonnet
    Potty,          // a porcelain chamber pot with its handle and a blue band
    Figurine,       // a porcelain lady in a wide skirt on a round foot
    Kettle,         // a stove kettle: spout, arched handle, lid knob; its body in the palette's base
    Tap,            // a water tap from the wall, a drop falling
    Marble,         // a glass marble with a twist of the palette's accent
    RockingChair,   // a wooden chair on curved rockers
    Ladle,          // a deep round ladle on a long handle
    Vase,           // an empty vase in the palette's base with a band of its accent: value its form 0..2;
                    // 3 a white porcelain vase painted with flowers in the palette's base; 4 a clear
                    // glass vase of three tulips
    RollingPin,     // a wooden rolling pin lying aslant
    PosterTube,     // a cardboard tube for papers in the palette's base, capped at both ends
    TapeRoll,       // a roll of grey cloth tape, its end hanging down
    PullDuck,       // a wooden duck on wheels with its pull string
    PendulumClock,  // a tall wooden clock: a face at the top, the pendulum swinging behind glass
    WoodenHorse,    // a wooden toy horse on a wheeled board
    PostageStamp,   // a postage stamp: a perforated edge round a little picture and its value
    Gramophone,     // a wooden box with its record and tone arm, a brass horn flaring up from it
    Pearls,         // a string of pearls hanging in a loop, its clasp at the top
    Plate,          // a plate: value 0 from the front, a painted rim of dots and a flower; 1 a
                    // scalloped edge round a plain middle; 2 lying aslant, a wavy line on its rim
    Shovel,         // a spade standing upright in a heap of earth, its D-grip at the top
    HowlingDog,     // a dog sitting under the moon at night, its head raised and muzzle up
    BeachBall,      // a ball of bright coloured segments
    RubberDuck,     // a yellow rubber bath duck on a little water
    RockingHorse,   // a dappled toy horse on curved rockers
    Typewriter,     // a typewriter from the front: a sheet in its roller, round keys in rows
    Dustbin,        // a metal dustbin, its lid lifted off and held aslant above it
    GravelWalk,     // two walking shoes on a gravel path, seen from the side
    Kennel,         // a dog's kennel, its chain running from the wall to an empty collar
    MarbleBag,      // a net bag of glass marbles tied with a cord, two rolled out in front
    KabukiMask,     // a kabuki mask: a white face with bold black brows and red lines
    GardenGate,     // a picket gate in the palette's base, swung a little open between stone posts
    Portrait,       // a painting in a gilt frame: a lady in a red dress holding a panda
    Chair,          // a plain wooden chair: a back of spindles, a seat, four legs
    Armchair,       // an upholstered armchair in the palette's base: a tufted back, rolled arms
    ShellBox,       // an open wooden box full of sea shells: a scallop, a snail shell, a cone
    Nutcracker,     // a wooden nutcracker soldier on its foot: tall hat, white beard, a lever jaw
    Inkwell,        // a squat glass inkwell of dark ink, a feather quill standing in it
    Lamp,           // a lamp with a glowing cloth shade: value 0 a standing lamp, 1 a small table lamp
                    // (its body in the palette's base)
    ToyBlocks,      // three wooden toy blocks, their faces painted with a circle, a triangle, a star
    JewelBox,       // a jewellery box: a little chest, its lid open, stones, a ring, pearls over its front
    MusicBox,       // a music box: a wooden box, its lid open, the brass drum and comb, a winding handle
    Statuette,      // an animal cast in one material on its plinth: value 0 an elephant, 1 a giraffe, 2 a lion
    FramedPicture,  // a landscape picture in its frame: value 0 a river valley in walnut, 1 a rainbow in white
    Certificate,    // a framed certificate: a cream sheet with writing, a signature and a red seal on ribbons
    Blackbird,      // a blackbird singing on a twig, its orange beak open, notes rising
    Signboard,      // a house's sign board: value 0 the post's (a post horn on yellow), 1 the school's (a bell)
    // --- end of things of the rooms ---
    // the dark house
    DetectiveFromAbove,  // the detective seen from above, heading up: hat, shoulders, the glass held out ahead
};
inline constexpr Shape LAST_SHAPE = Shape::DetectiveFromAbove;

struct Palette {
    uint32_t base = 0x8d6e63ff;    // the main fill (RGBA8888)
    uint32_t dark = 0x4e342eff;    // rims and lines
    uint32_t light = 0xd7ccc8ff;   // highlights and paper
    uint32_t accent = 0xffb300ff;  // what stands out
    bool operator==(const Palette&) const = default;
};

struct Layer {
    enum class Kind { Emoji, File, Drawing };
    Kind kind = Kind::Drawing;
    std::string emoji;    // the code point sequence in UTF-8
    std::string file;     // an absolute path under /usr/share
    std::string package;  // the Debian package of the file
    Shape shape = Shape::Panel;
    Palette palette;
    float value = 0;
    uint32_t tint = 0;  // RGBA; non-zero: the layer's colours multiplied by it
    bool grey = false;  // desaturated (a disabled state)
    float opacity = 1;
    float rotation = 0;  // degrees, clockwise
    bool mirror = false;
    Box crop;  // the part of an outside picture used
    Placement place;
};

// A hard edge made after the layers, for pictures whose alpha the game reads (the
// outline shader draws the dark pixels next to transparency): alpha at or above the
// threshold becomes opaque, the rest clear; a band of `band` pixels in the band colour
// and then `rim` pixels in the rim colour go round the opaque shape, following it (the
// rim's pixels are the outermost ones, within `rim` of the clear ones or the border);
// with a band, clear holes inside it no larger than the band's reach are filled.
struct CleanEdge {
    float threshold = 0;  // 0: the layers' alpha stays as it is
    int32_t rim = 0;
    uint32_t rimColour = 0x202020ffu;
    int32_t band = 0;
    uint32_t bandColour = 0xffffffffu;
    bool operator==(const CleanEdge&) const = default;
};

struct PictureSource {
    std::vector<Layer> layers;
    CleanEdge edge{};
    bool empty() const { return layers.empty(); }
};

// --- builders ---

inline Placement at(float x, float y, float w, float h, float margin = 0) {
    Placement p;
    p.box = {x, y, w, h};
    p.margin = margin;
    return p;
}

inline Layer emoji(std::string utf8, Placement place = at(0, 0, 1, 1, 0.06f)) {
    Layer l;
    l.kind = Layer::Kind::Emoji;
    l.emoji = std::move(utf8);
    l.place = place;
    return l;
}

inline Layer clipart(std::string relative, Placement place = at(0, 0, 1, 1, 0.04f)) {
    Layer l;
    l.kind = Layer::Kind::File;
    l.file = "/usr/share/openclipart/svg/" + relative;
    l.package = "openclipart-svg";
    l.place = place;
    return l;
}

inline Layer draw(Shape shape, Palette palette, float value = 0, Placement place = {}) {
    Layer l;
    l.kind = Layer::Kind::Drawing;
    l.shape = shape;
    l.palette = palette;
    l.value = value;
    l.place = place;
    return l;
}

inline Layer tinted(Layer l, uint32_t tint) {
    l.tint = tint;
    return l;
}

inline Layer greyed(Layer l) {
    l.grey = true;
    return l;
}

inline Layer rotated(Layer l, float degrees) {
    l.rotation = degrees;
    return l;
}

inline Layer mirrored(Layer l) {
    l.mirror = true;
    return l;
}

inline Layer faded(Layer l, float opacity) {
    l.opacity = opacity;
    return l;
}

inline PictureSource picture(std::initializer_list<Layer> layers) { return PictureSource{layers, {}}; }

// The picture with a hard, rimmed edge (see CleanEdge).
inline PictureSource cleanEdged(PictureSource source, float threshold = 0.5f, int32_t rim = 2,
                                uint32_t rimColour = 0x202020ffu, int32_t band = 0, uint32_t bandColour = 0xffffffffu) {
    source.edge = {threshold, rim, rimColour, band, bandColour};
    return source;
}

// A drawn thing of the rooms by the name the games' object tables use for it; `colour`
// (non-zero) is its body's colour where it has one (a kettle, a vase, a tube).
inline Layer kitThing(std::string_view name, Placement place, uint32_t colour = 0) {
    struct Named {
        std::string_view name;
        Shape shape;
        float value;
        uint32_t base;
    };
    static constexpr Named THINGS[] = {
        {"pillow", Shape::Pillow, 0, 0},           {"tweezers", Shape::Tweezers, 0, 0},
        {"shards", Shape::Shards, 0, 0},           {"planks", Shape::Planks, 0, 0},
        {"mask", Shape::TribalMask, 0, 0},         {"rag_doll", Shape::Doll, 0, 0},
        {"small_doll", Shape::Doll, 1, 0},         {"potty", Shape::Potty, 0, 0},
        {"big_doll", Shape::Doll, 2, 0},           {"rose_pillow", Shape::Pillow, 1, 0xd9607affu},
        {"figurine", Shape::Figurine, 0, 0},       {"kettle", Shape::Kettle, 0, 0x4a78c8ffu},
        {"tap", Shape::Tap, 0, 0},                 {"marble", Shape::Marble, 0, 0},
        {"rocking_chair", Shape::RockingChair, 0, 0}, {"ladle", Shape::Ladle, 0, 0},
        {"vase", Shape::Vase, 0, 0x3d6fc0ffu},     {"vase_slim", Shape::Vase, 1, 0xc0392bffu},
        {"vase_round", Shape::Vase, 2, 0x35a83affu}, {"rolling_pin", Shape::RollingPin, 0, 0},
        {"tube", Shape::PosterTube, 0, 0xc8955affu}, {"tape", Shape::TapeRoll, 0, 0},
        {"pull_duck", Shape::PullDuck, 0, 0},      {"pendulum_clock", Shape::PendulumClock, 0, 0},
        {"wooden_horse", Shape::WoodenHorse, 0, 0}, {"postage_stamp", Shape::PostageStamp, 0, 0},
        {"gramophone", Shape::Gramophone, 0, 0},   {"cuckoo_clock", Shape::CuckooClock, 0, 0},
        {"pearls", Shape::Pearls, 0, 0},           {"plate", Shape::Plate, 0, 0x2f5fb8ffu},
        {"shovel", Shape::Shovel, 0, 0},           {"howling_dog", Shape::HowlingDog, 0, 0},
        {"beach_ball", Shape::BeachBall, 0, 0},    {"rubber_duck", Shape::RubberDuck, 0, 0},
        {"rocking_horse", Shape::RockingHorse, 0, 0}, {"typewriter", Shape::Typewriter, 0, 0},
        {"plate_scalloped", Shape::Plate, 1, 0xc0392bffu}, {"plate_aslant", Shape::Plate, 2, 0x3a9a48ffu},
        {"vase_porcelain", Shape::Vase, 3, 0x2f5fb8ffu}, {"dustbin", Shape::Dustbin, 0, 0},
        {"gravel_walk", Shape::GravelWalk, 0, 0},  {"kennel", Shape::Kennel, 0, 0},
        {"marble_bag", Shape::MarbleBag, 0, 0},    {"kabuki_mask", Shape::KabukiMask, 0, 0},
        {"portrait", Shape::Portrait, 0, 0},       {"chair", Shape::Chair, 0, 0},
        {"armchair", Shape::Armchair, 0, 0x3d7a6affu}, {"shell_box", Shape::ShellBox, 0, 0},
        {"nutcracker", Shape::Nutcracker, 0, 0},   {"inkwell", Shape::Inkwell, 0, 0},
        {"standing_lamp", Shape::Lamp, 0, 0},      {"table_lamp", Shape::Lamp, 1, 0x2f8f9affu},
        {"toy_blocks", Shape::ToyBlocks, 0, 0},    {"jewel_box", Shape::JewelBox, 0, 0},
        {"music_box", Shape::MusicBox, 0, 0},
        {"elephant_statuette", Shape::Statuette, 0, 0x6fae94ffu}, {"giraffe_statuette", Shape::Statuette, 1, 0xc08a52ffu},
        {"lion_statuette", Shape::Statuette, 2, 0xc9a03cffu}, {"glass_vase", Shape::Vase, 4, 0},
        {"framed_valley", Shape::FramedPicture, 0, 0}, {"framed_rainbow", Shape::FramedPicture, 1, 0},
        {"certificate", Shape::Certificate, 0, 0}, {"blackbird", Shape::Blackbird, 0, 0},
        {"post_sign", Shape::Signboard, 0, 0}, {"school_sign", Shape::Signboard, 1, 0},
    };
    for (const Named& t : THINGS)
        if (t.name == name) {
            Palette p{t.base ? t.base : 0x8a5a2effu, 0x1e2a33ffu, 0xf4f4f4ffu, 0xf0a020ffu};
            if (colour) p.base = colour;
            return draw(t.shape, p, t.value, place);
        }
    throw std::logic_error("no drawn thing " + std::string(name));
}

// A layer by the name an object table gives it: "kit:<thing>" a drawn thing (above),
// "clipart:<file>" an Open Clip Art drawing, else a pictograph.
inline Layer named(std::string_view what, Placement place, uint32_t colour = 0) {
    constexpr std::string_view kit = "kit:", clip = "clipart:";
    if (what.starts_with(kit)) return kitThing(what.substr(kit.size()), place, colour);
    if (what.starts_with(clip)) return clipart(std::string(what.substr(clip.size())), place);
    return emoji(std::string(what), place);
}

// One style across the game: the screens' palettes.
namespace palettes {
inline constexpr Palette MENU{0x3f6fb5ff, 0x1d355cff, 0xe3eefaff, 0xffc533ff};
inline constexpr Palette WOOD{0x9a6a3fff, 0x4a2f19ff, 0xe8d2b0ff, 0xf0b030ff};
// Where dark text lies on the menu's body or the wood (a desk, a board): light enough for
// it to read at 4.5:1 over the seams too.
inline constexpr Palette MENU_PALE{0x9cc2eeff, 0x5d86bcff, 0xeef5fcff, 0xffc533ff};
inline constexpr Palette WOOD_PALE{0xd9b48aff, 0xa57c52ff, 0xf4e6d0ff, 0xf0b030ff};
inline constexpr Palette PAPER{0xf3ead2ff, 0x6b5a44ff, 0xfffaf0ff, 0xc0392bff};
inline constexpr Palette GREEN{0x4caf50ff, 0x1f5e22ff, 0xd9f2d9ff, 0xffeb3bff};
inline constexpr Palette RED{0xd9473bff, 0x6e1a14ff, 0xf9d6d2ff, 0xffd54fff};
inline constexpr Palette BLUE{0x3d8fd6ff, 0x184a78ff, 0xd8ebfaff, 0xffd54fff};
inline constexpr Palette GREY{0xa7a7a7ff, 0x555555ff, 0xe6e6e6ff, 0xc8c8c8ff};
inline constexpr Palette GOLD{0xf2b705ff, 0x7a5600ff, 0xfff1b8ff, 0xffffffff};
inline constexpr Palette NIGHT{0x24365eff, 0x0e1730ff, 0xf6e7a0ff, 0xffd54fff};
inline constexpr Palette STREET{0xc98f5aff, 0x4b3a2eff, 0xf2e1c6ff, 0x6fa8dcff};
inline constexpr Palette OFFICE{0x7b5b3eff, 0x3b2a1cff, 0xe9dcc3ff, 0xd8a23aff};
inline constexpr Palette HALL{0x7a2e2eff, 0x3a1414ff, 0xf0d9a8ff, 0xf2b705ff};
inline constexpr Palette STATS{0x5b8db8ff, 0x22405eff, 0xf7f3e8ff, 0xe67e22ff};
inline constexpr Palette BOOK{0x6d8b4aff, 0x2f3f1fff, 0xf6f0dcff, 0xd35400ff};
}  // namespace palettes

}  // namespace velmoria::manifest
