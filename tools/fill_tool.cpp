// velmora-fill: writes templates with their fields filled in, one document from
// values on the command line or one per row of a table (CSV, XLSX or ODS).
//
//   velmora-fill --list [N]
//   velmora-fill N field=value ... -o FILE.rtf [--lang ru|kk|both] [--employer NAME]
//   velmora-fill N --csv FILE --out-dir DIR [--name-column C] [--lang …] [--employer NAME]
//   velmora-fill --find QUERY...
#include "batch_fill.h"
#include "bilingual_document.h"
#include "command_line.h"
#include "csv_table.h"
#include "document_fields.h"
#include "document_library.h"
#include "employer_file.h"
#include "field_values.h"
#include "field_vocabulary.h"
#include "fill_values.h"
#include "find_command.h"
#include "platform.h"
#include "safe_write.h"
#include "spreadsheet_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#ifndef VELMORA_VERSION
// A build that defines this itself must give a quoted string literal, because main joins it to its
// neighbours by literal concatenation.
#define VELMORA_VERSION "1.0"
#endif

namespace {

using namespace velmora;

// Messages in Russian when the user's locale is Russian, in English otherwise.
bool g_russian = false;

// The first of the three variables that is set and not empty decides alone, in the usual order of
// precedence. With LC_ALL=en_US.UTF-8 and LANG=ru_RU.UTF-8 the answer is English; an empty LC_ALL
// is passed over, so LANG can still be reached. With none set the messages are in English.
bool RussianLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("ru");
    return false;
}

// Picks one of two wordings by g_russian, which main sets before anything is printed. Both
// arguments are evaluated whichever is chosen, so neither may have side effects. The result is an
// owned string because callers often pass temporaries, which die at the end of the calling
// expression.
std::string Say(std::string_view english, std::string_view russian)
{
    return std::string(g_russian ? russian : english);
}

// The last position of the list, the group "More templates" included.
const std::string kLastPosition = std::to_string(kDocumentCount - 1);

// Goes to standard output for --help and to standard error after a UsageError. The English and
// Russian texts describe the same options, so a change to one needs the same change in the other.
std::string Usage()
{
    return Say("Usage: velmora-fill --list [N]\n"
               "       velmora-fill N field=value ... -o FILE.rtf [options]\n"
               "       velmora-fill N --csv TABLE --out-dir DIR [--name-column COLUMN] [options]\n"
               "       velmora-fill --find QUERY...   the templates for a query: position<TAB>caption, best first\n"
               "N is the template's position in the list (0 to " + kLastPosition + "); --list without N lists the templates,\n"
               "with N the template's fields and their labels. TABLE is a CSV (UTF-8 or Windows-1251),\n"
               "XLSX or ODS file whose first row names the fields, by name or by their Russian labels;\n"
               "other columns (such as «№») are ignored. DIR is created when it does not exist.\n"
               "Options:\n"
               "  --lang ru|kk|both   the Russian text (default), the Kazakh one, or both: orders and\n"
               "                      acts as one side-by-side document, others as FILE and FILE (каз)\n"
               "  --employer NAME     the requisites of the employer kept in the window (name or BIN)\n"
               "  --help, --version\n",
               "Использование: velmora-fill --list [N]\n"
               "       velmora-fill N поле=значение ... -o ФАЙЛ.rtf [параметры]\n"
               "       velmora-fill N --csv ТАБЛИЦА --out-dir ПАПКА [--name-column СТОЛБЕЦ] [параметры]\n"
               "       velmora-fill --find ЗАПРОС...   шаблоны по запросу: место<TAB>название, лучшие первыми\n"
               "N — место шаблона в списке (от 0 до " + kLastPosition + "); --list без N перечисляет шаблоны, с N — поля\n"
               "шаблона и их названия. ТАБЛИЦА — файл CSV (UTF-8 или Windows-1251), XLSX или ODS, первая\n"
               "строка которого называет поля — именами или русскими названиями; прочие столбцы (например,\n"
               "«№») пропускаются. ПАПКА создаётся, если её нет.\n"
               "Параметры:\n"
               "  --lang ru|kk|both   русский текст (по умолчанию), казахский или оба: приказы и акты —\n"
               "                      одним документом с текстами рядом, прочие — ФАЙЛ и ФАЙЛ (каз)\n"
               "  --employer ИМЯ      реквизиты работодателя, сохранённые в окне программы (имя или БИН)\n"
               "  --help, --version\n");
}

