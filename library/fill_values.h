// The values a document is filled with: what was typed, checked, and every form the
// document asks for, made for the document's language unless the user wrote it.
#pragma once

#include "document_fields.h"
#include "document_library.h"
#include "word_case.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The person's gender for each name field the user set it for ("employee_name" …);
// a name without one takes the gender its patronymic or surname shows.
using FieldGenders = std::map<std::string, Gender, std::less<>>;

// A form a document asks for, as made from the typed value.
struct DerivedForm {
    std::string field;
    std::string form;
    std::string text;
    bool sure = true;          // false: a word was left as typed (see unsureWords), or the gender is unknown
    std::string unsureWords;
};

// The (field, form) pairs the documents ask for, each once, made from `typed`.
// Throws FieldError for a value that does not fit its field.
std::vector<DerivedForm> DeriveForms(const std::vector<std::string_view>& rtfs, const FieldValues& typed,
                                     DocumentLanguage language, const FieldGenders& genders);

// The values to fill `rtf` (a document in `language`) with: each typed value
// checked and written for that language, each form it asks for made unless
// `written` holds it under "name@form" (what the user corrected in the form), and
// each box of a choice under its bookmark. Throws FieldError for a value that does
// not fit its field.
FieldValues ValuesForDocument(std::string_view rtf, const FieldValues& typed, DocumentLanguage language,
                              const FieldValues& written, const FieldGenders& genders);

}  // namespace velmora
