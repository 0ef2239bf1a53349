// Where a walk's time goes: each kind of step (reaching a place, a tap and the rest after
// it, the pictures' read-back, a game's opening...) with its real and CPU seconds of its
// own (a kind inside another counts for itself alone), its frames and its read-backs of
// the frame. A walk prints the table at its end, the costliest kind first.
//
// CI's four walk programs (walk/test_walk_de, _screens_de, _games_de, _login_de), run by
// ctest -j 4 on this 15-core machine while eight other sessions shared it (load 70-90,
// 29 December): wall 180 s, user+sys 195 s (177 + 19). Each program's wall and CPU
// seconds (the walk's own table): test_walk_de 178 and 72, _games_de 162 and 56,
// _screens_de 151 and 54, _login_de 39 and 12. On two quiet cores the same work is
// about its CPU seconds over two, 100-110 s, and no program's more than its own 72 s;
// test_walk_de is the longest and ctest starts it first.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmoria::walk {

class WalkCosts {
public:
    struct Kind {
        double wall = 0, cpu = 0;
        int64_t frames = 0, reads = 0, times = 0;
    };

    // The frames the product has run so far (the harness's count; it starts anew with the product).
    std::function<int64_t()> framesRun = [] { return int64_t(0); };
    int64_t reads = 0;

    // A kind's time begins: what ran until now goes to the kind it interrupts.
    void push(const std::string& kind) {
        mark();
        stack_.push_back(kind);
        ++kinds_[kind].times;
    }
    void pop() {
        mark();
        if (!stack_.empty()) stack_.pop_back();
    }
    // The product started anew: its frame count too.
    void restarted() {
        mark();
        lastFrames_ = framesRun();
    }

    struct Scope {
        WalkCosts& costs;
        Scope(WalkCosts& c, const std::string& kind) : costs(c) { costs.push(kind); }
        ~Scope() { costs.pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    const std::map<std::string, Kind>& kinds() {
        mark();
        return kinds_;
    }
    static double cpuNow() {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    // The table, a line a kind, the costliest first.
    std::vector<std::string> table() {
        std::vector<std::pair<std::string, Kind>> sorted(kinds().begin(), kinds().end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.wall > b.second.wall; });
        std::vector<std::string> out;
        Kind all;
        for (const auto& [name, k] : sorted) {
            char line[200];
            std::snprintf(line, sizeof line, "  %-28s %7.1f s %7.1f cpu %7lld frames %5lld reads %5lld times",
                          name.c_str(), k.wall, k.cpu, (long long)k.frames, (long long)k.reads, (long long)k.times);
            out.push_back(line);
            all.wall += k.wall, all.cpu += k.cpu, all.frames += k.frames, all.reads += k.reads;
        }
        char line[200];
        std::snprintf(line, sizeof line, "  %-28s %7.1f s %7.1f cpu %7lld frames %5lld reads", "all", all.wall, all.cpu,
                      (long long)all.frames, (long long)all.reads);
        out.push_back(line);
        return out;
    }

private:
    void mark() {
        const auto now = std::chrono::steady_clock::now();
        const double cpu = cpuNow();
        const int64_t frames = framesRun();
        Kind& k = kinds_[stack_.empty() ? std::string("other") : stack_.back()];
        k.wall += std::chrono::duration<double>(now - lastWall_).count();
        k.cpu += cpu - lastCpu_;
        k.frames += frames >= lastFrames_ ? frames - lastFrames_ : frames;
        k.reads += reads - lastReads_;
        lastWall_ = now, lastCpu_ = cpu, lastFrames_ = frames, lastReads_ = reads;
    }

    std::map<std::string, Kind> kinds_;
    std::vector<std::string> stack_;
    std::chrono::steady_clock::time_point lastWall_ = std::chrono::steady_clock::now();
    double lastCpu_ = cpuNow();
    int64_t lastFrames_ = 0, lastReads_ = 0;
};

}  // namespace velmoria::walk
