#pragma once
// A loopback HTTPS asset server for the pack tests: serves the files of a folder by
// name ("/name" and "//name"), honours "Range: bytes=N-" (206 with Content-Range, 416
// "bytes */T" past the end), logs every request and plays scripted faults, one per
// request, in order. Uses LocalHttpServer's test CA.

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ruv::test {

class AssetServer {
public:
    enum class Fault {
        IgnoreRange,    // 200 with the whole file, whatever the Range
        NotFound,       // 404
        ServerError,    // 500
        CutAfter,       // announces the full length, sends `bytes` bytes, closes 300 ms later
        CutRightAfter,  // the same, closing at once after the last byte
        HoldAfter,      // sends `bytes` bytes, then holds the line (at most 5 s) and closes
        Chunked,        // chunked, without a length
        Stall,          // headers, then 3 s of silence before the body
        WrongBody,      // serves `body` instead of the file
        Range416Wrong,  // 416 with a total that is not the file's
    };
    struct Script {
        Script(Fault fault, size_t bytes = 0, std::string body = {}) : fault(fault), bytes(bytes), body(std::move(body)) {}
        Fault fault;
        size_t bytes;
        std::string body;
    };
    struct Request {
        std::string path;
        std::string range;  // "" when absent
        int status = 0;
    };

    explicit AssetServer(std::filesystem::path root);
    ~AssetServer();
    // "https://127.0.0.1:<port>"
    std::string base() const;
    static std::string caFile();

    // Faults for the next requests of one file name, used up in order.
    void script(const std::string& name, std::vector<Script> faults);
    std::vector<Request> log() const;
    void clearLog();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ruv::test
