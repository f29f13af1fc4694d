// Filling one document per row: a table of 1,000 employees into the employment
// contract, every value checked and every form the template asks for made.
#include "batch_fill.h"
#include "document_library.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace velmora;

CsvTable Employees(int rows)
{
    CsvTable table;
    table.header = {"№", "Фамилия, имя, отчество работника", "ИИН работника", "Должность (профессия) работника",
                    "Дата документа", "Должностной оклад (тарифная ставка), тенге"};
    const char* names[] = {"Ахметов Серик Болатович", "Сейтказиева Айгерим Маратовна", "Нұрланов Асқар Болатұлы",
                           "Иванова-Сидорова Анна Петровна", "Ким Виктор Сергеевич"};
    for (int r = 0; r < rows; ++r) {
        table.rows.push_back({std::to_string(r + 1), names[r % 5], "951224300602", "менеджер по продажам",
                              "04.01.2027", "412 500"});
        table.rowLines.push_back(r + 2);
    }
    return table;
}

void FillThousandRows(benchmark::State& state)
{
    const auto block = StoredDocumentAt(6);
    const std::string_view contract(reinterpret_cast<const char*>(block->data()), block->size());
    const CsvTable table = Employees(static_cast<int>(state.range(0)));
    const ColumnFields fields = MapColumns(table);
    const FieldValues employer = {{"employer_name", "ТОО «Алтын»"}, {"head_name", "Жумабаев Ерлан Серикович"},
                                  {"head_position", "генеральный директор"}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            bytes += FillFromValues(contract, RowValues(table, fields, r, employer), DocumentLanguage::Russian).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FillThousandRows)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
