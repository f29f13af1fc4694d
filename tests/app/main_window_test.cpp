#include "about.h"
#include "documents_folder.h"
#include "main_window.h"
#include "find_bar.h"
#include "page_view.h"
#include "recording.h"
#include "temp_folder.h"
#include "velmora_application.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using velmora::testing::readFile;
using velmora::testing::RecordingOpener;
using velmora::testing::storedText;
using velmora::testing::TempFolder;
using velmora::testing::writeFile;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheCatalogueFocusedAndAnEmptyView();
    void listPicturesMarkTheSelectionExceptTheLastEntry();
    void keyboardAndMouseSelectionsShowTheirDocuments();
    void failedExtractionShowsOneErrorBoxAndGoesOn();
    void exitDeletesScratchFilesButTheCloseBoxDoesNot();
    void sendToWordFromMenuAndButtonAreTheSame();
    void aboutBoxIsModalEnterClosesEscapeDoesNot();
    void resizingKeepsTheListWidth();
    void viewLayoutIsRemembered();
    void findBarFollowsTheSelectionUntilEscape();

private:
    QTreeWidget* list() const { return m_window->findChild<QTreeWidget*>("TreeView1"); }
    velmora::PageView* view() const { return m_window->findChild<velmora::PageView*>("RichEdit1"); }
    void select(int position);

    std::unique_ptr<TempFolder> m_temp;
    std::unique_ptr<TForm1> m_window;
    RecordingOpener* m_opener = nullptr;
    QStringList m_errors;
};

