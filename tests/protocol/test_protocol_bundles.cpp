// The word bundles in the generated pack against the keys the tables ask for and
// against references no one here wrote: ICU's message patterns, uconv's NFC, the
// hunspell dictionaries of Czech, Slovak and German, and a list of forms checked by
// hand in published paradigms.
#include "tests/protocol/ProtocolTestSupport.h"

#include "games/protocol/model/gameprotocol/generators/DEProtocolGenerator.h"

#include <gtest/gtest.h>
#include <unicode/messagepattern.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <map>
#include <set>
#include <sstream>

namespace velmoria::games::protocol::test::test_protocol_bundles {
namespace {

using PG = ProtocolGenerator;
// The bundle loops below run over these languages in this order. dictionary() has a case for each
// of the three, so a language added here needs one there as well, or hunspell would be given an
// empty dictionary name.
constexpr ProtocolLanguage LANGUAGES[] = {ProtocolLanguage::CS, ProtocolLanguage::SK, ProtocolLanguage::DE};

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c", and drops lines without one.
// Of two lines with the same key the later wins, so a duplicate cannot be seen in the map, just in
// its size.
std::map<std::string, std::string> parse(const std::string& file) {
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start < file.size()) {
        size_t end = file.find('\n', start);
        // A last line without a newline ends at the end of the file; start then becomes size + 1
        // and the loop stops.
        if (end == std::string::npos) end = file.size();
        const std::string line = file.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
    return out;
}

// Runs a command with the text on its standard input; its standard output.
std::string run(const std::string& command, const std::string& input) {
    // The process id keeps test processes that run side by side from sharing the file. Calls
    // within one process reuse the same path, so they must run one after another.
    const auto in = std::filesystem::temp_directory_path() / ("protocol_words_" + std::to_string(::getpid()));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it for reading.
    std::ofstream(in, std::ios::binary) << input;
    std::string out;
    // The redirect is appended to the end of the command, so a pipeline has to come in parentheses
    // to receive it as a whole. The exit status is dropped: a command that fails to start looks
    // the same as one that prints nothing, which is why the tests ask haveTool first.
    if (FILE* p = ::popen((command + " < " + in.string()).c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    std::filesystem::remove(in);
    return out;
}

// The names go straight to hunspell's -d option.
const char* dictionary(ProtocolLanguage language) {
    switch (language) {
        case ProtocolLanguage::CS: return "cs_CZ";
        case ProtocolLanguage::SK: return "sk_SK";
        case ProtocolLanguage::DE: return "de_DE";
    }
    // Reached only for a value without a case above.
    return "";
}

// Compares the file on disk with the text built in memory, then its keys with the required set in
// both directions, so that a failure names the key concerned.
TEST(ProtocolBundles, EachBundleHoldsExactlyTheKeysTheTablesAskFor) {
    for (ProtocolLanguage language : LANGUAGES) {
        SCOPED_TRACE(text::languageCode(language));
        const std::string file = readFile(generatedBundleFile(language));
        // A comparison of whole texts: the order of the lines and the line ends count too, not
        // just the pairs.
        EXPECT_EQ(file, text::protocolProperties(language));
        const auto bundle = parse(file);
        const std::set<std::string> required = text::requiredProtocolKeys(language);
        for (const std::string& key : required) EXPECT_TRUE(bundle.count(key)) << "missing " << key;
        for (const auto& [key, _] : bundle) EXPECT_TRUE(required.count(key)) << "not asked for " << key;
        // parse() folds equal keys into one entry while the word list keeps both. A list of 245
        // words with one key twice gives a map of 244, and the sizes differ.
        EXPECT_EQ(bundle.size(), text::protocolWords(language).size()) << "a key twice in the list";
    }
    // A fixed number, so that a key gained or lost in the Czech tables shows up even when the
    // tables and the bundle still agree. It has to be changed together with the tables.
    EXPECT_EQ(text::requiredProtocolKeys(ProtocolLanguage::CS).size(), 244u);
}

// The checks on single values need no tool and run in any case; the normalization check runs only
// where uconv is installed.
TEST(ProtocolBundles, TextsAreCleanNfcAndCarryNoMarkup) {
    const bool uconv = haveTool("uconv");
    for (ProtocolLanguage language : LANGUAGES) {
        SCOPED_TRACE(text::languageCode(language));
        const std::string file = readFile(generatedBundleFile(language));
        for (const auto& [key, value] : parse(file)) {
            EXPECT_FALSE(value.empty()) << key;
            EXPECT_EQ(value.find('['), std::string::npos) << key;
            // In an ICU message pattern an apostrophe before a brace starts quoted text: '{0}'
            // would print the braces instead of the argument.
            EXPECT_EQ(value.find('\''), std::string::npos) << key << ": a quote of the message format";
            EXPECT_NE(value.front(), ' ') << key;
            EXPECT_NE(value.back(), ' ') << key;
            EXPECT_NE(value.back(), '|') << key;
        }
        if (uconv) {
            // Text already in NFC passes through the conversion unchanged, so equal output proves
            // the form. An e followed by a combining caron would come back as the single character
            // ě and differ.
            EXPECT_EQ(run("uconv -f utf-8 -t utf-8 -x any-nfc", file), file);
        }
    }
    // The skip stands at the end because it leaves the test; placed earlier it would take the
    // checks above with it.
    if (!uconv) GTEST_SKIP() << "uconv (icu-devtools) not installed";
}

// Compares the placeholder numbers ICU finds in each pattern with 0 to n-1, where n is the number
// of text types the sentence has in that language.
TEST(ProtocolBundles, EachSentenceTakesOneArgumentPerWord) {
    for (ProtocolLanguage language : LANGUAGES) {
        const auto bundle = parse(readFile(generatedBundleFile(language)));
        for (const PG::Sentence* s : PG::Sentence::values()) {
            // German has a descriptor table of its own, indexed by the sentence's ordinal, so its
            // entries must stand in the order of the sentences. Czech and Slovak use the types
            // held by the sentence itself.
            const auto& types = language == ProtocolLanguage::DE ? DEProtocolGenerator::DESentenceDescriptor()[s->ordinal()]
                                                                  : s->getTextTypes();
            // at() throws when the bundle lacks the sentence's key, which fails the test instead
            // of checking an empty pattern.
            const std::string pattern = bundle.at(s->getResourcePath().toUtf8());
            SCOPED_TRACE(std::string(text::languageCode(language)) + " " + pattern);
            UErrorCode status = U_ZERO_ERROR;
            icu::MessagePattern parsed(icu::UnicodeString::fromUTF8(pattern), nullptr, status);
            // The parts of a pattern that did not parse mean nothing, so the test stops here
            // instead of going on to count them.
            ASSERT_TRUE(U_SUCCESS(status));
            // A multiset, because a repeated placeholder must fail: "{0} {0} {1}" gives 0, 0, 1
            // against the expected 0, 1, where a plain set would find them equal. The order in the
            // sentence is free, since both sides are sorted.
            std::multiset<int32_t> arguments;
            for (int32_t i = 0; i < parsed.countParts(); ++i)
                if (parsed.getPartType(i) == UMSGPAT_PART_TYPE_ARG_NUMBER) arguments.insert(parsed.getPart(i).getValue());
            std::multiset<int32_t> expected;
            for (size_t i = 0; i < types.size(); ++i) expected.insert(static_cast<int32_t>(i));
            EXPECT_EQ(arguments, expected);
        }
    }
}

// The noun groups a protocol can write: objects bare and after the prepositions that
// govern a case, furniture and walls after the word for on.
std::vector<ruv::String> nounGroups(ScriptedRound& r) {
    // Objects are added without the preposition's text, which merely selects the form of the
    // group. Furniture and walls are added with it in front, so that word is spell-checked too.
    std::vector<ruv::String> out;
    PG& g = *r.generator;
    for (const GameObjectType* o : GameObjectType::values())
        for (const Preposition* p : {&Preposition::NONE, &Preposition::LEFT, &Preposition::BEHIND, &Preposition::BETWEEN})
            out.push_back(g.getObjectTextWithAdjective(r.lookup, *o, *p, g.getObjectDescriptorByObjectType(*o)));
    for (const FurnitureType* f : FurnitureType::values())
        out.push_back(Preposition::ON.getPrepositionText(r.lookup) + u" " +
                      g.getFurnitureTextWithAdjective(r.lookup, *f, Preposition::ON, g.getFurnitureDescriptorByType(*f)));
    for (const WallType* w : WallType::values())
        out.push_back(g.getWallPreposition(r.lookup) + u" " +
                      g.getWallTextWithAdjective(r.lookup, g.getWallDescriptorByType(*w), Preposition::ON));
    return out;
}

// Feeds the noun groups of one language to hunspell, whose -l option prints just the words it does
// not know, and reports those that are not exempted.
TEST(ProtocolBundles, EveryNounGroupSpellChecks) {
    if (!haveTool("hunspell")) GTEST_SKIP() << "hunspell not installed";
    // Words the dictionaries lack though the languages have them: the Slovak instrumental
    // of panda and locative of komoda, German loan words and compounds they do not build.
    const std::set<std::string> known{"pandou", "komode", "Kimono", "Panda", "Ziehente", "Kabukimaske",
                                      "Plakatständer", "Giraffenfigur"};
    for (ProtocolLanguage language : LANGUAGES) {
        // The generator and the lookup belong to one language, so each pass builds its own round.
        ScriptedRound r(language, GameDifficulty::MEDIUM, 1);
        std::string words;
        for (const ruv::String& group : nounGroups(r)) words += group.toUtf8() + "\n";
        const std::string wrong = run(std::string("hunspell -d ") + dictionary(language) + " -l", words);
        std::set<std::string> unknown;
        size_t start = 0;
        while (start < wrong.size()) {
            const size_t end = wrong.find('\n', start);
            // On a last line without a newline, end is npos and the length is far too large;
            // substr cuts it off at the end of the text.
            const std::string w = wrong.substr(start, end - start);
            // Exemptions match the exact spelling and are not kept apart by language: a word
            // listed for one is accepted in the other two as well. The set reports a word once
            // however many groups contain it.
            if (!w.empty() && !known.count(w)) unknown.insert(w);
            start = end == std::string::npos ? wrong.size() : end + 1;
        }
        std::string list;
        for (const std::string& w : unknown) list += w + " ";
        EXPECT_TRUE(unknown.empty()) << text::languageCode(language) << ": " << list;
    }
}

// The noun of an object's group: the word before its follow-on description.
std::string nounOf(const ruv::String& group, const ruv::String& description) {
    // Counts back from the end of the group. With the group "a b c d" and the description " c d",
    // two spaces are skipped and index 4 - 1 - 2 = 1 gives "b". An empty description gives the
    // last word.
    std::vector<std::string> words;
    std::string w;
    // The added space closes the last word, which would otherwise never be pushed. The check for
    // an empty word makes a run of spaces count as one.
    for (char c : group.toUtf8() + " ") {
        if (c == ' ') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    // Counts spaces, not words, so the result is right when each word of the description has a
    // space in front of it.
    size_t skip = 0;
    for (char c : description.toUtf8()) skip += c == ' ';
    // If the description has more spaces than the group has words before its end, the unsigned
    // subtraction wraps to a huge index and at() throws instead of reading outside the vector.
    return words.at(words.size() - 1 - skip);
}

// Pairs each noun's bare form with its forms after two prepositions, has hunspell stem them in one
// run per language, and then asks that the two forms of a pair share a stem.
TEST(ProtocolBundles, InflectedNounsStemToTheirNominative) {
    if (!haveTool("hunspell")) GTEST_SKIP() << "hunspell not installed";
    for (ProtocolLanguage language : LANGUAGES) {
        ScriptedRound r(language, GameDifficulty::MEDIUM, 1);
        PG& g = *r.generator;
        std::vector<std::pair<std::string, std::string>> pairs;  // nominative, inflected
        for (const GameObjectType* o : GameObjectType::values()) {
            const auto& d = g.getObjectDescriptorByObjectType(*o);
            const ruv::String description = d.getNextDescriptionText(r.lookup);
            const std::string nominative = nounOf(g.getObjectTextWithAdjective(r.lookup, *o, Preposition::NONE, d), description);
            // Two prepositions that ask for different forms: in Slovak, LEFT takes the genitive
            // and BEHIND the instrumental, as the clock table below shows.
            for (const Preposition* p : {&Preposition::LEFT, &Preposition::BEHIND})
                pairs.emplace_back(nominative, nounOf(g.getObjectTextWithAdjective(r.lookup, *o, *p, d), description));
        }
        std::string words;
        for (const auto& [a, b] : pairs) words += a + "\n" + b + "\n";
        // A word can have several stems, each printed on a line of its own, so they are gathered
        // in a set and one common stem is enough.
        std::map<std::string, std::set<std::string>> stems;
        const std::string out = run(std::string("hunspell -d ") + dictionary(language) + " -s", words);
        size_t start = 0;
        while (start < out.size()) {
            const size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            const size_t space = line.find(' ');
            // A line without a space carries a word with no stem and leaves no entry; looking the
            // word up later yields an empty set.
            if (space != std::string::npos) stems[line.substr(0, space)].insert(line.substr(space + 1));
            start = end == std::string::npos ? out.size() : end + 1;
        }
        // The dictionaries list forms with a changed stem (kůň, koně; stůl, stolu) and
        // whole genitive plurals as lemmas of their own: such a form must at least be one.
        // The German dictionary builds compounds from parts and stems none of them: a
        // noun it cannot stem is left to the spelling test.
        int compared = 0;
        for (const auto& [nominative, inflected] : pairs) {
            if (language == ProtocolLanguage::DE && (stems[nominative].empty() || stems[inflected].empty())) continue;
            ++compared;
            std::set<std::string> common;
            for (const std::string& s : stems[inflected])
                if (stems[nominative].count(s)) common.insert(s);
            // Accepts a form whose sole stem is itself. A word with no stem at all does not
            // qualify, so in Czech and Slovak it fails below, while in German it was passed over
            // above.
            if (common.empty() && stems[inflected] == std::set<std::string>{inflected}) continue;
            EXPECT_FALSE(common.empty()) << text::languageCode(language) << ": " << inflected << " against " << nominative;
        }
        // Keeps the test from passing without having compared much, for instance when hunspell
        // printed nothing and the German pairs were all passed over.
        EXPECT_GT(compared, 50) << text::languageCode(language);
    }
}

// The stem changes apply to every noun whose stem has the shape, so the word lists
// keep those shapes to the nouns that take the change.
TEST(ProtocolBundles, StemShapesBelongToNounsThatChange) {
    // Just these two languages are checked, each for its own vowel. The difficulty differs from
    // the stemming test, but the loop still takes in the full list of object types.
    for (ProtocolLanguage language : {ProtocolLanguage::CS, ProtocolLanguage::SK}) {
        ScriptedRound r(language, GameDifficulty::BONUS, 1);
        PG& g = *r.generator;
        for (const GameObjectType* o : GameObjectType::values()) {
            const std::u16string stem(r.lookup.getText(o->getTextPath()).view());
            const auto& d = g.getObjectDescriptorByObjectType(*o);
            // Voices are compared by address, as are the noun types further down: the descriptor
            // returns a reference to one of the shared constants.
            const bool masculine = &d.getVoice() == &AbstractObjectDescriptor::Voice::M;
            // Must come before the next line, where size() - 2 would wrap around for a shorter
            // stem.
            if (stem.size() < 2) continue;
            // For "stůl" this is index 4 - 2 = 2, the ů. It works on UTF-16 units and relies on
            // the accented letter being one composed character.
            const char16_t beforeLast = stem[stem.size() - 2];
            if (language == ProtocolLanguage::SK && beforeLast == u'\u00f4') {
                EXPECT_TRUE(masculine) << o->name() << ": only masculine nouns shorten ô";
            }
            if (language == ProtocolLanguage::CS && beforeLast == u'\u016f') {
                EXPECT_TRUE(masculine) << o->name() << ": ů before the last letter is a masculine stem (stůl, kůň)";
            }
        }
    }
}

// Both clocks are the plural-only noun (sk "hodiny", cs "hodiny") in every case the
// sentences write them, with plural verbs and relative pronouns. The Slovak dictionary's
// morphology (hunspell -m) confirms each form: the noun under the lemma "hodiny", the
// adjective feminine plural in the case the preposition governs.
TEST(ProtocolBundles, ClocksArePluralInEveryCase) {
    struct Case {
        ProtocolLanguage language;
        const GameObjectType* clock;
        const Preposition* preposition;
        // Goes into the expected "is:" tag of the analysis. Null in the Czech rows, which have no
        // morphology check.
        const char* hunspellCase;
        // The whole phrase, with the preposition in front where there is one.
        const char16_t* expected;
    };
    const Case cases[] = {
        {ProtocolLanguage::SK, &GameObjectType::CUCKOO_CLOCK, &Preposition::NONE, "nominative", u"kukučkové hodiny"},
        {ProtocolLanguage::SK, &GameObjectType::CUCKOO_CLOCK, &Preposition::LEFT, "genitive", u"vľavo od kukučkových hodín"},
        {ProtocolLanguage::SK, &GameObjectType::CUCKOO_CLOCK, &Preposition::RIGHT, "genitive", u"vpravo od kukučkových hodín"},
        {ProtocolLanguage::SK, &GameObjectType::CUCKOO_CLOCK, &Preposition::BEHIND, "instrumental", u"za kukučkovými hodinami"},
        {ProtocolLanguage::SK, &GameObjectType::CUCKOO_CLOCK, &Preposition::FRONT, "instrumental", u"pred kukučkovými hodinami"},
        {ProtocolLanguage::SK, &GameObjectType::PENDULUM_CLOCK, &Preposition::NONE, "nominative", u"kyvadlové hodiny"},
        {ProtocolLanguage::SK, &GameObjectType::PENDULUM_CLOCK, &Preposition::LEFT, "genitive", u"vľavo od kyvadlových hodín"},
        {ProtocolLanguage::SK, &GameObjectType::PENDULUM_CLOCK, &Preposition::RIGHT, "genitive", u"vpravo od kyvadlových hodín"},
        {ProtocolLanguage::SK, &GameObjectType::PENDULUM_CLOCK, &Preposition::BEHIND, "instrumental", u"za kyvadlovými hodinami"},
        {ProtocolLanguage::SK, &GameObjectType::PENDULUM_CLOCK, &Preposition::FRONT, "instrumental", u"pred kyvadlovými hodinami"},
        {ProtocolLanguage::CS, &GameObjectType::CUCKOO_CLOCK, &Preposition::NONE, nullptr, u"kukačkové hodiny"},
        {ProtocolLanguage::CS, &GameObjectType::CUCKOO_CLOCK, &Preposition::LEFT, nullptr, u"vlevo od kukačkových hodin"},
        {ProtocolLanguage::CS, &GameObjectType::CUCKOO_CLOCK, &Preposition::BEHIND, nullptr, u"za kukačkovými hodinami"},
        {ProtocolLanguage::CS, &GameObjectType::PENDULUM_CLOCK, &Preposition::NONE, nullptr, u"kyvadlové hodiny"},
        {ProtocolLanguage::CS, &GameObjectType::PENDULUM_CLOCK, &Preposition::RIGHT, nullptr, u"vpravo od kyvadlových hodin"},
        {ProtocolLanguage::CS, &GameObjectType::PENDULUM_CLOCK, &Preposition::FRONT, nullptr, u"před kyvadlovými hodinami"},
    };
    const bool hunspell = haveTool("hunspell");
    for (const Case& c : cases) {
        SCOPED_TRACE(ruv::String(c.expected).toUtf8());
        ScriptedRound r(c.language, GameDifficulty::MEDIUM, 1);
        PG& g = *r.generator;
        const auto& d = g.getObjectDescriptorByObjectType(*c.clock);
        const ruv::String group = g.getObjectTextWithAdjective(r.lookup, *c.clock, *c.preposition, d);
        const ruv::String prepositionText = c.preposition->getPrepositionText(r.lookup);
        // NONE has an empty text; without this choice the bare group would be compared with a
        // space in front of it.
        EXPECT_EQ(prepositionText.isEmpty() ? group : prepositionText + u" " + group, c.expected);
        EXPECT_EQ(&d.getNounType(), &AbstractObjectDescriptor::NounType::PLURAL);
        EXPECT_EQ(d.getPronounInflection(r.lookup), c.language == ProtocolLanguage::SK ? u"ktoré" : u"které");
        // Czech writes visí and leží for singular and plural alike, so it is the Slovak visia and
        // ležia that show the plural was really chosen.
        const ruv::String hang = AbstractObjectDescriptor::Verb::HANG.getVerbText(r.lookup, d.getNounType());
        const ruv::String lie = AbstractObjectDescriptor::Verb::LIE.getVerbText(r.lookup, d.getNounType());
        EXPECT_EQ(hang, c.language == ProtocolLanguage::SK ? u"visia" : u"visí");
        EXPECT_EQ(lie, c.language == ProtocolLanguage::SK ? u"ležia" : u"leží");
        if (!hunspell || c.hunspellCase == nullptr) continue;
        const std::string text = group.toUtf8();
        // The group is two words here, adjective and noun, so the first space separates them; each
        // goes to hunspell on its own line.
        const size_t space = text.find(' ');
        const std::string adjective = text.substr(0, space), noun = text.substr(space + 1);
        const std::string analysis = run("hunspell -d sk_SK -m", adjective + "\n" + noun + "\n");
        // The whole analysis has to match, for example "kukučkových  st:kukučkový po:adjective
        // is:feminine is:genitive is:plural". The two spaces after the word are part of hunspell's
        // output.
        EXPECT_NE(analysis.find(adjective + "  st:" + (c.clock == &GameObjectType::CUCKOO_CLOCK ? "kukučkový" : "kyvadlový") +
                                " po:adjective is:feminine is:" + c.hunspellCase + " is:plural"),
                  std::string::npos)
            << analysis;
        EXPECT_NE(analysis.find(noun + "  st:hodiny"), std::string::npos) << analysis;
    }
    // Placed after the loop so that the phrases, pronouns and verbs are checked even without
    // hunspell.
    if (!hunspell) GTEST_SKIP() << "hunspell not installed";
}

// The German nouns' genders against a published dictionary (FreeDict's German-English,
// a Debian package): each singular noun the generator writes, or for a compound its
// last part, carries the table's gender there. The article and the adjective endings
// follow from the gender. Plurals take one article whatever their gender.
TEST(ProtocolBundles, GermanGendersMatchAPublishedDictionary) {
    const char* const dictionaryFile = "/usr/share/dictd/freedict-deu-eng.dict.dz";
    if (!std::filesystem::exists(dictionaryFile) || !haveTool("zcat") || !haveTool("grep"))
        GTEST_SKIP() << "dict-freedict-deu-eng not installed";
    using V = AbstractObjectDescriptor::Voice;
    ScriptedRound r(ProtocolLanguage::DE, GameDifficulty::BONUS, 1);
    PG& g = *r.generator;
    struct Noun {
        std::u16string written;
        const V* gender;
    };
    std::vector<Noun> nouns;
    for (const GameObjectType* o : GameObjectType::values()) {
        const auto& d = g.getObjectDescriptorByObjectType(*o);
        if (&d.getNounType() != &AbstractObjectDescriptor::NounType::SINGULAR) continue;
        // The generated group may carry an adjective and a description; nounOf strips both so that
        // only the noun is looked up.
        const std::string noun = nounOf(g.getObjectTextWithAdjective(r.lookup, *o, Preposition::NONE, d),
                                        d.getNextDescriptionText(r.lookup));
        nouns.push_back({std::u16string(ruv::String::fromUtf8(noun).view()), &d.getVoice()});
    }
    for (const FurnitureType* f : FurnitureType::values()) {
        const auto& d = g.getFurnitureDescriptorByType(*f);
        // Furniture is taken from the lookup directly, as the bare word without an adjective.
        nouns.push_back({std::u16string(r.lookup.getText(f->getTextResource()).view()), &d.getVoice()});
    }
    // The wall word has a single key here, so one wall's descriptor gives the gender to compare.
    nouns.push_back({std::u16string(r.lookup.getText(ruv::String(u"game_protocol_wall")).view()),
                     &g.getWallDescriptorByType(WallType::LEFT_WALL).getVoice()});

    // Every written word and each of its possible last parts (Kuckucksuhr: Uhr).
    const auto lastParts = [](const std::u16string& word) {
        std::vector<std::u16string> out{word};
        // Goes from the longest ending to the shortest, which has three letters, and capitalizes
        // each because German nouns are listed that way. For Kuckucksuhr, with 11 letters, the
        // last step is i = 8 and gives "Uhr".
        for (size_t i = 1; i + 2 < word.size(); ++i)
            out.push_back(std::u16string(1, static_cast<char16_t>(u_toupper(word[i]))) + word.substr(i + 1));
        return out;
    };
    // Collects the candidates of all nouns first, so that the dictionary is unpacked and searched
    // once. The set drops endings that several nouns share.
    std::set<std::string> asked;
    for (const Noun& n : nouns)
        for (const std::u16string& w : lastParts(n.written)) asked.insert(ruv::String(w).toUtf8());
    // The words go into the expression and the shell's quotes as they are, so they must be plain
    // letters.
    std::string pattern;
    for (const std::string& w : asked) pattern += (pattern.empty() ? "" : "|") + w;
    // Headword lines: "Hund /hˈʊnt/ <masc, n, sg>".
    const std::string found = run(std::string("(zcat ") + dictionaryFile + " | grep -E '^(" + pattern + ") /[^/]*/ <')", "");
    // A set per word, because a headword can have several entries with different genders.
    std::map<std::string, std::set<std::string>> genders;
    std::istringstream lines(found);
    for (std::string line; std::getline(lines, line);) {
        const std::string word = line.substr(0, line.find(" /"));
        // The last bracketed group of the line: "<masc, n, sg>" in the example above, with the
        // word "Hund" cut off before " /".
        const std::string tags = line.substr(line.rfind('<'));
        // Lets through only entries tagged as nouns; the tag may stand between others or close the
        // list.
        if (tags.find(" n,") == std::string::npos && tags.find(", n>") == std::string::npos && tags.find(", n,") == std::string::npos)
            continue;
        for (const char* gender : {"masc", "fem", "neut"})
            if (tags.find(gender) != std::string::npos) genders[word].insert(gender);
    }
    int checked = 0;
    std::string missing;
    for (const Noun& n : nouns) {
        const std::string expected = n.gender == &V::M ? "masc" : n.gender == &V::F ? "fem" : "neut";
        const std::string written = ruv::String(n.written).toUtf8();
        bool seen = false;
        // The whole word comes first and the longer endings before the shorter, so the first hit
        // is the most specific entry. The break then counts the noun once, however many of its
        // endings are headwords.
        for (const std::u16string& w : lastParts(n.written)) {
            const auto it = genders.find(ruv::String(w).toUtf8());
            if (it == genders.end()) continue;
            // One matching gender is enough where the dictionary gives more than one.
            EXPECT_TRUE(it->second.count(expected)) << written << " (as " << it->first << ") is not " << expected;
            seen = true;
            ++checked;
            break;
        }
        if (!seen) missing += written + " ";
    }
    EXPECT_TRUE(missing.empty()) << "not in the dictionary: " << missing;
    // Each noun adds at most one to the count, so equality means that none went without a
    // dictionary entry.
    EXPECT_EQ(checked, static_cast<int>(nouns.size()));
}

TEST(ProtocolBundles, FormsFromPublishedParadigms) {
    // A row sets either object or furniture and leaves the other null; the choice below tests
    // object first and uses furniture when it is null.
    struct Golden {
        ProtocolLanguage language;
        const GameObjectType* object;
        const FurnitureType* furniture;
        const Preposition* preposition;
        // Texts by key that replace the language's own for this row. The slingshot row uses it to
        // put "zámek" through that object's descriptor and expects "zámku", a stem that loses its
        // e; an empty map changes nothing.
        std::map<std::string, std::string> override;
        const char16_t* expected;
    };
    const Golden cases[] = {
        {ProtocolLanguage::CS, nullptr, &FurnitureType::HARD_BIG_TABLE, &Preposition::ON, {}, u"na velkém stole"},
        {ProtocolLanguage::CS, nullptr, &FurnitureType::HARD_SMALL_TABLE, &Preposition::ON, {}, u"na malém stolku"},
        {ProtocolLanguage::CS, nullptr, &FurnitureType::HARD_CHEST_OF_DRAWERS_LEFT, &Preposition::ON, {}, u"na levé skříňce"},
        {ProtocolLanguage::CS, &GameObjectType::TABLE, nullptr, &Preposition::LEFT, {}, u"vlevo od stolu"},
        {ProtocolLanguage::CS, &GameObjectType::DOG, nullptr, &Preposition::FRONT, {}, u"před pejskem"},
        {ProtocolLanguage::CS, &GameObjectType::ROCK_HORSE, nullptr, &Preposition::RIGHT, {}, u"vpravo od houpacího koně"},
        {ProtocolLanguage::CS, &GameObjectType::BOOKS, nullptr, &Preposition::LEFT, {}, u"vlevo od knih"},
        {ProtocolLanguage::CS, &GameObjectType::SLINGSHOT, nullptr, &Preposition::LEFT,
         {{"game_protocol_easy_slingshot", "zámek"}}, u"vlevo od zámku"},
        {ProtocolLanguage::SK, &GameObjectType::TABLE, nullptr, &Preposition::LEFT, {}, u"vľavo od stola"},
        {ProtocolLanguage::SK, nullptr, &FurnitureType::BONUS_BIG_TABLE, &Preposition::ON, {}, u"na veľkom stole"},
        {ProtocolLanguage::SK, &GameObjectType::BOWLING, nullptr, &Preposition::BEHIND, {}, u"za kolkom"},
        {ProtocolLanguage::SK, &GameObjectType::ROCK_HORSE, nullptr, &Preposition::LEFT, {}, u"vľavo od hojdacieho koňa"},
        {ProtocolLanguage::SK, &GameObjectType::PEARLS, nullptr, &Preposition::RIGHT, {}, u"vpravo od perál"},
        {ProtocolLanguage::DE, &GameObjectType::SOLDIER, nullptr, &Preposition::BEHIND, {}, u"hinter dem Soldaten"},
        {ProtocolLanguage::DE, &GameObjectType::BOOKS, nullptr, &Preposition::FRONT, {}, u"vor den Büchern"},
        {ProtocolLanguage::DE, &GameObjectType::DOG, nullptr, &Preposition::LEFT, {}, u"links vom Hund"},
        {ProtocolLanguage::DE, &GameObjectType::HEN, nullptr, &Preposition::RIGHT, {}, u"rechts von der Henne"},
        {ProtocolLanguage::DE, nullptr, &FurnitureType::MEDIUM_BIG_SHELF_LEFT, &Preposition::ON, {},
         u"auf dem großen linken Regal"},
    };
    for (const Golden& c : cases) {
        ScriptedRound r(c.language, GameDifficulty::BONUS, 1);
        // The override sits on top of the round's lookup and is passed to the generator in its
        // place, so the replaced word goes through the same inflection as a real one.
        OverrideLookup lookup(r.lookup);
        lookup.texts = c.override;
        PG& g = *r.generator;
        const ruv::String phrase =
            c.object ? g.getObjectTextWithAdjective(lookup, *c.object, *c.preposition, g.getObjectDescriptorByObjectType(*c.object))
                     : g.getFurnitureTextWithAdjective(lookup, *c.furniture, *c.preposition,
                                                       g.getFurnitureDescriptorByType(*c.furniture));
        // The space is added without a check because each row has a preposition with a text; a row
        // with NONE would need the choice made in the clock test.
        EXPECT_EQ(c.preposition->getPrepositionText(lookup) + u" " + phrase, c.expected);
    }
}

}  // namespace
}  // namespace velmoria::games::protocol::test::test_protocol_bundles
