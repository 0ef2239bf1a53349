// JSON reading and writing of a 1 MB document against nlohmann-json and RapidJSON,
// allocations per node, and the format of a bundle text per call.

#include "engine/data/I18NBundle.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonValue.h"
#include "engine/data/TextFormatter.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <random>
#include <string>

using namespace ruv;
using namespace ruv::data;

// Engine text (String) comes from malloc and realloc, which the operator new counter
// misses: count both on this thread too (glibc's own allocator does the work).
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_realloc(void* p, size_t size);
namespace {
// Constant-initialised, so it can be used by a malloc that runs before any static constructor.
// Being per thread, it needs no lock and leaves out what other threads allocate.
thread_local int64_t mallocCalls = 0;
}
// Takes the place of malloc for the whole program. It must forward to __libc_malloc, as calling
// malloc here would recurse without end. The blocks still come from glibc's heap, so glibc's own
// free, which is not replaced, can release them. calloc is not replaced either, so its calls are
// not counted.
extern "C" void* malloc(size_t size) {
    ++mallocCalls;
    return __libc_malloc(size);
}
// Counts one call whether the block grows in place, moves, or is new (a null p).
extern "C" void* realloc(void* p, size_t size) {
    ++mallocCalls;
    return __libc_realloc(p, size);
}

