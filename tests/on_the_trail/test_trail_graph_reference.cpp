// The built-in street graphs as the loader reads them, counted by networkx.
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace test_trail_graph_reference {

namespace {

using namespace velmoria::games::on_the_trail;

// Recounts the built-in cities with networkx, independently of the C++ graph checks. For each city
// the loaded neighbour lists go to a text file as directed edges, the script reads that file and
// prints six numbers on one line, and the test compares the line as text. Script and edges live in
// a temporary directory that is removed at the end.
const char* const kScript = R"PY(
import sys, networkx as nx
d = nx.DiGraph()
for line in open(sys.argv[1]):
    a, direction, b = map(int, line.split())
    d.add_edge(a, b, direction=direction)
twoway = all(d.has_edge(b, a) for a, b in d.edges)
g = d.to_undirected()
deg = dict(g.degree())
print(g.number_of_nodes(), g.number_of_edges(), sum(1 for v in deg.values() if v > 2),
      sum(1 for v in deg.values() if v == 1), int(nx.is_connected(g)), int(twoway))
)PY";

// Returns what the command prints, without trailing newlines. A pipe that cannot be opened gives
// an empty string, and the exit status is dropped, so callers can judge by the text alone.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

TEST(TrailGraphReference, NetworkxCountsTheLoadedCities) {
    // The echo runs only if the import succeeds, so a missing interpreter and a missing module
    // both lead to the skip.
    if (run("python3 -c 'import networkx' 2>/dev/null && echo ok") != "ok") GTEST_SKIP() << "python3-networkx missing";
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("trail_graph_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "check.py") << kScript;
    const struct {
        const char16_t* text;
        const char* expected;  // nodes streets junctions dead-ends connected two-way
    } rows[] = {{data::MapData::MAP_1_E, "147 208 110 1 1 1"}, {data::MapData::MAP_1_M, "129 168 75 8 1 1"},
                 {data::MapData::MAP_1_H, "145 204 104 1 1 1"}};
    for (const auto& r : rows) {
        controller::MapController map;
        map.setMapText(ruv::String(r.text), 1.0f);
        {
            // The inner block closes the stream, so the edges are on disk before the script opens
            // them.
            std::ofstream edges(dir / "edges.txt");
            for (int32_t id : map.getOrder())
                for (const auto& [d, nid] : map.getCrossRoads().at(id).getNeighbors())
                    edges << id << ' ' << controller::ordinal(d) << ' ' << nid << '\n';
        }
        EXPECT_EQ(run("python3 " + (dir / "check.py").string() + " " + (dir / "edges.txt").string()), r.expected);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

}  // namespace test_trail_graph_reference
