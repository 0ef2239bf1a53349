#pragma once
// What the profile screens load from the asset pack: the form's and the story's
// atlases, texts, sounds and spoken hints, and the profile screen's application texts.
// Header-only: only the library of all describers includes it (it links the manifest
// library, which the screens' library does not).

#include "app/manifest/AssetManifest.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "app/menu/screen/createuser/form/FormValidation.h"
#include "app/shell/Utility.h"
#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Numbers.h"

#include <string>

namespace velmoria::menu::createuser {



namespace profile_manifest {

using namespace velmoria::manifest;

struct Region {
    const char* name;
    int32_t width, height;
    PictureSource source;
};

inline void addRegions(AssetManifest& m, const std::string& atlas, std::initializer_list<Region> regions, bool opaque = false) {
    for (const Region& r : regions) {
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = r.name;
        e.width = r.width;
        e.height = r.height;
        e.opaque = opaque;
        e.source = r.source;
        m.add(std::move(e));
    }
}

namespace look {
namespace pal = palettes;
inline const Palette WHITE{0xffffffffu, 0x333333ffu, 0xffffffffu, 0xffffffffu};
inline const Palette NAVY{0x2c3e75ffu, 0x141c3affu, 0xd8def0ffu, 0x5872c8ffu};
inline PictureSource disc(Palette p, bool pressed, Layer sign) {
    return picture({draw(Shape::Disc, p, pressed ? 1.0f : 0.0f), std::move(sign)});
}
// A stamp with its face in the lower left corner, where its drop target is measured.
inline Placement stretched(Placement p) {
    p.fit = Fit::Stretch;
    return p;
}
inline Layer lowerLeft(Layer l) {
    l.place.anchorX = 0;
    l.place.anchorY = 1;
    return l;
}
// The view from the balcony: the street below the railing (winter: snow), blurred behind the paper.
inline PictureSource balcony(bool winter, bool blur) {
    PictureSource p = picture({draw(Shape::Sky, pal::STREET, winter ? 1.0f : 0.0f), draw(Shape::Balcony, pal::WOOD)});
    if (blur) p.layers.push_back(draw(Shape::Veil, pal::PAPER));
    return p;
}
inline PictureSource street(int tile) {
    // One street across the four tiles: each shows its quarter.
    PictureSource p = picture({draw(Shape::Street, pal::STREET, float(tile + 1))});
    if (tile == 2) p.layers.push_back(emoji("🍽️", at(0.4f, 0.55f, 0.2f, 0.2f)));
    // The office's tile paints no door: its door is the door sign the story lays over
    // it, which takes the knocks.
    return p;
}
}  // namespace look

struct Text {
    const char* key;
    PerLanguage wording;
};

inline void addTexts(AssetManifest& m, const std::string& bundle, std::initializer_list<Text> texts) {
    for (const Text& t : texts) m.add(TextKeyEntry{bundle, t.key, t.wording, {}});
}

// A file of a screen's folder: "/" in its name becomes ".".
inline std::string local(const char* screen, const ruv::String& name) {
    return std::string("screen/") + screen + "/" + shell::Utility::transformLocalAssetsPath(name).toUtf8();
}

inline void addSpeech(AssetManifest& m, const char* screen, const ruv::String& path, PerLanguage words) {
    SoundEntry e;
    e.path = local(screen, path);
    e.kind = SoundKind::Speech;
    e.text = std::move(words);
    m.add(std::move(e));
}

inline void addEffect(AssetManifest& m, const char* screen, const char* path, SoundKind kind, const char* recipe,
                      float seconds, int32_t variant = 0) {
    SoundEntry e = manifest::synthSound(local(screen, ruv::String(path)), recipe, seconds, variant);
    e.kind = kind;
    m.add(std::move(e));
}

inline void describeForm(AssetManifest& m) {
    // The pen and the stamp are drawn 0.2 W wide; their drop targets are measured from
    // the lower left corner, so the pictures keep their tips there.
    using namespace look;
    // The detective's file on the desk: photo frames, fields to fill, the pen, the stamp
    // and its ink pad, the age buttons and the boy-or-girl switch.
    addRegions(m, "screen/form/form.atlas",
               {{"gfx/background", 750, 476, picture({draw(Shape::Floor, pal::WOOD), draw(Shape::Paper, pal::PAPER, 0, at(0.03f, 0.03f, 0.94f, 0.94f))})},
                {"gfx/inkpad", 256, 160, picture({draw(Shape::Panel, NAVY), draw(Shape::Panel, Palette{0x1b2350ff, 0x0b102aff, 0x1b2350ff, 0}, 0, at(0.1f, 0.15f, 0.8f, 0.7f))})},
                {"gfx/mugshotframe", 170, 200, picture({draw(Shape::Frame, pal::WOOD)})},
                {"gfx/mugshotframe_green", 170, 200, picture({draw(Shape::Frame, pal::GREEN)})},
                {"gfx/textfield_covername", 200, 24, picture({draw(Shape::Signature, pal::PAPER)})},
                {"gfx/stampplaceholder", 100, 100, picture({faded(draw(Shape::Disc, pal::GREY, 0, at(0, 0, 1, 1, 0.04f)), 0.45f)})},
                {"gfx/texfield_signature", 150, 24, picture({draw(Shape::Signature, pal::PAPER)})},
                {"gfx/ink", 150, 150, picture({draw(Shape::Ink, Palette{0x2c3e75ff, 0x2c3e75ff, 0, 0})})},
                {"gfx/clear", 48, 48, disc(pal::BLUE, false, emoji("🧽", at(0, 0, 1, 1, 0.2f)))},
                {"gfx/sex_female", 16, 24, picture({emoji("♀️")})},
                {"gfx/sex_male", 16, 24, picture({emoji("♂️")})},
                {"gfx/button_minus", 35, 35, disc(pal::BLUE, false, draw(Shape::Minus, WHITE))},
                {"gfx/button_minus_pressed", 35, 35, disc(pal::BLUE, true, draw(Shape::Minus, WHITE))},
                {"gfx/button_plus", 35, 35, disc(pal::BLUE, false, draw(Shape::Plus, WHITE))},
                {"gfx/button_plus_pressed", 35, 35, disc(pal::BLUE, true, draw(Shape::Plus, WHITE))},
                {"gfx/switch_background", 90, 30, picture({draw(Shape::Switch, pal::BLUE)})},
                {"gfx/switch_left", 30, 30, picture({draw(Shape::SwitchKnob, pal::BLUE, 0)})},
                {"gfx/switch_center", 30, 30, picture({draw(Shape::SwitchKnob, pal::BLUE, 1)})},
                {"gfx/switch_right", 30, 30, picture({draw(Shape::SwitchKnob, pal::BLUE, 2)})},
                // The pen's drop is measured at its lower left corner, the nib lies far above
                // it: a long pen pointing up to the left, its nib near the top left corner,
                // so that the corner is in the target when the nib is on the signature line
                // (the emoji, whose nib is at its lower left, turned upside down).
                {"gfx/pencil_dropped", 200, 340, picture({rotated(mirrored(emoji("🖊️", stretched(at(0, 0, 1, 1, 0)))), 180)})},
                {"gfx/stamp_left_dropped", 200, 200, picture({lowerLeft(clipart("office/stamp_01.svg", at(0, 0, 0.7f, 1, 0)))})},
                // The stamp's imprint on the file: a round ink print with a tick.
                {"gfx/stamp", 100, 100, picture({draw(Shape::Spinner, Palette{0x2c3e75ff, 0x1b2350ff, 0x2c3e75ff, 0x2c3e75ff}),
                                                 draw(Shape::Check, Palette{0x2c3e75ff, 0x1b2350ff, 0x2c3e75ff, 0x2c3e75ff}, 0, at(0.2f, 0.2f, 0.6f, 0.6f))})},
                {"gfx/alternative_textfield", 200, 8, picture({draw(Shape::Signature, pal::PAPER)})},
                {"gfx/no", 48, 48, disc(pal::RED, false, draw(Shape::Cross, WHITE, 0, at(0, 0, 1, 1, 0.1f)))},
                {"gfx/yes", 48, 48, disc(pal::GREEN, false, draw(Shape::Check, WHITE, 0, at(0, 0, 1, 1, 0.1f)))},
                // Lies over the avatar in the chooser: a dark film frame around a clear window.
                {"gfx/avatar/film_inside", 208, 250, picture({draw(Shape::Frame, Palette{0x262626ff, 0x111111ff, 0x3a3a3aff, 0})})},
                {"gfx/avatar/film_outerline", 208, 24, picture({draw(Shape::Film, pal::PAPER)})},
                {"gfx/settings_button_unpressed", 50, 50, disc(pal::GREY, false, emoji("⚙️", at(0, 0, 1, 1, 0.18f)))},
                {"gfx/settings_button_pressed", 50, 50, disc(pal::GREY, true, emoji("⚙️", at(0, 0.04f, 1, 1, 0.2f)))},
                {"gfx/progressbar_fill", 64, 16, picture({draw(Shape::BarFill, pal::GREEN)})},
                {"gfx/progress_arrow", 120, 40, picture({draw(Shape::Arrow, pal::GREEN)})},
                {"gfx/qr_magnifier_icon", 40, 40, picture({emoji("🔍")})}});
    const std::string bundle = "text/screen/form/form";
    addTexts(m, bundle,
             {{"createuser_form_username", {"Krycí jméno", "Krycie meno", "Deckname"}},
              {"createuser_form_age", {"Věk", "Vek", "Alter"}},
              {"createuser_form_gender", {"Kluk nebo holka", "Chlapec alebo dievča", "Junge oder Mädchen"}},
              {"createuser_form_legal_info",
               {"Zásady ochrany osobních údajů", "Zásady ochrany osobných údajov", "Datenschutzerklärung"}},
              {"createuser_form_signature", {"Podepiš se prstem", "Podpíš sa prstom", "Unterschreibe mit dem Finger"}},
              {"createuser_form_cancel", {"Zrušit", "Zrušiť", "Abbrechen"}},
              {"createuser_form_sign", {"Podepsat", "Podpísať", "Unterschreiben"}},
              {"validation_mugshot", {"Vyber si obrázek", "Vyber si obrázok", "Wähle ein Bild"}},
              {"validation_username", {"Napiš krycí jméno", "Napíš krycie meno", "Schreibe deinen Decknamen"}},
              {"validation_age", {"Kolik ti je let?", "Koľko máš rokov?", "Wie alt bist du?"}},
              {"validation_gender", {"Jsi kluk, nebo holka?", "Si chlapec, alebo dievča?", "Junge oder Mädchen?"}},
              {"validation_signature", {"Přetáhni pero k podpisu", "Presuň pero k podpisu", "Ziehe den Stift zur Unterschrift"}},
              {"validation_stamp", {"Orazítkuj spis", "Opečiatkuj spis", "Stemple die Akte"}},
              {"user_uuid_description", {"Tvůj kód detektiva", "Tvoj kód detektíva", "Dein Detektivcode"}},
              {"user_uuid_error", {"Kód zatím nemáš", "Kód zatiaľ nemáš", "Du hast noch keinen Code"}},
              {"user_qr_code_description", {"Načti kód v jiném zařízení", "Načítaj kód v inom zariadení",
                                            "Lies den Code am anderen Gerät ein"}}});
    PerLanguage hints[] = {{"foto", "foto", "Foto"},         {"jméno", "meno", "Name"},
                           {"věk", "vek", "Alter"},          {"kluk holka", "chlapec dievča", "Junge Mädchen"},
                           {"podpis", "podpis", "Unterschrift"}, {"razítko", "pečiatka", "Stempel"}};
    size_t i = 0;
    for (const FormValidationEnum* row : FormValidationEnum::values()) addSpeech(m, "form", row->getHintSound(), hints[i++]);
}

// The opened newspaper of one language: paper with its article columns where that
// language's article pictures will lie (the same table the screen places them by).
inline void paintOpenedNewspaper(ruv::graphics::Pixmap& p, const char* language) {
    p.setColor(static_cast<int32_t>(0xEDE6D2FFu));
    p.fill();
    p.setColor(static_cast<int32_t>(0x5A524AFFu));
    const ruv::String lang = ruv::String::fromUtf8(language);
    for (const PanoramaScreen::ArticleImage* row : PanoramaScreen::ArticleImage::values()) {
        const auto& r = row->rectFor(lang);
        // Stage y grows upwards, pixmap rows downwards.
        p.fillRectangle(static_cast<int32_t>(r.x), p.getHeight() - static_cast<int32_t>(r.y + r.height),
                        static_cast<int32_t>(r.width), static_cast<int32_t>(r.height));
    }
}

inline void describeStory(AssetManifest& m) {
    using namespace look;
    // The story: the balcony where the newspaper lands, the street to the detective's
    // door, and the detective in the office.
    std::initializer_list<Region> story = {
        {"gfx/balcony", 1000, 486, balcony(false, false)},
        {"gfx/balcony_winter", 1000, 486, balcony(true, false)},
        {"gfx/balcony_blur", 1000, 486, balcony(false, true)},
        {"gfx/balcony_blur_winter", 1000, 486, balcony(true, true)},
        {"gfx/swipe/tile0", 512, 486, street(0)},
        {"gfx/swipe/tile1", 512, 486, street(1)},
        {"gfx/swipe/tile2", 512, 486, street(2)},
        {"gfx/swipe/tile3", 512, 486, street(3)},
        {"gfx/detectiveoffice", 1000, 486,
         picture({draw(Shape::Room, pal::OFFICE), draw(Shape::Window, pal::WOOD, 0, at(0.08f, 0.1f, 0.2f, 0.4f)),
                  draw(Shape::Board, pal::WOOD, 0, at(0.7f, 0.1f, 0.2f, 0.3f)), emoji("🗺️", at(0.72f, 0.13f, 0.16f, 0.24f)),
                  // The detective stands in full view; the small table beside him.
                  emoji("🕵️", at(0.33f, 0.22f, 0.34f, 0.7f, 0)),
                  clipart("buildings/furniture/tavolo_in_legno_architet_01.svg", at(0.68f, 0.58f, 0.16f, 0.4f, 0))})},
        {"gfx/newspaper/opened", 1000, 486, picture({draw(Shape::Floor, pal::WOOD), draw(Shape::Newspaper, pal::PAPER, 1, at(0.05f, 0.04f, 0.9f, 0.92f))})}};
    addRegions(m, "screen/panorama/panorama.atlas", story, true);
    for (const char* language : LANGUAGES) {
        AtlasRegionEntry e;
        e.atlas = "screen/panorama/panorama.atlas";
        e.name = std::string(PanoramaScreen::OPENED_NEWSPAPER) + "_" + language;
        e.width = 1000;
        e.height = 486;
        e.opaque = true;
        e.painter = [language](ruv::graphics::Pixmap& p) { paintOpenedNewspaper(p, language); };
        m.add(std::move(e));
    }
    addRegions(m, "screen/panorama/panorama.atlas",
               {{"gfx/balcony_news_title", 96, 48, picture({draw(Shape::Newspaper, pal::PAPER, 0.5f)})},
                {"gfx/newspaper/arrow_pointer", 64, 48, picture({draw(Shape::Arrow, pal::GOLD)})},
                {"gfx/newspaper/spinner", 128, 128, picture({draw(Shape::Spinner, pal::PAPER)})},
                {"gfx/newspaper/open1", 512, 256, picture({draw(Shape::Newspaper, pal::PAPER, 0.2f)})},
                {"gfx/newspaper/open2", 512, 256, picture({draw(Shape::Newspaper, pal::PAPER, 0.4f)})},
                {"gfx/newspaper/open3", 512, 256, picture({draw(Shape::Newspaper, pal::PAPER, 0.6f)})},
                {"gfx/newspaper/open4", 512, 256, picture({draw(Shape::Newspaper, pal::PAPER, 0.8f)})},
                {"gfx/newspaper/open5", 512, 256, picture({draw(Shape::Newspaper, pal::PAPER, 1)})},
                {"gfx/newspaper/left_finger", 200, 160, picture({emoji("👈")})},
                {"gfx/newspaper/right_finger", 200, 160, picture({emoji("👉")})},
                {"gfx/newspaper/stretchhint", 500, 64,
                 picture({draw(Shape::Arrow, pal::GOLD, 2, at(0, 0, 0.45f, 1)), draw(Shape::Arrow, pal::GOLD, 0, at(0.55f, 0, 0.45f, 1))})},
                // The articles: the longest beard, a balloon over the square, a motorbike
                // without its rider, the swimsuit of the year, the detective's notice.
                {"gfx/newspaper/detail01", 355, 210, picture({draw(Shape::Panel, pal::PAPER), emoji("🧔", at(0, 0, 1, 1, 0.08f))})},
                {"gfx/newspaper/detail02", 320, 250, picture({draw(Shape::Sky, pal::STREET), emoji("🎈", at(0.25f, 0, 0.5f, 0.6f, 0.04f))})},
                {"gfx/newspaper/detail03", 307, 130, picture({draw(Shape::Panel, pal::PAPER), emoji("🏍️", at(0, 0, 1, 1, 0.06f))})},
                {"gfx/newspaper/detail04", 223, 190, picture({draw(Shape::Panel, pal::BLUE), emoji("👙", at(0, 0, 1, 1, 0.1f))})},
                {"gfx/newspaper/detail05", 115, 200, picture({draw(Shape::Panel, pal::PAPER), emoji("🕵️", at(0, 0, 1, 0.7f, 0.06f)), emoji("🔍", at(0.2f, 0.66f, 0.6f, 0.32f))})},
                {"gfx/swipe/tile2_title", 80, 40, picture({draw(Shape::Board, pal::WOOD), emoji("🍽️", at(0.3f, 0.1f, 0.4f, 0.8f))})},
                // The office's door, standing on the pavement (its lower quarter is the
                // pavement's own), a small detective's plate on it.
                {"gfx/swipe/tile3_door_sign", 180, 390,
                 picture({draw(Shape::Door, pal::OFFICE, 0, at(0.05f, 0.2f, 0.9f, 0.55f)),
                          draw(Shape::Board, pal::GOLD, 0, at(0.3f, 0.27f, 0.4f, 0.1f)),
                          emoji("🕵️", at(0.32f, 0.275f, 0.36f, 0.09f))})},
                {"gfx/swipe/tile3_plate_title", 70, 30, picture({draw(Shape::Board, pal::GOLD), emoji("🔍", at(0.3f, 0.1f, 0.4f, 0.8f))})},
                {"gfx/swipe/knock", 200, 200, picture({faded(draw(Shape::Rays, pal::GOLD), 0.6f), emoji("✊", at(0, 0, 1, 1, 0.2f))})},
                {"gfx/swipe/overscroll_right", 50, 486, picture({faded(draw(Shape::Triangle, pal::GOLD, 0, at(0, 0.4f, 1, 0.2f)), 0.7f)})}});
    addTexts(m, "text/screen/panorama/panorama",
             {{"newuseranim_topic_1", {"Muž s nejdelším vousem", "Muž s najdlhšou bradou", "Der Mann mit dem längsten Bart"}},
              {"newuseranim_topic_2", {"Balon nad náměstím", "Balón nad námestím", "Ballon über dem Platz"}},
              {"newuseranim_topic_3", {"Motorka bez jezdce", "Motorka bez jazdca", "Motorrad ohne Fahrer"}},
              {"newuseranim_topic_4", {"Plavky roku", "Plavky roka", "Badeanzug des Jahres"}},
              {"newuseranim_topic_5", {"Detektiv hledá pomocníka!", "Detektív hľadá pomocníka!", "Detektiv sucht Helfer!"}},
              {"createuser_detective_1", {"Ahoj, pojď dál.", "Ahoj, poď ďalej.", "Hallo, komm herein."}},
              {"createuser_detective_2", {"Hledám nového detektiva.", "Hľadám nového detektíva.", "Ich suche einen neuen Detektiv."}},
              {"createuser_detective_3", {"Nejdřív vyplň spis.", "Najprv vyplň spis.", "Fülle zuerst die Akte aus."}},
              {"createuser_detective_4", {"Tak do toho!", "Tak do toho!", "Los geht's!"}}});
    addEffect(m, "panorama", "sfx/noviny_prilet.mp3", SoundKind::Effect, "newspaper_flight", 0.6f);
    addEffect(m, "panorama", "sfx/noviny_rozbaleni.mp3", SoundKind::Effect, "rustle", 0.5f);
    // Knocks on the office door, each a little higher and one more.
    for (int k = 1; k <= PanoramaScreen::NUMBER_OF_OFFICE_KNOCKS; ++k)
        addEffect(m, "panorama", ("sfx/tuk_" + std::to_string(k) + ".mp3").c_str(), SoundKind::Effect, "knock",
                  0.13f * static_cast<float>(k) + 0.1f, 2 * (k - 1));
    addEffect(m, "panorama", "mfx/ambient/restaurant.mp3", SoundKind::Loop, "restaurant", 8.0f);
    addEffect(m, "panorama", "mfx/ambient/swipe_street.mp3", SoundKind::Loop, "street", 8.0f);
    PerLanguage articles[] = {{"vousy", "brada", "Bart"},          {"balon", "balón", "Ballon"},
                              {"motorka", "motorka", "Motorrad"}, {"plavky", "plavky", "Badeanzug"},
                              {"detektiv", "detektív", "Detektiv"}};
    size_t i = 0;
    for (const PanoramaScreen::Article* a : PanoramaScreen::Article::values()) addSpeech(m, "panorama", a->musicPath, articles[i++]);
    PerLanguage detective[] = {{"ahoj", "ahoj", "hallo"}, {"hledám", "hľadám", "suche"},
                               {"spis", "spis", "Akte"},   {"do toho", "do toho", "los"}};
    for (int n = 1; n <= PanoramaScreen::NUMBER_OF_OFFICE_DIALOGS; ++n)
        addSpeech(m, "panorama", ruv::String(u"mfx/detective/") + ruv::num::toString(n) + u".mp3", detective[n - 1]);
}

inline void describeProfileTexts(AssetManifest& m) {
    addTexts(m, "text/application/application",
             {{"user_ask_save_changes", {"Uložit změny?", "Uložiť zmeny?", "Änderungen speichern?"}}});
}

}  // namespace profile_manifest

inline void registerProfileManifests(manifest::ManifestRegistry& registry) {
    using namespace profile_manifest;
    registry.add("new-profile form", describeForm);
    registry.add("new-profile story", describeStory);
    registry.add("profile texts", describeProfileTexts);
}

}  // namespace velmoria::menu::createuser
