// The disk buffer and the buffered connection: which answers keep an event's file,
// the bound on stored events, unreadable files, the flusher's age rule; the
// connection stacks the factory builds from options; breadcrumbs and the queue.

#include "app/reporting/config/DefaultBeaconClientFactory.h"
#include "app/reporting/connection/AsyncConnection.h"
#include "app/reporting/context/Context.h"
#include "app/reporting/event/PersistedEvent.h"
#include "app/reporting/util/ExitHooks.h"
#include "app/reporting/util/ReportLog.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <mutex>

namespace test_buffer {

using namespace velmoria::reporting;

namespace {

// mkdtemp fills in the six X's in this writable array and creates the folder, so each call yields
// a folder of its own, which the calling test removes when it is done.
std::string tempDir() {
    char tmpl[] = "/tmp/velmoria-buffer-XXXXXX";
    return mkdtemp(tmpl);
}

// Counts what the folder listing returns instead of asking the buffer for its own number. Files
// with foreign names count too, so the two numbers can differ.
size_t filesIn(const std::string& dir) { return EventFiles::list(dir).size(); }

// A timestamp of 0 means "not given": the builder's timestamp is then left unset.
EventPtr event(int64_t timestamp = 0) {
    EventBuilder b;
    b.withServerName(std::string("h"));
    if (timestamp) b.withTimestamp(timestamp);
    return b.build();
}

// Answers each send with the scripted failure (or success).
class ScriptedConnection final : public Connection {
public:
    // A function that returns stands for a delivered event, one that throws for a failed send. The
    // default delivers.
    std::function<void()> answer = [] {};
    int sends = 0;
    void send(const EventPtr&) override {
        // Counted before the answer runs, so a send that throws is counted as well.
        ++sends;
        answer();
    }
    void addEventSendCallback(CallbackPtr) override {}
    void close() override {}
};

}  // namespace

TEST(DiskBuffer, AnswersDecideWhetherTheFileStays) {
    struct Case {
        const char* what;
        std::function<void()> answer;
        // True for failures that may pass: no status at all, 429, 503 and a lockdown. Success and
        // a 400 both end with the file gone, since sending the event again would gain nothing.
        bool fileStays;
    } cases[] = {
        {"delivered", [] {}, false},
        {"400: refused for good", [] { throw ConnectionException("bad", nullptr, std::nullopt, 400); }, false},
        {"time-out: no status", [] { throw ConnectionException("slow", nullptr); }, true},
        {"429: later", [] { throw TooManyRequestsException("quota", nullptr, 2000, 429); }, true},
        {"503: later", [] { throw ConnectionException("down", nullptr, std::nullopt, 503); }, true},
        {"locked down", [] { throw LockedDownException(); }, true},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so the count below is exactly 0 or 1 and no file carries
        // over from the case before.
        std::string dir = tempDir();
        auto buffer = std::make_shared<DiskBuffer>(dir, 10);
        auto inner = std::make_shared<ScriptedConnection>();
        inner->answer = c.answer;
        auto buffered = std::make_shared<BufferedConnection>(inner, buffer, 60000, false, 1000);
        // The event is sent through this wrapper, not through the buffered connection directly, as
        // the test needs both halves: storing the event and deciding about its file afterwards.
        ConnectionPtr writer = buffered->wrapConnectionWithBufferWriter(buffered);
        // Whether the failure comes out of send is not checked here. It is swallowed so that the
        // loop reaches the file count, which is the actual result.
        try {
            writer->send(event());
        } catch (...) {
        }
        EXPECT_EQ(filesIn(dir), c.fileStays ? 1u : 0u) << c.what;
        buffered->close();
        std::system(("rm -rf " + dir).c_str());
    }
}

TEST(DiskBuffer, BoundGarbageAndExistingFiles) {
    std::string dir = tempDir();
    std::vector<std::string> warnings;
    std::mutex lock;
    // The sink is global and holds references to this test's locals, so it has to be reset before
    // they go out of scope. The lock covers lines logged from other threads.
    ReportLog::setSink([&](ReportLog::Level level, const std::string&, const std::string& line) {
        std::lock_guard g(lock);
        if (level == ReportLog::Level::WARN) warnings.push_back(line);
    });
    DiskBuffer buffer(dir, 10);
    // Ten events fill the buffer to its bound of 10, so the next add is refused with a warning and
    // the stored number stays at 10.
    for (int i = 0; i < 10; ++i) buffer.add(event());
    EventPtr eleventh = event();
    buffer.add(eleventh);
    EXPECT_EQ(buffer.getNumStoredEvents(), 10);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back(), "Not adding Event because at least 10 events are already stored: " + eleventh->getId().toString());
    // This name has the form of a stored event, so the buffer tries to read it; unrelated.txt
    // below does not and must survive.
    std::ofstream(dir + "/00000000-0000-4000-8000-000000000000.beacon-event") << "garbage";
    std::ofstream(dir + "/unrelated.txt") << "kept";
    int read = 0;
    // Iterating is what removes the garbage file, so it has to come before the counts. The folder
    // goes from 12 files (10 events, the garbage, unrelated.txt) to 11.
    for (auto it = buffer.getEvents(); it->hasNext(); it->next()) ++read;
    EXPECT_EQ(read, 10);
    EXPECT_EQ(buffer.getNumStoredEvents(), 10) << "the garbage file is deleted";
    EXPECT_EQ(filesIn(dir), 11u) << "other names are left alone";
    ReportLog::setSink(nullptr);
    std::system(("rm -rf " + dir).c_str());
    std::ofstream("/tmp/velmoria-buffer-file") << "x";
    try {
        DiskBuffer onAFile("/tmp/velmoria-buffer-file", 10);
        ADD_FAILURE() << "a regular file is no buffer folder";
    } catch (const ruv::RuntimeError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "Could not create or write to disk buffer dir: /tmp/velmoria-buffer-file");
    }
    std::remove("/tmp/velmoria-buffer-file");
}

