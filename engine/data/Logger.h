#pragma once
// A tagged logger with its own level that forwards to the application's log
// (Ruv::app), which then applies its own level.

#include "engine/utils/lang/String.h"

#include <atomic>
#include <cstdint>
#include <exception>

namespace ruv::data {

class Logger {
public:
    static constexpr int32_t NONE = 0;
    static constexpr int32_t ERROR = 1;
    static constexpr int32_t INFO = 2;
    static constexpr int32_t DEBUG = 3;

    explicit Logger(const String& tag, int32_t level = ERROR) : tag_(tag), level_(level) {}

    void debug(const String& message) const;
    void debug(const String& message, std::exception_ptr exception) const;
    void info(const String& message) const;
    void info(const String& message, std::exception_ptr exception) const;
    void error(const String& message) const;
    void error(const String& message, std::exception_ptr exception) const;
    void setLevel(int32_t level) noexcept { level_.store(level, std::memory_order_relaxed); }
    int32_t getLevel() const noexcept { return level_.load(std::memory_order_relaxed); }

private:
    String tag_;
    std::atomic<int32_t> level_;
};

}  // namespace ruv::data
