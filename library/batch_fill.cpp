#include "batch_fill.h"

#include "field_vocabulary.h"
#include "fill_values.h"
#include "text_encoding.h"
#include "word_case.h"

#include <cctype>

namespace velmora {
namespace {

// Lower case, single spaces, no closing colon: how headers are compared.
std::u32string Normalised(std::string_view text)
{
    std::u32string out;
    for (char32_t c : LowerText(Utf32Of(text))) {
        if (c == U'ё')
            c = U'е';
        if (c == U' ' || c == U'\t' || c == 0xA0) {
            if (!out.empty() && out.back() != U' ')
                out += U' ';
            continue;
        }
        out += c;
    }
    while (!out.empty() && (out.back() == U' ' || out.back() == U':'))
        out.pop_back();
    return out;
}

bool IsLetter(char32_t c)
{
    return (c >= U'А' && c <= U'я') || c == U'ё' || c == U'Ё' || (c >= 0x490 && c <= 0x4FF) || c == U'і' || c == U'І';
}

}  // namespace

std::optional<std::string> FieldOfHeader(std::string_view header)
{
    const std::u32string wanted = Normalised(header);
    for (const FieldDefinition& field : FieldVocabulary())
        if (Normalised(field.name) == wanted || Normalised(field.label) == wanted)
            return std::string(field.name);
    return std::nullopt;
}

ColumnFields MapColumns(const CsvTable& table)
{
    ColumnFields fields;
    for (const std::string& header : table.header)
        fields.push_back(FieldOfHeader(header));
    return fields;
}

TableTextCheck CheckTableText(const CsvTable& table)
{
    auto check = [](const std::string& cell) {
        const std::u32string text = Utf32Of(cell);
        int mangled = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A «?» with a letter on either side stands where a letter was.
            if (text[i] == U'?' && i > 0 && i + 1 < text.size() && (IsLetter(text[i - 1]) || IsLetter(text[i + 1]))
                && (IsLetter(text[i - 1]) || text[i - 1] == U'?') && (IsLetter(text[i + 1]) || text[i + 1] == U'?'))
                return TableTextFault::LettersLost;
            // UTF-8's lead bytes of Cyrillic (D0, D1) read as Windows-1251 are Р and С, and
            // the byte after them one of the letters and signs of 80..BF.
            if ((text[i] == U'Р' || text[i] == U'С') && i + 1 < text.size()) {
                const char32_t after = text[i + 1];
                const auto next = EncodeWindows1251(after);
                // ё and і follow С and Р in real words («Сіз»); the rest of 80..BF never do.
                if (next && *next >= 0x80 && *next <= 0xBF && after != U'ё' && after != U'Ё' && after != U'і'
                    && after != U'І')
                    ++mangled;
            }
        }
        return mangled >= 2 ? TableTextFault::WrongEncoding : TableTextFault::None;
    };
    for (const std::string& cell : table.header)
        if (const auto fault = check(cell); fault != TableTextFault::None)
            return {fault, 1, cell};
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (const std::string& cell : table.rows[r])
            if (const auto fault = check(cell); fault != TableTextFault::None)
                return {fault, table.rowLines[r], cell};
    return {};
}

FieldValues RowValues(const CsvTable& table, const ColumnFields& fields, std::size_t row, const FieldValues& employer)
{
    FieldValues values = employer;
    const auto& cells = table.rows[row];
    for (std::size_t c = 0; c < fields.size() && c < cells.size(); ++c)
        if (fields[c] && !cells[c].empty())
            values[*fields[c]] = cells[c];
    return values;
}

std::string SafeFileName(std::string name)
{
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(0, 1);
    // Windows takes CON, NUL, COM1 … (with any extension) for devices, not files.
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1'
        && stem[3] <= '9';
    if (numbered || stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        name = "_" + name;
    return name;
}

std::string FillFromValues(std::string_view rtf, const FieldValues& typed, DocumentLanguage language)
{
    return FillDocument(rtf, ValuesForDocument(rtf, typed, language, {}, {}));
}

}  // namespace velmora
