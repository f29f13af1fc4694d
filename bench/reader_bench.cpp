// velmora-bench: the reader's speed and memory on the largest documents, and
// the whole selection path against Qt's own HTML import of the same content.
// JSON output: velmora-bench --benchmark_format=json
#include "read_file.h"
#include "document_library.h"
#include "event_tape.h"
#include "plain_text_sink.h"
#include "rtf_reader.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#ifdef VELMORA_BENCH_VIEW
#include "rich_text_builder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextDocument>
#endif

// ---------------------------------------------------------------- allocation meter
// Counts the heap bytes in use so that a benchmark can report the peak a read
// needs, as a multiple of the input's size. Only while metering: the timed
// loops allocate through plain malloc, without the meter's atomic updates.
namespace {
bool g_metering = false;
std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

void* Track(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    if (!g_metering) return p;
    const std::size_t now = g_inUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}
void Untrack(void* p) {
    if (p != nullptr && g_metering) g_inUse.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Track(std::malloc(size == 0 ? 1 : size)); }
void* operator new[](std::size_t size) { return Track(std::malloc(size == 0 ? 1 : size)); }
void operator delete(void* p) noexcept { Untrack(p); }
void operator delete[](void* p) noexcept { Untrack(p); }
void operator delete(void* p, std::size_t) noexcept { Untrack(p); }
void operator delete[](void* p, std::size_t) noexcept { Untrack(p); }

namespace {

namespace fs = std::filesystem;
using namespace velmora;

using velmora::testing::ReadWholeFile;

struct Input {
    std::string name;
    std::string bytes;
    std::string storedName;  // resource name for a shipped document, else empty
};

// The largest shipped document, and the corpus files that stand for large Word documents.
std::vector<Input> Inputs() {
    std::vector<Input> inputs;
    Input largest;
    for (int position = 0; position < kDocumentCount; ++position) {
        const auto name = ResourceNameOf(position);
        const auto stored = name ? FindStoredDocument(*name) : std::nullopt;
        if (stored && stored->size() > largest.bytes.size())
            largest = {*name, std::string(reinterpret_cast<const char*>(stored->data()), stored->size()), *name};
    }
    if (!largest.bytes.empty()) inputs.push_back(largest);
    for (const char* file : {"striprtf_issue_29_bad.rtf", "rtfjs_wmf-and-emf.rtf", "tika_testRTFEmbeddedFiles.rtf"}) {
        const fs::path path = fs::path(VELMORA_RTF_CORPUS) / file;
        if (fs::exists(path)) inputs.push_back({fs::path(file).stem().string(), ReadWholeFile(path), {}});
    }
    // Hostile input: 8 MB of table marks, one tiny row after another in one
    // table. What a table costs per row and cell must keep its memory a small
    // multiple of the input.
    std::string storm = "{\\rtf1 ";
    const std::string_view marks = "\\par\\cell\\row\\trowd\\intbl";
    while (storm.size() < (std::size_t{8} << 20)) storm += marks;
    inputs.push_back({"table_storm", storm + "}", {}});
    return inputs;
}

void ReadRecording(benchmark::State& state, const Input& input) {
    rtf::RtfReader reader;
    rtf::EventTape tape;
    for (auto _ : state) {
        tape.Clear();
        reader.Read(input.bytes, tape);
        benchmark::DoNotOptimize(tape.EventCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes.size()));
    // Peak heap while reading, relative to the input (the tape's own memory included).
    // Metered from zero: blocks freed during the read that were allocated before
    // it would otherwise make the count wrap.
    g_inUse.store(0);
    g_peak.store(0);
    g_metering = true;
    {
        rtf::EventTape fresh;
        rtf::RtfReader freshReader;
        freshReader.Read(input.bytes, fresh);
    }
    g_metering = false;
    state.counters["peak_heap_per_input_byte"] = static_cast<double>(g_peak.load()) / input.bytes.size();
}

// The yardstick the reader's speed is judged by: a bare byte-scan tokenizer
// (braces, control words with their numbers, text runs) that builds nothing.
// The machine's speed swings from one minute to the next; the reader's speed
// as a share of this one, measured in the same run, does not.
void BareScan(benchmark::State& state, const Input& input) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (auto _ : state) {
        const char* p = input.bytes.data();
        const char* const end = p + input.bytes.size();
        std::size_t tokens = 0;
        long sum = 0;
        while (p < end) {
            const char c = *p;
            ++tokens;
            if (c == '{' || c == '}') {
                ++p;
            } else if (c == '\\') {
                ++p;
                if (p < end && isLetter(*p)) {
                    while (p < end && isLetter(*p)) ++p;
                    const bool negative = p < end && *p == '-';
                    p += negative;
                    long value = 0;
                    while (p < end && *p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0');
                    sum += negative ? -value : value;
                    if (p < end && *p == ' ') ++p;
                } else if (p < end) {
                    ++p;
                }
            } else {
                while (p < end && *p != '{' && *p != '}' && *p != '\\') ++p;
            }
        }
        benchmark::DoNotOptimize(tokens);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes.size()));
}

void ReadPlainText(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        std::string text = rtf::DocumentText(input.bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes.size()));
    // The reader's own peak, with a sink that keeps only the text.
    g_inUse.store(0);
    g_peak.store(0);
    g_metering = true;
    {
        std::string text = rtf::DocumentText(input.bytes);
        benchmark::DoNotOptimize(text.data());
    }
    g_metering = false;
    state.counters["peak_heap_per_input_byte"] = static_cast<double>(g_peak.load()) / input.bytes.size();
}

