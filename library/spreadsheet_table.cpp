/*
 * Turns a CSV, XLSX or ODS file into a CsvTable: a header, rows of text and the line number of
 * each row. ReadTableFile loads the bytes and picks the reader by content, not by file name:
 * without a zip signature they go to ParseCsv, otherwise an Archive over the same bytes is probed
 * for the parts of each workbook kind. ReadXlsx and ReadOds both gather sparse rows, keyed by
 * 0-based column, and hand them to TableOf, which applies the header rules. NumberText and
 * SerialDate turn stored values into text on the way.
 */
#include "spreadsheet_table.h"

#include "platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#if VELMORA_WORKBOOKS
#include <pugixml.hpp>
#include <zip.h>
#endif

namespace velmora {
namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps Windows from translating line ends, which would corrupt a zip archive.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::error_code reason = platform::LastError();  // before anything else can change it
        throw SpreadsheetError("Cannot open file " + platform::PathText(path) + ": " + reason.message());
    }
    std::ostringstream content;
    // For an empty file this sets the fail bit on content, not on in, so the result is an empty
    // string and no error.
    content << in.rdbuf();
    if (in.bad())
        throw SpreadsheetError("Cannot read file " + platform::PathText(path));
    return content.str();
}

// Rows of cells by their 0-based column, as a sheet gives them, into a table.
CsvTable TableOf(std::vector<std::pair<int, std::map<int, std::string>>> rows)
{
    // Rows with nothing in them are left out, as ParseCsv leaves out empty lines.
    std::erase_if(rows, [](const auto& row) {
        for (const auto& [column, text] : row.second)
            if (!text.empty())
                return false;
        return true;
    });
    // Tested after the blank rows are gone, so a sheet of empty cells fails here just as one
    // without rows does, and rows.front() below is always valid.
    if (rows.empty())
        throw CsvError(1, "Line 1: the file has no header row");
    CsvTable table;
    // The map runs in ascending column order, so width ends one past the last header cell with
    // text. Names in columns 0, 1 and 3 give width 4; blank cells after the last name do not
    // count.
    int width = 0;
    for (const auto& [column, text] : rows.front().second)
        if (!text.empty())
            width = column + 1;
    for (int c = 0; c < width; ++c) {
        // A column missing from the map is treated like an empty cell. Within width it is a gap
        // between names, or a name made of spaces, and is refused below.
        const auto found = rows.front().second.find(c);
        std::string name = found == rows.front().second.end() ? std::string() : found->second;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        while (!name.empty() && name.front() == ' ')
            name.erase(0, 1);
        if (name.empty())
            throw CsvError(rows.front().first, "Line " + std::to_string(rows.front().first)
                                                   + ": a column of the header row has no name");
        table.header.push_back(std::move(name));
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Starts with an empty string for every header column, so cells the sheet leaves out still
        // have their place.
        std::vector<std::string> row(static_cast<std::size_t>(width));
        // Text to the right of the header is kept, making the row longer than the header: with
        // width 3, text in column 5 gives six cells, 3 and 4 being empty if the sheet has no text
        // there. Ascending columns mean resize only ever grows the row.
        for (auto& [column, text] : rows[r].second) {
            if (column < width)
                row[static_cast<std::size_t>(column)] = std::move(text);
            else if (!text.empty())
                row.resize(static_cast<std::size_t>(column) + 1), row[static_cast<std::size_t>(column)] = std::move(text);
        }
        table.rows.push_back(std::move(row));
        // Kept in step with table.rows: the same index gives the row's number in the sheet, which
        // still counts the blank rows left out above.
        table.rowLines.push_back(rows[r].first);
    }
    return table;
}