// A mistake in how the command was typed, as opposed to a failure while doing the work. main
// answers it with the usage text and exit code 2. Being a runtime_error, it must be caught ahead
// of std::exception, or it would end as an ordinary failure with code 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes a new file whole, or nothing; false when one exists there already.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes)
{
    // The characters are viewed as bytes in place, without a copy, so `bytes` has to stay alive
    // until the call returns.
    return WriteFileSafely(path, std::as_bytes(std::span(bytes.data(), bytes.size())), WriteMode::NeverReplace);
}

// The same, one of many written in a batch.
bool WriteNewFile(FolderFlushBatch& batch, const std::filesystem::path& path, std::string_view bytes)
{
    return batch.Write(path, std::as_bytes(std::span(bytes.data(), bytes.size())), WriteMode::NeverReplace);
}

// A library error with the system's reason, when it has one.
std::string LibraryMessage(const LibraryError& error)
{
    return std::string(error.what()) + (error.Reason() ? ": " + error.Reason().message() : std::string());
}

// Accepts the text only when std::stoi consumes all of it and the number lies in the catalogue.
// "12abc" stops after 2 of 5 characters and is refused. The exceptions of stoi are swallowed
// because the test below covers them too.
int ParsePosition(const std::string& text)
{
    std::size_t used = 0;
    // Starting at -1 matters for empty text: stoi throws, `used` stays 0 and equals the size, so
    // only the negative position causes the refusal.
    int position = -1;
    try {
        position = std::stoi(text, &used);
    } catch (const std::exception&) {
    }
    if (used != text.size() || position < 0 || position >= kDocumentCount)
        throw UsageError(Say("No template at position \"", "Нет шаблона на месте «") + text
                         + Say("\" (0 to ", "» (от 0 до ") + kLastPosition + ")");
    return position;
}

// Gives the bytes of the template as characters, without copying them. A missing Kazakh text is
// tested first so that the user reads a message about the language. In a table run this is called
// from Documents for each row, so such a failure refuses rows one by one and does not end the run.
std::string_view StoredText(int position, DocumentLanguage language = DocumentLanguage::Russian)
{
    if (language == DocumentLanguage::Kazakh && !HasKazakhText(position))
        throw std::runtime_error(Say("Template " + std::to_string(position) + " has no Kazakh text yet",
                                     "У шаблона " + std::to_string(position) + " пока нет казахского текста"));
    const auto document = RequireStoredDocumentAt(position, language);
    return {reinterpret_cast<const char*>(document.data()), document.size()};
}

// Serves both as a lookup and as a check: some callers drop the result and rely on the throw
// alone. The message is already in the user's language, which is why FieldMessage passes it on
// unchanged.
const FieldDefinition& KnownField(const std::string& name)
{
    const FieldDefinition* field = FindField(name);
    if (field == nullptr)
        throw FieldError(FieldError::Cause::UnknownField, name,
                         Say("Unknown field \"" + name + "\"; velmora-fill --list N shows a template's fields",
                             "Неизвестное поле «" + name + "»; velmora-fill --list N показывает поля шаблона"));
    return *field;
}

// A value refused, in the user's language.
std::string FieldMessage(const FieldError& error)
{
    if (!g_russian || error.cause() == FieldError::Cause::UnknownField)
        return error.what();
    // The user knows a field by its label, so the label opens the message; the raw field name
    // stands in when the vocabulary has no such entry.
    const FieldDefinition* field = FindField(error.field());
    const std::string label = field ? std::string(field->label) : error.field();
    switch (error.cause()) {
    case FieldError::Cause::InvalidBusinessId:
        return label + ": это не БИН/ИИН (12 цифр, последняя — контрольная)";
    case FieldError::Cause::InvalidIban:
        return label + ": это не IBAN (KZ и ещё 18 букв и цифр)";
    case FieldError::Cause::InvalidDate:
        return label + ": введите дату как ДД.ММ.ГГГГ";
    case FieldError::Cause::NoSuchDate:
        return label + ": " + error.value() + " — такой даты нет";
    case FieldError::Cause::LostLeadingZero:
        return label + ": в " + error.value() + " 11 цифр — таблица отбросила ведущий ноль ИИН; "
               "задайте столбцу текстовый формат";
    case FieldError::Cause::ExponentNumber:
        return label + ": " + error.value() + " — число в экспоненциальной форме, таблица округлила ИИН; "
               "задайте столбцу текстовый формат";
    case FieldError::Cause::InvalidAmount:
        return label + ": введите сумму цифрами";
    case FieldError::Cause::InvalidEmail:
        return label + ": это не адрес электронной почты";
    case FieldError::Cause::InvalidText:
        return label + ": значение содержит символы, которые нельзя записать в документ";
    // Causes without a Russian wording here fall back to the error's own text, so a newly added
    // cause still yields a message.
    default:
        return error.what();
    }
}

