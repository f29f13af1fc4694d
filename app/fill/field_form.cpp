/*
 * Builds the rows of a field form and moves values between its widgets and FieldValues maps.
 * setFields creates the widgets and records them in four lists, which the other methods search by
 * field name or bookmark. The layout's side owns the widgets; the lists hold plain pointers that
 * are valid until the next setFields. Typing in a field or choosing a gender runs refreshForms,
 * which recomputes the declined or spelled-out forms below that field. Reading comes in two ways:
 * rawValues takes the text as typed, checkedValues validates it for filling.
 */
#include "field_form.h"
#include "translations.h"

#include "field_vocabulary.h"
#include "word_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace velmora {
namespace {

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("FieldForm", text);
}

// The Kazakh twin of a field: "employer_name" → "employer_name_kk".
std::string KazakhTwin(const std::string& name)
{
    return name + "_kk";
}

}  // namespace

QString FieldLabel(const FieldDefinition& field)
{
    // An empty view means "no Kazakh label", either because the interface is in another language
    // or because the field has none; both cases use the field's own label.
    const std::string_view kazakh = KazakhInterface() ? KazakhFieldLabel(field.name) : std::string_view();
    return Text(kazakh.empty() ? field.label : kazakh);
}

QString FieldErrorText(const FieldError& error)
{
    // An unknown field has no definition and so no label; its bare name stands in the message
    // instead.
    const FieldDefinition* field = FindField(error.field());
    const QString label = field ? FieldLabel(*field) : QString::fromStdString(error.field());
    // There is no default case: a cause not listed here reaches the last line, which shows the
    // exception's own text.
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

// A form may be a case, a case followed by "initials", or one of the word forms. "geninitials"
// loses its 8-letter suffix, leaving "gen", and reads "surname and initials, genitive (of whom?)";
// plain "initials" leaves nothing and gets no case. An unknown form is shown by its own name.
QString FormLabel(const std::string& form)
{
    std::string_view rest = form;
    const bool initials = rest.ends_with("initials");
    if (initials)
        rest.remove_suffix(8);
    QString caseName;
    if (rest == "gen")
        caseName = Translate("genitive (of whom?)");
    else if (rest == "dat")
        caseName = Translate("dative (to whom?)");
    else if (rest == "acc")
        caseName = Translate("accusative (whom?)");
    else if (rest == "ins")
        caseName = Translate("instrumental (by whom?)");
    else if (rest == "pre")
        caseName = Translate("prepositional (about whom?)");
    else if (rest == "words")
        return Translate("in words");
    else if (rest == "wordsonly")
        return Translate("in words, without the currency");
    if (initials)
        return caseName.isEmpty() ? Translate("surname and initials")
                                  : Translate("surname and initials, %1").arg(caseName);
    return caseName.isEmpty() ? Text(form) : caseName;
}

FieldForm::FieldForm(QFormLayout* layout)
    : m_layout(layout)
{
}

void FieldForm::setFields(const std::vector<std::string>& names,
                          const std::vector<std::pair<DocumentLanguage, std::vector<FieldUse>>>& uses)
{
    // removeRow also deletes the widgets of the row, and their signal connections go with them.
    // The lists below then hold dangling pointers and must be cleared before anything reads them.
    while (m_layout->rowCount() > 0)
        m_layout->removeRow(0);
    m_lines.clear();
    m_forms.clear();
    m_genders.clear();
    m_boxes.clear();
    // Every line is made here, so every entry of m_lines names a field of the vocabulary;
    // checkedValues relies on that. The order of the calls is also the order in which lines are
    // checked, with a Kazakh twin right after its field.
    auto makeLine = [this](const FieldDefinition& field) {
        auto* line = new QLineEdit;
        line->setObjectName(QString::fromLatin1(field.name.data(), static_cast<qsizetype>(field.name.size())));
        // Names and addresses are long: a line narrower than this puts its label above it.
        line->setMinimumWidth(260);
        // The twin has only "in Kazakh:" beside it, so a screen reader needs the full label on the
        // line itself.
        line->setAccessibleName(FieldLabel(field));
        // The limit of 12 also applies to text set by code: setValues putting in a longer number
        // would have it cut.
        if (field.kind == FieldKind::Date)
            line->setPlaceholderText(Translate("DD.MM.YYYY"));
        else if (field.kind == FieldKind::BusinessId)
            line->setMaxLength(12);
        m_lines.emplace_back(std::string(field.name), line);
        return line;
    };
    const auto has = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const std::string& name : names) {
        const FieldDefinition* field = FindField(name);
        // Choice fields get no text line; their check boxes are made from the uses at the end.
        if (field == nullptr || field->kind == FieldKind::Choice)
            continue;
        // A Kazakh twin stands beside its Russian field, not on a row of its own.
        if (name.ends_with("_kk") && has(name.substr(0, name.size() - 3)))
            continue;
        QLineEdit* line = makeLine(*field);
        // A twin is added only when it was asked for in names and the vocabulary has it; otherwise
        // the field takes the whole row.
        const FieldDefinition* twin = has(KazakhTwin(name)) ? FindField(KazakhTwin(name)) : nullptr;
        if (twin != nullptr) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(line, 1);
            auto* kazakhLabel = new QLabel(Translate("in Kazakh:"));
            QLineEdit* kazakh = makeLine(*twin);
            kazakhLabel->setBuddy(kazakh);
            pair->addWidget(kazakhLabel);
            pair->addWidget(kazakh, 1);
            m_layout->addRow(FieldLabel(*field) + QLatin1Char(':'), pair);
        } else {
            m_layout->addRow(FieldLabel(*field) + QLatin1Char(':'), line);
        }

        // The forms the documents ask this value in, each once per language.
        std::vector<std::pair<DocumentLanguage, std::string>> forms;
        // Language and form are compared together: "words" asked for twice in Russian gives one
        // line, while "words" in Russian and in Kazakh gives two.
        for (const auto& [language, documentUses] : uses)
            for (const FieldUse& use : documentUses)
                if (use.field == name && !use.form.empty()
                    && std::find(forms.begin(), forms.end(), std::pair(language, use.form)) == forms.end())
                    forms.emplace_back(language, use.form);
        // Gender matters only where a Russian name is put into a case. "gen" and "geninitials"
        // count, plain "initials" and "words" do not, and neither does any Kazakh form.
        const bool declined = std::any_of(forms.begin(), forms.end(), [](const auto& f) {
            return f.first == DocumentLanguage::Russian && f.second != "initials" && !f.second.starts_with("words");
        });
        if (field->kind == FieldKind::PersonName && declined) {
            // The items are added before the signal is connected, because adding the first one
            // already changes the current index. That first item stays selected and stands for an
            // unknown gender.
            auto* gender = new QComboBox;
            gender->setObjectName(QString::fromStdString(name + "@gender"));
            gender->addItem(Translate("by the patronymic"), int(Gender::Unknown));
            gender->addItem(Translate("male"), int(Gender::Male));
            gender->addItem(Translate("female"), int(Gender::Female));
            gender->setAccessibleName(Translate("Gender of %1").arg(FieldLabel(*field)));
            m_layout->addRow(QStringLiteral("    ") + Translate("Gender:"), gender);
            m_genders.emplace_back(name, gender);
            QObject::connect(gender, &QComboBox::currentIndexChanged, gender, [this, name] { refreshForms(name); });
        }
        for (const auto& [language, form] : forms) {
            auto* formLine = new QLineEdit;
            // The key has the shape formLineOf looks for, such as "employee_name@gen" or
            // "kk:amount@words".
            const std::string key = (language == DocumentLanguage::Kazakh ? "kk:" : "") + name + "@" + form;
            formLine->setObjectName(QString::fromStdString(key));
            QString label = QStringLiteral("    → ") + FormLabel(form);
            if (language == DocumentLanguage::Kazakh)
                label += QLatin1Char(' ') + Translate("(Kazakh text)");
            formLine->setAccessibleName(FieldLabel(*field) + QLatin1String(", ") + FormLabel(form));
            m_layout->addRow(label + QLatin1Char(':'), formLine);
            m_forms.push_back({name, form, language, formLine});
        }
        // textChanged also fires when setValues fills the line, so the forms appear for remembered
        // values too. The handler keeps this form's address, so a FieldForm must not be copied or
        // moved elsewhere once its fields are set.
        if (!forms.empty())
            QObject::connect(line, &QLineEdit::textChanged, line, [this, name] { refreshForms(name); });
    }
    // The boxes of a choice, each named by the text that follows it in the document.
    for (const auto& [language, documentUses] : uses) {
        if (language != uses.front().first)
            continue;  // both texts have the same boxes; the first document's words name them
        for (const FieldUse& use : documentUses) {
            const FieldDefinition* field = FindField(use.field);
            if (field == nullptr || field->kind != FieldKind::Choice)
                continue;
            QString text = Text(use.textAfter);
            // Text of up to 70 characters stays whole; a longer one becomes 69 characters plus the
            // ellipsis, again 70.
            if (text.size() > 70)
                text = text.left(69) + QChar(0x2026);
            auto* box = new QCheckBox(text.isEmpty() ? Translate("(a box without words)") : text);
            box->setObjectName(QString::fromStdString(use.bookmark));
            // Only the first box carries the heading, so this test has to come before the box is
            // added to m_boxes.
            m_layout->addRow(m_boxes.empty() ? Translate("Tick what applies:") : QString(), box);
            m_boxes.emplace_back(use.bookmark, box);
        }
    }
}

