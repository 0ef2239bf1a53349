/*
 * Runs an in-process HTTP or HTTPS server with fixed routes on its own thread. The constructor
 * registers the routes, binds a free port, starts the thread and returns once the server is
 * running, so port() and base() are usable straight away. Handlers share the Impl with the owner
 * through a raw pointer, and the destructor joins the thread before that Impl goes. TLS servers
 * and caFile() draw on one certificate directory, made on first use and kept for the whole
 * program.
 */
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace ruv::test {

namespace {
std::string certDir() {
    static std::once_flag once;
    static std::string dir;
    // If openssl fails, the exception leaves the once flag unset, so the next caller tries again
    // in a new directory.
    std::call_once(once, [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmoria-ca-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        std::string d = dir;
        std::string cmd =
            "cd " + d + " && "
            "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj '/CN=Velmoria Test CA' >/dev/null 2>&1 && "
            "openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj '/CN=127.0.0.1' >/dev/null 2>&1 && "
            "printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\\nbasicConstraints=CA:FALSE\\n' > ext.cnf && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 -extfile ext.cnf >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) throw std::runtime_error("openssl could not make the test certificates");
    });
    return dir;
}
}  // namespace

struct LocalHttpServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool tls = false;
    // Atomic because server threads increment it while the test reads it.
    std::atomic<int> requests{0};
};

LocalHttpServer::LocalHttpServer(bool tls) : impl_(std::make_unique<Impl>()) {
    impl_->tls = tls;
    if (tls) {
        std::string d = certDir();
        impl_->server = std::make_unique<httplib::SSLServer>((d + "/server.pem").c_str(), (d + "/server.key").c_str());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *impl_->server;
    Impl* me = impl_.get();
    // Runs ahead of routing, so unknown paths count too, and Unhandled lets the normal route
    // answer. A client that follows /redirect adds 2: the redirect and the /echo after it.
    s.set_pre_routing_handler([me](const httplib::Request&, httplib::Response&) {
        ++me->requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        // The query is cut from the raw target. POST /echo?a=1 with body "hi" gives "POST a=1 hi";
        // with no query both spaces remain, as in "POST  hi".
        auto q = req.target.find('?');
        std::string query = q == std::string::npos ? "" : req.target.substr(q + 1);
        for (auto& h : req.headers)
            if (h.first.rfind("X-Echo-", 0) == 0) res.set_header(h.first.c_str(), h.second);
        res.set_content(req.method + " " + query + " " + req.body, "text/plain");
    };
    s.Get("/echo", echo);
    s.Post("/echo", echo);
    s.Put("/echo", echo);
    s.Patch("/echo", echo);
    s.Delete("/echo", echo);
    s.Options("/echo", echo);
    s.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
        std::string out;
        for (auto& h : req.headers) out += h.first + ": " + h.second + "\n";
        res.set_content(out, "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::atoi(req.matches[1].str().c_str());
        res.set_content("status " + req.matches[1].str(), "text/plain");
    });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo?from=redirect"); });
    // 307 makes the client repeat the method and body, so /echo answers with POST and the original
    // body.
    s.Post("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo?from=redirect", 307); });
    s.Get("/redirect-away", [me](const httplib::Request&, httplib::Response& res) {
        // The port is read when a request comes, as it is still 0 while the routes are registered.
        // Landing on /headers shows which headers the client carried over to the other host name.
        res.set_redirect(std::string(me->tls ? "https" : "http") + "://localhost:" + std::to_string(me->port) + "/headers");
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // The provider runs after this handler has returned, so the counter lives in a shared
        // pointer. Calls 1 to 10 send chunk0 to chunk9, about 1.5 s in all, and the eleventh ends
        // the body.
        auto sent = std::make_shared<int>(0);
        res.set_chunked_content_provider("text/plain", [sent](size_t, httplib::DataSink& sink) {
            if (*sent == 10) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            std::string chunk = "chunk" + std::to_string((*sent)++) + ";";
            sink.write(chunk.data(), chunk.size());
            return true;
        });
    });
    s.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
        auto state = std::make_shared<int>(0);
        res.set_chunked_content_provider("text/plain", [state](size_t, httplib::DataSink& sink) {
            if (*state == 0) {
                sink.write("first;", 6);
            } else if (*state == 1) {
                // The pause falls between two writes, so the client already holds "first;" when
                // the silence begins.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                sink.write("late", 4);
            } else {
                sink.done();
            }
            ++*state;
            return true;
        });
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        const size_t total = 4 << 20;
        res.set_content_provider(total, "application/octet-stream", [](size_t offset, size_t length, httplib::DataSink& sink) {
            std::string block(std::min<size_t>(length, 65536), '\0');
            // Each byte depends on its absolute offset, so the body is the same however it is
            // split. The second 65536-byte block starts with 65536 % 251 = 25, not 0, which makes
            // a lost or repeated block visible.
            for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((offset + i) % 251);
            sink.write(block.data(), block.size());
            return true;
        });
    });
    impl_->port = s.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) throw std::runtime_error("cannot bind a local test server");
    // Started only after the bind succeeded, so a throw above leaves no thread to join. The wait
    // below matters to the destructor as well: stop() acts on a running server.
    impl_->thread = std::thread([me] { me->server->listen_after_bind(); });
    while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    // stop() makes listen_after_bind return, which lets the join finish.
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LocalHttpServer::port() const { return impl_->port; }

std::string LocalHttpServer::base() const {
    return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

std::string LocalHttpServer::caFile() { return certDir() + "/ca.pem"; }

int LocalHttpServer::requests() const { return impl_->requests.load(); }

}  // namespace ruv::test
