// Filling a template's fields: the value lands between the marks, escaped so that
// our reader (and so a word processor) shows it letter for letter, and nothing
// else in the document moves.
#include "document_fields.h"
#include "document_library.h"
#include "field_values.h"
#include "field_vocabulary.h"
#include "plain_text_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

std::string Field(const std::string& bookmark, const std::string& blank)
{
    return "{\\*\\bkmkstart " + bookmark + "}" + blank + "{\\*\\bkmkend " + bookmark + "}";
}

const std::string kHeader = "{\\rtf1\\ansi\\ansicpg1251\\uc1{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\\f0 ";

// A contract's first line and a one-row table whose cell holds a field.
const std::string kFixture = kHeader + "\\'d0\\'e0\\'e1\\'ee\\'f2\\'ed\\'e8\\'ea " + Field("employee_name", "________")
    + " (" + Field("employee_iin", "____") + ")\\par\n"
    + "\\trowd\\cellx3000\\cellx6000\\pard\\intbl " + Field("employee_name__2", "____") + "\\cell "
    + Field("city", "___") + "\\cell\\row\\pard \\'ea\\'ee\\'ed\\'e5\\'f6\\par}";

struct FillCase {
    const char* name;
    FieldValues values;
    const char* text;  // what our reader shows afterwards
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, ReadsBackLetterForLetter)
{
    const std::string filled = FillDocument(kFixture, GetParam().values);
    EXPECT_EQ(rtf::DocumentText(filled), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Fill,
    ::testing::Values(
        FillCase{"NoValuesKeepTheBlanks", {}, "Работник ________ (____)\n____\n___\nконец\n"},
        FillCase{"CyrillicInBothUsesOfAField", {{"employee_name", "Иванов Ёжик"}},
                 "Работник Иванов Ёжик (____)\nИванов Ёжик\n___\nконец\n"},
        FillCase{"KazakhLettersOutsideTheCodePage", {{"employee_name", "Әлия Қасымқызы"}, {"city", "Өскемен"}},
                 "Работник Әлия Қасымқызы (____)\nӘлия Қасымқызы\nӨскемен\nконец\n"},
        FillCase{"BracesAndBackslashes", {{"city", "{a}\\b"}}, "Работник ________ (____)\n____\n{a}\\b\nконец\n"},
        FillCase{"EmptyValueKeepsItsBlank", {{"employee_name", ""}, {"employee_iin", "880315400128"}},
                 "Работник ________ (880315400128)\n____\n___\nконец\n"},
        FillCase{"LineBreaksBecomeLines", {{"city", "a\r\nb\nc"}}, "Работник ________ (____)\n____\na\nb\nc\nконец\n"},
        FillCase{"ValuesForFieldsTheDocumentLacks", {{"head_name", "x"}}, "Работник ________ (____)\n____\n___\nконец\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fill, ChangesNoByteOutsideTheFilledFields)
{
    const std::string filled = FillDocument(kFixture, {{"city", "Алматы"}});
    const auto at = kFixture.find(Field("city", "___"));
    const std::string expected = kFixture.substr(0, at) + Field("city", "\\'c0\\'eb\\'ec\\'e0\\'f2\\'fb")
        + kFixture.substr(at + Field("city", "___").size());
    EXPECT_EQ(filled, expected);
}

TEST(Fill, ListsEachFieldOnceInDocumentOrder)
{
    EXPECT_EQ(DocumentFieldNames(kFixture), (std::vector<std::string>{"employee_name", "employee_iin", "city"}));
}

class MalformedBookmark : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(MalformedBookmark, IsReportedWithItsNameAndNothingIsFilled)
{
    const std::string document = kHeader + GetParam().first + "\\par}";
    try {
        FillDocument(document, {{"employee_name", "x"}, {"city", "y"}});
        FAIL() << "filled a document with a malformed field";
    } catch (const FieldError& error) {
        EXPECT_EQ(error.cause(), FieldError::Cause::MalformedBookmark);
        EXPECT_EQ(error.field(), GetParam().second);
    }
    EXPECT_THROW(DocumentFieldNames(document), FieldError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedBookmark,
    ::testing::Values(
        std::pair{"{\\*\\bkmkstart city}___", "city"},
        std::pair{"___{\\*\\bkmkend city}", "city"},
        std::pair{"{\\b {\\*\\bkmkstart city}___}{\\*\\bkmkend city}", "city"},
        std::pair{"{\\*\\bkmkstart city}_\\par _{\\*\\bkmkend city}", "city"},
        std::pair{"{\\*\\bkmkstart city}_\\cell _{\\*\\bkmkend city}", "city"},
        std::pair{Field("city", "_") + Field("city", "_"), "city"},
        std::pair{"{\\*\\bkmkstart city}{\\*\\bkmkstart employee_name}_{\\*\\bkmkend city}{\\*\\bkmkend employee_name}",
                  "city"}));

TEST(Fill, EscapedBracesAreText)
{
    const std::string document = kHeader + "\\{\\*\\bkmkstart city\\} " + Field("city", "_") + "\\par}";
    EXPECT_EQ(rtf::DocumentText(FillDocument(document, {{"city", "Тараз"}})), "{city} Тараз\n");
}

// Every shipped template's fields are well formed and named from the vocabulary,
// and each value typed lands in it.
TEST(Fill, EveryShippedTemplateFillsEachOfItsFields)
{
    for (const TCatalogEntry& entry : DocumentCatalog()) {
        const auto stored = FindStoredDocument(*ResourceNameOf(entry.position));
        ASSERT_TRUE(stored);
        const std::string_view rtf(reinterpret_cast<const char*>(stored->data()), stored->size());
        FieldValues values;
        for (const std::string& name : DocumentFieldNames(rtf)) {
            EXPECT_NE(FindField(name), nullptr) << entry.caption << ": " << name;
            values[name] = "Значение" + name;
        }
        const std::string text = rtf::DocumentText(FillDocument(rtf, values));
        for (const auto& [name, value] : values)
            EXPECT_NE(text.find(value), std::string::npos) << entry.caption << ": " << name;
    }
}

TEST(FieldVocabulary, NamesAreUniqueAndFitBookmarks)
{
    const auto fields = FieldVocabulary();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(FindField(fields[i].name), &fields[i]) << fields[i].name;
        EXPECT_EQ(fields[i].name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string_view::npos);
        EXPECT_EQ(fields[i].name.find("__"), std::string_view::npos) << "would read as a repeat";
    }
}

// The Kazakh interface shows every field under a Kazakh label.
TEST(FieldVocabulary, EveryFieldHasAKazakhLabel)
{
    for (const FieldDefinition& field : FieldVocabulary())
        EXPECT_FALSE(KazakhFieldLabel(field.name).empty())
            << field.name << ": add its Kazakh label to library/field_labels_kk.cpp";
    EXPECT_TRUE(KazakhFieldLabel("no_such_field").empty());
}

TEST(FieldVocabulary, BookmarksReadBackToFieldAndForm)
{
    const struct {
        std::string_view bookmark, field, form;
    } cases[] = {
        {"employee_name", "employee_name", ""},
        {"employee_name__2", "employee_name", ""},
        {"employee_name__gen", "employee_name", "gen"},
        {"employee_name__gen__12", "employee_name", "gen"},
        {"employer_name_kk__initials__3", "employer_name_kk", "initials"},
        {"odd__x", "odd__x", ""},             // not a field's: left as it is
        {"employee_name__", "employee_name__", ""},
        {"employee_name__Gen", "employee_name__Gen", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldNameOfBookmark(c.bookmark), c.field) << c.bookmark;
        EXPECT_EQ(FieldFormOfBookmark(c.bookmark), c.form) << c.bookmark;
    }
}

struct IdCase {
    const char* value;
    bool valid;
};

class BusinessId : public ::testing::TestWithParam<IdCase> {};
TEST_P(BusinessId, CheckDigit)
{
    EXPECT_EQ(IsValidBusinessId(GetParam().value), GetParam().valid) << GetParam().value;
}
INSTANTIATE_TEST_SUITE_P(Cases, BusinessId,
                         ::testing::Values(IdCase{"880315400128", true}, IdCase{"951224300672", true},
                                           IdCase{"810000000006", true},   // check digit from the second weights
                                           IdCase{"880315400127", false},  // wrong check digit
                                           IdCase{"910000000100", false},  // both sums give 10
                                           IdCase{"88031540012", false}, IdCase{"8803154001280", false},
                                           IdCase{"88031540012a", false}, IdCase{"", false}));

class Iban : public ::testing::TestWithParam<IdCase> {};
TEST_P(Iban, Mod97)
{
    EXPECT_EQ(IsValidIban(GetParam().value), GetParam().valid) << GetParam().value;
}
INSTANTIATE_TEST_SUITE_P(Cases, Iban,
                         ::testing::Values(IdCase{"KZ86125KZT5004100100", true}, IdCase{"kz86 125K ZT50 0410 0100", true},
                                           IdCase{"KZ18722S000012345678", true}, IdCase{"KZ87125KZT5004100100", false},
                                           IdCase{"KZ86125KZT500410010", false}, IdCase{"DE86125KZT5004100100", false},
                                           IdCase{"KZ86125KZT50041001-0", false}));

TEST(FieldValue, DatesAreWrittenInWordsAndCheckedAgainstTheCalendar)
{
    EXPECT_EQ(FormatDocumentDate("18.12.2026"), "«18» декабря 2026 г.");
    EXPECT_EQ(FormatDocumentDate("2024-02-29"), "«29» февраля 2024 г.");
    EXPECT_EQ(FormatDocumentDate("05.01.2027"), "«05» января 2027 г.");
    for (const char* bad : {"29.02.2026", "31.04.2026", "00.01.2026", "1.1.2026", "18.13.2026", "завтра"})
        EXPECT_EQ(FormatDocumentDate(bad), std::nullopt) << bad;
}

TEST(FieldValue, BadValuesAreRefusedNamingTheField)
{
    const struct {
        const char* field;
        const char* value;
        FieldError::Cause cause;
    } cases[] = {
        {"employee_iin", "880315400127", FieldError::Cause::InvalidBusinessId},
        {"employer_iban", "KZ00", FieldError::Cause::InvalidIban},
        {"document_date", "31.11.2026", FieldError::Cause::NoSuchDate},
        {"date_to", "31.02.2027", FieldError::Cause::NoSuchDate},
        {"document_date", "18/12/2026", FieldError::Cause::InvalidDate},
        {"employee_iin", "51224300672", FieldError::Cause::LostLeadingZero},
        {"employee_iin", "8,8E+11", FieldError::Cause::ExponentNumber},
        {"employee_iban", "KZ86125KZT500410010", FieldError::Cause::InvalidIban},
        {"salary", "сто тысяч", FieldError::Cause::InvalidAmount},
        {"employer_email", "hr@", FieldError::Cause::InvalidEmail},
        {"employee_name", "a\x01", FieldError::Cause::InvalidText},
        {"employee_name", "\xC3\x28", FieldError::Cause::InvalidText},
    };
    for (const auto& c : cases) {
        try {
            PrepareFieldValue(*FindField(c.field), c.value);
            ADD_FAILURE() << c.field << " took " << c.value;
        } catch (const FieldError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.field;
            EXPECT_EQ(error.field(), c.field);
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos);
        }
    }
    EXPECT_EQ(PrepareFieldValue(*FindField("document_date"), " 18.12.2026 "), "«18» декабря 2026 г.");
    EXPECT_EQ(PrepareFieldValue(*FindField("employee_iin"), "  "), "");
    EXPECT_EQ(PrepareFieldValue(*FindField("choice"), "да"), "☒");
    EXPECT_EQ(PrepareFieldValue(*FindField("choice"), "0"), "☐");
    EXPECT_EQ(PrepareFieldValue(*FindField("choice"), ""), "");
}

}  // namespace
}  // namespace velmora

#include "employer_file.h"

namespace velmora {
namespace {

TEST(EmployersFile, KeepsEveryValueAndFindsOneEmployerByNameOrBin)
{
    const std::vector<FieldValues> employers = {
        {{"employer_name", "ТОО «Алтын»"}, {"employer_bin", "880315400128"}, {"employer_address", "Алматы\nАбая, 10 \\ 2"}},
        {{"employer_name", "ИП Сейтказы"}, {"employer_name_kk", "Сейтқазы ЖК"}},
        {{"employer_name", "ИП Сейтказы"}}};
    const auto read = ParseEmployersFile(EmployersFileText(employers));
    ASSERT_EQ(read, employers);
    EXPECT_EQ(FindEmployer(read, "тоо «алтын»"), &read[0]);
    EXPECT_EQ(FindEmployer(read, "880315400128"), &read[0]);
    EXPECT_EQ(FindEmployer(read, "СЕЙТҚАЗЫ ЖК"), &read[1]);
    EXPECT_EQ(FindEmployer(read, "ИП Сейтказы"), nullptr);  // two have that name
    EXPECT_EQ(FindEmployer(read, "Нет"), nullptr);
}

}  // namespace
}  // namespace velmora
