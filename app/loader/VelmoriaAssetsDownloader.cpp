/*
 * Brings one file from the server to disk and blocks the task thread until that is settled.
 * downloadFile loops over attempts; each one asks for the bytes after those already stored and
 * hands the request to a listener, which writes the body on a network thread and reports an
 * outcome through the shared waits. The partly written file is the state carried from one attempt
 * to the next: its length on disk decides where the next one resumes. Termination of the load ends
 * the waits, the write loop and the retries.
 */
#include "app/loader/VelmoriaAssetsDownloader.h"

#include "app/loader/LoaderSettings.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Net.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Timer.h"
#include "engine/utils/lang/Numbers.h"

#include <cctype>
#include <cerrno>
#include <optional>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmoria::loader {

namespace fs = std::filesystem;
using ruv::Ref;
using ruv::String;
using ruv::backend::Net;
using shell::Log;
using DownloadEvent = AssetsManagerEvent;

namespace {

const String TAG(u"VelmoriaAssetsDownloader");
const String LISTENER_TAG(u"VelmoriaHttpResponseListener");

std::optional<int64_t> parseLongValue(const std::string& s) {
    // Kept in a local because the view handed to the parser points into it.
    String t = String::fromUtf8(s);
    return ruv::num::tryParseLong(std::u16string_view(t.data(), static_cast<size_t>(t.length())));
}

// A missing file counts as length 0, so a first download and a resumed one take the same way.
int64_t lengthOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

// "bytes N-M/T" -> N and T; "bytes */T" -> N = -1 and T.
bool parseContentRange(const String& header, int64_t& first, int64_t& total) {
    if (header.isNull()) return false;
    std::string h = header.toUtf8();
    if (h.compare(0, 6, "bytes ") != 0) return false;
    // For "bytes 100-199/200" the slash is at 13, so range becomes "100-199", first 100 and total
    // 200. The slash cannot come before index 6, since the prefix just matched holds none. The end
    // position 199 is not looked at; the caller counts the bytes instead.
    size_t slash = h.find('/');
    if (slash == std::string::npos) return false;
    auto t = parseLongValue(h.substr(slash + 1));
    if (!t || *t < 0) return false;
    total = *t;
    std::string range = h.substr(6, slash - 6);
    if (range == "*") {
        first = -1;
        return true;
    }
    size_t dash = range.find('-');
    if (dash == std::string::npos) return false;
    auto f = parseLongValue(range.substr(0, dash));
    if (!f || *f < 0) return false;
    first = *f;
    return true;
}

}  // namespace

// One request's listener: runs on a network thread and reports one outcome. The
// network may answer after the load is over and its manager gone, so the listener
// holds only the load's waits and the user seam, and once the load is terminated it
// touches neither the user nor the file.
struct VelmoriaAssetsDownloader::Attempt : Net::HttpResponseListener {
    Attempt(const VelmoriaAssetsManager& m, fs::path f, int64_t start)
        : waits(m.waits()), ui(m.uiRef()), file(std::move(f)), start(start) {}

    bool over() const noexcept { return waits->isTerminated(); }

    // Wakes attempt() on the task thread. It comes last on each path, after the file is closed or
    // truncated, because the woken task may measure and open the same file for its next attempt.
    void report(Outcome o) {
        waits->signal([&] { outcome = o; });
    }

    void publish(const Ref<ruv::Object>& event) {
        if (!over()) ui->publish(event);
    }

    void fail(const String& why) {
        Log::info(TAG, why);
        if (!over()) {
            ui->publish(DownloadEvent::downloadInconsistentConnection());
            Log::info(TAG, u"Download interrupted! Trying again!");
        }
        report(Outcome::Failed);
    }

    // Starts the file again from nothing.
    static bool truncateFile(const fs::path& f) { return ::truncate(f.c_str(), 0) == 0 || errno == ENOENT; }