// A Word-like document made `state.range(0)` times longer: reading must stay linear.
void ReadRepeated(benchmark::State& state, const Input& input) {
    const std::size_t open = input.bytes.find('{', 1);
    const std::size_t close = input.bytes.rfind('}');
    const std::string body = input.bytes.substr(open, close - open);
    std::string document = input.bytes.substr(0, open);
    for (int i = 0; i < state.range(0); ++i) document += body;
    document += "}";
    rtf::RtfReader reader;
    rtf::EventTape tape;
    for (auto _ : state) {
        tape.Clear();
        reader.Read(document, tape);
        benchmark::DoNotOptimize(tape.EventCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    state.SetComplexityN(static_cast<std::int64_t>(document.size()));
}

// Writing a selection's scratch file alone: a private file written, flushed to
// the disk and moved over the old one.
void Extract(benchmark::State& state, const Input& input) {
    const fs::path scratch = fs::temp_directory_path() / ("velmora-bench-extract-" + input.name + ".rtf");
    for (auto _ : state)
        ExtractDocument(input.storedName, scratch);
    fs::remove(scratch);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes.size()));
}

#ifdef VELMORA_BENCH_VIEW
constexpr int kLayoutWidth = 700;

void LayOut(QTextDocument& document) {
    document.setTextWidth(kLayoutWidth);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
}

// What a selection costs: extract to the scratch file, read it, build the
// document and lay it out.
void ShowDocument(benchmark::State& state, const Input& input) {
    const fs::path scratch = fs::temp_directory_path() / ("velmora-bench-" + input.name + ".rtf");
    for (auto _ : state) {
        if (!input.storedName.empty()) {
            ExtractDocument(input.storedName, scratch);
        } else {
            std::ofstream(scratch, std::ios::binary).write(input.bytes.data(), static_cast<std::streamsize>(input.bytes.size()));
        }
        const std::string bytes = ReadWholeFile(scratch);
        std::unique_ptr<QTextDocument> document(BuildRichTextDocument(bytes, nullptr));
        LayOut(*document);
    }
    fs::remove(scratch);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes.size()));
}

// Qt's own import of the same content, as HTML made once from our reading.
void QtSetHtml(benchmark::State& state, const Input& input) {
    QString html;
    {
        std::unique_ptr<QTextDocument> built(BuildRichTextDocument(input.bytes, nullptr));
        html = built->toHtml();
    }
    for (auto _ : state) {
        QTextDocument document;
        document.setUndoRedoEnabled(false);
        document.setHtml(html);
        LayOut(document);
    }
    state.counters["html_bytes"] = static_cast<double>(html.size()) * 2;
}
#endif

}  // namespace

// With --benchmark_repetitions=N the fastest run is reported too: on a busy
// machine it is the steadiest figure.
benchmark::internal::Benchmark* WithMin(benchmark::internal::Benchmark* b) {
    return b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv) {
#ifdef VELMORA_BENCH_VIEW
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
#endif
    static const std::vector<Input> inputs = Inputs();
    for (const Input& input : inputs) {
        WithMin(benchmark::RegisterBenchmark(("BM_BareScan/" + input.name).c_str(), BareScan, input));
        WithMin(benchmark::RegisterBenchmark(("BM_ReadRecording/" + input.name).c_str(), ReadRecording, input));
        WithMin(benchmark::RegisterBenchmark(("BM_ReadPlainText/" + input.name).c_str(), ReadPlainText, input));
        if (!input.storedName.empty())
            WithMin(benchmark::RegisterBenchmark(("BM_Extract/" + input.name).c_str(), Extract, input));
    }
    for (const Input& input : inputs) {
        if (input.name != "striprtf_issue_29_good" && input.name != "striprtf_issue_29_bad") continue;
        benchmark::RegisterBenchmark(("BM_ReadRepeated/" + input.name).c_str(), ReadRepeated, input)
            ->Arg(1)->Arg(10)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
    }
#ifdef VELMORA_BENCH_VIEW
    for (const Input& input : inputs) {
        if (!input.storedName.empty() || input.name == "striprtf_issue_29_bad") {
            WithMin(benchmark::RegisterBenchmark(("BM_ShowDocument/" + input.name).c_str(), ShowDocument, input));
            WithMin(benchmark::RegisterBenchmark(("BM_QtSetHtml/" + input.name).c_str(), QtSetHtml, input));
        }
    }
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
