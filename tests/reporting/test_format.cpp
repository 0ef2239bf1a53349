// The event's JSON body and its stored form: the bounded value writer's limits, the
// key order and value forms of the body, gzip, and the stored form read back. The
// body is checked with Python's gzip and json, gzip -t and jq where they exist.

#include "app/reporting/event/PersistedEvent.h"
#include "app/reporting/marshaller/JsonMarshaller.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include "tests/reporting/ReportTestTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace test_format {

using namespace velmoria::reporting;
using namespace report_test_tools;

namespace {

// The plain generator appends to out and the bounded one passes its output on to it, so the
// returned text is the JSON after the limits were applied.
std::string bounded(const Value& v) {
    std::string out;
    JsonGenerator g(out);
    BeaconJsonGenerator b(g);
    b.writeObject(v);
    return out;
}

// Gives the list 0 to n-1, so numbers(3) is [0,1,2]. The element values double as positions, which
// shows in the expected JSON which elements were kept.
Value numbers(int n) {
    Value::List l;
    for (int i = 0; i < n; ++i) l.emplace_back(i);
    return Value::list(std::move(l));
}

// Adds the quotes and escapes nothing, so it suits only text that JSON writes unchanged, such as
// runs of one letter.
std::string jsonText(const std::string& s) { return "\"" + s + "\""; }

std::string tempFile(const std::string& content) {
    // mkstemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal. The caller removes the file.
    char name[] = "/tmp/velmoria-report-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) {
        if (write(fd, content.data(), content.size()) < 0) {}
        close(fd);
    }
    return name;
}

std::shared_ptr<JsonMarshaller> fullMarshaller(bool compression) {
    auto m = std::make_shared<JsonMarshaller>();
    // One stack trace binding serves both the plain stack trace and the traces inside exceptions,
    // so the in-app setting below is made once for the two.
    auto traces = std::make_shared<StackTraceInterfaceBinding>();
    // Decides in_app in the body: a frame of module cz.pelnor.A is written with true, one of lib.B
    // with false.
    traces->setInAppFrames({"cz.pelnor"});
    m->addInterfaceBinding<StackTraceInterface>(traces);
    m->addInterfaceBinding<ExceptionInterface>(std::make_shared<ExceptionInterfaceBinding>(traces));
    m->addInterfaceBinding<MessageInterface>(std::make_shared<MessageInterfaceBinding>());
    m->addInterfaceBinding<UserInterface>(std::make_shared<UserInterfaceBinding>());
    m->setCompression(compression);
    return m;
}

EventPtr sampleEvent() {
    // The fixed id and time make the body repeatable, and the id is written there without its
    // dashes. The message set next holds what the writer must treat specially: a control
    // character, quotes, a four-byte UTF-8 character and, at the end, a lead byte with nothing
    // after it.
    EventBuilder b(*Uuid::parse("0a1b2c3d-0000-4e5f-8a9b-0c0d0e0f1011"));
    // 2024-03-05T14:07:09.876Z
    b.withMessage(std::string("line\x01 \"quoted\" \xF0\x9F\x98\x80 bad:\xC3"))
        .withTimestamp(1709647629876LL)
        .withLevel(Event::Level::WARNING)
        .withServerName(std::string("host"))
        .withRelease(std::string("3.9.24-1"))
        .withTag("platform", std::string("iOS"))
        .withTag("absent", Opt())
        .withExtra("count", Value(int64_t(3)))
        .withExtra("ratio", Value(0.5))
        .withExtra("flag", Value(true))
        .withExtra("list", numbers(3))
        .withBeaconInterface(std::make_shared<MessageInterface>("template %s", std::vector<std::string>{"a"}))
        .withBeaconInterface(std::make_shared<StackTraceInterface>(
            std::vector<PlatformFrame>{{"cz.pelnor.A", "inner", std::string("A.cpp"), 10},
                                       {"lib.B", "outer", Opt(), -1}}));
    // 1999 milliseconds must come out as 1, because the body holds whole seconds, cut and not
    // rounded. The absent category and the null data leave no key in the written breadcrumb.
    b.withBreadcrumbs({Breadcrumb(Breadcrumb::Type::NAVIGATION, 1999, Breadcrumb::Level::INFO, std::string("moved"),
                                  Opt(), nullptr)});
    return b.build();
}

}  // namespace

