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

// A field used more than once in a template has its later bookmarks named
// "name__2", "name__3", … (word processors keep bookmark names unique); this is
// the field such a bookmark stands for: the name without its "__N" suffix.
std::string_view FieldNameOfBookmark(std::string_view bookmark);

}  // namespace velmora
