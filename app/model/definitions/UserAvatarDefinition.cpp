/*
 * Defines the picture rows and turns a profile's avatar text into an atlas path. The text is
 * parsed to a number and the rows are scanned for it; when either step fails, the miss is logged
 * and the path of FALLBACK_VARIANT is returned. The custom photo check uses the same parse, so
 * both agree on which texts mean 999. The list of selectable pictures follows its own order field,
 * not the numbers.
 */
#include "app/model/definitions/UserAvatarDefinition.h"

#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace velmoria::model::definitions {

using ruv::String;
using AvatarDefinition = UserAvatarDefinition;

// The fourth argument is the position among selectable pictures: AVATAR_2 has 1 and comes first,
// AVATAR_14 has 15 and comes last. This row is not selectable, so its 14 leaves a harmless gap.
const AvatarDefinition AvatarDefinition::AVATAR_0{u"AVATAR_0", 0, u"avatar/0", 14, false};
const AvatarDefinition AvatarDefinition::AVATAR_1{u"AVATAR_1", 1, u"avatar/1", 10, true};
const AvatarDefinition AvatarDefinition::AVATAR_2{u"AVATAR_2", 2, u"avatar/2", 1, true};
const AvatarDefinition AvatarDefinition::AVATAR_3{u"AVATAR_3", 3, u"avatar/3", 11, true};
const AvatarDefinition AvatarDefinition::AVATAR_4{u"AVATAR_4", 4, u"avatar/4", 12, true};
const AvatarDefinition AvatarDefinition::AVATAR_5{u"AVATAR_5", 5, u"avatar/5", 13, true};
const AvatarDefinition AvatarDefinition::AVATAR_6{u"AVATAR_6", 6, u"avatar/6", 2, true};
const AvatarDefinition AvatarDefinition::AVATAR_7{u"AVATAR_7", 7, u"avatar/7", 3, true};
const AvatarDefinition AvatarDefinition::AVATAR_8{u"AVATAR_8", 8, u"avatar/8", 4, true};
const AvatarDefinition AvatarDefinition::AVATAR_9{u"AVATAR_9", 9, u"avatar/9", 5, true};
const AvatarDefinition AvatarDefinition::AVATAR_10{u"AVATAR_10", 10, u"avatar/10", 6, true};
const AvatarDefinition AvatarDefinition::AVATAR_11{u"AVATAR_11", 11, u"avatar/11", 7, true};
const AvatarDefinition AvatarDefinition::AVATAR_12{u"AVATAR_12", 12, u"avatar/12", 8, true};
const AvatarDefinition AvatarDefinition::AVATAR_13{u"AVATAR_13", 13, u"avatar/13", 9, true};
const AvatarDefinition AvatarDefinition::AVATAR_14{u"AVATAR_14", 14, u"avatar/14", 15, true};
const AvatarDefinition AvatarDefinition::CUSTOM_AVATAR{u"CUSTOM_AVATAR", 999, u"avatar/custom_avatar", 0, false};
const AvatarDefinition& AvatarDefinition::FALLBACK_VARIANT = AvatarDefinition::AVATAR_0;

namespace {
std::optional<int32_t> avatarNumberOf(const String& text) {
    if (text.isNull()) return std::nullopt;
    auto n = ruv::num::tryParseLong(std::u16string_view(text.data(), static_cast<size_t>(text.length())));
    // The value is checked before narrowing; without this, 4294967297 would be cut to 1 and show
    // the picture of AVATAR_1.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*n);
}
}  // namespace

String AvatarDefinition::getAvatar(int32_t number) {
    for (const AvatarDefinition* row : values())
        if (row->number() == number) return row->avatarPath_;
    shell::Log::info(ruv::Class::of<AvatarDefinition>(), String(u"Couldn't find avatar with id: ") + ruv::num::toString(number) +
                                              u". Using Fallback avatar instead!");
    return FALLBACK_VARIANT.avatarPath_;
}

String AvatarDefinition::getAvatar(const String& avatar) {
    auto n = avatarNumberOf(avatar);
    if (!n) {
        shell::Log::info(ruv::Class::of<AvatarDefinition>(), String(u"Couldn't find avatar with id: ") + avatar +
                                                  u". Using Fallback avatar instead!");
        return FALLBACK_VARIANT.avatarPath_;
    }
    // Text "7" ends at avatar/7, while "20" parses but matches no row, so the number overload logs
    // it and falls back.
    return getAvatar(*n);
}

bool AvatarDefinition::isUserUsingCustomAvatar(const User& user) {
    auto n = avatarNumberOf(user.getAvatar());
    // Text that is null or no number gives false, because n is tested before it is read.
    return n && *n == CUSTOM_AVATAR.number();
}

std::vector<const AvatarDefinition*> AvatarDefinition::getSelectableAvatarDefinitionsInOrder() {
    std::vector<const AvatarDefinition*> out;
    for (const AvatarDefinition* row : values())
        if (row->selectable_) out.push_back(row);
    // Rows sharing an order value would keep their sequence from values(), so the result stays
    // predictable if a duplicate is added.
    std::stable_sort(out.begin(), out.end(), [](const AvatarDefinition* a, const AvatarDefinition* b) { return a->order_ < b->order_; });
    return out;
}

}  // namespace velmoria::model::definitions