TEST(BoundedWriter, LimitsOfListsStringsMapsAndNesting) {
    // One string at the limit and one just over it, so an off-by-one in the comparison shows in
    // one of the two cases.
    std::string s400(400, 'a'), s401(401, 'a');
    Value::Map big;
    for (int i = 0; i < 60; ++i) big.emplace_back("k" + std::to_string(i), Value(i));
    std::string bigJson = bounded(Value::map(big));
    int entries = 0;
    // The values are numbers, so a quote followed by k can only begin a key. The ++at steps past
    // the match; without it find would return the same position for ever.
    for (size_t at = 0; (at = bigJson.find("\"k", at)) != std::string::npos; ++at) ++entries;

    // The marker counts towards a string's limit: 401 characters become 397 plus three dots, 400
    // again. For a list it comes on top, so 12 numbers give ten and the marker. Nesting counts
    // from 0 at the outer value: map 0, list 1, inner map 2, and the string at 3 is replaced
    // although it holds nothing itself.
    struct Case {
        const char* what;
        Value value;
        std::string json;
    } cases[] = {
        {"12 numbers: 10 and the marker", numbers(12), "[0,1,2,3,4,5,6,7,8,9,\"...\"]"},
        {"10 numbers: no marker", numbers(10), "[0,1,2,3,4,5,6,7,8,9]"},
        {"401 characters cut to 400", Value(s401), jsonText(std::string(397, 'a') + "...")},
        {"400 characters whole", Value(s400), jsonText(s400)},
        {"null key", Value::map(Value::Map{{Opt(), Value(1)}}), "{\"null\":1}"},
        {"map > list > map > string: level 3 hits the limit",
         Value::map(Value::Map{{std::string("a"), Value::list(Value::List{Value::map(Value::Map{{std::string("b"), Value("deep")}})})}}),
         "{\"a\":[{\"b\":\"<recursion limit hit>\"}]}"},
        {"kinds keep their JSON types", Value::list(Value::List{Value(int64_t(-7)), Value(2.5), Value(false), Value()}),
         "[-7,2.5,false,null]"},
        {"object by its text form", Value::object([] { return std::string(500, 'o'); }), jsonText(std::string(397, 'o') + "...")},
        {"object whose text form fails", Value::object([]() -> std::string { throw std::runtime_error("x"); }),
         "\"<exception calling toString on object>\""},
    };
    for (const Case& c : cases) EXPECT_EQ(bounded(c.value), c.json) << c.what;
    EXPECT_EQ(entries, 50) << "a map of 60 entries keeps its first 50, without a marker";
    // Maps differ from lists and strings here: the entries past the limit go without a trace in
    // the output.
    EXPECT_EQ(bigJson.find("..."), std::string::npos);
}

TEST(BoundedWriter, SelfContainingMapEnds) {
    // Value::map takes the shared pointer, so the map can hold itself. Levels 0, 1 and 2 are each
    // opened as a map and level 3 becomes the marker, which is why "self" appears three times.
    // Without the nesting limit the writer would not return.
    auto map = std::make_shared<Value::Map>();
    map->emplace_back(std::string("self"), Value::map(map));
    EXPECT_EQ(bounded(Value::map(map)), "{\"self\":{\"self\":{\"self\":\"<recursion limit hit>\"}}}");
    map->clear();  // breaks the cycle so the test leaks nothing
}

