// File → Fill In and Open: the fields of one template, prefilled from the current
// employer and from the values typed last time.
#pragma once

#include "document_fields.h"
#include "field_form.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class FillDialog;
}

namespace velmora {

class FillDialog : public QDialog {
    Q_OBJECT

public:
    FillDialog(const QString& caption, const std::vector<std::string>& fieldNames, const QString& employerTitle,
               const FieldValues& employerValues, const FieldValues& lastValues, QWidget* parent = nullptr);
    ~FillDialog() override;

    // After OK: the values checked and prepared for filling, and as typed.
    const FieldValues& preparedValues() const { return m_prepared; }
    FieldValues typedValues() const { return m_form.rawValues(); }

    void accept() override;

private:
    std::unique_ptr<Ui::FillDialog> ui;
    FieldForm m_form;
    FieldValues m_prepared;
};

}  // namespace velmora
