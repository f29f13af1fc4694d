// velmora-fill: writes templates with their fields filled in, one document from
// values on the command line or one per row of a spreadsheet's CSV file.
//
//   velmora-fill --list [N]
//   velmora-fill N field=value ... -o FILE.rtf
//   velmora-fill N --csv FILE.csv --out-dir DIR [--name-column C]
//   velmora-fill --find QUERY...
#include "csv_table.h"
#include "document_fields.h"
#include "document_library.h"
#include "field_values.h"
#include "field_vocabulary.h"
#include "command_line.h"
#include "find_command.h"
#include "platform.h"
#include "safe_write.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <span>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmora;

// The range 0 to 40 is spelled out here and in ParsePosition's message, while the check uses
// kDocumentCount; a change in the number of templates has to reach both texts.
constexpr const char* kUsage =
    "Usage: velmora-fill --list [N]\n"
    "       velmora-fill N field=value ... -o FILE.rtf\n"
    "       velmora-fill N --csv FILE.csv --out-dir DIR [--name-column COLUMN]\n"
    "       velmora-fill --find QUERY...   (position<TAB>caption, best first)\n"
    "N is the template's position in the list (0 to 40). --list without N lists the templates.\n";

// Marks mistakes in the command line itself. main answers them with the usage text and exit code
// 2, where other failures give 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a new file whole, or nothing; false when one exists there already.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes)
{
    return WriteFileSafely(path, std::as_bytes(std::span(bytes.data(), bytes.size())), WriteMode::NeverReplace);
}

