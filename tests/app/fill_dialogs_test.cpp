// The employer's requisites and the fill-in form: values are checked before they
// are kept or used, several employers are kept with one current, and the form
// asks for exactly the fields the template has.
#include "batch_fill_dialog.h"
#include "employer_dialog.h"
#include "spreadsheet_table.h"
#include "employer_profiles.h"
#include "fill_dialog.h"
#include "document_fields.h"
#include "document_library.h"
#include "main_window.h"
#include "new_document.h"
#include "plain_text_sink.h"
#include "recording.h"
#include "temp_folder.h"
#include "velmora_application.h"

#include <QAction>
#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using velmora::EmployerDialog;
using velmora::EmployerProfiles;
using velmora::FieldValues;
using velmora::FillDialog;

class FillDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void employerDialogKeepsSeveralEmployersAndRefusesABadBin();
    void fillFormAsksForTheTemplatesFieldsPrefilled();
    void fillAndOpenWritesAFilledCopyAndSendStaysTheTemplate();
    void formsAreShownBeforeWritingAndCorrectionsAreWritten();
    void bilingualOrderIsOneDocumentWithBothTexts();
    void fillFromTableMakesOneDocumentPerRow_data();
    void fillFromTableMakesOneDocumentPerRow();
    void fillFromTableNamesLostLetters();

private:
    static void type(QDialog& dialog, const char* field, const QString& text)
    {
        auto* line = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
        QVERIFY2(line, field);
        line->setText(text);
    }
};

void FillDialogsTest::employerDialogKeepsSeveralEmployersAndRefusesABadBin()
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("velmora.ini")), QSettings::IniFormat);
    {
        EmployerDialog dialog(settings);
        type(dialog, "employer_name", QStringLiteral("ТОО «Алтын»"));
        type(dialog, "employer_bin", QStringLiteral("880315400127"));  // wrong check digit
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("errorLabel"))->text().isEmpty());
        QVERIFY(EmployerProfiles::Load(settings).profiles.isEmpty());

        type(dialog, "employer_bin", QStringLiteral("880315400128"));
        dialog.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("employer_name"))->text().isEmpty());
        type(dialog, "employer_name", QStringLiteral("ИП Сейтказы"));
        type(dialog, "employer_iban", QStringLiteral("KZ86125KZT5004100100"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const EmployerProfiles kept = EmployerProfiles::Load(settings);
    QCOMPARE(kept.profiles.size(), 2);
    QCOMPARE(kept.current, 1);
    QCOMPARE(kept.CurrentValues().at("employer_name"), std::string("ИП Сейтказы"));
    QCOMPARE(kept.profiles[0].values.at("employer_bin"), std::string("880315400128"));
    QVERIFY(!kept.profiles[1].values.count("employer_bin"));  // not carried over from the first

    // Reopened, the dialog shows the current employer.
    EmployerDialog again(settings);
    QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("employerList"))->currentIndex(), 1);
    QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("employer_name"))->text(), QStringLiteral("ИП Сейтказы"));
}

void FillDialogsTest::fillFormAsksForTheTemplatesFieldsPrefilled()
{
    const FieldValues employer = {{"employer_name", "ТОО «Алтын»"}, {"employer_bin", "880315400128"}};
    const FieldValues last = {{"employee_name", "Иванов И. И."}, {"city", "Тараз"}};
    FillDialog dialog(QStringLiteral("Трудовой_договор"), {"employer_name", "employee_name", "employee_iin", "document_date"},
                      QStringLiteral("ТОО «Алтын»"), employer, last);

    QCOMPARE(dialog.findChildren<QLineEdit*>().size(), 4);
    QVERIFY(!dialog.findChild<QLineEdit*>(QStringLiteral("city")));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("employer_name"))->text(), QStringLiteral("ТОО «Алтын»"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("employee_name"))->text(), QStringLiteral("Иванов И. И."));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("document_date"))->text(),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

    type(dialog, "employee_iin", QStringLiteral("12345"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("errorLabel"))->text().contains(QStringLiteral("ИИН")));

    type(dialog, "employee_iin", QStringLiteral("951224300672"));
    type(dialog, "document_date", QStringLiteral("05.01.2027"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.preparedValues().at("document_date"), std::string("«05» января 2027 г."));
    QCOMPARE(dialog.typedValues().at("document_date"), std::string("05.01.2027"));
}

