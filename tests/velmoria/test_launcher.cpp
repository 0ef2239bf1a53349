// The launcher's surroundings: file roots under a temporary sandbox home, bundle keys
// from the property list and the environment, the device locale from the locale
// variables.

#include "app/velmoria/launcher/LaunchEnvironment.h"
#include "app/velmoria/launcher/VelmoriaFiles.h"

#include "platform/foundation/PropertyList.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace velmoria::app::test_launcher {
namespace {

using ruv::make;
using ruv::String;
using ruv::backend::Files;
using ruv::data::Locale;
namespace pf = platform::foundation;

// Turns a fixed map into the lookup that LaunchEnvironment takes for its variables. The lambda
// holds its own copy of the map, so it stays valid after envOf returns. A name not in the map
// gives nullopt, while a name mapped to "" gives an empty string; the locale cases need that
// difference.
LaunchEnvironment::Environment envOf(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(LauncherFiles, RootsUnderTheSandboxHome) {
    test::TempFolder home, bundle;
    auto files = make<VelmoriaFiles>(String::fromUtf8(home.path()), String::fromUtf8(bundle.path()));
    // Checked before any handle is made: both directories must exist as soon as the object is
    // constructed.
    EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Documents"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() + "/Library/Caches"));
    EXPECT_EQ(files->local(String(u"data/x"))->file().toUtf8(), home.path() + "/Library/Caches/data/x");
    EXPECT_EQ(files->external(String(u"reports/1"))->file().toUtf8(), home.path() + "/Documents/reports/1");
    EXPECT_EQ(files->internal(String(u"packs/cs.zip"))->file().toUtf8(), bundle.path() + "/packs/cs.zip");
    EXPECT_EQ(files->absolute(String(u"/etc/hosts"))->file(), String(u"/etc/hosts"));
    // The storage path ends in a slash, so a relative path can be appended directly.
    EXPECT_EQ(files->getLocalStoragePath().toUtf8(), home.path() + "/Library/Caches/");
    // Derived handles keep the kind and roots.
    auto child = files->local(String(u"data"))->child(String(u"velmoria.db"));
    EXPECT_EQ(child->file().toUtf8(), home.path() + "/Library/Caches/data/velmoria.db");
    EXPECT_EQ(child->type(), Files::FileType::Local);
    // The parent of a top-level entry is the root "/", not an empty path.
    EXPECT_EQ(files->absolute(String(u"/top"))->parent()->path(), String(u"/"));
    // An empty local path stands for the root folder itself, which has no name to replace, so
    // asking for a sibling throws.
    EXPECT_THROW(files->local(String(u""))->sibling(String(u"x")), ruv::RuvRuntimeException);
    // Nothing earlier in this test writes into data, so the write itself has to bring the missing
    // parent folder into being.
    files->local(String(u"data/x"))->writeString(String(u"ok"), false);
    EXPECT_TRUE(std::filesystem::exists(home.path() + "/Library/Caches/data/x"));
}

TEST(LauncherBundle, KeysFromPropertyListAndEnvironment) {
    test::TempFolder bundle;
    pf::PlistDictionary info;
    info["cz.pelnor.velmoria.BuildType"] = pf::PlistValue::ofString("iTest");
    info["cz.pelnor.velmoria.BeaconDSN"] = pf::PlistValue::ofString("None");
    info["cz.pelnor.velmoria.ServerSecret"] = pf::PlistValue::ofInt(5);  // not text: absent
    ASSERT_TRUE(pf::writePlistFile(bundle.path() + "/Info.plist", info));

    auto plain = LaunchEnvironment::readBundleSettings(bundle.path(), envOf({}));
    EXPECT_EQ(plain.getBuildTypeKey(), String(u"iTest"));
    // Compared by address: build types are shared constants, and the key must lead to that very
    // object.
    EXPECT_EQ(&plain.getBuildType(), &shell::BuildType::ITEST);
    // The text "None" in the property list reads as null, not as a four-letter DSN.
    EXPECT_TRUE(plain.getBeaconDsn().isNull());
    EXPECT_TRUE(plain.getServerSecret().isNull());

    // The bundle is the same as above, so each of the three keys now has two sources and the
    // environment's value must win, even over "None" and the integer.
    auto overridden = LaunchEnvironment::readBundleSettings(
        bundle.path(), envOf({{"VELMORIA_BUILD_TYPE", "release"},
                              {"VELMORIA_BEACON_DSN", "https://k@reports.invalid/3"},
                              {"VELMORIA_SERVER_SECRET", "s3cret"}}));
    EXPECT_EQ(&overridden.getBuildType(), &shell::BuildType::RELEASE);
    EXPECT_EQ(overridden.getBeaconDsn(), String(u"https://k@reports.invalid/3"));
    EXPECT_EQ(overridden.getServerSecret(), String(u"s3cret"));

    // No property list: only the environment; an unknown key selects DEVEL.
    test::TempFolder empty;
    // The unknown key is kept as given; just the build type chosen from it falls back.
    auto unknown = LaunchEnvironment::readBundleSettings(empty.path(), envOf({{"VELMORIA_BUILD_TYPE", "nightly"}}));
    EXPECT_EQ(unknown.getBuildTypeKey(), String(u"nightly"));
    EXPECT_EQ(&unknown.getBuildType(), &shell::BuildType::DEVEL);
}

TEST(LauncherLocale, FromLocaleVariables) {
    // Each value is cut at the codeset and modifier, so "de_AT.UTF-8@euro" leaves de and AT.
    // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty LC_ALL counts as unset, so
    // de_DE wins there. C, POSIX and no variables at all give the default Locale().
    struct Case {
        std::map<std::string, std::string> env;
        Locale expected;
    } cases[] = {
        {{{"LANG", "cs_CZ.UTF-8"}}, Locale(u"cs", u"CZ")},
        {{{"LANG", "de_AT.UTF-8@euro"}}, Locale(u"de", u"AT")},
        {{{"LC_ALL", "sk_SK.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "cs_CZ"}}, Locale(u"sk", u"SK")},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "cs_CZ"}}, Locale(u"de", u"DE")},
        {{{"LANG", "cs"}}, Locale(u"cs")},
        {{{"LANG", "C"}}, Locale()},
        {{{"LC_ALL", "C.UTF-8"}}, Locale()},
        {{{"LANG", "POSIX"}}, Locale()},
        {{}, Locale()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toString().toUtf8());
        EXPECT_EQ(LaunchEnvironment::systemLocale(envOf(c.env)), c.expected);
    }
}

}  // namespace
}  // namespace velmoria::app::test_launcher