// Recomputes every form line of one field from its base line and the chosen gender. A correction
// typed into a form line lasts only until the base text or the gender changes, since the line is
// then overwritten.
void FieldForm::refreshForms(const std::string& field)
{
    const FieldDefinition* definition = FindField(field);
    QLineEdit* base = lineOf(field);
    if (definition == nullptr || base == nullptr)
        return;
    // Stays unknown when the field has no gender box.
    Gender gender = Gender::Unknown;
    for (const auto& [name, combo] : m_genders)
        if (name == field)
            gender = static_cast<Gender>(combo->currentData().toInt());
    for (const FormLine& form : m_forms) {
        if (form.field != field)
            continue;
        DeclinedText made;
        try {
            made = MakeFieldForm(*definition, Utf8(base->text()), form.form, form.language, gender);
        } catch (const FieldError&) {
            // Half-typed values fail here routinely, so the error is not shown; the form lines go
            // blank and, having no text, are not marked.
            made = {};  // the value itself is refused on OK, with its reason
        }
        form.line->setText(Text(made.text));
        // What the rules could not decline is shown as typed, marked for the user to check.
        if (!made.sure && !made.text.empty()) {
            // With no words listed as unsure, the doubt comes from the gender, so the hint points
            // to that choice.
            form.line->setStyleSheet(QStringLiteral("background: #fff3cd;"));
            form.line->setToolTip(made.unsureWords.empty()
                                      ? Translate("The gender is not known: choose it above, or check this form.")
                                      : Translate("Left as typed, the rules do not decline it: %1. Check this form.")
                                            .arg(Text(made.unsureWords)));
        } else {
            // Removes the mark and hint that an earlier refresh may have left.
            form.line->setStyleSheet(QString());
            form.line->setToolTip(QString());
        }
    }
}

