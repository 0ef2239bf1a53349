// The table from the manifests' shapes to the kit's drawings, and drawShape, which draws
// one layer through it.
#include "tools/assetgen/PictureRender.h"
#include "tools/assetgen/kit/Drawings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace velmoria::assetgen {

namespace {

using manifest::Shape;

// One row of the table. The row's position is what finds it: drawShape and shapeName index by the
// shape's number and never search, so the shape field serves only the compile-time check of the
// order.
struct KitDrawing {
    Shape shape;
    // A string literal, so the pointer that shapeName hands out stays valid for the whole run and
    // must not be freed. The order check doesn't compare it with the shape; a wrong name here
    // would still compile.
    const char* name;  // the shape's name
    // Called through the pointer with the context and the sheet. The functions share one
    // signature, so two swapped entries compile as well, and each shape would then be painted as
    // the other.
    kit::Drawing draw;
};

// In the order of manifest::Shape.
constexpr KitDrawing KIT_DRAWINGS[] = {
    {Shape::Panel, "Panel", kit::panel},
    {Shape::Button, "Button", kit::button},
    {Shape::ButtonPressed, "ButtonPressed", kit::buttonPressed},
    {Shape::ButtonDisabled, "ButtonDisabled", kit::buttonDisabled},
    {Shape::NinePatch, "NinePatch", kit::ninePatch},
    {Shape::Bar, "Bar", kit::bar},
    {Shape::BarFill, "BarFill", kit::barFill},
    {Shape::Frame, "Frame", kit::frame},
    {Shape::Tiles, "Tiles", kit::tiles},
    {Shape::Bubble, "Bubble", kit::bubble},
    {Shape::Dialog, "Dialog", kit::dialog},
    {Shape::Badge, "Badge", kit::badge},
    {Shape::Arrow, "Arrow", kit::arrow},
    {Shape::Triangle, "Triangle", kit::triangle},
    {Shape::Heart, "Heart", kit::heart},
    {Shape::Star, "Star", kit::star},
    {Shape::Disc, "Disc", kit::disc},
    {Shape::Room, "Room", kit::room},
    {Shape::Wall, "Wall", kit::wall},
    {Shape::Floor, "Floor", kit::woodenFloor},
    {Shape::Sky, "Sky", kit::sky},
    {Shape::Street, "Street", kit::street},
    {Shape::Balcony, "Balcony", kit::balcony},
    {Shape::Door, "Door", kit::door},
    {Shape::Carpet, "Carpet", kit::carpet},
    {Shape::Board, "Board", kit::board},
    {Shape::Paper, "Paper", kit::paper},
    {Shape::Newspaper, "Newspaper", kit::newspaper},
    {Shape::Cup, "Cup", kit::cup},
    {Shape::Heap, "Heap", kit::heap},
    {Shape::Knob, "Knob", kit::knob},
    {Shape::Padlock, "Padlock", kit::padlock},
    {Shape::Check, "Check", kit::check},
    {Shape::Cross, "Cross", kit::cross},
    {Shape::Plus, "Plus", kit::plus},
    {Shape::Minus, "Minus", kit::minus},
    {Shape::Film, "Film", kit::film},
    {Shape::Vignette, "Vignette", kit::vignette},
    {Shape::Ribbon, "Ribbon", kit::ribbon},
    {Shape::Spinner, "Spinner", kit::spinner},
    {Shape::Play, "Play", kit::play},
    {Shape::Pause, "Pause", kit::pause},
    {Shape::Switch, "Switch", kit::switchTrack},
    {Shape::SwitchKnob, "SwitchKnob", kit::switchKnob},
    {Shape::Clock, "Clock", kit::clockFace},
    {Shape::Hand, "Hand", kit::clockHand},
    {Shape::Window, "Window", kit::window},
    {Shape::Confetti, "Confetti", kit::confetti},
    {Shape::Rays, "Rays", kit::rays},
    {Shape::Ink, "Ink", kit::ink},
    {Shape::Signature, "Signature", kit::signature},
    {Shape::Veil, "Veil", kit::veil},
    {Shape::Backdrop, "Backdrop", kit::backdrop},
    {Shape::Edge, "Edge", kit::edge},
    {Shape::Terrace, "Terrace", kit::terrace},
    {Shape::Pavement, "Pavement", kit::pavement},
    {Shape::Deck, "Deck", kit::deck},
    {Shape::Kicker, "Kicker", kit::kicker},
    {Shape::CloudSky, "CloudSky", kit::cloudSky},
    {Shape::Halo, "Halo", kit::halo},
    {Shape::Mast, "Mast", kit::mast},
    {Shape::Pit, "Pit", kit::pit},
    {Shape::Medal, "Medal", kit::medal},
    {Shape::Plaque, "Plaque", kit::plaque},
    {Shape::Calendar, "Calendar", kit::calendar},
    {Shape::Rosette, "Rosette", kit::rosette},
    {Shape::Shelf, "Shelf", kit::shelf},
    {Shape::Shine, "Shine", kit::shine},
    {Shape::Ray, "Ray", kit::ray},
    {Shape::FigureBack, "FigureBack", kit::figureBack},
    {Shape::Bottle, "Bottle", kit::bottle},
    {Shape::Flask, "Flask", kit::flask},
    {Shape::Powder, "Powder", kit::powder},
    {Shape::Burner, "Burner", kit::burner},
    {Shape::Shadow, "Shadow", kit::shadow},
    {Shape::Rack, "Rack", kit::rack},
    {Shape::Pram, "Pram", kit::pram},
    {Shape::SpinningTop, "SpinningTop", kit::spinningTop},
    {Shape::Slingshot, "Slingshot", kit::slingshot},
    {Shape::Whistle, "Whistle", kit::whistle},
    {Shape::InkStamps, "InkStamps", kit::inkStamps},
    {Shape::CuckooClock, "CuckooClock", kit::cuckooClock},
    {Shape::Pillow, "Pillow", kit::pillow},
    {Shape::Tweezers, "Tweezers", kit::tweezers},
    {Shape::Shards, "Shards", kit::shards},
    {Shape::Planks, "Planks", kit::planks},
    {Shape::TribalMask, "TribalMask", kit::tribalMask},
    {Shape::Doll, "Doll", kit::doll},
    {Shape::Potty, "Potty", kit::potty},
    {Shape::Figurine, "Figurine", kit::figurine},
    {Shape::Kettle, "Kettle", kit::kettle},
    {Shape::Tap, "Tap", kit::tap},
    {Shape::Marble, "Marble", kit::marble},
    {Shape::RockingChair, "RockingChair", kit::rockingChair},
    {Shape::Ladle, "Ladle", kit::ladle},
    {Shape::Vase, "Vase", kit::vase},
    {Shape::RollingPin, "RollingPin", kit::rollingPin},
    {Shape::PosterTube, "PosterTube", kit::posterTube},
    {Shape::TapeRoll, "TapeRoll", kit::tapeRoll},
    {Shape::PullDuck, "PullDuck", kit::pullDuck},
    {Shape::PendulumClock, "PendulumClock", kit::pendulumClock},
    {Shape::WoodenHorse, "WoodenHorse", kit::woodenHorse},
    {Shape::PostageStamp, "PostageStamp", kit::postageStamp},
    {Shape::Gramophone, "Gramophone", kit::gramophone},
    {Shape::Pearls, "Pearls", kit::pearls},
    {Shape::Plate, "Plate", kit::plate},
    {Shape::Shovel, "Shovel", kit::shovel},
    {Shape::HowlingDog, "HowlingDog", kit::howlingDog},
    {Shape::BeachBall, "BeachBall", kit::beachBall},
    {Shape::RubberDuck, "RubberDuck", kit::rubberDuck},
    {Shape::RockingHorse, "RockingHorse", kit::rockingHorse},
    {Shape::Typewriter, "Typewriter", kit::typewriter},
    {Shape::Dustbin, "Dustbin", kit::dustbin},
    {Shape::GravelWalk, "GravelWalk", kit::gravelWalk},
    {Shape::Kennel, "Kennel", kit::kennel},
    {Shape::MarbleBag, "MarbleBag", kit::marbleBag},
    {Shape::KabukiMask, "KabukiMask", kit::kabukiMask},
    {Shape::GardenGate, "GardenGate", kit::gardenGate},
    {Shape::Portrait, "Portrait", kit::portrait},
    {Shape::Chair, "Chair", kit::chair},
    {Shape::Armchair, "Armchair", kit::armchair},
    {Shape::ShellBox, "ShellBox", kit::shellBox},
    {Shape::Nutcracker, "Nutcracker", kit::nutcracker},
    {Shape::Inkwell, "Inkwell", kit::inkwell},
    {Shape::Lamp, "Lamp", kit::lamp},
    {Shape::ToyBlocks, "ToyBlocks", kit::toyBlocks},
    {Shape::JewelBox, "JewelBox", kit::jewelBox},
    {Shape::MusicBox, "MusicBox", kit::musicBox},
    {Shape::Statuette, "Statuette", kit::statuette},
    {Shape::FramedPicture, "FramedPicture", kit::framedPicture},
    {Shape::Certificate, "Certificate", kit::certificate},
    {Shape::Blackbird, "Blackbird", kit::blackbird},
    {Shape::Signboard, "Signboard", kit::signboard},
    {Shape::DetectiveFromAbove, "DetectiveFromAbove", kit::detectiveFromAbove},
};

// Tells at compile time whether a shape's number is also its row's index. Say a new shape goes
// into the enum between NinePatch and Bar without a row: Bar's number rises from 5 to 6, its row
// is still at index 5, and the result is false.
constexpr bool kitDrawingsInShapeOrder() {
    for (size_t i = 0; i < std::size(KIT_DRAWINGS); ++i)
        if (static_cast<size_t>(KIT_DRAWINGS[i].shape) != i) return false;
    // The loop can't notice a shape added at the end of the enum, since the existing rows still
    // match. The count does, provided LAST_SHAPE names the new last one: a last number of 9 asks
    // for ten rows.
    return std::size(KIT_DRAWINGS) == static_cast<size_t>(manifest::LAST_SHAPE) + 1;
}
// The two lookups below have no bounds check and rely on this: with it, a shape from the enum's
// first to LAST_SHAPE has a row at its own number. A number cast to Shape from elsewhere must be
// checked before it gets there.
static_assert(kitDrawingsInShapeOrder(), "one row per shape, in the order of manifest::Shape");

}  // namespace

