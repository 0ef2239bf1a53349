/*
 * Defines the data and interfaces for networking at two levels. Callers fill an HttpRequest and
 * give it to Net with a listener, which later receives the response, an error or a cancellation.
 * Below that, HttpTransport opens one Connection per request, which is written, connected and read
 * in that order. TCP sockets are made by Net too, tuned by plain hint structs. Apart from the
 * status, hint and request types, which hold data, these are interfaces for implementations to
 * fill in.
 */
#pragma once
// The network service (reached as Ruv::net): asynchronous HTTP requests, TCP
// sockets and opening a URI in the system.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/data/Streams.h"
#include "engine/utils/Poolable.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <exception>
#include <map>
#include <vector>

namespace ruv::backend {

// An HTTP status code, with the standard codes named.
class HttpStatus {
public:
    // Takes any number without a check, so codes that have no constant below can be held as well.
    explicit HttpStatus(int32_t statusCode) noexcept : statusCode(statusCode) {}
    int32_t getStatusCode() const noexcept { return statusCode; }

    int32_t statusCode;

    // Plain integers rather than an enum, so they compare directly with getStatusCode().
    static constexpr int32_t SC_CONTINUE = 100, SC_SWITCHING_PROTOCOLS = 101, SC_PROCESSING = 102;
    static constexpr int32_t SC_OK = 200, SC_CREATED = 201, SC_ACCEPTED = 202, SC_NON_AUTHORITATIVE_INFORMATION = 203,
                             SC_NO_CONTENT = 204, SC_RESET_CONTENT = 205, SC_PARTIAL_CONTENT = 206,
                             SC_MULTI_STATUS = 207;
    static constexpr int32_t SC_MULTIPLE_CHOICES = 300, SC_MOVED_PERMANENTLY = 301, SC_MOVED_TEMPORARILY = 302,
                             SC_SEE_OTHER = 303, SC_NOT_MODIFIED = 304, SC_USE_PROXY = 305,
                             SC_TEMPORARY_REDIRECT = 307;
    static constexpr int32_t SC_BAD_REQUEST = 400, SC_UNAUTHORIZED = 401, SC_PAYMENT_REQUIRED = 402,
                             SC_FORBIDDEN = 403, SC_NOT_FOUND = 404, SC_METHOD_NOT_ALLOWED = 405,
                             SC_NOT_ACCEPTABLE = 406, SC_PROXY_AUTHENTICATION_REQUIRED = 407,
                             SC_REQUEST_TIMEOUT = 408, SC_CONFLICT = 409, SC_GONE = 410, SC_LENGTH_REQUIRED = 411,
                             SC_PRECONDITION_FAILED = 412, SC_REQUEST_TOO_LONG = 413,
                             SC_REQUEST_URI_TOO_LONG = 414, SC_UNSUPPORTED_MEDIA_TYPE = 415,
                             SC_REQUESTED_RANGE_NOT_SATISFIABLE = 416, SC_EXPECTATION_FAILED = 417,
                             SC_INSUFFICIENT_SPACE_ON_RESOURCE = 419, SC_METHOD_FAILURE = 420,
                             SC_UNPROCESSABLE_ENTITY = 422, SC_LOCKED = 423, SC_FAILED_DEPENDENCY = 424;
    static constexpr int32_t SC_INTERNAL_SERVER_ERROR = 500, SC_NOT_IMPLEMENTED = 501, SC_BAD_GATEWAY = 502,
                             SC_SERVICE_UNAVAILABLE = 503, SC_GATEWAY_TIMEOUT = 504,
                             SC_HTTP_VERSION_NOT_SUPPORTED = 505, SC_INSUFFICIENT_STORAGE = 507;
};

// Options for a client socket or an accepted one. The initialisers are the defaults, so a caller
// changes only the fields that should differ.
struct SocketHints {
    int32_t connectTimeout = 5000;
    // Of the three preferences only latency starts above zero.
    int32_t performancePrefConnectionTime = 0;
    int32_t performancePrefLatency = 1;
    int32_t performancePrefBandwidth = 0;
    int32_t trafficClass = 0x14;
    bool keepAlive = true;
    bool tcpNoDelay = true;
    int32_t sendBufferSize = 4096;
    int32_t receiveBufferSize = 4096;
    // Off by default; lingerDuration goes with this switch.
    bool linger = false;
    int32_t lingerDuration = 0;
    int32_t socketTimeout = 0;
};

// Options for the listening socket. Those for each accepted connection are passed separately, as
// SocketHints, to accept.
struct ServerSocketHints {
    int32_t backlog = 16;
    int32_t performancePrefConnectionTime = 0;
    int32_t performancePrefLatency = 1;
    int32_t performancePrefBandwidth = 0;
    bool reuseAddress = true;
    int32_t acceptTimeout = 5000;
    int32_t receiveBufferSize = 4096;
};

// Both directions are separate streams on one connection. There is no close method here; release
// comes through Disposable.
class Socket : public Object, public Disposable {
public:
    virtual bool isConnected() = 0;
    virtual Ref<data::InputStream> getInputStream() = 0;
    virtual Ref<data::OutputStream> getOutputStream() = 0;
    virtual String getRemoteAddress() = 0;
};

class Net : public Object {
public:
    enum class Protocol { TCP };