void MainWindowTest::init()
{
    m_errors.clear();
    QSettings().clear();
    velmora::SetErrorBoxHook([this](const QString&, const QString& text) { m_errors.append(text); });
    m_temp = std::make_unique<TempFolder>();
    // Scratch files left by an earlier run, and a user's hand-off copy.
    const auto folder = m_temp->path() / "XELD";
    std::filesystem::create_directory(folder);
    writeFile(folder / "r.rtf", "left over");
    writeFile(folder / "k.rtf", "left over");
    writeFile(folder / "notes.txt", "kept");
    auto opener = std::make_unique<RecordingOpener>();
    m_opener = opener.get();
    m_window = std::make_unique<TForm1>(velmora::WorkFolder(folder), std::move(opener));
    AboutBox = new TAboutBox(m_window.get());
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void MainWindowTest::cleanup()
{
    m_window.reset();
    AboutBox = nullptr;
    m_temp.reset();
    velmora::SetErrorBoxHook({});
}

void MainWindowTest::select(int position)
{
    QTreeWidgetItem* item = list()->topLevelItem(position);
    list()->scrollToItem(item);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
}

void MainWindowTest::startsWithTheCatalogueFocusedAndAnEmptyView()
{
    const auto& folder = m_window->workFolder();
    QVERIFY(!std::filesystem::exists(folder.CurrentScratchPath()));
    QVERIFY(!std::filesystem::exists(folder.SecondScratchPath()));
    QCOMPARE(QString::fromStdString(readFile(folder.WorkFolderPath() / "notes.txt")), QString("kept"));

    QCOMPARE(list()->topLevelItemCount(), 41);
    QCOMPARE(list()->topLevelItem(0)->text(0), QString("Акт_об_отказе_по_поводу_опоздания"));
    QCOMPARE(list()->topLevelItem(40)->text(0), QString("Трудовой_договор_с_мигрантом"));
    QVERIFY(list()->isHeaderHidden());
    QVERIFY(!list()->isSortingEnabled());
    QCOMPARE(QApplication::focusWidget(), list());
    QVERIFY(list()->selectedItems().isEmpty());
    QVERIFY(view()->document()->isEmpty());
    QVERIFY(view()->isReadOnly());
    QCOMPARE(m_window->windowTitle(), QString("Velmora в РК"));

    const auto* pages = m_window->findChild<QTabWidget*>("PageControl1");
    QVERIFY(pages->isTabVisible(0));
    QVERIFY(!pages->isTabVisible(1));
    QCOMPARE(pages->tabText(0), QString("Документ"));
    QCOMPARE(m_window->findChild<QTextEdit*>("RichEdit2")->toPlainText(), QString("RichEdit2"));
    QVERIFY(m_errors.isEmpty());
}

void MainWindowTest::listPicturesMarkTheSelectionExceptTheLastEntry()
{
    const auto picture = [this](int position, QIcon::Mode mode) {
        return list()->topLevelItem(position)->icon(0).pixmap(QSize(16, 16), mode).toImage();
    };
    QCOMPARE(picture(0, QIcon::Normal), picture(40, QIcon::Normal));
    QVERIFY(picture(0, QIcon::Selected) != picture(0, QIcon::Normal));
    QCOMPARE(picture(39, QIcon::Selected), picture(0, QIcon::Selected));
    QCOMPARE(picture(40, QIcon::Selected), picture(40, QIcon::Normal));
}

void MainWindowTest::keyboardAndMouseSelectionsShowTheirDocuments()
{
    const auto scratch = m_window->workFolder().CurrentScratchPath();
    select(6);
    QVERIFY(readFile(scratch) == storedText("t_7"));
    QVERIFY(!view()->document()->isEmpty());

    // Walking with the arrow keys shows every entry passed.
    for (int position = 7; position <= 9; ++position) {
        QTest::keyClick(list(), Qt::Key_Down);
        QVERIFY2(readFile(scratch) == storedText("t_" + std::to_string(position + 1)),
                 qPrintable(QString("position %1").arg(position)));
    }
    QTest::keyClick(list(), Qt::Key_End);
    QVERIFY(readFile(scratch) == storedText("t_41"));
    QVERIFY(m_errors.isEmpty());
    // Documents shown before are gone, not kept alive by the view.
    QCOMPARE(view()->findChildren<QTextDocument*>(Qt::FindDirectChildrenOnly).size(), 1);
}

void MainWindowTest::failedExtractionShowsOneErrorBoxAndGoesOn()
{
    const auto& folder = m_window->workFolder();
    select(1);
    const QString shown = view()->toPlainText();
    // A file where the work folder should be: no scratch file can be created.
    std::filesystem::remove_all(folder.WorkFolderPath());
    writeFile(folder.WorkFolderPath(), "not a folder");

    select(2);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].startsWith("Cannot create file ") && m_errors[0].endsWith("r.rtf."), qPrintable(m_errors[0]));
    QCOMPARE(view()->toPlainText(), shown);

    std::filesystem::remove(folder.WorkFolderPath());
    std::filesystem::create_directory(folder.WorkFolderPath());
    select(3);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(readFile(folder.CurrentScratchPath()) == storedText("t_4"));
}

void MainWindowTest::exitDeletesScratchFilesButTheCloseBoxDoesNot()
{
    const auto& folder = m_window->workFolder();
    select(0);
    m_window->close();
    QVERIFY(std::filesystem::exists(folder.CurrentScratchPath()));

    m_window->show();
    writeFile(folder.SecondScratchPath(), "k");
    m_window->findChild<QAction*>("Find1")->trigger();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!std::filesystem::exists(folder.CurrentScratchPath()));
    QVERIFY(!std::filesystem::exists(folder.SecondScratchPath()));
}

void MainWindowTest::sendToWordFromMenuAndButtonAreTheSame()
{
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QVERIFY2(m_opener->requests.empty(), "nothing selected, nothing sent");

    select(6);
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    auto* button = m_window->findChild<QToolButton*>("ToolButton5");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_opener->requests.size(), size_t(2));
    QVERIFY(m_opener->requests[0] == m_opener->requests[1]);
    QCOMPARE(m_opener->requests[0].showCommand, 9);
    QVERIFY(readFile(m_opener->requests[0].file) == storedText("t_7"));
    QVERIFY(m_errors.isEmpty());
}