// A stored report with a tag that is no text is refused with an error line naming it
// and deleted; the reports around it are still read.
TEST(DiskBuffer, AReportWithAMemberOfAnotherKindIsSkipped) {
    std::string dir = tempDir();
    std::vector<std::string> errors;
    std::mutex lock;
    ReportLog::setSink([&](ReportLog::Level level, const std::string&, const std::string& line) {
        std::lock_guard g(lock);
        if (level == ReportLog::Level::ERROR) errors.push_back(line);
    });
    DiskBuffer buffer(dir, 10);
    buffer.add(event());
    buffer.add(event());
    EventBuilder b;
    b.withServerName(std::string("h")).withTag("k", std::string("v"));
    EventPtr tagged = b.build();
    std::string text = PersistedEvent::write(*tagged);
    // The tag is changed in the serialized text because withTag is given text here. The seven
    // characters "k":"v" become "k":1, which is still valid JSON but holds a number where text is
    // expected.
    size_t at = text.find(R"("k":"v")");
    // If the written form ever changes, the test stops here instead of storing an unaltered
    // report.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, R"("k":1)");
    // Named like a file of the buffer's own, id plus suffix, so that the iteration picks it up.
    const std::string bad = dir + "/" + tagged->getId().toString() + DiskBuffer::FILE_SUFFIX;
    std::ofstream(bad) << text;
    int read = 0;
    for (auto it = buffer.getEvents(); it->hasNext(); it->next()) ++read;
    EXPECT_EQ(read, 2);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests for a prefix: the line must name the file, while the reason
    // after it is left open.
    EXPECT_EQ(errors[0].rfind("Error casting Object to Event: " + bad + ": ", 0), 0u) << errors[0];
    EXPECT_EQ(buffer.getNumStoredEvents(), 2);
    ReportLog::setSink(nullptr);
    std::system(("rm -rf " + dir).c_str());
}

TEST(DiskBuffer, FlusherStopsAtAYoungEventAndTakesAClockStepAsDue) {
    std::string dir = tempDir();
    auto buffer = std::make_shared<DiskBuffer>(dir, 10);
    auto inner = std::make_shared<ScriptedConnection>();
    auto buffered = std::make_shared<BufferedConnection>(inner, buffer, 3600000, false, 1000);
    // Its age is about 0 ms, below the 60000 ms passed to flush, so it is neither sent nor
    // deleted.
    buffer->add(event(wallMillis()));  // young
    buffered->flush(60000);
    EXPECT_EQ(inner->sends, 0);
    EXPECT_EQ(filesIn(dir), 1u);
    // Only the files go; the buffer object stays in use. A young event left behind could stop the
    // second flush before it reached the other two.
    std::system(("rm -rf " + dir + "/*").c_str());
    buffer->add(event(wallMillis() - 120000));  // old enough
    // Its age is about -3600000 ms. A plain "age below 60000" test would call it young and hold it
    // back for over an hour, so a negative age has to count as due.
    buffer->add(event(wallMillis() + 3600000));  // from the future: the wall clock went back
    buffered->flush(60000);
    EXPECT_EQ(inner->sends, 2);
    EXPECT_EQ(filesIn(dir), 0u);
    buffered->close();
    std::system(("rm -rf " + dir).c_str());
}

