#pragma once
// HTTP and HTTPS servers on 127.0.0.1 for the network tests, with a throwaway CA made
// by the openssl tool. Every route answers quickly or within a bounded time.
//
// Routes: /echo (any method: "<METHOD> <query> <body>" plus X-Echo-* headers back),
// /status/<code> (that status, body "status <code>"), /redirect (302 to /echo),
// /redirect-away (302 to the same server under the name "localhost"), /slow (ten
// chunks 150 ms apart), /stall (headers, then 1.5 s of silence, then "late"),
// /big (4 MiB of a repeating pattern), /headers (every request header as "name: value" lines).

#include <memory>
#include <string>

namespace ruv::test {

class LocalHttpServer {
public:
    explicit LocalHttpServer(bool tls = false);
    ~LocalHttpServer();
    int port() const;
    // "http://127.0.0.1:<port>" or "https://..."
    std::string base() const;
    // The CA that signed the HTTPS server's certificate (PEM file).
    static std::string caFile();
    // Number of requests served.
    int requests() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ruv::test