void MainWindowTest::aboutBoxIsModalEnterClosesEscapeDoesNot()
{
    for (const char* source : {"About1", "ToolButton7"}) {
        bool checked = false;
        QTimer::singleShot(0, this, [&] {
            QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(AboutBox));
            QTest::keyClick(AboutBox, Qt::Key_Escape);
            QVERIFY(AboutBox->isVisible());
            QTest::keyClick(AboutBox->findChild<QPushButton*>("OKButton"), Qt::Key_Return);
            checked = true;
        });
        m_window->findChild<QAction*>(source)->trigger();
        QVERIFY2(checked, source);
        QVERIFY(!AboutBox->isVisible());
    }
    QCOMPARE(AboutBox->findChild<QLabel*>("Label1")->text(), QString("Velmora"));
    QCOMPARE(AboutBox->findChild<QLabel*>("Label2")->text(), QString("1.0"));
}

void MainWindowTest::resizingKeepsTheListWidth()
{
    auto* panel = m_window->findChild<QFrame*>("Panel1");
    const int viewWidth = view()->width();
    m_window->resize(1400, 800);
    QTRY_VERIFY(view()->width() > viewWidth);
    QCOMPARE(panel->width(), 225);
}

void MainWindowTest::viewLayoutIsRemembered()
{
    select(6);
    QCOMPARE(view()->layoutMode(), velmora::PageView::Layout::Pages);
    m_window->findChild<QAction*>("fitToWindowAction")->trigger();
    QCOMPARE(view()->layoutMode(), velmora::PageView::Layout::WindowWidth);
    QVERIFY(!view()->toPlainText().isEmpty());

    TForm1 next(m_window->workFolder(), std::make_unique<RecordingOpener>());
    QCOMPARE(next.findChild<velmora::PageView*>("RichEdit1")->layoutMode(), velmora::PageView::Layout::WindowWidth);
    QVERIFY(next.findChild<QAction*>("fitToWindowAction")->isChecked());
    QVERIFY(!next.findChild<QAction*>("pageLayoutAction")->isChecked());
}

void MainWindowTest::findBarFollowsTheSelectionUntilEscape()
{
    auto* bar = m_window->findChild<velmora::FindBar*>("findBar");
    QVERIFY(bar->isHidden());
    select(6);
    QTest::keyClick(m_window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    auto* field = bar->findChild<QLineEdit*>("findField");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    field->insert(QString("договор"));  // as typed: the bar finds on every change
    const std::size_t hits = bar->hits().size();
    QVERIFY(hits > 1);
    QCOMPARE(view()->searchHits().size(), hits);
    const int first = bar->currentHit();
    QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(bar->currentHit(), (first + 1) % int(hits));

    // Another template: the bar stays and finds in it.
    select(0);
    QVERIFY(bar->isVisible());
    QCOMPARE(view()->searchHits().size(), bar->hits().size());
    QVERIFY(bar->hits().size() != hits);

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(bar->isHidden());
    QVERIFY(view()->searchHits().empty());
    QVERIFY(m_errors.isEmpty());
}

// The standard error box's texts, without a window.
class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void errorBoxText_data();
    void errorBoxText();
    void applicationTitle_data();
    void applicationTitle();
};

void ErrorBoxTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("path") << "Cannot create file /x/r.rtf" << "Cannot create file /x/r.rtf.";
    QTest::newRow("already a full stop") << "Done." << "Done.";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("ends before the stop") << "Failed (1)" << "Failed (1)";
    QTest::newRow("Cyrillic") << "Ошибка" << "Ошибка.";
}

void ErrorBoxTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(velmora::ErrorBoxText(message.toUtf8().toStdString()), shown);
}

void ErrorBoxTest::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("linux") << "/usr/bin/velmora" << "velmora";
    QTest::newRow("windows") << "C:/Program Files/Velmora/VELMORA.EXE" << "Velmora";
    QTest::newRow("two stops") << "/opt/Vel.mora.bin" << "Vel";
}

void ErrorBoxTest::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(velmora::ApplicationTitle(path), title);
}

