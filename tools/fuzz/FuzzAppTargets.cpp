#include "tools/fuzz/FuzzAppTargets.h"

#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/menu/screen/createuser/form/SignatureText.h"
#include "app/model/CustomAvatarDataPacket.h"
#include "app/model/ModelClasses.h"
#include "app/model/User.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/PageReader.h"
#include "app/model/db/Salvage.h"
#include "app/model/db/Statement.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/model/sync/SyncWork.h"
#include "app/reporting/VelmoriaBeaconIntegration.h"
#include "app/reporting/buffer/DiskBuffer.h"
#include "app/reporting/config/DefaultBeaconClientFactory.h"
#include "app/reporting/dsn/Dsn.h"
#include "app/reporting/event/PersistedEvent.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/IOSApplication.h"
#include "engine/data/Json.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"
#include "engine/data/Streams.h"
#include "engine/utils/lang/Throwable.h"

#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>
#include <unistd.h>

namespace velmoria::fuzz {

using ruv::Ref;
using ruv::String;
namespace fs = std::filesystem;

namespace app {

void fault(const std::string& what) {
    std::fprintf(stderr, "fault: %s\n", what.c_str());
    std::abort();
}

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

void openDatabase() {
    static bool open = false;
    if (open) return;
    open = true;
    model::db::VelmoriaStorage::init((scratch() / "db").string(), true);
    model::db::DatabaseManager::initializeDatabase();
    // A scratch file needs no durability: a flush to disk per statement made the replay
    // wait on the disk ten times longer than it reads. Its rollback journal stays in
    // memory and its lock is taken once: a journal file made and removed and the file
    // locks of every write were a quarter of a row reader's time. Rollbacks work the same.
    auto& storage = model::db::VelmoriaStorage::getInstance();
    for (const char* pragma : {"PRAGMA synchronous = OFF;", "PRAGMA journal_mode = MEMORY;", "PRAGMA locking_mode = EXCLUSIVE;"})
        storage.prepare(pragma).execute();
}

namespace {
uint64_t emptied = 0;
}

void clearRows() {
    auto& storage = model::db::VelmoriaStorage::getInstance();
    for (const char* clear : {"DELETE FROM game_score;", "DELETE FROM game_pauses;", "DELETE FROM game_pause;",
                              "DELETE FROM game;", "DELETE FROM custom_avatars;", "DELETE FROM user_difficulty_setting;",
                              "DELETE FROM user;"})
        storage.prepare(clear).execute();
    ++emptied;
}

uint64_t rowsEmptied() { return emptied; }

int rolledBack(const std::function<void()>& run) {
    // Never committed: its end rolls back whatever the input wrote, and the blocks the
    // readers open inside it are savepoints within it.
    model::db::Transaction block(model::db::VelmoriaStorage::getInstance());
    return refusing(run);
}

void runMainThreadTasks() {
    auto* app = dynamic_cast<ruv::backend::IOSApplication*>(ruv::backend::Ruv::app);
    if (!app) fault("no application to run the main thread's tasks");
    app->processRunnables();
}

Values::Values(const uint8_t* data, size_t size) {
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

void Values::bind(model::db::Statement& st, int index, size_t k) const {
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

}  // namespace app

namespace {

using namespace app;

// The stored and sent reports' reader; a read event is written and read once more.
int fuzzReport(const uint8_t* data, size_t size) {
    return refusing([&] {
        std::string why;
        reporting::EventPtr event = reporting::PersistedEvent::read(std::string(reinterpret_cast<const char*>(data), size), &why);
        if (!event) return;
        if (!reporting::PersistedEvent::read(reporting::PersistedEvent::write(*event), &why)) std::abort();
    });
}

// The unsent reports and the client's disk buffer as the client reads them back at
// start (one file of each), then each event read marshalled as it is sent.
int fuzzReportStore(const uint8_t* data, size_t size) {
    static const fs::path buffer = scratch() / "buffer";
    static const fs::path reports = scratch() / "reports";
    static const std::shared_ptr<reporting::JsonMarshaller> marshaller = [] {
        fs::create_directories(buffer);
        fs::create_directories(reports);
        reporting::DefaultBeaconClientFactory factory;
        return factory.createMarshaller(reporting::Dsn(
            "https://public:secret@reports.invalid/1?stacktrace.app.packages=cz.pelnor.velmoria&compression=true"));
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto store = [&](const fs::path& file) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) fault("cannot write " + file.string());
    };
    const auto send = [&](const reporting::Event& event) {
        std::string sent;
        marshaller->marshall(event, sent);
        if (sent.empty()) fault("an event read back marshals to nothing");
    };
    return refusing([&] {
        const fs::path buffered = buffer / (std::string("fuzz") + reporting::DiskBuffer::FILE_SUFFIX);
        store(buffered);
        reporting::DiskBuffer disk(buffer.string(), 10);
        bool read = false;
        for (auto events = disk.getEvents(); events->hasNext();) {
            reporting::EventPtr event = events->next();
            if (!event) fault("the disk buffer handed out no event");
            send(*event);
            read = true;
        }
        // An unreadable file goes at once; a read one stays until it is sent.
        if (fs::exists(buffered) != read) fault("the disk buffer kept the wrong file");
        fs::remove(buffered);
        const fs::path unsent = reports / (std::string(".fuzz") + reporting::ReportsManager::REPORT_FILE_EXTENSION);
        store(unsent);
        reporting::ReportsManager manager(reports.string());
        if (reporting::EventPtr event = manager.deserializeEvent(unsent.string())) send(*event);
        fs::remove(unsent);
    });
}

// Whether every number below the value is finite: JSON has no text for the others, and
// the writer writes them as a bare word its reader takes for a string.
bool allFinite(const ruv::data::JsonValue& root) {
    std::vector<const ruv::data::JsonValue*> todo{&root};
    while (!todo.empty()) {
        const ruv::data::JsonValue* v = todo.back();
        todo.pop_back();
        if (v->isDouble() && !std::isfinite(v->asDouble())) return false;
        for (const ruv::data::JsonValue* c = v->child.get(); c; c = c->next.get()) todo.push_back(c);
    }
    return true;
}

// Outside text JSON: the engine's reader with a round trip through its writer (what it
// writes of an object or array it must read back to the same text), then as the
// synchronisation answers' objects and as a stored signature. Each of those starts with
// this same parse of the same text (`Json::fromJson` is the parse and `readValue` on its
// tree), so a text the reader refuses is refused by all of them alike: it stops here,
// which spares three more refusals' exceptions. A text it reads goes through them all.
int fuzzJson(const uint8_t* data, size_t size) {
    const String text = String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    Ref<ruv::data::JsonValue> root;
    bool read = false;
    refusing([&] {
        root = ruv::data::JsonReader().parse(text);
        read = true;
    });
    if (!read) return 0;
    refusing([&] {
        // A lone value's text is the value itself, not JSON.
        if (!root || root->isValue() || !allFinite(*root)) return;
        const String written = root->toJson(ruv::data::JsonWriter::OutputType::json);
        Ref<ruv::data::JsonValue> again;
        try {
            again = ruv::data::JsonReader().parse(written);
        } catch (const ruv::Throwable& e) {
            fault("the writer's text does not read back: " + written.toUtf8() + ": " + e.getMessage().toUtf8());
        }
        if (!again || again->toJson(ruv::data::JsonWriter::OutputType::json) != written)
            fault("the writer's text reads back as another value: " + written.toUtf8());
    });
    static const bool registered = (model::registerModelClasses(), true);
    (void)registered;
    const auto answer = [&](auto type) {
        using T = typename decltype(type)::type;
        refusing([&] {
            ruv::data::Json json;
            json.setOutputType(ruv::data::JsonWriter::OutputType::json);
            json.setIgnoreUnknownFields(true);
            (void)json.readValue(&ruv::Class::of<T>(), nullptr, root.get()).template as<Ref<T>>();
        });
    };
    answer(std::type_identity<model::User>());
    answer(std::type_identity<model::CustomAvatarDataPacket>());
    return refusing([&] {
        String why;
        (void)menu::createuser::SignatureText::read(text, &why);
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

// A downloaded profile through its import into the database, as the product stores it
// (the rows go again before the next input); then the avatar's answer, and what it
// left for the main thread, run as the next frame would run it. Left queued, those
// tasks piled up from input to input: every input with an avatar ended with more
// allocations than frees, so libFuzzer scanned the whole heap for leaks after it,
// and after a thousand such scans stopped looking for leaks at all.
int fuzzSync(const uint8_t* data, size_t size) {
    openDatabase();
    clearRows();
    refusing([&] {
        Answer answer(data, size);
        ruv::make<model::sync::DownloadUser>(String(u"0123abcd-0000-4000-8000-00000000c0de"))->handleHttpResponse(answer);
    });
    refusing([&] {
        Answer answer(data, size);
        ruv::make<model::sync::DownloadAvatar>(Ref<model::User>())->handleHttpResponse(answer);
    });
    runMainThreadTasks();
    return 0;
}

void execute(const char* sql, const Values& values, size_t first, int count, std::optional<int64_t> last = std::nullopt) {
    auto st = model::db::VelmoriaStorage::getInstance().prepare(sql);
    for (int i = 0; i < count; ++i) values.bind(st, i + 1, first + static_cast<size_t>(i));
    if (last) st.bindLong(count + 1, *last);
    st.execute();
}

// One user with one game, its pause and score, whose stored values the input sets; then
// everything that reads them back. The user and the game are made once (again after
// another reader emptied the tables); each input's values go in a block rolled back
// after the reads.
int fuzzDatabaseRows(const uint8_t* data, size_t size) {
    openDatabase();
    static Ref<model::User> user;
    static Ref<model::Game> game;
    static uint64_t madeAt = 0;
    if (!user || madeAt != rowsEmptied()) {
        user = nullptr;
        game = nullptr;
        refusing([&] {
            clearRows();
            Ref<model::User> made = model::db::UserDAO::createUser(String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE,
                                                                   String(u"3"), String(u"sig"));
            if (!made || !made->getId()) return;
            game = model::db::GameDAO::createGame(made, model::definitions::GameDifficulty::EASY,
                                                  model::definitions::GameDefinition::PURSUIT, 1, 0);
            if (game) user = made;
            madeAt = rowsEmptied();
        });
        if (!user) return 0;
    }
    return rolledBack([&] {
        auto& storage = model::db::VelmoriaStorage::getInstance();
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

// The pack's unpacking as the loader does it (the digests of what it writes kept, asked
// to stop before each entry), with limits that keep one input small. Whatever the
// archive holds, nothing lands outside the folder, no link is made, a refused archive
// leaves nothing behind, and the digests kept are those of the files on disk.
int fuzzUnzip(const uint8_t* data, size_t size) {
    const fs::path home = scratch() / "unzip";
    const fs::path pack = scratch() / "pack.zip";
    const fs::path out = home / "assets.unpacking";
    fs::create_directories(home);
    {
        std::ofstream file(pack, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    loader::UnzipLimits limits;
    limits.maxTotalBytes = 8 << 20;
    limits.maxEntries = 256;
    loader::KnownDigests written;
    bool unpacked = false;
    refusing([&] {
        loader::VelmoriaAssetsUtil::unzip(pack, out, limits, &written, [] { return false; });
        unpacked = true;
    });
    for (const auto& entry : fs::directory_iterator(home))
        if (entry.path() != out) fault("the archive wrote beside its folder: " + entry.path().string());
    if (!unpacked && fs::exists(fs::symlink_status(out))) fault("a refused archive left its folder behind");
    if (unpacked) {
        const fs::path root = fs::canonical(out);
        for (auto it = fs::recursive_directory_iterator(out); it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_symlink()) fault("the archive made a link: " + it->path().string());
            const fs::path real = fs::canonical(it->path());
            const auto rel = real.lexically_relative(root);
            if (rel.empty() || *rel.begin() == "..") fault("an entry lies outside the folder: " + real.string());
        }
        refusing([&] {
            if (loader::Checksum::getMd5OfDir(out, written) != loader::Checksum::getMd5OfDir(out))
                fault("the digests kept while unpacking differ from the files written");
        });
    }
    std::error_code ec;
    fs::remove_all(out, ec);
    return 0;
}

// The bytes as a damaged database file, carried by the start-up mend into a new
// database of the current schema: its page reader over the bytes, SQLite's own reading
// of the same bytes beside it (from memory, read only), the new database in memory from
// a copy of one made once. Faults, besides the sanitizers': a mend that fails though
// nothing was written to disk, a new database SQLite finds unsound, or counts that are
// not its rows.
int fuzzSalvage(const uint8_t* data, size_t size) {
    using model::db::Salvage;
    static const std::vector<unsigned char>* empty = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        if (!Salvage::prepareTarget(db)) fault("the new database cannot be made");
        sqlite3_int64 n = 0;
        unsigned char* bytes = sqlite3_serialize(db, "main", &n, 0);
        auto* made = new std::vector<unsigned char>(bytes, bytes + n);
        sqlite3_free(bytes);
        sqlite3_close(db);
        return made;
    }();
    auto inMemory = [](const void* bytes, size_t n, unsigned flags) {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(n ? n : 1));
        if (n) std::memcpy(copy, bytes, n);
        sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(n), static_cast<sqlite3_int64>(n),
                            SQLITE_DESERIALIZE_FREEONCLOSE | flags);
        return db;
    };
    sqlite3* scan = inMemory(data, size, SQLITE_DESERIALIZE_READONLY);
    sqlite3* target = inMemory(empty->data(), empty->size(), SQLITE_DESERIALIZE_RESIZEABLE);
    const model::db::MemoryPageSource pages(data, size);
    Salvage::Result result;
    Salvage::Counts counts;
    {
        Salvage salvage(pages, scan, target);
        const std::atomic<bool> stop{false};
        result = salvage.run(stop);
        counts = salvage.counts();
    }
    if (result != Salvage::Result::DONE) fault("the mend failed in memory");
    auto single = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(target, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    };
    if (single("PRAGMA integrity_check") != "ok") fault("the mended database is unsound");
    if (single("SELECT count(*) FROM user") != std::to_string(counts.users) ||
        single("SELECT count(*) FROM game") != std::to_string(counts.games) ||
        single("SELECT count(*) FROM game_score") != std::to_string(counts.scores))
        fault("the counts are not the mended database's");
    sqlite3_close(target);
    sqlite3_close(scan);
    return 0;
}

constexpr FuzzTarget kAppTargets[] = {
    {"report", fuzzReport},
    {"reportstore", fuzzReportStore},
    {"json", fuzzJson},
    {"sync", fuzzSync},
    {"dbrows", fuzzDatabaseRows},
    {"unzip", fuzzUnzip},
    {"salvage", fuzzSalvage},
};

}  // namespace

std::span<const FuzzTarget> appFuzzTargets() { return kAppTargets; }

}  // namespace velmoria::fuzz
