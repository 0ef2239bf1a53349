/*
 * Builds bundles from property files held in memory and checks which file a locale gets, how keys
 * fall back and how patterns are formatted. createBundle tries the candidates of the requested
 * locale, then those of the default locale, and the locale-free file last; the result links to its
 * parent, which answers for keys it lacks. Formatting looks the pattern up the same way and uses
 * either ICU's message rules or a plain brace replacement. The default locale and two bundle
 * switches are static and shared by the tests, so the fixture sets them around each one. Date
 * patterns are compared with ICU called directly.
 */
#include "engine/data/I18NBundle.h"

#include "tests/data/BundleFiles.h"

#include <gtest/gtest.h>

#include <unicode/fieldpos.h>
#include <unicode/fmtable.h>
#include <unicode/msgfmt.h>

namespace test_bundle {

using namespace ruv;
using namespace ruv::data;
using test::MemoryBaseFile;

namespace {
class BundleTest : public ::testing::Test {
protected:
    // Fallback goes through the default locale, so it is fixed here; otherwise the file chosen
    // would depend on the machine's settings.
    void SetUp() override { Locale::setDefault(Locale(u"cs", u"CZ")); }
    // Runs after a failed assertion too, so a test that flips one of these switches cannot change
    // the outcome of the next.
    void TearDown() override {
        I18NBundle::setSimpleFormatter(false);
        I18NBundle::setExceptionOnMissingKey(true);
    }
};
// Gives the message of an ArgumentError, or a text that equals no expected message when nothing is
// thrown. Any other exception passes through and fails the test.
template <class F>
std::string argumentMessage(F f) {
    try {
        f();
    } catch (const ArgumentError& e) {
        return e.getMessage().toUtf8();
    }
    return "<no error>";
}
}  // namespace

TEST_F(BundleTest, LocaleTextAndCandidates) {
    EXPECT_EQ(Locale(u"cs", u"CZ").toString(), u"cs_CZ");
    EXPECT_EQ(Locale(u"cs").toString(), u"cs");
    // The empty country keeps its place between two underscores, so a variant cannot be taken for
    // a country.
    EXPECT_EQ(Locale(u"en", u"", u"POSIX").toString(), u"en__POSIX");
    EXPECT_EQ(Locale::ROOT.toString(), u"");
    // Candidates run from the most specific to the root: cs_CZ, cs, root. The root locale has
    // itself as its one candidate.
    auto c = I18NBundle::getCandidateLocales(Locale(u"cs", u"CZ"));
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[1], Locale(u"cs"));
    EXPECT_EQ(c[2], Locale::ROOT);
    EXPECT_EQ(I18NBundle::getCandidateLocales(Locale::ROOT).size(), 1u);
    MemoryBaseFile base(u"texts");
    EXPECT_EQ(I18NBundle::fileName(base, Locale(u"en", u"", u"POSIX")), u"texts_en__POSIX.properties");
    EXPECT_EQ(I18NBundle::fileName(base, Locale(u"cs", u"CZ")), u"texts_cs_CZ.properties");
    EXPECT_EQ(I18NBundle::fileName(base, Locale::ROOT), u"texts.properties");
}

TEST_F(BundleTest, TheChainFallsBackThroughTheDefaultLocale) {
    MemoryBaseFile base(u"texts");
    base.file(u"texts.properties", u"only.root=root\nboth=root").file(u"texts_cs.properties", u"both=cs");
    auto cs = I18NBundle::createBundle(base, Locale(u"cs", u"CZ"));
    // The bundle reports the locale of the file that was found, not the one asked for: there is no
    // texts_cs_CZ file, so cs_CZ ends at cs.
    EXPECT_EQ(cs->getLocale(), Locale(u"cs"));
    EXPECT_EQ(cs->get(u"both"), u"cs");
    EXPECT_EQ(cs->get(u"only.root"), u"root");
    ASSERT_NE(cs->getParent(), nullptr);
    EXPECT_EQ(cs->getParent()->getLocale(), Locale::ROOT);

    auto sk = I18NBundle::createBundle(base, Locale(u"sk", u"SK"));
    EXPECT_EQ(sk->getLocale(), Locale(u"cs")) << "the default locale's file before the locale-free one";

    MemoryBaseFile rootOnly(u"texts");
    rootOnly.file(u"texts.properties", u"a=b");
    EXPECT_EQ(I18NBundle::createBundle(rootOnly, Locale(u"cs", u"CZ"))->getLocale(), Locale::ROOT);
    // Neither de_DE nor the default cs_CZ has a file of its own here, so the locale-free file is
    // taken after both.
    EXPECT_EQ(I18NBundle::createBundle(rootOnly, Locale(u"de", u"DE"))->getLocale(), Locale::ROOT);

    MemoryBaseFile none(u"texts");
    try {
        I18NBundle::createBundle(none, Locale(u"de", u"DE"));
        FAIL();
    } catch (const MissingResourceException& e) {
        EXPECT_EQ(e.getMessage(), u"Can't find bundle for base file handle i18n/texts, locale de_DE");
        EXPECT_EQ(e.getClassName(), u"i18n/texts_de_DE");
        // The key is empty because the whole family is missing, not a single entry; the class name
        // carries the path and the requested locale.
        EXPECT_EQ(e.getKey(), u"");
    }
}