// The options every way of filling shares.
struct FillOptions {
    std::string language = "ru";
    std::optional<std::string> employer;
};

// Takes --lang and --employer out of `args`.
FillOptions TakeFillOptions(std::vector<std::string>& args)
{
    FillOptions options;
    // Starts at 1 because args[0] is the template's position. After an erase the index stays put,
    // since the next argument has moved into its place. An option that comes last, without a
    // value, is left in `args` and is then refused by the caller's parser.
    for (std::size_t i = 1; i < args.size();) {
        if ((args[i] == "--lang" || args[i] == "--employer") && i + 1 < args.size()) {
            (args[i] == "--lang" ? options.language : options.employer.emplace()) = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else {
            ++i;
        }
    }
    // Checked once after the loop, so when --lang is repeated only the last value has to be valid.
    if (options.language != "ru" && options.language != "kk" && options.language != "both")
        throw UsageError(Say("--lang takes ru, kk or both", "--lang принимает ru, kk или both"));
    return options;
}

// Finds the per-user configuration folder from the environment. Outside Windows, XDG_CONFIG_HOME
// counts only as an absolute path, as the XDG rules require; a relative one is passed over for
// HOME/.config. When no usable variable is set the path is empty.
std::filesystem::path ConfigFolder()
{
#ifdef _WIN32
    if (const char* local = std::getenv("LOCALAPPDATA"))
        return platform::PathFromUtf8(local);
#else
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/')
        return platform::PathFromUtf8(config);
    if (const char* home = std::getenv("HOME"))
        return platform::PathFromUtf8(std::string(home) + "/.config");
#endif
    return {};
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as stored, with no line-end translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(Say("Cannot open file ", "Не удаётся открыть файл ") + platform::PathText(path) + ": "
                                 + platform::LastError().message());
    std::ostringstream content;
    // For an empty file this insertion sets the fail bit of `content`, not of `in`. That state is
    // not tested, so an empty file comes back as an empty string.
    content << in.rdbuf();
    if (in.bad())
        throw std::runtime_error(Say("Cannot read file ", "Не удаётся прочитать файл ") + platform::PathText(path));
    return content.str();
}

// The kept requisites of the employer named by --employer; empty without one.
FieldValues EmployerValues(const FillOptions& options)
{
    if (!options.employer)
        return {};
    const std::filesystem::path file = EmployersFilePath(ConfigFolder());
    std::error_code error;
    // The overload with an error code does not throw: a file that cannot be examined is reported
    // like one that is absent.
    if (!std::filesystem::exists(file, error))
        throw std::runtime_error(Say("No employers' requisites are kept yet (" + platform::PathText(file)
                                         + "): enter them in the window, Tools → Employer Requisites",
                                     "Реквизиты работодателей ещё не сохранены (" + platform::PathText(file)
                                         + "): введите их в окне программы, Сервис → Реквизиты работодателя"));
    const auto employers = ParseEmployersFile(ReadFile(file));
    const FieldValues* found = FindEmployer(employers, *options.employer);
    if (found == nullptr)
        throw std::runtime_error(Say("No single kept employer is named \"" + *options.employer + "\"",
                                     "Нет (или больше одного) сохранённого работодателя «" + *options.employer + "»"));
    // Copied out, because `found` points into `employers`, which ends with this function.
    return *found;
}

// The documents one set of typed values makes: (file, bytes) for the language(s) asked.
std::vector<std::pair<std::filesystem::path, std::string>> Documents(int position, const FieldValues& typed,
                                                                     const std::string& language,
                                                                     const std::filesystem::path& target)
{
    // Check every value once, whatever the documents ask of it.
    for (const auto& [name, value] : typed)
        if (const FieldDefinition* field = FindField(name); field && field->kind != FieldKind::Choice)
            PrepareFieldValue(*field, value);
    const std::string caption(DocumentCatalog()[static_cast<std::size_t>(position)].caption);
    // Puts the suffix after the stem: order.rtf becomes "order (каз).rtf" in the same folder.
    // Going through u8string and a u8 literal keeps Cyrillic names as UTF-8 whatever the system's
    // narrow encoding is.
    auto kazakhPath = [&target] {
        std::filesystem::path path = target;
        path.replace_filename(path.stem().u8string() + u8" (каз).rtf");
        return path;
    };
    if (language == "ru")
        return {{target, FillFromValues(StoredText(position), typed, DocumentLanguage::Russian)}};
    // The Kazakh text is filled before the Russian one, so with "both" a template that lacks it
    // fails before any document is made.
    const std::string kazakh = FillFromValues(StoredText(position, DocumentLanguage::Kazakh), typed,
                                              DocumentLanguage::Kazakh);
    if (language == "kk")
        return {{target, kazakh}};
    const std::string russian = FillFromValues(StoredText(position), typed, DocumentLanguage::Russian);
    if (IsIssuedSideBySide(caption))
        return {{target, SideBySideDocument(kazakh, russian)}};
    return {{target, russian}, {kazakhPath(), kazakh}};
}

// Prints tab-separated lines for other programs to read: position and caption, or field name and
// label with a position given. A template field missing from the vocabulary makes KnownField
// throw, which ends the listing with an error.
int List(const std::vector<std::string>& args)
{
    if (args.size() == 1) {
        for (const TCatalogEntry& entry : DocumentCatalog())
            std::cout << entry.position << '\t' << entry.caption << '\n';
        return 0;
    }
    const int position = ParsePosition(args[1]);
    for (const std::string& name : DocumentFieldNames(StoredText(position)))
        std::cout << name << '\t' << KnownField(name).label << '\n';
    return 0;
}

// Writes the document for values given on the command line. It takes its own copy of `args`, since
// TakeFillOptions removes entries from it.
int FillOne(int position, std::vector<std::string> args)
{
    const FillOptions options = TakeFillOptions(args);
    // The employer's requisites go in first, so a field=value on the command line replaces the
    // kept one of the same name.
    FieldValues typed = EmployerValues(options);
    std::optional<std::string> output;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
            continue;
        }
        // The first equals sign splits the argument, so the value may contain more of them: a=b=c
        // sets a to "b=c". An empty name is refused. A trailing -o without a path also lands here
        // and is refused for having no equals sign.
        const auto equals = args[i].find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError(Say("Expected field=value, got \"", "Ожидалось поле=значение, а не «") + args[i]
                             + Say("\"", "»"));
        const std::string name = args[i].substr(0, equals);
        // Only the part before a double underscore has to be a known field, while the full name
        // stays the key. Without a double underscore, find returns npos and substr takes the whole
        // name.
        KnownField(name.substr(0, name.find("__")));
        typed[name] = args[i].substr(equals + 1);
    }
    if (!output)
        throw UsageError(Say("Say where to write the document: -o FILE.rtf", "Укажите, куда записать документ: -o ФАЙЛ.rtf"));
    const auto documents = Documents(position, typed, options.language, platform::PathFromUtf8(*output));
    for (const auto& [path, bytes] : documents) {
        if (!WriteNewFile(path, bytes))
            throw std::runtime_error(Say("File " + platform::PathText(path) + " exists already; it was not overwritten",
                                         "Файл " + platform::PathText(path) + " уже есть; он не перезаписан"));
        std::cout << platform::PathText(path) << '\n';
    }
    return 0;
}

