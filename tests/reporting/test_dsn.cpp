// DSN parsing and option lookup: a table of DSNs checked against the parts this
// parser finds and, where the JDK is installed, against java.net.URI as a second
// strict parser; the query is decoded once; secrets never reach a message.

#include "app/reporting/dsn/Dsn.h"
#include "app/reporting/util/ReportLog.h"
#include "app/reporting/util/Util.h"

#include "tests/reporting/ReportTestTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace test_dsn {

using namespace velmoria::reporting;
using namespace report_test_tools;

TEST(Dsn, PartsOfValidDsns) {
    struct Case {
        const char* dsn;
        const char* protocol;
        std::set<std::string> settings;
        Opt publicKey, secretKey;
        const char* host;
        int port;
        const char* path;
        const char* project;
        const char* uri;
    } cases[] = {
        {"https://pub:sec@store.example:8443/a/b/42", "https", {}, std::string("pub"), std::string("sec"), "store.example",
         8443, "/a/b/", "42", "https://store.example:8443/a/b/"},
        {"a+b+https://pub@h/1", "https", {"a", "b"}, std::string("pub"), Opt(), "h", -1, "/", "1", "https://h/"},
        {"https://pub:@h/1", "https", {}, std::string("pub"), Opt(), "h", -1, "/", "1", "https://h/"},
        {"https://:sec@h/1", "https", {}, std::string(""), std::string("sec"), "h", -1, "/", "1", "https://h/"},
        {"noop://localhost?async=false", "noop", {}, Opt(), Opt(), "localhost", -1, "", "", "noop://localhost"},
        {"out://localhost/", "out", {}, Opt(), Opt(), "localhost", -1, "/", "", "out://localhost/"},
    };
    for (const Case& c : cases) {
        Dsn d(c.dsn);
        EXPECT_EQ(d.getProtocol(), Opt(c.protocol)) << c.dsn;
        EXPECT_EQ(d.getProtocolSettings(), c.settings) << c.dsn;
        EXPECT_EQ(d.getPublicKey(), c.publicKey) << c.dsn;
        EXPECT_EQ(d.getSecretKey(), c.secretKey) << c.dsn;
        EXPECT_EQ(d.getHost(), Opt(c.host)) << c.dsn;
        EXPECT_EQ(d.getPort(), c.port) << c.dsn;
        EXPECT_EQ(d.getPath(), c.path) << c.dsn;
        EXPECT_EQ(d.getProjectId(), Opt(c.project)) << c.dsn;
        EXPECT_EQ(d.getUri(), c.uri) << c.dsn;
    }
    EXPECT_EQ(Dsn(Dsn::DEFAULT_DSN).getOptions().at("async"), Opt("false"));
}

TEST(Dsn, RefusedDsnsNameWhatIsMissing) {
    struct Case {
        const char* dsn;
        const char* message;  // null: not a URI at all (ArgumentError)
    } cases[] = {
        {"https://h/", "Invalid DSN, the following properties aren't set '[public key, project ID]'"},
        {"https://pub@h/", "Invalid DSN, the following properties aren't set '[project ID]'"},
        {"https:///1", "Invalid DSN, the following properties aren't set '[host, public key]'"},
        {"https://pub@/1", "Invalid DSN, the following properties aren't set '[host]'"},
        {"https://pub:sec@ho st/1", nullptr},
        {"https://pub:sec@h/1?%zz=1", nullptr},
        {"", nullptr},
        {"1https://h/1", nullptr},
    };
    for (const Case& c : cases) {
        try {
            Dsn d(c.dsn);
            ADD_FAILURE() << c.dsn << " was accepted";
        } catch (const InvalidDsnException& e) {
            ASSERT_TRUE(c.message) << c.dsn;
            EXPECT_EQ(e.getMessage().toUtf8(), c.message);
        } catch (const ruv::ArgumentError& e) {
            EXPECT_FALSE(c.message) << c.dsn << ": " << e.getMessage().toUtf8();
            EXPECT_EQ(e.getMessage().toUtf8().find("sec"), std::string::npos) << "the secret stays out of messages";
        }
    }
}