int ParsePosition(const std::string& text)
{
    std::size_t used = 0;
    // Stays -1 when stoi throws, so text without a number, or with one too large for int, falls
    // into the same refusal as a position out of range.
    int position = -1;
    try {
        position = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    // stoi stops at the first character it cannot use, so "12abc" gives 12 with used == 3;
    // comparing with the length of 5 refuses it.
    if (used != text.size() || position < 0 || position >= kDocumentCount)
        throw UsageError("No template at position \"" + text + "\" (0 to 40)");
    return position;
}

std::string_view StoredText(int position)
{
    // The name is dereferenced without a test, so position must already have passed ParsePosition.
    const auto document = FindStoredDocument(*ResourceNameOf(position));
    if (!document)
        throw std::runtime_error("Resource " + *ResourceNameOf(position) + " not found");
    // The view points at the stored bytes without copying them.
    return {reinterpret_cast<const char*>(document->data()), document->size()};
}

const FieldDefinition& KnownField(const std::string& name)
{
    const FieldDefinition* field = FindField(name);
    if (field == nullptr)
        throw FieldError(FieldError::Cause::UnknownField, name,
                         "Unknown field \"" + name + "\"; velmora-fill --list N shows a template's fields");
    return *field;
}

// The values checked and prepared; unknown names and bad values throw FieldError.
FieldValues Prepare(const std::vector<std::pair<std::string, std::string>>& raw)
{
    FieldValues values;
    // A name given twice keeps its last value, since each assignment replaces the one before. The
    // first bad value ends the whole preparation with an exception, so callers get a full set or
    // none.
    for (const auto& [name, value] : raw)
        values[name] = PrepareFieldValue(KnownField(name), value);
    return values;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are, line endings included, for the CSV parser.
    std::ifstream in(platform::PathFromUtf8(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file " + path + ": " + platform::LastError().message());
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("Cannot read file " + path);
    return content.str();
}

// A file name from a spreadsheet cell: no folder separators or characters Windows refuses.
std::string SafeFileName(std::string name)
{
    // Only listed ASCII characters and control codes are replaced. Bytes of multi-byte UTF-8
    // letters are 0x80 or above, so Cyrillic names pass unchanged.
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    // Windows drops spaces and dots at the end of a name. A cell of nothing but these, such as
    // "..", ends up empty here, and the caller refuses it.
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(0, 1);
    // Windows takes CON, NUL, COM1 … (with any extension) for devices, not files.
    std::string stem = name.substr(0, name.find('.'));
    // The cut at the first dot can leave a space, as in "con .x", which must still be recognised
    // as CON.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    // Only the copy is upper-cased, so the file keeps its own letter case. The cast matters
    // because toupper is undefined for negative char values.
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "com1.2026" has the stem "COM1" and becomes "_com1.2026"; "COM10" has five characters and is
    // left alone.
    const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1'
        && stem[3] <= '9';
    if (numbered || stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        name.insert(0, "_");
    return name;
}

int List(const std::vector<std::string>& args)
{
    if (args.size() == 1) {
        for (const TCatalogEntry& entry : DocumentCatalog())
            std::cout << entry.position << '\t' << entry.caption << '\n';
        return 0;
    }
    const int position = ParsePosition(args[1]);
    // KnownField throws if a template marks a field that the vocabulary lacks, which ends the
    // listing with exit code 1.
    for (const std::string& name : DocumentFieldNames(StoredText(position)))
        std::cout << name << '\t' << KnownField(name).label << '\n';
    return 0;
}

int FillOne(int position, const std::vector<std::string>& args)
{
    std::vector<std::pair<std::string, std::string>> raw;
    std::optional<std::string> output;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A "-o" at the very end has no path after it, so it falls through to the test for '=' and
        // is refused there.
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
            continue;
        }
        // The split is at the first '=', so the value may hold more of them. "city=" is accepted
        // with an empty value, while "=x" has no field name and is refused.
        const auto equals = args[i].find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError("Expected field=value, got \"" + args[i] + "\"");
        raw.emplace_back(args[i].substr(0, equals), args[i].substr(equals + 1));
    }
    if (!output)
        throw UsageError("Say where to write the document: -o FILE.rtf");
    // The document is built completely before the output is opened, so a refused value leaves no
    // file behind.
    const std::string filled = FillDocument(StoredText(position), Prepare(raw));
    if (!WriteNewFile(platform::PathFromUtf8(*output), filled))
        throw std::runtime_error("File " + *output + " exists already; it was not overwritten");
    std::cout << *output << '\n';
    return 0;
}

int FillFromCsv(int position, const std::vector<std::string>& args)
{
    std::optional<std::string> csvPath, outDir;
    std::string nameColumn = "employee_name";
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Each option here takes a value, so this one test at the top keeps args[++i] inside the
        // list for all three.
        if (i + 1 >= args.size())
            throw UsageError("Option " + args[i] + " needs a value");
        if (args[i] == "--csv")
            csvPath = args[++i];
        else if (args[i] == "--out-dir")
            outDir = args[++i];
        else if (args[i] == "--name-column")
            nameColumn = args[++i];
        else
            throw UsageError("Unknown option " + args[i]);
    }
    if (!csvPath || !outDir)
        throw UsageError("--csv FILE and --out-dir DIR are both needed");

    // What a killed earlier run left half-written there.
    RemoveWriteLeftovers(platform::PathFromUtf8(*outDir));
    const CsvTable table = ParseCsv(ReadFile(*csvPath));
    std::optional<std::size_t> nameIndex;
    // The whole header is checked before the first document is written. The naming column is
    // exempt from the vocabulary, so a column made up just for file names works with
    // --name-column.
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (table.header[c] == nameColumn)
            nameIndex = c;
        else
            KnownField(table.header[c]);  // a misspelt column would silently leave blanks
    }
    if (!nameIndex)
        throw UsageError("The file has no column \"" + nameColumn + "\" to name the documents by (--name-column)");

    const std::string_view document = StoredText(position);
    int failed = 0, written = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        const std::string where = "Row " + std::to_string(r + 1) + " (line " + std::to_string(table.rowLines[r]) + ")";
        // A failure is caught per row: it is reported and counted, and the next row is still
        // tried. Files written for earlier rows stay.
        try {
            if (row.size() > table.header.size())
                throw std::runtime_error(std::to_string(row.size()) + " fields, but the header has "
                                         + std::to_string(table.header.size()));
            std::vector<std::pair<std::string, std::string>> raw;
            // A naming column that is not a field is left out of the values; one that is a field,
            // such as employee_name, both names the file and fills its blanks.
            for (std::size_t c = 0; c < table.header.size(); ++c)
                if (FindField(table.header[c]) != nullptr)
                    raw.emplace_back(table.header[c], row[c]);
            // Two rows that come to the same file name do not overwrite each other: the second is
            // refused because the file exists.
            const std::string name = SafeFileName(row[*nameIndex]);
            if (name.empty())
                throw std::runtime_error("the column \"" + nameColumn + "\" is empty");
            const std::string filled = FillDocument(document, Prepare(raw));
            const std::string path = platform::PathText(platform::PathFromUtf8(*outDir) / platform::PathFromUtf8(name + ".rtf"));
            if (!WriteNewFile(platform::PathFromUtf8(path), filled))
                throw std::runtime_error("file " + path + " exists already; it was not overwritten");
            std::cout << path << '\n';
            ++written;
        } catch (const LibraryError& error) {
            std::cerr << "velmora-fill: " << where << ": " << error.what()
                      << (error.Reason() ? ": " + error.Reason().message() : std::string()) << '\n';
            ++failed;
        } catch (const std::exception& error) {
            std::cerr << "velmora-fill: " << where << ": " << error.what() << '\n';
            ++failed;
        }
    }
    // The summary goes to the error stream so that standard output carries just the paths of
    // written files, ready for another program to read.
    std::cerr << "velmora-fill: " << written << " written, " << failed << " refused\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::UseUtf8Console();
    const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
    try {
        if (args.empty() || args[0] == "--help" || args[0] == "-h") {
            std::cout << kUsage;
            // Help that was asked for is a success; a call without arguments prints the same text
            // but counts as a usage mistake.
            return args.empty() ? 2 : 0;
        }
        if (args[0] == "--list")
            return List(args);
        if (args[0] == "--find") {
            if (args.size() < 2)
                throw UsageError("--find needs the words to look for");
            return search::RunFindCommand(std::span(args).subspan(1), std::cout, std::cerr);
        }
        const int position = ParsePosition(args[0]);
        // The presence of --csv anywhere picks the row-by-row mode, whose parser then refuses -o
        // and field=value arguments.
        const bool csv = std::find(args.begin(), args.end(), "--csv") != args.end();
        // Both modes get the full list and start reading at index 1, past the position.
        return csv ? FillFromCsv(position, args) : FillOne(position, args);
    } catch (const UsageError& error) {
        std::cerr << "velmora-fill: " << error.what() << '\n' << kUsage;
        // This handler must stay ahead of the one for std::exception, which would also match a
        // UsageError and return 1 without the usage text.
        return 2;
    } catch (const LibraryError& error) {
        std::cerr << "velmora-fill: " << error.what();
        if (error.Reason())
            std::cerr << ": " << error.Reason().message();
        std::cerr << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "velmora-fill: " << error.what() << '\n';
        return 1;
    }
}
