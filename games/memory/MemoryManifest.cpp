#include "games/memory/MemoryModule.h"

// The game's names and tables come from their own headers, not from the game's screen
// (MemoryGame.h brings the whole game framework: most of this file's compile time).
#include "games/memory/MemoryNames.h"
#include "games/memory/model/CardNumbers.h"
#include "games/memory/model/GameObjects.h"
#include "games/memory/model/Positions.h"

#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"

namespace velmoria::games::memory {

// The file's own namespace: its using-directive reaches no other source of a unity batch.
namespace memory_manifest {

namespace {

using namespace velmoria::manifest;

const std::string BASE = "game/memory/";
// The room covers the scene's outer square: 1000 units wide, from 257 below the inner
// bottom (where the spots are measured from) to 743 above it.
constexpr float ROOM_UNITS = 1000, ROOM_BELOW = 257;
// Raised spots get a shelf under them; lower ones stand on the floor.
constexpr int32_t FLOOR_SPOT_MAX_Y = 50;

// An object's side by the kind of spot it takes: large enough to be told apart at a
// glance, small enough that neighbouring spots of a room hardly cover each other.
int32_t objectSize(const PositionPlacement& placement) {
    if (&placement == &PositionPlacement::BIG_OBJECT) return 92;
    if (&placement == &PositionPlacement::LEFT_WALL || &placement == &PositionPlacement::RIGHT_WALL) return 80;
    if (&placement == &PositionPlacement::SPECIAL || &placement == &PositionPlacement::ON_THE_SHELF) return 56;
    if (&placement == &PositionPlacement::FIXED) return 64;
    return 60;
}

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            PictureSource source, bool opaque = false, Painter painter = nullptr) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.opaque = opaque;
    e.source = std::move(source);
    e.painter = std::move(painter);
    m.add(std::move(e));
}

// What each object shows, by its row: a pictograph, a drawn thing ("kit:") or an Open
// Clip Art file ("clipart:"), and for look-alike rows of one kind a tint (a drawn
// thing's colour), a turn or a second picture, so that no two objects of a room look
// alike; a vase's second picture is the flowers standing in it.
struct Look {
    const char* row;
    const char* main;
    uint32_t tint = 0;
    float turn = 0;
    const char* extra = nullptr;
};
const Look LOOKS[] = {
    {"BASKET", "🧺"}, {"BOWL", "🥣"}, {"CAN", "🥫"}, {"CAN2", "clipart:food/beverages/pop_can.svg"}, {"CLOCK", "🕰"}, {"CLOCK2", "⏰"},
    {"CLOTH", "🧣"}, {"CLOTH2", "🧤"}, {"CUP", "☕"}, {"CHUNK", "🪵"}, {"KETTLE", "kit:kettle"}, {"LADDLE", "kit:ladle"},
    {"PICTURE", "🖼"}, {"PICTURE2", "🏞"}, {"PICTURE3", "🌅"}, {"PICTURE4", "🌈"}, {"PICTURE5", "🗻"},
    {"PLATE", "🍽"}, {"PLATE2", "kit:plate_scalloped"}, {"PLATE3", "kit:plate"}, {"PLATE4", "kit:plate_aslant"}, {"POT", "🍲"}, {"ROLLER", "kit:rolling_pin"},
    {"VASE", "🏺"},
    {"BOX1", "📦"}, {"BOX2", "🎁"}, {"BOX3", "🗃"}, {"FRAME", "🖼"}, {"FRAME2", "🪞"}, {"FRAME3", "kit:framed_valley"},
    {"FRAME4", "kit:framed_rainbow"}, {"MED_CAN1", "🥫"}, {"MED_CAN2", "clipart:food/beverages/pop_can.svg"}, {"MED_CLOCK", "⏰"}, {"DUCK_TAPE", "kit:tape"},
    {"LAMP", "💡"}, {"LETTER1", "✉"}, {"LETTER2", "📩"}, {"LETTER3", "💌"}, {"PAPERS", "📄"},
    {"PICTURE_LETTER", "📜"}, {"MED_PICTURE1", "🌃"}, {"MED_PICTURE2", "🌅"}, {"PILLOW", "kit:rose_pillow"}, {"STAMP", "kit:postage_stamp"},
    {"TWINE", "🧶"},
    {"BOX", "📦"}, {"BRICK1", "🧱"}, {"BRICK2", "🧱", 0x80a0ffffu, 90}, {"BRICK3", "🧱", 0x90ff90ffu, 45},
    {"BRICK4", "🧱", 0xffe060ffu, -30}, {"CERTIFICATE", "📜"}, {"CERTIFICATE2", "📃"}, {"CERTIFICATE3", "kit:certificate"},
    {"COINS1", "🪙"}, {"COINS2", "💰"}, {"CHAQUES", "💵"}, {"INSTRUCTION", "📘"}, {"INSTRUCTION2", "📗"},
    {"INSTRUCTION3", "📙"}, {"HARD_LAMP", "🔦"}, {"PACK1", "🧳"}, {"PACK2", "💼"}, {"PACK3", "🎒"},
    {"TUBUS1", "kit:tube", 0xe07030ffu, 90}, {"TUBUS2", "kit:tube", 0x3d7fd0ffu, 0}, {"TUBUS3", "kit:tube", 0x4caf50ffu, 45},
    {"BELL", "🔔"}, {"BOOK", "📖"}, {"BROKEN_PICTURE", "🖼", 0, 25, "⚡"}, {"HELMET", "⛑"}, {"MEDALLION", "🏅"},
    {"MASK", "🎭"}, {"BONUS_PICTURE", "🖼"}, {"BONUS_PICTURE1", "🏞"}, {"BONUS_PICTURE2", "🌅"},
    {"BONUS_PICTURE3", "🏝"}, {"BONUS_PICTURE4", "🗻"}, {"BONUS_PICTURE5", "🌃"}, {"BONUS_PICTURE6", "🌈"},
    {"BONUS_PICTURE7", "🏜"}, {"BONUS_PICTURE8", "🌋"}, {"BONUS_PICTURE9", "🎆"}, {"BONUS_PICTURE10", "🌁"},
    {"BONUS_PLATE1", "🍽"}, {"BONUS_PLATE2", "kit:plate_scalloped"}, {"BONUS_PLATE3", "kit:plate"}, {"STATUE", "🗽"}, {"TUBE", "🧪"},
    {"VASE1", "🏺"}, {"VASE2", "🏺", 0x80b0ffffu}, {"VASE3", "kit:vase_round", 0, 0, "💐"}, {"VASE4", "kit:vase_slim", 0, 0, "🌷"},
    {"VASE5", "kit:vase_slim", 0xf2f0eaffu, 0, "🌹"}, {"VASE6", "kit:vase", 0xe8b030ffu, 0, "🌻"},
    {"VASE7", "kit:vase", 0x8a5a2effu, 0, "🌼"}, {"VASE8", "kit:vase_porcelain"},
};

const Look& lookOf(const GameObjects& row) {
    const std::string name = utf8(row.name());
    for (const Look& l : LOOKS)
        if (name == l.row) return l;
    throw std::logic_error("no picture for the memory object " + name);
}

void addLook(PictureSource& p, const Look& look, Placement place) {
    const std::string_view main = look.main;
    const bool drawn = main.starts_with("kit:");
    if (main.starts_with("kit:vase") && look.extra) {
        // Flowers standing in a vase: the flowers over the top half, the vase below.
        const Box& b = place.box;
        p.layers.push_back(emoji(look.extra, at(b.x, b.y, b.w, b.h * 0.55f, 0.02f)));
        p.layers.push_back(named(main, at(b.x + b.w * 0.2f, b.y + b.h * 0.4f, b.w * 0.6f, b.h * 0.6f), look.tint));
        return;
    }
    // A drawn thing takes the tint as its colour; a pictograph's is multiplied in.
    Layer l = named(main, place, drawn ? look.tint : 0);
    if (look.tint && !drawn) l = tinted(l, look.tint);
    if (look.turn != 0) l = rotated(l, look.turn);
    p.layers.push_back(l);
    if (look.extra) {
        const Box& b = place.box;
        p.layers.push_back(emoji(look.extra, at(b.x + b.w * 0.45f, b.y, b.w * 0.55f, b.h * 0.55f)));
    }
}

// A digit in seven hard segments, dark on transparency: the number a card shows.
void paintDigit(ruv::graphics::Pixmap& p, int32_t digit) {
    static constexpr uint8_t SEGMENTS[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    const int32_t w = p.getWidth(), h = p.getHeight(), t = std::max(2, w / 5), mid = h / 2;
    p.setColor(static_cast<int32_t>(0x202020ffu));
    const uint8_t on = SEGMENTS[digit % 10];
    auto seg = [&](int32_t bit, int32_t x, int32_t y, int32_t sw, int32_t sh) {
        if (on >> bit & 1) p.fillRectangle(x, y, sw, sh);
    };
    seg(0, 0, 0, w, t);                        // top
    seg(1, w - t, 0, t, mid + t / 2);          // upper right
    seg(2, w - t, mid - t / 2, t, h - mid + t / 2);  // lower right
    seg(3, 0, h - t, w, t);                    // bottom
    seg(4, 0, mid - t / 2, t, h - mid + t / 2);      // lower left
    seg(5, 0, 0, t, mid + t / 2);              // upper left
    seg(6, 0, mid - t / 2, w, t);              // middle
}

void describe(AssetManifest& m) {
    const std::string screenAtlas = BASE + "memory.atlas";
    // The rooms, one per difficulty atlas: a kitchen, a post office, a bank's vault and a
    // museum hall.
    // A shelf under every raised spot of the room's table and every fixed object, so that
    // nothing floats on the wall.
    const Palette rooms[] = {palettes::WOOD, palettes::PAPER, palettes::GREY, palettes::HALL};
    const char* windows[] = {"🪟", "🪟", "🔒", "🏛"};
    size_t i = 0;
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS}) {
        const std::string atlas = BASE + utf8(d->name().toLowerCase()) + ".atlas";
        PictureSource room = picture({draw(Shape::Room, rooms[i]), emoji(windows[i], at(0.42f, 0.05f, 0.16f, 0.2f))});
        auto shelf = [&](float x, float y, int32_t size) {
            if (y <= FLOOR_SPOT_MAX_Y) return;
            room.layers.push_back(draw(Shape::Board, palettes::WOOD, 0,
                                       at((x - 8) / ROOM_UNITS, 1 - (y + ROOM_BELOW) / ROOM_UNITS, (static_cast<float>(size) + 16) / ROOM_UNITS,
                                          14 / ROOM_UNITS)));
        };
        for (const Positions* spot : Positions::values())
            if (&spot->getGameDifficulty() == d && (&spot->getPlacement() == &PositionPlacement::FREE ||
                                                    &spot->getPlacement() == &PositionPlacement::ON_THE_SHELF ||
                                                    &spot->getPlacement() == &PositionPlacement::BIG_OBJECT))
                shelf(static_cast<float>(spot->getX()), static_cast<float>(spot->getY()), objectSize(spot->getPlacement()));
        for (const GameObjects* row : GameObjects::values())
            if (&row->getGameDifficulty() == d && &row->getPlacement() == &PositionPlacement::FIXED)
                shelf(row->getFixedPositionX(), row->getFixedPositionY(), objectSize(row->getPlacement()));
        region(m, atlas, u"gfx/" + d->name().toLowerCase() + u"/background", 512, 512, room, true);
        ++i;
    }
    // Every object at the size of its kind of spot and, above easy, its card.
    for (const GameObjects* row : GameObjects::values()) {
        const Look& look = lookOf(*row);
        PictureSource object;
        addLook(object, look, at(0, 0, 1, 1, 0.02f));
        const int32_t size = objectSize(row->getPlacement());
        region(m, screenAtlas, row->getAssetPath(), size, size, object);
        if (row->getObjectCardAssetPath()) {
            PictureSource card = picture({draw(Shape::Dialog, palettes::PAPER)});
            addLook(card, look, at(0.14f, 0.14f, 0.72f, 0.72f));
            region(m, screenAtlas, *row->getObjectCardAssetPath(), 90, 90, card);
        }
    }
    for (const CardNumbers* digit : CardNumbers::values()) {
        const int32_t value = digit->getId();
        region(m, screenAtlas, digit->getNumberAssetPath(), NumberCardLayout::CARD_NUMBER_WIDTH,
               NumberCardLayout::CARD_NUMBER_HEIGHT, {}, false, [value](ruv::graphics::Pixmap& p) { paintDigit(p, value); });
    }
    // The number tag: on the floor a paper tag, in the air one hung on a pin.
    region(m, screenAtlas, u"gfx/cards/card", NumberCardLayout::CARD_IMAGE_WIDTH, NumberCardLayout::CARD_IMAGE_HEIGHT,
           picture({draw(Shape::Paper, palettes::PAPER)}));
    region(m, screenAtlas, u"gfx/cards/card1", NumberCardLayout::CARD_IMAGE_WIDTH, NumberCardLayout::CARD_IMAGE_HEIGHT,
           picture({draw(Shape::Paper, palettes::PAPER, 0, at(0, 0.12f, 1, 0.88f)), emoji("📌", at(0.3f, 0, 0.4f, 0.34f))}));
    region(m, screenAtlas, u"gfx/photo_frame", 256, 192, picture({draw(Shape::Frame, palettes::WOOD)}));
    region(m, screenAtlas, u"gfx/card_widget", 600, 120, picture({draw(Shape::Board, palettes::WOOD)}));
    auto mover = [](Shape button) {
        return picture({draw(button, palettes::GREEN), draw(Shape::Triangle, palettes::PAPER, 0, at(0.2f, 0.3f, 0.6f, 0.4f))});
    };
    region(m, screenAtlas, u"gfx/move_cards_button", 25, 36, mover(Shape::Button));
    region(m, screenAtlas, u"gfx/move_cards_button_pressed", 25, 36, mover(Shape::ButtonPressed));
    region(m, screenAtlas, u"gfx/move_cards_button_disabled", 25, 36, 
           picture({draw(Shape::ButtonDisabled, palettes::GREY),
                    greyed(draw(Shape::Triangle, palettes::PAPER, 0, at(0.2f, 0.3f, 0.6f, 0.4f)))}));

