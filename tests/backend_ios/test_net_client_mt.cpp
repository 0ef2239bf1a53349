// The HTTP client end to end: IOSNet over the platform transport against local servers.
#include "engine/backend_ios/core/HttpParametersUtils.h"
#include "engine/backend_ios/core/HttpRequestBuilder.h"
#include "engine/utils/reflect/Reflection.h"
#include "engine/backend_ios/ios/IOSNet.h"

#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"
#include "platform/net/Socket.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <atomic>

namespace test_net_client_mt {

using namespace ruv;
using namespace ruv::backend;
using ruv::test::LocalHttpServer;

namespace {

// Records what reaches a listener; wait() blocks until the first outcome.
class Recorder : public Net::HttpResponseListener {
public:
    // Guards the counters and strings below, which are written on the client's threads. A test
    // that reads them without the lock should first have waited for the outcome.
    std::mutex lock;
    std::condition_variable changed;
    int handled = 0, failures = 0, cancels = 0;
    int status = 0;
    String body, failure, thread;
    // When set, it gets the response with its body still unread, because a body can be taken just
    // once. The body field then stays empty.
    std::function<void(Net::HttpResponse&)> onResponse;

    // Status, text and thread name are stored before onResponse runs, so they are there even if it
    // throws. The count goes up after it returns, so a throwing listener is counted under failures
    // and not under handled as well. The lock is not held while onResponse runs, which may sleep
    // or read from the network.
    void handleHttpResponse(Net::HttpResponse& r) override {
        String t = Thread::current() ? Thread::current()->getName() : String(u"?");
        String text = onResponse ? String() : r.getResultAsString();
        {
            std::lock_guard<std::mutex> lk(lock);
            status = r.getStatus().getStatusCode();
            body = text;
            thread = t;
        }
        if (onResponse) onResponse(r);  // may throw: the client then reports failed()
        std::lock_guard<std::mutex> lk(lock);
        ++handled;
        changed.notify_all();
    }
    // Stores the message together with the exception's type name, such as "ruv.StateError:
    // listener broke", so tests can check which type arrived.
    void failed(std::exception_ptr e) override {
        std::lock_guard<std::mutex> lk(lock);
        failure = messageOf(e);
        ++failures;
        changed.notify_all();
    }
    void cancelled() override {
        std::lock_guard<std::mutex> lk(lock);
        ++cancels;
        changed.notify_all();
    }
    // Returns false if the time runs out first. The condition is a count and not the notification
    // itself, so an outcome that came before the call is seen at once.
    bool wait(int outcomes = 1, int millis = 5000) {
        std::unique_lock<std::mutex> lk(lock);
        return changed.wait_for(lk, std::chrono::milliseconds(millis),
                                [&] { return handled + failures + cancels >= outcomes; });
    }
};

Ref<Net::HttpRequest> request(const char16_t* method, const std::string& url) {
    auto r = make<Net::HttpRequest>(String(method));
    r->setUrl(String::fromUtf8(url));
    return r;
}

// One local server serves the whole suite, while each test has an IOSNet of its own.
class NetClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new LocalHttpServer(false); }
    static void TearDownTestSuite() { delete server; }
    static LocalHttpServer* server;
    IOSNet net{nullptr};

    // Sends and waits for the outcome. A timeout is noted as a test failure but the recorder is
    // still returned, since GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    Ref<Recorder> send(const Ref<Net::HttpRequest>& r) {
        auto rec = make<Recorder>();
        net.sendHttpRequest(r, rec);
        EXPECT_TRUE(rec->wait());
        return rec;
    }
    void TearDown() override {
        // A listener hears its outcome slightly before the client drops the request from its
        // tables. This polls for at most 200 x 5 ms, one second, so a test does not end in
        // between.
        for (int i = 0; i < 200 && net.client().pendingCount() > 0; ++i) Thread::sleepMillis(5);
    }
};
LocalHttpServer* NetClient::server = nullptr;

}  // namespace

