#pragma once
// The check that no name of a picture shows on the tour's screens. The sample pack's
// labelled boxes print their region's or texture's name; a drawn picture carries none.
// Tesseract (Debian's, with its Czech, Slovak and German data) reads the tour's
// screenshots, and none of the manifests' names may be read in them: every name with an
// underscore or a slash, and every other of five letters or more that is no word of the
// screen's texts (the wordings of the text bundles, as the manifests give them). The
// check reads the screens in every language (test_tour_names_sk, _de take them on a tour
// of their own) and the games in Czech (test_tour_names_cs reads the pictures of the Czech
// tour's files, every screen and every game at each difficulty); the screenshot tool
// reads everything in every language.
#include "tests/tour/tour_support.h"

#include "app/manifest/AssetManifest.h"
#include "product/manifest/AllManifests.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace velmoria::tour::namecheck {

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

// The language of a text bundle's file ("<bundle>_<language>[_<COUNTRY>].properties"),
// or none.
inline std::string bundleLanguage(const std::string& path) {
    if (!path.ends_with(".properties")) return {};
    std::string stem = fs::path(path).stem().string();
    auto part = [&](bool upper) {
        const size_t cut = stem.rfind('_');
        if (cut == std::string::npos || stem.size() - cut != 3) return std::string();
        const std::string code = stem.substr(cut + 1);
        for (const char c : code)
            if (!(upper ? std::isupper(static_cast<unsigned char>(c)) : std::islower(static_cast<unsigned char>(c))))
                return std::string();
        stem.resize(cut);
        return code;
    };
    if (std::string language = part(false); !language.empty()) return language;
    if (part(true).empty()) return {};
    return part(false);
}

