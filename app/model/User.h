/*
 * Holds a profile's own values together with optional lists of its games, screen visits and
 * difficulty choices. Plain values go through inline accessors, while construction, the list
 * setters and comparison are only declared here. The fields double as the wire format, so renaming
 * or reordering them changes what is exchanged.
 */
#pragma once
// A child's profile. The lists travel only in synchronisation bodies.

#include "app/model/definitions/GenderDefinition.h"
#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <optional>

namespace velmoria::model {

// Forward declarations are enough for naming the list types; code that reaches into an element
// must include that class's own header.
class Game;
class Screen;
class UserDifficultySettings;

class User : public ruv::Object {
public:
    using GameList = ruv::utils::Array<ruv::Ref<Game>>;
    using ScreenList = ruv::utils::Array<ruv::Ref<Screen>>;
    using DifficultySettingsList = ruv::utils::Array<ruv::Ref<UserDifficultySettings>>;

    User();
    // Parameters don't follow the field order: name, avatar and signature are all strings, and the
    // three flags all bools, so swapped arguments still compile. The uuid and the lists aren't
    // taken here and need their setters.
    User(std::optional<int64_t> id, ruv::String name, int32_t age, const definitions::GenderDefinition* gender,
         ruv::String avatar, ruv::String signature, bool deleted, bool help, bool intro);
    ~User() override;

    std::optional<int64_t> getId() const noexcept { return id; }
    // Takes a plain number, so this setter can give an id but not clear one.
    void setId(int64_t v) noexcept { id = v; }
    const ruv::String& getSignature() const noexcept { return signature; }
    void setSignature(const ruv::String& v) { signature = v; }
    int32_t getAge() const noexcept { return age; }
    void setAge(int32_t v) noexcept { age = v; }
    const ruv::String& getName() const noexcept { return name; }
    void setName(const ruv::String& v) { name = v; }
    const ruv::String& getAvatar() const noexcept { return avatar; }
    void setAvatar(const ruv::String& v) { avatar = v; }
    const definitions::GenderDefinition* getGender() const noexcept { return gender; }
    // Stores just the pointer, so the definition must outlive its use through this user.
    void setGender(const definitions::GenderDefinition* v) noexcept { gender = v; }
    bool isDeleted() const noexcept { return deleted; }
    void setDeleted(bool v) noexcept { deleted = v; }
    bool isHelp() const noexcept { return help; }
    void setHelp(bool v) noexcept { help = v; }
    bool isIntro() const noexcept { return intro; }
    void setIntro(bool v) noexcept { intro = v; }
    const ruv::String& getUuid() const noexcept { return uuid; }
    void setUuid(const ruv::String& v) { uuid = v; }
    // Lists are handed over as they are, not copied; null is absent.
    const ruv::Ref<GameList>& getGames() const noexcept { return games; }
    void setGames(ruv::Ref<GameList> v);
    const ruv::Ref<ScreenList>& getScreens() const noexcept { return screens; }
    void setScreens(ruv::Ref<ScreenList> v);
    const ruv::Ref<DifficultySettingsList>& getDifficultySettings() const noexcept { return difficultySettings; }
    void setDifficultySettings(ruv::Ref<DifficultySettingsList> v);

    // Equal when the other is a User with the same id; users without an id are equal
    // only to themselves.
    bool equals(const ruv::Object* other) const override;
    // Must agree with equals: two users with the same id need the same hash even when their other
    // fields differ.
    int32_t hashCode() const override;
    ruv::String toString() const override;

    // Public for the serialiser: the names are the wire members, in declaration order.
    std::optional<int64_t> id;
    ruv::String signature;
    int32_t age = 0;
    ruv::String name;
    ruv::String avatar;
    const definitions::GenderDefinition* gender = nullptr;
    bool deleted = false;
    bool help = false;
    bool intro = false;
    ruv::String uuid;
    ruv::Ref<GameList> games;
    ruv::Ref<ScreenList> screens;
    ruv::Ref<DifficultySettingsList> difficultySettings;
};

}  // namespace velmoria::model
