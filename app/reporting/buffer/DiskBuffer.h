#pragma once
// Events kept on disk until the service has them: one file per event, named by its
// id with the ".beacon-event" suffix, written whole (temporary file, then rename).

#include "app/reporting/event/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmoria::reporting {

class Buffer {
public:
    virtual ~Buffer() = default;
    virtual void add(const EventPtr& event) = 0;
    virtual void discard(const Event& event) = 0;
    // A lazy walk over the readable stored events.
    class Iterator {
    public:
        virtual ~Iterator() = default;
        virtual bool hasNext() = 0;
        virtual EventPtr next() = 0;
    };
    virtual std::unique_ptr<Iterator> getEvents() = 0;
};

class DiskBuffer final : public Buffer {
public:
    static constexpr const char* FILE_SUFFIX = ".beacon-event";
    // ruv::RuntimeError "Could not create or write to disk buffer dir: <path>" when the
    // folder cannot be made or written.
    DiskBuffer(std::string bufferDir, int32_t maxEvents);
    void add(const EventPtr& event) override;
    void discard(const Event& event) override;
    std::unique_ptr<Iterator> getEvents() override;
    int32_t getNumStoredEvents() const;
    const std::string& dir() const { return bufferDir_; }

private:
    std::string fileOf(const Event& event) const;
    std::string bufferDir_;
    int32_t maxEvents_;
};

// Whole-file helpers shared with the unsent report store.
class EventFiles {
public:
    // Temporary file beside the target, fsync, rename. False on failure.
    static bool writeAtomically(const std::string& path, const std::string& content);
    // Null when absent or unreadable; notFound tells the two apart.
    static std::optional<std::string> readAll(const std::string& path, size_t maxBytes, bool* notFound = nullptr);
    // Entries of a folder in listing order (names only); empty when it cannot be listed.
    static std::vector<std::string> list(const std::string& dir);
    static bool makeDirs(const std::string& dir);
};

}  // namespace velmoria::reporting