namespace {

// About 1 MB of records: names, numbers of both kinds, flags, nested arrays.
const std::string& document() {
    // Built on the first call and kept. The fixed seed makes every run of one build read the same
    // text.
    static const std::string doc = [] {
        std::mt19937 rng(1);
        std::string s = "[";
        int i = 0;
        // The size is checked before each record, so the text passes 1,000,000 bytes by less than
        // one record, plus the closing bracket.
        while (s.size() < 1000000) {
            if (i) s += ",";
            // The doubled backslashes leave six-character escapes in the text, so a reader has to
            // decode them and the document itself is pure ASCII. The score joins two integers: 7
            // and 5 give 7.5, not 7.05.
            s += "{\"id\":" + std::to_string(i) + ",\"name\":\"player " + std::to_string(rng() % 100000) +
                 " \\u010de\\u0161tina\",\"score\":" + std::to_string(rng() % 1000) + "." + std::to_string(rng() % 100) +
                 ",\"ok\":" + (rng() % 2 ? "true" : "false") + ",\"points\":[" + std::to_string(rng() % 50) + "," +
                 std::to_string(rng() % 50) + ",0.25,-1.5e3],\"note\":null}";
            ++i;
        }
        return s + "]";
    }();
    return doc;
}
const String& documentUtf16() {
    // Converted once and kept, so benchmarks that fetch it before their loop do not time the
    // conversion.
    static const String s = String::fromUtf8(document());
    return s;
}

// Counts the node itself and everything below it: siblings by the loop, levels by recursion. A
// scalar or an empty container gives 1. A record of the document gives 11: the object, its six
// members and the four items of points.
int64_t countNodes(const JsonValue* v) {
    int64_t n = 1;
    for (JsonValue* c = v->child.get(); c; c = c->next.get()) n += countNodes(c);
    return n;
}

// allocs_per_node counts operator new (node slabs, buffers); String texts come from
// malloc and are not in it: one per string value and per number kept with its token.
void BM_Read_Ruv(benchmark::State& state) {
    const String& text = documentUtf16();
    JsonReader reader;
    int64_t nodes = 0, allocations = 0;
    for (auto _ : state) {
        ruv::test::AllocScope scope;
        Ref<JsonValue> root = reader.parse(text);
        // Holds the last iteration's count, not a sum, so it is divided by the nodes of one tree.
        // It is read while the tree still stands; the tree is freed at the end of the iteration,
        // within the timing.
        allocations = scope.count();
        if (!nodes) nodes = countNodes(root.get());
        benchmark::DoNotOptimize(root.get());
    }
    // The UTF-8 size, though the text parsed is UTF-16, so that the rate compares with the other
    // libraries'.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
    state.counters["allocs_per_node"] = static_cast<double>(allocations) / static_cast<double>(nodes);
}
BENCHMARK(BM_Read_Ruv)->Unit(benchmark::kMillisecond);

// The two halves of BM_Read_Ruv: building the tree, and freeing it.
void BM_Read_RuvParseOnly(benchmark::State& state) {
    const String& text = documentUtf16();
    JsonReader reader;
    for (auto _ : state) {
        Ref<JsonValue> root = reader.parse(text);
        state.PauseTiming();
        // Dropped while the clock is stopped; left to the end of the scope, the freeing would be
        // timed.
        root = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
}
BENCHMARK(BM_Read_RuvParseOnly)->Unit(benchmark::kMillisecond);

void BM_Read_RuvFreeOnly(benchmark::State& state) {
    const String& text = documentUtf16();
    JsonReader reader;
    for (auto _ : state) {
        state.PauseTiming();
        Ref<JsonValue> root = reader.parse(text);
        state.ResumeTiming();
        // Released by hand once the clock runs again, so that the freeing is what gets timed.
        root = nullptr;
    }
}
BENCHMARK(BM_Read_RuvFreeOnly)->Unit(benchmark::kMillisecond);

// The reader's floor: the same tree (nodes, shared names, string values shared with
// the model, numbers) built and freed by hand from a parsed model, no text read.
// What BM_Read_Ruv spends above this goes to reading the text.
Ref<JsonValue> copyTree(const JsonValue* from, JsonValue* parent) {
    // Scalars are copied by value; objects, arrays and nulls fall through to the last case, which
    // takes the type alone, and get their children below.
    Ref<JsonValue> node = from->isString() ? make<JsonValue>(from->asString())
                          : from->isLong()  ? make<JsonValue>(from->asLong(), String())
                          : from->isDouble() ? make<JsonValue>(from->asDouble(), String())
                          : from->isBoolean() ? make<JsonValue>(from->asBoolean())
                                              : make<JsonValue>(from->type());
    node->name = from->name;
    node->parent = parent;
    JsonValue* last = nullptr;
    for (const JsonValue* c = from->child.get(); c; c = c->next.get()) {
        Ref<JsonValue> copy = copyTree(c, node.get());
        // Taken before the move, which leaves copy empty; the raw pointer is still needed for the
        // next sibling's links.
        JsonValue* raw = copy.get();
        raw->prev = last;
        // Ownership runs from a parent to its first child and from each child to the next. For
        // children a, b and c, a goes into node->child, b into a->next and c into b->next, and
        // size ends at 3.
        if (last) last->next = std::move(copy);
        else node->child = std::move(copy);
        last = raw;
        node->size++;
    }
    return node;
}

void BM_Read_RuvTreeOnly(benchmark::State& state) {
    JsonReader reader;
    // Parsed before the loop, so no reading is timed. Each copy is freed at the end of its
    // iteration, within the timing.
    Ref<JsonValue> model = reader.parse(documentUtf16());
    for (auto _ : state) {
        Ref<JsonValue> root = copyTree(model.get(), nullptr);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
}
BENCHMARK(BM_Read_RuvTreeOnly)->Unit(benchmark::kMillisecond);

void BM_Read_RuvFromUtf8(benchmark::State& state) {
    JsonReader reader;
    for (auto _ : state) {
        // A parse uses the stream up, so each iteration makes a new one, within the timing.
        // Decoding the UTF-8 is timed too, unlike in BM_Read_Ruv.
        auto in = make<ByteArrayInputStream>(document());
        Ref<JsonValue> root = reader.parse(Ref<InputStream>(in));
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
}
BENCHMARK(BM_Read_RuvFromUtf8)->Unit(benchmark::kMillisecond);

void BM_Read_Nlohmann(benchmark::State& state) {
    int64_t nodes = 0, allocations = 0;
    for (auto _ : state) {
        ruv::test::AllocScope scope;
        auto j = nlohmann::json::parse(document());
        allocations = scope.count();
        if (!nodes) {
            // A std::function, because the lambda has to call itself by name. Object keys are not
            // counted as nodes, just as countNodes leaves out names, so a record is 11 nodes here
            // too and the two allocs_per_node figures compare. It runs after the allocations are
            // read and so does not add to them.
            std::function<int64_t(const nlohmann::json&)> count = [&](const nlohmann::json& x) -> int64_t {
                int64_t n = 1;
                if (x.is_structured())
                    for (auto& e : x) n += count(e);
                return n;
            };
            nodes = count(j);
        }
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
    state.counters["allocs_per_node"] = static_cast<double>(allocations) / static_cast<double>(nodes);
}
BENCHMARK(BM_Read_Nlohmann)->Unit(benchmark::kMillisecond);

void BM_Read_RapidJson(benchmark::State& state) {
    for (auto _ : state) {
        // A new document each time, so setting up and releasing its memory is part of the figure.
        rapidjson::Document d;
        d.Parse(document().c_str(), document().size());
        benchmark::DoNotOptimize(d.IsArray());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
}
BENCHMARK(BM_Read_RapidJson)->Unit(benchmark::kMillisecond);

void BM_Write_Ruv(benchmark::State& state) {
    JsonReader reader;
    Ref<JsonValue> root = reader.parse(documentUtf16());
    int64_t news = 0, mallocs = 0;
    for (auto _ : state) {
        ruv::test::AllocScope scope;
        // mallocCalls is never reset, so each iteration takes the difference from its own start.
        const int64_t m0 = mallocCalls;
        String out = root->toJson(JsonWriter::OutputType::json);
        benchmark::DoNotOptimize(out.data());
        news += scope.count();
        mallocs += mallocCalls - m0;
    }
    // The rate goes by the size of the document that was read, not of the text written, which puts
    // all three writers on one scale.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
    state.counters["new_per_doc"] = static_cast<double>(news) / static_cast<double>(state.iterations());
    state.counters["malloc_per_doc"] = static_cast<double>(mallocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Write_Ruv)->Unit(benchmark::kMillisecond);

void BM_Write_Nlohmann(benchmark::State& state) {
    auto j = nlohmann::json::parse(document());
    for (auto _ : state) {
        // Without an indent argument dump writes compact text. It leaves non-ASCII letters as
        // UTF-8, so an escape of six characters in the document comes out as two bytes.
        std::string out = j.dump();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
}
BENCHMARK(BM_Write_Nlohmann)->Unit(benchmark::kMillisecond);

void BM_Write_RapidJson(benchmark::State& state) {
    rapidjson::Document d;
    d.Parse(document().c_str(), document().size());
    for (auto _ : state) {
        // Buffer and writer are new each time, so the buffer's growth is timed.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        d.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document().size()));
}
BENCHMARK(BM_Write_RapidJson)->Unit(benchmark::kMillisecond);

// One record through the streaming writer, as the serialiser writes it; the sink keeps
// its buffer between records. Counters: operator new and malloc calls per value.
void BM_Writer_Ruv(benchmark::State& state) {
    auto sink = make<StringWriter>();
    JsonWriter writer(sink);
    writer.setOutputType(JsonWriter::OutputType::json);
    // The outer array stays open, and every record becomes one of its elements.
    writer.array();
    const String name(u"player 4711 \u010de\u0161tina");
    // Names and text are made before the loop, so their own allocations stay out of the counts.
    const String keys[] = {u"id", u"name", u"score", u"ok", u"points", u"note"};
    int64_t records = 0, news = 0, mallocs = 0;
    for (auto _ : state) {
        // True at records 0, 10,000, 20,000 and so on: a new sink keeps the text from growing with
        // the number of iterations. The exchange is left out of the time by the pause, and out of
        // the counts because the scope and m0 start after it.
        if (records % 10000 == 0) {
            state.PauseTiming();
            sink = make<StringWriter>();
            // The writer is bound to its sink when constructed, so it is destroyed and built again
            // in the same storage. Nothing may use it between these two lines, and the end of the
            // function destroys the new one.
            writer.~JsonWriter();
            new (&writer) JsonWriter(sink);
            writer.array();
            state.ResumeTiming();
        }
        ruv::test::AllocScope scope;
        const int64_t m0 = mallocCalls;
        writer.object();
        writer.set(keys[0], static_cast<int32_t>(records));
        writer.set(keys[1], name);
        writer.set(keys[2], 512.25);
        writer.set(keys[3], records % 2 == 0);
        // This pop closes only the points array; the one after the note closes the record. Each
        // must match its opening, or the next record would land inside this one.
        writer.array(keys[4]).value(17).value(3).value(0.25).value(-1.5e3f).pop();
        writer.name(keys[5]).value(nullptr);
        writer.pop();
        news += scope.count();
        mallocs += mallocCalls - m0;
        ++records;
    }
    // The array is itself one of the six members, so the sum is 1 + 6 + 4 items = 11.
    constexpr double kValues = 11;  // the object, six members, the array and its items
    state.SetItemsProcessed(state.iterations());
    state.counters["new_per_value"] = static_cast<double>(news) / (kValues * static_cast<double>(records));
    state.counters["malloc_per_value"] = static_cast<double>(mallocs) / (kValues * static_cast<double>(records));
}
BENCHMARK(BM_Writer_Ruv);

void BM_BundleFormat(benchmark::State& state) {
    // Built once, so only the format calls are timed, including the passing of their arguments.
    // Pattern and arguments are the same as in BM_SimpleFormat; the flag alone differs, so the two
    // times show what it costs.
    TextFormatter formatter(Locale(u"cs", u"CZ"), true);
    String pattern(u"Hr\u00e1\u010d {0} z\u00edskal {1} bod\u016f a {2} hv\u011bzdy");
    for (auto _ : state) {
        String out = formatter.format(pattern, u"Eva", 12345, 3);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_BundleFormat);

void BM_SimpleFormat(benchmark::State& state) {
    TextFormatter formatter(Locale(u"cs", u"CZ"), false);
    String pattern(u"Hr\u00e1\u010d {0} z\u00edskal {1} bod\u016f a {2} hv\u011bzdy");
    for (auto _ : state) {
        String out = formatter.format(pattern, u"Eva", 12345, 3);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SimpleFormat);

}  // namespace