// The documents folder the work folder is made in, on a desktop that may lack it.
class DocumentsFolderTest : public QObject {
    Q_OBJECT

private slots:
    void missingFolderIsCreatedSoTheWorkFolderCanBe();
    void existingFolderKeepsItsFiles();
    void noHomeFolderMeansNoWorkFolder();
};

void DocumentsFolderTest::missingFolderIsCreatedSoTheWorkFolderCanBe()
{
    TempFolder temp;
    const std::filesystem::path missing = temp.path() / "home" / u8"Документы";
    const QString location = QString::fromStdString(missing.string());

    const std::filesystem::path documents = velmora::UserDocumentsFolder(location);

    QCOMPARE(documents, missing);
    QVERIFY(std::filesystem::is_directory(missing));
    const velmora::WorkFolder folder(velmora::DefaultWorkFolderPath(documents));
    velmora::PrepareWorkFolder(folder);
    QVERIFY(std::filesystem::is_directory(folder.WorkFolderPath()));
}

void DocumentsFolderTest::existingFolderKeepsItsFiles()
{
    TempFolder temp;
    writeFile(temp.path() / "letter.odt", "the user's letter");
    velmora::UserDocumentsFolder(QString::fromStdString(temp.path().string()));
    QCOMPARE(QString::fromStdString(readFile(temp.path() / "letter.odt")), QStringLiteral("the user's letter"));
}

// Without HOME, Qt names "//Documents"; the library then says there is no home folder.
void DocumentsFolderTest::noHomeFolderMeansNoWorkFolder()
{
#ifdef Q_OS_WIN
    QSKIP("the work folder does not depend on a home folder here");
#else
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    const QString location = velmora::DocumentsLocation();
    qputenv("HOME", home);
    QVERIFY(location.isEmpty());
    const velmora::WorkFolder folder(velmora::DefaultWorkFolderPath(velmora::UserDocumentsFolder(location)));
    QVERIFY(folder.WorkFolderPath().empty());
    QVERIFY_THROWS_EXCEPTION(velmora::LibraryError, velmora::RequireWorkFolder(folder));
#endif
}

// The pictures rendered from SVG at build time: each at its size and twice that, none blank.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void everyPictureHasItsHiDpiTwin();
};

namespace {

// Visible pixels of more than one colour: a failed rendering gives none, or one flat box.
bool showsSomething(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y); qAlpha(pixel) > 0)
                colours.insert(pixel);
    return colours.size() > 1;
}

}  // namespace

void PicturesTest::picture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("extent");
    QTest::newRow("list page") << "document" << 16;
    QTest::newRow("list page, selected") << "document_selected" << 16;
    QTest::newRow("Send to Word") << "send_to_word" << 32;
    QTest::newRow("About") << "about" << 32;
    QTest::newRow("window") << "velmora" << 32;
}

void PicturesTest::picture()
{
    QFETCH(QString, name);
    QFETCH(int, extent);
    for (const auto& [suffix, size] : {std::pair{QStringLiteral(".png"), extent}, {QStringLiteral("@2x.png"), 2 * extent}}) {
        const QImage image(QStringLiteral(":/icons/") + name + suffix);
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY2(showsSomething(image), qPrintable(name + suffix));
    }
}

void PicturesTest::everyPictureHasItsHiDpiTwin()
{
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.png")});
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) {
        if (file.endsWith(QStringLiteral("@2x.png")))
            continue;
        const QImage single(QStringLiteral(":/icons/") + file);
        QString twin = file;
        twin.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
        QVERIFY2(files.contains(twin), qPrintable(file));
        QCOMPARE(QImage(QStringLiteral(":/icons/") + twin).size(), single.size() * 2);
    }
}

int main(int argc, char** argv)
{
    velmora::VelmoraApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);  // settings stay out of the user's
    PicturesTest pictures;
    ErrorBoxTest errorBox;
    DocumentsFolderTest documents;
    MainWindowTest window;
    return QTest::qExec(&pictures, argc, argv) | QTest::qExec(&errorBox, argc, argv) | QTest::qExec(&documents, argc, argv) |
           QTest::qExec(&window, argc, argv);
}

#include "main_window_test.moc"