void FillDialogsTest::fillAndOpenWritesAFilledCopyAndSendStaysTheTemplate()
{
    QSettings().clear();
    {
        QSettings settings;
        EmployerProfiles employers;
        employers.profiles.append({{{"employer_name", "ТОО «Алтын»"}, {"employer_bin", "880315400128"}}});
        employers.current = 0;
        employers.Save(settings);
    }
    velmora::testing::TempFolder temp;
    auto opener = std::make_unique<velmora::testing::RecordingOpener>();
    auto* opened = opener.get();
    TForm1 window(velmora::WorkFolder(temp.path() / "XELD"), std::move(opener));
    const auto target = temp.path() / "filled.rtf";
    QString proposed, title;
    window.setSavePathPrompt([&](QWidget*, const QString& path, const QString& dialogTitle) {
        proposed = path;
        title = dialogTitle;
        return QString::fromStdString(target.string()).chopped(4);  // typed without the ending
    });
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    list->setCurrentItem(list->topLevelItem(6));  // the employment contract

    // The form is modal: answer it once it is up. Nothing in here may return early,
    // or the form would stay open and the test wait for it.
    QString prefilledEmployer;
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* employer = dialog->findChild<QLineEdit*>(QStringLiteral("employer_name"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("employee_name"));
        auto* iin = dialog->findChild<QLineEdit*>(QStringLiteral("employee_iin"));
        auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("document_number"));
        if (employer && name && iin && number) {
            prefilledEmployer = employer->text();
            name->setText(QStringLiteral("Әлиева Дана"));
            iin->setText(QStringLiteral("951224300672"));
            number->setText(QStringLiteral("15-К"));
            answered = true;
        }
        if (answered)
            dialog->accept();
        else
            dialog->reject();
    });
    window.findChild<QAction*>(QStringLiteral("FillAndOpen1"))->trigger();
    QVERIFY2(answered, "the fill-in form did not come up with the contract's fields");
    QCOMPARE(prefilledEmployer, QStringLiteral("ТОО «Алтын»"));

    QCOMPARE(opened->requests.size(), std::size_t(1));
    QCOMPARE(opened->requests[0].file, target);
    const std::string text = velmora::rtf::DocumentText(velmora::testing::readFile(target));
    for (const char* value : {"ТОО «Алтын»", "Әлиева Дана", "951224300672"})
        QVERIFY2(text.find(value) != std::string::npos, value);
    QCOMPARE(title, QStringLiteral("Fill In and Open"));
    QVERIFY2(proposed.contains(QStringLiteral("Трудовой договор — Әлиева Д. ")) && proposed.endsWith(QStringLiteral(".rtf")),
             qPrintable(proposed));

    // The next form is for the next person: the employee's fields empty, the number one up,
    // and the name proposed is not the file just written.
    QString nextName = QStringLiteral("?"), nextNumber;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("employee_name")))
            nextName = name->text();
        if (auto* number = dialog->findChild<QLineEdit*>(QStringLiteral("document_number")))
            nextNumber = number->text();
        dialog->reject();
    });
    window.findChild<QAction*>(QStringLiteral("FillAndOpen1"))->trigger();
    QCOMPARE(nextName, QString());
    QCOMPARE(nextNumber, QStringLiteral("16-К"));
    QCOMPARE(velmora::FreeFileName(QString::fromStdString(temp.path().string()), QStringLiteral("filled.rtf")),
             QStringLiteral("filled (2).rtf"));

    // Send to Word still hands off the template as shipped.
    window.findChild<QAction*>(QStringLiteral("SendtoWord1"))->trigger();
    QCOMPARE(opened->requests.size(), std::size_t(2));
    QCOMPARE(velmora::testing::readFile(opened->requests[1].file), velmora::testing::storedText("t_7"));
    QSettings().clear();
}