    void handleHttpResponse(Net::HttpResponse& response) override {
        if (over()) {
            report(Outcome::Failed);
            return;
        }
        int32_t status = response.getStatus().getStatusCode();
        if (status == 404) {
            Log::info(LISTENER_TAG, u"File was not found on server");
            report(Outcome::NotFound);
            return;
        }
        int64_t first = 0, total = -1;
        bool append = false;
        if (status == 416) {
            // The file is already whole when the server's total is its length.
            if (parseContentRange(response.getHeader(u"Content-Range"), first, total) && first == -1 &&
                total == start) {
                report(Outcome::Complete);
                return;
            }
            truncateFile(file);
            fail(String(u"Download failed. Returned status code: ") + ruv::num::toString(status));
            return;
        }
        // With 4096 bytes stored, "bytes 4096-9999/10000" passes: first equals start, and the body
        // must then bring the count from 4096 to 10000. Appending from another offset would leave
        // a gap or a repeated stretch.
        if (status == 206) {
            // Only a continuation of exactly our bytes is appended.
            if (!parseContentRange(response.getHeader(u"Content-Range"), first, total) || first != start) {
                truncateFile(file);
                fail(u"Range answer does not continue the file; starting over");
                return;
            }
            append = true;
        } else if (status == 200) {
            // The whole file again: what was stored goes.
            String length = response.getHeader(u"Content-Length");
            // -1 stands for an unknown length: progress then stays at 0 and the length check below
            // is skipped.
            if (!length.isNull()) total = parseLongValue(length.toUtf8()).value_or(-1);
        } else {
            fail(String(u"Download failed. Returned status code: ") + ruv::num::toString(status));
            return;
        }

        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0644);
        if (fd < 0) {
            fail(String::fromUtf8(file.string() + " (" + std::strerror(errno) + ")"));
            return;
        }
        // Must match the open mode above: appended bytes count on from start, a truncated file
        // counts from 0. The sum is compared with the total of the whole file, not of this body.
        int64_t received = append ? start : 0;
        Log::info(LISTENER_TAG, u"Download in progress!");
        publish(DownloadEvent::downloadStarted());
        bool ok = true;
        try {
            Ref<ruv::data::InputStream> in = response.getResultAsStream();
            uint8_t block[BLOCK];
            // Termination is looked at before each block, so it takes effect once the read in
            // progress returns.
            while (in && !over()) {
                int32_t n = in->read(block, 0, BLOCK);
                if (n < 0) break;
                if (n == 0) continue;
                if (::write(fd, block, static_cast<size_t>(n)) != n)
                    throw ruv::IOException(String::fromUtf8(file.string() + " (write failed)"));
                received += n;
                gotBytes = true;
                // The resumed part is included: after continuing at 5000 of 10000, a first block
                // of 1000 shows 60%.
                double fraction = total > 0 ? static_cast<double>(received) / static_cast<double>(total) : 0.0;
                int32_t percent = ruv::num::d2i(fraction * 100.0);
                publish(DownloadEvent::downloadProgress(static_cast<float>(fraction)));
                publish(ruv::make<ScreenInfoEvent>(
                    String(u"Downloading: "), String(u"Progress: [ ") + ruv::num::toString(percent) + u"% ]"));
            }
        } catch (...) {
            // The exception must end here, or the close and the report would be skipped and the
            // task would go on waiting. Bytes written so far stay for the next attempt.
            ok = false;
            Log::err(LISTENER_TAG, u"Download failed", std::current_exception());
        }
        ::close(fd);
        if (over()) {
            report(Outcome::Failed);
            return;
        }
        // A body shorter (or longer) than announced is no file.
        if (!ok || (total >= 0 && received != total)) {
            // A file that is too short is kept, since the next attempt can resume from it; one
            // longer than announced cannot be continued and is emptied.
            if (total >= 0 && received > total) truncateFile(file);
            fail(u"Download ended before the announced length");
            return;
        }
        Log::info(LISTENER_TAG, u"Download finished!");
        publish(DownloadEvent::downloadFinished());
        report(Outcome::Complete);
    }

    // A request that ends without a response has to report too, otherwise only termination would
    // release the waiting task.
    void failed(std::exception_ptr t) override {
        Log::err(LISTENER_TAG, ruv::messageOf(t));
        fail(u"Request failed");
    }
    void cancelled() override { fail(u"Request cancelled"); }

    Ref<PackWaits> waits;
    Ref<IAssetsManagerUi> ui;
    fs::path file;
    int64_t start;
    Outcome outcome = Outcome::None;  // under the waits' lock
    // Set on the network thread and read by the task after its wait; it tells downloadFile whether
    // the attempt made progress.
    std::atomic<bool> gotBytes{false};
};