    // The preloader's speeches and animations, one per kind of game.
    // Each kind of game says its own task: a child who cannot read hears all of it.
    addPreloaderSpeech(m, "memory", "help" + utf8(MemoryNames::PreloaderData::EASY.suffix),
                       {"Zapamatuj si věci s čísly a pak na ně ťukni.", "Zapamätaj si veci s číslami a potom na ne ťukni.",
                        "Merk dir die Dinge mit Nummern und tippe sie dann an."});
    addPreloaderSpeech(m, "memory", "help" + utf8(MemoryNames::PreloaderData::MEDIUM_HARD.suffix),
                       {"Zapamatuj si, kde co stálo, a pak dej obrázky na čísla.",
                        "Zapamätaj si, kde čo stálo, a potom daj obrázky na čísla.",
                        "Merk dir, wo was stand, und leg dann die Bilder auf die Nummern."});
    addPreloaderSpeech(m, "memory", "help" + utf8(MemoryNames::PreloaderData::BONUS.suffix),
                       {"Zapamatuj si pokoj, dej obrázky na čísla a najdi dvě nové věci.",
                        "Zapamätaj si izbu, daj obrázky na čísla a nájdi dve nové veci.",
                        "Merk dir das Zimmer, leg die Bilder auf die Nummern und finde zwei neue Dinge."});
    for (const MemoryNames::PreloaderData* data : {&MemoryNames::PreloaderData::EASY,
                                                  &MemoryNames::PreloaderData::MEDIUM_HARD,
                                                  &MemoryNames::PreloaderData::BONUS}) {
        AtlasRegionEntry anim;
        anim.atlas = "_preloader/memory/memory.atlas";
        anim.name = utf8(ruv::String(MemoryNames::PRELOADER_ANIM_IMAGE) + data->suffix);
        anim.frames = data->framesCnt;
        anim.width = 96;
        anim.height = 96;
        // The detective's glass goes over a room of things to remember.
        for (int32_t f = 0; f < anim.frames; ++f) {
            const float t = anim.frames > 1 ? static_cast<float>(f) / static_cast<float>(anim.frames - 1) : 0;
            anim.frameSources.push_back(picture({draw(Shape::Room, palettes::WOOD), emoji("🏺", at(0.08f, 0.5f, 0.3f, 0.36f)),
                                                 emoji("🕰", at(0.62f, 0.5f, 0.3f, 0.36f)),
                                                 emoji("🔍", at(0.05f + 0.55f * t, 0.12f, 0.38f, 0.38f))}));
        }
        m.add(std::move(anim));
    }

