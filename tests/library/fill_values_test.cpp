// Filling a document whose blanks ask for forms: each blank gets its form, a filled
// blank's hint goes, an unfilled one keeps it, and each box of a choice is its own.
// The filled RTF is read back through our reader.
#include "document_fields.h"
#include "fill_values.h"
#include "plain_text_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

std::string Field(const std::string& bookmark, const std::string& blank = "______")
{
    return "{\\*\\bkmkstart " + bookmark + "}" + blank + "{\\*\\bkmkend " + bookmark + "}";
}

std::string Hint(const std::string& text)
{
    return " {\\fs20 (" + text + ")}";
}

// «Принять ___ (ф. и. о.) на должность ___ (должность), в лице ___ ___, оклад ___ (___)»
const std::string kOrder = "{\\rtf1\\ansi\\ansicpg1251\\uc1{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\\f0 "
    "Hire " + Field("employee_name__acc") + Hint("full name") + " as " + Field("employee_position__gen") + Hint("position")
    + ", represented by " + Field("head_position__gen") + " " + Field("head_name__gen") + ", salary "
    + Field("salary") + " (" + Field("salary__words__2") + "), city " + Field("city") + Hint("city") + ".\\par "
    + Field("choice") + " fixed term\\par " + Field("choice__2") + " open-ended\\par "
    + "Signed " + Field("head_name__initials__2") + ", " + Field("employee_name__2") + "\\par}";

struct OrderCase {
    const char* name;
    const char* employee;
    const char* position;
    const char* expectedEmployee;  // in the accusative
    const char* expectedPosition;  // in the genitive
};

class FilledOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FilledOrder, ReadsBackWithEveryCaseRight)
{
    const OrderCase& c = GetParam();
    const FieldValues typed = {{"employee_name", c.employee}, {"employee_position", c.position},
                               {"head_position", "Генеральный директор"}, {"head_name", "Жумабаев Ерлан Серикович"},
                               {"salary", "412 500"}, {"choice__2", "1"}, {"choice", "0"}};
    const FieldValues values = ValuesForDocument(kOrder, typed, DocumentLanguage::Russian, {}, {});
    const std::string text = rtf::DocumentText(FillDocument(kOrder, values));
    EXPECT_EQ(text, std::string("Hire ") + c.expectedEmployee + " as " + c.expectedPosition
                        + ", represented by Генерального директора Жумабаева Ерлана Сериковича, salary 412 500 "
                          "(четыреста двенадцать тысяч пятьсот тенге 00 тиын), city ______ (city).\n"
                          "☐ fixed term\n☒ open-ended\nSigned Жумабаев Е. С., " + c.employee + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilledOrder,
    ::testing::Values(
        OrderCase{"KazakhMan", "Ахметов Серик Болатович", "менеджер по продажам", "Ахметова Серика Болатовича",
                  "менеджера по продажам"},
        OrderCase{"KazakhWoman", "Сейтказиева Айгерим Маратовна", "главный бухгалтер", "Сейтказиеву Айгерим Маратовну",
                  "главного бухгалтера"},
        OrderCase{"KazakhPatronymic", "Нұрланов Асқар Болатұлы", "водитель", "Нұрланова Асқара Болатұлы", "водителя"},
        OrderCase{"DoubleSurname", "Иванова-Сидорова Анна Петровна", "медицинская сестра",
                  "Иванову-Сидорову Анну Петровну", "медицинской сестры"},
        OrderCase{"Indeclinable", "Шевченко Тарас Григорьевич", "атташе", "Шевченко Тараса Григорьевича", "атташе"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilledOrder, WhatTheUserCorrectedIsWrittenAndUnsureFormsAreReported)
{
    const FieldValues typed = {{"employee_name", "Smith John"}, {"employee_position", "атташе"}};
    const auto forms = DeriveForms({kOrder}, typed, DocumentLanguage::Russian, {});
    const auto name = std::find_if(forms.begin(), forms.end(),
                                   [](const DerivedForm& f) { return f.field == "employee_name" && f.form == "acc"; });
    ASSERT_NE(name, forms.end());
    EXPECT_FALSE(name->sure);
    EXPECT_EQ(name->unsureWords, "Smith John");
    const FieldValues values = ValuesForDocument(kOrder, typed, DocumentLanguage::Russian,
                                                 {{"employee_position@gen", "атташе посольства"}}, {});
    const std::string text = rtf::DocumentText(FillDocument(kOrder, values));
    EXPECT_NE(text.find("Hire Smith John as атташе посольства, represented by ______ ______"), std::string::npos) << text;
}

TEST(FilledOrder, KazakhDocumentTakesKazakhWordsAndDate)
{
    const std::string kazakh = "{\\rtf1\\ansi\\ansicpg1251\\uc1 " + Field("document_date") + " "
                               + Field("amount__words") + "\\par}";
    const FieldValues values = ValuesForDocument(kazakh, {{"document_date", "04.01.2027"}, {"amount", "1500"}},
                                                 DocumentLanguage::Kazakh, {}, {});
    EXPECT_EQ(rtf::DocumentText(FillDocument(kazakh, values)),
              "2027 жылғы «04» қаңтар бір мың бес жүз теңге 00 тиын\n");
}

TEST(FieldUses, NameTheBoxesOfAChoiceByTheirText)
{
    const auto uses = DocumentFieldUses(kOrder);
    std::vector<std::string> boxes;
    for (const FieldUse& use : uses)
        if (use.field == "choice")
            boxes.push_back(use.bookmark + ": " + use.textAfter);
    EXPECT_EQ(boxes, (std::vector<std::string>{"choice: fixed term", "choice__2: open-ended"}));
}

}  // namespace
}  // namespace velmora
