#pragma once
// A loopback store end point for the error-report tests (HTTPS with the test CA, or
// plain HTTP on 127.0.0.1): answers are scripted one per request, every request is
// recorded, and stopping or starting it models the network going away.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ruv::test {

class StoreEndpoint {
public:
    struct Answer {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Silence before the answer (a stalled server).
        std::chrono::milliseconds delay{0};
        // A body of this many bytes instead of body (0: none).
        size_t bodySize = 0;
    };
    struct Request {
        std::string method, path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
    };

    explicit StoreEndpoint(bool tls = true);
    ~StoreEndpoint();
    int port() const;
    std::string base() const;  // "https://127.0.0.1:<port>"
    // Answers for the next requests, in order; after them every request gets 200.
    void script(std::vector<Answer> answers);
    std::vector<Request> requests() const;
    // Waits (at most the limit) until n requests have arrived.
    bool waitFor(size_t n, std::chrono::milliseconds limit) const;
    static std::string caFile();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ruv::test
