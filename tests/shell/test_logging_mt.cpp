// Error lines from several threads at once: the history keeps its bound of ten
// whole lines, and prints racing through the session log all land in the file.

#include "app/shell/Log.h"
#include "app/shell/SessionLog.h"
#include "app/shell/VelmoriaBeacon.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Numbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace velmoria::shell::test_logging_mt {
namespace {

using ruv::String;

// Four threads at a time write through process-wide logging, first as error lines into the
// beacon's history, then as raw bytes through std::cout. The checks on the final result wait until
// the threads are joined, so no writer is still running. Both services are static, so each test
// starts its own and stops it again.
TEST(LoggingThreads, ConcurrentErrorsKeepTheHistoryBoundedAndWhole) {
    ruv::backend::Ruv::app = nullptr;
    VelmoriaBeacon::start(String());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                Log::err(u"T" + ruv::num::toString(t), u"line " + ruv::num::toString(i));
                if (i % 50 == 0) {
                    EXPECT_LE(VelmoriaBeacon::getHistory().size(), 10u);
                }
            }
        });
    for (auto& th : threads) th.join();
    std::vector<String> history = VelmoriaBeacon::getHistory();
    // Four threads log 200 lines each, 800 in all, so the history must now be exactly full. Inside
    // the loop only an upper bound can hold, because early checks may see fewer lines.
    EXPECT_EQ(history.size(), 10u);
    // regex_match has to cover the entire string, so two lines run together or one cut short would
    // fail.
    for (const String& line : history)
        EXPECT_TRUE(std::regex_match(line.toUtf8(), std::regex(R"(\d\d:\d\d:\d\d ERROR T\d: line \d+)")));
    VelmoriaBeacon::stop();
}

TEST(LoggingThreads, PrintsFromSeveralThreadsAllReachTheSessionLog) {
    auto dir = std::filesystem::temp_directory_path() / ("velmoria_logging_mt_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto file = ruv::make<ruv::backend::FileHandle>(String::fromUtf8((dir / "session.log").string()));
    ASSERT_TRUE(SessionLog::start(file));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) std::cout.write("0123456789\n", 11);
        });
    for (auto& th : threads) th.join();
    SessionLog::stop();
    std::ifstream in(dir / "session.log", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // 4 x 100 x 11 is 4400 bytes. The size shows lost or doubled bytes, while the order of the
    // lines is left open.
    EXPECT_EQ(text.size(), 4u * 100u * 11u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmoria::shell::test_logging_mt
