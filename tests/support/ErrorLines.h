#pragma once
// Every error line a test program logs ("[error] <tag>: <message>", through the system
// log) belongs to the test running then. A test that means to provoke one reads it, here
// or through an ErrorLineTap; a line no check read fails the test when it ends, the lines
// logged before it started included (tests/support/TestMain.cpp).
#include <string>
#include <vector>

namespace velmoria::test {

// The error lines logged and not yet read, now read.
std::vector<std::string> takeErrorLines();
// Reads the lines that carry these messages (one line a message).
void readErrorLines(const std::vector<std::string>& messages);

// What a screen whose data could not be prepared logs: the cause the screen gave, when
// it gave one, the loader's line and the screen's (its tag and class name).
inline std::vector<std::string> screenNotPreparedLines(const std::string& tag, const std::string& className,
                                                       const std::string& cause = std::string()) {
    std::vector<std::string> lines;
    if (!cause.empty()) lines.push_back("[error] " + tag + ": " + cause);
    lines.push_back("[error] VelmoriaDataManager: Task failed");
    lines.push_back("[error] " + tag + ": Cannot prepare screen data: " + className);
    return lines;
}

}  // namespace velmoria::test
