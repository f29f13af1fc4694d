#include "batch_fill_dialog.h"

#include "field_form.h"
#include "field_vocabulary.h"
#include "safe_write.h"
#include "spreadsheet_table.h"
#include "ui_batch_fill_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>

#include <span>

namespace velmora {
namespace {

const char* const kTableFolderKey = "fillFromTable/tableFolder";

QString Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path PathOf(const QString& text)
{
    return std::filesystem::path(text.toStdU16String());
}

}  // namespace

BatchFillDialog::BatchFillDialog(int position, DocumentLanguage language, const FieldValues& employer,
                                 const QString& folder, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::BatchFillDialog>())
    , m_position(position)
    , m_language(language)
    , m_employer(employer)
{
    ui->setupUi(this);
    const auto block = RequireStoredDocumentAt(position, language);
    m_document = {reinterpret_cast<const char*>(block.data()), block.size()};
    m_caption = DocumentCatalog()[static_cast<std::size_t>(position)].caption;
    if (language == DocumentLanguage::Kazakh)
        m_caption += " (каз)";
    m_fields = DocumentFieldNames(m_document);
    ui->templateLabel->setText(tr("Template: %1. One document is made for each row of the table; the employer's "
                                  "requisites come from Tools → Employer Requisites.")
                                   .arg(Text(m_caption)));
    ui->folderPath->setText(QDir::toNativeSeparators(folder));
    ui->columnTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui->columnTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui->columnTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    ui->columnTable->verticalHeader()->hide();
    m_makeButton = ui->buttonBox->addButton(tr("&Make Documents"), QDialogButtonBox::ActionRole);
    m_makeButton->setEnabled(false);

    connect(ui->chooseTableButton, &QPushButton::clicked, this, &BatchFillDialog::chooseTable);
    connect(ui->chooseFolderButton, &QPushButton::clicked, this, &BatchFillDialog::chooseFolder);
    connect(m_makeButton, &QPushButton::clicked, this, &BatchFillDialog::makeDocuments);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &BatchFillDialog::reject);
}

BatchFillDialog::~BatchFillDialog() = default;

void BatchFillDialog::reject()
{
    // Closing during a run stops it after its row; the dialog stays to show the report.
    if (m_running)
        m_stop = true;
    else
        QDialog::reject();
}

void BatchFillDialog::chooseTable()
{
    QSettings settings;
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Fill From Table"), settings.value(kTableFolderKey).toString(),
        tr("Tables (*.csv *.xlsx *.ods *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    settings.setValue(kTableFolderKey, QFileInfo(path).absolutePath());
    openTable(path);
}

void BatchFillDialog::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Folder for the documents"), ui->folderPath->text());
    if (!folder.isEmpty())
        ui->folderPath->setText(QDir::toNativeSeparators(folder));
}

bool BatchFillDialog::openTable(const QString& path)
{
    ui->tablePath->setText(QDir::toNativeSeparators(path));
    ui->columnTable->setRowCount(0);
    m_columnFields.clear();
    m_table.reset();
    m_makeButton->setEnabled(false);
    ui->tableNote->setStyleSheet(QStringLiteral("color: #b00020;"));
    CsvTable table;
    try {
        table = ReadTableFile(PathOf(path));
    } catch (const CsvError& error) {
        ui->tableNote->setText(tr("The table cannot be read: line %1 — %2").arg(error.line()).arg(Text(error.what())));
        return false;
    } catch (const SpreadsheetError& error) {
        ui->tableNote->setText(tr("The table cannot be read: %1").arg(Text(error.what())));
        return false;
    }
    if (const TableTextCheck check = CheckTableText(table); check.fault != TableTextFault::None) {
        ui->tableNote->setText(check.fault == TableTextFault::LettersLost
                                   ? tr("Line %1 («%2»): the file has no Kazakh letters: save it as CSV UTF-8.")
                                         .arg(check.line).arg(Text(check.sample))
                                   : tr("Line %1 («%2»): the file's text is in the wrong encoding: save it as CSV UTF-8.")
                                         .arg(check.line).arg(Text(check.sample)));
        return false;
    }
    const ColumnFields found = MapColumns(table);
    ui->columnTable->setRowCount(static_cast<int>(table.header.size()));
    QStringList ignored;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        const int row = static_cast<int>(c);
        auto* name = new QTableWidgetItem(Text(table.header[c]));
        name->setFlags(Qt::ItemIsEnabled);
        ui->columnTable->setItem(row, 0, name);
        auto* field = new QComboBox;
        field->setObjectName(QStringLiteral("column%1").arg(c));
        field->setAccessibleName(tr("Field of the column %1").arg(Text(table.header[c])));
        field->addItem(tr("(ignored)"), QString());
        for (const std::string& fieldName : m_fields)
            if (const FieldDefinition* definition = FindField(fieldName); definition && definition->kind != FieldKind::Choice)
                field->addItem(FieldLabel(*definition), QString::fromStdString(fieldName));
        // A column may name a field this template lacks: shown, ignored.
        const int index = found[c] ? field->findData(QString::fromStdString(*found[c])) : 0;
        field->setCurrentIndex(std::max(index, 0));
        if (field->currentIndex() == 0)
            ignored << Text(table.header[c]);
        connect(field, &QComboBox::currentIndexChanged, this, &BatchFillDialog::refreshPreview);
        ui->columnTable->setCellWidget(row, 1, field);
        m_columnFields.push_back(field);
    }
    m_table = std::move(table);
    ui->tableNote->setStyleSheet(QString());
    QString note = tr("Rows to fill in: %1.").arg(m_table->rows.size());
    if (!ignored.isEmpty())
        note += QLatin1Char(' ') + tr("Columns that fill no field of this template are ignored: %1. Choose a field for "
                                      "a column by hand if it is one.").arg(ignored.join(QStringLiteral(", ")));
    ui->tableNote->setText(note);
    refreshPreview();
    m_makeButton->setEnabled(!m_table->rows.empty());
    return true;
}