    // Sounds the game opens through the screen (local names: folders become dots).
    // The camera before the photo, a piece clicking into place, pieces sliding back,
    // a wrong place and the results.
    std::vector<const char16_t*> sounds(MemoryNames::SOUNDS.begin(), MemoryNames::SOUNDS.end());
    sounds.insert(sounds.end(), MemoryNames::RESULT_SOUNDS.begin(), MemoryNames::RESULT_SOUNDS.end());
    for (const char16_t* s : sounds) {
        const std::string path = BASE + utf8(ruv::String(s).replace(u'/', u'.'));
        const std::string name = soundName(path);
        if (name == "before_photo") m.add(recordedSound(path, "camera", 0.3f));
        else if (name == "put_fix") m.add(synthSound(path, "stamp", 0.3f, 3));
        else if (name == "object_back") m.add(synthSound(path, "whoosh", 0.3f));
        else if (name == "object_back2") m.add(synthSound(path, "whoosh", 0.3f, 4));
        else if (name == "object_out_of_position") m.add(wrongAnswer(path, 0.3f));
        else if (name.starts_with("result_")) m.add(resultJingle(path, name.back() - '0', 0.3f));
        else noSoundSource(path);
    }

    const std::string bundle = "text/" + BASE + "memory";
    auto text = [&](const char16_t* key, PerLanguage wording, std::vector<std::string> args = {}) {
        m.add(TextKeyEntry{bundle, utf8(key), std::move(wording), std::move(args)});
    };
    text(MemoryNames::DONE_TEXT_KEY, {"Hotovo", "Hotovo", "Fertig"});
    text(MemoryNames::SUMMARY_TEXT_KEY, {"Chyby: {0}", "Chyby: {0}", "Fehler: {0}"}, {"2"});
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t r = 0; r < 4; ++r) text(MemoryNames::RESULT_TEXT_KEYS[r], results[r]);
    // The preloader reads the application's texts.
    const std::string appBundle = APPLICATION_TEXT_BUNDLE;
    auto appText = [&](const char16_t* key, PerLanguage wording) {
        m.add(TextKeyEntry{appBundle, utf8(key), std::move(wording), {}});
    };
    appText(MemoryNames::PreloaderData::EASY.preloaderTextPath,
         {"Zapamatuj si předměty s čísly.", "Zapamätaj si predmety s číslami.", "Merke dir die Dinge mit Nummern."});
    appText(MemoryNames::PreloaderData::MEDIUM_HARD.preloaderTextPath,
         {"Zapamatuj si, kde co stálo.", "Zapamätaj si, kde čo stálo.", "Merke dir, wo was stand."});
    appText(MemoryNames::PreloaderData::BONUS.preloaderTextPath,
         {"Zapamatuj si pokoj a najdi dvě nové věci.", "Zapamätaj si izbu a nájdi dve nové veci.",
          "Merke dir das Zimmer und finde zwei neue Dinge."});
}

}  // namespace

}  // namespace memory_manifest

void registerMemoryManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("memory", &memory_manifest::describe);
}

}  // namespace velmoria::games::memory
