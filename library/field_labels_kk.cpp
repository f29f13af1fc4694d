// The fields' labels in Kazakh, for the Kazakh interface: the Labour Code's own terms
// (жұмыс беруші, жұмыскер, лауазым, айлықақы …) where it has them.
#include "field_vocabulary.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 35> kKazakhLabels = {{
    {"employer_name_kk", "Жұмыс берушінің мемлекеттік тілдегі атауы"},
    {"employer_name", "Жұмыс берушінің орыс тіліндегі атауы"},
    {"employer_legal_form", "Ұйымдық-құқықтық нысаны"},
    {"employer_bin", "Жұмыс берушінің БСН (ЖСН)"},
    {"employer_address", "Жұмыс берушінің мекенжайы"},
    {"employer_address_kk", "Жұмыс берушінің мемлекеттік тілдегі мекенжайы"},
    {"employer_phone", "Телефон"},
    {"employer_email", "Электрондық пошта"},
    {"employer_iban", "Банктік шот (IBAN)"},
    {"employer_bank", "Банктің атауы"},
    {"employer_bic", "Банктің БСК"},
    {"head_position", "Басшының лауазымы"},
    {"head_name", "Басшының тегі, аты, әкесінің аты"},
    {"head_authority", "Басшы өкілеттігінің негізі, «негізінде» сөзінің алдындағыдай: жарғы, № … сенімхат …"},
    {"chief_accountant", "Бас бухгалтер (тегі, аты-жөнінің бас әріптері)"},
    {"hr_officer", "Кадр қызметінің қызметкері (тегі, аты-жөнінің бас әріптері)"},
    {"city", "Қала (елді мекен)"},
    {"document_number", "Құжаттың нөмірі"},
    {"document_date", "Құжаттың күні"},
    {"employee_name", "Жұмыскердің тегі, аты, әкесінің аты"},
    {"employee_position", "Жұмыскердің лауазымы (кәсібі)"},
    {"structural_unit", "Құрылымдық бөлімше"},
    {"employee_iin", "Жұмыскердің ЖСН"},
    {"employee_id_kind", "Жеке басын куәландыратын құжат (жеке куәлік, төлқұжат …)"},
    {"employee_id_number", "Жеке басын куәландыратын құжаттың нөмірі"},
    {"employee_id_date", "Жеке басын куәландыратын құжаттың берілген күні"},
    {"employee_id_issuer", "Жеке басын куәландыратын құжатты берген орган"},
    {"employee_address", "Жұмыскердің тұрғылықты мекенжайы"},
    {"employee_iban", "Жұмыскердің банктік шоты (IBAN)"},
    {"employee_phone", "Жұмыскердің телефоны"},
    {"date_from", "Басталу күні (бастап)"},
    {"date_to", "Аяқталу күні (дейін)"},
    {"salary", "Лауазымдық айлықақы (тарифтік мөлшерлеме), теңге"},
    {"amount", "Сома, теңге"},
    {"choice", "Таңдау белгісі □"},
}};

}  // namespace

std::string_view KazakhFieldLabel(std::string_view name)
{
    if (name.empty())
        return {};
    const auto found = std::find_if(kKazakhLabels.begin(), kKazakhLabels.end(),
                                    [name](const auto& entry) { return entry.first == name; });
    return found == kKazakhLabels.end() ? std::string_view() : found->second;
}

}  // namespace velmora
