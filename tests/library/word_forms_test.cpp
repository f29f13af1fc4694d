// The forms a template asks values in: people's names (Russian, Kazakh, double
// surnames, women's and men's, indeclinable), positions by their head noun, sums in
// words, initials and Kazakh dates.
#include "name_declension.h"
#include "word_forms.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using enum GrammaticalCase;

// The name becomes the end of the test's name, so it must be unique and hold only ASCII letters,
// digits or underscores. The sure flag is separate from the text: it can be false both for a name
// left as typed and for one that was declined.
struct NameCase {
    const char* name;
    const char* typed;
    GrammaticalCase grammaticalCase;
    const char* expected;
    bool sure;
};

class PersonName : public ::testing::TestWithParam<NameCase> {};

// The row carries no gender: it is worked out from the same typed text, so a wrong guess shows up
// here as wrong endings. When only the sure flag differs, the failure prints the words that were
// in doubt.
TEST_P(PersonName, DeclinesByGenderFromPatronymicOrSurname)
{
    const NameCase& c = GetParam();
    const DeclinedText declined = DeclinePersonName(c.typed, c.grammaticalCase, GenderOfName(c.typed));
    EXPECT_EQ(declined.text, c.expected);
    EXPECT_EQ(declined.sure, c.sure) << declined.unsureWords;
}

