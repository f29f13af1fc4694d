#include "csv_table.h"

#include "plain_text_sink.h"
#include "text_encoding.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

char DetectSeparator(std::string_view text)
{
    std::array<std::pair<char, int>, 3> counts = {{{',', 0}, {';', 0}, {'\t', 0}}};
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (auto& [separator, count] : counts)
                count += c == separator;
    }
    // Ties go to the semicolon: what spreadsheets in comma-decimal locales write.
    auto best = counts[1];
    for (const auto& entry : counts)
        if (entry.second > best.second)
            best = entry;
    return best.second == 0 ? ';' : best.first;
}

}  // namespace

CsvTable ParseCsv(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::string text = DecodeUtf8(bytes) ? std::string(bytes) : rtf::Windows1251ToUtf8(bytes);
    const char separator = DetectSeparator(text);

    std::vector<std::vector<std::string>> records;
    std::vector<int> lines;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, fieldStarted = false, wasQuoted = false;
    int line = 1, recordLine = 1;
    auto endField = [&] {
        record.push_back(std::move(field));
        field.clear();
        fieldStarted = wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        const bool empty = record.size() == 1 && record[0].empty();
        if (!empty) {
            records.push_back(std::move(record));
            lines.push_back(recordLine);
        }
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                line += c == '\n';
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = wasQuoted = fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRecord();
            recordLine = ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw CsvError(recordLine, "Line " + std::to_string(recordLine) + ": a quoted field is not closed");
    if (fieldStarted || !record.empty())
        endRecord();

    CsvTable table;
    if (records.empty())
        throw CsvError(1, "Line 1: the file has no header row");
    table.header = std::move(records.front());
    for (auto& name : table.header) {
        const auto first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
        if (name.empty())
            throw CsvError(1, "Line 1: a column of the header row has no name");
    }
    // Two columns of one name: which value was meant cannot be told.
    for (std::size_t a = 0; a < table.header.size(); ++a)
        for (std::size_t b = a + 1; b < table.header.size(); ++b)
            if (table.header[a] == table.header[b])
                throw CsvError(1, "Line 1: columns " + std::to_string(a + 1) + " and " + std::to_string(b + 1)
                                      + " are both named \"" + table.header[a] + "\"");
    for (std::size_t r = 1; r < records.size(); ++r) {
        auto& row = records[r];
        // Spreadsheets leave out empty fields at the end of a row; a surplus is an error.
        while (row.size() > table.header.size() && row.back().empty())
            row.pop_back();
        if (row.size() < table.header.size())
            row.resize(table.header.size());
        table.rows.push_back(std::move(row));
        table.rowLines.push_back(lines[r]);
    }
    return table;
}

}  // namespace velmora