// The echo answers with method, query and body separated by single spaces, so the place of the
// spaces shows where the content went. "GET a=1&b=2 " has it in the query, "POST  a=1&b=2" in the
// body, and "DELETE  " in neither.
TEST_F(NetClient, ContentGoesIntoTheQueryOrTheBodyByMethod) {
    struct Case {
        const char16_t* method;
        const char16_t* content;
        const char16_t* answer;
    } cases[] = {
        {u"GET", u"a=1&b=2", u"GET a=1&b=2 "},
        {u"GET", u"", u"GET  "},
        {u"GET", nullptr, u"GET  "},
        {u"POST", u"a=1&b=2", u"POST  a=1&b=2"},
        {u"PUT", u"{}", u"PUT  {}"},
        {u"DELETE", u"a=1", u"DELETE  "},
    };
    for (const auto& c : cases) {
        auto r = request(c.method, server->base() + "/echo");
        // A null entry leaves the content unset, which must give the same answer as an empty
        // string.
        if (c.content) r->setContent(String(c.content));
        auto rec = send(r);
        EXPECT_EQ(rec->status, 200);
        EXPECT_EQ(rec->body, String(c.answer)) << String(c.method);
        // Compares the nine letters of the prefix, because the number behind it depends on which
        // thread took the request.
        EXPECT_EQ(rec->thread.substring(0, 9), String(u"NetThread"));
    }
}

// Text content is sent even when a stream was set after it. The lengths given with the streams are
// their exact byte counts, 6 and 11.
TEST_F(NetClient, TextWinsOverStreamAndStreamsAreSent) {
    auto both = request(u"POST", server->base() + "/echo");
    both->setContent(String(u"text"));
    both->setContent(make<data::ByteArrayInputStream>(std::string_view("stream")), 6);
    EXPECT_EQ(send(both)->body, String(u"POST  text"));
    auto stream = request(u"POST", server->base() + "/echo");
    stream->setContent(make<data::ByteArrayInputStream>(std::string_view("from stream")), 11);
    EXPECT_EQ(send(stream)->body, String(u"POST  from stream"));
}

TEST_F(NetClient, HeadHasNoBody) {
    auto rec = make<Recorder>();
    bool streamNull = false;
    // Starts out non-empty, like the text below, so that the checks prove the response really
    // returned nothing.
    std::vector<uint8_t> bytes{1};
    String text(u"x");
    rec->onResponse = [&](Net::HttpResponse& r) {
        bytes = r.getResult();
        text = r.getResultAsString();
        streamNull = !r.getResultAsStream();
    };
    net.sendHttpRequest(request(u"HEAD", server->base() + "/echo"), rec);
    ASSERT_TRUE(rec->wait());
    EXPECT_EQ(rec->status, 200);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(text, String(u""));
    EXPECT_TRUE(streamNull);
}

TEST_F(NetClient, RedirectsErrorStatusesAndTheBodyTakenOnce) {
    auto off = request(u"GET", server->base() + "/redirect");
    off->setFollowRedirects(false);
    // With redirects off the 302 itself is the answer and counts as handled. A 404 is handled too,
    // with its body, and is not a failure.
    EXPECT_EQ(send(off)->status, 302);
    EXPECT_EQ(send(request(u"GET", server->base() + "/redirect"))->body, String(u"GET from=redirect "));
    auto notFound = send(request(u"GET", server->base() + "/status/404"));
    EXPECT_EQ(notFound->status, 404);
    EXPECT_EQ(notFound->body, String(u"status 404"));

    auto rec = make<Recorder>();
    String first, second(u"unset");
    Ref<Object> kept;
    Net::HttpResponse* escaped = nullptr;
    rec->onResponse = [&](Net::HttpResponse& r) {
        first = r.getResultAsString();
        // The first call has used up the body, so the second gets an empty string and not an
        // error.
        second = r.getResultAsString();
        escaped = &r;
        // Without this reference the pointer kept in escaped would dangle once the client lets go
        // of the response.
        kept = Ref<Object>(dynamic_cast<Object*>(&r));  // keeps the object, not the answer
    };
    net.sendHttpRequest(request(u"GET", server->base() + "/echo?x=1"), rec);
    ASSERT_TRUE(rec->wait());
    EXPECT_EQ(first, String(u"GET x=1 "));
    EXPECT_EQ(second, String(u""));
    // The response is emptied as the client finishes with it, so the late calls below wait until
    // nothing is pending.
    for (int i = 0; i < 200 && net.client().pendingCount() > 0; ++i) Thread::sleepMillis(5);
    // Used after the listener returned: empty, never the connection.
    EXPECT_TRUE(escaped->getResult().empty());
    EXPECT_TRUE(escaped->getHeader(u"Content-Type").isNull());
}

