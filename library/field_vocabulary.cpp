/*
 * Holds the constant table of fields and takes bookmark names apart into a field name and a
 * grammatical form. A lookup scans the table and hands back a pointer into it. A bookmark first
 * loses its trailing use number, then its form, but the form is cut off only when the lookup knows
 * the name before it. Nothing here changes at run time, so calls may come in any order.
 */
#include "field_vocabulary.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {
namespace {

using enum FieldKind;
constexpr FieldGroup E = FieldGroup::Employer;
constexpr FieldGroup D = FieldGroup::Document;

// A lookup takes the first row whose name matches, so names must stay unique. Row order is also
// what callers of FieldVocabulary() see. The array lives as long as the program, which keeps the
// spans and pointers handed out from it valid.
constexpr std::array kFields = {
    FieldDefinition{"employer_name_kk", "Наименование работодателя на государственном языке", Text, E},
    FieldDefinition{"employer_name", "Наименование работодателя на русском языке", Text, E},
    FieldDefinition{"employer_legal_form", "Организационно-правовая форма", Text, E},
    FieldDefinition{"employer_bin", "БИН (ИИН) работодателя", BusinessId, E},
    FieldDefinition{"employer_address", "Адрес работодателя", Text, E},
    FieldDefinition{"employer_address_kk", "Адрес работодателя на государственном языке", Text, E},
    FieldDefinition{"employer_phone", "Телефон", Text, E},
    FieldDefinition{"employer_email", "Электронная почта", Email, E},
    FieldDefinition{"employer_iban", "Банковский счет (IBAN)", Iban, E},
    FieldDefinition{"employer_bank", "Наименование банка", Text, E},
    FieldDefinition{"employer_bic", "БИК банка", Text, E},
    FieldDefinition{"head_position", "Должность руководителя", Position, E},
    FieldDefinition{"head_name", "Фамилия, имя, отчество руководителя", PersonName, E},
    FieldDefinition{"head_authority", "Основание полномочий руководителя, как после «на основании»: устава, доверенности № … от …", Text, E},
    FieldDefinition{"chief_accountant", "Главный бухгалтер (фамилия, инициалы)", Text, E},
    FieldDefinition{"hr_officer", "Работник кадровой службы (фамилия, инициалы)", Text, E},
    FieldDefinition{"city", "Город (населенный пункт)", Text, E},
    FieldDefinition{"document_number", "Номер документа", Text, D},
    FieldDefinition{"document_date", "Дата документа", Date, D},
    FieldDefinition{"employee_name", "Фамилия, имя, отчество работника", PersonName, D},
    FieldDefinition{"employee_position", "Должность (профессия) работника", Position, D},
    FieldDefinition{"structural_unit", "Структурное подразделение", Text, D},
    FieldDefinition{"employee_iin", "ИИН работника", BusinessId, D},
    FieldDefinition{"employee_id_kind", "Документ, удостоверяющий личность (удостоверение личности, паспорт …)", Text, D},
    FieldDefinition{"employee_id_number", "Номер документа, удостоверяющего личность", Text, D},
    FieldDefinition{"employee_id_date", "Дата выдачи документа, удостоверяющего личность", Date, D},
    FieldDefinition{"employee_id_issuer", "Кем выдан документ, удостоверяющий личность", Text, D},
    FieldDefinition{"employee_address", "Адрес места жительства работника", Text, D},
    FieldDefinition{"employee_iban", "Банковский счет работника (IBAN)", Iban, D},
    FieldDefinition{"employee_phone", "Телефон работника", Text, D},
    FieldDefinition{"date_from", "Дата начала (с)", Date, D},
    FieldDefinition{"date_to", "Дата окончания (по)", Date, D},
    FieldDefinition{"salary", "Должностной оклад (тарифная ставка), тенге", Amount, D},
    FieldDefinition{"amount", "Сумма, тенге", Amount, D},
    FieldDefinition{"choice", "Отметка □ выбора", Choice, D},
};

}  // namespace

std::span<const FieldDefinition> FieldVocabulary()
{
    return kFields;
}

const FieldDefinition* FindField(std::string_view name)
{
    const auto found = std::find_if(kFields.begin(), kFields.end(),
                                    [name](const FieldDefinition& field) { return field.name == name; });
    // The address is that of the row in kFields, not of a copy, so callers may keep it.
    return found == kFields.end() ? nullptr : &*found;
}

namespace {

bool allOf(std::string_view text, char low, char high)
{
    // Empty text is refused because all_of is true for an empty range; without the test, "city__"
    // would count as having a suffix.
    return !text.empty() && std::all_of(text.begin(), text.end(), [=](char c) { return c >= low && c <= high; });
}

// Where a bookmark's trailing "__" + characters of [low, high] begins; npos without one.
std::size_t suffixOf(std::string_view bookmark, char low, char high)
{
    // The last "__" is the one that counts: in "employee_name__gen__2" it stands at 18, and the
    // "2" after it passes for digits, while "gen" would need the letter range.
    const auto mark = bookmark.rfind("__");
    return mark != std::string_view::npos && allOf(bookmark.substr(mark + 2), low, high) ? mark
                                                                                         : std::string_view::npos;
}

// The bookmark without its use number, split into field name and form ("" for none).
std::pair<std::string_view, std::string_view> splitBookmark(std::string_view bookmark)
{
    // The number goes first because it stands last: "employee_name__gen__2" becomes
    // "employee_name__gen", and the form step then gives "employee_name" and "gen". In the other
    // order the trailing "2" would hide the form.
    if (const auto use = suffixOf(bookmark, '0', '9'); use != std::string_view::npos)
        bookmark = bookmark.substr(0, use);
    // A form only after a known field's name, so that a stranger's bookmark keeps its name.
    if (const auto form = suffixOf(bookmark, 'a', 'z');
        form != std::string_view::npos && FindField(bookmark.substr(0, form)))
        return {bookmark.substr(0, form), bookmark.substr(form + 2)};
    // Reached when there is no form or the name before it is unknown: "foo__bar__2" gives
    // "foo__bar" with an empty form.
    return {bookmark, {}};
}

}  // namespace

std::string_view FieldNameOfBookmark(std::string_view bookmark)
{
    // The result is a view into the caller's text, which must outlive it.
    return splitBookmark(bookmark).first;
}

std::string_view FieldFormOfBookmark(std::string_view bookmark)
{
    return splitBookmark(bookmark).second;
}

}  // namespace velmora
