// Reading the CSV files spreadsheet programs save: UTF-8 (with or without its byte
// order mark) or Windows-1251, separated by commas, semicolons or tabs.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class CsvError : public std::runtime_error {
public:
    CsvError(int line, const std::string& message) : std::runtime_error(message), m_line(line) {}
    int line() const { return m_line; }  // 1-based line of the file where the fault is

private:
    int m_line;
};

struct CsvTable {
    std::vector<std::string> header;               // UTF-8
    std::vector<std::vector<std::string>> rows;    // UTF-8; a short row is padded to the header's width, a long one kept
    std::vector<int> rowLines;                     // the file line each row starts on
};

// Parses the whole file. The separator is the one of , ; and tab that the header line
// holds most of (outside quotes); quoted fields may hold separators, quotes ("") and
// line breaks. Text that is not valid UTF-8 is read as Windows-1251. Empty lines are
// skipped. Throws CsvError for an unclosed quote or a header without names; a row
// with more fields than the header is kept as it is, for the caller to refuse.
CsvTable ParseCsv(std::string_view bytes);

}  // namespace velmora