// Builds the sheet for one layer, looks up the drawing by the layer's shape and runs it at the
// origin the context has now. Placing the picture is therefore the caller's work, by a translation
// set before the call. The function returns nothing; cairo keeps a failure in the context's
// status.
void drawShape(cairo_t* cr, const manifest::Layer& layer, double w, double h, const std::optional<manifest::Insets>& splits) {
    const double v = layer.value;
    // Filled by position, so the values must follow the order of Sheet's fields; lw and s are both
    // doubles, and swapping them would compile. A 200 by 100 picture gets lw 4.5 and s 100. Halves
    // of the value round away from zero: 2.5 gives iv 3, -2.5 gives -3. The layer, its palette and
    // the splits are held by reference and must outlive the call.
    const kit::Sheet sheet{layer, layer.palette, w, h, kit::lineWidth(w, h), std::min(w, h), v,
                           static_cast<int>(std::lround(v)), splits};
    // Lets a drawing change the source, line width, caps, clip or matrix without passing them on
    // to the next layer. The current path isn't part of the saved state, so a drawing has to fill,
    // stroke or clear its own.
    cairo_save(cr);
    KIT_DRAWINGS[static_cast<size_t>(layer.shape)].draw(cr, sheet);
    cairo_restore(cr);
}

// Reads the name from the same row that draws the shape. It is the shape's name, not the
// function's: Shape::Floor gives "Floor", though woodenFloor paints it.
const char* shapeName(manifest::Shape shape) { return KIT_DRAWINGS[static_cast<size_t>(shape)].name; }

}  // namespace velmoria::assetgen
