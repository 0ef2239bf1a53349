/*
 * Describes what the loader screen and the menus need as generated assets: the clock background,
 * its two hands, the progress bar, the logo and login caption for each language, a music loop and
 * the application texts. registerMenuManifests hands describeLoader to the registry under one
 * name, and describeLoader then fills the manifest it is given. Paths and clock geometry come from
 * LoaderScreen's own constants, so the pictures follow the code that places them. Textures go
 * through the local picture helpers, which mark them as Internal; the music entry gets the same
 * home by hand.
 */
#include "app/menu/MenuManifest.h"

#include "app/manifest/AssetManifest.h"
#include "app/menu/screen/loader/LoaderScreen.h"
#include "app/menu/screen/loader/LoadingStatusText.h"
#include "app/shell/VelmoriaSettings.h"
#include "engine/graphics/Pixmap.h"

#include <string>

namespace velmoria::manifest {

namespace {

using menu::LoaderScreen;
using menu::LoadingStatusText;

// Also takes the char16_t text keys below, which turn into a ruv::String at the call.
std::string utf8(const ruv::String& s) { return s.toUtf8(); }

// RGBA values for the entries' colour field only. The layers take their colours from palettes, so
// changing one of these does not recolour a drawing.
constexpr uint32_t SKY = 0x2e4a6bff, WINTER_SKY = 0xc8d8e8ff, HAND = 0x202020ff, FILL = 0x4caf50ff,
                   FRAME = 0x8d6e63ff, LOGO = 0xf5deb3ff, CAPTION = 0xfff3c4ff;

// Inside this namespace the name hides the builder that makes a PictureSource from layers, which
// is why that one is called as manifest::picture throughout.
TextureEntry picture(const std::string& path, int32_t w, int32_t h, uint32_t colour) {
    TextureEntry e;
    e.home = AssetHome::Internal;
    e.path = path;
    e.width = w;
    e.height = h;
    e.colour = colour;
    return e;
}

TextureEntry picture(const std::string& path, int32_t w, int32_t h, uint32_t colour, PictureSource source) {
    TextureEntry e = picture(path, w, h, colour);
    e.source = std::move(source);
    return e;
}

// The town at dusk with the clock tower whose face the two hands turn on. The picture
// covers the outer scene (1000 x 1000 units, 257 of them below the inner bottom), so it
// is square; the hands turn about the point the loader screen gives them.
constexpr float OUTER_SCENE = static_cast<float>(shell::VelmoriaSettings::DEFAULT_SCREEN_WIDTH);
// The inner scene sits centred in the outer square, so half of the height difference lies below
// it. The hands' offsets count from the inner bottom and need this added to become outer
// coordinates.
constexpr float BELOW_INNER =
    (OUTER_SCENE - static_cast<float>(shell::VelmoriaSettings::MIN_SCREEN_HEIGHT)) / 2;
// In pixels, not scene units. The layers are placed in fractions, so another size would not move
// the clock away from the hands.
constexpr int32_t BACKGROUND_SIDE = 1024;

// Both seasons share this layout and differ only in the sky's value, so the hands fit either
// background.
PictureSource loaderBackground(bool winter) {
    const float cx = (LoaderScreen::CLOCK_HANDS_OFFSET_X + LoaderScreen::CLOCK_HANDS_WIDTH / 2) / OUTER_SCENE;
    // Scene y runs upwards and a Box's y downwards, hence the subtraction from 1. With 257 units
    // below the inner scene, a pivot 300 units above its bottom gives 1 - 557 / 1000 = 0.443 from
    // the top.
    const float cy = 1.0f - (BELOW_INNER + LoaderScreen::CLOCK_HANDS_OFFSET_Y +
                             LoaderScreen::CLOCK_HANDS_ORIGIN_OFFSET_Y) / OUTER_SCENE;
    // The face's radius is 60 units; the hands reach 35 from their pivot.
    return manifest::picture({draw(Shape::Sky, palettes::STREET, winter ? 1.0f : 0.0f),
                              draw(Shape::Panel, palettes::STREET, 0, at(cx - 0.075f, cy - 0.09f, 0.15f, 0.7f)),
                              draw(Shape::Clock, palettes::PAPER, 0, at(cx - 0.065f, cy - 0.065f, 0.13f, 0.13f))});
}

void describeLoader(AssetManifest& m) {
    // The generator writes PNG data; the decoder reads it whatever the file's suffix.
    m.add(picture(utf8(LoaderScreen::BACKGROUND), BACKGROUND_SIDE, BACKGROUND_SIDE, SKY, loaderBackground(false)));
    m.add(picture(utf8(LoaderScreen::BACKGROUND_WINTER), BACKGROUND_SIDE, BACKGROUND_SIDE, WINTER_SKY,
                  loaderBackground(true)));
    m.add(picture(utf8(LoaderScreen::SMALL_HAND), 10, 40, HAND, manifest::picture({draw(Shape::Hand, palettes::PAPER)})));
    // Same texture size as the small hand, but drawn in the middle 70 percent of the width: 7 of
    // 10 pixels, with 1.5 left free on each side.
    m.add(picture(utf8(LoaderScreen::BIG_HAND), 10, 40, HAND,
                  manifest::picture({draw(Shape::Hand, palettes::PAPER, 0, at(0.15f, 0, 0.7f, 1))})));
    // The frame is larger than the fill: 8 px of frame on every side.
    TextureEntry frame = picture(utf8(LoaderScreen::BAR_FG), 272, 40, FRAME);
    // A painter instead of layers, because the opening must match the fill's size exactly: 272 -
    // 16 = 256 by 40 - 16 = 24, the size of BAR_BG below. Change the three together.
    frame.painter = [](ruv::graphics::Pixmap& p) {
        p.setColor(0x8d6e63ff);
        p.fill();
        p.setColor(0, 0, 0, 0);
        // Without this the transparent colour would be blended over the brown and leave it as it
        // is; now it replaces the pixels and cuts the opening.
        p.setBlending(ruv::graphics::Pixmap::Blending::None);
        p.fillRectangle(8, 8, p.getWidth() - 16, p.getHeight() - 16);
    };
    m.add(std::move(frame));
    m.add(picture(utf8(LoaderScreen::BAR_BG), 256, 24, FILL, manifest::picture({draw(Shape::BarFill, palettes::GREEN)})));
    // The logo: the detective with the magnifier on a night-blue plate; the caption over
    // the login: a key on a ribbon (the user menu below holds the names).
    for (const char* language : LANGUAGES) {
        // The two emoji boxes meet at the middle, each 115.2 by 96 pixels. The margin counts from
        // the shorter side, so 0.1 leaves 9.6 pixels free around the detective and 0.14 leaves
        // 13.4 around the magnifier, which comes out a little smaller.
        m.add(picture(utf8(LoaderScreen::launchLogoPath(ruv::String(language))), 256, 96, LOGO,
                      manifest::picture({draw(Shape::Panel, palettes::NIGHT), emoji("🕵️", at(0.05f, 0, 0.45f, 1, 0.1f)),
                                         emoji("🔍", at(0.5f, 0, 0.45f, 1, 0.14f))})));
        // The key's box ends at 0.8 of the height, leaving the ribbon's lowest fifth uncovered.
        m.add(picture(utf8(LoaderScreen::loginTextPath(ruv::String(language))), 256, 64, CAPTION,
                      manifest::picture({draw(Shape::Ribbon, palettes::GOLD), emoji("🔑", at(0.3f, 0, 0.4f, 0.8f, 0.08f))})));
    }
    SoundEntry music = manifest::musicLoop("screen/loader/mfx.login.mp3", manifest::Mood::Calm, 0);
    music.home = AssetHome::Internal;
    m.add(std::move(music));

    const std::string texts = "text/application/application";
    struct Text {
        const char16_t* key;
        // In the order Czech, Slovak, German; a new row must keep it.
        PerLanguage wording;
    };
    // Each row spells out Text because the loop deduces the list's type from its elements, which
    // bare braces would not allow. Keys taken from the loader's classes follow a change there; the
    // literal ones must be changed by hand along with their users.
    for (const Text& t : {
             Text{LoaderScreen::WARNING_INFO_TEXT,
                  {"Na tomto zařízení zatím není žádný detektiv. Založ si nový profil!",
                   "Na tomto zariadení ešte nie je žiadny detektív. Založ si nový profil!",
                   "Auf diesem Gerät gibt es noch keinen Detektiv. Lege ein neues Profil an!"}},
             Text{LoadingStatusText::textKey(LoadingStatusText::StatusText::ASSETS_CHECK),
                  {"Kontroluji data…", "Kontrolujem dáta…", "Daten werden geprüft…"}},
             Text{LoadingStatusText::textKey(LoadingStatusText::StatusText::DOWNLOADING_ASSETS),
                  {"Stahuji data…", "Sťahujem dáta…", "Daten werden geladen…"}},
             Text{LoadingStatusText::textKey(LoadingStatusText::StatusText::EXTRACTING_ASSETS),
                  {"Připravuji data…", "Pripravujem dáta…", "Daten werden vorbereitet…"}},
             Text{LoadingStatusText::textKey(LoadingStatusText::StatusText::SYNCHRONIZING),
                  {"Synchronizuji…", "Synchronizujem…", "Synchronisierung…"}},
             // The main menu's rows and the user menu's fixed rows and sync dialogs.
             Text{u"mainmenu_games", {"Hry", "Hry", "Spiele"}},
             Text{u"mainmenu_office", {"Kancelář", "Kancelária", "Büro"}},
             Text{u"mainmenu_halloffame", {"Síň slávy", "Sieň slávy", "Ruhmeshalle"}},
             Text{u"mainmenu_statistics", {"Statistiky", "Štatistiky", "Statistik"}},
             Text{u"mainmenu_encyclopedia", {"Encyklopedie", "Encyklopédia", "Lexikon"}},
             Text{u"mainmenu_about", {"O aplikaci", "O aplikácii", "Über die App"}},
             Text{u"mainmenu_profile", {"Profil", "Profil", "Profil"}},
             Text{u"mainmenu_logout", {"Odhlásit", "Odhlásiť", "Abmelden"}},
             Text{u"user_logout_message",
                  {"Chceš se odhlásit?", "Chceš sa odhlásiť?", "Möchtest du dich abmelden?"}},
             Text{u"exit_app_button", {"Ukončit", "Ukončiť", "Beenden"}},
             Text{u"usermenu_newuser", {"Nový detektiv", "Nový detektív", "Neuer Detektiv"}},
             Text{u"usermenu_deleteuser", {"Smazat profil", "Vymazať profil", "Profil löschen"}},
             Text{u"sync_request_button", {"Stáhnout profil", "Stiahnuť profil", "Profil laden"}},
             Text{u"sync_request_dialog_text",
                  {"Zadej kód svého profilu.", "Zadaj kód svojho profilu.", "Gib den Code deines Profils ein."}},
             Text{u"sync_request_qr_dialog_text",
                  {"Zadej kód svého profilu, nebo naskenuj jeho QR kód.",
                   "Zadaj kód svojho profilu alebo naskenuj jeho QR kód.",
                   "Gib den Code deines Profils ein oder scanne seinen QR-Code."}},
             Text{u"sync_request_error",
                  {"Profil se nepodařilo stáhnout.", "Profil sa nepodarilo stiahnuť.",
                   "Das Profil konnte nicht geladen werden."}},
             Text{u"sync_request_wrong_id",
                  {"Tento kód neznáme.", "Tento kód nepoznáme.", "Diesen Code kennen wir nicht."}},
             // The language box's rows (each language's description key).
             Text{u"language_system", {"Jazyk systému", "Jazyk systému", "Systemsprache"}},
             Text{u"language_czech", {"Čeština", "Čeština", "Tschechisch"}},
             Text{u"language_slovak", {"Slovenština", "Slovenčina", "Slowakisch"}},
             Text{u"language_german", {"Němčina", "Nemčina", "Deutsch"}},
             Text{u"sync_request_uuid_exists",
                  {"Tento profil už na zařízení je.", "Tento profil už na zariadení je.",
                   "Dieses Profil ist schon auf dem Gerät."}},
         })
        m.add(TextKeyEntry{texts, utf8(t.key), t.wording, {}});
}

}  // namespace

void registerMenuManifests(ManifestRegistry& registry) { registry.add("menus", &describeLoader); }

}  // namespace velmoria::manifest
