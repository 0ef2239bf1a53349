// The store request against a loopback end point scripted as a table: what counts as
// delivered, the lockdown that follows each answer (on a fake monotonic clock), the
// error text, and what the server sees (method, path, headers, gzip JSON body).

#include "app/reporting/connection/AsyncConnection.h"
#include "app/reporting/connection/HttpConnection.h"
#include "app/reporting/event/PersistedEvent.h"
#include "app/reporting/marshaller/JsonMarshaller.h"
#include "platform/net/Http.h"
#include "tests/support/StoreEndpoint.h"

#include "tests/reporting/ReportTestTools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>
#include <zlib.h>

namespace test_connection {

using namespace velmoria::reporting;
using namespace report_test_tools;
using ruv::test::StoreEndpoint;

namespace {

class FakeClock final : public Clock {
public:
    int64_t millis() override { return now.load(); }
    std::atomic<int64_t> now{1'000'000'000};
};

struct Recorder final : EventSendCallback {
    std::atomic<int> successes{0}, failures{0};
    void onFailure(const EventPtr&, const std::exception_ptr&) override { ++failures; }
    void onSuccess(const EventPtr&) override { ++successes; }
};

EventPtr event() {
    EventBuilder b;
    b.withMessage(std::string("boom")).withServerName(std::string("velmoria-client")).withLevel(Event::Level::ERROR);
    return b.build();
}

struct Fixture {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<HttpConnection> connection;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    explicit Fixture(const std::string& base, int readTimeout = 5000) {
        connection = std::make_shared<HttpConnection>(HttpConnection::getBeaconApiUrl(base + "/", "42"),
                                                      std::string("pub"), std::string("sec"), std::nullopt, nullptr, clock);
        connection->setMarshaller(std::make_shared<JsonMarshaller>());
        connection->setReadTimeout(readTimeout);
        // A TLS handshake on a loaded test machine may take longer than the default second.
        connection->setConnectionTimeout(5000);
        connection->addEventSendCallback(recorder);
    }
};

enum class Outcome { Delivered, Failed, TooMany };

Outcome sendOnce(HttpConnection& c, std::string* message = nullptr, std::optional<int32_t>* status = nullptr) {
    try {
        c.send(event());
        return Outcome::Delivered;
    } catch (const TooManyRequestsException&) {
        return Outcome::TooMany;
    } catch (const ConnectionException& e) {
        if (message) *message = e.getMessage().toUtf8();
        if (status) *status = e.getResponseCode();
        return Outcome::Failed;
    }
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { platform::net::HttpConnection::setCaFile(StoreEndpoint::caFile()); }
    void TearDown() override { platform::net::HttpConnection::setCaFile(""); }
};

}  // namespace

TEST_F(StoreTest, AnswersDeliveryAndLockdown) {
    using A = StoreEndpoint::Answer;
    struct Case {
        const char* what;
        A answer;
        Outcome outcome;
        int successes, failures;
        int64_t lockdown;
        std::optional<int32_t> status;
    } cases[] = {
        {"200", A{200, {}, "", {}, 0}, Outcome::Delivered, 1, 0, 0, std::nullopt},
        {"403 is a silent drop", A{403, {}, "filtered", {}, 0}, Outcome::Delivered, 1, 0, 0, std::nullopt},
        {"429 with 2.5 s", A{429, {{"Retry-After", "2.5"}}, "slow down", {}, 0}, Outcome::TooMany, 0, 1, 2500, 429},
        {"429 with 3600 s, capped", A{429, {{"Retry-After", "3600"}}, "", {}, 0}, Outcome::TooMany, 0, 1, 300000, 429},
        {"429 with a date", A{429, {{"Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"}}, "", {}, 0}, Outcome::TooMany, 0, 1,
         1000, 429},
        {"429 with -5 is ignored", A{429, {{"Retry-After", "-5"}}, "", {}, 0}, Outcome::TooMany, 0, 1, 1000, 429},
        {"503 with NaN is ignored", A{503, {{"Retry-After", "NaN"}}, "", {}, 0}, Outcome::Failed, 0, 1, 1000, 503},
        {"500", A{500, {}, "first line\nsecond line\n", {}, 0}, Outcome::Failed, 0, 1, 1000, 500},
        {"400 is a refusal", A{400, {}, "bad", {}, 0}, Outcome::Failed, 0, 1, 1000, 400},
    };
    for (const Case& c : cases) {
        StoreEndpoint endpoint;
        endpoint.script({c.answer});
        Fixture f(endpoint.base());
        std::string message;
        std::optional<int32_t> status;
        EXPECT_EQ(sendOnce(*f.connection, &message, &status), c.outcome) << c.what;
        EXPECT_EQ(f.recorder->successes.load(), c.successes) << c.what;
        EXPECT_EQ(f.recorder->failures.load(), c.failures) << c.what;
        EXPECT_EQ(f.connection->lockdownManager().lockdownTime(), c.lockdown) << c.what;
        EXPECT_EQ(f.connection->lockdownManager().isLockedDown(), c.lockdown > 0) << c.what;
        if (c.outcome == Outcome::Failed) {
            EXPECT_EQ(status, c.status) << c.what;
        }
        if (std::string(c.what) == "500") {
            EXPECT_EQ(message, "first line\nsecond line");
        }

        auto requests = endpoint.requests();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        const auto& r = requests[0];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, "/api/42/store/");
        EXPECT_EQ(r.headers.at("user-agent"), "beacon/1.7.25-aad53");
        EXPECT_EQ(r.headers.at("x-beacon-auth"),
                  "Beacon beacon_version=6,beacon_client=beacon/1.7.25-aad53,beacon_key=pub,beacon_secret=sec");
        EXPECT_EQ(r.headers.at("content-type"), "application/json");
        EXPECT_EQ(r.headers.at("content-encoding"), "gzip");
        std::string json = gunzip(r.body);
        ASSERT_FALSE(json.empty()) << c.what;
        EXPECT_NO_THROW(JsonReader::parse(json));
    }
}

TEST_F(StoreTest, LockdownDoublesOnTheMonotonicClockAndSuccessResets) {
    StoreEndpoint endpoint;
    using A = StoreEndpoint::Answer;
    endpoint.script({A{500, {}, "x", {}, 0}, A{500, {}, "x", {}, 0}, A{200, {}, "", {}, 0}});
    Fixture f(endpoint.base());
    EXPECT_EQ(sendOnce(*f.connection), Outcome::Failed);
    EXPECT_EQ(f.connection->lockdownManager().lockdownTime(), 1000);
    // Locked: refused before any request, no callback.
    EXPECT_THROW(f.connection->send(event()), LockedDownException);
    EXPECT_EQ(endpoint.requests().size(), 1u);
    f.clock->now += 1000;
    EXPECT_EQ(sendOnce(*f.connection), Outcome::Failed);
    EXPECT_EQ(f.connection->lockdownManager().lockdownTime(), 2000);
    f.clock->now += 2000;
    EXPECT_EQ(sendOnce(*f.connection), Outcome::Delivered);
    EXPECT_FALSE(f.connection->lockdownManager().isLockedDown());
    EXPECT_EQ(f.connection->lockdownManager().lockdownTime(), 0);
}

TEST_F(StoreTest, BigErrorBodyStallRefusalAndRedirect) {
    using A = StoreEndpoint::Answer;
    {
        StoreEndpoint endpoint;
        A big{500, {}, "", {}, 10u << 20};
        endpoint.script({big});
        Fixture f(endpoint.base());
        std::string message;
        EXPECT_EQ(sendOnce(*f.connection, &message), Outcome::Failed);
        EXPECT_LE(message.size(), HttpConnection::MAX_ERROR_BODY);
        EXPECT_GT(message.size(), 1000u);
    }
    {
        StoreEndpoint endpoint;
        endpoint.script({A{200, {}, "late", std::chrono::milliseconds(1500), 0}});
        Fixture f(endpoint.base(), 300);
        std::optional<int32_t> status = 1;
        EXPECT_EQ(sendOnce(*f.connection, nullptr, &status), Outcome::Failed) << "a stall past the read time-out";
        EXPECT_FALSE(status);
        EXPECT_TRUE(f.connection->lockdownManager().isLockedDown());
    }
    {
        Fixture f("https://127.0.0.1:" + std::to_string(closedPort()));
        std::optional<int32_t> status = 1;
        EXPECT_EQ(sendOnce(*f.connection, nullptr, &status), Outcome::Failed) << "refused connection";
        EXPECT_FALSE(status);
        EXPECT_EQ(f.recorder->failures.load(), 1);
    }
    {
        StoreEndpoint elsewhere;
        StoreEndpoint endpoint;
        endpoint.script({A{307, {{"Location", elsewhere.base() + "/api/42/store/"}}, "", {}, 0}});
        Fixture f(endpoint.base());
        std::optional<int32_t> status;
        EXPECT_EQ(sendOnce(*f.connection, nullptr, &status), Outcome::Failed) << "an unfollowed redirect is no delivery";
        EXPECT_EQ(status, 307);
        EXPECT_EQ(f.recorder->successes.load(), 0);
        EXPECT_TRUE(elsewhere.requests().empty()) << "the keys never reach another server";
    }
}

TEST(StoreUrl, PlainHttpOnlyToLoopbackAndUrlForms) {
    EXPECT_EQ(HttpConnection::getBeaconApiUrl("https://h/", "42"), "https://h/api/42/store/");
    EXPECT_EQ(HttpConnection::getBeaconApiUrl("https://h/x/", "42"), "https://h/x/api/42/store/");
    EXPECT_THROW(HttpConnection::getBeaconApiUrl("noop://", "1"), ruv::ArgumentError);
    struct Case {
        const char* url;
        bool accepted;
    } cases[] = {{"https://store.example/api/1/store/", true}, {"http://127.0.0.1:8/api/1/store/", true},
                 {"http://store.example/api/1/store/", false}, {"http://localhost/api/1/store/", false}};
    for (const Case& c : cases) EXPECT_EQ(HttpConnection::isAcceptedUrl(c.url), c.accepted) << c.url;
    struct Retry {
        const char* value;
        std::optional<int64_t> millis;
    } retries[] = {{"2.5", 2500}, {"0", std::nullopt}, {"-5", std::nullopt}, {"inf", std::nullopt},
                   {"1e300", INT64_MAX}, {"soon", std::nullopt}};
    for (const Retry& r : retries) EXPECT_EQ(HttpConnection::parseRetryAfter(r.value), r.millis) << r.value;
}

TEST(AuthHeader, SecretOnlyWhenPresent) {
    NoopConnection none;
    HttpConnection withSecret("https://h/api/1/store/", std::string("pub"), std::string("sec"), std::nullopt, nullptr);
    HttpConnection empty("https://h/api/1/store/", std::string("pub"), std::string(""), std::nullopt, nullptr);
    HttpConnection absent("https://h/api/1/store/", std::string("pub"), Opt(), std::nullopt, nullptr);
    std::string prefix = "Beacon beacon_version=6,beacon_client=beacon/1.7.25-aad53,beacon_key=pub";
    EXPECT_EQ(withSecret.getAuthHeader(), prefix + ",beacon_secret=sec");
    EXPECT_EQ(empty.getAuthHeader(), prefix);
    EXPECT_EQ(absent.getAuthHeader(), prefix);
}

TEST(Sampler, RateAgainstTheDraw) {
    RandomEventSampler keep(0.5, [] { return 0.4; }), drop(0.5, [] { return 0.6; });
    Event e(Uuid::randomV4());
    EXPECT_TRUE(keep.shouldSendEvent(e));
    EXPECT_FALSE(drop.shouldSendEvent(e));
}

TEST(StreamConnection, WritesOneFramedEventPerSend) {
    std::ostringstream out;
    OutputStreamConnection c(out);
    auto m = std::make_shared<JsonMarshaller>();
    m->setCompression(false);
    c.setMarshaller(m);
    EventPtr e = event();
    c.send(e);
    EXPECT_EQ(out.str(), "Beacon event:\n" + m->toJson(*e) + "\n");
}

}  // namespace test_connection
