// velmora-search-bench: building the template search's index from the shipped
// templates (Russian and Kazakh texts, captions and guidance), and one keystroke's
// search: the query read (synonyms, layout, typos) and ranked over all templates.
#include "document_library.h"
#include "template_index.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_BuildIndex(benchmark::State& state)
{
    for (auto _ : state) {
        auto index = velmora::search::IndexShippedTemplates();
        benchmark::DoNotOptimize(index.get());
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// What the list does on every change of the search field.
void BM_Keystroke(benchmark::State& state, const char16_t* query)
{
    const auto index = velmora::search::IndexShippedTemplates();
    for (auto _ : state) {
        auto found = index->Search(index->Prepare(query));
        benchmark::DoNotOptimize(found.hits.data());
    }
}
BENCHMARK_CAPTURE(BM_Keystroke, one_letter, u"у")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, two_letters, u"до")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, word, u"увольнение ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, synonym, u"иностран")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, three_words, u"по соглашению сторон")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, question, u"отпуск без сохранения зарплаты")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, wrong_layout, u"nheljdjq ljujdjh")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, typo, u"трудовй договор")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, nothing_found, u"фотосинтез")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, kazakh, u"еңбек шарты")->Unit(benchmark::kMicrosecond);

// Marking the hits in the largest template's text, as a selection does.
void BM_HitsInLargestTemplate(benchmark::State& state)
{
    const auto index = velmora::search::IndexShippedTemplates();
    std::u16string largest;
    for (const auto& entry : velmora::DocumentCatalog()) {
        const auto block = velmora::StoredDocumentAt(entry.position);
        std::u16string text = velmora::search::IndexText({reinterpret_cast<const char*>(block->data()), block->size()});
        if (text.size() > largest.size())
            largest = std::move(text);
    }
    const auto query = index->Prepare(u"трудового договора");
    for (auto _ : state) {
        auto hits = index->HitsIn(largest, query);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["chars"] = static_cast<double>(largest.size());
}
BENCHMARK(BM_HitsInLargestTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