// The names no picture may show, run together, each with the name it stands for: a
// region's name and a texture's path (without its extension), each whole and as its
// last part after a slash (what a labelled box prints).
inline std::map<std::string, std::string> forbiddenNames(const manifest::AssetManifest& m, size_t language) {
    std::set<std::string> textWords;
    for (const manifest::TextKeyEntry& text : m.texts())
        for (std::string& word : wordsOf(text.wording[language])) textWords.insert(std::move(word));
    // Some games ship whole bundles of their language's words (the protocol's objects,
    // "Globus" a word in German and a picture's name): their wordings count too.
    for (const manifest::DataFileEntry& file : m.dataFiles()) {
        if (bundleLanguage(file.path) != manifest::LANGUAGES[language]) continue;
        size_t start = 0;
        while (start < file.content.size()) {
            const size_t end = std::min(file.content.find('\n', start), file.content.size());
            const std::string line = file.content.substr(start, end - start);
            if (const size_t eq = line.find('='); eq != std::string::npos && line[0] != '#')
                for (std::string& word : wordsOf(line.substr(eq + 1))) textWords.insert(std::move(word));
            start = end + 1;
        }
    }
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
    // The protocol's Czech and Slovak bundles hold stems that its sentences decline
    // ("kimon" + "o"): a word one or two letters past a stem of four or more is a word too.
    auto isWord = [&](const std::string& word) {
        if (textWords.count(word)) return true;
        for (size_t cut = 1; cut <= 2 && word.size() >= 4 + cut; ++cut)
            if (textWords.count(word.substr(0, word.size() - cut))) return true;
        return false;
    };
    std::map<std::string, std::string> names;
    for (const std::string& name : candidates) {
        const std::string together = runTogether(name);
        const bool joined = name.find_first_of("_/") != std::string::npos;
        if (together.empty() || (!joined && (together.size() < 5 || isWord(together)))) continue;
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

// Words tesseract reads with less confidence (of 100) are no words: drawings it makes
// letters of ("Alarm" at 36 over the protocol's chest of drawers). Printed labels, even
// small ones, read at 90 or more.
inline constexpr double MIN_CONFIDENCE = 50;

// The lines of tesseract's table of words (its "tsv" output, one table a reading) with
// the words read confidently enough, each line of words on a line of its own.
inline std::string confidentLines(const std::string& table) {
    std::string text, line, at;
    auto flush = [&] {
        if (!line.empty()) text += line + "\n";
        line.clear();
    };
    size_t start = 0;
    while (start < table.size()) {
        const size_t end = std::min(table.find('\n', start), table.size());
        std::vector<std::string> fields;
        for (size_t from = start;;) {
            const size_t tab = std::min(table.find('\t', from), end);
            fields.push_back(table.substr(from, tab - from));
            if (tab >= end) break;
            from = tab + 1;
        }
        start = end + 1;
        // level, page, block, paragraph, line, word, 4 of the box, confidence, text
        if (fields.size() != 12 || fields[0] != "5") continue;
        const std::string where = fields[1] + "/" + fields[2] + "/" + fields[3] + "/" + fields[4];
        if (where != at) flush();
        at = where;
        if (std::atof(fields[10].c_str()) >= MIN_CONFIDENCE && !fields[11].empty())
            line += (line.empty() ? "" : " ") + fields[11];
    }
    flush();
    return text;
}

// What tesseract reads in a picture, or why it could not.
struct Reading {
    std::optional<std::string> text;
    std::string error;  // what the steps wrote on their error output when one failed
};

// What tesseract reads in each picture with that language's data, in the pictures' order:
// the picture enlarged twice first (a box's label is a few pixels high), once, then read
// as a page of blocks and as sparse text (each finds labels the other misses), each
// reader on one thread, its words kept where it read them confidently. Up to `jobs` pictures are read at once, each by processes of its
// own; a picture whose reading failed is read once more on its own.
inline std::vector<Reading> readTexts(const std::vector<fs::path>& pictures, const std::string& data, size_t jobs = 1) {
    std::vector<Reading> readings(pictures.size());
    ScratchFolder scratch;
    if (scratch.path.empty()) {
        for (Reading& r : readings) r.error = "no scratch folder";
        return readings;
    }
    auto start = [&](size_t i) {
        const std::string large = quoted((scratch.path / (std::to_string(i) + ".png")).string());
        const std::string errors = quoted((scratch.path / (std::to_string(i) + ".err")).string());
        // Stored uncompressed: writing it compressed took as long as a reading.
        std::string command = "convert " + quoted(pictures[i].string()) +
                              " -resize 200% -define png:compression-level=0 " + large;
        for (const char* layout : {"3", "11"})
            command += " && OMP_THREAD_LIMIT=1 tesseract " + large + " stdout -l " + quoted(data) + " --psm " + layout +
                       " tsv";
        command = "{ " + command + "; } 2>" + errors + "; status=$?; rm -f " + large + "; exit $status";
        return ::popen(command.c_str(), "r");
    };
    auto finish = [&](size_t i, FILE* pipe) {
        std::string text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        const int status = ::pclose(pipe);
        readings[i] = {};
        if (status == 0) {
            readings[i].text = confidentLines(text);
            return;
        }
        std::ifstream in(scratch.path / (std::to_string(i) + ".err"));
        readings[i].error = "status " + std::to_string(status) + ": " +
                            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::vector<std::pair<size_t, FILE*>> running;
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (FILE* pipe = start(i)) running.emplace_back(i, pipe);
        else readings[i].error = "no shell";
        if (running.size() >= std::max<size_t>(jobs, 1)) {
            finish(running.front().first, running.front().second);
            running.erase(running.begin());
        }
    }
    for (auto& [i, pipe] : running) finish(i, pipe);
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!readings[i].text)
            if (FILE* pipe = start(i)) finish(i, pipe);
    return readings;
}

inline std::optional<std::string> readText(const fs::path& picture, const std::string& data) {
    return readTexts({picture}, data).front().text;
}

// The readers at once for a check over a folder: TOUR_NAMES_JOBS, else two.
inline size_t readerJobs() {
    const char* jobs = std::getenv("TOUR_NAMES_JOBS");
    const int n = jobs ? std::atoi(jobs) : 2;
    return n > 0 ? size_t(n) : 1;
}

inline const manifest::AssetManifest& theManifest() {
    static const manifest::AssetManifest m = manifest::allManifests().collect();
    return m;
}

// The screenshots of the folder and of its folders ("<language>_<stop>.png") in those
// languages, by file name.
inline std::vector<fs::path> picturesIn(const fs::path& folder, const std::set<std::string>& languages) {
    std::vector<fs::path> pictures;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string file = it->path().stem().string();
        if (it->path().extension() != ".png" || file.find('_') == std::string::npos) continue;
        if (languages.count(file.substr(0, file.find('_')))) pictures.push_back(it->path());
    }
    std::sort(pictures.begin(), pictures.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return pictures;
}

// The names read in every screenshot of the folder and of its folders in its language: a
// failure for each picture that shows one, naming the picture, its stop and the names.
// Returns the pictures read.
inline int checkFolder(const fs::path& folder, const std::set<std::string>& languages) {
    int read = 0;
    for (const std::string& language : languages) {
        const size_t index = languageIndex(language);
        if (index == manifest::LANGUAGES.size() || tesseractLanguage(language).empty()) {
            ADD_FAILURE() << "no language " << language;
            continue;
        }
        const std::vector<fs::path> pictures = picturesIn(folder, {language});
        if (pictures.empty()) continue;
        const std::map<std::string, std::string> names = forbiddenNames(theManifest(), index);
        const std::vector<Reading> readings = readTexts(pictures, tesseractLanguage(language), readerJobs());
        for (size_t i = 0; i < pictures.size(); ++i) {
            EXPECT_TRUE(readings[i].text.has_value()) << "tesseract read " << pictures[i] << ": " << readings[i].error;
            if (!readings[i].text) continue;
            ++read;
            const std::set<std::string> shown = namesIn(*readings[i].text, names);
            std::string list;
            for (const std::string& name : shown) list += " \"" + name + "\"";
            EXPECT_TRUE(shown.empty()) << pictures[i].filename().string() << " shows names:" << list;
        }
    }
    return read;
}

// The pictures a language's whole tour takes of the games: every game at each of its
// difficulties, "<language>_<GAME>_<DIFFICULTY>.png".
inline std::vector<std::string> gamePictures(const std::string& language) {
    using model::definitions::GameDifficulty;
    std::vector<std::string> files;
    for (const framework::GameDefinition* game : framework::GameDefinition::getSortedGameDefinitionList()) {
        std::vector<const GameDifficulty*> difficulties;
        if (game->hasTutorial()) difficulties.push_back(&GameDifficulty::TUTORIAL);
        for (const GameDifficulty* d :
             {&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD, &GameDifficulty::BONUS})
            difficulties.push_back(d);
        for (const GameDifficulty* d : difficulties)
            files.push_back(language + "_" + game->name().toUtf8() + "_" + d->name().toUtf8() + ".png");
    }
    return files;
}

// The application's screens in one language pictured at a tablet's size, as the
// screenshot tool takes them, each once (no game: the language's own tour files picture
// the games where the build has them read): no name shows in any picture.
class NamesTourTest : public TourTest {
protected:
    void checkTour(const ruv::data::Locale& locale) {
        ScratchFolder scratch;
        ASSERT_FALSE(scratch.path.empty());
        ::setenv("TOUR_SCREENSHOTS", scratch.path.c_str(), 1);
        std::set<std::string> seen;
        tour(locale, [&](const Stop& stop) { return !stop.game && seen.insert(stop.what).second; });
        ::unsetenv("TOUR_SCREENSHOTS");
        EXPECT_GE(checkFolder(scratch.path, {locale.getLanguage().toUtf8()}), 6) << "the screens' pictures";
    }
};

}  // namespace velmoria::tour::namecheck