    // A request; poolable (reset() returns it to the fresh state but for includeCredentials).
    class HttpRequest : public Object, public utils::Poolable {
    public:
        HttpRequest() = default;
        // Sets just the method; the other fields keep their initialisers, such as a timeout of 0
        // and redirects followed.
        explicit HttpRequest(const String& httpMethod) : httpMethod(httpMethod) {}

        void setUrl(const String& u) { url = u; }
        // Setting a name again replaces its value.
        void setHeader(const String& name, const String& value) { headers[name] = value; }
        void setContent(const String& c) { content = c; }
        // The stream is stored, not read, and length is kept as given, so it must match what the
        // stream will deliver. Text and stream bodies have separate fields, and setting one does
        // not clear the other.
        void setContent(const Ref<data::InputStream>& stream, int64_t length) {
            contentStream = stream;
            contentLength = length;
        }
        // In milliseconds. A request made directly starts at 0, while HttpRequestBuilder puts in
        // its default, 1000 or one second unless changed.
        void setTimeOut(int32_t millis) { timeOut = millis; }
        void setFollowRedirects(bool follow) { followRedirects = follow; }
        void setIncludeCredentials(bool include) { includeCredentials = include; }
        void setMethod(const String& m) { httpMethod = m; }
        int32_t getTimeOut() const { return timeOut; }
        // This and the other getters that return references point into the request, so copy the
        // value if it must outlast a later setter, a reset or the request itself.
        const String& getMethod() const { return httpMethod; }
        const String& getUrl() const { return url; }
        const String& getContent() const { return content; }
        const Ref<data::InputStream>& getContentStream() const { return contentStream; }
        int64_t getContentLength() const { return contentLength; }
        // Gives the live map, not a copy; edits through it change the request.
        std::map<String, String>& getHeaders() { return headers; }
        bool getFollowRedirects() const { return followRedirects; }
        bool getIncludeCredentials() const { return includeCredentials; }
        void reset() override;

    private:
        String httpMethod;
        String url;
        // Iterates in order of name, not in the order the headers were set.
        std::map<String, String> headers;
        int32_t timeOut = 0;
        String content;
        Ref<data::InputStream> contentStream;
        int64_t contentLength = 0;
        bool followRedirects = true;
        bool includeCredentials = false;
    };

