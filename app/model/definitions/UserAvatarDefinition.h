#pragma once
// The profile pictures: fifteen drawn avatars of the application atlas and the photo
// taken with the camera (999). A profile stores the decimal text of a row's number.

#include "app/model/User.h"
#include "app/model/definitions/INumberedDefinition.h"

#include <vector>

namespace velmoria::model::definitions {

class UserAvatarDefinition : public NumberedEnum<UserAvatarDefinition> {
public:
    static const UserAvatarDefinition AVATAR_0, AVATAR_1, AVATAR_2, AVATAR_3, AVATAR_4, AVATAR_5, AVATAR_6, AVATAR_7,
        AVATAR_8, AVATAR_9, AVATAR_10, AVATAR_11, AVATAR_12, AVATAR_13, AVATAR_14, CUSTOM_AVATAR;
    static const UserAvatarDefinition& FALLBACK_VARIANT;

    const ruv::String& getAvatarPath() const noexcept { return avatarPath_; }
    int32_t getOrder() const noexcept { return order_; }
    bool isSelectable() const noexcept { return selectable_; }

    // The region of the first row with that number; the fallback's (logged) for none.
    static ruv::String getAvatar(int32_t number);
    // getAvatar of the text's decimal value; a text that is no number counts as none.
    static ruv::String getAvatar(const ruv::String& avatar);
    static bool isUserUsingCustomAvatar(const User& user);
    static std::vector<const UserAvatarDefinition*> getSelectableAvatarDefinitionsInOrder();

private:
    UserAvatarDefinition(const char16_t* name, int32_t number, const char16_t* path, int32_t order, bool selectable)
        : NumberedEnum(name, number), avatarPath_(path), order_(order), selectable_(selectable) {}
    ruv::String avatarPath_;
    int32_t order_;
    bool selectable_;
};

}  // namespace velmoria::model::definitions
