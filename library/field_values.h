// Checking and writing the values typed for fields: dates the Kazakh/Russian way,
// BIN/IIN with their check digit, IBAN with its mod-97 check.
#pragma once

#include "field_vocabulary.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// A value or a template's fields that cannot be used; names the field and the cause.
class FieldError : public std::runtime_error {
public:
    enum class Cause {
        UnknownField,        // not in the vocabulary
        InvalidBusinessId,   // BIN/IIN: not 12 digits, or the check digit is wrong
        InvalidIban,
        InvalidDate,         // not DD.MM.YYYY
        NoSuchDate,          // DD.MM.YYYY, but the calendar has no such day (31.02.2027)
        LostLeadingZero,     // an IIN/BIN of 11 digits: a spreadsheet took its leading zero
        ExponentNumber,      // 8,8E+11: a spreadsheet wrote a long number in exponent form
        InvalidAmount,       // not a sum of digits
        InvalidEmail,
        InvalidText,         // not UTF-8, or a control character
        MalformedBookmark,   // a bookmark without its pair, or one that spans groups or paragraphs
    };

    FieldError(Cause cause, std::string field, const std::string& message, std::string value = {})
        : std::runtime_error(message), m_cause(cause), m_field(std::move(field)), m_value(std::move(value))
    {
    }
    Cause cause() const { return m_cause; }
    const std::string& field() const { return m_field; }
    // The value refused, trimmed (empty when the message does not need it).
    const std::string& value() const { return m_value; }

private:
    Cause m_cause;
    std::string m_field;
    std::string m_value;
};

// True for 12 digits whose last is the check digit of the national identifier
// (weights 1..11; when that sum gives 10, weights 3..11, 1, 2; a second 10 is invalid).
bool IsValidBusinessId(std::string_view digits);

// True for a Kazakh IBAN: "KZ", 18 more letters or digits, remainder 1 modulo 97.
// Spaces are allowed between groups and letters may be lower case.
bool IsValidIban(std::string_view iban);

// «18» декабря 2026 г. for "18.12.2026"
// or "2026-12-18"; none for anything else, or a day the calendar does not have.
std::optional<std::string> FormatDocumentDate(std::string_view date);

// Whether `date` has the shape DD.MM.YYYY (or YYYY-MM-DD), whatever its numbers.
bool LooksLikeDate(std::string_view date);

// The number of the next document after `last`: its last run of digits one up, as
// wide as before ("15-К" → "16-К", "007" → "008"); "1" after nothing, and `last`
// itself when it has no digits.
std::string NextDocumentNumber(std::string_view last);

// The text to write for `raw` typed into `field`: trimmed, checked and, for dates,
// written out in words; a choice is ☒ when ticked ("1", "да", "x", "☒") and ☐ when
// not ("0", "нет", "☐"). An empty value stays empty (the blank is kept). Throws
// FieldError when the value does not fit the field.
std::string PrepareFieldValue(const FieldDefinition& field, std::string_view raw);

}  // namespace velmora