// A number as a person wrote it: integers in full, never 8.8E+11.
std::string NumberText(double value)
{
    char text[64];
    // Below 1e15 a double holds every integer exactly, so 880000000000 prints with all its digits.
    // Other values get ten significant digits, which hides binary rounding: 0.1 + 0.2 becomes 0,3.
    if (std::fabs(value) < 1e15 && value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.10g", value);
    std::string out = text;
    if (const auto dot = out.find('.'); dot != std::string::npos)
        out[dot] = ',';  // the decimal comma of Kazakh and Russian documents
    return out;
}

// DD.MM.YYYY of a day counted as spreadsheets count them (day 1 is 1900-01-01, with
// the 29 February 1900 that never was, so serial 60 is skipped).
std::string SerialDate(double serial)
{
    // The fraction of a serial is the time of day, which is dropped.
    long days = static_cast<long>(std::floor(serial));
    // Serials before the imaginary leap day are one short of the true day count from 1970, so they
    // are moved up: 1 becomes 2, which comes out as 01.01.1900.
    if (days < 60)
        ++days;
    // Serial 25569 is 1970-01-01; from there to a civil date.
    const long z = days - 25569 + 719468;
    // Days are now counted from 1 March of year 0, in eras of 400 years or 146097 days. Starting
    // years in March puts the leap day at the end. The correction for negative z makes the
    // division round down instead of towards zero.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Year within the era, with leap days taken out before dividing by 365. Serial 45292 gives z
    // 739191, era 5, doe 8706, yoe 23 and so y 2023.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months counted from March as 0; 153 is the number of days in five months from March.
    // Continuing the example, doy 306 gives mp 10, d 1 and m 1.
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year, as the counted year began in March:
    // 2023 becomes 2024, and the result is 01.01.2024.
    y += m <= 2;
    char text[64];
    std::snprintf(text, sizeof text, "%02ld.%02ld.%04ld", d, m, y);
    return text;
}

#if VELMORA_WORKBOOKS

// Read-only view of a zip archive held in memory. It owns the zip handle but not the bytes, and
// copying is disabled because two owners would discard the same handle.
class Archive {
public:
    explicit Archive(const std::string& bytes, const std::string& name) : m_name(name)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 means libzip neither copies nor frees the buffer, so the string passed in must
        // outlive this object; ReadTableFile declares its bytes before the archive for that
        // reason.
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        m_zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        if (m_zip == nullptr) {
            // An archive that opened owns its source, but after a failed open the source is still
            // ours to free.
            if (source)
                zip_source_free(source);
            // Copied before zip_error_fini, which may free the text that the message points to.
            const std::string why = zip_error_strerror(&error);
            zip_error_fini(&error);
            throw SpreadsheetError("File " + name + " is not a workbook that can be read: " + why);
        }
        zip_error_fini(&error);
    }
    // Discard closes without writing anything back.
    ~Archive() { zip_discard(m_zip); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool has(const char* member) const { return zip_name_locate(m_zip, member, 0) >= 0; }

    std::string read(const std::string& member) const
    {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        if (zip_stat(m_zip, member.c_str(), 0, &stat) != 0 || !(file = zip_fopen(m_zip, member.c_str(), 0)))
            throw SpreadsheetError("File " + m_name + ": the workbook has no part " + member);
        // A part is read whole; a sheet of a hundred thousand rows is a few tens of megabytes.
        constexpr zip_uint64_t kLimit = 512u << 20;
        // Checked before the string is allocated, so a part that declares more than 512 MiB costs
        // no memory.
        if (stat.size > kLimit) {
            zip_fclose(file);
            throw SpreadsheetError("File " + m_name + ": the part " + member + " is too large");
        }
        std::string content(static_cast<std::size_t>(stat.size), '\0');
        const auto got = zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
        // A short read is an error as well, since the rest of content would be zero bytes.
        if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size)
            throw SpreadsheetError("File " + m_name + ": the part " + member + " is damaged");
        return content;
    }

    pugi::xml_document xml(const std::string& member) const
    {
        pugi::xml_document document;
        const std::string content = read(member);
        // load_buffer makes its own copy, so the document stays valid after content is gone.
        if (!document.load_buffer(content.data(), content.size()))
            throw SpreadsheetError("File " + m_name + ": the part " + member + " is not well-formed XML");
        return document;
    }

private:
    zip_t* m_zip = nullptr;
    std::string m_name;
};

std::string TextOf(const pugi::xml_node& node, const char* textElement)
{
    std::string text;
    // Searches at any depth, because formatted text is split into runs: runs holding "Ab" and "c"
    // are joined to "Abc".
    for (const pugi::xpath_node& t : node.select_nodes((std::string(".//") + textElement).c_str()))
        text += t.node().text().get();
    return text;
}

// 0-based column of a cell reference's letters: "B7" → 1.
int ColumnOf(const char* reference)
{
    int column = 0;
    // Base 26 with digits from A = 1 to Z = 26, ending at the row number: "AA10" gives 1 * 26 + 1
    // = 27, so column 26.
    for (const char* c = reference; *c >= 'A' && *c <= 'Z'; ++c)
        column = column * 26 + (*c - 'A' + 1);
    return column - 1;
}

bool IsDateFormat(int id, const std::string& code)
{
    // Built-in formats are known by id alone and usually have no code in the file, so they are
    // decided before the code is looked at.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    // Looks for a day or year letter outside quoted text and brackets. In "[Red]0.00" the scan
    // jumps past the bracket, so the d of Red does not make it a date, while "dd.mm.yyyy" matches
    // at once. An m alone proves nothing, as it also stands for minutes.
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '[')
            i = code.find(']', i) == std::string::npos ? code.size() : code.find(']', i);
        else if (!quoted && (c == 'd' || c == 'D' || c == 'y' || c == 'Y'))
            return true;
    }
    return false;
}