void FillDialogsTest::formsAreShownBeforeWritingAndCorrectionsAreWritten()
{
    QSettings().clear();
    velmora::testing::TempFolder temp;
    auto opener = std::make_unique<velmora::testing::RecordingOpener>();
    TForm1 window(velmora::WorkFolder(temp.path() / "XELD"), std::move(opener));
    const auto target = temp.path() / "hired.rtf";
    window.setSavePathPrompt([&](QWidget*, const QString&, const QString&) { return QString::fromStdString(target.string()); });
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    list->setCurrentItem(list->topLevelItem(24));  // the order on hiring
    QString shownName, shownPosition, unsureTip;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("employee_name"));
        auto* position = dialog->findChild<QLineEdit*>(QStringLiteral("employee_position"));
        auto* nameForm = dialog->findChild<QLineEdit*>(QStringLiteral("employee_name@acc"));
        auto* positionForm = dialog->findChild<QLineEdit*>(QStringLiteral("employee_position@gen"));
        if (!name || !position || !nameForm || !positionForm) {
            dialog->reject();
            return;
        }
        name->setText(QStringLiteral("Ахметов Серик Болатович"));
        position->setText(QStringLiteral("атташе"));
        shownName = nameForm->text();
        shownPosition = positionForm->text();
        unsureTip = positionForm->toolTip();
        positionForm->setText(QStringLiteral("атташе по культуре"));  // the user's correction
        dialog->accept();
    });
    window.findChild<QAction*>(QStringLiteral("FillAndOpen1"))->trigger();
    QCOMPARE(shownName, QStringLiteral("Ахметова Серика Болатовича"));
    QCOMPARE(shownPosition, QStringLiteral("атташе"));  // left as typed, and marked
    QVERIFY2(unsureTip.contains(QStringLiteral("атташе")), qPrintable(unsureTip));
    const std::string text = velmora::rtf::DocumentText(velmora::testing::readFile(target));
    QVERIFY2(text.find("Принять Ахметова Серика Болатовича") != std::string::npos, text.substr(0, 2000).c_str());
    QVERIFY(text.find("на должность атташе по культуре") != std::string::npos);
    QSettings().clear();
}

