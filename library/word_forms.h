// The forms a template may ask a field's value in ({{name@form:…}}): a person's name
// or a position in a case, a name with initials, a sum in words, a date written the
// Kazakh way in Kazakh documents.
#pragma once

#include "document_library.h"
#include "field_vocabulary.h"
#include "name_declension.h"

#include <string>
#include <string_view>

namespace velmora {

// A position in that case, by its head noun: «менеджер по продажам» → «менеджера по
// продажам», «главный бухгалтер» → «главного бухгалтера»; the adjectives before the
// head agree with it, the words after it stay. A head the rules do not know is left
// as typed and reported unsure.
DeclinedText DeclinePosition(std::string_view position, GrammaticalCase grammaticalCase);

// «четыреста двенадцать тысяч пятьсот тенге 00 тиын» for "412 500" (or "412500,00");
// Kazakh «төрт жүз он екі мың бес жүз теңге 00 тиын»; without the currency (the form
// "wordsonly", for a blank the text follows with «тенге») the whole tenge in words
// only. None for text that is not a sum of at most fifteen digits with at most two
// after the decimal comma or point.
std::optional<std::string> AmountInWords(std::string_view amount, DocumentLanguage language,
                                         bool withCurrency = true);

// «2026 жылғы «18» желтоқсан» for "18.12.2026" (or "2026-12-18"); none otherwise.
std::optional<std::string> FormatKazakhDate(std::string_view date);

// Whether a form of that name exists for the field: cases for names and positions,
// initials (also after a case: "datinitials") for names, words and wordsonly for sums.
bool FieldHasForm(const FieldDefinition& field, std::string_view form);

// The value typed for `field`, checked, in `form` ("" for the value itself) for a
// document in `language`; Kazakh documents take names and positions as typed.
// `gender` is the person's, for names. Throws FieldError when the value does not fit
// the field (see PrepareFieldValue).
DeclinedText MakeFieldForm(const FieldDefinition& field, std::string_view typed, std::string_view form,
                           DocumentLanguage language, Gender gender);

}  // namespace velmora
