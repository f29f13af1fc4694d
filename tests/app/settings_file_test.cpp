// The settings file against the damage a user, a crash or a full disk does to it:
// nothing of it is lost, nothing is read for ever, and a refused write is said.
#include "employer_dialog.h"
#include "employer_profiles.h"
#include "settings_file.h"
#include "velmora_application.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

using velmora::EmployerDialog;
using velmora::EmployerProfiles;

namespace {

// Employers as the program stores them, numbered from 1.
QByteArray employersFile(int count, bool withSize)
{
    QByteArray text = "[General]\ncurrentEmployer=1\n\n[employers]\n";
    for (int i = 1; i <= count; ++i)
        text += QByteArray::number(i) + "\\employer_name=Firm " + QByteArray::number(i) + "\n";
    if (withSize)
        text += "size=" + QByteArray::number(count) + "\n";
    return text;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void employersAreReadWhateverTheCountSays_data();
    void employersAreReadWhateverTheCountSays();
    void damagedFileIsMovedAsideWhole_data();
    void damagedFileIsMovedAsideWhole();
    void goodFileIsBackedUp();
    void refusedWriteKeepsTheDialogAndWhatWasTyped();

private:
    QString settingsPath() const { return QSettings().fileName(); }
    std::unique_ptr<QTemporaryDir> m_folder;
};

void SettingsFileTest::init()
{
    // A folder per case: Qt keeps files it has read, and would not see a rewrite
    // of the same size within the same second.
    m_folder = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder->path());
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
}

void SettingsFileTest::employersAreReadWhateverTheCountSays_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("employers");
    QTest::newRow("whole") << employersFile(12, true) << 12;
    // A file cut short loses its last line, the count, first.
    QTest::newRow("truncated") << employersFile(12, false) << 12;
    QTest::newRow("count of billions") << employersFile(2, false) + "size=2147483647\n" << 2;
    QTest::newRow("count short of the entries") << employersFile(5, false) + "size=3\n" << 5;
}

void SettingsFileTest::employersAreReadWhateverTheCountSays()
{
    QFETCH(QByteArray, file);
    QFETCH(int, employers);
    writeFile(settingsPath(), file);
    QSettings settings;
    const auto started = std::chrono::steady_clock::now();
    const EmployerProfiles kept = EmployerProfiles::Load(settings);
    QCOMPARE(kept.profiles.size(), employers);
    QCOMPARE(kept.profiles.back().title(0), QStringLiteral("Firm %1").arg(employers));
    QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::seconds(5));  // never hangs
}

void SettingsFileTest::damagedFileIsMovedAsideWhole_data()
{
    QTest::addColumn<QByteArray>("damaged");
    // Qt takes the rest of the file for the value, and says nothing.
    QTest::newRow("stray quote") << employersFile(20, true).replace("Firm 6", "Firm \"6");
    const QByteArray whole = employersFile(20, true);
    QTest::newRow("cut in a name") << whole.left(whole.indexOf("8\\employer") + 4);
    QTest::newRow("line of a quote") << employersFile(20, true).replace("Firm 6\n", "Firm 6\n\"\n");
}

void SettingsFileTest::damagedFileIsMovedAsideWhole()
{
    QFETCH(QByteArray, damaged);
    writeFile(settingsPath(), damaged);
    const velmora::SettingsCheck check = velmora::CheckSettingsFile();
    QVERIFY(check.damaged);
    QCOMPARE(readFile(QDir::fromNativeSeparators(check.keptAs)), damaged);
    QVERIFY(velmora::DamagedSettingsMessage(check).contains(check.keptAs));

    // What the program writes next goes to a new file and cannot touch the kept one.
    QSettings().setValue(QStringLiteral("window/geometry"), QByteArray("g"));
    QSettings().sync();
    QCOMPARE(readFile(QDir::fromNativeSeparators(check.keptAs)), damaged);
}

void SettingsFileTest::goodFileIsBackedUp()
{
    writeFile(settingsPath(), employersFile(3, true));
    const velmora::SettingsCheck check = velmora::CheckSettingsFile();
    QVERIFY(!check.damaged);
    QCOMPARE(readFile(settingsPath() + QStringLiteral(".bak")), employersFile(3, true));
}

void SettingsFileTest::refusedWriteKeepsTheDialogAndWhatWasTyped()
{
    // A folder where the file should be refuses the write for every user, root too,
    // as a read-only file or folder does for the others.
    QVERIFY(QDir().mkpath(settingsPath()));
    QSettings settings;
    EmployerDialog dialog(settings);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("employer_name"));
    name->setText(QStringLiteral("ТОО «Жаңа»"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY2(dialog.findChild<QLabel*>(QStringLiteral("errorLabel"))->text().contains(QStringLiteral("not saved")),
             qPrintable(dialog.findChild<QLabel*>(QStringLiteral("errorLabel"))->text()));
    QCOMPARE(name->text(), QStringLiteral("ТОО «Жаңа»"));
}

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // A file on every system: the Windows registry cannot be damaged the ways tested here.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    velmora::VelmoraApplication application(argc, argv);
    application.setOrganizationName(QStringLiteral("VelmoraSettingsTest"));
    application.setApplicationName(QStringLiteral("VelmoraSettingsTest"));
    SettingsFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_file_test.moc"
