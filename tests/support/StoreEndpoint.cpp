/*
 * Runs an HTTP or HTTPS server on a loopback port, with its listener on a thread of its own. The
 * POST handler records each request and takes the next scripted answer under one lock, which the
 * test's thread also takes to set the script, copy the requests or wait for them. The constructor
 * returns once the server is running, and the destructor stops it before the shared state goes.
 */
#include "tests/support/StoreEndpoint.h"

#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace ruv::test {

struct StoreEndpoint::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool tls = true;
    mutable std::mutex lock;
    mutable std::condition_variable arrived;
    std::deque<Answer> script;
    std::vector<Request> requests;
};

std::string StoreEndpoint::caFile() { return LocalHttpServer::caFile(); }

StoreEndpoint::StoreEndpoint(bool tls) : impl_(std::make_unique<Impl>()) {
    impl_->tls = tls;
    if (tls) {
        std::string ca = caFile();
        // The server's certificate and key are looked up beside the CA file: "/a/ca.pem" gives
        // "/a".
        std::string dir = ca.substr(0, ca.rfind('/'));
        impl_->server = std::make_unique<httplib::SSLServer>((dir + "/server.pem").c_str(), (dir + "/server.key").c_str());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    Impl* me = impl_.get();
    auto handle = [me](const httplib::Request& req, httplib::Response& res) {
        Answer answer;
        {
            std::lock_guard g(me->lock);
            Request r;
            r.method = req.method;
            r.path = req.path;
            for (const auto& h : req.headers) {
                std::string name = h.first;
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // Names that differ only in case share one entry, and the last value stays.
                r.headers[name] = h.second;
            }
            r.body = req.body;
            me->requests.push_back(std::move(r));
            if (!me->script.empty()) {
                answer = me->script.front();
                me->script.pop_front();
            }
            // Waiters wake before the delay below, so a test can act while its answer is still
            // held back.
            me->arrived.notify_all();
        }
        // Sleeps with the lock released, so other requests and the test's own calls go on
        // meanwhile.
        if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
        res.status = answer.status;
        for (const auto& h : answer.headers) res.set_header(h.first, h.second);
        if (answer.bodySize > 0)
            res.set_content(std::string(answer.bodySize, 'x'), "text/plain");
        else
            res.set_content(answer.body, "text/plain");
    };
    impl_->server->Post(R"(/.*)", handle);
    impl_->server->set_read_timeout(5, 0);
    impl_->server->set_write_timeout(5, 0);
    // The system picks a free port, so several end points can run side by side.
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("cannot bind a local store end point");
    impl_->thread = std::thread([me] { me->server->listen_after_bind(); });
    while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StoreEndpoint::~StoreEndpoint() {
    impl_->server->stop();
    // Joined before impl_ is freed, since the thread and the handler use it through a raw pointer.
    if (impl_->thread.joinable()) impl_->thread.join();
}

int StoreEndpoint::port() const { return impl_->port; }

std::string StoreEndpoint::base() const {
    return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

void StoreEndpoint::script(std::vector<Answer> answers) {
    std::lock_guard g(impl_->lock);
    // Replaces the answers not yet used rather than adding to them.
    impl_->script.assign(answers.begin(), answers.end());
}

std::vector<StoreEndpoint::Request> StoreEndpoint::requests() const {
    std::lock_guard g(impl_->lock);
    return impl_->requests;
}

bool StoreEndpoint::waitFor(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock g(impl_->lock);
    // Counts the requests since construction, not since the last call; false when the limit passes
    // first.
    return impl_->arrived.wait_for(g, limit, [&] { return impl_->requests.size() >= n; });
}

}  // namespace ruv::test
