#include "field_form.h"

#include "field_vocabulary.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>

namespace velmora {
namespace {

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QString FieldErrorText(const FieldError& error)
{
    const FieldDefinition* field = FindField(error.field());
    const QString label = field ? Text(field->label) : QString::fromStdString(error.field());
    switch (error.cause()) {
    case FieldError::Cause::UnknownField:
        return QCoreApplication::translate("FieldForm", "Unknown field %1").arg(label);
    case FieldError::Cause::InvalidBusinessId:
        return QCoreApplication::translate("FieldForm", "%1: a BIN or IIN has 12 digits, the last of them a check digit; this one is not valid.").arg(label);
    case FieldError::Cause::InvalidIban:
        return QCoreApplication::translate("FieldForm", "%1: an account number (IBAN) in Kazakhstan is KZ followed by 18 letters and digits; "
                  "this one is not valid.").arg(label);
    case FieldError::Cause::InvalidDate:
        return QCoreApplication::translate("FieldForm", "%1: type the date as DD.MM.YYYY, for example 18.12.2026.").arg(label);
    case FieldError::Cause::NoSuchDate:
        return QCoreApplication::translate("FieldForm", "%1: %2 — there is no such date.").arg(label, Text(error.value()));
    case FieldError::Cause::LostLeadingZero:
        return QCoreApplication::translate("FieldForm", "%1: %2 has 11 digits: the spreadsheet dropped the leading zero "
                  "of the IIN. Format the column as text and type the zero back.").arg(label, Text(error.value()));
    case FieldError::Cause::ExponentNumber:
        return QCoreApplication::translate("FieldForm", "%1: %2 is a number in exponent form: the spreadsheet rounded "
                  "the IIN. Format the column as text and type the 12 digits again.").arg(label, Text(error.value()));
    case FieldError::Cause::InvalidAmount:
        return QCoreApplication::translate("FieldForm", "%1: type the sum in digits, for example 412 500 or 412500,50.").arg(label);
    case FieldError::Cause::InvalidEmail:
        return QCoreApplication::translate("FieldForm", "%1: this is not an e-mail address.").arg(label);
    case FieldError::Cause::InvalidText:
        return QCoreApplication::translate("FieldForm", "%1: the value holds characters that cannot be written into a document.").arg(label);
    case FieldError::Cause::MalformedBookmark:
        return QCoreApplication::translate("FieldForm", "The template's field %1 is damaged; the document was not filled in.").arg(label);
    }
    return QString::fromUtf8(error.what());
}

FieldForm::FieldForm(QFormLayout* layout)
    : m_layout(layout)
{
}

void FieldForm::setFields(const std::vector<std::string>& names)
{
    while (m_layout->rowCount() > 0)
        m_layout->removeRow(0);
    m_lines.clear();
    for (const std::string& name : names) {
        const FieldDefinition* field = FindField(name);
        if (field == nullptr)
            continue;
        auto* line = new QLineEdit;
        line->setObjectName(QString::fromStdString(name));
        // Names and addresses are long: a line narrower than this puts its label above it.
        line->setMinimumWidth(320);
        if (field->kind == FieldKind::Date)
            line->setPlaceholderText(QCoreApplication::translate("FieldForm", "DD.MM.YYYY"));
        else if (field->kind == FieldKind::BusinessId)
            line->setMaxLength(12);
        m_layout->addRow(Text(field->label) + QLatin1Char(':'), line);
        m_lines.emplace_back(name, line);
    }
}

void FieldForm::setValues(const FieldValues& values)
{
    for (auto& [name, line] : m_lines)
        if (const auto found = values.find(name); found != values.end())
            line->setText(QString::fromStdString(found->second));
}

FieldValues FieldForm::rawValues() const
{
    FieldValues values;
    for (const auto& [name, line] : m_lines)
        values[name] = line->text().trimmed().toUtf8().toStdString();
    return values;
}

std::optional<FieldValues> FieldForm::checkedValues(QString& fault) const
{
    FieldValues values;
    for (const auto& [name, line] : m_lines) {
        try {
            values[name] = PrepareFieldValue(*FindField(name), line->text().toUtf8().toStdString());
        } catch (const FieldError& error) {
            fault = FieldErrorText(error);
            line->setFocus(Qt::OtherFocusReason);
            line->selectAll();
            return std::nullopt;
        }
    }
    fault.clear();
    return values;
}

void FieldForm::focusFirst() const
{
    if (!m_lines.empty())
        m_lines.front().second->setFocus(Qt::OtherFocusReason);
}

QLineEdit* FieldForm::lineOf(const std::string& name) const
{
    for (const auto& [fieldName, line] : m_lines)
        if (fieldName == name)
            return line;
    return nullptr;
}

}  // namespace velmora