void FillDialogsTest::bilingualOrderIsOneDocumentWithBothTexts()
{
    std::optional<int> order;
    for (const velmora::TCatalogEntry& entry : velmora::DocumentCatalog()) {
        const auto block = velmora::StoredDocumentAt(entry.position);
        const std::string_view rtf(reinterpret_cast<const char*>(block->data()), block->size());
        const auto names = velmora::DocumentFieldNames(rtf);
        if (!order && velmora::HasKazakhText(entry.position) && std::string_view(entry.caption).starts_with("Приказ")
            && std::find(names.begin(), names.end(), "employee_name") != names.end())
            order = entry.position;
    }
    if (!order)
        QSKIP("no order about an employee has a Kazakh text yet");
    QSettings().clear();
    velmora::testing::TempFolder temp;
    auto opener = std::make_unique<velmora::testing::RecordingOpener>();
    auto* opened = opener.get();
    TForm1 window(velmora::WorkFolder(temp.path() / "XELD"), std::move(opener));
    const auto target = temp.path() / "order.rtf";
    window.setSavePathPrompt([&](QWidget*, const QString&, const QString&) { return QString::fromStdString(target.string()); });
    auto* list = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    list->setCurrentItem(list->topLevelItem(*order));
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* both = dialog->findChild<QCheckBox*>(QStringLiteral("bilingualBox"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("employee_name"));
        offered = both && !both->isHidden() && !both->isChecked() && name;
        if (offered) {
            both->setChecked(true);
            name->setText(QStringLiteral("Әлиева Гүлнар Серікқызы"));
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    window.findChild<QAction*>(QStringLiteral("FillAndOpen1"))->trigger();
    QVERIFY2(offered, "«In both languages» was not offered, unticked, for an order with a Kazakh text");
    QCOMPARE(opened->requests.size(), std::size_t(1));
    const std::string text = velmora::rtf::DocumentText(velmora::testing::readFile(target));
    // The Kazakh text has the name as typed; the Russian one in the case its sentence needs.
    const auto first = text.find("Гүлнар Серікқызы");
    QVERIFY(text.find("Әлиева Гүлнар Серікқызы") != std::string::npos);
    QVERIFY2(text.find("Гүлнар Серікқызы", first + 1) != std::string::npos, "the name is in one text only");
    QVERIFY(text.find("БҰЙРЫҚ") != std::string::npos && text.find("ПРИКАЗ") != std::string::npos);
    QVERIFY(QSettings().value(QStringLiteral("fillIn/bilingual")).toBool());
    QSettings().clear();
}

void FillDialogsTest::fillFromTableMakesOneDocumentPerRow_data()
{
    QTest::addColumn<QString>("table");
    for (const char* file : {"staff-utf8.csv", "staff-windows-1251.csv", "staff.xlsx", "staff.ods"})
        QTest::newRow(file) << QStringLiteral(VELMORA_FIXTURES_DIR "/spreadsheets/") + QLatin1String(file);
}

void FillDialogsTest::fillFromTableMakesOneDocumentPerRow()
{
    QFETCH(QString, table);
    if (!velmora::ReadsWorkbooks() && !table.endsWith(QStringLiteral(".csv")))
        QSKIP("this build reads CSV files only (no libzip and pugixml)");
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("приказы"));  // not there yet
    velmora::BatchFillDialog dialog(24, velmora::DocumentLanguage::Russian,
                                    {{"employer_name", "ТОО «Алтын»"}}, out);
    QVERIFY(dialog.openTable(table));
    // «№» is shown and ignored; the Russian headers found their fields.
    auto* number = dialog.findChild<QComboBox*>(QStringLiteral("column0"));
    auto* name = dialog.findChild<QComboBox*>(QStringLiteral("column1"));
    QVERIFY(number && name);
    QCOMPARE(number->currentIndex(), 0);
    QCOMPARE(name->currentData().toString(), QStringLiteral("employee_name"));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("tableNote"))->text().contains(QStringLiteral("№")));
    QCOMPARE(dialog.findChild<QTableWidget*>(QStringLiteral("columnTable"))->item(1, 2)->text(),
             QStringLiteral("Ахметов Серик Болатович"));

    dialog.makeDocuments();
    QCOMPARE(dialog.made(), 5);
    QCOMPARE(dialog.refused(), 0);
    const auto file = std::filesystem::path(out.toStdU16String()) / u"Ахметов Серик Болатович.rtf";
    const std::string text = velmora::rtf::DocumentText(velmora::testing::readFile(file));
    for (const char* value : {"ТОО «Алтын»", "951224300602", "«04» января 2027 г."})
        QVERIFY2(text.find(value) != std::string::npos, value);

    // Again: every file exists, so every row is skipped and none replaced.
    dialog.makeDocuments();
    QCOMPARE(dialog.made(), 0);
    QCOMPARE(dialog.skipped(), 5);
    QVERIFY(dialog.findChild<QPlainTextEdit*>(QStringLiteral("reportView"))->toPlainText().contains(QStringLiteral("5")));
}

void FillDialogsTest::fillFromTableNamesLostLetters()
{
    velmora::BatchFillDialog dialog(24, velmora::DocumentLanguage::Russian, {}, QString());
    QVERIFY(!dialog.openTable(QStringLiteral(VELMORA_FIXTURES_DIR "/spreadsheets/lost-letters-windows-1251.csv")));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("tableNote"))->text().contains(QStringLiteral("Kazakh letters")));
}

int main(int argc, char** argv)
{
    velmora::VelmoraApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);  // settings stay out of the user's
    // In a file under the test location on every system: Windows' registry, which test
    // mode leaves alone, holds nothing for an application without an organization.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    FillDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "fill_dialogs_test.moc"
