#pragma once
// The check that no name of a picture shows on the tour's screens. The sample pack's
// labelled boxes print their region's or texture's name; a drawn picture carries none.
// Tesseract (Debian's, with its Czech, Slovak and German data) reads the tour's
// screenshots, and none of the manifests' names may be read in them: every name with an
// underscore or a slash, and every other of five letters or more that is no word of the
// screen's texts (the wordings of the text bundles, as the manifests give them).
#include "tests/tour/tour_support.h"

#include "app/manifest/AssetManifest.h"
#include "product/manifest/AllManifests.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

namespace velmoria::tour::namecheck {

// The games whose pictures are still the sample pack's labelled boxes: their stops are
// left out of the check (and of its tour) until the games' pictures are drawn, which
// empties this list.
inline const std::set<const framework::GameDefinition*>& exemptGames() {
    using G = framework::GameDefinition;
    static const std::set<const G*> games = {
        &G::ROBBERY,      &G::PURSUIT,  &G::KIDNAPPING, &G::NIGHT_WATCH,  &G::SHOOTING_RANGE,
        &G::IN_THE_DARKNESS, &G::RUNES, &G::CRIME_SCENE, &G::PROTOCOL,    &G::SAFE,
        &G::ON_THE_TRAIL, &G::MEMORY_GAME, &G::ATTENTION_GAME};
    return games;
}

// Whether a screenshot's stop (the file name after "<language>_") is an exempt game's.
inline bool exemptPicture(const std::string& stop) {
    for (const framework::GameDefinition* game : exemptGames())
        if (stop.rfind(game->name().toUtf8() + "_", 0) == 0) return true;
    return false;
}

// Tesseract's data for a language of the pack.
inline std::string tesseractLanguage(const std::string& language) {
    static const std::map<std::string, std::string> data = {{"cs", "ces"}, {"sk", "slk"}, {"de", "deu"}};
    const auto it = data.find(language);
    return it == data.end() ? std::string() : it->second;
}

inline size_t languageIndex(const std::string& language) {
    for (size_t i = 0; i < manifest::LANGUAGES.size(); ++i)
        if (language == manifest::LANGUAGES[i]) return i;
    return manifest::LANGUAGES.size();
}

// The words of a text, lower case: runs of letters and digits, where every byte of a
// UTF-8 letter counts as a letter (so that "Paměť" stays one word).
inline std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u >= 0x80) {
            word += static_cast<char>(std::tolower(u));
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A name as it is compared: its words run together ("menuitem_background" as
// "menuitembackground"), since the reader may see an underscore as a space or not at all.
inline std::string runTogether(const std::string& name) {
    std::string out;
    for (const std::string& word : wordsOf(name)) out += word;
    return out;
}

// The names no picture may show, run together, each with the name it stands for: a
// region's name and a texture's path (without its extension), each whole and as its
// last part after a slash (what a labelled box prints).
inline std::map<std::string, std::string> forbiddenNames(const manifest::AssetManifest& m, size_t language) {
    std::set<std::string> textWords;
    for (const manifest::TextKeyEntry& text : m.texts())
        for (std::string& word : wordsOf(text.wording[language])) textWords.insert(std::move(word));
    std::vector<std::string> candidates;
    auto add = [&](const std::string& name) {
        candidates.push_back(name);
        if (const size_t slash = name.rfind('/'); slash != std::string::npos) candidates.push_back(name.substr(slash + 1));
    };
    for (const manifest::AtlasRegionEntry& region : m.regions()) add(region.name);
    for (const manifest::TextureEntry& texture : m.textures()) {
        std::string path = texture.path;
        for (const char* extension : {".9.png", ".png", ".jpg"})
            if (path.size() > std::strlen(extension) && path.ends_with(extension)) {
                path.resize(path.size() - std::strlen(extension));
                break;
            }
        add(path);
    }
    std::map<std::string, std::string> names;
    for (const std::string& name : candidates) {
        const std::string together = runTogether(name);
        const bool joined = name.find_first_of("_/") != std::string::npos;
        if (together.empty() || (!joined && (together.size() < 5 || textWords.count(together)))) continue;
        names.emplace(together, name);
    }
    return names;
}

// The names of the list that the text shows: each run of consecutive words of a line
// that reads as a name.
inline std::set<std::string> namesIn(const std::string& text, const std::map<std::string, std::string>& names) {
    size_t longest = 0;
    for (const auto& [together, name] : names) longest = std::max(longest, together.size());
    std::set<std::string> found;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string> words = wordsOf(text.substr(start, end - start));
        for (size_t i = 0; i < words.size(); ++i) {
            std::string run;
            for (size_t j = i; j < words.size() && run.size() + words[j].size() <= longest; ++j) {
                run += words[j];
                if (const auto it = names.find(run); it != names.end()) found.insert(it->second);
            }
        }
        start = end + 1;
    }
    return found;
}

// A word for the shell, quoted.
inline std::string quoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What tesseract reads in the picture with that language's data: the picture enlarged
// twice first (a box's label is a few pixels high), read once as a page of blocks and
// once as sparse text (each finds labels the other misses), on one thread. None when it
// could not run.
inline std::optional<std::string> readText(const fs::path& picture, const std::string& data) {
    std::string text;
    for (const char* layout : {"3", "11"}) {
        const std::string command = "convert " + quoted(picture.string()) +
                                    " -resize 200% png:- | OMP_THREAD_LIMIT=1 tesseract stdin stdout -l " +
                                    quoted(data) + " --psm " + layout + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return std::nullopt;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        if (::pclose(pipe) != 0) return std::nullopt;
        text += '\n';
    }
    return text;
}

inline const manifest::AssetManifest& theManifest() {
    static const manifest::AssetManifest m = manifest::allManifests().collect();
    return m;
}

// The names read in every screenshot of the folder ("<language>_<stop>.png"), in its
// language, pictures of exempt games aside: a failure for each picture that shows one.
// Returns the pictures read.
inline int checkFolder(const fs::path& folder, const std::set<std::string>& languages) {
    std::map<std::string, std::map<std::string, std::string>> names;
    int read = 0;
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    for (const fs::path& picture : pictures) {
        const std::string file = picture.stem().string();
        const size_t cut = file.find('_');
        if (cut == std::string::npos) continue;
        const std::string language = file.substr(0, cut), stop = file.substr(cut + 1);
        if (!languages.count(language) || exemptPicture(stop)) continue;
        const size_t index = languageIndex(language);
        if (index == manifest::LANGUAGES.size() || tesseractLanguage(language).empty()) continue;
        if (!names.count(language)) names[language] = forbiddenNames(theManifest(), index);
        const std::optional<std::string> text = readText(picture, tesseractLanguage(language));
        EXPECT_TRUE(text.has_value()) << "tesseract read " << picture;
        if (!text) continue;
        ++read;
        const std::set<std::string> shown = namesIn(*text, names[language]);
        std::string list;
        for (const std::string& name : shown) list += " \"" + name + "\"";
        EXPECT_TRUE(shown.empty()) << picture.filename().string() << " shows names:" << list;
    }
    return read;
}

// A folder of its own under the system's temporary folder, removed with it.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmoria-names-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

// The tour in one language pictured at a tablet's size, as the screenshot tool takes it,
// every screen once and every game not exempt: no name shows in any picture.
class NamesTourTest : public TourTest {
protected:
    void checkTour(const ruv::data::Locale& locale) {
        ScratchFolder scratch;
        ASSERT_FALSE(scratch.path.empty());
        ::setenv("TOUR_SCREENSHOTS", scratch.path.c_str(), 1);
        std::set<std::string> seen;
        tour(locale, [&](const Stop& stop) {
            return seen.insert(stop.what).second && (!stop.game || !exemptGames().count(stop.game));
        });
        ::unsetenv("TOUR_SCREENSHOTS");
        EXPECT_GE(checkFolder(scratch.path, {locale.getLanguage().toUtf8()}), 6) << "the screens' pictures";
    }
};

}  // namespace velmoria::tour::namecheck