TEST_F(NetClient, FailuresReachTheListener) {
    auto noUrl = make<Net::HttpRequest>(String(u"GET"));
    auto rec = make<Recorder>();
    // Refused on the calling thread, which is why the checks follow without a wait. The request
    // must not stay in the pending table either.
    net.sendHttpRequest(noUrl, rec);  // reported before sendHttpRequest returns
    EXPECT_EQ(rec->failures, 1);
    EXPECT_EQ(rec->failure, String(u"ruv.RuvRuntimeException: can't process a HTTP request without URL set"));
    EXPECT_EQ(net.client().pendingCount(), 0u);

    // The platform's own failures reach the listener as the engine's IOException.
    auto badUrl = send(request(u"GET", "not a url"));
    EXPECT_EQ(badUrl->failures, 1);
    EXPECT_TRUE(badUrl->failure.startsWith(String(u"ruv.IOException: Unsupported or malformed URL"))) << badUrl->failure;
    EXPECT_EQ(net.client().pendingCount(), 0u);

    // Nothing is expected to listen on port 1 of the local machine, so the connection is refused
    // quickly without leaving it.
    auto refused = send(request(u"GET", "http://127.0.0.1:1/"));
    EXPECT_EQ(refused->failures, 1);
    EXPECT_TRUE(refused->failure.startsWith(String(u"ruv.IOException: "))) << refused->failure;

    auto throwing = make<Recorder>();
    // A throw inside the listener comes back to the same listener as failed(), although the
    // response had arrived with status 200.
    throwing->onResponse = [](Net::HttpResponse&) { throw StateError(u"listener broke"); };
    net.sendHttpRequest(request(u"GET", server->base() + "/echo"), throwing);
    ASSERT_TRUE(throwing->wait(1));
    EXPECT_EQ(throwing->status, 200);
    EXPECT_EQ(throwing->failures, 1);
    EXPECT_EQ(throwing->failure, String(u"ruv.StateError: listener broke"));
}

TEST_F(NetClient, CancellingAQueuedRequestReportsOnceAndNothingElse) {
    // One thread, busy with a slow request: the second waits in the queue.
    NetClientImpl client(makePlatformHttpTransport(), 1);
    auto slow = make<Recorder>();
    client.sendHttpRequest(request(u"GET", server->base() + "/slow"), slow);
    auto queued = make<Recorder>();
    auto r = request(u"GET", server->base() + "/echo");
    client.sendHttpRequest(r, queued);
    // The queued request has not started, so the cancel reports to its listener directly. The
    // second cancel finds nothing pending and must not report again.
    client.cancelHttpRequest(r);
    client.cancelHttpRequest(r);  // no longer pending: nothing
    ASSERT_TRUE(slow->wait());
    // The single thread is free by now. The pause gives the cancelled request time to show up,
    // should it have run after all.
    Thread::sleepMillis(200);
    EXPECT_EQ(queued->cancels, 1);
    EXPECT_EQ(queued->handled + queued->failures, 0);
    // Cancelling a request that was never sent has no effect.
    client.cancelHttpRequest(request(u"GET", "http://never.sent/"));
    for (int i = 0; i < 200 && client.pendingCount() > 0; ++i) Thread::sleepMillis(5);
}

