// Reading the table a user fills documents from: a CSV file (see ParseCsv), or the
// first sheet of an XLSX (Excel) or ODS (LibreOffice Calc) workbook.
#pragma once

#include "csv_table.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace velmora {

// A workbook that cannot be read; says which file and why.
class SpreadsheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether this build reads XLSX and ODS workbooks (it needs libzip and pugixml).
bool ReadsWorkbooks();

// The table of the file: its first row the header, as ParseCsv gives it. A workbook
// (recognised by its content, whatever its name) gives its first sheet: text as
// shown, numbers in full (no exponent form), dates as DD.MM.YYYY, rows numbered as
// the sheet numbers them. Throws CsvError for a CSV file it cannot read, and
// SpreadsheetError for a workbook it cannot read or a file it cannot open.
CsvTable ReadTableFile(const std::filesystem::path& path);

}  // namespace velmora