// Touches only lines and boxes whose key is in values. The others keep their content, so a caller
// switching between records has to clear them itself.
void FieldForm::setValues(const FieldValues& values)
{
    for (auto& [name, line] : m_lines)
        if (const auto found = values.find(name); found != values.end())
            line->setText(QString::fromStdString(found->second));
    // Reads the "1" and "0" that rawValues writes; any value other than "1" unticks the box.
    for (auto& [bookmark, box] : m_boxes)
        if (const auto found = values.find(bookmark); found != values.end())
            box->setChecked(found->second == "1");
}

// Every line and box gets an entry, with an empty string for a blank line, so callers that want
// only filled fields must test for that.
FieldValues FieldForm::rawValues() const
{
    FieldValues values;
    for (const auto& [name, line] : m_lines)
        values[name] = Utf8(line->text().trimmed());
    for (const auto& [bookmark, box] : m_boxes)
        values[bookmark] = box->isChecked() ? "1" : "0";
    return values;
}

// Checks the lines in the order they were made and stops at the first that fails, so one fault is
// reported at a time. No partial result is returned. Although const, it moves the focus and
// selects the faulty text so that typing replaces it.
std::optional<FieldValues> FieldForm::checkedValues(QString& fault) const
{
    FieldValues values;
    for (const auto& [name, line] : m_lines) {
        try {
            // The lookup cannot return null, as m_lines is filled from vocabulary definitions
            // only. The text goes in untrimmed.
            values[name] = PrepareFieldValue(*FindField(name), Utf8(line->text()));
        } catch (const FieldError& error) {
            fault = FieldErrorText(error);
            line->setFocus(Qt::OtherFocusReason);
            line->selectAll();
            return std::nullopt;
        }
    }
    // These are the signs for the document itself, unlike the "1" and "0" of rawValues; setValues
    // would read either sign as unticked.
    for (const auto& [bookmark, box] : m_boxes)
        values[bookmark] = box->isChecked() ? "☒" : "☐";
    // Lets a caller put fault into its label after either outcome, which also removes an older
    // message.
    fault.clear();
    return values;
}

// The keys carry no "kk:" prefix, unlike those of formLineOf, because the language is already
// picked by the argument.
FieldValues FieldForm::writtenForms(DocumentLanguage language) const
{
    FieldValues written;
    for (const FormLine& form : m_forms)
        if (form.language == language)
            written[form.field + "@" + form.form] = Utf8(form.line->text().trimmed());
    return written;
}

// Fields left at "by the patronymic" are omitted, so a missing entry means that no gender was
// chosen.
FieldGenders FieldForm::genders() const
{
    FieldGenders chosen;
    for (const auto& [name, combo] : m_genders)
        if (const auto gender = static_cast<Gender>(combo->currentData().toInt()); gender != Gender::Unknown)
            chosen[name] = gender;
    return chosen;
}

void FieldForm::focusFirst() const
{
    if (!m_lines.empty())
        m_lines.front().second->setFocus(Qt::OtherFocusReason);
}

// Finds text lines only, twins included; returns null for check boxes, form lines and names the
// form does not have.
QLineEdit* FieldForm::lineOf(const std::string& name) const
{
    for (const auto& [fieldName, line] : m_lines)
        if (fieldName == name)
            return line;
    return nullptr;
}

// Rebuilds each line's key in the way setFields named it, so the two must change together.
QLineEdit* FieldForm::formLineOf(const std::string& key) const
{
    for (const FormLine& form : m_forms)
        if ((form.language == DocumentLanguage::Kazakh ? "kk:" : "") + form.field + "@" + form.form == key)
            return form.line;
    return nullptr;
}

}  // namespace velmora
