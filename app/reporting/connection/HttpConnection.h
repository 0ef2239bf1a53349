#pragma once
// Posts events to the store end point of the error-tracking service. Only a 2xx
// answer is a delivery; 403 is a silent drop (counted as delivered); 3xx, 408, 429
// and 5xx may succeed later; other 4xx are refusals. Redirects are not followed.

#include "app/reporting/connection/Connection.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace platform::net {
class HttpConnection;
}

namespace velmoria::reporting {

class Marshaller;

struct Proxy {
    std::string host;
    int32_t port = 80;
};

class HttpConnection final : public AbstractConnection {
public:
    static constexpr int32_t HTTP_TOO_MANY_REQUESTS = 429;
    static constexpr int32_t DEFAULT_CONNECTION_TIMEOUT = 1000;
    static constexpr int32_t DEFAULT_READ_TIMEOUT = 5000;
    static constexpr const char* USER_AGENT = "User-Agent";
    static constexpr const char* BEACON_AUTH = "X-Beacon-Auth";
    // The most of an error answer's body that is read.
    static constexpr size_t MAX_ERROR_BODY = 4096;

    HttpConnection(std::string beaconUrl, const Opt& publicKey, const Opt& secretKey, std::optional<Proxy> proxy,
                   std::shared_ptr<EventSampler> sampler, std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
    ~HttpConnection() override;
    // "<base uri>api/<project>/store/"; ruv::ArgumentError "Couldn't build a valid URL from
    // the Beacon API." when that is no http(s) URL with a host.
    static std::string getBeaconApiUrl(const std::string& baseUri, const std::string& projectId);
    // Plain http is accepted for 127.0.0.1 only (local tests); everything else needs https.
    static bool isAcceptedUrl(const std::string& url);
    // Parses a Retry-After value in seconds into milliseconds (saturating); nothing for
    // a value that is no number, not finite or not positive.
    static std::optional<int64_t> parseRetryAfter(const std::string& value);

    void setTimeout(int32_t ms) { setConnectionTimeout(ms); }
    void setConnectionTimeout(int32_t ms) { connectionTimeout_ = ms; }
    void setReadTimeout(int32_t ms) { readTimeout_ = ms; }
    void setMarshaller(std::shared_ptr<Marshaller> m) { marshaller_ = std::move(m); }
    // Aborts every request in flight (they fail as transport failures).
    void cancelAll();
    void close() override { cancelAll(); }

protected:
    void doSend(const EventPtr& event) override;

private:
    std::string beaconUrl_;
    std::optional<Proxy> proxy_;
    std::shared_ptr<EventSampler> sampler_;
    std::shared_ptr<Marshaller> marshaller_;
    std::atomic<int32_t> connectionTimeout_{DEFAULT_CONNECTION_TIMEOUT};
    std::atomic<int32_t> readTimeout_{DEFAULT_READ_TIMEOUT};
    std::mutex inFlightLock_;
    std::set<platform::net::HttpConnection*> inFlight_;
};

}  // namespace velmoria::reporting