TEST(JsonBody, KeyOrderValuesAndEscapes) {
    auto m = fullMarshaller(false);
    std::string json;
    m->marshall(*sampleEvent(), json);
    // The entries stand in the order the body must have. Fields the sample leaves unset are
    // written as null, and platform falls back to "native", apart from the tag of the same name.
    // The sample gives its frames innermost first and the body lists them outermost first, so
    // lib.B precedes cz.pelnor.A. A line of -1 is written as it is.
    const char* keys[] = {"\"event_id\":\"0a1b2c3d00004e5f8a9b0c0d0e0f1011\"",
                          "\"message\":",
                          "\"timestamp\":\"2024-03-05T14:07:09\"",
                          "\"level\":\"warning\"",
                          "\"logger\":null",
                          "\"platform\":\"native\"",
                          "\"culprit\":null",
                          "\"transaction\":null",
                          "\"sdk\":{\"name\":\"beacon\",\"version\":\"1.7.25-aad53\"}",
                          "\"tags\":{",
                          "\"breadcrumbs\":{\"values\":[{\"timestamp\":1,\"type\":\"navigation\",\"level\":\"info\",\"message\":\"moved\"}]}",
                          "\"server_name\":\"host\"",
                          "\"release\":\"3.9.24-1\"",
                          "\"dist\":null",
                          "\"environment\":null",
                          "\"extra\":{",
                          "\"checksum\":null",
                          "\"beacon.interfaces.Message\":{\"message\":\"template %s\",\"params\":[\"a\"]}",
                          "\"beacon.interfaces.Stacktrace\":{\"frames\":[{\"filename\":null,\"module\":\"lib.B\",\"in_app\":false,"
                          "\"function\":\"outer\",\"lineno\":-1},{\"filename\":\"A.cpp\",\"module\":\"cz.pelnor.A\",\"in_app\":true,"
                          "\"function\":\"inner\",\"lineno\":10}]}"};
    size_t last = 0;
    for (const char* k : keys) {
        // Searches from the start each time, so a key out of place is still found and then
        // reported as an order failure. Entries whose key also occurs deeper in the body, such as
        // timestamp and level, include the value to hit the right one.
        size_t at = json.find(k);
        // Stops the test here because npos is the largest size_t: it would pass the order check
        // below and then make the keys after it fail for no reason of their own.
        ASSERT_NE(at, std::string::npos) << k << "\n" << json;
        EXPECT_GE(at, last) << k;
        last = at;
    }
    // A tag without a value is kept and written as null, not dropped.
    EXPECT_NE(json.find("\"absent\":null"), std::string::npos);
    // C0 controls escaped, quotes escaped, a bad byte replaced, astral characters kept.
    EXPECT_NE(json.find("line\\u0001 \\\"quoted\\\" \xF0\x9F\x98\x80 bad:\xEF\xBF\xBD"), std::string::npos) << json;
    EXPECT_NE(json.find("\"ratio\":0.5"), std::string::npos);
    EXPECT_NE(json.find("\"count\":3"), std::string::npos);
    // Empty contexts and an empty fingerprint leave out the key itself, unlike logger or dist,
    // which stay as null.
    EXPECT_EQ(json.find("\"contexts\""), std::string::npos);
    EXPECT_EQ(json.find("\"fingerprint\""), std::string::npos);
}

TEST(JsonBody, MessageCutAndExceptionChainOrder) {
    JsonMarshaller m;
    auto traces = std::make_shared<StackTraceInterfaceBinding>();
    // Only exceptions get a binding here. The stack trace binding is not registered on its own; it
    // just serves the exception binding.
    m.addInterfaceBinding<ExceptionInterface>(std::make_shared<ExceptionInterfaceBinding>(traces));
    m.setCompression(false);
    // Built by real throws: inside the inner catch, current_exception() is the IOException, which
    // becomes the cause of the StateError. The outer catch then holds the StateError with its
    // cause behind it.
    std::exception_ptr chain;
    try {
        try {
            throw ruv::IOException(ruv::String(u"root"));
        } catch (...) {
            throw ruv::StateError(ruv::String(u"outer"), std::current_exception());
        }
    } catch (...) {
        chain = std::current_exception();
    }
    // 1001 characters are one too many and shrink to 997 plus three dots, which is 1000 again;
    // 1000 pass whole. The message limit is thus wider than the 400 of a string in the bounded
    // writer.
    struct Case {
        size_t length;
        size_t written;
    } cases[] = {{1001, 1000}, {1000, 1000}};
    for (const Case& c : cases) {
        EventBuilder b;
        b.withMessage(std::string(c.length, 'm')).withServerName(std::string("h"));
        b.withBeaconInterface(std::make_shared<ExceptionInterface>(chain));
        std::string json = m.toJson(*b.build());
        std::string expected = c.length > 1000 ? std::string(997, 'm') + "..." : std::string(1000, 'm');
        EXPECT_NE(json.find("\"message\":\"" + expected + "\""), std::string::npos);
        // The closing quote belongs to the searched text, so the match is a whole value and not
        // the beginning of a longer one.
        size_t root = json.find("\"value\":\"root\""), outer = json.find("\"value\":\"outer\"");
        ASSERT_NE(root, std::string::npos);
        ASSERT_NE(outer, std::string::npos);
        EXPECT_LT(root, outer) << "the root cause comes first";
        // The C++ type name is split at its namespace: ruv::IOException gives the type IOException
        // and the module ruv.
        EXPECT_NE(json.find("\"type\":\"IOException\",\"value\":\"root\",\"module\":\"ruv\""), std::string::npos) << json;
    }
}

