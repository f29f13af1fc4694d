#include "csv_table.h"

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

// The line and offset of the first byte that is not part of a UTF-8 sequence, and
// whether any Cyrillic or Kazakh letter (a two-byte sequence) stands before or after it.
struct Utf8Damage {
    int line = 1;
    bool lettersSeen = false;
};

Utf8Damage FindUtf8Damage(std::string_view bytes)
{
    Utf8Damage damage;
    bool damageFound = false;
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        bool whole = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (whole && length >= 2 && length <= 3 && DecodeUtf8(bytes.substr(i, length)))
            damage.lettersSeen = true;
        if (!whole) {
            if (!damageFound)
                damage.line = line;
            damageFound = true;
            length = 1;
        }
        if (byte == '\n')
            ++line;
        i += length;
    }
    return damage;
}

// Text that is not valid UTF-8: Windows-1251, unless it holds UTF-8 letters as well (or
// says it is UTF-8 with its byte-order mark), when one damaged byte would otherwise turn
// every name into mojibake.
std::string FromWindows1251OrRefuse(std::string_view bytes, bool markedUtf8)
{
    const Utf8Damage damage = FindUtf8Damage(bytes);
    if (markedUtf8 || damage.lettersSeen)
        throw CsvError(damage.line, "Line " + std::to_string(damage.line)
                                        + ": a byte that is not UTF-8 text in a UTF-8 file; save the file again as CSV UTF-8");
    return Windows1251ToUtf8(bytes);
}

}  // namespace

CsvTable ParseCsv(std::string_view bytes)
{
    const bool markedUtf8 = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    if (markedUtf8)
        bytes.remove_prefix(3);
    const std::string text = DecodeUtf8(bytes) ? std::string(bytes) : FromWindows1251OrRefuse(bytes, markedUtf8);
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
