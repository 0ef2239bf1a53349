// Trees made on one thread and freed on another: node memory is per thread and
// must come back whichever thread lets go last, also after its maker has ended.

#include "engine/data/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test_json_reader_mt {

using namespace ruv;
using namespace ruv::data;

namespace {

String document(int records) {
    std::u16string in = u"[";
    for (int i = 0; i < records; ++i) in += u"{id:" + num::toString(i).toU16() + u",tags:[a,b,c]},";
    return String(in + u"]");
}

int64_t sumIds(const JsonValue* root) {
    int64_t sum = 0;
    for (JsonValue* record : *root) sum += record->getLong(u"id");
    return sum;
}

}  // namespace

TEST(JsonReaderMt, TreesCrossThreads) {
    const int records = 3000;
    const int64_t expected = int64_t{records} * (records - 1) / 2;
    // Made by threads that end before their trees are freed; freed by threads
    // that only ever free.
    std::vector<Ref<JsonValue>> trees(4);
    std::vector<std::thread> makers;
    for (size_t t = 0; t < trees.size(); ++t)
        makers.emplace_back([&trees, t] { trees[t] = JsonReader().parse(document(records)); });
    for (auto& m : makers) m.join();

    std::vector<Ref<JsonValue>> kept;
    for (auto& tree : trees) kept.push_back(Ref<JsonValue>(tree->get(records / 2)));
    std::vector<std::thread> freers;
    for (auto& tree : trees)
        freers.emplace_back([tree = std::move(tree), expected]() mutable {
            EXPECT_EQ(sumIds(tree.get()), expected);
            tree = nullptr;
        });
    for (auto& f : freers) f.join();
    for (auto& node : kept) EXPECT_EQ(node->getLong(u"id"), records / 2);
    kept.clear();

    // Parsing and freeing at once on several threads, trees passed around.
    std::vector<Ref<JsonValue>> shared(8);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < shared.size(); ++t)
        workers.emplace_back([&shared, t] {
            JsonReader reader;
            for (int round = 0; round < 20; ++round) {
                Ref<JsonValue> tree = reader.parse(document(200));
                EXPECT_EQ(sumIds(tree.get()), 199 * 200 / 2);
                if (round % 2) shared[t] = std::move(tree);  // freed later by the main thread
            }
        });
    for (auto& w : workers) w.join();
    for (auto& tree : shared) EXPECT_EQ(sumIds(tree.get()), 199 * 200 / 2);
}

// Member names are shared by every record of a document: copies taken on other
// threads while the reader's thread frees the document keep them alive and intact.
TEST(JsonReaderMt, NamesCopiedOnOtherThreadsWhileTheDocumentIsFreed) {
    for (int round = 0; round < 20; ++round) {
        Ref<JsonValue> root = JsonReader().parse(document(300));
        std::vector<const JsonValue*> records;
        for (JsonValue* record : *root) records.push_back(record);
        std::vector<std::thread> copiers;
        std::vector<std::vector<String>> copies(3);
        for (size_t t = 0; t < copies.size(); ++t)
            copiers.emplace_back([&records, &copies, t] {
                for (const JsonValue* record : records)
                    for (const JsonValue* member : *record) copies[t].push_back(member->name);
            });
        for (auto& c : copiers) c.join();
        records.clear();
        // The other threads copy and drop their names while this one frees the document.
        std::vector<std::thread> droppers;
        for (auto& list : copies)
            droppers.emplace_back([&list] {
                for (int pass = 0; pass < 3; ++pass) {
                    std::vector<String> more(list.begin(), list.end());
                    more.clear();
                }
                for (size_t i = 0; i < list.size(); i += 2) EXPECT_TRUE(list[i] == String(u"id"));
                list.clear();
            });
        root = nullptr;
        for (auto& d : droppers) d.join();
    }
}

}  // namespace test_json_reader_mt
