#include "app/reporting/connection/Connection.h"

#include "app/reporting/environment/BeaconEnvironment.h"
#include "app/reporting/marshaller/JsonMarshaller.h"
#include "app/reporting/util/ReportLog.h"

#include <typeinfo>

namespace velmoria::reporting {

void sendLoggingFailures(Connection& connection, const EventPtr& event, const char* tag) {
    try {
        connection.send(event);
    } catch (const LockedDownException&) {
        ReportLog::debug(tag, "Dropping an Event due to lockdown: " + event->toString());
    } catch (const TooManyRequestsException&) {
        ReportLog::debug(tag, "Dropping an Event due to lockdown: " + event->toString());
    } catch (...) {
        ReportLog::error(tag, "An exception occurred while sending the event to Beacon.", std::current_exception());
    }
}

RandomEventSampler::RandomEventSampler(double sampleRate, Source random) : sampleRate_(sampleRate) {
    if (random) {
        random_ = std::move(random);
    } else {
        auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
        random_ = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
}

bool RandomEventSampler::shouldSendEvent(const Event&) {
    std::lock_guard g(lock_);
    double r = random_();
    return !(sampleRate_ < r);
}

bool LockdownManager::isLockedDown() {
    std::lock_guard g(lock_);
    return lockdownStartTime_ && clock_->millis() - *lockdownStartTime_ < lockdownTime_;
}

void LockdownManager::unlock() {
    std::lock_guard g(lock_);
    lockdownTime_ = 0;
    lockdownStartTime_.reset();
}

bool LockdownManager::lockdown(const ConnectionException& e) {
    std::lock_guard g(lock_);
    if (lockdownStartTime_ && clock_->millis() - *lockdownStartTime_ < lockdownTime_) return false;
    std::optional<int64_t> recommended = e.getRecommendedLockdownTime();
    if (recommended && *recommended > 0)
        lockdownTime_ = *recommended;
    else if (lockdownTime_ != 0)
        lockdownTime_ = lockdownTime_ > maxLockdownTime_ / 2 ? maxLockdownTime_ : lockdownTime_ * 2;
    else
        lockdownTime_ = baseLockdownTime_;
    lockdownTime_ = std::min(maxLockdownTime_, lockdownTime_);
    lockdownStartTime_ = clock_->millis();
    return true;
}

void LockdownManager::setBaseLockdownTime(int64_t t) {
    std::lock_guard g(lock_);
    baseLockdownTime_ = t;
}

void LockdownManager::setMaxLockdownTime(int64_t t) {
    std::lock_guard g(lock_);
    maxLockdownTime_ = t;
}

int64_t LockdownManager::lockdownTime() {
    std::lock_guard g(lock_);
    return lockdownTime_;
}

AbstractConnection::AbstractConnection(const Opt& publicKey, const Opt& secretKey, std::shared_ptr<Clock> clock)
    : lockdown_(std::move(clock)) {
    authHeader_ = std::string("Beacon beacon_version=") + BEACON_PROTOCOL_VERSION +
                  ",beacon_client=" + BeaconEnvironment::getBeaconName() + ",beacon_key=" + publicKey.value_or("");
    if (secretKey && !secretKey->empty()) authHeader_ += ",beacon_secret=" + *secretKey;
}

void AbstractConnection::addEventSendCallback(CallbackPtr callback) {
    if (!callback) return;
    std::lock_guard g(callbackLock_);
    for (const auto& c : callbacks_)
        if (c == callback) return;
    callbacks_.push_back(std::move(callback));
}

void AbstractConnection::send(const EventPtr& event) {
    const char* tag = "AbstractConnection";
    if (lockdown_.isLockedDown()) throw LockedDownException();
    std::vector<CallbackPtr> callbacks;
    {
        std::lock_guard g(callbackLock_);
        callbacks = callbacks_;
    }
    try {
        doSend(event);
    } catch (const ConnectionException& e) {
        std::exception_ptr failure = std::current_exception();
        for (const auto& c : callbacks) {
            const auto& callback = *c;
            try {
                c->onFailure(event, failure);
            } catch (...) {
                ReportLog::warn(tag, std::string("An exception occurred while running an EventSendCallback.onFailure: ") +
                                         typeid(callback).name(), std::current_exception());
            }
        }
        if (lockdown_.lockdown(e))
            ReportLog::warn(std::string(tag) + ".lockdown",
                            "Initiated a temporary lockdown because of exception: " + e.getMessage().toUtf8());
        throw;
    }
    lockdown_.unlock();
    for (const auto& c : callbacks) {
        const auto& callback = *c;
        try {
            c->onSuccess(event);
        } catch (...) {
            ReportLog::warn(tag, std::string("An exception occurred while running an EventSendCallback.onSuccess: ") +
                                     typeid(callback).name(), std::current_exception());
        }
    }
}

void OutputStreamConnection::doSend(const EventPtr& event) {
    std::lock_guard g(lock_);
    std::string body = "Beacon event:\n";
    if (marshaller_) marshaller_->marshall(*event, body);
    body += "\n";
    out_.write(body.data(), static_cast<std::streamsize>(body.size()));
    out_.flush();
    if (!out_) throw ConnectionException("Couldn't sent the event properly", nullptr);
}

void OutputStreamConnection::close() {
    std::lock_guard g(lock_);
    out_.flush();
}

}  // namespace velmoria::reporting