TEST_F(BundleTest, MissingKeys) {
    MemoryBaseFile base(u"texts");
    base.file(u"texts.properties", u"empty=");
    auto b = I18NBundle::createBundle(base, Locale::ROOT);
    // A key with an empty value counts as present and must not be reported as missing.
    EXPECT_EQ(b->get(u"empty"), u"");
    try {
        b->get(u"nope");
        FAIL();
    } catch (const MissingResourceException& e) {
        EXPECT_EQ(e.getMessage(), u"Can't find bundle key nope");
        EXPECT_EQ(e.getKey(), u"nope");
    }
    // The switch also affects bundles created earlier: the same object that just threw now returns
    // the key between question marks.
    I18NBundle::setExceptionOnMissingKey(false);
    EXPECT_EQ(b->get(u"nope"), u"???nope???");
    // Replaces the values already loaded, so the entry that was empty a moment ago now reads as
    // the placeholder.
    b->debug(u"##");
    EXPECT_EQ(b->get(u"empty"), u"##");
}

TEST_F(BundleTest, MessageFormatPerLanguage) {
    MemoryBaseFile base(u"texts");
    // An apostrophe that does not precede a brace stays as text, so "It's {0}" still gets its
    // argument. A doubled "{{" is a literal brace: "{{0} and {0}" gives "{" + "0} and " + "7".
    base.file(u"texts.properties", u"n=Score {0} by {1}\nq=It's {0}\nb={{0} and {0}")
        .file(u"texts_cs.properties", u"n=Sk\u00f3re {0} hr\u00e1\u010de {1}")
        .file(u"texts_de.properties", u"n={0} Punkte")
        .file(u"texts_sk.properties", u"n={0} bodov");
    auto cs = I18NBundle::createBundle(base, Locale(u"cs", u"CZ"));
    // The grouping sign follows the language of the file the bundle came from: a no-break space
    // for Czech, a comma for the root, a dot for German.
    EXPECT_EQ(cs->format(u"n", 1234, u"Eva"), u"Sk\u00f3re 1\u00a0234 hr\u00e1\u010de Eva");
    EXPECT_EQ(cs->getParent()->format(u"n", 1234, u"Eva"), u"Score 1,234 by Eva") << "the locale-free file formats for the root locale";
    EXPECT_EQ(cs->format(u"q", 5), u"It's 5");
    EXPECT_EQ(cs->format(u"b", 7), u"{0} and 7");
    EXPECT_EQ(I18NBundle::createBundle(base, Locale(u"de", u"DE"))->format(u"n", 1234), u"1.234 Punkte");
    EXPECT_EQ(I18NBundle::createBundle(base, Locale(u"sk", u"SK"))->format(u"n", 1234), u"1\u00a0234 bodov");
    EXPECT_THROW(cs->format(u"zz"), MissingResourceException);
    MemoryBaseFile broken(u"bad");
    broken.file(u"bad.properties", u"x=a {0");
    EXPECT_THROW(I18NBundle::createBundle(broken, Locale::ROOT)->format(u"x", 1), ArgumentError);
}