// Three slow requests overlap, so each needs a thread of its own and the names run from NetThread0
// to NetThread2. The fourth comes when those are idle and must not make another.
TEST_F(NetClient, ThreadNamesCountUpAndThreadsAreReused) {
    NetClientImpl client(makePlatformHttpTransport());
    std::vector<Ref<Recorder>> recs;
    for (int i = 0; i < 3; ++i) {
        auto rec = make<Recorder>();
        client.sendHttpRequest(request(u"GET", server->base() + "/slow"), rec);  // all at once
        recs.push_back(rec);
    }
    std::map<std::u16string, int> names;
    for (auto& rec : recs) {
        ASSERT_TRUE(rec->wait());
        // Counts by name: three different keys mean that no two of the requests shared a thread.
        names[rec->thread.toU16()]++;
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(names.count(u"NetThread0") && names.count(u"NetThread1") && names.count(u"NetThread2"));
    EXPECT_EQ(client.executor().threadsMade(), 3);
    // Gives the threads time to finish their tasks and become idle before the next request looks
    // for one.
    Thread::sleepMillis(50);
    auto again = make<Recorder>();
    client.sendHttpRequest(request(u"GET", server->base() + "/echo"), again);
    ASSERT_TRUE(again->wait());
    EXPECT_EQ(client.executor().threadsMade(), 3);  // an idle thread took it
}

TEST_F(NetClient, DestroyingTheClientWaitsForItsRunningTask) {
    // The listener is still running when the client goes; the worker then clears the
    // client's tables, which must still exist (a heap client, so ASan sees a late use).
    auto client = std::make_unique<NetClientImpl>(makePlatformHttpTransport(), 1);
    std::atomic<bool> inListener{false}, listenerDone{false};
    auto rec = make<Recorder>();
    rec->onResponse = [&](Net::HttpResponse&) {
        inListener = true;
        Thread::sleepMillis(150);
        listenerDone = true;
    };
    client->sendHttpRequest(request(u"GET", server->base() + "/echo"), rec);
    auto queued = make<Recorder>();
    // The one thread is held by the first request, so this one is still queued when the client is
    // destroyed. It is dropped without any call to its listener.
    client->sendHttpRequest(request(u"GET", server->base() + "/echo"), queued);  // dropped
    while (!inListener) Thread::sleepMillis(1);
    // Blocks until the running listener has returned, which the flag checked next proves.
    client.reset();
    EXPECT_TRUE(listenerDone);
    Thread::sleepMillis(50);
    EXPECT_EQ(queued->handled + queued->failures + queued->cancels, 0);
}

// A bare socket stands in for the server, so the test sees the exact bytes sent. The lower case
// method must go out as written and still count as one that carries a body.
TEST_F(NetClient, LowerCasePostSendsItsBodyUnchanged) {
    // Port 0 lets the system pick a free port, which is read back for the URL below.
    platform::net::TcpServer raw("127.0.0.1", 0, {});
    std::string seen;
    std::thread peer([&] {
        std::unique_ptr<platform::net::TcpSocket> s(raw.accept({}));
        uint8_t buf[2048];
        int n = s->read(buf, sizeof buf);
        // A closed or failed read gives zero or less, which becomes an empty string and not a huge
        // size.
        seen.assign(reinterpret_cast<char*>(buf), static_cast<size_t>(n > 0 ? n : 0));
        std::string answer = "HTTP/1.1 201 Created\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        s->write(reinterpret_cast<const uint8_t*>(answer.data()), static_cast<int>(answer.size()));
    });
    auto r = request(u"post", "http://127.0.0.1:" + std::to_string(raw.port()) + "/sync");
    r->setContent(String(u"{\"id\":1}"));
    r->setHeader(u"auth-key", u"k");
    auto rec = send(r);
    // The peer thread writes the received text, so it must have ended before that text is read.
    peer.join();
    EXPECT_EQ(rec->status, 201);
    EXPECT_EQ(seen.rfind("post /sync HTTP/1.1\r\n", 0), 0u) << seen;
    // The body has to follow the blank line that ends the headers, byte for byte.
    EXPECT_NE(seen.find("\r\n\r\n{\"id\":1}"), std::string::npos) << seen;
    EXPECT_NE(seen.find("auth-key: k"), std::string::npos) << seen;
}

// Form encoding differs from plain URL encoding: a space becomes a plus sign, the star stays as it
// is and the tilde is escaped. Other characters are turned into bytes of the charset first, and
// each byte is escaped by itself.
TEST(HttpParameters, FormEncoding) {
    std::map<String, String> one{{String(u"a b"), String(u"x&y")}};
    EXPECT_EQ(HttpParametersUtils::convertHttpParameters(one), String(u"a+b=x%26y"));
    EXPECT_EQ(HttpParametersUtils::convertHttpParameters(std::map<String, String>()), String(u""));
    // A vector of pairs keeps its own order, k before j, where a map would sort the keys.
    std::vector<std::pair<String, String>> two{{u"k", u"1"}, {u"j", u"2"}};
    EXPECT_EQ(HttpParametersUtils::convertHttpParameters(two), String(u"k=1&j=2"));
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"az09.-*_", u"az09.-*_"},
        {u"~!'()", u"%7E%21%27%28%29"},
        {u"\u010d\u00e1p", u"%C4%8D%C3%A1p"},
        {u"\U0001F50D", u"%F0%9F%94%8D"},
        {u"a\r\nb", u"a%0D%0Ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpParametersUtils::encode(c.in, u"UTF-8"), String(c.out));
    // Half of a surrogate pair has no UTF-8 form, so it is replaced by a question mark, which is
    // then escaped as %3F.
    char16_t lone[] = {u'x', 0xD800, 0};
    EXPECT_EQ(HttpParametersUtils::encode(lone, u"UTF-8"), String(u"x%3F"));
    // One byte here, where UTF-8 would give the two bytes %C3%A1.
    EXPECT_EQ(HttpParametersUtils::encode(u"\u00e1", u"ISO-8859-1"), String(u"%E1"));
    EXPECT_THROW(HttpParametersUtils::encode(u"x", u"EBCDIC-XX"), ArgumentError);
}

namespace {
struct Score : Object {
    int32_t points = 0;
};
}  // namespace

// Bodies built on several threads with the one class-wide serialiser, one reconfiguring it.
TEST(HttpRequestBuilderThreads, SharedSerialiserIsLocked) {
    // Describes the type to the serialiser once, before the threads start using it.
    utils::reflect::define<Score>(u"cz.pelnor.velmoria.test.Score").ctor().field(u"points", &Score::points);
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            HttpRequestBuilder b;
            for (int i = 0; i < 50; ++i) {
                auto s = make<Score>();
                // The value is different for each thread and round, for example 2005 for t = 2 and
                // i = 4, so a body mixed up between threads would lack its own number.
                s->points = t * 1000 + i + 1;  // never 0: default values are left out
                if (t == 0) {
                    Ref<data::Json> j = HttpRequestBuilder::json();
                    // The serialiser is shared by all builders, so its lock is held while the
                    // output type changes. It is released at the end of this block, before the
                    // thread builds its own body.
                    std::lock_guard<std::recursive_mutex> lk(j->lock());
                    j->setOutputType(i % 2 ? data::JsonWriter::OutputType::json : data::JsonWriter::OutputType::minimal);
                }
                String body = b.newRequest().jsonContent(s).build()->getContent();
                // Looks for the number alone, because the form of the text around it depends on
                // the output type that happens to be set.
                if (body.indexOf(num::toString(t * 1000 + i + 1)) < 0) ++wrong;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace test_net_client_mt
