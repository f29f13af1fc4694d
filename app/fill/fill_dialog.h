// File → Fill In and Open: the fields of one template, prefilled from the current
// employer and from the values typed last time.
#pragma once

#include "document_fields.h"
#include "field_form.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class FillDialog;
}

namespace velmora {

class FillDialog : public QDialog {
    Q_OBJECT

public:
    // `uses` are the blanks of the documents (the Russian one first, the Kazakh one
    // when there is one), whose forms and choices the form shows; `bilingual` offers
    // «In both languages» ticked or not (none: not offered, the template has one text).
    FillDialog(const QString& caption, const std::vector<std::string>& fieldNames, const QString& employerTitle,
               const FieldValues& employerValues, const FieldValues& lastValues, QWidget* parent = nullptr,
               const std::vector<std::pair<DocumentLanguage, std::vector<FieldUse>>>& uses = {},
               std::optional<bool> bilingual = std::nullopt);
    ~FillDialog() override;

    // After OK: the values checked and prepared for filling, and as typed.
    const FieldValues& preparedValues() const { return m_prepared; }
    FieldValues typedValues() const { return m_form.rawValues(); }
    // The forms as shown and corrected, and the genders chosen (see FieldForm).
    FieldValues writtenForms(DocumentLanguage language) const { return m_form.writtenForms(language); }
    FieldGenders genders() const { return m_form.genders(); }
    // Whether «In both languages» is ticked.
    bool bilingual() const;

    void accept() override;

private:
    std::unique_ptr<Ui::FillDialog> ui;
    FieldForm m_form;
    FieldValues m_prepared;
};

}  // namespace velmora