// A header that looks like a field's name but is none: a misspelling that would
// silently leave a blank in every document.
bool LooksLikeFieldName(const std::string& header)
{
    return header.find('_') != std::string::npos
           && std::all_of(header.begin(), header.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Makes documents for each row of a table. Faults in the options, the header, the employer or the
// output folder end the run before the first document is written; a fault in a row refuses that
// row and the next one is tried.
int FillFromTable(int position, std::vector<std::string> args)
{
    const FillOptions options = TakeFillOptions(args);
    std::optional<std::string> tablePath, outDir;
    std::string nameColumn = "employee_name";
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Each option here takes a value, so this one test covers them all and makes the ++i below
        // stay in range.
        if (i + 1 >= args.size())
            throw UsageError(Say("Option ", "Параметру ") + args[i] + Say(" needs a value", " нужно значение"));
        if (args[i] == "--csv" || args[i] == "--table")
            tablePath = args[++i];
        else if (args[i] == "--out-dir")
            outDir = args[++i];
        else if (args[i] == "--name-column")
            nameColumn = args[++i];
        else
            throw UsageError(Say("Unknown option ", "Неизвестный параметр ") + args[i]);
    }
    if (!tablePath || !outDir)
        throw UsageError(Say("--csv FILE and --out-dir DIR are both needed", "Нужны и --csv ФАЙЛ, и --out-dir ПАПКА"));

    const CsvTable table = ReadTableFile(platform::PathFromUtf8(*tablePath));
    // Tested before the columns are matched, because damaged letters would also spoil the headers.
    // The sample and line number let the user find the damage in the file.
    if (const TableTextCheck check = CheckTableText(table); check.fault != TableTextFault::None) {
        std::cerr << "velmora-fill: " << Say("line ", "строка ") << check.line << " («" << check.sample << "»): "
                  << (check.fault == TableTextFault::LettersLost
                          ? Say("the file has no Kazakh letters (they became «?»): save it as CSV UTF-8",
                                "в файле нет казахских букв: сохраните его как CSV UTF-8")
                          : Say("the file's text was read in the wrong encoding: save it as CSV UTF-8",
                                "текст файла записан не в той кодировке: сохраните его как CSV UTF-8"))
                  << '\n';
        return 1;
    }
    const ColumnFields fields = MapColumns(table);
    // The naming column may be given by its header or by any heading that maps to the same field,
    // so the default employee_name also finds a column titled with that field's label. It is empty
    // when nameColumn names no field.
    const auto nameField = FieldOfHeader(nameColumn);
    std::optional<std::size_t> nameIndex;
    std::vector<std::string> ignored;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        // `fields` runs parallel to the header, one entry per column. When several columns match,
        // the last one names the documents.
        if (table.header[c] == nameColumn || (nameField && fields[c] == nameField))
            nameIndex = c;
        if (fields[c])
            continue;
        if (LooksLikeFieldName(table.header[c]))
            KnownField(table.header[c]);  // throws, naming the misspelt column
        ignored.push_back(table.header[c]);
    }
    if (!nameIndex)
        throw UsageError(Say("The file has no column \"" + nameColumn + "\" to name the documents by (--name-column)",
                             "В файле нет столбца «" + nameColumn + "», по которому назвать документы (--name-column)"));
    if (!ignored.empty()) {
        std::cerr << "velmora-fill: " << Say("columns that name no field, ignored: ", "столбцы без поля, пропущены: ");
        for (std::size_t i = 0; i < ignored.size(); ++i)
            std::cerr << (i ? ", " : "") << "«" << ignored[i] << "»";
        std::cerr << '\n';
    }
    // Read once for the whole table and ahead of creating the folder, so an unknown employer
    // leaves no empty folder behind.
    const FieldValues employer = EmployerValues(options);
    std::error_code made;
    // A folder that already exists is no error for this call, so only `made` is tested and not the
    // returned bool, which would be false in that case.
    std::filesystem::create_directories(platform::PathFromUtf8(*outDir), made);
    if (made)
        throw std::runtime_error(Say("Cannot create folder ", "Не удаётся создать папку ") + *outDir + ": "
                                 + made.message());
    // What a killed earlier run left half-written there.
    RemoveWriteLeftovers(platform::PathFromUtf8(*outDir));

    int failed = 0, written = 0, skipped = 0;
    // Each document reaches the disk before it takes its name; the folder's new
    // names are flushed once per batch, not once per document.
    FolderFlushBatch flushes;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        // Gives both the row's number, counted from 1 below the header, and its line in the file,
        // since the two can drift apart, for instance when a quoted CSV cell spans lines.
        const std::string where = Say("Row ", "Строка ") + std::to_string(r + 1) + Say(" (line ", " (строка файла ")
                                  + std::to_string(table.rowLines[r]) + ")";
        try {
            // Cells beyond the header belong to no column: 6 cells under 5 names usually mean an
            // unquoted separator, and the values after it would sit in the wrong fields.
            if (row.size() > table.header.size())
                throw std::runtime_error(std::to_string(row.size()) + Say(" fields, but the header has ", " полей, а в заголовке ")
                                         + std::to_string(table.header.size()));
            // The cell becomes a file name, so it goes through SafeFileName first; an empty result
            // refuses the row.
            const std::string name = SafeFileName(row[*nameIndex]);
            if (name.empty())
                throw std::runtime_error(Say("the column \"", "столбец «") + nameColumn + Say("\" is empty", "» пуст"));
            const auto target = platform::PathFromUtf8(*outDir) / platform::PathFromUtf8(name + ".rtf");
            // Built before the test for existing files because the language decides which paths
            // there are. A row with a bad value is therefore refused even if its file exists.
            const auto documents = Documents(position, RowValues(table, fields, r, employer), options.language, target);
            bool exists = false;
            // One existing file skips the whole row, so with two files per row neither is written
            // when either is there. Running the same table again leaves finished documents alone.
            for (const auto& [path, bytes] : documents)
                exists = exists || std::filesystem::exists(path);
            if (exists) {
                std::cerr << "velmora-fill: " << where << ": " << Say("skipped, the file exists: ", "пропущена, файл уже есть: ")
                          << platform::PathText(target) << '\n';
                ++skipped;
                continue;
            }
            for (const auto& [path, bytes] : documents) {
                // The test above does not reserve the name; a file that appears in between is
                // still not replaced, and the row is counted as refused.
                if (!WriteNewFile(flushes, path, bytes))
                    throw std::runtime_error(Say("file ", "файл ") + platform::PathText(path) + Say(" exists already", " уже есть"));
                std::cout << platform::PathText(path) << '\n';
            }
            // Counts rows, not files: a row that makes a Russian and a Kazakh file adds 1.
            ++written;
        } catch (const FieldError& error) {
            std::cerr << "velmora-fill: " << where << ": " << FieldMessage(error) << '\n';
            ++failed;
        } catch (const LibraryError& error) {
            std::cerr << "velmora-fill: " << where << ": " << LibraryMessage(error) << '\n';
            ++failed;
        } catch (const std::exception& error) {
            std::cerr << "velmora-fill: " << where << ": " << error.what() << '\n';
            ++failed;
        }
    }
    // Reached after refused rows too, so the names of the documents that were written are flushed
    // in any case.
    flushes.Flush();
    std::cerr << "velmora-fill: "
              << Say(std::to_string(written) + " written, " + std::to_string(failed) + " refused, "
                         + std::to_string(skipped) + " skipped (the file exists)",
                     "записано: " + std::to_string(written) + ", отклонено: " + std::to_string(failed)
                         + ", пропущено (файл уже есть): " + std::to_string(skipped))
              << '\n';
    // Skipped rows are no failure: 8 written, 0 refused and 2 skipped returns 0, while a single
    // refused row returns 1.
    return failed == 0 ? 0 : 1;
}

}  // namespace

