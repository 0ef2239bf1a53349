/*
 * Runs one HTTP request on libcurl and offers it as a blocking connection. connect() starts a
 * transfer and drives it until the final headers are in; read() drives it further and hands out
 * buffered body bytes. Both run libcurl on the calling thread, where its callbacks fill the
 * headers and the buffer, while cancel() is made for another thread. Redirects are followed by
 * libcurl, or by connect() itself when a request header carries credentials. Failures are thrown
 * as IOError; once a response has arrived, a transport failure is held back until read() has
 * delivered the buffered bytes.
 */
#include "platform/net/Http.h"


#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace platform::net {

namespace {

// Allocated and never freed, so it stays usable while other statics are destroyed at exit.
std::mutex& caLock() {
    static auto* m = new std::mutex();
    return *m;
}
std::string& caFile() {
    static auto* s = new std::string();
    return *s;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

[[noreturn]] void fail(const std::string& message) { throw IOError(message); }

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// keep tolower defined for bytes above 127.
bool iequals(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// A CR or LF would end the header line early and let the rest go out as another line.
bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Headers whose value authenticates the request to one host.
bool isCredentialHeader(const std::string& name) {
    // Names are compared in lower case, and any name containing "auth" counts, such as
    // X-Auth-Token.
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return n == "authorization" || n == "cookie" || n == "proxy-authorization" || n.find("auth") != std::string::npos;
}

bool isRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

std::string schemeOf(const std::string& url) {
    auto p = url.find("://");
    if (p == std::string::npos) return {};
    std::string s = url.substr(0, p);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

struct UrlParts {
    std::string scheme, host, port;
};

bool parseUrl(const std::string& url, UrlParts& out) {
    CURLU* u = curl_url();
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    if (ok) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        // Fills in the scheme's port when the URL names none, so a plain http URL and one with :80
        // compare equal.
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
        out.scheme = scheme ? scheme : "";
        out.host = host ? host : "";
        out.port = port ? port : "";
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return ok;
}

// Setting a second URL on the same handle resolves it against the first: base path /a/b with
// location c gives /a/c. The result is empty when either is rejected.
std::string resolveUrl(const std::string& base, const std::string& location) {
    CURLU* u = curl_url();
    std::string result;
    if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK) {
        char* full = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK && full) result = full;
        curl_free(full);
    }
    curl_url_cleanup(u);
    return result;
}

}  // namespace

// State of one connection across its hops. The easy and multi handles and the header list are
// rebuilt for each hop, while the method, URL and redirect count carry over.
struct HttpConnection::Impl {
    HttpOptions options;
    std::atomic<bool>* cancelled = nullptr;
    std::mutex handleLock;  // guards multi against cancel() from another thread
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    // libcurl keeps a pointer to this list, so it is freed only after the easy handle.
    curl_slist* headerList = nullptr;
    std::string currentUrl;
    std::string method;
    bool sendBody = false;
    bool manualRedirects = false;
    int redirects = 0;

    // Response state.
    int code = -1;
    bool headersDone = false;  // the final response's headers are complete, or the transfer ended
    bool gotResponse = false;  // the final response's headers did arrive
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::vector<uint8_t> buffer;  // body bytes not yet read
    size_t bufferPos = 0;
    bool paused = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    // Time of the last header or body data, from which the read time-out is measured.
    std::chrono::steady_clock::time_point lastActivity;

    // Checked before a chunk is added, so the buffer can pass it by one chunk: with 262143 bytes
    // unread, 16384 more are still taken.
    static constexpr size_t kHighWater = 256 * 1024;

    ~Impl() { cleanup(); }

    // The easy handle leaves the multi handle before either is destroyed. The lock keeps cancel()
    // from waking a multi handle that is being freed.
    void cleanup() {
        std::lock_guard<std::mutex> lk(handleLock);
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (multi) {
            curl_multi_cleanup(multi);
            multi = nullptr;
        }
        if (headerList) {
            curl_slist_free_all(headerList);
            headerList = nullptr;
        }
    }

