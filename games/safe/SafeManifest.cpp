#include "games/safe/SafeManifest.h"

#include "app/manifest/AssetManifest.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeCableMechanics.h"
#include "games/safe/SafeGame.h"
#include "games/safe/SafeLightImage.h"
#include "games/safe/SafeSounds.h"
#include "games/safe/VisualizationDialog.h"


namespace velmoria::safe {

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
    std::optional<uint32_t> colour;
};

void addRegions(AssetManifest& m, const char* difficulty, const std::vector<Region>& regions) {
    for (const Region& r : regions) {
        AtlasRegionEntry e;
        e.atlas = HOME + difficulty + ".atlas";
        e.name = utf8(ruv::String(r.name.c_str()));
        e.width = r.w;
        e.height = r.h;
        e.colour = r.colour;
        m.add(std::move(e));
    }
}

// The light looks in their named colours.
std::optional<uint32_t> lightColour(const std::u16string& name) {
    if (name.find(u"grey") != std::u16string::npos) return 0x808080ffu;
    if (name.find(u"red") != std::u16string::npos) return 0xe02020ffu;
    if (name.find(u"green") != std::u16string::npos) return 0x20c020ffu;
    if (name.find(u"blue") != std::u16string::npos) return 0x2060e0ffu;
    return std::nullopt;
}

struct Text {
    const char* key;
    PerLanguage wording;
    std::vector<std::string> arguments;
};

}  // namespace

void describeAssets(AssetManifest& m) {
    // Shared by every difficulty atlas.
    const std::vector<Region> shared = {{u"gfx/background/gray_background", 64, 64, 0xc0c0c0ffu},
                                        {u"gfx/background/sidebar-background", 64, 256, 0xe8dcc0ffu},
                                        {u"gfx/background/sidebar-background-edge", 12, 256, 0x806040ffu},
                                        {u"gfx/background/help_eye", 48, 48, {}},
                                        {u"gfx/ear", 128, 128, 0xf0c0a0ffu},
                                        {u"gfx/help_paper", 256, 128, 0xf8f4e8ffu}};
    std::vector<Region> lights;
    for (const SafeLightHardDefinition* row : SafeLightHardDefinition::values())
        for (const char16_t* n : {row->getGreyTextureRegion(), row->getRedTextureRegion(),
                                  row->getGreenTextureRegion(), row->getBlueTextureRegion()})
            lights.push_back({n, 40, 40, lightColour(n)});

    std::vector<Region> easy = {{u"gfx/easy/background", 256, 192, 0x506070ffu},
                                {u"gfx/easy/circle_background", 256, 256, 0x404040ffu},
                                {u"gfx/easy/circle", 256, 256, 0x909090ffu}};
    for (const SafeLightImageTypeDefinition* row : SafeLightImageTypeDefinition::values())
        for (const char16_t* n : {row->getGreyTextureRegion(), row->getRedTextureRegion(),
                                  row->getGreenTextureRegion(), row->getBlueTextureRegion()})
            easy.push_back({n, 50, 50, lightColour(n)});
    for (const VisualizationObject* row : VisualizationObject::values()) easy.push_back({row->getImage(), 30, 30, {}});

    std::vector<Region> medium = {{u"gfx/medium/background", 256, 192, 0x506050ffu},
                                  {u"gfx/medium/socket-final", 90, 110, {}},
                                  {u"gfx/medium/cable", 16, 32, 0xffffffffu}};
    for (int i = 1; i <= 4; ++i) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + i));
        medium.push_back({u"gfx/medium/term" + n, 80, 40, {}});
        medium.push_back({u"gfx/medium/socket" + n, 125, 75, {}});
    }
    std::vector<Region> hard = {{u"gfx/hard/background", 256, 192, 0x605050ffu},
                                {u"gfx/hard/peak", 199, 282, {}},
                                {u"gfx/hard/pointer", 25, 125, 0x202020ffu}};
    for (const SafeLightHardDefinition* row : SafeLightHardDefinition::values())
        hard.push_back({row->getLight(), 100, 100, {}});
    std::vector<Region> bonus = {{u"gfx/bonus/background", 256, 192, 0x504060ffu}, {u"gfx/bonus/boom", 250, 258, {}}};
    // Natural sizes the rows scale: sockets at about half, the cable stretched between.
    for (const BonusCableTypeDefinition* row : BonusCableTypeDefinition::values()) {
        bonus.push_back({row->getSocket(), 300, 220, {}});
        bonus.push_back({row->getFinalSocket(), 300, 300, {}});
        bonus.push_back({row->getCable(), 256, 64, {}});
        bonus.push_back({row->getCutCable(), 256, 64, {}});
        for (const char16_t* n : {row->getLightGrey(), row->getLightRed(), row->getLightGreen(), row->getLightBlue()})
            bonus.push_back({n, 64, 64, lightColour(n)});
    }
    for (int32_t frame = 1; frame <= BonusCableGroup::TWEEZERS_LAST_FRAME; ++frame)
        bonus.push_back({ruv::String(ruv::String(BonusCableGroup::TWEEZERS) + ruv::num::toString(frame)).toU16(),
                         static_cast<int32_t>(BonusCableGroup::TWEEZERS_WIDTH),
                         static_cast<int32_t>(BonusCableGroup::TWEEZERS_HEIGHT), {}});
    for (const char* d : DIFFICULTIES) addRegions(m, d, shared);
    addRegions(m, "easy", easy);
    addRegions(m, "medium", medium);
    addRegions(m, "medium", lights);
    addRegions(m, "hard", hard);
    addRegions(m, "hard", lights);
    addRegions(m, "bonus", bonus);

    // The sounds: instruments from the sound font (the game times a sequence by their
    // lengths, each its own), numbers and letters spoken.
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
        if (sound == &SafeSounds::SILENCE) continue;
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
    m.add(synthSound(flat(SafeGame::EXPLOSION_SOUND), "explosion", 1.0f));
    for (int stars = 0; stars <= 3; ++stars)
        m.add(resultJingle(flat(ruv::String(u"common/sfx/result_") + ruv::num::toString(stars) + u".mp3"), stars, 0.6f));
    for (const char* speech : {"help", "help_bonus"}) {
        SoundEntry e;
        e.path = std::string("_preloader/safe/") + speech + ".mp3";
        e.kind = SoundKind::Speech;
        e.text = {"Poslouchej a otevři trezor.", "Počúvaj a otvor trezor.", "Hör zu und öffne den Tresor."};
        m.add(std::move(e));
    }
    {
        AtlasRegionEntry e;
        e.atlas = "_preloader/safe/safe.atlas";
        e.name = "preloader_anim1";
        e.frames = 17;
        e.width = e.height = 64;
        m.add(std::move(e));
        AtlasRegionEntry h;
        h.atlas = "_preloader/safe/safe.atlas";
        h.name = "preloader_headphones";
        h.width = h.height = 64;
        m.add(std::move(h));
    }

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

void registerSafeManifests(ManifestRegistry& registry) { registry.add("safe game", describeAssets); }

}  // namespace velmoria::safe
