// velmora-fill as an HR officer runs it: list a template's fields, write one
// document, write one per spreadsheet row with a bad row refused alone.
#ifndef _WIN32  // runs the tool through a POSIX shell
#include "document_fields.h"
#include "document_library.h"
#include "field_vocabulary.h"
#include "plain_text_sink.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <cstdio>
#include <optional>
#include <string>

namespace velmora {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::u8path;
using testing::writeFile;

struct ToolRun {
    int status;
    std::string out;  // standard output and error together
};

ToolRun RunTool(const std::string& arguments)
{
    const std::string command = std::string("'") + VELMORA_FILL_TOOL + "' " + arguments + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Stored(int position)
{
    return testing::storedText(*ResourceNameOf(position));
}

// The first template that asks for the employee's name and IIN.
std::optional<int> TemplateWithEmployeeFields()
{
    for (const TCatalogEntry& entry : DocumentCatalog()) {
        const auto names = DocumentFieldNames(Stored(entry.position));
        const auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
        if (has("employee_name") && has("employee_iin"))
            return entry.position;
    }
    return std::nullopt;
}

class FillTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        position = TemplateWithEmployeeFields();
        if (!position)
            GTEST_SKIP() << "no template marks employee_name and employee_iin";
        n = std::to_string(*position);
    }
    std::string in(const std::string& name) const { return "'" + (temp.path() / name).string() + "'"; }

    TempFolder temp;
    std::optional<int> position;
    std::string n;
};

TEST_F(FillTool, ListsATemplatesFieldsWithTheirLabels)
{
    const ToolRun run = RunTool("--list " + n);
    ASSERT_EQ(run.status, 0) << run.out;
    std::string expected;
    for (const std::string& name : DocumentFieldNames(Stored(*position)))
        expected += name + "\t" + std::string(FindField(name)->label) + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(RunTool("--list " + std::to_string(kDocumentCount)).status, 2);
}

// The group "More templates" is listed after the catalogue and filled by position as
// the catalogue's entries are (T_42, the disciplinary order, marks the employee's name).
TEST_F(FillTool, ListsAndFillsTheGroupAfterTheCatalogue)
{
    const ToolRun list = RunTool("--list");
    ASSERT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("40\tТрудовой_договор_с_мигрантом\n41\tПриказ_о_наложении_дисциплинарного_взыскания\n"),
              std::string::npos)
        << list.out;
    const std::string last = std::to_string(kDocumentCount - 1);
    EXPECT_NE(list.out.find("\n" + last + "\t" + std::string(DocumentCatalog().back().caption) + "\n"), std::string::npos);

    const ToolRun run = RunTool("41 employee_name='Ахметов Серик' -o " + in("penalty.rtf"));
    ASSERT_EQ(run.status, 0) << run.out;
    // «Применить к работнику …»: the name in the dative.
    EXPECT_NE(rtf::DocumentText(readFile(temp.path() / "penalty.rtf")).find("Ахметову Серику"), std::string::npos);
}

TEST_F(FillTool, WritesOneDocumentAndNeverOverwrites)
{
    const ToolRun run = RunTool(n + " employee_name='Ахметов Серик' employee_iin=880315400128 -o " + in("one.rtf"));
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string written = readFile(temp.path() / "one.rtf");
    const std::string text = rtf::DocumentText(written);
    EXPECT_NE(text.find("Ахметов Серик"), std::string::npos);
    EXPECT_NE(text.find("880315400128"), std::string::npos);

    const ToolRun again = RunTool(n + " employee_name=Другой -o " + in("one.rtf"));
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("exists"), std::string::npos) << again.out;
    EXPECT_EQ(readFile(temp.path() / "one.rtf"), written);

    const ToolRun unknown = RunTool(n + " employe_name=x -o " + in("two.rtf"));
    EXPECT_NE(unknown.status, 0);
    EXPECT_NE(unknown.out.find("employe_name"), std::string::npos) << unknown.out;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "two.rtf"));
}

TEST_F(FillTool, WritesOneDocumentPerRowAndRefusesABadRowAlone)
{
    writeFile(temp.path() / "people.csv",
              "employee_name;employee_iin;document_date\n"
              "Ахметов Серик;880315400128;18.12.2026\n"
              "Омарова Дана;880315400127;18.12.2026\n"
              "\"Ли, Виктор\";951224300672;\n");
    std::filesystem::create_directory(temp.path() / "out");
    const ToolRun run = RunTool(n + " --csv " + in("people.csv") + " --out-dir " + in("out"));
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Row 2 (line 3)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("employee_iin"), std::string::npos) << run.out;

    const auto first = temp.path() / u8path("out/Ахметов Серик.rtf");
    const auto third = temp.path() / u8path("out/Ли, Виктор.rtf");
    ASSERT_TRUE(std::filesystem::exists(first));
    ASSERT_TRUE(std::filesystem::exists(third));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / u8path("out/Омарова Дана.rtf")));
    EXPECT_NE(rtf::DocumentText(readFile(first)).find("880315400128"), std::string::npos);
    EXPECT_NE(rtf::DocumentText(readFile(third)).find("Ли, Виктор"), std::string::npos);

    // Run again: the rows written before are refused, not overwritten.
    const auto before = readFile(first);
    EXPECT_EQ(RunTool(n + " --csv " + in("people.csv") + " --out-dir " + in("out")).status, 1);
    EXPECT_EQ(readFile(first), before);
}