    // libcurl passes one header line per call, and a return value other than len would abort the
    // transfer.
    static size_t onHeader(char* data, size_t size, size_t n, void* self) {
        auto* me = static_cast<Impl*>(self);
        size_t len = size * n;
        std::string line(data, len);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        me->lastActivity = std::chrono::steady_clock::now();
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response (after 1xx or a redirect): forget the previous one's headers.
            me->responseHeaders.clear();
            auto sp = line.find(' ');
            // "HTTP/1.1 404 Not Found" has its first space at index 8, so atoi reads 404.
            me->code = sp == std::string::npos ? -1 : std::atoi(line.c_str() + sp + 1);
        } else if (line.empty()) {
            if (me->code >= 100 && me->code < 200) return len;
            std::string location;
            bool hasLocation = false;
            for (auto& h : me->responseHeaders)
                if (iequals(h.first, "Location")) {
                    location = h.second;
                    hasLocation = true;
                }
            // Must agree with what libcurl will do: a redirect it follows must not end connect()'s
            // wait, while the 21st one is reported as final.
            bool curlFollows = me->options.followRedirects && !me->manualRedirects && isRedirect(me->code) &&
                               hasLocation && me->redirects < 20;
            if (curlFollows) {
                ++me->redirects;
                return len;
            }
            me->headersDone = true;
            me->gotResponse = true;
        } else {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                size_t v = colon + 1;
                while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
                me->responseHeaders.emplace_back(name, line.substr(v));
            }
        }
        return len;
    }

    static size_t onBody(char* data, size_t size, size_t n, void* self) {
        auto* me = static_cast<Impl*>(self);
        size_t len = size * n;
        me->lastActivity = std::chrono::steady_clock::now();
        me->headersDone = true;
        me->gotResponse = true;
        if (me->buffer.size() - me->bufferPos >= kHighWater) {
            // The reader is behind: hold the transfer until it asks for more.
            me->paused = true;
            // libcurl keeps the refused chunk and delivers it again after the pause is lifted, so
            // nothing is lost.
            return CURL_WRITEFUNC_PAUSE;
        }
        if (me->bufferPos > 0 && me->bufferPos == me->buffer.size()) {
            me->buffer.clear();
            me->bufferPos = 0;
        }
        me->buffer.insert(me->buffer.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + len);
        return len;
    }

    void start() {
        cleanup();
        code = -1;
        headersDone = gotResponse = done = paused = false;
        result = CURLE_OK;
        responseHeaders.clear();
        buffer.clear();
        bufferPos = 0;
        {
            // Taken only after cleanup() has released the same lock, which is not recursive.
            std::lock_guard<std::mutex> lk(handleLock);
            multi = curl_multi_init();
            easy = curl_easy_init();
        }
        if (!multi || !easy) fail("Cannot create an HTTP transfer");
        curl_easy_setopt(easy, CURLOPT_URL, currentUrl.c_str());
        // Limits both the first URL and the targets of redirects followed by libcurl.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        {
            std::lock_guard<std::mutex> lk(caLock());
            if (!caFile().empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile().c_str());
        }
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (!options.proxyHost.empty()) {
            curl_easy_setopt(easy, CURLOPT_PROXY, options.proxyHost.c_str());
            curl_easy_setopt(easy, CURLOPT_PROXYPORT, static_cast<long>(options.proxyPort));
            curl_easy_setopt(easy, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
            std::string user, password;
            auto authenticator = ProxyAuthenticator::getDefault();
            if (authenticator && authenticator->getPasswordAuthentication(true, user, password)) {
                curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, user.c_str());
                curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, password.c_str());
            }
        }
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.followRedirects && !manualRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 20L);
        if (options.connectTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeoutMs));
        bool head = iequals(method, "HEAD");
        if (!options.readBody || head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        if (sendBody) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
            // libcurl does not copy the body, so options.body must stay unchanged during the
            // transfer. An empty vector may have a null data(), which libcurl would take as no
            // body given, hence the empty literal.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, options.body.empty() ? "" : reinterpret_cast<const char*>(options.body.data()));
        }
        // The method text goes out as given, whatever its case.
        if (method != "GET" && method != "HEAD" && method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (!headerList) {
            for (auto& h : options.headers) {
                // libcurl drops a header written as "Name:" with nothing after it; "Name;" sends
                // it with an empty value.
                std::string line = h.second.empty() ? h.first + ";" : h.first + ": " + h.second;
                headerList = curl_slist_append(headerList, line.c_str());
            }
            // Removes the Expect header, so an upload does not wait for a 100 response.
            headerList = curl_slist_append(headerList, "Expect:");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        curl_multi_add_handle(multi, easy);
        // Starts the idle clock, so a server that never answers runs into the read time-out too.
        lastActivity = std::chrono::steady_clock::now();
    }

    // The end of the transfer also sets headersDone, so connect() stops waiting when no response
    // came; gotResponse tells the two apart.
    void checkMessages() {
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg == CURLMSG_DONE) {
                done = true;
                result = m->data.result;
                headersDone = true;
            }
        }
    }

    // Drives the transfer until cond() holds or it ends; applies the read time-out.
    template <class Cond>
    void driveUntil(Cond cond) {
        while (!cond() && !done) {
            if (cancelled->load()) fail("Request cancelled");
            int running = 0;
            curl_multi_perform(multi, &running);
            checkMessages();
            if (cond() || done) break;
            // Waits at most 50 ms, so cancellation and time-outs are noticed soon even without
            // traffic.
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
            // While paused, silence is the reader's doing and does not count.
            if (options.readTimeoutMs > 0 && !paused) {
                auto idle = std::chrono::steady_clock::now() - lastActivity;
                if (idle > std::chrono::milliseconds(options.readTimeoutMs)) fail("Read timed out");
            }
        }
    }

    void throwIfFailed() {
        if (done && result != CURLE_OK && !(result == CURLE_WRITE_ERROR && cancelled->load())) {
            if (result == CURLE_OPERATION_TIMEDOUT) fail(std::string("Connect timed out: ") + curl_easy_strerror(result));
            fail(std::string(curl_easy_strerror(result)) + ": " + currentUrl);
        }
    }
};

