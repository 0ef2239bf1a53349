#pragma once
// The HTTP transport, standing in for the platform's URL connection: one request
// per object, sent on connect(), with the response body pulled by read() so that
// large downloads stream. Backed by libcurl (OpenSSL).

#include "platform/net/NetError.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

struct HttpOptions {
    std::string method = "GET";  // sent unchanged
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<uint8_t> body;   // sent when hasBody
    bool hasBody = false;
    bool readBody = true;        // false for HEAD
    bool followRedirects = true;
    int connectTimeoutMs = 0;    // 0: none
    // No data for this long while waiting for the answer or the body fails the
    // transfer; 0: wait without limit. Never a limit on the total time.
    int readTimeoutMs = 0;
    // An HTTP proxy ("host" and port; empty host: none). Credentials for it come from
    // the process-wide ProxyAuthenticator and are sent to the proxy only.
    std::string proxyHost;
    int proxyPort = 80;
};

// Credentials the HTTP stack answers a proxy's challenge with; never sent to a server.
class ProxyAuthenticator {
public:
    ProxyAuthenticator(std::string user, std::string password) : user_(std::move(user)), password_(std::move(password)) {}
    // The stored credentials when a proxy asks; nothing for a server.
    bool getPasswordAuthentication(bool requesterIsProxy, std::string& user, std::string& password) const {
        if (!requesterIsProxy) return false;
        user = user_;
        password = password_;
        return true;
    }
    // The process-wide authenticator (null: none).
    static void setDefault(std::shared_ptr<const ProxyAuthenticator> authenticator);
    static std::shared_ptr<const ProxyAuthenticator> getDefault();

private:
    std::string user_, password_;
};

class HttpConnection {
public:
    // Refuses (IOError) a URL whose scheme is not http or https, and header
    // names or values with CR or LF.
    explicit HttpConnection(HttpOptions options);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Sends the request and waits for the final response's headers (IOError
    // on failure: refused connection, TLS, time-out, cancellation).
    void connect();
    int statusCode() const { return status_; }
    // -1 when the server gave no length.
    int64_t contentLength() const;
    // The last value of a header, compared without regard to case; false when absent.
    bool header(const std::string& name, std::string& value) const;
    // Every header of the final response, in arrival order, values grouped by name.
    std::vector<std::pair<std::string, std::vector<std::string>>> headers() const;
    // Reads up to len bytes of the body; -1 at the end. IOError on failure.
    int read(uint8_t* buf, int len);
    // Aborts the transfer; safe from any thread. Waiting calls fail with an IOError.
    void cancel();
    bool isCancelled() const { return cancelled_.load(); }

    // A CA bundle used instead of the system's (tests with their own CA); "" restores.
    static void setCaFile(const std::string& path);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    int status_ = -1;
    std::atomic<bool> cancelled_{false};
};

}  // namespace platform::net
