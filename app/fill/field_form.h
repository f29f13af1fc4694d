// The rows of a form that asks for field values: one labelled line per field (the
// Kazakh twin of a field beside it), the forms a document asks a value in shown
// under it as they will be written and open to correction, the person's gender
// where names are declined, and the boxes of a choice as check boxes.
#pragma once

#include "document_fields.h"
#include "document_library.h"
#include "field_values.h"
#include "fill_values.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace velmora {

// The message for a value that does not fit its field, in the user's language.
QString FieldErrorText(const FieldError& error);

// A field's label as the form shows it: Kazakh in the Kazakh interface, else Russian.
QString FieldLabel(const FieldDefinition& field);

// How a form of a value is named in the form («родительный падеж (кого?)» …).
QString FormLabel(const std::string& form);

class FieldForm {
public:
    explicit FieldForm(QFormLayout* layout);

    // Replaces the rows with one per field name (names outside the vocabulary are
    // left out); `uses` are the blanks of the documents to fill, by language, whose
    // forms and choice boxes get rows of their own.
    void setFields(const std::vector<std::string>& names,
                   const std::vector<std::pair<DocumentLanguage, std::vector<FieldUse>>>& uses = {});
    // Puts the values of the fields the form has into their lines (and boxes).
    void setValues(const FieldValues& values);
    // What is typed, by field name; a choice box under its bookmark, "1" or "0".
    FieldValues rawValues() const;
    // The values checked and prepared for filling; none when a value does not fit
    // its field: then `fault` says why, and the cursor is put in that line.
    std::optional<FieldValues> checkedValues(QString& fault) const;
    // The forms as shown (and perhaps corrected), "name@form" → text, for documents in `language`.
    FieldValues writtenForms(DocumentLanguage language) const;
    // The gender chosen for each name field that has a choice of it.
    FieldGenders genders() const;
    QLineEdit* lineOf(const std::string& name) const;
    // The line of a form: "employee_name@gen"; Kazakh ones "kk:amount@words".
    QLineEdit* formLineOf(const std::string& key) const;
    // Puts the cursor in the first line, where typing starts.
    void focusFirst() const;

private:
    struct FormLine {
        std::string field;
        std::string form;
        DocumentLanguage language;
        QLineEdit* line;
    };
    void refreshForms(const std::string& field);

    QFormLayout* m_layout;
    std::vector<std::pair<std::string, QLineEdit*>> m_lines;
    std::vector<FormLine> m_forms;
    std::vector<std::pair<std::string, QComboBox*>> m_genders;
    std::vector<std::pair<std::string, QCheckBox*>> m_boxes;  // by bookmark
};

}  // namespace velmora