    // The answer; valid only while HttpResponseListener::handleHttpResponse runs.
    class HttpResponse {
    public:
        // Needed because this class does not derive from Object, and deleting an implementation
        // through it must run the right destructor.
        virtual ~HttpResponse() = default;
        // Returned by value, as is the string form, so a handler can keep these after the response
        // itself has become invalid.
        virtual std::vector<uint8_t> getResult() = 0;
        virtual String getResultAsString() = 0;
        virtual Ref<data::InputStream> getResultAsStream() = 0;
        virtual HttpStatus getStatus() = 0;
        // Null when absent.
        virtual String getHeader(const String& name) = 0;
        // Each name maps to a list because a header may occur more than once, as Set-Cookie does.
        virtual std::map<String, std::vector<String>> getHeaders() = 0;
    };

    // The way results come back, since sendHttpRequest returns nothing: a response, a failure or a
    // cancellation.
    class HttpResponseListener : public Object {
    public:
        virtual void handleHttpResponse(HttpResponse& httpResponse) = 0;
        // The error arrives as a captured exception; std::rethrow_exception inside a try block
        // recovers its type.
        virtual void failed(std::exception_ptr t) = 0;
        virtual void cancelled() = 0;
    };

    class ServerSocket : public Object, public Disposable {
    public:
        virtual Protocol getProtocol() = 0;
        virtual Ref<Socket> accept(const SocketHints* hints) = 0;
    };

    virtual void sendHttpRequest(const Ref<HttpRequest>& httpRequest, const Ref<HttpResponseListener>& listener) = 0;
    // The request object is the handle for cancelling, so the caller must keep its Ref after
    // sending.
    virtual void cancelHttpRequest(const Ref<HttpRequest>& httpRequest) = 0;
    // This form also names the host to bind; the overload below gives only the port.
    virtual Ref<ServerSocket> newServerSocket(Protocol protocol, const String& hostname, int32_t port,
                                              const ServerSocketHints* hints) = 0;
    virtual Ref<ServerSocket> newServerSocket(Protocol protocol, int32_t port, const ServerSocketHints* hints) = 0;
    virtual Ref<Socket> newClientSocket(Protocol protocol, const String& host, int32_t port,
                                        const SocketHints* hints) = 0;
    virtual bool openURI(const String& uri) = 0;
};

// The transport the HTTP client runs on: one connection per request, body written
// before connecting, response pulled as a stream. Supplied by the platform backend.
class HttpTransport : public Object {
public:
    // Everything open needs, as plain data. Headers are a list of pairs, so order and repeated
    // names survive, unlike in the map of HttpRequest. Connecting and reading have separate
    // timeouts, where HttpRequest has a single one.
    struct Request {
        String method;
        String url;
        std::vector<std::pair<String, String>> headers;
        bool doOutput = false;
        bool doInput = true;
        bool followRedirects = true;
        int32_t connectTimeout = 0;
        int32_t readTimeout = 0;
    };

    // One exchange, used in a fixed order: write any body to the output stream, call connect, read
    // the status, headers and input stream, then disconnect.
    class Connection : public Object {
    public:
        // Where the request body goes; written before connect().
        virtual Ref<data::OutputStream> getOutputStream() = 0;
        // Sends the request and reads the answer's headers (IOException on failure).
        virtual void connect() = 0;
        // Meaningful after connect(), which is the step that reads the status and headers.
        virtual int32_t getResponseCode() = 0;
        // The body, or for an error status the error body; null when there is none.
        virtual Ref<data::InputStream> getInputStream() = 0;
        virtual int64_t getContentLength() = 0;
        // Gives a single value for a name; getHeaderFields keeps all the values of a repeated
        // header.
        virtual String getHeaderField(const String& name) = 0;
        virtual std::map<String, std::vector<String>> getHeaderFields() = 0;
        virtual void disconnect() = 0;
    };

    // Prepares a connection; unparsable addresses and bad headers raise here.
    virtual Ref<Connection> open(const Request& request) = 0;
};

}  // namespace ruv::backend
