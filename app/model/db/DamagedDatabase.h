#pragma once
// The database file is checked before the storage opens it (SQLite's quick check). A
// damaged file (a bad page, a cut file, a file that is no database) is never opened as
// it is, where lists would come back cut short without a word: it is copied aside as
// "velmoria.db.damaged-<millis>" (with its journal), every row that can still be read is
// carried over to a new file that takes its place, and the start goes on with what was
// saved; the parent is told once the texts are loaded.

#include <cstdint>
#include <string>

namespace velmoria::model::db {

class DamagedDatabase {
public:
    struct Outcome {
        bool damaged = false;
        // The copy of the damaged file; empty when none could be made.
        std::string keptAs;
        // Rows carried over, and row lookups that failed (rows lost or never there).
        int64_t rowsKept = 0, rowsUnreadable = 0;
    };

    // Checks <dataFolder>/velmoria.db and mends it as above; a missing file is sound.
    static Outcome checkAndMend(const std::string& dataFolder);

    // The start's notice: true once after a start that found the file damaged.
    static bool takeNotice();
};

}  // namespace velmoria::model::db
