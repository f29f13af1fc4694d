// People's names in the oblique cases: Russian surnames, first names and patronymics
// by the Petrovich rule data (library/name_rules_table.inc), and Kazakh names written
// in Russian texts (patronymics in -ұлы/-қызы stay as they are).
#pragma once

#include "word_case.h"

#include <string>
#include <string_view>

namespace velmora {

// A value put into a form: its text, and whether every word of it was declined by a
// rule (false: some word was left as typed, for the user to check).
struct DeclinedText {
    std::string text;
    bool sure = true;
    std::string unsureWords;  // the words left as typed, space-separated
};

// The gender a full name («Фамилия Имя Отчество») shows: by the patronymic
// (-ич/-на, -ұлы/-қызы, -оглы/-кызы), else by the surname (-ов/-ова, -ский/-ская …);
// Unknown when neither tells.
Gender GenderOfName(std::string_view fullName);

// The full name in that case: surname (double surnames part by part), first name
// and patronymic, each by its own rules for the gender. Unknown gender declines only
// what every gender declines alike, and reports the rest unsure. Throws nothing.
DeclinedText DeclinePersonName(std::string_view fullName, GrammaticalCase grammaticalCase, Gender gender);

// «Жумабаев Е. С.»: the surname (as given) and the initials of the first name and
// patronymic; a Kazakh patronymic in two words («Болат ұлы») gives one initial.
std::string NameWithInitials(std::string_view fullName);

}  // namespace velmora