CsvTable ReadXlsx(const Archive& archive)
{
    std::vector<std::string> shared;
    if (archive.has("xl/sharedStrings.xml")) {
        const auto strings = archive.xml("xl/sharedStrings.xml");
        // One entry per item, empty ones included, because cells refer to these strings by
        // position.
        for (const pugi::xml_node& item : strings.child("sst").children("si"))
            shared.push_back(TextOf(item, "t"));
    }
    // Which cell styles show a date.
    std::vector<bool> dateStyles;
    if (archive.has("xl/styles.xml")) {
        const auto styles = archive.xml("xl/styles.xml");
        std::map<int, std::string> codes;
        // Custom codes are collected first, since the cell styles below name them only by id.
        for (const pugi::xml_node& format : styles.child("styleSheet").child("numFmts").children("numFmt"))
            codes[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").as_string();
        for (const pugi::xml_node& xf : styles.child("styleSheet").child("cellXfs").children("xf")) {
            const int id = xf.attribute("numFmtId").as_int();
            // The position in dateStyles is the number a cell gives in its "s" attribute, so every
            // style must add an entry.
            dateStyles.push_back(IsDateFormat(id, codes.count(id) ? codes[id] : std::string()));
        }
    }
    // The first sheet of the workbook, through its relationship.
    std::string sheetPath = "xl/worksheets/sheet1.xml";
    if (archive.has("xl/workbook.xml") && archive.has("xl/_rels/workbook.xml.rels")) {
        const auto workbook = archive.xml("xl/workbook.xml");
        const std::string id = workbook.child("workbook").child("sheets").child("sheet").attribute("r:id").as_string();
        const auto rels = archive.xml("xl/_rels/workbook.xml.rels");
        // The sheet's r:id is matched to a relationship, whose target is either absolute in the
        // archive or relative to xl/: "/xl/worksheets/a.xml" and "worksheets/a.xml" both lead to
        // "xl/worksheets/a.xml". Without a match the default path stays.
        for (const pugi::xml_node& rel : rels.child("Relationships").children("Relationship"))
            if (id == rel.attribute("Id").as_string()) {
                std::string target = rel.attribute("Target").as_string();
                sheetPath = target.starts_with("/") ? target.substr(1) : "xl/" + target;
            }
    }
    const auto sheet = archive.xml(sheetPath);
    std::vector<std::pair<int, std::map<int, std::string>>> rows;
    int nextRow = 1;
    for (const pugi::xml_node& row : sheet.child("worksheet").child("sheetData").children("row")) {
        // Row numbers and cell references are optional in the format. A row or cell without one
        // follows directly after the one before it.
        const int number = row.attribute("r").as_int(nextRow);
        nextRow = number + 1;
        std::map<int, std::string> cells;
        int nextColumn = 0;
        for (const pugi::xml_node& cell : row.children("c")) {
            const pugi::xml_attribute reference = cell.attribute("r");
            const int column = reference ? ColumnOf(reference.as_string()) : nextColumn;
            nextColumn = column + 1;
            const std::string type = cell.attribute("t").as_string();
            const std::string value = cell.child("v").text().get();
            std::string text;
            if (type == "s") {
                // The value is an index into shared; one beyond its end gives an empty cell
                // instead of an error.
                const auto index = static_cast<std::size_t>(std::strtoul(value.c_str(), nullptr, 10));
                text = index < shared.size() ? shared[index] : std::string();
            } else if (type == "inlineStr") {
                text = TextOf(cell.child("is"), "t");
            } else if (type == "str" || type == "e") {
                text = value;
            } else if (type == "b") {
                text = value == "1" ? "1" : "0";
            } else if (!value.empty()) {
                // With no text type the value is a number. Dates are stored as plain numbers too,
                // and only the cell's style tells them apart.
                const double number = std::strtod(value.c_str(), nullptr);
                const auto style = static_cast<std::size_t>(cell.attribute("s").as_int());
                text = style < dateStyles.size() && dateStyles[style] ? SerialDate(number) : NumberText(number);
            }
            cells[column] = std::move(text);
        }
        rows.emplace_back(number, std::move(cells));
    }
    return TableOf(std::move(rows));
}

// The text of an ODS paragraph: runs of spaces are <text:s text:c="N"/>, tabs and line breaks elements too.
void OdsText(const pugi::xml_node& node, std::string& text)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
            continue;
        }
        const std::string name = child.name();
        // A missing count means one space, and the clamp keeps a huge count in a damaged file from
        // filling memory.
        if (name == "text:s")
            text.append(static_cast<std::size_t>(std::clamp(child.attribute("text:c").as_int(1), 1, 1000)), ' ');
        else if (name == "text:tab")
            text += '\t';
        else if (name == "text:line-break")
            text += '\n';
        else
            OdsText(child, text);
    }
}

