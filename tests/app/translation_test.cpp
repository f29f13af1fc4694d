// The interface in Russian, Kazakh and English: menus, the search field and the
// error messages composed from the library's error kinds.
#include "error_messages.h"
#include "field_form.h"
#include "field_vocabulary.h"
#include "main_window.h"
#include "recording.h"
#include "temp_folder.h"
#include "translations.h"
#include "velmora_application.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include <cerrno>

using velmora::ErrorKind;
using velmora::LibraryError;

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void desktopLanguageChoosesTheInterface_data();
    void desktopLanguageChoosesTheInterface();
    void windowInRussian();
    void windowInKazakh();
    void windowInEnglishKeepsItsTexts();
    void everyErrorKindIsWordedInEachLanguage_data();
    void everyErrorKindIsWordedInEachLanguage();
    void unwritableFolderSaysWhatToDo_data();
    void unwritableFolderSaysWhatToDo();
    void failedWriteNamesTheFileAndTheReason();

private:
    static QString menuTexts(const TForm1& window);
};

void TranslationTest::cleanup()
{
    velmora::RemoveTranslations(*QCoreApplication::instance());
}

QString TranslationTest::menuTexts(const TForm1& window)
{
    QStringList texts;
    for (const char* name : {"File1", "Tools1", "Help1"})
        texts << window.findChild<QMenu*>(name)->title();
    for (const char* name : {"NewFromTemplate1", "Find1", "SendtoWord1", "About1"})
        texts << window.findChild<QAction*>(name)->text();
    texts << window.findChild<QLineEdit*>("SearchEdit")->placeholderText();
    return texts.join(QLatin1Char('|'));
}

void TranslationTest::desktopLanguageChoosesTheInterface_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("tools");  // the Tools menu's title
    QTest::newRow("Russian") << "ru_RU" << "Сервис";
    QTest::newRow("Kazakh") << "kk_KZ" << "Құралдар";
    QTest::newRow("Russian in Kazakhstan") << "ru_KZ" << "Сервис";
    QTest::newRow("English") << "en_US" << "Tools";
    QTest::newRow("German") << "de_DE" << "Tools";
}

void TranslationTest::desktopLanguageChoosesTheInterface()
{
    QFETCH(QString, locale);
    QFETCH(QString, tools);
    QCOMPARE(velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(locale)), tools != "Tools");
    QCOMPARE(QCoreApplication::translate("TForm1", "Tools"), tools);
}

void TranslationTest::windowInRussian()
{
    QVERIFY(velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("ru_RU"))));
    velmora::testing::TempFolder temp;
    TForm1 window(velmora::WorkFolder(temp.path() / "XELD"), std::make_unique<velmora::testing::RecordingOpener>());
    QCOMPARE(menuTexts(window), QStringLiteral("Файл|Сервис|Справка|Новый документ по шаблону…|Выход|"
                                               "Отправить в Word|О программе|Поиск по названию и тексту"));
    // The window's Russian caption and page title are its own, in every language.
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora в РК"));
    // Qt's own dialogs and context menus come from Qt's Russian translation.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));

    // An error box in Russian: a file stands where the work folder should be.
    QStringList shown;
    velmora::SetErrorBoxHook([&](const QString&, const QString& text) { shown << text; });
    std::filesystem::remove_all(window.workFolder().WorkFolderPath());
    velmora::testing::writeFile(window.workFolder().WorkFolderPath(), "not a folder");
    auto* list = window.findChild<QTreeWidget*>("TreeView1");
    if (velmora::kMoreTemplateCount > 0)
        QCOMPARE(list->topLevelItem(velmora::kCatalogueCount)->text(0), QStringLiteral("Дополнительные шаблоны"));
    list->topLevelItem(6)->setSelected(true);
    velmora::SetErrorBoxHook({});
    QCOMPARE(shown.size(), 1);
    const QString scratch = QString::fromStdString(window.workFolder().CurrentScratchPath().string());
    QCOMPARE(shown[0], QStringLiteral("Не удалось создать файл %1.").arg(scratch));
}

void TranslationTest::windowInKazakh()
{
    // A desktop whose first language is Kazakh, with Russian after it.
    QVERIFY(velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("kk_KZ"))));
    velmora::testing::TempFolder temp;
    TForm1 window(velmora::WorkFolder(temp.path() / "XELD"), std::make_unique<velmora::testing::RecordingOpener>());
    QCOMPARE(menuTexts(window), QStringLiteral("Файл|Құралдар|Анықтама|Үлгі бойынша жаңа құжат…|Шығу|"
                                               "Word-қа жіберу|Бағдарлама туралы|Атаулар мен мәтіннен іздеу"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora в РК"));
    // Qt has no Kazakh for its own dialogs: they are in Russian, not English.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    // The fill-in form's labels too, though the vocabulary keeps them in Russian.
    QCOMPARE(velmora::FieldLabel(*velmora::FindField("employee_name")), QStringLiteral("Жұмыскердің тегі, аты, әкесінің аты"));
    velmora::RemoveTranslations(*QCoreApplication::instance());
    QCOMPARE(velmora::FieldLabel(*velmora::FindField("employee_name")), QStringLiteral("Фамилия, имя, отчество работника"));
    QVERIFY(velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("kk_KZ"))));
    const LibraryError error(ErrorKind::CannotOpenFile, "/x/k.rtf");
    QCOMPARE(velmora::ErrorMessage(error), QStringLiteral("/x/k.rtf файлын ашу мүмкін болмады."));
}