String VelmoriaAssetsDownloader::requestUrl(const String& base, const std::string& name) {
    std::string b = base.toUtf8();
    while (!b.empty() && b.back() == '/') b.pop_back();
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    // unsigned char keeps bytes above 127 non-negative for isalnum and for the index into HEX. A
    // space (0x20) gives 2 for c >> 4 and 0 for c & 15, hence "%20".
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 15];
        }
    }
    return String::fromUtf8(b + "/" + encoded);
}

VelmoriaAssetsDownloader::Outcome VelmoriaAssetsDownloader::attempt(const fs::path& file, bool& received) {
    int64_t start = lengthOf(file);
    auto listener = ruv::make<Attempt>(*manager, file, start);
    auto request = ruv::make<Net::HttpRequest>(String(u"GET"));
    request->setTimeOut(VELMORIA_ASSETS_DOWNLOAD_TIMEOUT);
    request->setUrl(requestUrl(LoaderSettings::get()->getAssetsBaseUrl(), file.filename().string()));
    // Sent for an empty file as well: "bytes=0-" asks for everything, and both a 200 and a 206
    // that starts at 0 are accepted.
    request->setHeader(u"Range", String(u"bytes=") + ruv::num::toString(start) + u"-");
    ruv::backend::Net* net = ruv::backend::Ruv::net;
    net->sendHttpRequest(request, listener);
    // An abandoned load withdraws its request (one not yet started never runs).
    if (!manager->await([&] { return listener->outcome != Outcome::None; })) net->cancelHttpRequest(request);
    received = listener->gotBytes.load();
    Outcome o = Outcome::None;
    // Reads the outcome under the lock the listener writes it with. After an abandoned wait it may
    // still be None; downloadFile looks for termination before it judges the outcome.
    manager->signal([&] { o = listener->outcome; });
    return o;
}

void VelmoriaAssetsDownloader::pause() {
    // The engine timer ends the pause; the wait also ends with the application. The
    // timer's task runs on the main thread, maybe after the manager is gone: it holds
    // only the waits, and is withdrawn once the pause is over.
    struct Flag : ruv::Object {
        bool done = false;  // under the waits' lock
    };
    // One flag per pause, so a late timer of an earlier pause cannot end this one.
    auto flag = ruv::make<Flag>();
    Ref<PackWaits> waits = manager->waits();
    Ref<ruv::data::Timer::Task> timer = ruv::data::Timer::schedule(ruv::data::Timer::Task::of([waits, flag] {
                                                                      waits->signal([&] { flag->done = true; });
                                                                      Log::info(TAG, u"Try successfully delayed!");
                                                                  }),
                                                                  TRIES_DELAY_SECONDS);
    Log::info(TAG, u"Delaying next try for 1.5 seconds!");
    waits->await([&] { return flag->done; });
    timer->cancel();
}

bool VelmoriaAssetsDownloader::downloadFile(const fs::path& file) {
    String base = LoaderSettings::get()->getAssetsBaseUrl();
    // With no server configured nothing is requested.
    if (base.isEmpty() || !ruv::backend::Ruv::net) return false;
    // A folder that cannot be made is not handled here; opening the file then fails and counts as
    // a failed attempt.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    for (;;) {
        if (manager->isApplicationTerminated()) return false;
        bool received = false;
        Outcome o = attempt(file, received);
        // Looked at again before the outcome, so an attempt cut short by termination neither
        // counts as a try nor raises a question.
        if (manager->isApplicationTerminated()) return false;
        if (o == Outcome::Complete) return true;
        if (o == Outcome::NotFound) return false;
        // Failures without bytes count 1 and 2 with a pause after each, and the third reaches the
        // question. An attempt that brought bytes sets the count back, so it ends at 1.
        if (received) tries = 0;
        ++tries;
        if (tries < NUMBER_OF_TRIES) {
            pause();
            continue;
        }
        // A new answer object for each question, so an earlier answer cannot be taken for this
        // one. Accepting leaves tries as it is: another failure without bytes asks again without a
        // pause.
        auto answer = ruv::make<DialogAnswer>(manager->waits());
        manager->onInconsistentConnectionError(answer);
        if (!manager->await([&] { return answer->isAnswered(); })) return false;
        if (answer->isDeclined()) return false;
    }
}

}  // namespace velmoria::loader
