// The HTTP transport against local servers on 127.0.0.1 (plain and TLS with a test CA).
#include "platform/net/Http.h"
#include "platform/net/Socket.h"

#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

using platform::net::HttpConnection;
using platform::net::HttpOptions;
using ruv::test::LocalHttpServer;

namespace {
// Reads until the connection reports its end, which is -1. Bodies over 1000 bytes take several
// rounds, and an IOError from a time-out or a cancel passes through to the caller.
std::string readAll(HttpConnection& c) {
    std::string out;
    uint8_t buf[1000];
    for (int n; (n = c.read(buf, sizeof buf)) > 0;) out.append(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
    return out;
}

HttpOptions request(const std::string& method, const std::string& url) {
    HttpOptions o;
    o.method = method;
    o.url = url;
    // A HEAD answer can announce a length although no body follows, so none may be waited for.
    o.readBody = method != "HEAD";
    return o;
}

class Http : public ::testing::Test {
protected:
    // One plain server serves the whole suite, so tests must not depend on state that an earlier
    // one left in it.
    static void SetUpTestSuite() { server = new LocalHttpServer(false); }
    static void TearDownTestSuite() { delete server; }
    static LocalHttpServer* server;
};
LocalHttpServer* Http::server = nullptr;
}  // namespace

TEST_F(Http, MethodsBodiesAndHeaders) {
    // The echo answer is the method, the query and the body with a space between each. The space
    // at the end of "GET a=1&b=x " is therefore the separator before an empty body.
    struct Case {
        const char* method;
        const char* path;
        const char* body;
        int status;
        const char* answer;
    } cases[] = {
        {"GET", "/echo?a=1&b=x", nullptr, 200, "GET a=1&b=x "},
        {"POST", "/echo", "payload", 200, "POST  payload"},
        {"PUT", "/echo", "{\"k\":1}", 200, "PUT  {\"k\":1}"},
        {"PATCH", "/echo", "p", 200, "PATCH  p"},
        {"DELETE", "/echo", nullptr, 200, "DELETE  "},
        {"GET", "/status/404", nullptr, 404, "status 404"},
        {"GET", "/status/500", nullptr, 500, "status 500"},
    };
    for (const auto& c : cases) {
        HttpOptions o = request(c.method, server->base() + c.path);
        // Having a body is a flag of its own, so that no body and an empty one can be told apart.
        if (c.body) {
            o.hasBody = true;
            o.body.assign(c.body, c.body + std::strlen(c.body));
        }
        o.headers = {{"X-Echo-Token", "t1"}};
        HttpConnection conn(o);
        conn.connect();
        EXPECT_EQ(conn.statusCode(), c.status) << c.method << c.path;
        EXPECT_EQ(readAll(conn), c.answer) << c.method << c.path;
        std::string v;
        if (c.status == 200) {
            // The name is asked for in lower case although it was sent as X-Echo-Token: header
            // names are matched without regard to case.
            ASSERT_TRUE(conn.header("x-echo-token", v));
            EXPECT_EQ(v, "t1");
        }
        // Reading again after the end gives -1 once more; `v` just lends its memory as a buffer.
        EXPECT_EQ(conn.read(reinterpret_cast<uint8_t*>(&v), 1), -1);
    }
}

TEST_F(Http, HeadHasNoBodyAndNoExpectHeaderIsSent) {
    HttpConnection head(request("HEAD", server->base() + "/echo"));
    head.connect();
    EXPECT_EQ(head.statusCode(), 200);
    EXPECT_EQ(readAll(head), "");

    HttpOptions o = request("GET", server->base() + "/headers");
    HttpConnection c(o);
    std::string text = readAll(c);  // read() connects on its own
    EXPECT_EQ(text.find("Expect"), std::string::npos) << text;
}

TEST_F(Http, RedirectsOnAndOff) {
    HttpConnection follow(request("GET", server->base() + "/redirect"));
    follow.connect();
    EXPECT_EQ(follow.statusCode(), 200);
    EXPECT_EQ(readAll(follow), "GET from=redirect ");

    HttpOptions off = request("GET", server->base() + "/redirect");
    off.followRedirects = false;
    HttpConnection stay(off);
    stay.connect();
    // With following off, the redirect is an ordinary answer, and its Location is left for the
    // caller to act on.
    EXPECT_EQ(stay.statusCode(), 302);
    std::string location;
    EXPECT_TRUE(stay.header("Location", location));
}

TEST_F(Http, CredentialsAreNotCarriedToAnotherHost) {
    // The server redirects to itself under another name; a request with an auth
    // header gets the redirect back instead of following it.
    HttpOptions o = request("GET", server->base() + "/redirect-away");
    o.headers = {{"auth-key", "secret"}};
    HttpConnection c(o);
    c.connect();
    EXPECT_EQ(c.statusCode(), 302);

    HttpOptions plain = request("GET", server->base() + "/redirect-away");
    HttpConnection p(plain);
    p.connect();
    // The same address without the header is followed, which shows that it is the header, together
    // with the change of host, that stops the first request.
    EXPECT_EQ(p.statusCode(), 200);

    HttpOptions same = request("GET", server->base() + "/redirect");
    same.headers = {{"auth-key", "secret"}};
    HttpConnection s(same);
    s.connect();
    EXPECT_EQ(s.statusCode(), 200);  // same host: followed by hand
    EXPECT_EQ(readAll(s), "GET from=redirect ");
}

TEST_F(Http, ReadTimeOutIsSilenceNotTotalTime) {
    HttpOptions slow = request("GET", server->base() + "/slow");  // 1.5 s in all, 150 ms gaps
    // Less than the 1.5 s of the whole transfer but far more than one gap, so this passes only if
    // the time-out starts anew with each piece. The ten pieces of 7 bytes make the 70 below.
    slow.readTimeoutMs = 1000;
    HttpConnection c(slow);
    c.connect();
    std::string body = readAll(c);
    EXPECT_EQ(body.substr(0, 7), "chunk0;");
    EXPECT_EQ(body.size(), 70u);

    HttpOptions stall = request("GET", server->base() + "/stall");  // 1.5 s of silence
    stall.readTimeoutMs = 400;
    HttpConnection s(stall);
    s.connect();
    uint8_t buf[64];
    EXPECT_GT(s.read(buf, sizeof buf), 0);
    // The silence ends in an exception and not in -1, so a body cut off in the middle cannot be
    // taken for a complete one.
    EXPECT_THROW(readAll(s), platform::net::IOError);
}

TEST_F(Http, LargeBodiesArePulledAsRead) {
    HttpConnection c(request("GET", server->base() + "/big"));
    c.connect();
    // Known from the headers, before any of the body is read: 4 * 1048576 = 4194304 bytes.
    EXPECT_EQ(c.contentLength(), 4 << 20);
    std::vector<uint8_t> buf(8192);
    size_t total = 0;
    bool ok = true;
    for (int n; (n = c.read(buf.data(), static_cast<int>(buf.size()))) > 0;) {
        // The byte at position p of the body is p % 251. As 8192 is no multiple of 251 (the
        // remainder is 160), a buffer that is lost, repeated or swapped breaks the pattern.
        // `total` may grow only after this loop, because it is the position of buf[0].
        for (int i = 0; i < n; ++i) ok = ok && buf[static_cast<size_t>(i)] == (total + static_cast<size_t>(i)) % 251;
        total += static_cast<size_t>(n);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(total, static_cast<size_t>(4 << 20));
}

TEST_F(Http, CancelBeforeAndDuringTheTransfer) {
    HttpConnection before(request("GET", server->base() + "/slow"));
    // A cancel with no transfer running is remembered and makes the later connect fail.
    before.cancel();
    EXPECT_THROW(before.connect(), platform::net::IOError);

    HttpConnection during(request("GET", server->base() + "/stall"));
    during.connect();
    uint8_t buf[16];
    // Takes the bytes sent before the pause, so that the next read is blocked in the silence when
    // the cancel arrives.
    during.read(buf, sizeof buf);
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        during.cancel();
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(readAll(during), platform::net::IOError);
    canceller.join();
    // The server is silent for 1.5 s, so ending within 1.2 s shows that the cancel woke the
    // blocked read.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
}

TEST(HttpRefusals, BadInputNeverReachesTheWire) {
    // Each row has one bad field and is otherwise valid. A line break in a header name, a header
    // value or the method would end its line early and let the rest pass as further header lines.
    struct Case {
        const char* url;
        const char* name;
        const char* value;
        const char* method;
    } cases[] = {
        {"ftp://127.0.0.1/x", "A", "b", "GET"},
        {"file:///etc/passwd", "A", "b", "GET"},
        {"no scheme", "A", "b", "GET"},
        {"http://127.0.0.1/", "Bad\r\nX-Injected", "1", "GET"},
        {"http://127.0.0.1/", "A", "line\nX-Injected: 1", "GET"},
        {"http://127.0.0.1/", "A", "b", "GET /x HTTP/1.1\r\n"},
    };
    for (const auto& c : cases) {
        HttpOptions o = request(c.method, c.url);
        o.headers = {{c.name, c.value}};
        // The constructor throws, so a bad request is turned down before there is anything to
        // connect.
        EXPECT_THROW(HttpConnection{o}, platform::net::IOError) << c.url << c.name << c.value;
    }
    // The address is well formed, so the object can be made, and the failure comes from connect.
    HttpConnection refused(request("GET", "http://127.0.0.1:1/"));
    EXPECT_THROW(refused.connect(), platform::net::IOError);
}

TEST(HttpTls, VerifiesPeersAgainstTheTrustedCa) {
    LocalHttpServer tls(true);
    // With no CA file named, the certificate of the test server has no known issuer and the
    // connection fails.
    HttpConnection::setCaFile("");
    HttpConnection untrusted(request("GET", tls.base() + "/echo"));
    EXPECT_THROW(untrusted.connect(), platform::net::IOError);

    HttpConnection::setCaFile(LocalHttpServer::caFile());
    HttpConnection trusted(request("GET", tls.base() + "/echo?q=1"));
    trusted.connect();
    EXPECT_EQ(trusted.statusCode(), 200);
    EXPECT_EQ(readAll(trusted), "GET q=1 ");
    // The setting is static and shared by all connections, so it is put back for the tests that
    // follow.
    HttpConnection::setCaFile("");
}

// A raw socket server sees exactly what goes out: the method text unchanged.
TEST(HttpWire, MethodTextIsSentUnchanged) {
    // Port 0 lets the system pick a free one. The socket already listens when the constructor
    // returns, so the client can connect even before the thread gets to accept().
    platform::net::TcpServer server("127.0.0.1", 0, {});
    std::string seen;
    std::thread peer([&] {
        std::unique_ptr<platform::net::TcpSocket> s(server.accept({}));
        uint8_t buf[2048];
        int n = s->read(buf, sizeof buf);
        seen.assign(reinterpret_cast<char*>(buf), static_cast<size_t>(n > 0 ? n : 0));
        std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        s->write(reinterpret_cast<const uint8_t*>(answer.data()), static_cast<int>(answer.size()));
    });
    HttpOptions o = request("post", "http://127.0.0.1:" + std::to_string(server.port()) + "/x");
    o.hasBody = true;
    o.body = {'h', 'i'};
    HttpConnection c(o);
    c.connect();
    EXPECT_EQ(readAll(c), "ok");
    // The join comes before `seen` is read, since the other thread writes it.
    peer.join();
    // rfind with position 0 matches at the start alone; the method has to stay in lower case.
    EXPECT_EQ(seen.rfind("post /x HTTP/1.1\r\n", 0), 0u) << seen;
    EXPECT_NE(seen.find("\r\n\r\nhi"), std::string::npos) << seen;
}

TEST(Sockets, ConnectSendAcceptAndTimeOut) {
    platform::net::ServerOptions so;
    so.acceptTimeoutMs = 200;
    platform::net::TcpServer server("", 0, so);
    // Nobody has connected yet, so accept gives up after its 200 ms with an exception.
    EXPECT_THROW(server.accept({}), platform::net::IOError);
    // The system completes the connection while it waits in the listen queue, so one thread can
    // connect first and accept afterwards.
    platform::net::TcpSocket client("127.0.0.1", server.port(), {});
    std::unique_ptr<platform::net::TcpSocket> accepted(server.accept({}));
    EXPECT_TRUE(client.isConnected());
    // The port after the colon is the one the system gave the client, so only the part before it
    // is compared.
    EXPECT_EQ(accepted->remoteAddress().rfind("/127.0.0.1:", 0), 0u);
    const uint8_t hello[] = {'h', 'e', 'y'};
    client.write(hello, 3);
    uint8_t buf[8];
    // A read returns what has arrived and does not wait to fill the 8 bytes.
    EXPECT_EQ(accepted->read(buf, sizeof buf), 3);
    client.close();
    // A connection closed by the other side reads as -1, the same end mark that the HTTP body
    // uses.
    EXPECT_EQ(accepted->read(buf, sizeof buf), -1);
    EXPECT_THROW(platform::net::TcpSocket("127.0.0.1", 1, {}), platform::net::IOError);
}
