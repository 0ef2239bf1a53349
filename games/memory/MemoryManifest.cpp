#include "games/memory/MemoryModule.h"

#include "games/memory/MemoryGame.h"
#include "games/memory/model/CardNumbers.h"
#include "games/memory/model/GameObjects.h"

#include "app/loader/ApplicationLoaders.h"
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"

namespace velmoria::games::memory {

namespace {

using namespace velmoria::manifest;

const std::string BASE = "game/memory/";
// Objects are drawn small, so spots close together do not stack them.
constexpr int32_t OBJECT_SIZE = 40;
constexpr uint32_t OBJECT_COLOUR = 0x3070c0ffu;

std::string utf8(const ruv::String& s) { return s.toUtf8(); }

void region(AssetManifest& m, const std::string& atlas, const ruv::String& name, int32_t w, int32_t h,
            uint32_t colour, bool opaque = false, bool pure = false) {
    AtlasRegionEntry e;
    e.atlas = atlas;
    e.name = utf8(name);
    e.width = w;
    e.height = h;
    e.colour = colour;
    e.opaque = opaque;
    // One colour throughout, no outline or label: what the photograph's tint is read on.
    if (pure)
        e.painter = [colour](ruv::graphics::Pixmap& p) {
            p.setColor(static_cast<int32_t>(colour));
            p.fill();
        };
    m.add(std::move(e));
}

void describe(AssetManifest& m) {
    const std::string screenAtlas = BASE + "memory.atlas";
    // The rooms, one per difficulty atlas.
    const uint32_t rooms[] = {0xc8a878ffu, 0xb89868ffu, 0xa88858ffu, 0x987848ffu};
    size_t i = 0;
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                    &GameDifficulty::BONUS}) {
        const std::string atlas = BASE + utf8(d->name().toLowerCase()) + ".atlas";
        region(m, atlas, u"gfx/" + d->name().toLowerCase() + u"/background", 512, 384, rooms[i++], true);
    }
    // Every object at its own size and, above easy, its card.
    for (const GameObjects* row : GameObjects::values()) {
        region(m, screenAtlas, row->getAssetPath(), OBJECT_SIZE, OBJECT_SIZE, OBJECT_COLOUR, true, true);
        if (row->getObjectCardAssetPath())
            region(m, screenAtlas, *row->getObjectCardAssetPath(), 90, 90, 0xe0d0b0ffu);
    }
    for (const CardNumbers* digit : CardNumbers::values())
        region(m, screenAtlas, digit->getNumberAssetPath(), NumberCardLayout::CARD_NUMBER_WIDTH,
               NumberCardLayout::CARD_NUMBER_HEIGHT, 0x202020ffu);
    region(m, screenAtlas, u"gfx/cards/card", NumberCardLayout::CARD_IMAGE_WIDTH, NumberCardLayout::CARD_IMAGE_HEIGHT,
           0xf8f8f0ffu);
    region(m, screenAtlas, u"gfx/cards/card1", NumberCardLayout::CARD_IMAGE_WIDTH, NumberCardLayout::CARD_IMAGE_HEIGHT,
           0xf0f0e0ffu);
    region(m, screenAtlas, u"gfx/photo_frame", 256, 192, 0x00000000u, false, true);
    region(m, screenAtlas, u"gfx/card_widget", 600, 120, 0x806040ffu);
    region(m, screenAtlas, u"gfx/move_cards_button", 25, 36, 0x40a040ffu);
    region(m, screenAtlas, u"gfx/move_cards_button_pressed", 25, 36, 0x308030ffu);
    region(m, screenAtlas, u"gfx/move_cards_button_disabled", 25, 36, 0x808080ffu);

    // The preloader's speeches and animations, one per kind of game.
    for (const MemoryGame::PreloaderData* data : {&MemoryGame::PreloaderData::EASY,
                                                  &MemoryGame::PreloaderData::MEDIUM_HARD,
                                                  &MemoryGame::PreloaderData::BONUS})
        addPreloaderSpeech(m, "memory", "help" + utf8(data->suffix),
                           {"Zapamatuj si pokoj.", "Zapamätaj si izbu.", "Merk dir das Zimmer."});
    for (const MemoryGame::PreloaderData* data : {&MemoryGame::PreloaderData::EASY,
                                                  &MemoryGame::PreloaderData::MEDIUM_HARD,
                                                  &MemoryGame::PreloaderData::BONUS}) {
        AtlasRegionEntry anim;
        anim.atlas = "_preloader/memory/memory.atlas";
        anim.name = utf8(ruv::String(MemoryGame::PRELOADER_ANIM_IMAGE) + data->suffix);
        anim.frames = data->framesCnt;
        anim.width = 96;
        anim.height = 96;
        m.add(std::move(anim));
    }

    // Sounds the game opens through the screen (local names: folders become dots).
    // The camera before the photo, a piece clicking into place, pieces sliding back,
    // a wrong place and the results.
    for (const ruv::String& s : MemoryGame::getSoundNames()) {
        const std::string path = BASE + utf8(s.replace(u'/', u'.'));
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
    text(MemoryGame::DONE_TEXT_KEY, {"Hotovo", "Hotovo", "Fertig"});
    text(MemoryGame::SUMMARY_TEXT_KEY, {"Chyby: {0}", "Chyby: {0}", "Fehler: {0}"}, {"2"});
    const PerLanguage results[] = {{"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."},
                                   {"Dobře.", "Dobre.", "Gut."},
                                   {"Velmi dobře.", "Veľmi dobre.", "Sehr gut."},
                                   {"Výborně!", "Výborne!", "Ausgezeichnet!"}};
    for (size_t r = 0; r < 4; ++r) text(MemoryGame::RESULT_STARS[r].text, results[r]);
    // The preloader reads the application's texts.
    const std::string appBundle = utf8(loader::ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);
    auto appText = [&](const char16_t* key, PerLanguage wording) {
        m.add(TextKeyEntry{appBundle, utf8(key), std::move(wording), {}});
    };
    appText(MemoryGame::PreloaderData::EASY.preloaderTextPath,
         {"Zapamatuj si předměty s čísly.", "Zapamätaj si predmety s číslami.", "Merke dir die Dinge mit Nummern."});
    appText(MemoryGame::PreloaderData::MEDIUM_HARD.preloaderTextPath,
         {"Zapamatuj si, kde co stálo.", "Zapamätaj si, kde čo stálo.", "Merke dir, wo was stand."});
    appText(MemoryGame::PreloaderData::BONUS.preloaderTextPath,
         {"Zapamatuj si pokoj a najdi dvě nové věci.", "Zapamätaj si izbu a nájdi dve nové veci.",
          "Merke dir das Zimmer und finde zwei neue Dinge."});
}

}  // namespace

void registerMemoryManifests(ManifestRegistry& registry) { registry.add("memory", &describe); }

}  // namespace velmoria::games::memory
