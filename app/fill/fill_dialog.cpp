/*
 * Asks for the values of a template's fields before a document is filled in. The constructor
 * builds the form, then fills it from three layers: the last values, the employer's over them, and
 * today's date on top. Accepting checks the form and keeps the prepared values in m_prepared; a
 * value that fails keeps the dialog open.
 */
#include "fill_dialog.h"

#include "field_vocabulary.h"
#include "ui_fill_dialog.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

FillDialog::FillDialog(const QString& caption, const std::vector<std::string>& fieldNames,
                       const QString& employerTitle, const FieldValues& employerValues,
                       const FieldValues& lastValues, QWidget* parent,
                       const std::vector<std::pair<DocumentLanguage, std::vector<FieldUse>>>& uses,
                       std::optional<bool> bilingual)
    : QDialog(parent)
    , ui(std::make_unique<Ui::FillDialog>())
    , m_form(nullptr)
{
    ui->setupUi(this);
    // Assigned before setFields, whose signal handlers keep the form's address; copying it in
    // afterwards would leave them pointing at the temporary.
    m_form = FieldForm(ui->fieldsLayout);
    ui->templateLabel->setText(tr("Template: %1").arg(caption));
    ui->employerLabel->setText(employerTitle.isEmpty()
                                   ? tr("No employer's requisites are kept yet: Tools → Employer Requisites…")
                                   : tr("Employer: %1 (Tools → Employer Requisites… to change)").arg(employerTitle));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Fill In and Open"));
    // The lines must exist before setValues, which fills only what it finds and, by changing the
    // text, computes the form lines.
    m_form.setFields(fieldNames, uses);
    ui->bilingualBox->setVisible(bilingual.has_value());
    ui->bilingualBox->setChecked(bilingual.value_or(false));

    // The employer's requisites come from the current employer, the rest from last time;
    // a document is usually dated the day it is made.
    FieldValues initial = lastValues;
    for (const auto& [name, value] : employerValues)
        if (!value.empty())
            initial[name] = value;
    // Set last, so it replaces a remembered date. It has no effect if the form has no such line.
    initial["document_date"] = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    m_form.setValues(initial);
    m_form.focusFirst();

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &FillDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &FillDialog::reject);
}

FillDialog::~FillDialog() = default;

bool FillDialog::bilingual() const
{
    // isHidden tells whether the box itself was hidden for lack of a choice. isVisible would also
    // be false once the dialog has closed, losing the answer.
    return !ui->bilingualBox->isHidden() && ui->bilingualBox->isChecked();
}

void FillDialog::accept()
{
    QString fault;
    auto values = m_form.checkedValues(fault);
    // On success fault is empty, so this also clears the message of an earlier attempt.
    ui->errorLabel->setText(fault);
    if (!values)
        return;
    m_prepared = std::move(*values);
    QDialog::accept();
}

}  // namespace velmora
