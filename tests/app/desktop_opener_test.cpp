// The real hand-off to the word processor: the shell's call, against a handler for
// .rtf that the test run registers and that writes down what it was asked to open
// (VELMORA_OPEN_RECORD names the file it writes; this program is that handler when
// started with --record FILE). Without one it has nothing to test.
#include "desktop_opener.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class DesktopOpenerTest : public QObject {
    Q_OBJECT

private slots:
    void opensACyrillicPathWithTheRegisteredApplication();
};

void DesktopOpenerTest::opensACyrillicPathWithTheRegisteredApplication()
{
    const QString record = qEnvironmentVariable("VELMORA_OPEN_RECORD");
    if (record.isEmpty())
        QSKIP("no recording handler is registered for .rtf (VELMORA_OPEN_RECORD)");
    QFile::remove(record);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Трудовой договор (каз).rtf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 x\\par}");
    }
    velmora::DesktopOpener opener;
    QVERIFY(opener.OpenWithRegisteredApplication(std::filesystem::path(path.toStdU16String())));
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(record) && !deadline.hasExpired())
        QThread::msleep(100);
    QThread::msleep(300);  // the handler may still be writing
    QFile written(record);
    QVERIFY2(written.open(QIODevice::ReadOnly), "the handler was not started");
    const QString opened = QString::fromUtf8(written.readAll()).trimmed();
    QVERIFY2(QDir::fromNativeSeparators(opened).contains(QStringLiteral("Трудовой договор (каз).rtf")), qPrintable(opened));
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Run by the shell as the registered handler: write down the file it was given.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--record")) {
        QFile record(qEnvironmentVariable("VELMORA_OPEN_RECORD"));
        if (!record.open(QIODevice::WriteOnly))
            return 1;
        record.write(arguments[2].toUtf8());
        return 0;
    }
    DesktopOpenerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "desktop_opener_test.moc"
