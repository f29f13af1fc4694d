// The fixed names of the fields a template may mark (bookmarks around its blanks),
// each with its Russian label and the kind of value it takes. One list, so that the
// templates, the fill-in tool and the window agree on every name.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velmora {

enum class FieldKind {
    Text,
    Date,              // written «18» декабря 2026 г.
    BusinessId,        // BIN or IIN: 12 digits with the national check digit
    Iban,              // KZ, 20 characters, mod 97
    Email,
    PersonName,        // «Фамилия Имя Отчество»: declined, or with initials, where a template asks
    Position,          // a position or profession: declined by its head noun
    Amount,            // a sum in tenge: digits, a decimal comma; may be written in words
    Choice,            // a box □ of a choice: ticked ☒ or not ☐; each use of it is its own box
};

enum class FieldGroup {
    Employer,  // kept in the employer's requisites and filled into every document
    Document,  // typed for one document
};

struct FieldDefinition {
    std::string_view name;   // the bookmark name: lower case letters, digits, '_'
    std::string_view label;  // Russian, UTF-8
    FieldKind kind;
    FieldGroup group;
};

// Every known field, employer's requisites first, in the order a form shows them.
std::span<const FieldDefinition> FieldVocabulary();

// The field of that name; none for an unknown name.
const FieldDefinition* FindField(std::string_view name);

// The field's label in Kazakh (UTF-8), for the Kazakh interface; empty for a field
// without one, which then shows its Russian label.
std::string_view KazakhFieldLabel(std::string_view name);

// A template's bookmark is a field's name, then "__form" where the draft asks for a
// grammatical form of the value ({{name@gen:…}}), then "__N" for the field's N-th use
// in the document (word processors keep bookmark names unique): "employee_name",
// "employee_name__gen__2", "employee_name__3". This is the field it stands for.
std::string_view FieldNameOfBookmark(std::string_view bookmark);

// The form a bookmark asks for ("gen" of "employee_name__gen__2"); empty for the value
// as typed.
std::string_view FieldFormOfBookmark(std::string_view bookmark);

}  // namespace velmora