TEST(Factory, StacksFromOptions) {
    ExitHooks::resetForTest();
    std::string home = tempDir();
    // Buffer folders are accepted below this root only: /etc/beacon and a path that climbs out
    // through ".." both end in the no-op connection.
    DefaultBeaconClientFactory::setBufferRoot(home);
    DefaultBeaconClientFactory factory;
    // Unusable values give a no-op client, not an exception. Note that async=no keeps the
    // asynchronous connection, while buffer.enabled=no does switch buffering off.
    struct Case {
        std::string query;
        const char* outer;  // type name fragment of the outermost connection
        bool noop;
    } cases[] = {
        {"", "AsyncConnection", false},
        {"async=no", "AsyncConnection", false},
        {"async=false&buffer.dir=" + home + "/buf", "BufferWriter", false},
        {"async=false&buffer.dir=" + home + "/buf&buffer.enabled=no", "HttpConnection", false},
        {"async.queue.overflow=DISCARDNEW", "AsyncConnection", false},
        {"async.queue.overflow=whatever", "NoopConnection", true},
        {"async.queuesize=-1", "AsyncConnection", false},
        {"timeout=soon", "NoopConnection", true},
        {"buffer.dir=/etc/beacon", "NoopConnection", true},
        {"buffer.dir=" + home + "/../escape", "NoopConnection", true},
    };
    for (const Case& c : cases) {
        Dsn dsn("https://pub@127.0.0.1/1?" + c.query);
        ClientPtr client = factory.createBeaconClient(dsn);
        // typeid on a reference to a polymorphic object gives its dynamic type. The name may be
        // mangled but still contains the class name, hence the search for a fragment.
        const Connection& outer = *client->getConnection();
        EXPECT_NE(std::string(typeid(outer).name()).find(c.outer), std::string::npos)
            << c.query << ": " << typeid(outer).name();
        EXPECT_EQ(client->getBuilderHelpers().empty(), c.noop) << c.query;
        client->closeConnection();
    }
    // The root is set on the class, not on this factory, so it would otherwise carry over into
    // later tests.
    DefaultBeaconClientFactory::setBufferRoot("");
    std::system(("rm -rf " + home).c_str());
}

TEST(Factory, WorkerThreadNames) {
    DaemonThreadFactory first, second;
    std::string a = first.namePrefix(), b = second.namePrefix();
    ASSERT_EQ(a.rfind("beacon-pool-", 0), 0u);
    // "-thread-" is 8 characters long; the pool's number stands between it and "beacon-pool-".
    EXPECT_EQ(a.substr(a.size() - 8), "-thread-");
    EXPECT_NE(a, b) << "each pool has its own number";
}

TEST(Context, BreadcrumbsTagsAndClear) {
    // Room for 3 breadcrumbs: of b1 to b5 the two oldest are dropped, leaving b3 at index 0 and b5
    // at index 2.
    Context c(3);
    for (int i = 1; i <= 5; ++i)
        c.recordBreadcrumb(Breadcrumb(std::nullopt, i, std::nullopt, "b" + std::to_string(i), Opt(), nullptr));
    std::vector<Breadcrumb> crumbs = c.getBreadcrumbs();
    ASSERT_EQ(crumbs.size(), 3u);
    EXPECT_EQ(crumbs[0].getMessage(), Opt("b3"));
    EXPECT_EQ(crumbs[2].getMessage(), Opt("b5"));
    c.recordBreadcrumb(Breadcrumb(std::nullopt, 6, std::nullopt, std::string("b6"), Opt(), nullptr));
    EXPECT_EQ(crumbs[0].getMessage(), Opt("b3")) << "a copy";
    c.addTag("t", "1");
    c.addTag("t", "2");
    EXPECT_EQ(c.getTags().at("t"), "2");
    c.setLastEventId(Uuid::randomV4());
    c.setUser(std::make_shared<User>());
    c.clear();
    EXPECT_TRUE(c.getBreadcrumbs().empty());
    EXPECT_TRUE(c.getTags().empty());
    EXPECT_FALSE(c.getLastEventId());
    EXPECT_FALSE(c.getUser());

    ThreadLocalContextManager manager;
    manager.getContext()->addTag("here", "1");
    // The manager keeps one context per thread. The join makes sure the other thread's clear has
    // happened before this thread's tag is checked.
    std::thread([&] {
        manager.getContext()->addTag("there", "1");
        manager.clear();
    }).join();
    EXPECT_EQ(manager.getContext()->getTags().count("here"), 1u) << "another thread's clear leaves this one";
}

TEST(Context, CircularQueue) {
    CircularFifoQueue<std::string> q(2);
    q.add("a");
    q.add("b");
    EXPECT_TRUE(q.isAtFullCapacity());
    // Adding to a full queue drops the oldest element: a, b becomes b, c, and index 0 is again the
    // oldest.
    q.add("c");
    EXPECT_EQ(q.get(0), "b");
    EXPECT_EQ(q.get(1), "c");
    try {
        q.get(2);
        ADD_FAILURE();
    } catch (const ruv::NoSuchElementError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "The specified index (2) is outside the available range [0, 2)");
    }
    CircularFifoQueue<std::string> three(3);
    for (const char* s : {"a", "b", "c"}) three.add(s);
    auto it = three.iterator();
    it.next();
    it.next();
    // Removes the element returned last, "b". The iterator then goes on with "c", neither skipping
    // nor repeating one.
    it.remove();
    EXPECT_EQ(it.next(), "c");
    EXPECT_EQ(three.toVector(), (std::vector<std::string>{"a", "c"}));
    EXPECT_THROW(CircularFifoQueue<int>(0), ruv::ArgumentError);
    CircularFifoQueue<int> empty(1);
    // On an empty queue remove throws, whereas poll returns an empty result.
    EXPECT_THROW(empty.remove(), ruv::NoSuchElementError);
    EXPECT_FALSE(empty.poll());
}

}  // namespace test_buffer