// Picks the mode from the first argument and turns exceptions into exit codes: 0 for success, 1
// for work that failed and 2 for a wrong command line.
int main(int argc, char** argv)
{
    // Has to come first, since every message made by Say depends on it.
    g_russian = RussianLocale();
    platform::UseUtf8Console();
    const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
    try {
        if (args.empty() || args[0] == "--help" || args[0] == "-h") {
            std::cout << Usage();
            // A bare command prints the same help as --help but returns 2, so a script that lost
            // its arguments notices.
            return args.empty() ? 2 : 0;
        }
        if (args[0] == "--version") {
            std::cout << "velmora-fill " VELMORA_VERSION "\n";
            return 0;
        }
        if (args[0] == "--list")
            return List(args);
        if (args[0] == "--find") {
            if (args.size() < 2)
                throw UsageError(Say("--find needs the words to look for", "--find ждёт слова для поиска"));
            return search::RunFindCommand(std::span(args).subspan(1), std::cout, std::cerr);
        }
        // Whatever is not one of the options above must be a template position, so a misspelt
        // option is reported as an unknown position.
        const int position = ParsePosition(args[0]);
        // Either option anywhere on the line selects the table mode; both mean the same to
        // FillFromTable.
        const bool table = std::find(args.begin(), args.end(), "--csv") != args.end()
                           || std::find(args.begin(), args.end(), "--table") != args.end();
        return table ? FillFromTable(position, args) : FillOne(position, args);
    } catch (const UsageError& error) {
        std::cerr << "velmora-fill: " << error.what() << '\n' << Usage();
        return 2;
    } catch (const FieldError& error) {
        std::cerr << "velmora-fill: " << FieldMessage(error) << '\n';
        return 1;
    } catch (const LibraryError& error) {
        std::cerr << "velmora-fill: " << LibraryMessage(error) << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "velmora-fill: " << error.what() << '\n';
        return 1;
    }
}
