// The shipped templates filled as the window fills them, read back through our
// reader: the contract, the order on hiring and the dismissal order, with people
// whose names decline differently, each in the case its sentence needs, and no
// hint left after a value typed.
#include "document_fields.h"
#include "document_library.h"
#include "fill_values.h"
#include "plain_text_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

std::string Stored(int position)
{
    const auto block = StoredDocumentAt(position);
    return {reinterpret_cast<const char*>(block->data()), block->size()};
}

struct Person {
    const char* name;
    const char* typed;          // as the user types it
    const char* accusative;     // «Принять …»
    const char* instrumental;   // «… с …»
    const char* position;
    const char* positionGenitive;
};

class FilledTemplate : public ::testing::TestWithParam<Person> {
protected:
    std::string fill(int position) const
    {
        const Person& person = GetParam();
        const FieldValues typed = {
            {"employer_name", "ТОО «Алтын Дала»"}, {"employer_bin", "880315400128"},
            {"head_position", "Генеральный директор"}, {"head_name", "Жумабаев Ерлан Серикович"},
            {"head_authority", "устава"}, {"city", "Алматы"}, {"document_number", "15-К"},
            {"document_date", "04.01.2027"}, {"employee_name", person.typed}, {"employee_position", person.position},
            {"employee_iin", "951224300602"}, {"salary", "412 500"}, {"structural_unit", "отдел продаж"},
            {"employee_id_kind", "удостоверение личности"}, {"employee_id_number", "041234567"},
            {"employee_id_date", "15.03.2020"}, {"employee_id_issuer", "МВД РК"},
            {"employee_address", "г. Алматы, ул. Толе би, 5, кв. 7"}, {"employee_iban", "KZ86125KZT5004100100"},
            {"employee_phone", "+7 701 555 12 34"}};
        const std::string rtf = Stored(position);
        return rtf::DocumentText(FillDocument(rtf, ValuesForDocument(rtf, typed, DocumentLanguage::Russian, {}, {})));
    }
    static void expect(const std::string& text, const std::string& part)
    {
        EXPECT_NE(text.find(part), std::string::npos) << "«" << part << "» missing";
    }
    static void expectNone(const std::string& text, const std::string& part)
    {
        EXPECT_EQ(text.find(part), std::string::npos) << "«" << part << "» left in";
    }
};

TEST_P(FilledTemplate, HiringOrder)
{
    const Person& person = GetParam();
    const std::string text = fill(24);
    expect(text, std::string("1. Принять ") + person.accusative + ", ИИН 951224300602, на должность "
                     + person.positionGenitive + " в отдел продаж");
    expect(text, "Жумабаев Е. С.");
    expect(text, "412 500 (четыреста двенадцать тысяч пятьсот) тенге");
    expectNone(text, "(фамилия, имя, отчество (при его наличии))");
}

TEST_P(FilledTemplate, DismissalOrder)
{
    const Person& person = GetParam();
    const std::string text = fill(22);
    expect(text, std::string("с ") + person.instrumental);
    expect(text, "Жумабаев Е. С.");
    expect(text, "№ 15-К");
}

TEST_P(FilledTemplate, EmploymentContract)
{
    const Person& person = GetParam();
    const std::string text = fill(6);
    expect(text, "ТОО «Алтын Дала», именуемое(ый) в дальнейшем «Работодатель», в лице Генерального директора "
                 "Жумабаева Ерлана Сериковича");
    expect(text, std::string("и ") + person.typed + ", именуемый(ая)");
    expect(text, std::string("по должности (профессии, специальности) ") + person.position);
    expect(text, "412 500 (четыреста двенадцать тысяч пятьсот) тенге");
    expectNone(text, "(полное наименование работодателя");
    expect(text, "Документ, удостоверяющий личность: удостоверение личности № 041234567, выдан МВД РК «15» марта 2020 г.");
    expect(text, "регистрации: г. Алматы, ул. Толе би, 5, кв. 7");
    expect(text, "заработной платы: KZ86125KZT5004100100");
    expect(text, "Телефон: +7 701 555 12 34");
}

INSTANTIATE_TEST_SUITE_P(
    People, FilledTemplate,
    ::testing::Values(
        Person{"KazakhMan", "Ахметов Серик Болатович", "Ахметова Серика Болатовича", "Ахметовым Сериком Болатовичем",
               "менеджер по продажам", "менеджера по продажам"},
        Person{"KazakhWoman", "Сейтказиева Айгерим Маратовна", "Сейтказиеву Айгерим Маратовну",
               "Сейтказиевой Айгерим Маратовной", "главный бухгалтер", "главного бухгалтера"},
        Person{"KazakhPatronymic", "Нұрланов Асқар Болатұлы", "Нұрланова Асқара Болатұлы", "Нұрлановым Асқаром Болатұлы",
               "водитель", "водителя"},
        Person{"DoubleSurnameWoman", "Иванова-Сидорова Анна Петровна", "Иванову-Сидорову Анну Петровну",
               "Ивановой-Сидоровой Анной Петровной", "медицинская сестра", "медицинской сестры"},
        Person{"Indeclinable", "Шевченко Тарас Григорьевич", "Шевченко Тараса Григорьевича",
               "Шевченко Тарасом Григорьевичем", "атташе", "атташе"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
