// The screens' readers: stored screen states, restored as a game screen restores them,
// and encyclopedia pages. Programs of their own: they bring the game framework and the
// application's widgets in.
#include "tools/fuzz/FuzzAppTargets.h"

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/game/GameServices.h"
#include "app/model/User.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Statement.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/screens/screen/encyclopedia/content/ContentParser.h"
#include "app/shell/VelmoriaSettings.h"

#include <algorithm>
#include <string>

namespace velmoria::fuzz {

using ruv::Ref;
using ruv::String;
using namespace app;

namespace {

// A game screen of the robbery's row: the data step of its restore, which reads the
// stored state and continues the record it names or starts a new one.
class FuzzGame final : public framework::AbstractVelmoriaGame {
public:
    Ref<ruv::Object> restore(State& state) { return prepareScreenData(state); }
};

class FuzzGameServices final : public framework::GameServices {
public:
    const model::definitions::GameDefinition* definitionFor(const ruv::Class&) override {
        return &model::definitions::GameDefinition::ROBBERY;
    }
};

// The records a stored state may name: the selected child's unfinished robbery (the
// only one it may continue), another child's, the child's record of another game, and
// its finished robbery. Made again when another reader emptied the tables; an input's
// writes are rolled back, so they stand until then.
struct Records {
    Ref<model::User> child;
    int64_t own = 0, othersChild = 0, otherGame = 0, finished = 0;
    uint64_t madeAt = 0;
    int64_t last() const { return std::max({own, othersChild, otherGame, finished}); }
};

const Records& screenStateRecords() {
    using model::definitions::GameDefinition;
    using model::definitions::GameDifficulty;
    static Records records;
    if (records.child && records.madeAt == rowsEmptied()) return records;
    records.child = nullptr;
    clearRows();
    model::db::VelmoriaStorage::getInstance().prepare("DELETE FROM sqlite_sequence;").execute();
    const auto createUser = [](const char16_t* name) {
        Ref<model::User> user = model::db::UserDAO::createUser(String(name), 9, &model::definitions::GenderDefinition::FEMALE,
                                                              String(u"3"), String(u"sig"));
        if (!user || !user->getId()) fault("cannot create a child");
        return user;
    };
    const auto createGame = [](const Ref<model::User>& user, const GameDefinition& row) {
        Ref<model::Game> game = model::db::GameDAO::createGame(user, GameDifficulty::EASY, row, 7, 0);
        if (!game) fault("cannot create a record");
        return game;
    };
    records.child = createUser(u"Eva");
    Ref<model::User> other = createUser(u"Ota");
    records.own = createGame(records.child, GameDefinition::ROBBERY)->getId();
    records.othersChild = createGame(other, GameDefinition::ROBBERY)->getId();
    records.otherGame = createGame(records.child, GameDefinition::PURSUIT)->getId();
    Ref<model::Game> finished = createGame(records.child, GameDefinition::ROBBERY);
    model::db::GameDAO::endGame(*finished);
    records.finished = finished->getId();
    shell::VelmoriaSettings::getInstance()->changeUser(records.child);
    records.madeAt = rowsEmptied();
    return records;
}

// The settings and services a game screen reads, set once.
void setUpGames() {
    static const bool done = [] {
        shell::VelmoriaSettings::services() = {};
        shell::VelmoriaSettings::services().publish = [](const Ref<ruv::Object>&) {};
        // A change of child is agreed to at once, as the parent would in the dialog.
        shell::VelmoriaSettings::services().showLogoutDialog = [](const auto&, const auto& answer) { answer(true); };
        shell::VelmoriaSettings::init(shell::BuildType::RELEASE, ruv::data::Locale(u"cs", u"CZ"), false, false, String(),
                                      false);
        shell::VelmoriaSettings::getInstance()->loadPreferences(true);
        framework::GameServices::set(ruv::make<FuzzGameServices>());
        return true;
    }();
    (void)done;
}

// Stored screen states as the game screen reads them back and restores its record: the
// input's rows are stored for the game's screen, loaded, and handed to its data step.
// Whatever the rows say, the game goes on with the child's own unfinished record of this
// game or with a new one, never with another record.
int fuzzScreenState(const uint8_t* data, size_t size) {
    openDatabase();
    setUpGames();
    // A screen of its own for each input, as a game screen is made anew for each
    // restore: the record it holds goes with it, so an input frees what it made, and
    // the fuzzer's leak check runs only when something was really kept.
    Ref<FuzzGame> made = ruv::make<FuzzGame>();
    FuzzGame& game = *made;
    const Records* madeRecords = nullptr;
    refusing([&] { madeRecords = &screenStateRecords(); });
    if (!madeRecords) return 0;
    const Records& records = *madeRecords;
    // The stored rows and any record the game starts go with the block.
    return rolledBack([&] {
        auto& storage = model::db::VelmoriaStorage::getInstance();
        // Another reader may have stored states (a downloaded profile's screens). Emptied,
        // not dropped and made again as the storage's reset does: a schema change made
        // SQLite compile every kept statement anew for each input, and the restore
        // reads the same empty table either way.
        storage.prepare("DELETE FROM screen_state").execute();
        const String screen = game.getClass().getName();
        const Values values(data, size);
        // A row the table refuses is left out; the others are read back.
        for (size_t k = 0; k + 1 < values.fields.size() && k < 64; k += 2)
            refusing([&] {
                auto st = storage.prepare("INSERT INTO screen_state (key, value, screen, user_id) VALUES (?, ?, ?, ?)");
                values.bind(st, 1, k);
                values.bind(st, 2, k + 1);
                st.bindText(3, screen).bindLong(4, *records.child->getId());
                st.execute();
            });
        framework::AbstractVelmoriaGame::State state = storage.loadScreenState(screen, records.child.get());
        game.restore(state);
        const Ref<model::Game>& record = game.getGame();
        if (!record) fault("the game has no record");
        const int64_t id = record->getId();
        if (id != records.own && id <= records.last())
            fault("the game went on with record " + std::to_string(id) + ", not the child's own");
        if (!record->getUser() || record->getUser()->getId() != records.child->getId())
            fault("the game's record is not the selected child's");
        if (record->getGameNumber() != model::definitions::GameDefinition::ROBBERY.number())
            fault("the game's record is of another game");
    });
}

// An encyclopedia page of the pack, as its screen reads it.
int fuzzEncyclopediaPage(const uint8_t* data, size_t size) {
    return refusing([&] {
        (void)screens::encyclopedia::content::ContentParser::parseEncyclopediaPageContent(
            String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size)));
    });
}

constexpr FuzzTarget kScreenTargets[] = {
    {"screenstate", fuzzScreenState},
    {"encyclopedia", fuzzEncyclopediaPage},
};

}  // namespace

std::span<const FuzzTarget> screenFuzzTargets() { return kScreenTargets; }

}  // namespace velmoria::fuzz
