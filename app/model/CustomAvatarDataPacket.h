#pragma once
// The photo avatar as it travels to and from the server.

#include "engine/utils/ByteArray.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <optional>

namespace velmoria::model {

class CustomAvatarDataPacket : public ruv::Object {
public:
    CustomAvatarDataPacket() = default;
    CustomAvatarDataPacket(ruv::Ref<ruv::utils::ByteArray> avatarData, std::optional<int64_t> syncAt)
        : avatarData(std::move(avatarData)), syncAt(syncAt) {}

    const ruv::Ref<ruv::utils::ByteArray>& getAvatarData() const noexcept { return avatarData; }
    void setAvatarData(ruv::Ref<ruv::utils::ByteArray> v) { avatarData = std::move(v); }
    std::optional<int64_t> getSyncAt() const noexcept { return syncAt; }
    void setSyncAt(std::optional<int64_t> v) noexcept { syncAt = v; }
    bool hasAvatarData() const noexcept { return !avatarData.isNull(); }
    bool hasSyncAt() const noexcept { return syncAt.has_value(); }

    // Null: absent. On the wire each byte is a number from -128 to 127.
    ruv::Ref<ruv::utils::ByteArray> avatarData;
    std::optional<int64_t> syncAt;
};

}  // namespace velmoria::model
