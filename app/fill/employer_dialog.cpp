/*
 * Lets the user edit the requisites of several employers through one shared set of input lines.
 * m_shown is the index of the profile those lines hold, so storeShown has to copy them back before
 * show loads another profile. The combo box only mirrors the profile list. Accepting walks through
 * the profiles, checks each one in the form, then writes the settings and after them the employers
 * file.
 */
#include "employer_dialog.h"

#include "field_vocabulary.h"
#include "settings_file.h"
#include "ui_employer_dialog.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

namespace velmora {

EmployerDialog::EmployerDialog(QSettings& settings, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::EmployerDialog>())
    , m_settings(settings)
    , m_profiles(EmployerProfiles::Load(settings))
    , m_form(nullptr)
{
    ui->setupUi(this);
    m_form = FieldForm(ui->fieldsLayout);
    std::vector<std::string> names;
    for (const FieldDefinition& field : FieldVocabulary())
        if (field.group == FieldGroup::Employer)
            names.emplace_back(field.name);
    m_form.setFields(names);
    // One blank profile gives the lines something to be stored into; with an empty list storeShown
    // would drop what is typed.
    if (m_profiles.profiles.isEmpty()) {
        m_profiles.profiles.append(EmployerProfile{});
        m_profiles.current = 0;
    }
    refreshList();
    show(m_profiles.current);
    m_form.focusFirst();

    connect(ui->employerList, &QComboBox::currentIndexChanged, this, [this](int index) {
        storeShown();
        show(index);
    });
    // The list names each employer after what is typed for it.
    if (QLineEdit* name = m_form.lineOf("employer_name"))
        connect(name, &QLineEdit::textEdited, this, [this] {
            // textEdited fires for typing only, so show filling this line does not come back here.
            storeShown();
            if (m_shown >= 0)
                ui->employerList->setItemText(m_shown, m_profiles.profiles[m_shown].title(m_shown));
        });
    connect(ui->addButton, &QPushButton::clicked, this, &EmployerDialog::addEmployer);
    connect(ui->removeButton, &QPushButton::clicked, this, &EmployerDialog::removeEmployer);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &EmployerDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &EmployerDialog::reject);
}

EmployerDialog::~EmployerDialog() = default;

void EmployerDialog::storeShown()
{
    if (m_shown >= 0 && m_shown < m_profiles.profiles.size())
        m_profiles.profiles[m_shown].values = m_form.rawValues();
}

void EmployerDialog::show(int index)
{
    if (index < 0 || index >= m_profiles.profiles.size())
        return;
    m_shown = index;
    m_form.setValues(m_profiles.profiles[index].values);
    // Lines the profile has no value for must not keep the previous employer's text.
    for (const FieldDefinition& field : FieldVocabulary())
        if (QLineEdit* line = m_form.lineOf(std::string(field.name));
            line && !m_profiles.profiles[index].values.count(std::string(field.name)))
            line->clear();
    ui->errorLabel->clear();
    // Keeps at least one profile in the list; removeEmployer checks the same bound.
    ui->removeButton->setEnabled(m_profiles.profiles.size() > 1);
}

void EmployerDialog::refreshList()
{
    // Clearing and refilling would emit currentIndexChanged, whose handler stores the lines into
    // m_shown. After an add or a removal the lines still hold another employer's text, which would
    // then overwrite the wrong profile.
    const QSignalBlocker blocker(ui->employerList);
    ui->employerList->clear();
    for (qsizetype i = 0; i < m_profiles.profiles.size(); ++i)
        ui->employerList->addItem(m_profiles.profiles[i].title(static_cast<int>(i)));
    ui->employerList->setCurrentIndex(m_shown >= 0 ? m_shown : m_profiles.current);
}

void EmployerDialog::addEmployer()
{
    storeShown();
    m_profiles.profiles.append(EmployerProfile{});
    m_shown = static_cast<int>(m_profiles.profiles.size()) - 1;
    refreshList();
    show(m_shown);
    m_form.focusFirst();
}

void EmployerDialog::removeEmployer()
{
    if (m_profiles.profiles.size() <= 1 || m_shown < 0)
        return;
    const auto answer = QMessageBox::question(
        this, windowTitle(), tr("Remove the requisites of %1?").arg(m_profiles.profiles[m_shown].title(m_shown)));
    if (answer != QMessageBox::Yes)
        return;
    m_profiles.profiles.removeAt(m_shown);
    // The next employer moves into the freed place. When the last of three is removed, the index
    // steps back: min(2, 1) = 1. Nothing is stored before show, because the lines still hold the
    // removed employer's text.
    m_shown = std::min<int>(m_shown, static_cast<int>(m_profiles.profiles.size()) - 1);
    refreshList();
    show(m_shown);
}

void EmployerDialog::accept()
{
    storeShown();
    // The walk below moves m_shown, so the employer the user had open is remembered here to become
    // the current one.
    const int chosen = m_shown;
    // Every employer kept must be usable: check each, showing the first fault.
    for (qsizetype i = 0; i < m_profiles.profiles.size(); ++i) {
        if (i != m_shown) {
            // Keeps the text of the profile just checked before the lines are reused. The blocker
            // stops the list's handler from storing and showing a second time.
            storeShown();
            const QSignalBlocker blocker(ui->employerList);
            ui->employerList->setCurrentIndex(static_cast<int>(i));
            show(static_cast<int>(i));
        }
        QString fault;
        if (!m_form.checkedValues(fault)) {
            ui->errorLabel->setText(fault);
            return;
        }
    }
    m_profiles.current = chosen;
    m_profiles.Save(m_settings);
    // A refused write keeps the dialog and what was typed in it: closing would lose it.
    if (QString reason; !WriteSettings(m_settings, reason)) {
        ui->errorLabel->setText(tr("The requisites were not saved. %1").arg(reason));
        return;
    }
    SaveEmployersFile(m_profiles);
    QDialog::accept();
}

}  // namespace velmora