ColumnFields BatchFillDialog::chosenFields() const
{
    ColumnFields fields;
    for (QComboBox* combo : m_columnFields) {
        const QString name = combo->currentData().toString();
        fields.push_back(name.isEmpty() ? std::nullopt : std::optional<std::string>(name.toStdString()));
    }
    return fields;
}

void BatchFillDialog::refreshPreview()
{
    if (!m_table)
        return;
    for (std::size_t c = 0; c < m_columnFields.size(); ++c) {
        const QString first = m_table->rows.empty() || c >= m_table->rows.front().size()
                                  ? QString()
                                  : Text(m_table->rows.front()[c]);
        auto* item = new QTableWidgetItem(first);
        item->setFlags(Qt::ItemIsEnabled);
        if (m_columnFields[c]->currentIndex() == 0)
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        ui->columnTable->setItem(static_cast<int>(c), 2, item);
    }
}

void BatchFillDialog::fillRow(std::size_t row)
{
    const ColumnFields fields = chosenFields();
    const QString where = tr("Row %1 (line %2)").arg(row + 1).arg(m_table->rowLines[row]);
    const FieldValues typed = RowValues(*m_table, fields, row, m_employer);
    QString name;
    if (const auto found = typed.find("employee_name"); found != typed.end() && !found->second.empty())
        name = Text(SafeFileName(found->second));
    if (name.isEmpty())
        name = Text(SafeFileName(m_caption)) + tr(" — row %1").arg(row + 1);
    const std::filesystem::path target = m_folder / (name + QStringLiteral(".rtf")).toStdU16String();
    try {
        for (const auto& [field, value] : typed)
            if (const FieldDefinition* definition = FindField(field))
                PrepareFieldValue(*definition, value);
        const std::string document = FillFromValues(m_document, typed, m_language);
        std::error_code error;
        if (std::filesystem::exists(target, error)
            || !WriteFileSafely(target, std::as_bytes(std::span(document.data(), document.size())), WriteMode::NeverReplace)) {
            ui->reportView->appendPlainText(tr("%1: skipped, the file %2 exists.").arg(where, name + QStringLiteral(".rtf")));
            ++m_skipped;
            return;
        }
        ++m_made;
    } catch (const FieldError& error) {
        ui->reportView->appendPlainText(tr("%1: refused. %2").arg(where, FieldErrorText(error)));
        ++m_refused;
    } catch (const std::exception& error) {
        ui->reportView->appendPlainText(tr("%1: refused. %2").arg(where, Text(error.what())));
        ++m_refused;
    }
}

void BatchFillDialog::makeDocuments()
{
    if (!m_table || m_running)
        return;
    const QString folder = ui->folderPath->text().trimmed();
    if (folder.isEmpty()) {
        ui->reportView->appendPlainText(tr("Choose the folder for the documents."));
        return;
    }
    m_folder = PathOf(QDir::fromNativeSeparators(folder));
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) {
        ui->reportView->appendPlainText(tr("The folder %1 cannot be created: %2").arg(folder, Text(error.message())));
        return;
    }
    m_made = m_refused = m_skipped = 0;
    m_stop = false;
    m_running = true;
    m_makeButton->setEnabled(false);
    ui->reportView->clear();
    ui->progressBar->setRange(0, static_cast<int>(m_table->rows.size()));
    ui->progressBar->setValue(0);
    // Rows are made between events, so the window repaints and Close stops the run.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    std::size_t row = 0;
    for (; row < m_table->rows.size() && !m_stop; ++row) {
        fillRow(row);
        if (sinceEvents.elapsed() > 50) {
            ui->progressBar->setValue(static_cast<int>(row + 1));
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
    }
    ui->progressBar->setValue(static_cast<int>(row));
    m_running = false;
    m_makeButton->setEnabled(true);
    QString report = tr("Made %1, refused %2, skipped because the file exists %3, in %4.")
                         .arg(m_made).arg(m_refused).arg(m_skipped).arg(QDir::toNativeSeparators(folder));
    if (row < m_table->rows.size())
        report += QLatin1Char(' ') + tr("Stopped before row %1.").arg(row + 1);
    ui->reportView->appendPlainText(report);
}

}  // namespace velmora
