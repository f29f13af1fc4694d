// The employer's requisites and the fill-in form: values are checked before they
// are kept or used, several employers are kept with one current, and the form
// asks for exactly the fields the template has.
#include "employer_dialog.h"
#include "employer_profiles.h"
#include "fill_dialog.h"

#include <QComboBox>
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

QTEST_MAIN(FillDialogsTest)
#include "fill_dialogs_test.moc"