TEST_F(FillTool, AMisspeltColumnStopsBeforeAnythingIsWritten)
{
    writeFile(temp.path() / "people.csv", "employee_name,employe_iin\nАхметов,880315400128\n");
    const ToolRun run = RunTool(n + " --csv " + in("people.csv") + " --out-dir " + in(""));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("employe_iin"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / u8path("Ахметов.rtf")));
}

TEST_F(FillTool, DeviceNamesFromTheNameColumnBecomeFileNames)
{
    writeFile(temp.path() / "people.csv", "employee_name\nCON\nnul.txt\nCom1\nConrad\n");
    std::filesystem::create_directory(temp.path() / "out");
    const ToolRun run = RunTool(n + " --csv " + in("people.csv") + " --out-dir " + in("out"));
    EXPECT_EQ(run.status, 0) << run.out;
    // Windows would take these for devices; «Conrad» is a name like any other.
    for (const char* file : {"_CON.rtf", "_nul.txt.rtf", "_Com1.rtf", "Conrad.rtf"})
        EXPECT_TRUE(std::filesystem::exists(temp.path() / "out" / file)) << file << "\n" << run.out;
}

TEST_F(FillTool, TwoColumnsOfOneNameAreRefusedNamingBoth)
{
    writeFile(temp.path() / "people.csv", "employee_name;employee_iin;employee_name\nАхметов;880315400128;Омаров\n");
    const ToolRun run = RunTool(n + " --csv " + in("people.csv") + " --out-dir " + in(""));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find("columns 1 and 3"), std::string::npos) << run.out;
}

TEST_F(FillTool, LeftoversOfAKilledRunAreCleanedAndRefusalsGiveTheReason)
{
    std::filesystem::create_directory(temp.path() / "out");
    const auto leftover = temp.path() / "out" / ".velmora-0123456789abcdef.tmp";
    writeFile(leftover, "half a document");
    std::filesystem::last_write_time(leftover, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    writeFile(temp.path() / "people.csv", "employee_name\nАхметов\n");
    EXPECT_EQ(RunTool(n + " --csv " + in("people.csv") + " --out-dir " + in("out")).status, 0);
    EXPECT_FALSE(std::filesystem::exists(leftover));

    // A folder that cannot be made (a file stands in its way): the system's reason is part of the message.
    const ToolRun missing = RunTool(n + " --csv " + in("people.csv") + " --out-dir " + in("people.csv/deeper"));
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.out.find(std::make_error_code(std::errc::not_a_directory).message()), std::string::npos)
        << missing.out;
}

class FillToolTables : public FillTool, public ::testing::WithParamInterface<const char*> {};