TEST(Dsn, QueryIsSplitRawAndDecodedOnce) {
    Dsn d("https://pub@h/1?a=1&b&c=x=y&plus=a+b%21&amp=x%26y&pct=100%25&blank=%2B&=e&e=&z=1&z=2");
    const auto& o = d.getOptions();
    struct Case {
        const char* key;
        Opt value;
    } cases[] = {{"a", std::string("1")},     {"b", Opt()},           {"c", std::string("x")},
                 {"plus", std::string("a b!")}, {"amp", std::string("x&y")}, {"pct", std::string("100%")},
                 {"blank", std::string("+")}, {"", std::string("e")},  {"e", Opt()},
                 {"z", std::string("2")}};
    for (const Case& c : cases) {
        ASSERT_TRUE(o.count(c.key)) << c.key;
        EXPECT_EQ(o.at(c.key), c.value) << c.key;
    }
}

TEST(Dsn, AgreesWithJavaNetUri) {
    if (!(have("java") && have("javac"))) GTEST_SKIP() << "no JDK here";
    const char* dsns[] = {"https://pub:sec@store.example:8443/a/b/42", "a+b+https://pub@h/1", "noop://localhost?async=false",
                          "https://pub@h/x/y/?q=1", "https://pub@h", "https://pub@h:80/p%20q/1", "https://pub@[::1]:9/1"};
    char dir[] = "/tmp/velmoria-uri-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string d = dir;
    std::ofstream(d + "/U.java") << "public class U { public static void main(String[] a) throws Exception {"
                                    " for (String s : a) { java.net.URI u = new java.net.URI(s);"
                                    " System.out.println(u.getScheme()+\"|\"+u.getUserInfo()+\"|\"+u.getHost()+\"|\"+u.getPort()+\"|\"+u.getPath()); } } }\n";
    std::string args;
    for (const char* s : dsns) args += " '" + std::string(s) + "'";
    std::string java = run("cd " + d + " && javac U.java 2>&1 && java -cp . U" + args);
    std::string ours;
    for (const char* s : dsns) {
        Uri u = Uri::parse(s);
        ours += u.scheme.value_or("null") + "|" + u.userInfo.value_or("null") + "|" + u.host.value_or("null") + "|" +
                std::to_string(u.port) + "|" + u.path + "\n";
    }
    EXPECT_EQ(ours, java);
    std::system(("rm -rf " + d).c_str());
}

TEST(Lookup, SourcesInOrderTrimmedAndRedacted) {
    std::vector<std::string> lines;
    std::mutex lock;
    ReportLog::setSink([&](ReportLog::Level, const std::string&, const std::string& line) {
        std::lock_guard g(lock);
        lines.push_back(line);
    });
    char dir[] = "/tmp/velmoria-props-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string file = std::string(dir) + "/beacon.properties";
    std::ofstream(file) << "# comment\nfromfile = file value  \nboth=file\nhttp.proxy.password=hunter2\nlong=a\\\n   b\n";
    Lookup::setSystemProperty("beacon.properties.file", file);
    Lookup::reset();
    Dsn dsn("https://pub@h/1?both=dsn&inDsn=%20padded%20&empty=");
    Lookup::setSystemProperty("beacon.sysprop", "sys");
    EXPECT_EQ(Lookup::lookup("sysprop", &dsn), Opt("sys"));
    EXPECT_EQ(Lookup::lookup("both", &dsn), Opt("dsn")) << "the DSN comes before the file";
    EXPECT_EQ(Lookup::lookup("fromfile", &dsn), Opt("file value"));
    EXPECT_EQ(Lookup::lookup("inDsn", &dsn), Opt("padded"));
    EXPECT_EQ(Lookup::lookup("long", &dsn), Opt("ab"));
    EXPECT_FALSE(Lookup::lookup("missing", &dsn));
    EXPECT_EQ(Lookup::lookup("http.proxy.password", &dsn), Opt("hunter2"));
    ::setenv("BEACON_ENVONLY", "env", 1);
    Lookup::setEnvironmentAllowed(false);
    EXPECT_FALSE(Lookup::lookup("envonly", &dsn)) << "no environment in a release build";
    Lookup::setEnvironmentAllowed(true);
    EXPECT_EQ(Lookup::lookup("envonly", &dsn), Opt("env"));
    Lookup::setEnvironmentAllowed(false);
    ::unsetenv("BEACON_ENVONLY");
    // A relative file name is never read (the working folder is nobody's configuration).
    Lookup::setSystemProperty("beacon.properties.file", "beacon.properties");
    Lookup::reset();
    EXPECT_FALSE(Lookup::lookup("fromfile", &dsn));
    Lookup::clearSystemProperty("beacon.properties.file");
    Lookup::clearSystemProperty("beacon.sysprop");
    Lookup::reset();
    ReportLog::setSink(nullptr);
    for (const std::string& l : lines) EXPECT_EQ(l.find("hunter2"), std::string::npos) << l;
    std::system((std::string("rm -rf ") + dir).c_str());
}

