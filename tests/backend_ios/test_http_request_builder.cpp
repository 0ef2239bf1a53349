/*
 * Drives the request builder through newRequest(), a chain of setters and build(), then reads the
 * finished Net::HttpRequest back through its getters. The tests cover the order the calls must
 * keep, how the base URL, form, login and JSON helpers fill in the URL, headers and content, and
 * what reset() clears. The base URL is static state shared by all builders, so the test that sets
 * it also sets it back.
 */
#include "engine/backend_ios/core/HttpRequestBuilder.h"

#include "engine/utils/reflect/Reflection.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <map>

namespace test_http_request_builder {

using namespace ruv;
using namespace ruv::backend;

namespace {
struct SyncBody : Object {
    int32_t id = 0;
    String name;
};

// Registers SyncBody with reflection under the names id and name. The JSON test runs this before
// it builds its request, and the serialised body it searches carries the registered name id.
void registerBody() {
    utils::reflect::define<SyncBody>(u"cz.pelnor.velmoria.test.SyncBody")
        .ctor()
        .field(u"id", &SyncBody::id)
        .field(u"name", &SyncBody::name);
}

// Runs f and returns the text of a StateError. If nothing is thrown, the placeholder it returns
// matches no expected message, so the comparison fails. Any other exception type passes through to
// the test framework.
template <class F>
String stateMessage(F f) {
    try {
        f();
    } catch (const StateError& e) {
        return e.getMessage();
    }
    return u"<no error>";
}
}  // namespace

TEST(HttpRequestBuilder, OrderOfCallsIsChecked) {
    HttpRequestBuilder b;
    EXPECT_EQ(stateMessage([&] { b.url(u"/x"); }),
              String(u"A new request has not been started yet. Call HttpRequestBuilder.newRequest() first."));
    EXPECT_EQ(stateMessage([&] { b.build(); }),
              String(u"A new request has not been started yet. Call HttpRequestBuilder.newRequest() first."));
    b.newRequest();
    EXPECT_EQ(stateMessage([&] { b.newRequest(); }),
              String(u"A new request has already been started. Call HttpRequestBuilder.build() first."));
    Ref<Net::HttpRequest> r = b.build();
    // The 1000 comes from the builder: a request made directly, as below, starts at 0.
    EXPECT_EQ(r->getTimeOut(), 1000);
    EXPECT_EQ(make<Net::HttpRequest>()->getTimeOut(), 0);
    b.newRequest();  // after build the next may start
    // r still owns the first request, so its address cannot be reused and different pointers prove
    // a new object.
    EXPECT_NE(b.build().get(), r.get());
}

TEST(HttpRequestBuilder, FieldsHeadersAndContents) {
    HttpRequestBuilder::baseUrl = u"https://api.example.invalid";
    HttpRequestBuilder b;
    std::map<String, String> form{{String(u"a b"), String(u"x&y")}};
    Ref<Net::HttpRequest> r = b.newRequest()
                                  .method(u"POST")
                                  .url(u"/user")
                                  .timeout(5)
                                  .followRedirects(false)
                                  .includeCredentials(true)
                                  .header(u"auth-time", u"1")
                                  .formEncodedContent(form)
                                  .build();
    // The request already holds its joined URL, so changing the static here does not affect the
    // checks below.
    HttpRequestBuilder::baseUrl = u"";
    EXPECT_EQ(r->getUrl(), String(u"https://api.example.invalid/user"));
    EXPECT_EQ(r->getMethod(), String(u"POST"));
    EXPECT_EQ(r->getTimeOut(), 5);
    EXPECT_FALSE(r->getFollowRedirects());
    EXPECT_TRUE(r->getIncludeCredentials());
    EXPECT_EQ(r->getHeaders()[u"Content-Type"], String(u"application/x-www-form-urlencoded"));
    // In form encoding a space becomes + and an ampersand inside a value becomes %26, so "a b"
    // with "x&y" gives a+b=x%26y.
    EXPECT_EQ(r->getContent(), String(u"a+b=x%26y"));

    Ref<Net::HttpRequest> empty = b.newRequest().formEncodedContent(std::map<String, String>()).build();
    EXPECT_EQ(empty->getContent(), String(u""));
    EXPECT_EQ(empty->getHeaders()[u"Content-Type"], String(u"application/x-www-form-urlencoded"));

    Ref<Net::HttpRequest> auth = b.newRequest().basicAuthentication(u"user", u"").build();
    EXPECT_EQ(auth->getHeaders()[u"Authorization"], String(u"Basic dXNlcjo="));

    // reset() leaves includeCredentials alone.
    r->reset();
    // The URL goes back to null, and followRedirects returns to true although the builder had set
    // it to false.
    EXPECT_TRUE(r->getUrl().isNull());
    EXPECT_TRUE(r->getHeaders().empty());
    EXPECT_TRUE(r->getFollowRedirects());
    EXPECT_TRUE(r->getIncludeCredentials());
}

TEST(HttpRequestBuilder, JsonBodiesFromTheSharedSerialiser) {
    registerBody();
    auto body = make<SyncBody>();
    body->id = 7;
    body->name = u"Eli\u0161ka";
    HttpRequestBuilder b;
    Ref<Net::HttpRequest> r = b.newRequest().method(u"POST").url(u"/user").jsonContent(body).build();
    EXPECT_EQ(r->getHeaders()[u"Content-Type"], String(u"application/json"));
    // The serialiser writes this key without quotes, so the search is for id:7. Searching for
    // fragments leaves the field order open.
    EXPECT_NE(r->getContent().indexOf(u"id:7"), -1) << r->getContent();
    EXPECT_NE(r->getContent().indexOf(u"Eli\u0161ka"), -1) << r->getContent();
}

}  // namespace test_http_request_builder