CsvTable ReadOds(const Archive& archive)
{
    const auto content = archive.xml("content.xml");
    const pugi::xml_node table =
        content.child("office:document-content").child("office:body").child("office:spreadsheet").child("table:table");
    std::vector<std::pair<int, std::map<int, std::string>>> rows;
    int number = 1;
    // Rows and cells may stand for many ("repeated"); only those with text are kept,
    // so a sheet's million empty rows cost nothing.
    auto readRow = [&](const pugi::xml_node& row) {
        const int repeat = std::max(1, row.attribute("table:number-rows-repeated").as_int(1));
        std::map<int, std::string> cells;
        int column = 0;
        for (const pugi::xml_node& cell : row.children()) {
            const std::string name = cell.name();
            // Covered cells, hidden under a merged neighbour, still take up columns; skipping them
            // would shift the cells that follow to the left.
            if (name != "table:table-cell" && name != "table:covered-table-cell")
                continue;
            const int columns = std::max(1, cell.attribute("table:number-columns-repeated").as_int(1));
            const std::string type = cell.attribute("office:value-type").as_string();
            std::string text;
            if (type == "date") {
                const std::string date = cell.attribute("office:date-value").as_string();
                // The stored date begins with YYYY-MM-DD and may go on with a time:
                // "2024-03-05T10:00:00" becomes "05.03.2024". A shorter value leaves the cell
                // empty.
                if (date.size() >= 10)
                    text = date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4);
            } else if (type == "float" || type == "currency" || type == "percentage") {
                // Taken from the stored value, not from the displayed text, so a cell showing 25%
                // comes out as 0,25.
                text = NumberText(cell.attribute("office:value").as_double());
            } else {
                bool first = true;
                // Each paragraph is one line of the cell, with line breaks only between them.
                for (const pugi::xml_node& paragraph : cell.children("text:p")) {
                    if (!first)
                        text += '\n';
                    first = false;
                    OdsText(paragraph, text);
                }
            }
            if (!text.empty())
                for (int c = 0; c < columns && c < 1024; ++c)
                    cells[column + c] = text;
            // Advances by the full count even when the cell is empty or its copies were capped at
            // 1024, so later cells keep their true column.
            column += columns;
        }
        if (!cells.empty())
            for (int r = 0; r < repeat && r < 100000; ++r)
                rows.emplace_back(number + r, cells);
        // Skipped and capped rows are counted too, so the line numbers in the table match those of
        // the sheet.
        number += repeat;
    };
    for (const pugi::xml_node& child : table.children()) {
        const std::string name = child.name();
        if (name == "table:table-row")
            readRow(child);
        else if (name == "table:table-header-rows" || name == "table:table-rows" || name == "table:table-row-group")
            for (const pugi::xml_node& row : child.children("table:table-row"))
                readRow(row);
    }
    return TableOf(std::move(rows));
}

#endif

}  // namespace

bool ReadsWorkbooks()
{
    // The macro must be defined as a number: #if would accept it undefined, but this expression
    // would not compile.
    return VELMORA_WORKBOOKS != 0;
}

CsvTable ReadTableFile(const std::filesystem::path& path)
{
    const std::string bytes = ReadBytes(path);
    // Tests the signature that opens a zip file with entries, so a workbook is recognised even
    // under a .csv name.
    if (!bytes.starts_with("PK\x03\x04"))
        return ParseCsv(bytes);
#if VELMORA_WORKBOOKS
    const Archive archive(bytes, platform::PathText(path));
    // Either part is enough, as ReadXlsx falls back to sheet1.xml when the workbook part is
    // missing.
    if (archive.has("xl/workbook.xml") || archive.has("xl/worksheets/sheet1.xml"))
        return ReadXlsx(archive);
    if (archive.has("content.xml"))
        return ReadOds(archive);
    throw SpreadsheetError("File " + platform::PathText(path) + " is a zip archive, but neither an XLSX nor an ODS workbook");
#else
    throw SpreadsheetError("File " + platform::PathText(path) + " is a workbook; this build reads CSV files only (save it as CSV UTF-8)");
#endif
}

}  // namespace velmora
