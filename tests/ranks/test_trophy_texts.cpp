// A game trophy's description, "<text> <game title>", read from the generated pack in
// Czech, Slovak and German: one sentence (no full stop before the title), and every word
// of the text known to the language's hunspell dictionary.
#include "app/model/definitions/GameDefinition.h"
#include "app/ranks/TrophyDefinitions.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace velmoria::test::test_trophy_texts {
namespace {

using ranks::GameTrophyDefinition;
using ranks::TrophyTexts;
using ruv::String;

std::map<std::string, std::string> properties(const std::string& language) {
    std::ifstream in(std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle/text/application/application_" + language +
                     ".properties");
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && line[0] != '#') out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// The words hunspell does not know.
std::string unknownWords(const std::string& dictionary, const std::string& text) {
    char path[] = "/tmp/trophy_texts_XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return "cannot write a scratch file";
    ::close(fd);
    std::ofstream(path) << text;
    std::string out;
    if (FILE* p = ::popen(("hunspell -d " + dictionary + " -l < " + path).c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    ::unlink(path);
    return out;
}

TEST(TrophyTexts, AGameTrophysDescriptionReadsAsOneSentence) {
    const bool spellCheck = ::system("hunspell -v > /dev/null 2>&1") == 0;
    const std::pair<const char*, const char*> languages[] = {{"cs", "cs_CZ"}, {"sk", "sk_SK"}, {"de", "de_DE"}};
    for (const auto& [language, dictionary] : languages) {
        SCOPED_TRACE(language);
        const auto texts = properties(language);
        ASSERT_FALSE(texts.empty());
        TrophyTexts::set([&texts](const String& key) {
            auto it = texts.find(key.toUtf8());
            return it == texts.end() ? String(u"<") + key + u">" : String::fromUtf8(it->second);
        });
        std::string words;
        for (const GameTrophyDefinition* trophy : GameTrophyDefinition::values()) {
            const std::string description = trophy->getTrophyDescription().toUtf8();
            const std::string title = TrophyTexts::gameTitle(trophy->getGameDefinition()).toUtf8();
            SCOPED_TRACE(description);
            ASSERT_FALSE(title.empty());
            EXPECT_EQ(description.find('<'), std::string::npos) << "a text is missing";
            ASSERT_GT(description.size(), title.size() + 1);
            EXPECT_EQ(description.substr(description.size() - title.size()), title);
            // The text before the title: no sentence ends there.
            const std::string text = description.substr(0, description.size() - title.size() - 1);
            for (const char* end : {".", "!", "?"}) EXPECT_EQ(text.find(end), std::string::npos) << text;
            words += text + "\n";
        }
        // The titles are names; the Slovak dictionary lacks the adjective "bonusový".
        if (spellCheck) {
            std::istringstream unknown(unknownWords(dictionary, words));
            for (std::string word; std::getline(unknown, word);) EXPECT_EQ(word, "bonusovú");
        }
    }
    TrophyTexts::set(nullptr);
}

}  // namespace
}  // namespace velmoria::test::test_trophy_texts