// Several rows work as pairs. "Ким" stays for a woman but becomes "Киму" for a man, so the ending
// alone does not decide it. Both halves of a double surname decline, while "ұлы" and "қызы"
// patronymics stay as typed. "Ли Саша" has no patronymic and a surname that tells no gender, so
// "Саши" comes back with sure false.
INSTANTIATE_TEST_SUITE_P(
    Names, PersonName,
    ::testing::Values(
        NameCase{"KazakhManRussianPatronymic", "Ахметов Серик Болатович", Accusative, "Ахметова Серика Болатовича", true},
        NameCase{"KazakhManDative", "Жумабаев Ерлан Серикович", Dative, "Жумабаеву Ерлану Сериковичу", true},
        NameCase{"KazakhWomanGenitive", "Ахметова Динара Болатовна", Genitive, "Ахметовой Динары Болатовны", true},
        NameCase{"WomanConsonantFirstNameStays", "Сейтказиева Айгерим Маратовна", Instrumental,
                 "Сейтказиевой Айгерим Маратовной", true},
        NameCase{"KazakhPatronymicUly", "Нұрланов Асқар Болатұлы", Genitive, "Нұрланова Асқара Болатұлы", true},
        NameCase{"KazakhPatronymicKyzyTwoWords", "Серікбаева Әлия Болат қызы", Dative, "Серікбаевой Әлии Болат қызы", true},
        NameCase{"KazakhSurnameWithoutOv", "Серікбай Нұрлан Маратович", Genitive, "Серікбая Нұрлана Маратовича", true},
        NameCase{"WomanConsonantSurnameStays", "Ким Елена Сергеевна", Dative, "Ким Елене Сергеевне", true},
        NameCase{"ManConsonantSurnameDeclines", "Ким Виктор Сергеевич", Dative, "Киму Виктору Сергеевичу", true},
        NameCase{"DoubleSurnameMan", "Петров-Водкин Кузьма Сергеевич", Instrumental, "Петровым-Водкиным Кузьмой Сергеевичем", true},
        NameCase{"DoubleSurnameWoman", "Иванова-Сидорова Анна Петровна", Genitive, "Ивановой-Сидоровой Анны Петровны", true},
        NameCase{"AdjectiveSurname", "Достоевская Анна Григорьевна", Prepositional, "Достоевской Анне Григорьевне", true},
        NameCase{"IndeclinableSurnameInO", "Шевченко Тарас Григорьевич", Genitive, "Шевченко Тараса Григорьевича", true},
        NameCase{"LatinNameLeftAsTyped", "Smith John", Genitive, "Smith John", false},
        NameCase{"NoGenderNoPatronymic", "Ли Саша", Genitive, "Ли Саши", false},
        NameCase{"CapitalsKeepCapitals", "АХМЕТОВ СЕРИК БОЛАТОВИЧ", Genitive, "АХМЕТОВА СЕРИКА БОЛАТОВИЧА", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One initial is taken for the first name and one for the patronymic, not one for each word:
// "Болат қызы" gives only "Б.". A missing patronymic leaves out its initial, and a lone surname
// comes back without a trailing space or dot.
TEST(PersonName, InitialsAfterTheSurname)
{
    EXPECT_EQ(NameWithInitials("Жумабаев Ерлан Серикович"), "Жумабаев Е. С.");
    EXPECT_EQ(NameWithInitials("Серікбаева Әлия Болат қызы"), "Серікбаева Ә. Б.");
    EXPECT_EQ(NameWithInitials("Ким Елена"), "Ким Е.");
    EXPECT_EQ(NameWithInitials("Ким"), "Ким");
}

struct PositionCase {
    const char* typed;
    GrammaticalCase grammaticalCase;
    const char* expected;
    bool sure;
};

// These rows have no name generator, so the tests are numbered by their place in the table; a row
// inserted in the middle renumbers the ones after it.
class Position : public ::testing::TestWithParam<PositionCase> {};

TEST_P(Position, DeclinesItsHeadNoun)
{
    const PositionCase& c = GetParam();
    const DeclinedText declined = DeclinePosition(c.typed, c.grammaticalCase);
    EXPECT_EQ(declined.text, c.expected);
    EXPECT_EQ(declined.sure, c.sure);
}

// The head noun and the adjectives agreeing with it change, while words that depend on it keep
// their case: "заведующий складом" becomes "заведующему складом". In hyphenated titles the parts
// differ: "продавец-консультант" changes in both, "шеф-повар" only in the second, and the Latin
// "HR" stays without making the result unsure. "атташе" and "Manager" come back as typed with sure
// false.
INSTANTIATE_TEST_SUITE_P(
    Positions, Position,
    ::testing::Values(PositionCase{"менеджер по продажам", Genitive, "менеджера по продажам", true},
                      PositionCase{"главный бухгалтер", Genitive, "главного бухгалтера", true},
                      PositionCase{"Генеральный директор", Dative, "Генеральному директору", true},
                      PositionCase{"старший инженер-программист", Instrumental, "старшим инженером-программистом", true},
                      PositionCase{"заместитель директора по финансам", Genitive, "заместителя директора по финансам", true},
                      PositionCase{"заведующий складом", Dative, "заведующему складом", true},
                      PositionCase{"исполняющий обязанности директора", Genitive, "исполняющего обязанности директора", true},
                      PositionCase{"медицинская сестра", Accusative, "медицинскую сестру", true},
                      PositionCase{"уборщица", Instrumental, "уборщицей", true},
                      PositionCase{"продавец-консультант", Genitive, "продавца-консультанта", true},
                      PositionCase{"врач", Instrumental, "врачом", true},
                      PositionCase{"шеф-повар", Prepositional, "шеф-поваре", true},
                      PositionCase{"атташе", Genitive, "атташе", false},
                      PositionCase{"HR-менеджер", Genitive, "HR-менеджера", true},
                      PositionCase{"Manager", Genitive, "Manager", false}));

TEST(AmountInWords, RussianAndKazakh)
{
    using enum DocumentLanguage;
    EXPECT_EQ(AmountInWords("412 500", Russian), "четыреста двенадцать тысяч пятьсот тенге 00 тиын");
    EXPECT_EQ(AmountInWords("412500", Kazakh), "төрт жүз он екі мың бес жүз теңге 00 тиын");
    // One digit after the comma means tenths, so ",5" is 50 tiyn and not 5. The same row checks
    // gender: "одна" goes with the feminine "тысяча", "один" with "тенге".
    EXPECT_EQ(AmountInWords("1001,5", Russian), "одна тысяча один тенге 50 тиын");
    EXPECT_EQ(AmountInWords("2 000 000", Russian), "два миллиона тенге 00 тиын");
    EXPECT_EQ(AmountInWords("11 214,07", Russian), "одиннадцать тысяч двести четырнадцать тенге 07 тиын");
    EXPECT_EQ(AmountInWords("0", Kazakh), "нөл теңге 00 тиын");
    // The last argument set to false drops both the currency name and the tiyn part, leaving the
    // bare number.
    EXPECT_EQ(AmountInWords("412 500", Russian, false), "четыреста двенадцать тысяч пятьсот");
    // Three digits after the comma are refused rather than rounded, and text that is not a number
    // gives no value instead of a zero sum.
    EXPECT_EQ(AmountInWords("12,345", Russian), std::nullopt);
    EXPECT_EQ(AmountInWords("сто", Russian), std::nullopt);
}

// The input is day, month, year and the output turns it round. The second check has the right
// shape but names a day that February never has, so the calendar is checked as well as the format.
TEST(KazakhDate, YearFirst)
{
    EXPECT_EQ(FormatKazakhDate("18.12.2026"), "2026 жылғы «18» желтоқсан");
    EXPECT_EQ(FormatKazakhDate("31.02.2027"), std::nullopt);
}

}  // namespace
}  // namespace velmora
