// The rows of a form that asks for field values: one labelled line per field,
// checked as a whole before the values are used.
#pragma once

#include "document_fields.h"
#include "field_values.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QFormLayout;
class QLineEdit;

namespace velmora {

// The message for a value that does not fit its field, in the user's language.
QString FieldErrorText(const FieldError& error);

class FieldForm {
public:
    explicit FieldForm(QFormLayout* layout);

    // Replaces the rows with one per field name (names outside the vocabulary are left out).
    void setFields(const std::vector<std::string>& names);
    // Puts the values of the fields the form has into their lines.
    void setValues(const FieldValues& values);
    // What is typed, by field name.
    FieldValues rawValues() const;
    // The values checked and prepared for filling; none when a value does not fit
    // its field: then `fault` says why, and the cursor is put in that line.
    std::optional<FieldValues> checkedValues(QString& fault) const;
    QLineEdit* lineOf(const std::string& name) const;
    // Puts the cursor in the first line, where typing starts.
    void focusFirst() const;

private:
    QFormLayout* m_layout;
    std::vector<std::pair<std::string, QLineEdit*>> m_lines;
};

}  // namespace velmora
