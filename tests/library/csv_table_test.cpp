// The CSV files HR officers export from spreadsheets: UTF-8 or Windows-1251,
// commas or semicolons, quoted fields.
#include "csv_table.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> header;
    Rows rows;
};

class Csv : public ::testing::TestWithParam<CsvCase> {};

TEST_P(Csv, Parses)
{
    const CsvTable table = ParseCsv(GetParam().bytes);
    EXPECT_EQ(table.header, GetParam().header);
    EXPECT_EQ(table.rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Csv,
    ::testing::Values(
        CsvCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF" "employee_name,city\r\nАсель,Алматы\r\n",
                {"employee_name", "city"}, {{"Асель", "Алматы"}}},
        CsvCase{"Windows1251Semicolons", "employee_name;city\n\xc0\xf1\xe5\xeb\xfc;\xc0\xeb\xec\xe0\xf2\xfb\n",
                {"employee_name", "city"}, {{"Асель", "Алматы"}}},
        CsvCase{"QuotedSeparatorsQuotesAndLineBreaks",
                "a;b\n\"x; \"\"y\"\"\";\"line\nnext\"\n", {"a", "b"}, {{"x; \"y\"", "line\nnext"}}},
        CsvCase{"DecimalCommasInASemicolonFile", "salary;amount\n1,5;2,5\n", {"salary", "amount"}, {{"1,5", "2,5"}}},
        CsvCase{"ShortRowsArePaddedEmptyLinesSkipped", "a,b,c\n\n1\n1,2,3,,\n", {"a", "b", "c"},
                {{"1", "", ""}, {"1", "2", "3"}}},
        CsvCase{"LongRowIsKeptForTheCallerToRefuse", "a,b\n1,2,3\n", {"a", "b"}, {{"1", "2", "3"}}},
        CsvCase{"NoFinalLineBreak", "a\n1", {"a"}, {{"1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Csv, RowsKnowTheirLines)
{
    const CsvTable table = ParseCsv("a,b\n\"1\n2\",x\n\n3,y\n");
    EXPECT_EQ(table.rowLines, (std::vector<int>{2, 5}));
}

TEST(Csv, RefusesWithTheLineOfTheFault)
{
    struct Case {
        const char* bytes;
        int line;
        const char* says;
    };
    for (const Case& c : {Case{"", 1, "no header row"}, Case{"a,,b\n1,2,3\n", 1, "has no name"},
                          Case{"a,b,a\n1,2,3\n", 1, "columns 1 and 3"},
                          Case{"a,b\n1,2\n\n\"open,1\n", 4, "not closed"}}) {
        try {
            ParseCsv(c.bytes);
            ADD_FAILURE() << c.bytes << ": read";
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), c.line) << c.bytes;
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind("Line " + std::to_string(c.line) + ":", 0), 0u) << error.what();
        }
    }
}

TEST(Csv, OneBadByteInUtf8IsRefusedWithItsLineNotReadAsWindows1251)
{
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    // UTF-8 names with one byte that is not UTF-8 on line 3.
    const std::string names = "employee_name;city\n\xd0\x90\xd1\x81\xd0\xb5\xd0\xbb\xd1\x8c;\xd0\x90\xd0\xbb\xd0\xbc\xd0\xb0\xd1\x82\xd1\x8b\n"
                              "\xd0\x94\xd0\xb0\xd0\xbd\xd0\xb0\xff;\xd0\xa2\xd0\xb0\xd1\x80\xd0\xb0\xd0\xb7\n";
    for (const Case& c : {Case{"letters", names, 3}, Case{"byte-order mark", "\xEF\xBB\xBF" "a;b\nx;y\n\xff;z\n", 3}}) {
        try {
            ParseCsv(c.bytes);
            ADD_FAILURE() << c.name << ": read";
        } catch (const CsvError& error) {
            EXPECT_EQ(error.line(), c.line) << c.name;
            EXPECT_NE(std::string(error.what()).find("UTF-8"), std::string::npos) << c.name;
        }
    }
    // Windows-1251 through and through is still Windows-1251.
    EXPECT_EQ(ParseCsv("a\n\xc0\xf1\xe5\xeb\xfc\n").rows.at(0).at(0), "\xd0\x90\xd1\x81\xd0\xb5\xd0\xbb\xd1\x8c");
}

}  // namespace
}  // namespace velmora
