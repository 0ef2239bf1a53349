#pragma once
// The database file is checked before the storage opens it, by SQLite on a read-write
// connection, so that what a kill in the middle of a commit left (a hot rollback journal)
// is first rolled back by SQLite itself: only a file SQLite still finds damaged then
// (its quick check, or an error that says the file is malformed or no database) is
// damaged. An error that says nothing about the file (busy, read-only, out of memory)
// leaves the start to open it as usual. The start checks on the mend's own thread while
// the loader shows (the check of a large file takes tens of milliseconds), and opens the
// file once that says it is sound; a quit ends the check where it is (SQLite's progress
// handler), and the next start checks again.
//
// A damaged file is never opened as it is. It is renamed "velmoria.db.damaged-<millis>"
// (its journal with it: the one kept copy of it), and every row that can still be read
// is carried into "velmoria.db.mending" (Salvage), which then takes its place; the start
// goes on with what was saved and the parent is told once the texts are loaded. The mend
// runs off the main thread while the loader shows, in steps committed with their
// position: a quit stops it at the next step and the next start goes on from there, as
// after a kill. A mend that cannot finish (a full disk) puts the damaged file back, to be
// read as SQLite can, and is tried again at the next start. A log line counts what was
// kept and what was lost.

#include "app/model/db/Salvage.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velmoria::model::db {

class DamagedDatabase {
public:
    enum class Verdict { SOUND, DAMAGED, UNKNOWN };

    struct Outcome {
        bool damaged = false;
        // The mended file took the damaged one's place.
        bool mended = false;
        // Stopped before the end: the next start goes on.
        bool stopped = false;
        // The kept copy of the damaged file (its name in the data folder); empty when none.
        std::string keptAs;
        Salvage::Counts counts;
    };

    static constexpr const char* MENDING_SUFFIX = ".mending";
    static constexpr const char* KEPT_INFIX = ".damaged-";

    // SQLite's verdict on the file once it has rolled back what a kill left.
    static Verdict check(const std::string& path);

    // Tests: called from inside SQLite's check of a file, once a check, on the thread
    // that checks, with the stop the check answers to; none by default.
    static void setCheckHook(std::function<void(const std::atomic<bool>& stopAsked)> hook);

    class Mend {
    public:
        // What the start must do before the storage opens <dataFolder>/velmoria.db: a mend
        // (of a file found damaged now, or one an earlier start did not finish), or none.
        static std::unique_ptr<Mend> prepare(const std::string& dataFolder);
        // The start's form: what prepare looks at (the check among it) is looked at on the
        // mend's thread, then the mend runs there if one is needed; the outcome is no
        // damage when the file is sound. None when there is no file to look at.
        static std::unique_ptr<Mend> checking(const std::string& dataFolder);
        ~Mend();
        Mend(const Mend&) = delete;
        Mend& operator=(const Mend&) = delete;

        // Runs the mend on a thread of its own.
        void start();
        // Done, stopped or failed (any thread).
        bool finished() const;
        // Waits up to the limit for it to finish; true once it has.
        bool waitFor(int64_t limitMillis) const;
        // Asks it to stop after its current step and waits up to the limit; true once it
        // has stopped. A thread that has not stopped by then goes on alone and stops soon.
        bool stop(int64_t limitMillis);
        // Runs it on this thread (tests, tools).
        Outcome run();
        // After finished().
        Outcome outcome() const;

        struct State;

    private:
        explicit Mend(std::shared_ptr<State> state);
        std::shared_ptr<State> state_;
    };

    // prepare and run on this thread; a missing or sound file is no damage.
    static Outcome checkAndMend(const std::string& dataFolder);

    // The start's notice: true once after a start that found the file damaged.
    static bool takeNotice();

    // The log line of a mend.
    static std::string describe(const Outcome& outcome);
};

}  // namespace velmoria::model::db