TEST(Lookup, PropertiesFormatAgreesWithJavaUtilProperties) {
    std::string text = "a=1\nb : 2\nc 3\n! bang\n  # hash\nd=x\\ty\\u0041\ne=one\\\n    two\nf\ng=h=i\n";
    auto ours = Lookup::parseProperties(text);
    std::map<std::string, std::string> expected = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "x\tyA"},
                                                   {"e", "onetwo"}, {"f", ""}, {"g", "h=i"}};
    EXPECT_EQ(ours, expected);
    if (!(have("java") && have("javac"))) GTEST_SKIP() << "no JDK here";
    char dir[] = "/tmp/velmoria-prop-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    std::string d = dir;
    std::ofstream(d + "/in.properties") << text;
    std::ofstream(d + "/P.java") << "import java.util.*; public class P { public static void main(String[] a) throws Exception {"
                                    " Properties p = new Properties(); p.load(new java.io.FileInputStream(a[0]));"
                                    " for (String k : new TreeSet<>(p.stringPropertyNames())) System.out.println(k+\"=\"+p.getProperty(k).replace(\"\\t\",\"<TAB>\")); } }\n";
    std::string java = run("cd " + d + " && javac P.java 2>&1 && java -cp . P in.properties");
    std::string mine;
    for (const auto& [k, v] : ours) {
        std::string value = v;
        for (size_t at; (at = value.find('\t')) != std::string::npos;) value.replace(at, 1, "<TAB>");
        mine += k + "=" + value + "\n";
    }
    EXPECT_EQ(mine, java);
    std::system(("rm -rf " + d).c_str());
}

TEST(Util, CsvNumbersAndTrim) {
    auto tags = Util::parseTags(std::string("a:1,b:2"));
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].first, "a");
    EXPECT_EQ(Util::parseTags(std::string("a:1,")).size(), 1u);
    EXPECT_EQ(Util::parseTags(std::string("a:1:"))[0].second, "1");
    struct Bad {
        const char* text;
        const char* message;
        bool extras;
    } bad[] = {{"a:1,,b:2", "Invalid tags entry: ", false}, {"a", "Invalid tags entry: a", false},
               {"x", "Invalid extras entry: x", true}};
    for (const Bad& b : bad) {
        try {
            if (b.extras)
                Util::parseExtra(std::string(b.text));
            else
                Util::parseTags(std::string(b.text));
            ADD_FAILURE() << b.text;
        } catch (const ruv::ArgumentError& e) {
            EXPECT_EQ(e.getMessage().toUtf8(), b.message);
        }
    }
    EXPECT_EQ(Util::parseMdcTags(std::string("x,y,x")), (std::set<std::string>{"x", "y"}));
    EXPECT_EQ(Util::parseInteger(Opt(""), 7), 7);
    EXPECT_THROW(Util::parseInteger(std::string("x"), 7), ruv::NumberFormatError);
    EXPECT_EQ(Util::trimString(std::string(1001, 'a'), 1000), std::string(997, 'a') + "...");
    EXPECT_EQ(Util::trimString(std::string("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), 4), "\xC3\xA9...");
}

}  // namespace test_dsn
