// Tools → Employer Requisites: the employers' fields, checked, kept in the settings.
#pragma once

#include "employer_profiles.h"
#include "field_form.h"

#include <QDialog>

#include <memory>

class QSettings;

namespace Ui {
class EmployerDialog;
}

namespace velmora {

class EmployerDialog : public QDialog {
    Q_OBJECT

public:
    // Shows the employers kept in `settings`; OK saves them there.
    explicit EmployerDialog(QSettings& settings, QWidget* parent = nullptr);
    ~EmployerDialog() override;

    void accept() override;

private:
    void storeShown();
    void show(int index);
    void addEmployer();
    void removeEmployer();
    void refreshList();

    std::unique_ptr<Ui::EmployerDialog> ui;
    QSettings& m_settings;
    EmployerProfiles m_profiles;
    FieldForm m_form;
    int m_shown = -1;
};

}  // namespace velmora
