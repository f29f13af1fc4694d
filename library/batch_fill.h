// Filling one document per row of a table: which column is which field (by the
// field's name or its Russian label), what in the table's text shows it was saved in
// the wrong encoding, and the documents a row makes. Shared by velmora-fill and the
// window's File → Fill From Table.
#pragma once

#include "csv_table.h"
#include "document_fields.h"
#include "document_library.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The field a column header names: a field's name ("employee_name") or its Russian
// label («Фамилия, имя, отчество работника»), letter case, spaces and a closing
// colon aside; none for any other header («№», «Примечание»).
std::optional<std::string> FieldOfHeader(std::string_view header);

// The field of each column (none: the column is ignored).
using ColumnFields = std::vector<std::optional<std::string>>;
ColumnFields MapColumns(const CsvTable& table);

// What the table's text shows about how it was saved.
enum class TableTextFault {
    None,
    LettersLost,    // «?» inside words: saved as Windows-1251, which has no ә ғ қ ң ө ұ ү һ
    WrongEncoding,  // «РђСЃ…»: UTF-8 text that went through Windows-1251
};

struct TableTextCheck {
    TableTextFault fault = TableTextFault::None;
    int line = 0;         // the file line of the first such cell
    std::string sample;   // that cell's text
};

// Looks at every cell of the table for letters lost or mangled by a wrong encoding.
TableTextCheck CheckTableText(const CsvTable& table);

// The values of one row by field, as typed; `employer` (the kept requisites) fills
// the fields the row leaves empty.
FieldValues RowValues(const CsvTable& table, const ColumnFields& fields, std::size_t row, const FieldValues& employer);

// A file name from a cell: no folder separators or characters Windows refuses.
std::string SafeFileName(std::string name);

// The document `rtf` (in `language`) filled with a row's typed values, every form
// made by the rules. Throws FieldError for a value that does not fit its field.
std::string FillFromValues(std::string_view rtf, const FieldValues& typed, DocumentLanguage language);

}  // namespace velmora
