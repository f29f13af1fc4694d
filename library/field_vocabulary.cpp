#include "field_vocabulary.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

using enum FieldKind;
constexpr FieldGroup E = FieldGroup::Employer;
constexpr FieldGroup D = FieldGroup::Document;

constexpr std::array kFields = {
    FieldDefinition{"employer_name_kk", "Наименование работодателя на государственном языке", Text, E},
    FieldDefinition{"employer_name", "Наименование работодателя на русском языке", Text, E},
    FieldDefinition{"employer_legal_form", "Организационно-правовая форма", Text, E},
    FieldDefinition{"employer_bin", "БИН (ИИН) работодателя", BusinessId, E},
    FieldDefinition{"employer_address", "Адрес работодателя", Text, E},
    FieldDefinition{"employer_phone", "Телефон", Text, E},
    FieldDefinition{"employer_email", "Электронная почта", Email, E},
    FieldDefinition{"employer_iban", "Банковский счет (IBAN)", Iban, E},
    FieldDefinition{"employer_bank", "Наименование банка", Text, E},
    FieldDefinition{"employer_bic", "БИК банка", Text, E},
    FieldDefinition{"head_position", "Должность руководителя", Text, E},
    FieldDefinition{"head_name", "Фамилия, имя, отчество руководителя", Text, E},
    FieldDefinition{"head_authority", "Основание полномочий руководителя, как после «на основании»: устава, доверенности № … от …", Text, E},
    FieldDefinition{"chief_accountant", "Главный бухгалтер (фамилия, инициалы)", Text, E},
    FieldDefinition{"hr_officer", "Работник кадровой службы (фамилия, инициалы)", Text, E},
    FieldDefinition{"city", "Город (населенный пункт)", Text, E},
    FieldDefinition{"document_number", "Номер документа", Text, D},
    FieldDefinition{"document_date", "Дата документа", Date, D},
    FieldDefinition{"employee_name", "Фамилия, имя, отчество работника", Text, D},
    FieldDefinition{"employee_position", "Должность (профессия) работника", Text, D},
    FieldDefinition{"structural_unit", "Структурное подразделение", Text, D},
    FieldDefinition{"employee_iin", "ИИН работника", BusinessId, D},
    FieldDefinition{"date_from", "Дата начала (с)", Date, D},
    FieldDefinition{"date_to", "Дата окончания (по)", Date, D},
    FieldDefinition{"salary", "Должностной оклад (тарифная ставка), тенге", Text, D},
    FieldDefinition{"amount", "Сумма, тенге", Text, D},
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
    return found == kFields.end() ? nullptr : &*found;
}

std::string_view FieldNameOfBookmark(std::string_view bookmark)
{
    const auto mark = bookmark.rfind("__");
    if (mark == std::string_view::npos || mark + 2 == bookmark.size())
        return bookmark;
    const auto suffix = bookmark.substr(mark + 2);
    const bool digits = std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? bookmark.substr(0, mark) : bookmark;
}

}  // namespace velmora