// The same five employees as a spreadsheet program saves them, with Russian headers and a «№» column.
TEST_P(FillToolTables, MakeOneDocumentPerRowWithRussianHeaders)
{
    const std::string table = std::string(VELMORA_FIXTURES_DIR) + "/spreadsheets/" + GetParam();
    const ToolRun run = RunTool("24 --csv '" + table + "' --out-dir " + in("new/folder"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("«№»"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("5 written, 0 refused"), std::string::npos) << run.out;
    const struct {
        const char* file;
        const char* iin;
    } expected[] = {{"Ахметов Серик Болатович", "951224300602"}, {"Ким Виктор Сергеевич", "020101600507"}};
    for (const auto& row : expected) {
        const auto file = temp.path() / u8path(std::string("new/folder/") + row.file + ".rtf");
        ASSERT_TRUE(std::filesystem::exists(file)) << row.file;
        const std::string text = rtf::DocumentText(readFile(file));
        EXPECT_NE(text.find(row.iin), std::string::npos) << row.file;
    }
    const std::string first = rtf::DocumentText(readFile(temp.path() / u8path("new/folder/Ахметов Серик Болатович.rtf")));
    EXPECT_NE(first.find("«04» января 2027 г."), std::string::npos);
    EXPECT_NE(first.find("№ 1-К"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FillToolTables,
                         ::testing::Values("staff-utf8.csv", "staff-windows-1251.csv", "staff.xlsx", "staff.ods"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST_F(FillTool, InputThatCannotBeRightIsNamedInRussian)
{
    const std::string lost = std::string(VELMORA_FIXTURES_DIR) + "/spreadsheets/lost-letters-windows-1251.csv";
    const ToolRun letters = RunTool("24 --csv '" + lost + "' --out-dir " + in("out"));
    EXPECT_EQ(letters.status, 1);
    EXPECT_NE(letters.out.find("no Kazakh letters"), std::string::npos) << letters.out;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "out" / u8path("Ахметов Серик Болатович.rtf")));

    writeFile(temp.path() / "bad.csv",
              "Фамилия, имя, отчество работника;ИИН работника;Дата документа\n"
              "Ахметов Серик;951224300602;31.02.2027\n"
              "Омарова Дана;20101600507;04.01.2027\n"
              "Ли Виктор;8,8E+11;04.01.2027\n");
    const std::string command = "24 --csv " + in("bad.csv") + " --out-dir " + in("bad");
    const std::string tool = std::string("LANG=ru_RU.UTF-8 LC_ALL= LC_MESSAGES= '") + VELMORA_FILL_TOOL + "' ";
    FILE* pipe = popen((tool + command + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    pclose(pipe);
    for (const char* message : {"31.02.2027 — такой даты нет", "ведущий ноль", "экспоненциальной", "отклонено: 3"})
        EXPECT_NE(out.find(message), std::string::npos) << message << "\n" << out;
    const std::string lostRussian = std::string("LANG=ru_RU.UTF-8 LC_ALL= LC_MESSAGES= '") + VELMORA_FILL_TOOL
                                    + "' 24 --csv '" + lost + "' --out-dir " + in("out") + " 2>&1";
    pipe = popen(lostRussian.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    out.clear();
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    pclose(pipe);
    EXPECT_NE(out.find("в файле нет казахских букв: сохраните его как CSV UTF-8"), std::string::npos) << out;
}

TEST_F(FillTool, AnswersHelpAndVersionAndFillsBothLanguages)
{
    EXPECT_EQ(RunTool("--help").status, 0);
    const ToolRun version = RunTool("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("velmora-fill ", 0), 0u) << version.out;
    EXPECT_EQ(RunTool("24 employee_name=x -o " + in("x.rtf") + " --lang de").status, 2);

    // An order with a Kazakh text: one document, the two texts side by side.
    std::optional<int> order;
    for (const TCatalogEntry& entry : DocumentCatalog())
        if (HasKazakhText(entry.position) && std::string_view(entry.caption).starts_with("Приказ")
            && !order)
            order = entry.position;
    if (!order)
        GTEST_SKIP() << "no order has a Kazakh text yet";
    const ToolRun both = RunTool(std::to_string(*order) + " document_number=77-К -o " + in("both.rtf") + " --lang both");
    ASSERT_EQ(both.status, 0) << both.out;
    const std::string text = rtf::DocumentText(readFile(temp.path() / "both.rtf"));
    const auto first = text.find("77-К");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("77-К", first + 1), std::string::npos) << "the number in one text only";
    EXPECT_FALSE(std::filesystem::exists(temp.path() / u8path("both (каз).rtf")));

    // A contract is two files, the Kazakh one named beside the Russian.
    if (!HasKazakhText(6))
        return;
    ASSERT_EQ(RunTool("6 document_number=78 -o " + in("contract.rtf") + " --lang both").status, 0);
    EXPECT_NE(rtf::DocumentText(readFile(temp.path() / "contract.rtf")).find("ТРУДОВОЙ ДОГОВОР № 78"), std::string::npos);
    EXPECT_NE(rtf::DocumentText(readFile(temp.path() / u8path("contract (каз).rtf"))).find("78"), std::string::npos);
}

TEST_F(FillTool, TakesTheKeptEmployersRequisites)
{
    std::filesystem::create_directories(temp.path() / "config/Velmora");
    writeFile(temp.path() / "config/Velmora/employers.txt",
              "# kept\n\n[ТОО «Алтын»]\nemployer_name=ТОО «Алтын»\nemployer_bin=880315400128\n"
              "\n[ИП Сейтказы]\nemployer_name=ИП Сейтказы\n");
    const std::string env = "XDG_CONFIG_HOME='" + (temp.path() / "config").string() + "' ";
    const std::string command = env + "'" + VELMORA_FILL_TOOL + "' " + n + " employee_name=Ли --employer 'тоо «алтын»' -o "
                                + in("kept.rtf") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(rtf::DocumentText(readFile(temp.path() / "kept.rtf")).find("880315400128"), std::string::npos);
    const std::string unknown = env + "'" + VELMORA_FILL_TOOL + "' " + n + " --employer Нет -o " + in("no.rtf")
                                + " >/dev/null 2>&1";
    EXPECT_NE(std::system(unknown.c_str()), 0);
}

}  // namespace
}  // namespace velmora
#endif
