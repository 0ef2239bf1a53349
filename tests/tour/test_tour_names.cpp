// The check that no name of a picture shows (tests/tour/tour_names.h): it reads a name
// drawn on a picture and none in a screen's words; and, for the screenshot tool, the
// check over a folder of screenshots.
#include "tests/tour/tour_names.h"

namespace velmoria::tour::test_tour_names {
namespace {

using namespace namecheck;

// Draws the lines on a pale panel in DejaVu Sans (ImageMagick), as a screen shows text.
void drawPicture(const fs::path& out, const std::vector<std::string>& lines) {
    std::string command = "convert -size 900x" + std::to_string(60 + 60 * lines.size()) +
                          " xc:'#7fb2a0' -fill '#f0e6c8' -draw 'rectangle 20,20 880," +
                          std::to_string(40 + 60 * lines.size()) +
                          "' -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -pointsize 24 -fill '#303030'";
    for (size_t i = 0; i < lines.size(); ++i)
        command += " -annotate +40+" + std::to_string(70 + 60 * i) + " " + quoted(lines[i]);
    command += " " + quoted(out.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The check itself: a name drawn as a labelled box prints it is read whatever the
// reader makes of its underscore, and a screen's own words are not names.
TEST(TourNames, ANameDrawnOnAPictureIsReadAndTheScreensWordsAreNot) {
    const size_t cs = languageIndex("cs");
    const std::map<std::string, std::string> names = forbiddenNames(theManifest(), cs);
    // Names of the sample pack's pictures once seen drawn on its screens, and a text of the bundle.
    for (const char* name : {"menuitem_background", "launch_cs", "balcony_news_title", "rule_background"})
        ASSERT_TRUE(names.count(runTogether(name))) << name << " is a name of the manifests";
    std::string sentence;
    for (const manifest::TextKeyEntry& text : theManifest().texts())
        if (text.key == "system_yes") sentence = text.wording[cs];
    ASSERT_FALSE(sentence.empty());
    // A word of five letters or more that is also a name of the manifests: a word there.
    std::string shared;
    for (const manifest::TextKeyEntry& text : theManifest().texts())
        for (const std::string& word : wordsOf(text.wording[cs]))
            if (shared.empty() && word.size() >= 5 && std::all_of(word.begin(), word.end(), [](char c) { return c > 0; }))
                for (const manifest::AtlasRegionEntry& region : theManifest().regions())
                    if (region.name == word) shared = word;

    struct Case {
        std::vector<std::string> lines;
        std::set<std::string> read;
    };
    std::vector<Case> cases = {
        {{"rule_background", "Ano, Ne"}, {"rule_background"}},
        {{"balcony news title"}, {"balcony_news_title"}},
        {{"Hra: menuitem_background, launch_cs"}, {"menuitem_background", "launch_cs"}},
        {{sentence, "Velmoria je detektivní hra pro školáky."}, {}},
    };
    if (!shared.empty()) cases.push_back({{shared}, {}});
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path.empty());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].lines.front());
        const fs::path picture = scratch.path / ("case" + std::to_string(i) + ".png");
        ASSERT_NO_FATAL_FAILURE(drawPicture(picture, cases[i].lines));
        const std::optional<std::string> text = readText(picture, "ces");
        ASSERT_TRUE(text.has_value());
        // A name's parts may be names too ("balcony", "title"): the names drawn are among
        // those read, and none is read where none was drawn.
        const std::set<std::string> found = namesIn(*text, names);
        EXPECT_TRUE(std::includes(found.begin(), found.end(), cases[i].read.begin(), cases[i].read.end()))
            << "read: " << *text;
        if (cases[i].read.empty()) {
            EXPECT_EQ(found, std::set<std::string>{}) << "read: " << *text;
        }
    }
}

// Of tesseract's table of words, the lines of words read confidently: a drawing read
// as a word at 36 (the protocol's chest of drawers read "Alarm") is none.
TEST(TourNames, WordsReadWithLittleConfidenceAreNoWords) {
    const std::string table =
        "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n"
        "1\t1\t0\t0\t0\t0\t0\t0\t2048\t1536\t-1\t\n"
        "5\t1\t1\t1\t1\t1\t10\t10\t50\t20\t95.6\trule_background\n"
        "5\t1\t1\t1\t1\t2\t70\t10\t50\t20\t96.1\tAno,\n"
        "5\t1\t1\t1\t2\t1\t10\t40\t50\t20\t91.2\tballoon\n"
        "5\t1\t2\t1\t1\t1\t532\t748\t510\t308\t36.4\tAlarm\n"
        "5\t1\t2\t1\t1\t2\t900\t748\t50\t308\t0\tEB\n"
        "level\tpage_num\tblock_num\tpar_num\tline_num\tword_num\tleft\ttop\twidth\theight\tconf\ttext\n"
        "5\t1\t1\t1\t1\t1\t10\t10\t50\t20\t90\tlaunch_cs\n";
    EXPECT_EQ(confidentLines(table), "rule_background Ano,\nballoon\nlaunch_cs\n");
}

// The words a screen shows include the word bundles some games ship whole: the
// protocol's "Globus" (a picture's name too) is a word in German, and no word in Czech,
// whose bundle says "glóbus".
TEST(TourNames, TheWordsOfABundleShippedWholeAreTheScreensWords) {
    EXPECT_FALSE(forbiddenNames(theManifest(), languageIndex("de")).count("globus"));
    EXPECT_TRUE(forbiddenNames(theManifest(), languageIndex("cs")).count("globus"));
    const std::vector<std::pair<std::string, std::string>> paths = {
        {"text/protocol_de.properties", "de"}, {"screen/protocol/texts_sk_SK.properties", "sk"},
        {"text/protocol.properties", ""},      {"data/words_de.json", ""},
        {"text/some_DE.properties", ""},       {"text/some_cs_CZ_x.properties", ""}};
    for (const auto& [path, language] : paths) EXPECT_EQ(bundleLanguage(path), language) << path;
}

// TOUR_NAMES_FOLDER=<folder> (the screenshot tool's): every screenshot there, in its
// own language (TOUR_NAMES_LANGUAGES="cs sk de" by default).
TEST(TourNames, NoNameShowsInTheScreenshotsOfTheFolderGiven) {
    const char* folder = std::getenv("TOUR_NAMES_FOLDER");
    if (!folder) GTEST_SKIP() << "TOUR_NAMES_FOLDER names no folder";
    const char* only = std::getenv("TOUR_NAMES_LANGUAGES");
    std::set<std::string> languages;
    for (const std::string& language : wordsOf(only ? only : "cs sk de")) languages.insert(language);
    const int read = checkFolder(folder, languages);
    std::printf("read %d pictures of %s\n", read, folder);
    EXPECT_GT(read, 0) << "no screenshot in " << folder;
}

}  // namespace
}  // namespace velmoria::tour::test_tour_names
