#include "tools/fuzz/FuzzAppTargets.h"

#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/User.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/sync/SyncWork.h"
#include "app/reporting/event/PersistedEvent.h"
#include "app/screens/screen/encyclopedia/content/ContentParser.h"
#include "engine/data/Streams.h"
#include "engine/utils/lang/Throwable.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace velmoria::fuzz {

using ruv::Ref;
using ruv::String;
namespace fs = std::filesystem;

namespace {

// Reads as a refusal what the product's readers may throw; anything else escapes.
template <class F>
int refusing(F read) {
    static const bool verbose = std::getenv("VELMORIA_FUZZ_VERBOSE") != nullptr;
    try {
        read();
    } catch (const ruv::Throwable& e) {
        if (verbose) std::fprintf(stderr, "refused: %s\n", e.getMessage().toUtf8().c_str());
    }
    return 0;
}

// A scratch folder of this process, made once and removed when the process ends.
const fs::path& scratch() {
    static const fs::path* dir = [] {
        std::string t = (fs::temp_directory_path() / "velmoria-fuzz-XXXXXX").string();
        if (!::mkdtemp(t.data())) std::abort();
        auto* made = new fs::path(t);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return made;
    }();
    return *dir;
}

// The stored and sent reports' reader; a read event is written and read once more.
int fuzzReport(const uint8_t* data, size_t size) {
    return refusing([&] {
        std::string why;
        reporting::EventPtr event = reporting::PersistedEvent::read(std::string(reinterpret_cast<const char*>(data), size), &why);
        if (!event) return;
        if (!reporting::PersistedEvent::read(reporting::PersistedEvent::write(*event), &why)) std::abort();
    });
}

// A synchronisation answer as the network layer hands it to a work.
class Answer final : public ruv::backend::Net::HttpResponse {
public:
    Answer(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
    std::vector<uint8_t> getResult() override { return bytes_; }
    String getResultAsString() override {
        return String::fromUtf8(std::string(bytes_.begin(), bytes_.end()));
    }
    Ref<ruv::data::InputStream> getResultAsStream() override {
        return ruv::make<ruv::data::ByteArrayInputStream>(bytes_.data(), bytes_.size());
    }
    ruv::backend::HttpStatus getStatus() override { return ruv::backend::HttpStatus(200); }
    String getHeader(const String&) override { return String(); }
    std::map<String, std::vector<String>> getHeaders() override { return {}; }

private:
    std::vector<uint8_t> bytes_;
};

void openDatabase();
void clearRows();

// A downloaded profile through its import into the database, as the product stores it
// (the rows go again before the next input); then the avatar's answer.
int fuzzSync(const uint8_t* data, size_t size) {
    openDatabase();
    clearRows();
    refusing([&] {
        Answer answer(data, size);
        ruv::make<model::sync::DownloadUser>(String(u"0123abcd-0000-4000-8000-00000000c0de"))->handleHttpResponse(answer);
    });
    return refusing([&] {
        Answer answer(data, size);
        ruv::make<model::sync::DownloadAvatar>(Ref<model::User>())->handleHttpResponse(answer);
    });
}

// The database of the row readers, made once.
void openDatabase() {
    static bool open = false;
    if (open) return;
    open = true;
    model::db::VelmoriaStorage::init((scratch() / "db").string(), true);
    model::db::DatabaseManager::initializeDatabase();
}

// Every row an input may have written: each input starts on empty tables.
void clearRows() {
    auto& storage = model::db::VelmoriaStorage::getInstance();
    for (const char* clear : {"DELETE FROM game_score;", "DELETE FROM game_pauses;", "DELETE FROM game_pause;",
                              "DELETE FROM game;", "DELETE FROM custom_avatars;", "DELETE FROM user_difficulty_setting;",
                              "DELETE FROM user;"})
        storage.prepare(clear).execute();
}

// The input as SQL values: fields split at 0xFF, each a kind byte (null, integer in
// decimal, text, blob) and its bytes.
struct Values {
    std::vector<std::string> fields;
    Values(const uint8_t* data, size_t size) {
        std::string field;
        for (size_t i = 0; i < size; ++i) {
            if (data[i] == 0xFF) {
                fields.push_back(field);
                field.clear();
            } else {
                field.push_back(static_cast<char>(data[i]));
            }
        }
        fields.push_back(field);
    }
    void bind(model::db::Statement& st, int index, size_t k) const {
        if (k >= fields.size() || fields[k].empty()) {
            st.bindNull(index);
            return;
        }
        const std::string& f = fields[k];
        const std::string rest = f.substr(1);
        switch (static_cast<unsigned char>(f[0]) % 4) {
            case 0: st.bindNull(index); break;
            case 1: {
                int64_t v = 0;
                const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), v);
                if (parsed.ec == std::errc()) st.bindLong(index, v);
                else st.bindText(index, String::fromUtf8(rest));
                break;
            }
            case 2: st.bindText(index, String::fromUtf8(rest)); break;
            default: st.bindBlob(index, rest.data(), rest.size()); break;
        }
    }
};

