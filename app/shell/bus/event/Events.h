#pragma once
// The product events of the bus's event package: plain messages, immutable after
// construction, each an ApplicationBus::ApplicationEvent.

#include "app/model/User.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/shell/bus/event/SynchronizationType.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Enum.h"

#include <cstdint>
#include <optional>

namespace velmoria::shell::bus::event {

using UserList = ruv::utils::Array<ruv::Ref<model::User>>;

class DeleteUserSynchronizationEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    explicit DeleteUserSynchronizationEvent(ruv::Ref<model::User> user) : user_(std::move(user)) {}
    const ruv::Ref<model::User>& getUser() const noexcept { return user_; }

private:
    const ruv::Ref<model::User> user_;
};

class DownloadUserSynchronizationEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    explicit DownloadUserSynchronizationEvent(ruv::Ref<model::User> user) : user_(std::move(user)) {}
    const ruv::Ref<model::User>& getUser() const noexcept { return user_; }

private:
    const ruv::Ref<model::User> user_;
};

// The request number is echoed by the dimmer's answers, so that a requester reacts
// only to the answers to its own requests; 0 is a request that wants no such match.
class DimmerControlEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    explicit DimmerControlEvent(bool dim, int64_t requestId = 0) : dim_(dim), requestId_(requestId) {}
    bool isDim() const noexcept { return dim_; }
    int64_t getRequestId() const noexcept { return requestId_; }

private:
    const bool dim_;
    const int64_t requestId_;
};

// The menu is named by its class; the action is a row of the menu framework's own
// action enumeration, which lives above the shell.
class MenuControlEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    MenuControlEvent(const ruv::Class* menu, const ruv::EnumBase* menuAction, bool animated)
        : menu_(menu), menuAction_(menuAction), animated_(animated) {}
    const ruv::Class* getMenu() const noexcept { return menu_; }
    const ruv::EnumBase* getMenuAction() const noexcept { return menuAction_; }
    bool isAnimated() const noexcept { return animated_; }

private:
    const ruv::Class* const menu_;
    const ruv::EnumBase* const menuAction_;
    const bool animated_;
};

class QRCodeActiveEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    explicit QRCodeActiveEvent(bool active) : active_(active) {}
    bool isActive() const noexcept { return active_; }

private:
    const bool active_;
};

class StartFullSynchronizationEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    // The list is kept as given.
    explicit StartFullSynchronizationEvent(ruv::Ref<UserList> users) : users_(std::move(users)) {}
    // A new list holding exactly this user.
    explicit StartFullSynchronizationEvent(const ruv::Ref<model::User>& user) : users_(ruv::make<UserList>()) {
        users_->add(user);
    }
    const ruv::Ref<UserList>& getUsers() const noexcept { return users_; }
    const SynchronizationType& getType() const noexcept { return SynchronizationType::FULL; }

private:
    ruv::Ref<UserList> users_;
};

class StartIncrementalSynchronizationEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    explicit StartIncrementalSynchronizationEvent(int64_t userId) : userId_(userId) {}
    int64_t getUserId() const noexcept { return userId_; }
    const SynchronizationType& getType() const noexcept { return SynchronizationType::INCREMENT; }

private:
    const int64_t userId_;
};

class SubMenuControlEvent : public ruv::Object, public ApplicationBus::ApplicationEvent {
public:
    // Whether the menu's sub-menu should be open afterwards: OPEN answers true and
    // CLOSE false whatever the state; TOGGLE the opposite of the current state.
    class SubMenuAction : public ruv::Enum<SubMenuAction> {
    public:
        static const SubMenuAction OPEN, CLOSE, TOGGLE;
        bool isOpen(bool openNow) const noexcept { return fixed_ ? *fixed_ : !openNow; }

    private:
        SubMenuAction(const char16_t* name, std::optional<bool> fixed) : Enum(name), fixed_(fixed) {}
        std::optional<bool> fixed_;
    };

    // The item is the menu framework's item object.
    SubMenuControlEvent(const ruv::Class* menu, ruv::Ref<ruv::Object> menuItem, const SubMenuAction& action)
        : menu_(menu), menuItem_(std::move(menuItem)), subMenuAction_(&action) {}
    const ruv::Class* getMenu() const noexcept { return menu_; }
    const ruv::Ref<ruv::Object>& getMenuItem() const noexcept { return menuItem_; }
    const SubMenuAction& getSubMenuAction() const noexcept { return *subMenuAction_; }

private:
    const ruv::Class* const menu_;
    const ruv::Ref<ruv::Object> menuItem_;
    const SubMenuAction* const subMenuAction_;
};
inline const SubMenuControlEvent::SubMenuAction SubMenuControlEvent::SubMenuAction::OPEN{u"OPEN", true};
inline const SubMenuControlEvent::SubMenuAction SubMenuControlEvent::SubMenuAction::CLOSE{u"CLOSE", false};
inline const SubMenuControlEvent::SubMenuAction SubMenuControlEvent::SubMenuAction::TOGGLE{u"TOGGLE", std::nullopt};

}  // namespace velmoria::shell::bus::event
