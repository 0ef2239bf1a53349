/*
 * Worker threads of the HTTPS server pass each request through one handler, which logs it, picks
 * an answer and replaces it with a 401 when a path under /user is wrongly signed. Tests steer the
 * answers beforehand through scripts, used up one by one, and defaults, which stay. They read back
 * copies of the log afterwards. One mutex covers all of this shared state, so scripts may be added
 * while requests are running.
 */
#pragma once
// A scripted synchronisation server on 127.0.0.1 over HTTPS (the test CA of the
// network tests): it logs every request, checks the signature against the openssl
// tool's digest, and answers from per-path scripts or its defaults.

#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmoria::test {

// SHA-256 hex of the text, by the openssl tool.
inline std::string opensslSha256(const std::string& text) {
    // printf adds no newline, so the digest covers exactly the given text; with echo it would
    // differ from the client's.
    std::string cmd = "printf '%s' '" + text + "' | openssl dgst -sha256 -r";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 256> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
        pclose(p);
    }
    // With -r the digest comes first on the line, and SHA-256 takes 64 hex digits; the file name
    // after it is cut off. If the tool gives no output, the result is empty.
    return out.substr(0, 64);
}

// One logged request. A header the client did not send is an empty string here.
struct Seen {
    std::string method, path, body, authKey, authTime, contentType;
};

struct Reply {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    int delayMillis = 0;
    // Sent in chunks without a length, so only what arrives tells the size.
    bool chunked = false;
};

class SyncServer {
public:
    static constexpr const char* SECRET = "abcdefgh";

    SyncServer() {
        // This call has to come first: the server's own certificate and key are read from the
        // folder of the CA file.
        ruv::test::LocalHttpServer::caFile();  // makes the certificates
        std::string dir = std::filesystem::path(ruv::test::LocalHttpServer::caFile()).parent_path().string();
        server_ = std::make_unique<httplib::SSLServer>((dir + "/server.pem").c_str(), (dir + "/server.key").c_str());
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
        server_->Post(".*", handler);
        server_->Delete(".*", handler);
        // Binding happens before the thread starts, so the port chosen by the system is known as
        // soon as the constructor returns.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits up to about two seconds for the listening loop, so a test does not send its first
        // request before the server runs.
        for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SyncServer() {
        // stop() makes the listening call return; joining before it would wait forever.
        server_->stop();
        thread_.join();
    }
    std::string address() const { return "https://127.0.0.1:" + std::to_string(port_); }

    // The next answers for paths starting with `prefix`, in order; then the defaults.
    void script(const std::string& prefix, std::vector<Reply> replies) {
        std::lock_guard lk(lock_);
        // New answers are queued behind those still waiting for the same prefix.
        for (auto& r : replies) scripts_[prefix].push_back(r);
    }
    void setDefault(const std::string& prefix, Reply reply) {
        std::lock_guard lk(lock_);
        defaults_[prefix] = reply;
    }
    // Forgets scripts and defaults (the log stays).
    void reset() {
        std::lock_guard lk(lock_);
        scripts_.clear();
        defaults_.clear();
    }
    // Returns a copy, so a caller can walk through it while handlers go on adding requests.
    std::vector<Seen> log() {
        std::lock_guard lk(lock_);
        return log_;
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (auto& s : log()) out.push_back(s.path);
        return out;
    }
    size_t count(const std::string& prefix) {
        size_t n = 0;
        // rfind with position 0 can match only at the start of the path, so this is a prefix test.
        for (auto& s : log()) n += s.path.rfind(prefix, 0) == 0;
        return n;
    }
    // Requests under /user whose signature did not check out.
    int badSignatures() {
        std::lock_guard lk(lock_);
        return badSignatures_;
    }
    // The condition runs without the lock held, so it may call log() or count(). It is tried once
    // more after the deadline, so a zero timeout still checks it.
    bool waitFor(const std::function<bool()>& pred, int millis = 10000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        while (std::chrono::steady_clock::now() < until) {
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return pred();
    }

private:
    // The caller must hold lock_. Digests are kept per time, so the openssl tool is started once
    // for each distinct value and not for each request.
    std::string expectedKey(const std::string& time) {
        auto it = digests_.find(time);
        if (it == digests_.end()) it = digests_.emplace(time, opensslSha256(std::string(SECRET) + "_" + time)).first;
        return it->second;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard lk(lock_);
            Seen s{req.method, req.path, req.body, req.get_header_value("auth-key"), req.get_header_value("auth-time"),
                   req.get_header_value("Content-Type")};
            log_.push_back(s);
            bool found = false;
            // Prefixes are tried in sorted order and the first with an answer left wins: with
            // scripts for both /user and /user/a, a request for /user/a empties the /user queue
            // first.
            for (auto& [prefix, queue] : scripts_)
                if (!queue.empty() && req.path.rfind(prefix, 0) == 0) {
                    reply = queue.front();
                    queue.pop_front();
                    found = true;
                    break;
                }
            if (!found) {
                reply = Reply{404, "", {}, 0};
                // There is no break here, so the last match wins. Prefixes of one path sort from
                // short to long, which makes the longest matching default the answer; without a
                // match the 404 stays.
                for (auto& [prefix, r] : defaults_)
                    if (req.path.rfind(prefix, 0) == 0) reply = r;
            }
            // This comes after the script lookup, so a badly signed request still uses up its
            // scripted answer. A scripted 401 is sent as it is, with its own body and headers.
            if (req.path.rfind("/user", 0) == 0 && (s.authTime.empty() || s.authKey != expectedKey(s.authTime))) {
                ++badSignatures_;
                if (reply.status != 401) reply = Reply{401, "", {}, 0};
            }
        }
        // The lock is released by now, so a delayed answer does not hold up other requests or the
        // test's reads.
        if (reply.delayMillis) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMillis));
        res.status = reply.status;
        for (auto& [k, v] : reply.headers) res.set_header(k.c_str(), v);
        if (!reply.chunked) {
            res.set_content(reply.body, "application/json");
            return;
        }
        // The body is sent after this function has returned, so the provider shares ownership of a
        // copy instead of pointing to the local reply.
        auto body = std::make_shared<std::string>(reply.body);
        res.set_chunked_content_provider("application/json", [body](size_t offset, httplib::DataSink& sink) {
            // Called again with a growing offset: a body of 100000 bytes goes out as 65536 and
            // then 34464, and the call at offset 100000 ends the answer.
            if (offset < body->size()) {
                // The client may stop reading: a refused write ends the answer.
                if (!sink.write(body->data() + offset, std::min<size_t>(65536, body->size() - offset))) return false;
            } else {
                sink.done();
            }
            return true;
        });
    }

    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex lock_;
    std::map<std::string, std::deque<Reply>> scripts_;
    std::map<std::string, Reply> defaults_;
    std::map<std::string, std::string> digests_;
    std::vector<Seen> log_;
    int badSignatures_ = 0;
};

}  // namespace velmoria::test
