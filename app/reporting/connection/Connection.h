#pragma once
// What delivers a built event, and the base that adds the authentication header,
// success and failure callbacks and a temporary lockdown after failures.

#include "app/reporting/event/Event.h"
#include "app/reporting/time/Clock.h"

#include "engine/utils/lang/Throwable.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

namespace velmoria::reporting {

class Marshaller;

class ConnectionException : public ruv::RuntimeError {
public:
    ConnectionException() = default;
    ConnectionException(const std::string& message, std::exception_ptr cause,
                        std::optional<int64_t> recommendedLockdownTime = std::nullopt,
                        std::optional<int32_t> responseCode = std::nullopt)
        : RuntimeError(ruv::String::fromUtf8(message), cause), recommendedLockdownTime_(recommendedLockdownTime),
          responseCode_(responseCode) {}
    std::optional<int64_t> getRecommendedLockdownTime() const { return recommendedLockdownTime_; }
    std::optional<int32_t> getResponseCode() const { return responseCode_; }
    // Answered with a status that a retry would meet again (4xx but 408 and 429).
    bool isRefusal() const {
        return responseCode_ && *responseCode_ >= 400 && *responseCode_ < 500 && *responseCode_ != 408 &&
               *responseCode_ != 429;
    }

private:
    std::optional<int64_t> recommendedLockdownTime_;
    std::optional<int32_t> responseCode_;
};

class TooManyRequestsException final : public ConnectionException {
public:
    TooManyRequestsException(const std::string& message, std::exception_ptr cause,
                             std::optional<int64_t> recommendedLockdownTime, std::optional<int32_t> responseCode)
        : ConnectionException(message, cause, recommendedLockdownTime, responseCode) {}
};

class LockedDownException final : public ruv::RuntimeError {
public:
    LockedDownException() = default;
};

// An event that cannot even be written: the buffer drops it.
class NotSerializableError : public ruv::RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

class EventSendCallback {
public:
    virtual ~EventSendCallback() = default;
    virtual void onFailure(const EventPtr& event, const std::exception_ptr& exception) = 0;
    virtual void onSuccess(const EventPtr& event) = 0;
};
using CallbackPtr = std::shared_ptr<EventSendCallback>;

class Connection {
public:
    virtual ~Connection() = default;
    virtual void send(const EventPtr& event) = 0;
    virtual void addEventSendCallback(CallbackPtr callback) = 0;
    virtual void close() = 0;
};
using ConnectionPtr = std::shared_ptr<Connection>;

// Sends through the connection; lockdown and quota refusals are logged at debug level,
// other failures as errors, none goes further.
void sendLoggingFailures(Connection& connection, const EventPtr& event, const char* tag);

class EventSampler {
public:
    virtual ~EventSampler() = default;
    virtual bool shouldSendEvent(const Event& event) = 0;
};

class RandomEventSampler final : public EventSampler {
public:
    using Source = std::function<double()>;
    explicit RandomEventSampler(double sampleRate, Source random = nullptr);
    bool shouldSendEvent(const Event& event) override;

private:
    double sampleRate_;
    std::mutex lock_;
    Source random_;
};

class LockdownManager {
public:
    static constexpr int64_t DEFAULT_BASE_LOCKDOWN_TIME = 1000;
    static constexpr int64_t DEFAULT_MAX_LOCKDOWN_TIME = 300000;
    explicit LockdownManager(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>()) : clock_(std::move(clock)) {}
    bool isLockedDown();
    void unlock();
    // A recommendation that is not positive is ignored (the doubling applies).
    bool lockdown(const ConnectionException& e);
    void setBaseLockdownTime(int64_t t);
    void setMaxLockdownTime(int64_t t);
    int64_t lockdownTime();

private:
    std::mutex lock_;
    std::shared_ptr<Clock> clock_;
    std::optional<int64_t> lockdownStartTime_;
    int64_t baseLockdownTime_ = DEFAULT_BASE_LOCKDOWN_TIME;
    int64_t lockdownTime_ = 0;
    int64_t maxLockdownTime_ = DEFAULT_MAX_LOCKDOWN_TIME;
};

class AbstractConnection : public Connection {
public:
    static constexpr const char* BEACON_PROTOCOL_VERSION = "6";
    AbstractConnection(const Opt& publicKey, const Opt& secretKey,
                       std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
    const std::string& getAuthHeader() const { return authHeader_; }
    void send(const EventPtr& event) final;
    void addEventSendCallback(CallbackPtr callback) override;
    LockdownManager& lockdownManager() { return lockdown_; }

protected:
    virtual void doSend(const EventPtr& event) = 0;

private:
    std::string authHeader_;
    std::mutex callbackLock_;
    std::vector<CallbackPtr> callbacks_;
    LockdownManager lockdown_;
};

class NoopConnection final : public AbstractConnection {
public:
    NoopConnection() : AbstractConnection(Opt(), Opt()) {}
    void close() override {}

protected:
    void doSend(const EventPtr&) override {}
};

class OutputStreamConnection final : public AbstractConnection {
public:
    explicit OutputStreamConnection(std::ostream& out) : AbstractConnection(Opt(), Opt()), out_(out) {}
    void setMarshaller(std::shared_ptr<Marshaller> m) { marshaller_ = std::move(m); }
    void close() override;

protected:
    void doSend(const EventPtr& event) override;

private:
    std::mutex lock_;
    std::ostream& out_;
    std::shared_ptr<Marshaller> marshaller_;
};

}  // namespace velmoria::reporting
