/*
 * Fills one pooled request at a time through chained calls. newRequest takes a request from the
 * pool, the setters write to it and return the builder, and build moves it out, which makes the
 * builder ready for the next newRequest. A setter or build outside that span throws StateError.
 * The request belongs to one builder, while the pool and the JSON serialiser are shared by all
 * builders and each is used here under its own lock.
 */
#include "engine/backend_ios/core/HttpRequestBuilder.h"

#include "engine/data/Base64Coder.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Throwable.h"

#include <mutex>

namespace ruv::backend {

Ref<data::Json>& HttpRequestBuilder::json() {
    // Made on the first call and never deleted, so it stays usable while other statics are
    // destroyed at exit. The returned reference is to the Ref itself, so assigning to it swaps the
    // serialiser for all builders.
    static auto* j = new Ref<data::Json>(make<data::Json>());
    return *j;
}

HttpRequestBuilder& HttpRequestBuilder::newRequest() {
    // Without this test a second call would drop the request still being filled.
    if (httpRequest)
        throw StateError(u"A new request has already been started. Call HttpRequestBuilder.build() first.");
    {
        // Builders run on several threads; the pool of requests is shared by them all.
        static std::mutex poolLock;
        std::lock_guard<std::mutex> lk(poolLock);
        httpRequest = utils::Pools::obtain<Net::HttpRequest>();
    }
    // Written on each start, so a change to defaultTimeout affects later requests but not one
    // already begun.
    httpRequest->setTimeOut(defaultTimeout);
    return *this;
}

void HttpRequestBuilder::validate() {
    if (!httpRequest)
        throw StateError(u"A new request has not been started yet. Call HttpRequestBuilder.newRequest() first.");
}

HttpRequestBuilder& HttpRequestBuilder::method(const String& httpMethod) {
    validate();
    httpRequest->setMethod(httpMethod);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::url(const String& u) {
    validate();
    // Plain joining with no slash added: "api/" and "users" give "api/users", "api" and "users"
    // give "apiusers". baseUrl is read now, so changing it later leaves this request as it is.
    httpRequest->setUrl(baseUrl + u);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::timeout(int32_t timeOut) {
    validate();
    httpRequest->setTimeOut(timeOut);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::followRedirects(bool follow) {
    validate();
    httpRequest->setFollowRedirects(follow);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::includeCredentials(bool include) {
    validate();
    httpRequest->setIncludeCredentials(include);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::header(const String& name, const String& value) {
    validate();
    httpRequest->setHeader(name, value);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::content(const String& c) {
    validate();
    httpRequest->setContent(c);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::content(const Ref<data::InputStream>& stream, int64_t length) {
    validate();
    httpRequest->setContent(stream, length);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::jsonContent(const utils::reflect::Any& c) {
    validate();
    httpRequest->setHeader(u"Content-Type", u"application/json");
    // The local Ref keeps one serialiser for both locking and writing, even if json() is given
    // another meanwhile.
    Ref<data::Json> j = json();
    String text;
    {
        // Several threads build bodies with the one serialiser.
        std::lock_guard<std::recursive_mutex> lk(j->lock());
        text = j->toJson(c);
    }
    httpRequest->setContent(text);
    return *this;
}

HttpRequestBuilder& HttpRequestBuilder::basicAuthentication(const String& user, const String& password) {
    validate();
    // The pair is joined by a colon before encoding, so "a" and "b" send "Basic YTpi". The
    // receiver splits at the first colon, so a user name must not contain one.
    httpRequest->setHeader(u"Authorization",
                           u"Basic " + data::Base64Coder::encodeString(valueOrNull(user) + u":" + valueOrNull(password)));
    return *this;
}

Ref<Net::HttpRequest> HttpRequestBuilder::build() {
    validate();
    Ref<Net::HttpRequest> r = std::move(httpRequest);
    // Null is the mark for "no request started" that newRequest and validate test.
    httpRequest = nullptr;
    return r;
}

}  // namespace ruv::backend
