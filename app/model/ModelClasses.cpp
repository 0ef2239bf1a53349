/*
 * Gives each listed model type a dotted class name for reflection. The definition types are
 * entered by name, most of them with the interface they implement, and have no constructor or
 * fields here. The records add a constructor and a chain of fields, each tying a text name to a
 * pointer to a public member.
 */
#include "app/model/ModelClasses.h"

#include "app/model/CustomAvatarDataPacket.h"
#include "app/model/Game.h"
#include "app/model/Screen.h"
#include "app/model/UserDifficultySettings.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/definitions/LocaleDefinition.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::model {

// A member added to a record also needs a field line in its chain here. The compiler checks the
// member pointer, but not that the text beside it matches the member's name, so a rename has to be
// made in both places.
void registerModelClasses() {
    using namespace ruv::utils::reflect;
    using namespace definitions;
    // Defined ahead of the five definition types below that name it in implements.
    define<INumberedDefinition>(u"cz.pelnor.velmoria.model.definitions.INumberedDefinition").asInterface();
    define<GenderDefinition>(u"cz.pelnor.velmoria.model.definitions.GenderDefinition")
        .implements<INumberedDefinition>();
    define<DifficultyDefinition>(u"cz.pelnor.velmoria.model.definitions.DifficultyDefinition")
        .implements<INumberedDefinition>();
    define<GameResultDefinition>(u"cz.pelnor.velmoria.model.definitions.GameResultDefinition")
        .implements<INumberedDefinition>();
    define<GameDefinition>(u"cz.pelnor.velmoria.model.definitions.GameDefinition").implements<INumberedDefinition>();
    // The one definition type here entered without INumberedDefinition, so this registration does
    // not tie it to that interface.
    define<GameDifficulty>(u"cz.pelnor.velmoria.model.definitions.GameDifficulty");
    define<LocaleDefinition>(u"cz.pelnor.velmoria.model.definitions.LocaleDefinition")
        .implements<INumberedDefinition>();

    // Field order is the order members are written in.
    define<GameScore>(u"cz.pelnor.velmoria.model.GameScore")
        .ctor()
        .field(u"key", &GameScore::key)
        .field(u"value", &GameScore::value);
    // GamePause has no setters; these member pointers are what gives access to its values after
    // the default constructor.
    define<GamePause>(u"cz.pelnor.velmoria.model.GamePause")
        .ctor()
        .field(u"id", &GamePause::id)
        .field(u"startTime", &GamePause::startTime)
        .field(u"endTime", &GamePause::endTime);
    define<Screen>(u"cz.pelnor.velmoria.model.Screen")
        .ctor()
        .field(u"id", &Screen::id)
        .field(u"userId", &Screen::userId)
        .field(u"screenName", &Screen::screenName)
        .field(u"time", &Screen::time);
    // Moving a line in this chain changes the written order, even with the class itself untouched.
    define<UserDifficultySettings>(u"cz.pelnor.velmoria.model.UserDifficultySettings")
        .ctor()
        .field(u"gameNumber", &UserDifficultySettings::gameNumber)
        .field(u"gameDifficulty", &UserDifficultySettings::gameDifficulty)
        .field(u"userId", &UserDifficultySettings::userId);
    define<CustomAvatarDataPacket>(u"cz.pelnor.velmoria.model.CustomAvatarDataPacket")
        .ctor()
        .field(u"avatarData", &CustomAvatarDataPacket::avatarData)
        .field(u"syncAt", &CustomAvatarDataPacket::syncAt);
    // The last three fields hold lists of other records. Game in turn has a user field, so the two
    // types refer to each other.
    define<User>(u"cz.pelnor.velmoria.model.User")
        .ctor()
        .field(u"id", &User::id)
        .field(u"signature", &User::signature)
        .field(u"age", &User::age)
        .field(u"name", &User::name)
        .field(u"avatar", &User::avatar)
        .field(u"gender", &User::gender)
        .field(u"deleted", &User::deleted)
        .field(u"help", &User::help)
        .field(u"intro", &User::intro)
        .field(u"uuid", &User::uuid)
        .field(u"games", &User::games)
        .field(u"screens", &User::screens)
        .field(u"difficultySettings", &User::difficultySettings);
    // The long Game constructor plays no part here. An object from the default constructor starts
    // with null names and lists and with codes, rank and age at 0, not with "UNKNOWN" and -1, and
    // keeps those values for fields that are not set.
    define<Game>(u"cz.pelnor.velmoria.model.Game")
        .ctor()
        .field(u"id", &Game::id)
        .field(u"user", &Game::user)
        .field(u"gameDifficulty", &Game::gameDifficulty)
        .field(u"gameNumber", &Game::gameNumber)
        .field(u"gameLocale", &Game::gameLocale)
        .field(u"randomSeed", &Game::randomSeed)
        .field(u"startTime", &Game::startTime)
        .field(u"endTime", &Game::endTime)
        .field(u"applicationVersionName", &Game::applicationVersionName)
        .field(u"applicationVersionCode", &Game::applicationVersionCode)
        .field(u"modelVersionName", &Game::modelVersionName)
        .field(u"modelVersionCode", &Game::modelVersionCode)
        .field(u"rankSystemVersionCode", &Game::rankSystemVersionCode)
        .field(u"gameScoreResolverVersion", &Game::gameScoreResolverVersion)
        .field(u"buildType", &Game::buildType)
        .field(u"platform", &Game::platform)
        .field(u"hwSerialNumber", &Game::hwSerialNumber)
        .field(u"userRank", &Game::userRank)
        .field(u"userAge", &Game::userAge)
        .field(u"gameScoreMap", &Game::gameScoreMap)
        .field(u"gamePauses", &Game::gamePauses);
}

}  // namespace velmoria::model