// ICU itself formatting a millisecond count given as a date (and 1 as the second
// argument): the reference.
std::u16string icuDate(const char* language, const char* country, const char16_t* pattern, double millis) {
    UErrorCode status = U_ZERO_ERROR;
    icu::MessageFormat format(icu::UnicodeString(pattern), icu::Locale(language, country), status);
    const icu::Formattable values[] = {icu::Formattable(millis, icu::Formattable::kIsDate), icu::Formattable(1)};
    icu::UnicodeString out;
    icu::FieldPosition pos(icu::FieldPosition::DONT_CARE);
    format.format(values, 2, out, pos, status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return std::u16string(out.getBuffer(), static_cast<size_t>(out.length()));
}

TEST_F(BundleTest, DatesAndTimesTakeMillisecondCounts) {
    // No expected text is written out, because it depends on the time zone and on ICU's locale
    // data; both sides are formatted in the same process instead. The last pattern picks its
    // second branch by argument 1 and has the date nested inside, so the date use of argument 0
    // must be found there too.
    const struct {
        const char* language;
        const char* country;
        const char16_t* pattern;
        int64_t millis;
    } cases[] = {
        {"cs", "CZ", u"{0,time}", 0},
        {"cs", "CZ", u"Dne {0,date} v {0,time,short}", 1700000000123},
        {"cs", "CZ", u"{0,date,long}", -86400000},
        {"en", "US", u"{0,date}", 4102444800000},
        {"de", "DE", u"{0,date,full} {0, time}", 1234567890000},
        {"cs", "CZ", u"{1,choice,0#nic|1#{0,date,short}}", 1700000000000},
    };
    for (const auto& c : cases) {
        TextFormatter f(Locale(String(c.language), String(c.country)), true);
        const std::u16string expected = icuDate(c.language, c.country, c.pattern, static_cast<double>(c.millis));
        EXPECT_EQ(f.format(c.pattern, c.millis, 1).toU16(), expected) << String(c.pattern).toUtf8();
        // True just for 0 and -86400000, the counts that fit in 32 bits; the others would be cut
        // by the cast.
        if (c.millis == static_cast<int32_t>(c.millis)) {
            EXPECT_EQ(f.format(c.pattern, static_cast<int32_t>(c.millis), 1).toU16(), expected);
        }
        EXPECT_EQ(f.format(c.pattern, static_cast<double>(c.millis), 1).toU16(), expected);
    }
    // Numbers elsewhere in the same pattern stay numbers.
    TextFormatter cs(Locale(u"cs", u"CZ"), true);
    // Both arguments have the same type, so it is the pattern that decides which one is a time and
    // which a number.
    EXPECT_EQ(cs.format(u"{1} / {0,time}", int64_t{0}, int64_t{1234}).toU16(),
              u"1\u00a0234 / " + icuDate("cs", "CZ", u"{0,time}", 0));
}

TEST_F(BundleTest, NamedArgumentsAreRefused) {
    TextFormatter f(Locale(u"cs", u"CZ"), true);
    // Arguments are given by position, so a name in braces has nothing to refer to; one such name
    // fails the whole pattern, even beside a valid {0}.
    EXPECT_EQ(argumentMessage([&] { f.format(u"{jmeno} m\u00e1 {0} bod\u016f", u"Jana", 7); }),
              "Message format failed: U_ARGUMENT_TYPE_MISMATCH");
    EXPECT_EQ(argumentMessage([&] { f.format(u"{jmeno}", u"Jana"); }),
              "Message format failed: U_ARGUMENT_TYPE_MISMATCH");
    // The formatter stays usable.
    EXPECT_EQ(f.format(u"{1} m\u00e1 {0} bod\u016f", 7, u"Jana"), u"Jana m\u00e1 7 bod\u016f");
}

TEST_F(BundleTest, SimpleFormatter) {
    TextFormatter f(Locale::ROOT, false);
    EXPECT_EQ(f.format(u"{0} + {1} = {2}", 1, u"two", nullptr), u"1 + two = null");
    // "{{" gives one "{", after which "0}} " is plain text up to the real placeholder. Closing
    // braces outside a placeholder are kept as they are, so both remain.
    EXPECT_EQ(f.format(u"{{0}} {0}", 5), u"{0}} 5");
    EXPECT_EQ(f.format(u"it's {0}", 1.5), u"it's 1.5");
    // Without arguments the bounds error comes first; with one argument the same pattern is
    // reported for its missing index.
    EXPECT_EQ(argumentMessage([&] { f.format(u"{}"); }), "Argument index out of bounds: 0");
    EXPECT_EQ(argumentMessage([&] { f.format(u"{}", 1); }), "Missing argument index after a left curly brace");
    EXPECT_EQ(argumentMessage([&] { f.format(u"{a}", 1); }), "Unexpected 'a' while parsing argument index");
    EXPECT_EQ(argumentMessage([&] { f.format(u"x {0", 1); }), "Unmatched braces in the pattern.");

    I18NBundle::setSimpleFormatter(true);
    MemoryBaseFile base(u"texts");
    base.file(u"texts.properties", u"n=it's {0}");
    // The plain formatter does not group digits, so 1234 stays as it is where the ICU rules would
    // insert a separator.
    EXPECT_EQ(I18NBundle::createBundle(base, Locale::ROOT)->format(u"n", 1234), u"it's 1234");
}

TEST_F(BundleTest, MalformedEscapesMakeNoBundle) {
    MemoryBaseFile base(u"texts");
    // The file itself holds a single backslash before "u00zz". The error surfaces when the bundle
    // is created, before any key is asked for.
    base.file(u"texts.properties", u"k=\\u00zz");
    EXPECT_EQ(argumentMessage([&] { I18NBundle::createBundle(base, Locale::ROOT); }),
              "Invalid Unicode sequence: illegal character");
}

}  // namespace test_bundle