TEST(JsonBody, GzipBodyReadByReferenceTools) {
    auto m = fullMarshaller(true);
    EXPECT_EQ(m->getContentEncoding(), Opt("gzip"));
    std::string body;
    m->marshall(*sampleEvent(), body);
    // A gzip member has a header of at least 10 bytes and a trailer of 8, so a body of 18 bytes or
    // fewer could hold no data. The check also guards the two index reads below.
    ASSERT_GT(body.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(body[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(body[1]), 0x8b);
    std::string path = tempFile(body);
    // A tool missing on the machine skips its check without failing the test; the size and the two
    // leading bytes are checked in any case.
    if (have("gzip")) {
        EXPECT_EQ(std::system(("gzip -t < " + path).c_str()), 0);
    }
    if (have("python3")) {
        // Prints the first six keys joined by commas, then the level and the count, with print's
        // own spaces between them. Python's dict keeps the order of the document, so this checks
        // the key order too.
        std::string out = run("python3 -c 'import gzip,json,sys; d=json.loads(gzip.open(sys.argv[1]).read()); "
                              "print(\",\".join(list(d.keys())[:6]), d[\"level\"], d[\"extra\"][\"count\"])' " + path);
        EXPECT_EQ(out, "event_id,message,timestamp,level,logger,platform warning 3\n");
    }
    if (have("jq") && have("gzip")) {
        std::string out = run("gzip -dc < " + path + " | jq -r '.tags.platform'");
        EXPECT_EQ(out, "iOS\n");
    }
    std::remove(path.c_str());
    // The encoding follows the switch: "gzip" while compression is on, and no value at all once it
    // is off, so no header would announce a coding the body lacks.
    m->setCompression(false);
    EXPECT_FALSE(m->getContentEncoding());
}

TEST(StoredForm, ReadsBackEqualAndRefusesOthers) {
    EventBuilder b;
    b.withMessage(std::string("m")).withServerName(std::string("h")).withTag("t", std::string("v"));
    // The object is the one value that changes on the way: it is stored as its text, so it reads
    // back as the string "obj" while the list and the float keep their kinds.
    b.withExtra("list", numbers(2)).withExtra("float", Value(1.5)).withExtra("object", Value::object([] { return std::string("obj"); }));
    b.withFingerprint({"a", "b"}).withChecksumFor("abc");
    std::exception_ptr e;
    try {
        throw ruv::ArgumentError(ruv::String(u"bad"));
    } catch (...) {
        e = std::current_exception();
    }
    b.withBeaconInterface(std::make_shared<ExceptionInterface>(e));
    b.withBeaconInterface(std::make_shared<UserInterface>(std::string("1"), Opt(), Opt(), Opt()));
    EventPtr event = b.build();
    // Nothing but the text passes between the two calls, so each field compared below was really
    // written and parsed.
    EventPtr back = PersistedEvent::read(PersistedEvent::write(*event));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getId(), event->getId());
    EXPECT_EQ(back->timestamp, event->timestamp);
    EXPECT_EQ(back->tags, event->tags);
    EXPECT_EQ(back->extra.at("list"), event->extra.at("list"));
    EXPECT_EQ(back->extra.at("float"), Value(1.5));
    EXPECT_EQ(back->extra.at("object"), Value("obj")) << "objects are stored as their text form";
    EXPECT_EQ(back->checksum, Opt("352441C2"));
    EXPECT_EQ(back->fingerprint, event->fingerprint);
    EXPECT_EQ(back->sdk->getVersion(), "1.7.25-aad53");
    ASSERT_EQ(back->beaconInterfaces.size(), 2u);
    // The interfaces are compared through the JSON they produce. The object kept as text does not
    // disturb this, since the body writes an object as its text form as well.
    JsonMarshaller plain;
    auto traces = std::make_shared<StackTraceInterfaceBinding>();
    plain.addInterfaceBinding<ExceptionInterface>(std::make_shared<ExceptionInterfaceBinding>(traces));
    plain.addInterfaceBinding<UserInterface>(std::make_shared<UserInterfaceBinding>());
    EXPECT_EQ(plain.toJson(*back), plain.toJson(*event));

    std::string full = PersistedEvent::write(*event);
    // Being valid JSON is not enough: an empty object, an array and an object with a beaconEvent
    // of 2 must all be refused like plain garbage.
    const char* refused[] = {"", "{}", "[1]", "{\"beaconEvent\":2}", "garbage"};
    for (const char* text : refused) EXPECT_FALSE(PersistedEvent::read(text)) << text;
    // Cut in the middle and cut by one byte: even a text that lacks nothing but its last character
    // must not give an event.
    for (size_t cut : {full.size() / 2, full.size() - 1}) EXPECT_FALSE(PersistedEvent::read(full.substr(0, cut)));
    EXPECT_FALSE(PersistedEvent::read(std::string(PersistedEvent::MAX_BYTES + 1, ' ')));
}

namespace {
// An event with every member the stored form has, each holding a value.
EventPtr everyMember() {
    // The short literals here are searched for in the stored text by the next test. A changed name
    // or value must be changed in its table as well, or that test stops at the search.
    EventBuilder b;
    b.withMessage(std::string("m")).withServerName(std::string("h")).withTag("t", std::string("v"));
    b.withSdkIntegration("logs");
    b.withBreadcrumbs({Breadcrumb(Breadcrumb::Type::USER, 5, Breadcrumb::Level::INFO, std::string("tap"), std::string("ui"),
                                  std::make_shared<std::map<std::string, std::string>>(
                                      std::map<std::string, std::string>{{"x", "1"}}))});
    b.withContexts({{"os", {{"name", Value("linux")}}}});
    b.withExtra("map", Value::map(Value::Map{{Opt("k"), Value(1)}})).withFingerprint({"a"});
    // A map is stored as pairs under "m", not as a JSON object, so this entry appears in the text
    // as ["i",2].
    auto locals = std::make_shared<Value::Map>(Value::Map{{Opt("i"), Value(2)}});
    b.withBeaconInterface(std::make_shared<StackTraceInterface>(
        std::vector<BeaconStackTraceElement>{BeaconStackTraceElement("mod", "fn", Opt("f.cpp"), 7, 3, Opt(), Opt(), locals)}));
    b.withBeaconInterface(std::make_shared<MessageInterface>("say %s", std::vector<std::string>{"p"}));
    auto data = std::make_shared<Value::Map>(Value::Map{{Opt("d"), Value("v")}});
    b.withBeaconInterface(std::make_shared<UserInterface>(std::string("1"), Opt(), Opt(), Opt(), data));
    auto meta = std::make_shared<DebugMetaInterface>();
    meta->addDebugImage({"img", "elf"});
    b.withBeaconInterface(meta);
    return b.build();
}
}  // namespace

// A stored report is read member by member: a member of another kind than the writer
// writes refuses the file with a reason, never dereferences what is not there.
TEST(StoredForm, AMemberOfAnotherKindRefusesTheFile) {
    const std::string full = PersistedEvent::write(*everyMember());
    // The unchanged text must read first. Otherwise the refusals below could have a cause other
    // than the member that was replaced.
    ASSERT_TRUE(PersistedEvent::read(full));
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {R"("tags":{"t":"v"})", R"("tags":{"t":1})"},
        {R"("tags":{"t":"v"})", R"("tags":{"t":{}})"},
        {R"("tags":{"t":"v"})", R"("tags":{"t":["v"]})"},
        {R"("tags":{"t":"v"})", R"("tags":"v")"},
        {R"("integrations":["logs"])", R"("integrations":[1])"},
        {R"("sdk":{)", R"("sdk":[{)"},
        {R"("breadcrumbs":[{)", R"("breadcrumbs":[7,{)"},
        {R"("data":{"x":"1"})", R"("data":{"x":1})"},
        {R"("fingerprint":["a"])", R"("fingerprint":[null])"},
        {R"("interfaces":[)", R"("interfaces":[3,)"},
        {R"("trace":{"common")", R"("trace":7,"x":{"common")"},
        {R"("frames":[{)", R"("frames":["f",{)"},
        {R"("line":7)", R"("line":4294967303)"},
        {R"("locals":{"m")", R"("locals":[],"x":{"m")"},
        {R"(["i",2])", R"([5,2])"},
        {R"("params":["p"])", R"("params":[{}])"},
        {R"("data":{"m":[["d")", R"("data":"s","x":{"m":[["d")"},
        {R"("images":[["img","elf"]])", R"("images":[["img",1]])"},
        {R"("images":[["img","elf"]])", R"("images":["img"])"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the replacements do not add up and every refusal belongs
        // to one change.
        std::string text = full;
        size_t at = text.find(c.from);
        // Shows that the case still matches the writer's text. Without it, replace would throw on
        // npos, and the message would not say which member was missing.
        ASSERT_NE(at, std::string::npos) << c.from << " in " << full;
        text.replace(at, std::strlen(c.from), c.to);
        std::string why;
        EXPECT_FALSE(PersistedEvent::read(text, &why)) << c.to;
        EXPECT_FALSE(why.empty()) << c.to;
    }
    std::string noTrace = full;
    size_t at = noTrace.find(R"("trace":{)");
    ASSERT_NE(at, std::string::npos);
    noTrace.replace(at, 8, R"("other")");
    EXPECT_FALSE(PersistedEvent::read(noTrace)) << "a stack trace without its trace";
}

TEST(EventBuilder, DefaultsFreezeCulpritAndChecksum) {
    EventBuilder b;
    b.withServerName(std::string("fixed"));
    EventPtr e = b.build();
    // build() fills in the time, the platform and the sdk when they were not set. The checksum is
    // not among these defaults and stays empty until asked for.
    EXPECT_TRUE(e->timestamp);
    EXPECT_EQ(e->platform, Opt("native"));
    EXPECT_EQ(e->sdk->getName(), "beacon");
    EXPECT_FALSE(e->checksum);
    // A builder makes one event. After that a second build and a change to the tags throw, each
    // with its own error type.
    EXPECT_THROW(b.build(), ruv::StateError);
    EXPECT_THROW(b.withTag("x", std::string("y")), ruv::UnsupportedOperationError);
    // Plain fields are not frozen: the late message shows in e, so the builder and its caller hold
    // the same event and not a copy.
    b.withMessage(std::string("late"));
    EXPECT_EQ(e->message, Opt("late"));

    // A line of -1 drops only the line number. Without a file the line has nothing to belong to,
    // so both go, and an empty file name counts as no file.
    struct Culprit {
        Opt file;
        int line;
        const char* expected;
    } culprits[] = {{std::string("Physics.src"), 42, "Physics.step(Physics.src:42)"},
                    {std::string("Physics.src"), -1, "Physics.step(Physics.src)"},
                    {Opt(), 42, "Physics.step"},
                    {std::string(""), 42, "Physics.step"}};
    for (const Culprit& c : culprits) EXPECT_EQ(EventBuilder::culpritOf("Physics", "step", c.file, c.line), c.expected);
    EXPECT_EQ(EventBuilder::checksumOf("abc"), "352441C2");
    // The checksum of empty text is a single 0, so the hexadecimal form is not padded to eight
    // digits.
    EXPECT_EQ(EventBuilder::checksumOf(""), "0");
    EXPECT_THROW(Breadcrumb(std::nullopt, std::nullopt, std::nullopt, Opt(), Opt(), nullptr), ruv::ArgumentError);
}

TEST(EventBuilder, SlowHostNameLookupWaitsAtMostASecond) {
    // The lookup captures both atomics by reference and spins until release is set. They are
    // declared before the cache so that they outlive it.
    std::atomic<int> lookups{0};
    std::atomic<bool> release{false};
    EventBuilder::HostnameCache cache(18000000, [&] {
        ++lookups;
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::string("late.example");
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(cache.getHostname(), "unavailable");
    // The bound lies well above the one second in the test's name, to leave room for a slow
    // machine, yet it still fails if the call waits for the lookup, which cannot end before
    // release is set.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));
    EXPECT_EQ(cache.getHostname(), "unavailable");
    EXPECT_EQ(lookups.load(), 1) << "no second lookup while one is pending";
    // Lets the pending lookup end. Its result reaches the cache from another thread, so the loop
    // below asks again every 10 ms, up to 200 times, instead of expecting it at once.
    release = true;
    for (int i = 0; i < 200 && cache.getHostname() != "late.example"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(cache.getHostname(), "late.example");
}

}  // namespace test_format
