#include "app/reporting/connection/HttpConnection.h"

#include "app/reporting/dsn/Dsn.h"
#include "app/reporting/environment/BeaconEnvironment.h"
#include "app/reporting/marshaller/JsonMarshaller.h"
#include "app/reporting/util/ReportLog.h"
#include "engine/utils/lang/Numbers.h"
#include "platform/net/Http.h"

#include <charconv>
#include <cmath>

namespace velmoria::reporting {

namespace {
const char* TAG = "HttpConnection";
}

HttpConnection::HttpConnection(std::string beaconUrl, const Opt& publicKey, const Opt& secretKey,
                               std::optional<Proxy> proxy, std::shared_ptr<EventSampler> sampler,
                               std::shared_ptr<Clock> clock)
    : AbstractConnection(publicKey, secretKey, std::move(clock)), beaconUrl_(std::move(beaconUrl)),
      proxy_(std::move(proxy)), sampler_(std::move(sampler)) {}

HttpConnection::~HttpConnection() = default;

std::string HttpConnection::getBeaconApiUrl(const std::string& baseUri, const std::string& projectId) {
    std::string url = baseUri + "api/" + projectId + "/store/";
    try {
        Uri u = Uri::parse(url);
        std::string scheme = Util::toLower(u.scheme.value_or(""));
        if ((scheme != "http" && scheme != "https") || !u.host) throw ruv::ArgumentError(ruv::String(u"not an URL"));
    } catch (const ruv::ArgumentError&) {
        throw ruv::ArgumentError(ruv::String(u"Couldn't build a valid URL from the Beacon API."), std::current_exception());
    }
    return url;
}

bool HttpConnection::isAcceptedUrl(const std::string& url) {
    try {
        Uri u = Uri::parse(url);
        std::string scheme = Util::toLower(u.scheme.value_or(""));
        if (scheme == "https") return true;
        return scheme == "http" && u.host == std::string("127.0.0.1");
    } catch (const ruv::ArgumentError&) {
        return false;
    }
}

std::optional<int64_t> HttpConnection::parseRetryAfter(const std::string& raw) {
    std::string value = Util::trim(raw);
    double seconds = 0;
    auto r = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size()) return std::nullopt;
    if (!std::isfinite(seconds) || seconds <= 0) return std::nullopt;
    return ruv::num::d2l(seconds * 1000.0);
}

void HttpConnection::cancelAll() {
    std::lock_guard g(inFlightLock_);
    for (auto* c : inFlight_) c->cancel();
}

void HttpConnection::doSend(const EventPtr& event) {
    if (sampler_ && !sampler_->shouldSendEvent(*event)) return;
    if (!isAcceptedUrl(beaconUrl_))
        throw ruv::StateError(ruv::String(u"Couldn't set up a connection to the Beacon server."));
    platform::net::HttpOptions options;
    options.method = "POST";
    options.url = beaconUrl_;
    options.hasBody = true;
    options.followRedirects = false;
    options.connectTimeoutMs = connectionTimeout_.load();
    options.readTimeoutMs = readTimeout_.load();
    if (proxy_) {
        options.proxyHost = proxy_->host;
        options.proxyPort = proxy_->port;
    }
    options.headers.emplace_back(USER_AGENT, BeaconEnvironment::getBeaconName());
    options.headers.emplace_back(BEACON_AUTH, getAuthHeader());
    if (marshaller_) {
        options.headers.emplace_back("Content-Type", marshaller_->getContentType());
        if (Opt encoding = marshaller_->getContentEncoding()) options.headers.emplace_back("Content-Encoding", *encoding);
        std::string body;
        marshaller_->marshall(*event, body);
        options.body.assign(body.begin(), body.end());
    }
    std::unique_ptr<platform::net::HttpConnection> request;
    try {
        request = std::make_unique<platform::net::HttpConnection>(std::move(options));
    } catch (...) {
        throw ruv::StateError(ruv::String(u"Couldn't set up a connection to the Beacon server."), std::current_exception());
    }
    {
        std::lock_guard g(inFlightLock_);
        inFlight_.insert(request.get());
    }
    struct Release {
        HttpConnection* self;
        platform::net::HttpConnection* request;
        ~Release() {
            std::lock_guard g(self->inFlightLock_);
            self->inFlight_.erase(request);
        }
    } release{this, request.get()};

    std::exception_ptr transportError;
    std::optional<int32_t> status;
    try {
        request->connect();
        status = request->statusCode();
    } catch (...) {
        transportError = std::current_exception();
    }
    if (status && *status >= 200 && *status < 300) return;

    std::optional<int64_t> recommended;
    std::string retryAfter;
    if (status && request->header("Retry-After", retryAfter)) recommended = parseRetryAfter(retryAfter);
    if (status && *status == 403) {
        ReportLog::debug(TAG, "Event '" + event->getId().toString() + "' was rejected by the Beacon server due to a filter.");
        return;
    }
    if (status && *status == HTTP_TOO_MANY_REQUESTS)
        throw TooManyRequestsException("Too many requests to Beacon: https://docs.beacon.invalid/quotas", transportError,
                                       recommended, status);
    std::string message;
    if (status) {
        // At most MAX_ERROR_BODY bytes, lines joined by "\n".
        std::string body;
        try {
            uint8_t buf[1024];
            while (body.size() < MAX_ERROR_BODY) {
                int want = static_cast<int>(std::min<size_t>(sizeof buf, MAX_ERROR_BODY - body.size()));
                int n = request->read(buf, want);
                if (n < 0) break;
                body.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
            }
        } catch (...) {
            ReportLog::error(TAG, "Exception while reading the error message from the connection.", std::current_exception());
        }
        std::vector<std::string> lines = Util::splitLines(body);
        for (size_t i = 0; i < lines.size(); ++i) message += (i ? "\n" : "") + lines[i];
        message = Util::sanitizeUtf8(message);
    }
    if (message.empty()) message = "An exception occurred while submitting the event to the Beacon server.";
    throw ConnectionException(message, transportError, recommended, status);
}

}  // namespace velmoria::reporting
