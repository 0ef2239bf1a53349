#pragma once
// What the robbery game loads, drawn from the game's own tables: the persons' layers
// (each at its kind's place in a 193 x 457 person, in its named colour), the scenes,
// the feedback pictures, the step and feedback sounds, and the texts with as many
// placeholders and endings as each rule fills. Inline: it is compiled into the
// manifest library, which the game's library does not link.

#include "games/robbery/RobberyGame.h"
#include "games/robbery/RobberyScreens.h"
#include "games/robbery/creature/CreatureRoot.h"
#include "games/robbery/creature/attribute/Attribute.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/graphics/Pixmap.h"

#include <set>

namespace velmoria::robbery::manifest {

using velmoria::manifest::AssetManifest;
using velmoria::manifest::AtlasRegionEntry;
using velmoria::manifest::PerLanguage;
using velmoria::manifest::SoundEntry;
using velmoria::manifest::TextKeyEntry;

inline constexpr const char* ASSETS_PATH = "game/robbery/";
inline constexpr const char* TEXT_BUNDLE = "text/game/robbery/robbery";

// The colour a layer is painted in, as RGBA8888.
inline uint32_t layerColour(const AttributeColor* c) {
    if (!c) return 0x303030ffu;
    static const std::pair<const AttributeColor*, uint32_t> table[] = {
        {&AttributeColor::RED, 0xdc2828ffu},    {&AttributeColor::GREEN, 0x28aa3cffu},
        {&AttributeColor::BLUE, 0x2850dcffu},   {&AttributeColor::BROWN, 0x825028ffu},
        {&AttributeColor::GREY, 0x808080ffu},   {&AttributeColor::ORANGE, 0xf08c28ffu},
        {&AttributeColor::PURPLE, 0x8c3caaffu}, {&AttributeColor::PINK, 0xf0a0c8ffu},
        {&AttributeColor::YELLOW, 0xf0d228ffu}, {&AttributeColor::BLACK, 0x1e1e1effu},
        {&AttributeColor::WHITE, 0xf8f8f8ffu}};
    for (const auto& [colour, rgba] : table)
        if (colour == c) return rgba;
    return 0x303030ffu;
}

// Width and height of a kind's layer; its bottom sits at the kind's height share.
inline std::pair<int32_t, int32_t> layerSize(const AttributeClass& kind) {
    const std::string name = kind.getSimpleName().toUtf8();
    if (name == "BottomAttribute") return {90, 148};
    if (name == "TopAttribute") return {120, 110};
    if (name == "AccessoriesAttribute") return {60, 40};
    if (name == "HeadAttribute") return {70, 80};
    if (name == "HairAttribute") return {84, 130};
    if (name == "HeadgearAttribute") return {96, 60};
    return {56, 14};  // glasses
}

inline void describePersons(AssetManifest& m, const std::string& atlas) {
    for (const AttributeDescription& t : AttributeClass::Attribute().getTextures()) {
        const AttributeClass& kind = *t.getAttributeClass()->getGenericType();
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = t.getTexturePath().toUtf8();
        std::tie(e.width, e.height) = layerSize(kind);
        // Heads in one skin tone; every other layer in its named colour.
        e.colour = &kind == &AttributeClass::HeadAttribute() ? 0xf0c8a0ffu : layerColour(t.getAttributeColor());
        m.add(std::move(e));
    }
}

inline void describeScenes(AssetManifest& m, const std::string& atlas, const GameScreen::SceneBackground& scene) {
    const auto region = [&](const char16_t* name, int32_t w, int32_t h, std::optional<uint32_t> colour) {
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = ruv::String(name).toUtf8();
        e.width = w;
        e.height = h;
        e.colour = colour;
        return e;
    };
    m.add(region(u"gamescreen/door_background", 512, 384, 0x4a3a2affu));
    // The scene stands in front of the persons: see-through along the walk and the door.
    AtlasRegionEntry front = region(scene.sceneBackground, 512, 384, std::nullopt);
    front.painter = [](ruv::graphics::Pixmap& p) {
        p.setColor(static_cast<int32_t>(0x6e8cb4ffu));
        p.fillRectangle(0, 0, p.getWidth(), p.getHeight() / 5);
    };
    m.add(std::move(front));
    m.add(region(scene.sceneBackgroundBottom, 220, 40, 0x5a4632ffu));
    m.add(region(u"gamescreen/rulemessage_paper_title", 256, 64, 0x2a2a2affu));
    m.add(region(u"gamescreen/arrested", 128, 128, 0x39b54affu));
    m.add(region(u"gamescreen/arrested_title", 128, 32, 0x39b54affu));
    m.add(region(u"gamescreen/innocence", 128, 128, 0xc1272dffu));
    m.add(region(u"gamescreen/innocence_title", 128, 32, 0xc1272dffu));
    m.add(region(u"gamescreen/thief", 128, 128, 0xe0a020ffu));
    m.add(region(u"gamescreen/thief_title", 128, 32, 0xe0a020ffu));
}

inline void describeSounds(AssetManifest& m) {
    // The alarm's siren, the chains, a mistake; a woman's heels and a man's shoes coming
    // in (growing louder) and going out (fading), each take a little different.
    for (const char16_t* name : RobberyGame::soundNames()) {
        const std::string path = std::string(ASSETS_PATH) + ruv::String(name).replace(u'/', u'.').toUtf8();
        const std::string sound = velmoria::manifest::soundName(path);
        if (sound == "alarm") m.add(velmoria::manifest::synthSound(path, "siren", 0.3f));
        else if (sound == "chains") m.add(velmoria::manifest::synthSound(path, "chains", 0.3f));
        else if (sound == "error") m.add(velmoria::manifest::errorSound(path, 0.3f));
        else if (sound.starts_with("steps_")) {
            // "steps_<female|male>_<in|out>_<n>"
            const bool female = sound.starts_with("steps_female"), in = sound.find("_in_") != std::string::npos;
            const int take = sound.back() - '1';
            const std::string recipe = std::string(in ? "steps_in_" : "steps_out_") + (female ? "heels" : "wood");
            m.add(velmoria::manifest::synthSound(path, recipe, 0.3f, (female ? 0 : -4) + 2 * take));
        } else {
            velmoria::manifest::noSoundSource(path);
        }
    }
}

inline void text(AssetManifest& m, const std::string& key, PerLanguage wording, std::vector<std::string> arguments = {}) {
    TextKeyEntry e;
    e.bundle = TEXT_BUNDLE;
    e.key = key;
    e.wording = std::move(wording);
    e.sampleArguments = std::move(arguments);
    m.add(std::move(e));
}

// Each rule's sentence: one "{n}" per parameter and one "<SFIX>" per ending, in the
// order the rule fills them (colour stems take their ending, names the second).
inline std::string ruleSentence(const char* lead, const std::vector<char>& pattern) {
    // pattern: 'C' colour with ending, 'N' name with ending, 'c' bare colour, 'n' name forced with ending 3
    std::string s = std::string("<BIG>") + lead;
    int32_t i = 0;
    for (char p : pattern) {
        s += " {" + std::to_string(i++) + "}";
        if (p == 'C' || p == 'N' || p == 'n') s += "<SFIX>";
    }
    return s + ".";
}

inline void describeTexts(AssetManifest& m) {
    struct Rule {
        const char* key;
        std::vector<char> pattern;
    };
    const Rule rules[] = {
        {"game_robbery_rule_cccc", {'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_cacc", {'c', 'C', 'N'}},
        {"game_robbery_rule_caca", {'c', 'c'}},
        {"game_robbery_rule_bx0bx", {'n'}},
        {"game_robbery_rule_bx1bx", {'n'}},
        {"game_robbery_rule_cccccc", {'C', 'N', 'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_ccccnotcc", {'C', 'N', 'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_cc0cc0t", {'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_ca0cc0t", {'c', 'C', 'N'}},
        {"game_robbery_rule_bc1bc", {'n'}},
        {"game_robbery_rule_bc2bc", {'n'}},
        {"game_robbery_rule_cc0notcc", {'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_ca1cc", {'C', 'N', 'c'}},
        {"game_robbery_rule_cc1cc", {'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_cc1notcc", {'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_cc1notca", {'c', 'C', 'N'}},
        {"game_robbery_rule_cc0notcc0t", {'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_cc0notca0t", {'C', 'N', 'c'}},
        {"game_robbery_rule_cc2cc", {'C', 'N', 'C', 'N'}},
        {"game_robbery_rule_cc0cc0cc", {'C', 'N', 'C', 'N', 'C', 'N'}},
    };
    std::set<std::string> seen;
    for (const Rule& r : rules) {
        if (!seen.insert(r.key).second) continue;
        std::vector<std::string> args(r.pattern.size(), "x");
        text(m, r.key, {ruleSentence("zloděj:", r.pattern), ruleSentence("zlodej:", r.pattern), ruleSentence("Dieb:", r.pattern)},
             args);
    }
    // Colour stems take the constituent's first ending.
    const std::pair<const AttributeColor*, PerLanguage> colours[] = {
        {&AttributeColor::RED, {"červen", "červen", "rot"}},      {&AttributeColor::GREEN, {"zelen", "zelen", "grün"}},
        {&AttributeColor::BLUE, {"modr", "modr", "blau"}},        {&AttributeColor::BROWN, {"hněd", "hned", "braun"}},
        {&AttributeColor::GREY, {"šed", "siv", "grau"}},          {&AttributeColor::ORANGE, {"oranžov", "oranžov", "orange"}},
        {&AttributeColor::PURPLE, {"fialov", "fialov", "lila"}},  {&AttributeColor::PINK, {"růžov", "ružov", "rosa"}},
        {&AttributeColor::YELLOW, {"žlut", "žlt", "gelb"}},       {&AttributeColor::BLACK, {"čern", "čiern", "schwarz"}},
        {&AttributeColor::WHITE, {"bíl", "biel", "weiß"}}};
    for (const auto& [colour, wording] : colours) text(m, colour->getDescriptionResourceName().toUtf8(), wording);
    const std::pair<const char*, PerLanguage> endings[] = {
        {"constituent1_m", {"ý", "ý", "er"}}, {"constituent1_f", {"á", "á", "e"}}, {"constituent1_n", {"é", "é", "es"}},
        {"constituent2_m", {"", "", ""}},     {"constituent2_f", {"", "", ""}},     {"constituent2_n", {"", "", ""}},
        {"constituent3_m", {"ý", "ý", "en"}}, {"constituent3_f", {"á", "á", "e"}}, {"constituent3_n", {"é", "é", "e"}}};
    for (const auto& [key, wording] : endings) text(m, key, wording);
    // Class names: men's and women's items worded apart.
    const std::pair<const char*, PerLanguage> kinds[] = {
        {"GlassesAttribute", {"brýle", "okuliare", "Brille"}},     {"HairAttribute", {"vlasy", "vlasy", "Haare"}},
        {"HeadAttribute", {"hlava", "hlava", "Kopf"}},             {"ClothingAttribute", {"oblečení", "oblečenie", "Kleidung"}},
        {"HeadgearAttribute", {"klobouk", "klobúk", "Hut"}},       {"TopAttribute", {"svršek", "vrchný diel", "Oberteil"}},
        {"BottomAttribute", {"spodek", "spodný diel", "Unterteil"}}, {"AccessoriesAttribute", {"doplněk", "doplnok", "Accessoire"}}};
    for (const auto& [name, wording] : kinds) {
        const std::string key = ruv::String(Attribute::STRING_RESOURCE_PREFIX).toUtf8() + ruv::String(name).toLowerCase().toUtf8();
        text(m, key, wording);
        text(m, key + "_forced", wording);
    }
    const std::pair<const char*, PerLanguage> items[] = {
        {"shirt", {"košile", "košeľa", "Hemd"}},   {"sweater", {"svetr", "sveter", "Pullover"}},
        {"vest", {"vesta", "vesta", "Weste"}},     {"coat", {"kabát", "kabát", "Mantel"}},
        {"pants", {"kalhoty", "nohavice", "Hose"}}, {"skirt", {"sukně", "sukňa", "Rock"}},
        {"shorts", {"kraťasy", "kraťasy", "Shorts"}}, {"hat", {"klobouk", "klobúk", "Hut"}},
        {"beads", {"korále", "korále", "Perlenkette"}}, {"scarf", {"šála", "šál", "Schal"}},
        {"tie", {"kravata", "kravata", "Krawatte"}},  {"glasses", {"brýle", "okuliare", "Brille"}},
        {"braidhair", {"copy", "vrkoče", "Zöpfe"}},   {"longhair", {"dlouhé vlasy", "dlhé vlasy", "lange Haare"}},
        {"hair", {"vlasy", "vlasy", "Haare"}},         {"head1", {"hlava", "hlava", "Kopf"}},
        {"head2", {"hlava", "hlava", "Kopf"}}};
    for (const AttributeClass* cls : AttributeClass::all()) {
        if (!cls->isItem()) continue;
        const std::string simple = cls->getSimpleName().toUtf8();
        const bool female = simple[0] == 'F';
        const std::string stem = ruv::String(simple.substr(1, simple.size() - 1 - std::string("Attribute").size())).toLowerCase().toUtf8();
        PerLanguage wording{stem, stem, stem};
        for (const auto& [s, w] : items)
            if (stem == s) wording = w;
        const PerLanguage owner = female ? PerLanguage{"dámský", "dámsky", "Damen-"} : PerLanguage{"pánský", "pánsky", "Herren-"};
        PerLanguage full;
        for (size_t l = 0; l < full.size(); ++l) full[l] = owner[l] + (l == 2 ? "" : " ") + wording[l];
        const std::string key = ruv::String(Attribute::STRING_RESOURCE_PREFIX).toUtf8() + ruv::String(simple).toLowerCase().toUtf8();
        text(m, key, full);
        text(m, key + "_forced", full);
    }
    text(m, "game_robbery_rulemessage_understand", {"Rozumím", "Rozumiem", "Verstanden"});
    text(m, "game_robbery_victorytext_nostar", {"Zkus to znovu.", "Skús to znova.", "Versuch es noch einmal."});
    text(m, "game_robbery_victorytext_onestar", {"Dobrý začátek.", "Dobrý začiatok.", "Guter Anfang."});
    text(m, "game_robbery_victorytext_twostar", {"Výborně.", "Výborne.", "Sehr gut."});
    text(m, "game_robbery_victorytext_threestars", {"Skvělý detektiv!", "Skvelý detektív!", "Toller Detektiv!"});
    text(m, "game_robbery_victorytext_summary",
         {"{0}: {1} z {2}", "{0}: {1} z {2}", "{0}: {1} von {2}"}, {"Detektiv", "40", "50"});
    text(m, "game_robbery_victorytext_summary_bonus", {"{0}: {1}", "{0}: {1}", "{0}: {1}"}, {"Detektiv", "40"});
    text(m, "game_robbery_victorytext_summary_identification_male", {"Detektiv", "Detektív", "Detektiv"});
    text(m, "game_robbery_victorytext_summary_identification_female", {"Detektivka", "Detektívka", "Detektivin"});
    m.add(TextKeyEntry{velmoria::manifest::APPLICATION_TEXT_BUNDLE, "game_robbery_preloader",
                       {"Najdi zloděje.", "Nájdi zlodeja.", "Finde den Dieb."}, {}});
    AtlasRegionEntry anim;
    velmoria::manifest::addPreloaderSpeech(m, "robbery", "help",
                                           {"Najdi zloděje podle pravidla.", "Nájdi zlodeja podľa pravidla.",
                                            "Finde den Dieb nach der Regel."});
    anim.atlas = "_preloader/robbery/robbery.atlas";
    anim.name = ruv::String(RobberyGame::PRELOADER_ANIM_IMAGE).toUtf8();
    anim.frames = RobberyGame::PRELOADER_ANIM_FRAMES;
    anim.width = anim.height = 96;
    m.add(std::move(anim));
}

inline void describeAssets(AssetManifest& m) {
    using model::definitions::GameDifficulty;
    for (const GameDifficulty* d : {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD}) {
        const std::string atlas = std::string(ASSETS_PATH) + d->name().toLowerCase().toUtf8() + ".atlas";
        describePersons(m, atlas);
        describeScenes(m, atlas, *GameScreen::getSceneBackgroundForDifficulty(*d));
    }
    // The bonus play reads the hard pictures first; its own atlas holds the paper title.
    AtlasRegionEntry bonus;
    bonus.atlas = std::string(ASSETS_PATH) + "bonus.atlas";
    bonus.name = "gamescreen/rulemessage_paper_title";
    bonus.width = 256;
    bonus.height = 64;
    bonus.colour = 0x2a2a2affu;
    m.add(std::move(bonus));
    describeSounds(m);
    describeTexts(m);
}

}  // namespace velmoria::robbery::manifest

namespace velmoria::robbery {

inline void registerRobberyManifests(velmoria::manifest::ManifestRegistry& registry) {
    registry.add("robbery", &manifest::describeAssets);
}

}  // namespace velmoria::robbery