void TranslationTest::windowInEnglishKeepsItsTexts()
{
    QVERIFY(!velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("en_GB"))));
    velmora::testing::TempFolder temp;
    TForm1 window(velmora::WorkFolder(temp.path()), std::make_unique<velmora::testing::RecordingOpener>());
    QCOMPARE(menuTexts(window),
             QStringLiteral("File|Tools|Help|New Document from Template…|Exit|Send to Word|About|Search titles and text"));
}

void TranslationTest::everyErrorKindIsWordedInEachLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << QStringLiteral("en_GB");
    QTest::newRow("Russian") << QStringLiteral("ru_RU");
    QTest::newRow("Kazakh") << QStringLiteral("kk_KZ");
}

void TranslationTest::everyErrorKindIsWordedInEachLanguage()
{
    // In English the window shows the library's own sentence (as logs and the command
    // line do); in Russian and Kazakh a translation of it naming the same file.
    QFETCH(QString, locale);
    const bool english = !velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(locale));
    const std::string path = "/x/Трудовой_договор.rtf";
    const QString file = QString::fromStdString(path);
    for (int k = 0; k < velmora::kErrorKindCount; ++k) {
        const LibraryError error(static_cast<ErrorKind>(k), path);
        const QString shown = velmora::ErrorMessage(error);
        const QString library = velmora::ErrorBoxText(error.what());
        const QByteArray context = QByteArray::number(k) + ": " + shown.toUtf8();
        if (english || error.Kind() == ErrorKind::Message) {
            QVERIFY2(shown == library, context.constData());
            continue;
        }
        QVERIFY2(shown != library, context.constData());
        QVERIFY2(shown.contains(file) == library.contains(file), context.constData());
        QVERIFY2(!shown.contains(QLatin1String("%1")), context.constData());
    }
}

void TranslationTest::unwritableFolderSaysWhatToDo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("reasonShown");
    QTest::newRow("create, no rights") << int(ErrorKind::CannotCreateFile) << int(EACCES) << QStringLiteral("access denied");
    QTest::newRow("create, read-only disk") << int(ErrorKind::CannotCreateFile) << int(EROFS)
                                            << QStringLiteral("the disk is write-protected");
    // A full disk shows when the bytes are written, not when the file is made.
    QTest::newRow("write, disk full") << int(ErrorKind::StreamWriteError) << int(ENOSPC) << QStringLiteral("the disk is full");
}

void TranslationTest::unwritableFolderSaysWhatToDo()
{
    QFETCH(int, kind);
    QFETCH(int, reason);
    QFETCH(QString, reasonShown);
    // The folder is named the system's way, the file as the library gave it.
#ifdef Q_OS_WIN
    const char* file = "C:/srv/XELD/r.rtf";
    const QString folder = QStringLiteral("C:\\srv\\XELD");
#else
    const char* file = "/srv/XELD/r.rtf";
    const QString folder = QStringLiteral("/srv/XELD");
#endif
    const LibraryError refused(static_cast<ErrorKind>(kind), file, std::error_code(reason, std::generic_category()));
    velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("en_GB")));
    const QString english = velmora::ErrorMessage(refused);
    QVERIFY2(english.contains(QStringLiteral("\n\nThe folder %1 cannot be written to (%2). Check your access rights")
                                  .arg(folder, reasonShown)),
             qPrintable(english));

    QVERIFY(velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("ru_RU"))));
    const QString russian = velmora::ErrorMessage(refused);
    velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("en_GB")));
    QVERIFY2(russian.contains(QStringLiteral("Папка %1 недоступна для записи").arg(folder)) && russian.contains(QStringLiteral("Проверьте права")),
             qPrintable(russian));
    QVERIFY2(!russian.contains(reasonShown), qPrintable(russian));
}

void TranslationTest::failedWriteNamesTheFileAndTheReason()
{
    velmora::InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("en_GB")));
    // An input/output error is none a user can act on: the system's own words stand.
    const std::error_code reason(EIO, std::generic_category());
    const QString shown = velmora::ErrorMessage(LibraryError(ErrorKind::StreamWriteError, "/srv/XELD/Акт.rtf", reason));
    QVERIFY2(shown.startsWith(QStringLiteral("Stream write error.\n\nThe file ")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Акт.rtf")) && shown.contains(QString::fromLocal8Bit(reason.message())),
             qPrintable(shown));
    // A failure of another kind gives no advice.
    QVERIFY(!velmora::ErrorMessage(LibraryError(ErrorKind::CannotCreateFile, "/srv/XELD/r.rtf",
                                                std::make_error_code(std::errc::file_exists)))
                 .contains(QStringLiteral("cannot be written to")));
}

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    // A settings folder of this run's own: test runs side by side must not share one.
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    velmora::VelmoraApplication application(argc, argv);
    TranslationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "translation_test.moc"