// Checks scheme, headers and method before any network use, and throws on the first bad one.
HttpConnection::HttpConnection(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->cancelled = &cancelled_;
    std::string scheme = schemeOf(options.url);
    if (scheme != "http" && scheme != "https") fail("Unsupported or malformed URL: " + options.url);
    for (auto& h : options.headers)
        if (hasLineBreak(h.first) || hasLineBreak(h.second) || h.first.empty() ||
            h.first.find(':') != std::string::npos)
            fail("Illegal character in HTTP header: " + h.first);
    if (hasLineBreak(options.method) || options.method.find(' ') != std::string::npos || options.method.empty())
        fail("Illegal HTTP method: " + options.method);
    impl_->method = options.method;
    impl_->sendBody = options.hasBody;
    // Credentials must not reach another host: follow such redirects by hand.
    for (auto& h : options.headers)
        if (isCredentialHeader(h.first)) impl_->manualRedirects = true;
    impl_->currentUrl = options.url;
    impl_->options = std::move(options);
}

HttpConnection::~HttpConnection() = default;

void HttpConnection::setCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lk(caLock());
    caFile() = path;
}

// Runs one transfer per hop until a response is final. A second call returns at once because the
// easy handle exists.
void HttpConnection::connect() {
    Impl& m = *impl_;
    if (m.easy) return;
    for (;;) {
        m.start();
        m.driveUntil([&] { return m.headersDone; });
        // A transfer that failed after its response arrived (the line dropped with the
        // last bytes) still hands over what came: read() reports the failure after them.
        if (!m.gotResponse) m.throwIfFailed();
        if (!(m.manualRedirects && m.options.followRedirects && isRedirect(m.code))) break;
        std::string location;
        if (!header("Location", location) || m.redirects >= 20) break;
        std::string next = resolveUrl(m.currentUrl, location);
        UrlParts from, to;
        if (next.empty() || !parseUrl(m.currentUrl, from) || !parseUrl(next, to)) break;
        // Scheme and port must match as well, so a redirect from http to https on one host is
        // handed back.
        bool sameHost = iequals(from.host, to.host) && from.port == to.port && from.scheme == to.scheme;
        if (!sameHost || (to.scheme != "http" && to.scheme != "https")) break;  // hand back the redirect itself
        ++m.redirects;
        m.currentUrl = next;
        // 303 turns into a GET without a body, and so do 301 and 302 after a POST; 307 and 308
        // repeat the method and body.
        if (m.code == 303 || ((m.code == 301 || m.code == 302) && iequals(m.method, "POST"))) {
            m.method = "GET";
            m.sendBody = false;
        }
    }
    status_ = m.code;
}

