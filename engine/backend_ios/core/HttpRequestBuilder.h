#pragma once
// Fluent making of pooled HTTP requests. Not shared between threads; the class-wide
// serialiser is, and is locked while it writes.

#include "engine/backend_ios/core/HttpParametersUtils.h"
#include "engine/backend_ios/core/Net.h"
#include "engine/data/Json.h"

namespace ruv::backend {

class HttpRequestBuilder {
public:
    static inline String baseUrl = String(u"");
    static inline int32_t defaultTimeout = 1000;
    // Serialises jsonContent objects; reconfigure it only under json->lock().
    static Ref<data::Json>& json();

    HttpRequestBuilder& newRequest();
    HttpRequestBuilder& method(const String& httpMethod);
    // baseUrl + url.
    HttpRequestBuilder& url(const String& url);
    HttpRequestBuilder& timeout(int32_t timeOut);
    HttpRequestBuilder& followRedirects(bool follow);
    HttpRequestBuilder& includeCredentials(bool include);
    HttpRequestBuilder& header(const String& name, const String& value);
    HttpRequestBuilder& content(const String& content);
    HttpRequestBuilder& content(const Ref<data::InputStream>& contentStream, int64_t contentLength);
    template <class Map>
    HttpRequestBuilder& formEncodedContent(const Map& content) {
        validate();
        httpRequest->setHeader(u"Content-Type", u"application/x-www-form-urlencoded");
        httpRequest->setContent(HttpParametersUtils::convertHttpParameters(content));
        return *this;
    }
    HttpRequestBuilder& jsonContent(const utils::reflect::Any& content);
    HttpRequestBuilder& basicAuthentication(const String& user, const String& password);
    // Hands out the request and forgets it, so that newRequest may start the next.
    Ref<Net::HttpRequest> build();

    Ref<Net::HttpRequest> httpRequest;

private:
    void validate();
};

}  // namespace ruv::backend
