/*
 * Declares the functions that the table in Drawings.cpp points to, so that drawShape can reach
 * each of them by its shape's number. They share the signature of kit::Drawing: a cairo context to
 * paint on and a Sheet with the size, palette and value of the layer. drawShape builds that sheet,
 * saves the context, calls one function and restores the context. A function declared here is
 * painted by drawShape only through its row, and a row needs a definition in namespace kit, or the
 * program doesn't link.
 */
#pragma once
// The kit's drawings: one function per shape of manifest::Shape, named after it, in the
// file of the game or screen it belongs to (README.md). Drawings.cpp maps each shape to
// its function.

#include "tools/assetgen/kit/Draw.h"

namespace velmoria::assetgen::kit {

// controls.cpp: the controls and signs of every screen
void panel(cairo_t* cr, const Sheet& sheet);
// The plain, pressed and disabled button are three shapes with a row each, so it is the layer's
// shape that chooses between these functions.
void button(cairo_t* cr, const Sheet& sheet);
void buttonPressed(cairo_t* cr, const Sheet& sheet);
void buttonDisabled(cairo_t* cr, const Sheet& sheet);
// drawShape hands the splits on as they came, and they are optional: a drawing has to test that
// they are there before it reads the bands.
void ninePatch(cairo_t* cr, const Sheet& sheet);
void bar(cairo_t* cr, const Sheet& sheet);
// A shape of its own beside Bar. One call of drawShape runs either bar or barFill, so a bar with
// its filling takes two layers.
void barFill(cairo_t* cr, const Sheet& sheet);
// Not to be confused with framedPicture, another shape's drawing, or with the helper pictureFrame
// in Draw.h, whose longer parameter list keeps it out of the table.
void frame(cairo_t* cr, const Sheet& sheet);
void bubble(cairo_t* cr, const Sheet& sheet);
void dialog(cairo_t* cr, const Sheet& sheet);
void arrow(cairo_t* cr, const Sheet& sheet);
void triangle(cairo_t* cr, const Sheet& sheet);
void heart(cairo_t* cr, const Sheet& sheet);
void star(cairo_t* cr, const Sheet& sheet);
void disc(cairo_t* cr, const Sheet& sheet);
void knob(cairo_t* cr, const Sheet& sheet);
void padlock(cairo_t* cr, const Sheet& sheet);
void check(cairo_t* cr, const Sheet& sheet);
void cross(cairo_t* cr, const Sheet& sheet);
void plus(cairo_t* cr, const Sheet& sheet);
void minus(cairo_t* cr, const Sheet& sheet);
void vignette(cairo_t* cr, const Sheet& sheet);
void ribbon(cairo_t* cr, const Sheet& sheet);
void play(cairo_t* cr, const Sheet& sheet);
// POSIX has a global pause() as well; the namespace keeps the two apart, and the table names this
// one as kit::pause.
void pause(cairo_t* cr, const Sheet& sheet);
// Draws Shape::Switch, so searching for the shape's name alone doesn't lead here. switchKnob does
// carry the name of its shape.
void switchTrack(cairo_t* cr, const Sheet& sheet);
void switchKnob(cairo_t* cr, const Sheet& sheet);
// Draws Shape::Clock, and clockHand below draws Shape::Hand: two layers, each with its own sheet.
void clockFace(cairo_t* cr, const Sheet& sheet);
void clockHand(cairo_t* cr, const Sheet& sheet);
void rays(cairo_t* cr, const Sheet& sheet);
void veil(cairo_t* cr, const Sheet& sheet);
void backdrop(cairo_t* cr, const Sheet& sheet);
void edge(cairo_t* cr, const Sheet& sheet);

// rooms.cpp: indoors
void room(cairo_t* cr, const Sheet& sheet);
void wall(cairo_t* cr, const Sheet& sheet);
// Draws Shape::Floor.
void woodenFloor(cairo_t* cr, const Sheet& sheet);
// In the table this stands between frame and bubble. The sections here go by source file and their
// order is free; only the table has to follow the enum.
void tiles(cairo_t* cr, const Sheet& sheet);
void door(cairo_t* cr, const Sheet& sheet);
void carpet(cairo_t* cr, const Sheet& sheet);
void board(cairo_t* cr, const Sheet& sheet);
void window(cairo_t* cr, const Sheet& sheet);

// street.cpp: the town outside
void sky(cairo_t* cr, const Sheet& sheet);
void street(cairo_t* cr, const Sheet& sheet);
void balcony(cairo_t* cr, const Sheet& sheet);

// createuser.cpp: a new detective's story and form
void paper(cairo_t* cr, const Sheet& sheet);
void newspaper(cairo_t* cr, const Sheet& sheet);
void film(cairo_t* cr, const Sheet& sheet);
void spinner(cairo_t* cr, const Sheet& sheet);
void ink(cairo_t* cr, const Sheet& sheet);
void signature(cairo_t* cr, const Sheet& sheet);

// hall_of_fame.cpp: the hall of fame
void badge(cairo_t* cr, const Sheet& sheet);
void cup(cairo_t* cr, const Sheet& sheet);
void heap(cairo_t* cr, const Sheet& sheet);
void confetti(cairo_t* cr, const Sheet& sheet);
void medal(cairo_t* cr, const Sheet& sheet);
void plaque(cairo_t* cr, const Sheet& sheet);
void calendar(cairo_t* cr, const Sheet& sheet);
void rosette(cairo_t* cr, const Sheet& sheet);
void shelf(cairo_t* cr, const Sheet& sheet);
void shine(cairo_t* cr, const Sheet& sheet);
// One letter away from rays, with the same signature. A mix-up in the table would compile and pass
// the order check, so Shape::Ray and Shape::Rays need a careful look there.
void ray(cairo_t* cr, const Sheet& sheet);

// attention.cpp: the attention game
void terrace(cairo_t* cr, const Sheet& sheet);
void pavement(cairo_t* cr, const Sheet& sheet);
void deck(cairo_t* cr, const Sheet& sheet);
void kicker(cairo_t* cr, const Sheet& sheet);
void cloudSky(cairo_t* cr, const Sheet& sheet);
void halo(cairo_t* cr, const Sheet& sheet);
void mast(cairo_t* cr, const Sheet& sheet);
void pit(cairo_t* cr, const Sheet& sheet);

// on_the_trail.cpp: on the trail
void figureBack(cairo_t* cr, const Sheet& sheet);

// protocol.cpp: the protocol game's laboratory and bonus room
void bottle(cairo_t* cr, const Sheet& sheet);
void flask(cairo_t* cr, const Sheet& sheet);
void powder(cairo_t* cr, const Sheet& sheet);
void burner(cairo_t* cr, const Sheet& sheet);
void shadow(cairo_t* cr, const Sheet& sheet);
void rack(cairo_t* cr, const Sheet& sheet);
void tribalMask(cairo_t* cr, const Sheet& sheet);
void kabukiMask(cairo_t* cr, const Sheet& sheet);
void shellBox(cairo_t* cr, const Sheet& sheet);
void statuette(cairo_t* cr, const Sheet& sheet);

// protocol_toys.cpp: the protocol game's toy room
void pram(cairo_t* cr, const Sheet& sheet);
// Changing the parameters in a definition alone makes a new overload; the table still refers to
// the function declared here, and the link fails.
void spinningTop(cairo_t* cr, const Sheet& sheet);
void slingshot(cairo_t* cr, const Sheet& sheet);
void whistle(cairo_t* cr, const Sheet& sheet);
void inkStamps(cairo_t* cr, const Sheet& sheet);
void doll(cairo_t* cr, const Sheet& sheet);
void pullDuck(cairo_t* cr, const Sheet& sheet);
void woodenHorse(cairo_t* cr, const Sheet& sheet);
void rockingHorse(cairo_t* cr, const Sheet& sheet);
void beachBall(cairo_t* cr, const Sheet& sheet);
void marbleBag(cairo_t* cr, const Sheet& sheet);
void nutcracker(cairo_t* cr, const Sheet& sheet);
void toyBlocks(cairo_t* cr, const Sheet& sheet);

// protocol_salon.cpp: the protocol game's salon
void cuckooClock(cairo_t* cr, const Sheet& sheet);
void potty(cairo_t* cr, const Sheet& sheet);
void figurine(cairo_t* cr, const Sheet& sheet);
void pendulumClock(cairo_t* cr, const Sheet& sheet);
void pearls(cairo_t* cr, const Sheet& sheet);
void portrait(cairo_t* cr, const Sheet& sheet);
void chair(cairo_t* cr, const Sheet& sheet);
void armchair(cairo_t* cr, const Sheet& sheet);
void lamp(cairo_t* cr, const Sheet& sheet);
void jewelBox(cairo_t* cr, const Sheet& sheet);

// memory.cpp: the memory game's things
void kettle(cairo_t* cr, const Sheet& sheet);
// The sheet is a local of drawShape and lives for the one call, so a drawing must not keep a
// pointer or reference to it.
void ladle(cairo_t* cr, const Sheet& sheet);
void vase(cairo_t* cr, const Sheet& sheet);
void rollingPin(cairo_t* cr, const Sheet& sheet);
void posterTube(cairo_t* cr, const Sheet& sheet);
void tapeRoll(cairo_t* cr, const Sheet& sheet);
void postageStamp(cairo_t* cr, const Sheet& sheet);
void plate(cairo_t* cr, const Sheet& sheet);
void framedPicture(cairo_t* cr, const Sheet& sheet);
void certificate(cairo_t* cr, const Sheet& sheet);

// crime_scene.cpp: the crime scene's things
void pillow(cairo_t* cr, const Sheet& sheet);
void shards(cairo_t* cr, const Sheet& sheet);
void planks(cairo_t* cr, const Sheet& sheet);
void tap(cairo_t* cr, const Sheet& sheet);
void marble(cairo_t* cr, const Sheet& sheet);
void rockingChair(cairo_t* cr, const Sheet& sheet);
void gramophone(cairo_t* cr, const Sheet& sheet);
void shovel(cairo_t* cr, const Sheet& sheet);
void howlingDog(cairo_t* cr, const Sheet& sheet);
void rubberDuck(cairo_t* cr, const Sheet& sheet);
void typewriter(cairo_t* cr, const Sheet& sheet);
void dustbin(cairo_t* cr, const Sheet& sheet);
// Moving a drawing to another source file changes no row, as long as its definition stays in this
// namespace; only the section it is listed under should move with it.
void gravelWalk(cairo_t* cr, const Sheet& sheet);
void kennel(cairo_t* cr, const Sheet& sheet);
void gardenGate(cairo_t* cr, const Sheet& sheet);
void inkwell(cairo_t* cr, const Sheet& sheet);
void musicBox(cairo_t* cr, const Sheet& sheet);
void blackbird(cairo_t* cr, const Sheet& sheet);

// kidnapping.cpp: the kidnapping game
void signboard(cairo_t* cr, const Sheet& sheet);

// safe.cpp: the safe game
void tweezers(cairo_t* cr, const Sheet& sheet);

// in_the_darkness.cpp: the dark house
void detectiveFromAbove(cairo_t* cr, const Sheet& sheet);

}  // namespace velmoria::assetgen::kit
