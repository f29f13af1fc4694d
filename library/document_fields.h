// The fields of a document: bookmarks around its blanks ({\*\bkmkstart name}…
// {\*\bkmkend name}), read and filled in without touching any other byte.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Field values by field name (UTF-8), already checked (see PrepareFieldValue). A
// form of a value is kept under "name@form" ("employee_name@gen"); a box of a choice
// under its bookmark's name ("choice__3"), each box being its own.
using FieldValues = std::map<std::string, std::string, std::less<>>;

// One blank of a document: its bookmark, the field and form it asks for, and the
// text that follows it in its paragraph (UTF-8, at most 80 letters), which says
// what a box of a choice is for.
struct FieldUse {
    std::string bookmark;
    std::string field;
    std::string form;
    std::string textAfter;
};

// Every blank of the document, in the order of the text. Throws like DocumentFieldNames.
std::vector<FieldUse> DocumentFieldUses(std::string_view rtf);

// The names of the fields a document has, each once, in the order they first
// appear; a field's later uses ("name__2") count as the field. Throws FieldError
// (MalformedBookmark, naming the bookmark) when a bookmark has no pair, comes
// twice, or encloses something other than text of one paragraph.
std::vector<std::string> DocumentFieldNames(std::string_view rtf);

// The document with the text between each field's marks replaced by its value,
// written as RTF (Windows-1251 escapes where the code page has the letter, \uN
// with a legible fallback otherwise; braces and backslashes escaped; line breaks
// as \line). A blank asking for a form takes "name@form" (else the value itself);
// a box of a choice takes its bookmark's own value. Fields without a value, or with
// an empty one, keep their blank; a filled field's hint (a small-print group
// «(…)» right after it) goes with the blank. Every other byte stays as it was. Throws FieldError like
// DocumentFieldNames, and for a value that is not UTF-8; nothing is half-filled.
std::string FillDocument(std::string_view rtf, const FieldValues& values);

// A value as RTF text, as FillDocument writes it.
std::string RtfEscapeValue(std::string_view utf8);

}  // namespace velmora