// Gives -1 when the header is missing, negative or followed by other characters, as in "12a".
int64_t HttpConnection::contentLength() const {
    std::string v;
    if (!header("Content-Length", v)) return -1;
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    return end && *end == 0 && n >= 0 ? n : -1;
}

// With repeated headers the last value wins; value is untouched when none matches.
bool HttpConnection::header(const std::string& name, std::string& value) const {
    bool found = false;
    for (auto& h : impl_->responseHeaders)
        if (iequals(h.first, name)) {
            value = h.second;
            found = true;
        }
    return found;
}

// Groups by name, ignoring case, in order of first arrival: Set-Cookie a, then set-cookie b, give
// one Set-Cookie entry holding a and b.
std::vector<std::pair<std::string, std::vector<std::string>>> HttpConnection::headers() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (auto& h : impl_->responseHeaders) {
        auto it = std::find_if(out.begin(), out.end(), [&](auto& e) { return iequals(e.first, h.first); });
        if (it == out.end()) out.push_back({h.first, {h.second}});
        else it->second.push_back(h.second);
    }
    return out;
}

// Connects if needed, then returns what is buffered, up to len: with 10 bytes waiting, calls with
// len 4 give 4, 4 and 2. It waits only when the buffer is empty, and returns -1 at the end and 0
// when len is not positive.
int HttpConnection::read(uint8_t* buf, int len) {
    Impl& m = *impl_;
    if (!m.easy) connect();
    if (len <= 0) return 0;
    auto available = [&] { return m.buffer.size() - m.bufferPos; };
    if (available() == 0 && !m.done) {
        if (m.paused) {
            // Cleared before the call, because curl_easy_pause may run onBody at once, and that
            // may pause again.
            m.paused = false;
            m.lastActivity = std::chrono::steady_clock::now();
            curl_easy_pause(m.easy, CURLPAUSE_CONT);
        }
        m.driveUntil([&] { return available() > 0; });
    }
    if (available() == 0) {
        // Everything received is out by now, so a failed transfer is reported here instead of a
        // normal end.
        m.throwIfFailed();
        return -1;
    }
    size_t n = std::min(available(), static_cast<size_t>(len));
    std::memcpy(buf, m.buffer.data() + m.bufferPos, n);
    m.bufferPos += n;
    return static_cast<int>(n);
}

void HttpConnection::cancel() {
    // The flag is set before the wake-up; the other way round, the poll could return and find it
    // still false.
    cancelled_.store(true);
    // Wakes a waiting poll; the transfer's thread notices the flag.
    std::lock_guard<std::mutex> lk(impl_->handleLock);
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
}

namespace {
std::mutex& authenticatorLock() {
    static std::mutex* m = new std::mutex();
    return *m;
}
std::shared_ptr<const ProxyAuthenticator>& authenticatorSlot() {
    static auto* slot = new std::shared_ptr<const ProxyAuthenticator>();
    return *slot;
}
}  // namespace

void ProxyAuthenticator::setDefault(std::shared_ptr<const ProxyAuthenticator> authenticator) {
    std::lock_guard<std::mutex> lk(authenticatorLock());
    authenticatorSlot() = std::move(authenticator);
}

// Returns a shared owner, so an authenticator in use outlives a setDefault() from another thread.
std::shared_ptr<const ProxyAuthenticator> ProxyAuthenticator::getDefault() {
    std::lock_guard<std::mutex> lk(authenticatorLock());
    return authenticatorSlot();
}

}  // namespace platform::net
