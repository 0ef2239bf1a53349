/*
 * Runs an HTTPS server on a loopback port and answers GET requests with the files of one folder,
 * bending an answer when a fault is queued for that file name. The constructor registers the
 * handler, binds, starts the listening thread and returns once the server runs. Tests queue faults
 * and read the log from their own thread while handlers run on the server's, so the queues and the
 * log share one mutex. For a request the handler takes at most one fault, settles status and
 * range, logs the request and then chooses how the body is sent.
 */
#include "tests/support/AssetServer.h"

#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace ruv::test {

namespace fs = std::filesystem;

struct AssetServer::Impl {
    fs::path root;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex lock;
    // Atomic because a handler holding a connection polls it without taking the mutex.
    std::atomic<bool> stopping{false};
    std::map<std::string, std::deque<Script>> faults;
    std::vector<Request> log;

    // Takes the oldest fault of the name and leaves `out` untouched when there is none. A used-up
    // queue stays in the map, so an empty one counts as no fault.
    bool nextFault(const std::string& name, Script& out) {
        std::lock_guard<std::mutex> l(lock);
        auto it = faults.find(name);
        if (it == faults.end() || it->second.empty()) return false;
        out = it->second.front();
        it->second.pop_front();
        return true;
    }
    // Called before the body goes out, so a transfer that is cut later is logged too.
    void record(const std::string& path, const std::string& range, int status) {
        std::lock_guard<std::mutex> l(lock);
        log.push_back({path, range, status});
    }
};

namespace {
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

AssetServer::AssetServer(fs::path root) : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    std::string dir = fs::path(LocalHttpServer::caFile()).parent_path().string();
    impl_->server = std::make_unique<httplib::SSLServer>((dir + "/server.pem").c_str(), (dir + "/server.key").c_str());
    // The handler keeps a plain pointer to Impl; this holds because the destructor joins the
    // server thread before Impl is freed.
    Impl* me = impl_.get();
    // Leading slashes are dropped from the name, while the log keeps the path as it was sent.
    impl_->server->Get(R"(/+([^/]+))", [me](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        std::string range = req.get_header_value("Range");
        // Ranges are answered here, never sliced again by the library.
        const_cast<httplib::Request&>(req).ranges.clear();
        fs::path file = me->root / name;
        // Only a starting value, as Script has no default constructor; it means nothing unless
        // `faulty` is true.
        Script fault{Fault::IgnoreRange};
        bool faulty = me->nextFault(name, fault);
        // The file must exist whatever the fault, so even WrongBody needs a real file. The fault
        // has already been used up by a request that ends here.
        if (!fs::is_regular_file(file) || (faulty && fault.fault == Fault::NotFound)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            me->record(req.path, range, 404);
            return;
        }
        std::string body = faulty && fault.fault == Fault::WrongBody ? fault.body : readAll(file);
        if (faulty && fault.fault == Fault::ServerError) {
            res.status = 500;
            res.set_content("error", "text/plain");
            me->record(req.path, range, 500);
            return;
        }
        size_t total = body.size();
        size_t start = 0;
        // rfind with position 0 tests for a prefix. IgnoreRange clears `ranged`, so the answer
        // becomes a plain 200 from byte 0.
        bool ranged = range.rfind("bytes=", 0) == 0 && !(faulty && fault.fault == Fault::IgnoreRange);
        // Parsing stops at the dash: "bytes=400-" gives 400.
        if (ranged) start = std::stoull(range.substr(6));
        if (faulty && fault.fault == Fault::Range416Wrong) {
            res.status = 416;
            // A file of 100 bytes is reported as 107, whether or not the request had a Range.
            res.set_header("Content-Range", "bytes */" + std::to_string(total + 7));
            me->record(req.path, range, 416);
            return;
        }
        // An empty body has no valid start, so even "bytes=0-" gets 416 here.
        if (ranged && start >= total) {
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(total));
            me->record(req.path, range, 416);
            return;
        }
        // With 1000 bytes and "bytes=400-" the answer is 206 with "bytes 400-999/1000".
        res.status = ranged ? 206 : 200;
        if (ranged)
            res.set_header("Content-Range",
                           "bytes " + std::to_string(start) + "-" + std::to_string(total - 1) + "/" + std::to_string(total));
        // Shared, because the providers below run after this handler has returned and its locals
        // are gone.
        auto data = std::make_shared<std::string>(body.substr(start));
        me->record(req.path, range, res.status);
        if (faulty && (fault.fault == Fault::CutAfter || fault.fault == Fault::CutRightAfter)) {
            // Counted from the start of the part being sent, not of the file: after "bytes=400-" a
            // cut of 50 lets file bytes 400 to 449 through.
            size_t cut = fault.bytes;
            const bool later = fault.fault == Fault::CutAfter;
            res.set_content_provider(data->size(), "application/octet-stream",
                                     [data, cut, later](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset >= cut) {
                                             // The line drops a moment after the last byte, or with it.
                                             if (later) std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                             // Returning false makes the library drop the
                                             // connection short of the announced length.
                                             return false;
                                         }
                                         sink.write(data->data() + offset, std::min(length, cut - offset));
                                         return true;
                                     });
        } else if (faulty && fault.fault == Fault::HoldAfter) {
            size_t cut = fault.bytes;
            res.set_content_provider(data->size(), "application/octet-stream",
                                     [me, data, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset >= cut) {
                                             // 500 waits of 10 ms make up the longest hold;
                                             // `stopping` is checked between them so that a held
                                             // request does not delay the destructor.
                                             for (int i = 0; i < 500 && !me->stopping; ++i)
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                             return false;
                                         }
                                         sink.write(data->data() + offset, std::min(length, cut - offset));
                                         return true;
                                     });
        } else if (faulty && fault.fault == Fault::Chunked) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [data](size_t offset, httplib::DataSink& sink) {
                                                 // 10000 bytes go out as 4096, 4096 and 1808; the
                                                 // call after that ends the stream.
                                                 if (offset < data->size())
                                                     sink.write(data->data() + offset,
                                                                std::min<size_t>(4096, data->size() - offset));
                                                 else
                                                     sink.done();
                                                 return true;
                                             });
        } else if (faulty && fault.fault == Fault::Stall) {
            res.set_content_provider(data->size(), "application/octet-stream",
                                     [data](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // Only the first piece waits; later pieces have a larger
                                         // offset.
                                         if (offset == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3000));
                                         sink.write(data->data() + offset, length);
                                         return true;
                                     });
        } else {
            res.set_content(*data, "application/octet-stream");
        }
    });
    // Binding comes before the thread starts, so the port is settled before anything listens or
    // calls base().
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([me] { me->server->listen_after_bind(); });
    while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

AssetServer::~AssetServer() {
    // Set before stop() and join(), since the join would otherwise wait out a handler still
    // holding its line.
    impl_->stopping = true;
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string AssetServer::base() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

std::string AssetServer::caFile() { return LocalHttpServer::caFile(); }

// Adds to whatever is still queued for the name rather than replacing it.
void AssetServer::script(const std::string& name, std::vector<Script> faults) {
    std::lock_guard<std::mutex> l(impl_->lock);
    auto& q = impl_->faults[name];
    for (auto& f : faults) q.push_back(std::move(f));
}

// Returns a copy made under the lock, so the caller can walk it while requests still arrive.
std::vector<AssetServer::Request> AssetServer::log() const {
    std::lock_guard<std::mutex> l(impl_->lock);
    return impl_->log;
}

void AssetServer::clearLog() {
    std::lock_guard<std::mutex> l(impl_->lock);
    impl_->log.clear();
}

}  // namespace ruv::test
