#include "app/shell/bus/Publication.h"

#include "app/shell/bus/Subscription.h"

#include "engine/utils/lang/Thread.h"

#include <typeinfo>

namespace velmoria::shell::bus {

using ruv::Object;
using ruv::Ref;
using ruv::String;

const std::shared_ptr<void>& BusRuntime::get(const String& key) const {
    auto it = properties_.find(key.toU16());
    if (it == properties_.end())
        throw MissingPropertyException(u"The property " + key + u" is not available in this runtime");
    return it->second;
}

std::vector<String> BusRuntime::getKeys() const {
    std::vector<String> keys;
    for (const auto& [k, v] : properties_) keys.emplace_back(k);
    return keys;
}

BusRuntime& BusRuntime::add(const String& key, std::shared_ptr<void> value) {
    properties_[key.toU16()] = std::move(value);
    return *this;
}

bool BusRuntime::contains(const String& key) const { return properties_.count(key.toU16()) != 0; }

PublicationError::PublicationError(std::exception_ptr cause, String message, const MethodInfo* handler,
                                   Ref<Object> listener, Ref<Object> publishedObject)
    : cause_(std::move(cause)),
      message_(std::move(message)),
      handler_(handler),
      listener_(std::move(listener)),
      publishedObject_(std::move(publishedObject)) {}

PublicationError::PublicationError(std::exception_ptr cause, String message, const MessagePublication* publication)
    : cause_(std::move(cause)), message_(std::move(message)) {
    if (publication) publishedObject_ = publication->getMessage();
}

namespace {
String describeValue(const std::exception_ptr& e) {
    if (!e) return u"null";
    try {
        std::rethrow_exception(e);
    } catch (const ruv::Throwable& t) {
        String m = t.getMessage();
        return m.isNull() ? t.getClassName() : t.getClassName() + u": " + m;
    } catch (const std::exception& x) {
        return String(x.what());
    } catch (...) {
        return u"unknown error";
    }
}
String describeValue(const Ref<Object>& o) { return o ? o->toString() : String(u"null"); }
}  // namespace

String PublicationError::toString() const {
    const String nl = u"\n";
    String handler = handler_ ? handler_->declaringClass->getName() + u"." + handler_->name : String(u"null");
    return u"PublicationError{" + nl + u"\tcause=" + describeValue(cause_) + nl + u"\tmessage='" +
           (message_.isNull() ? String(u"null") : message_) + u"'" + nl + u"\thandler=" + handler + nl +
           u"\tlistener=" + describeValue(listener_) + nl + u"\tpublishedObject=" + describeValue(publishedObject_) + u"}";
}

namespace {
class FunctionErrorHandler final : public IPublicationErrorHandler {
public:
    explicit FunctionErrorHandler(std::function<void(const PublicationError&)> fn) : fn_(std::move(fn)) {}
    void handleError(const PublicationError& error) override { fn_(error); }

private:
    std::function<void(const PublicationError&)> fn_;
};
}  // namespace

Ref<IPublicationErrorHandler> errorHandlerOf(std::function<void(const PublicationError&)> fn) {
    return ruv::make<FunctionErrorHandler>(std::move(fn));
}

void ErrorHandlerList::add(const Ref<IPublicationErrorHandler>& handler) {
    std::lock_guard lock(lock_);
    auto next = std::make_shared<std::vector<Ref<IPublicationErrorHandler>>>(*handlers_.load());
    next->push_back(handler);
    handlers_.store(std::move(next), std::memory_order_release);
}

void ErrorHandlerList::report(const PublicationError& error) const {
    Snapshot handlers = snapshot();
    for (const auto& h : *handlers) {
        // An error handler that fails must not take the dispatcher down or hide the others.
        try {
            h->handleError(error);
        } catch (...) {
            ruv::Thread::reportUncaught(std::current_exception());
        }
    }
}

Ref<MessagePublication> MessagePublication::Factory::createPublication(BusRuntime& runtime,
                                                                       std::vector<Ref<Subscription>> subscriptions,
                                                                       Ref<Object> message) {
    return ruv::make<MessagePublication>(runtime, std::move(subscriptions), std::move(message));
}

MessagePublication::MessagePublication(BusRuntime& runtime, std::vector<Ref<Subscription>> subscriptions,
                                       Ref<Object> message)
    : message_(std::move(message)), runtime_(runtime), subscriptions_(std::move(subscriptions)) {}

MessagePublication::~MessagePublication() = default;

void MessagePublication::add(const Ref<Subscription>& subscription) { subscriptions_.push_back(subscription); }

void MessagePublication::execute() {
    state_.store(State::Running, std::memory_order_release);
    for (const auto& s : subscriptions_) s->publish(*this, message_);
    state_.store(State::Finished, std::memory_order_release);
    if (isDelivered()) return;
    if (isFilteredEvent()) {
        runtime_.getProvider()->publish(ruv::make<DeadMessage>(message_));
    } else if (!isDeadEvent()) {
        runtime_.getProvider()->publish(ruv::make<FilteredMessage>(message_));
    }
}

MessagePublication& MessagePublication::markScheduled() noexcept {
    State expected = State::Initial;
    state_.compare_exchange_strong(expected, State::Scheduled, std::memory_order_acq_rel);
    return *this;
}

bool MessagePublication::isDeadEvent() const {
    if (!message_) return false;
    const Object& m = *message_;
    return typeid(m) == typeid(DeadMessage);
}
bool MessagePublication::isFilteredEvent() const {
    if (!message_) return false;
    const Object& m = *message_;
    return typeid(m) == typeid(FilteredMessage);
}

}  // namespace velmoria::shell::bus