void execute(const char* sql, const Values& values, size_t first, int count, std::optional<int64_t> last = std::nullopt) {
    auto st = model::db::VelmoriaStorage::getInstance().prepare(sql);
    for (int i = 0; i < count; ++i) values.bind(st, i + 1, first + static_cast<size_t>(i));
    if (last) st.bindLong(count + 1, *last);
    st.execute();
}

// One user with one game, its pause and score, whose stored values the input sets; then
// everything that reads them back.
int fuzzDatabaseRows(const uint8_t* data, size_t size) {
    openDatabase();
    return refusing([&] {
        auto& storage = model::db::VelmoriaStorage::getInstance();
        clearRows();
        Ref<model::User> user = model::db::UserDAO::createUser(String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE,
                                                               String(u"3"), String(u"sig"));
        if (!user || !user->getId()) return;
        auto game = model::db::GameDAO::createGame(user, model::definitions::GameDifficulty::EASY,
                                                   model::definitions::GameDefinition::PURSUIT, 1, 0);
        if (!game) return;
        // A value a column refuses is not stored; the others are, and all is read back.
        const Values values(data, size);
        refusing([&] {
            execute("UPDATE game SET start_time = ?, end_time = ?, random_seed = ?, difficulty_number = ?, "
                    "game_number = ?, locale = ?, user_rank = ?, user_age = ? WHERE id = ?",
                    values, 0, 8, game->getId());
        });
        refusing([&] {
            execute("INSERT INTO game_pause (start_time, end_time) VALUES (?, ?)", values, 8, 2);
            storage.prepare("INSERT INTO game_pauses (game_id, game_pause_id) SELECT ?, max(id) FROM game_pause")
                .bindLong(1, game->getId())
                .execute();
        });
        refusing([&] {
            auto st = storage.prepare("INSERT INTO game_score (game_id, key, value) VALUES (?, ?, ?)");
            st.bindLong(1, game->getId());
            values.bind(st, 2, 10);
            values.bind(st, 3, 11);
            st.execute();
        });
        refusing([&] {
            execute("UPDATE user SET name = ?, age = ?, gender = ?, avatar = ?, uuid = ? WHERE id = ?", values, 12, 5,
                    *user->getId());
        });
        Ref<model::Game> stored = model::db::GameDAO::getGameForId(game->getId());
        if (stored) {
            (void)model::db::GameDAO::getGameDuration(*stored);
            (void)model::db::GameDAO::getGameDuration(*stored, true);
            (void)stored->getGameDuration();
            (void)model::db::GameDAO::getGameResult(*stored);
        }
        (void)model::db::GameDAO::selectUsersGamesForSync(*user->getId());
        (void)model::db::UserDAO::selectUser(*user->getId());
    });
}

// Stored screen states read back for a screen.
int fuzzScreenState(const uint8_t* data, size_t size) {
    openDatabase();
    return refusing([&] {
        auto& storage = model::db::VelmoriaStorage::getInstance();
        Ref<model::User> user = model::db::UserDAO::selectUser(1);
        if (!user) user = model::db::UserDAO::createUser(String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE,
                                                        String(u"3"), String(u"sig"));
        if (!user || !user->getId()) return;
        storage.resetScreenState();
        const Values values(data, size);
        // A row the table refuses is left out; the others are read back.
        for (size_t k = 0; k + 1 < values.fields.size() && k < 64; k += 2)
            refusing([&] {
                auto st = storage.prepare("INSERT INTO screen_state (key, value, screen, user_id) VALUES (?, ?, ?, ?)");
                values.bind(st, 1, k);
                values.bind(st, 2, k + 1);
                st.bindText(3, String(u"cz.pelnor.velmoria.Fuzz")).bindLong(4, *user->getId());
                st.execute();
            });
        (void)storage.loadScreenState(String(u"cz.pelnor.velmoria.Fuzz"), user.get());
    });
}

int fuzzEncyclopediaPage(const uint8_t* data, size_t size) {
    return refusing([&] {
        (void)screens::encyclopedia::content::ContentParser::parseEncyclopediaPageContent(
            String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size)));
    });
}

// The pack's unpacking, with limits that keep one input small.
int fuzzUnzip(const uint8_t* data, size_t size) {
    const fs::path pack = scratch() / "pack.zip";
    const fs::path out = scratch() / "pack";
    {
        std::ofstream file(pack, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    loader::UnzipLimits limits;
    limits.maxTotalBytes = 8 << 20;
    limits.maxEntries = 256;
    refusing([&] { loader::VelmoriaAssetsUtil::unzip(pack, out, limits); });
    std::error_code ec;
    fs::remove_all(out, ec);
    return 0;
}

constexpr FuzzTarget kAppTargets[] = {
    {"report", fuzzReport},       {"sync", fuzzSync},           {"dbrows", fuzzDatabaseRows},
    {"screenstate", fuzzScreenState}, {"encyclopedia", fuzzEncyclopediaPage}, {"unzip", fuzzUnzip},
};

}  // namespace

std::span<const FuzzTarget> appFuzzTargets() { return kAppTargets; }

}  // namespace velmoria::fuzz
