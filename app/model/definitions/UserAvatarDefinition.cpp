#include "app/model/definitions/UserAvatarDefinition.h"

#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace velmoria::model::definitions {

using ruv::String;
using D = UserAvatarDefinition;

const D D::AVATAR_0{u"AVATAR_0", 0, u"avatar/0", 14, false};
const D D::AVATAR_1{u"AVATAR_1", 1, u"avatar/1", 10, true};
const D D::AVATAR_2{u"AVATAR_2", 2, u"avatar/2", 1, true};
const D D::AVATAR_3{u"AVATAR_3", 3, u"avatar/3", 11, true};
const D D::AVATAR_4{u"AVATAR_4", 4, u"avatar/4", 12, true};
const D D::AVATAR_5{u"AVATAR_5", 5, u"avatar/5", 13, true};
const D D::AVATAR_6{u"AVATAR_6", 6, u"avatar/6", 2, true};
const D D::AVATAR_7{u"AVATAR_7", 7, u"avatar/7", 3, true};
const D D::AVATAR_8{u"AVATAR_8", 8, u"avatar/8", 4, true};
const D D::AVATAR_9{u"AVATAR_9", 9, u"avatar/9", 5, true};
const D D::AVATAR_10{u"AVATAR_10", 10, u"avatar/10", 6, true};
const D D::AVATAR_11{u"AVATAR_11", 11, u"avatar/11", 7, true};
const D D::AVATAR_12{u"AVATAR_12", 12, u"avatar/12", 8, true};
const D D::AVATAR_13{u"AVATAR_13", 13, u"avatar/13", 9, true};
const D D::AVATAR_14{u"AVATAR_14", 14, u"avatar/14", 15, true};
const D D::CUSTOM_AVATAR{u"CUSTOM_AVATAR", 999, u"avatar/custom_avatar", 0, false};
const D& D::FALLBACK_VARIANT = D::AVATAR_0;

namespace {
std::optional<int32_t> numberOf(const String& text) {
    if (text.isNull()) return std::nullopt;
    auto n = ruv::num::tryParseLong(std::u16string_view(text.data(), static_cast<size_t>(text.length())));
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*n);
}
}  // namespace

String D::getAvatar(int32_t number) {
    for (const D* row : values())
        if (row->number() == number) return row->avatarPath_;
    shell::Log::info(ruv::Class::of<D>(), String(u"Couldn't find avatar with id: ") + ruv::num::toString(number) +
                                              u". Using Fallback avatar instead!");
    return FALLBACK_VARIANT.avatarPath_;
}

String D::getAvatar(const String& avatar) {
    auto n = numberOf(avatar);
    if (!n) {
        shell::Log::info(ruv::Class::of<D>(), String(u"Couldn't find avatar with id: ") + avatar +
                                                  u". Using Fallback avatar instead!");
        return FALLBACK_VARIANT.avatarPath_;
    }
    return getAvatar(*n);
}

bool D::isUserUsingCustomAvatar(const User& user) {
    auto n = numberOf(user.getAvatar());
    return n && *n == CUSTOM_AVATAR.number();
}

std::vector<const D*> D::getSelectableAvatarDefinitionsInOrder() {
    std::vector<const D*> out;
    for (const D* row : values())
        if (row->selectable_) out.push_back(row);
    std::stable_sort(out.begin(), out.end(), [](const D* a, const D* b) { return a->order_ < b->order_; });
    return out;
}

}  // namespace velmoria::model::definitions
