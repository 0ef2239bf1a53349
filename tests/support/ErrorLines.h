#pragma once
// Every error line a test program logs ("[error] <tag>: <message>", through the system
// log) belongs to the test running then. A test that means to provoke one reads it, here
// or through an ErrorLineTap. In a test that holds error lines to account (a game's
// play-through on the verified pack), a line no check read fails it when it ends
// (tests/support/TestMain.cpp).
#include <string>
#include <vector>

namespace velmoria::test {

// The error lines logged and not yet read, now read.
std::vector<std::string> takeErrorLines();
// Reads the lines that carry these messages (one line a message).
void readErrorLines(const std::vector<std::string>& messages);
// The running test fails with every error line it logs and does not read, from its
// start on (lines logged before belong to it too).
void failOnUnreadErrorLines();

}  // namespace velmoria::test
