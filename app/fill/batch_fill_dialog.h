// File → Fill From Table: one document per row of a CSV, XLSX or ODS table, its
// columns mapped to the template's fields (by name or Russian label, or by hand),
// the first row previewed, with a progress bar and a report of what was made,
// refused (row and reason) and skipped because its file exists.
#pragma once

#include "batch_fill.h"
#include "document_library.h"

#include <QDialog>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class BatchFillDialog;
}

class QComboBox;
class QPushButton;

namespace velmora {

class BatchFillDialog : public QDialog {
    Q_OBJECT

public:
    // For the template at `position`, in `language`; the employer's requisites
    // `employer` fill what the table leaves empty.
    BatchFillDialog(int position, DocumentLanguage language, const FieldValues& employer, const QString& folder,
                    QWidget* parent = nullptr);
    ~BatchFillDialog() override;

    // Reads the table at `path` and shows its columns; false (with the reason shown)
    // when it cannot be read or its letters were lost.
    bool openTable(const QString& path);
    // Makes the documents into the folder shown; returns when all rows are done,
    // the window answering all the while.
    void makeDocuments();
    // The counts of the last run.
    int made() const { return m_made; }
    int refused() const { return m_refused; }
    int skipped() const { return m_skipped; }

    void reject() override;

private:
    void chooseTable();
    void chooseFolder();
    void fillRow(std::size_t row);
    ColumnFields chosenFields() const;
    void refreshPreview();

    std::unique_ptr<Ui::BatchFillDialog> ui;
    QPushButton* m_makeButton = nullptr;
    int m_position;
    DocumentLanguage m_language;
    std::string_view m_document;
    std::string m_caption;
    FieldValues m_employer;
    std::vector<std::string> m_fields;  // the template's fields, in order
    std::optional<CsvTable> m_table;
    std::vector<QComboBox*> m_columnFields;
    std::filesystem::path m_folder;
    int m_made = 0, m_refused = 0, m_skipped = 0;
    bool m_stop = false;
    bool m_running = false;
};

}  // namespace velmora
