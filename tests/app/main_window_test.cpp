#include "about.h"
#include "documents_folder.h"
#include "main_window.h"
#include "find_bar.h"
#include "page_view.h"
#include "recording.h"
#include "run_test_objects.h"
#include "temp_folder.h"
#include "velmora_application.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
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
    void theGroupsEntriesWorkAsTheCataloguesDo();
    void aboutBoxIsModalEnterClosesEscapeDoesNot();
    void resizingKeepsTheListWidth();
    void viewLayoutIsRemembered();
    void findBarFollowsTheSelectionUntilEscape();
    void searchFiltersWithoutBreakingPositions_data();
    void searchFiltersWithoutBreakingPositions();
    void searchFieldKeys();
    void selectionSurvivesAFilterThatKeepsIt();
    void enterTakesTheBestMatchAlsoWhenTheSelectionIsKept_data();
    void enterTakesTheBestMatchAlsoWhenTheSelectionIsKept();
    void statusBarSaysHowTheQueryWasRead_data();
    void statusBarSaysHowTheQueryWasRead();
    void stopWordsAreNotMarked();
    void theShownPageCarriesTheSearchsMarks();
    void firstArrowKeyFromAFreshStartSelectsAnEnd_data();
    void firstArrowKeyFromAFreshStartSelectsAnEnd();
    void doubleClickAndEnterSendToWord();
    void contextMenuSelectsTheEntryAndOffersANewDocument();
    void statusBarSaysWhereTheFileIs();
    void newDocumentIsAFreshNamedCopy();
    void tooltipsAndSplitterAreRemembered();
    void zoomKeys();

private:
    QTreeWidget* list() const { return m_window->findChild<QTreeWidget*>("TreeView1"); }
    velmora::PageView* view() const { return m_window->findChild<velmora::PageView*>("RichEdit1"); }
    QLineEdit* searchField() const { return m_window->findChild<QLineEdit*>("SearchEdit"); }
    QString statusText() const { return m_window->findChild<QLabel*>("StatusText")->text(); }
    QStringList visibleCaptions() const;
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

// Types text key by key, as a user does; QTest::keyClicks knows only ASCII.
static void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QStringList MainWindowTest::visibleCaptions() const
{
    QStringList captions;
    for (int row = 0; row < list()->topLevelItemCount(); ++row)
        if (!list()->topLevelItem(row)->isHidden())
            captions.append(list()->topLevelItem(row)->text(0));
    return captions;
}

// The list row of the entry at `position`: the catalogue's rows, the group's heading,
// then the group's rows.
static int rowOf(int position)
{
    return position < velmora::kCatalogueCount ? position : position + 1;
}

void MainWindowTest::select(int position)
{
    QTreeWidgetItem* item = list()->topLevelItem(rowOf(position));
    list()->scrollToItem(item);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
}

void MainWindowTest::startsWithTheCatalogueFocusedAndAnEmptyView()
{
    const auto& folder = m_window->workFolder();
    QVERIFY(!std::filesystem::exists(folder.CurrentScratchPath()));
    QVERIFY(!std::filesystem::exists(folder.SecondScratchPath()));
    QCOMPARE(QString::fromStdString(readFile(folder.WorkFolderPath() / "notes.txt")), QString("kept"));

    // The catalogue's 41 entries, then the group "More templates" under its heading.
    const bool group = velmora::kMoreTemplateCount > 0;
    QCOMPARE(list()->topLevelItemCount(), velmora::kDocumentCount + (group ? 1 : 0));
    QCOMPARE(list()->topLevelItem(0)->text(0), QString("Акт_об_отказе_по_поводу_опоздания"));
    QCOMPARE(list()->topLevelItem(40)->text(0), QString("Трудовой_договор_с_мигрантом"));
    if (group) {
        const QTreeWidgetItem* heading = list()->topLevelItem(velmora::kCatalogueCount);
        QCOMPARE(heading->text(0), QString("More templates"));
        QVERIFY(!(heading->flags() & Qt::ItemIsSelectable));
        for (int position = velmora::kCatalogueCount; position < velmora::kDocumentCount; ++position)
            QCOMPARE(list()->topLevelItem(rowOf(position))->text(0),
                     QString::fromUtf8(velmora::DocumentCatalog()[position].caption.data()));
    }
    QVERIFY(list()->isHeaderHidden());
    QVERIFY(!list()->isSortingEnabled());
    QCOMPARE(QApplication::focusWidget(), list());
    QVERIFY(list()->selectedItems().isEmpty());
    QVERIFY(view()->document()->isEmpty());
    QVERIFY(view()->isReadOnly());
    QCOMPARE(m_window->windowTitle(), QString("Velmora в РК"));

    const auto* pages = m_window->findChild<QTabWidget*>("PageControl1");
    // The Kazakh and guidance pages wait for a template that has them.
    QVERIFY(pages->isTabVisible(0));
    QVERIFY(!pages->isTabVisible(1));
    QVERIFY(!pages->isTabVisible(2));
    QCOMPARE(pages->tabText(0), QString("Документ"));
    QCOMPARE(pages->tabText(1), QString("Казахский"));
    QCOMPARE(pages->tabText(2), QString("Guidance"));
    QVERIFY(m_window->findChild<velmora::PageView*>("RichEdit2")->document()->isEmpty());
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
    QVERIFY(readFile(scratch) == storedText("t_" + std::to_string(velmora::kDocumentCount)));
    // Up from the group's first entry passes over its heading to the catalogue's last.
    if (velmora::kMoreTemplateCount > 0) {
        select(velmora::kCatalogueCount);
        QTest::keyClick(list(), Qt::Key_Up);
        QVERIFY(readFile(scratch) == storedText("t_41"));
    }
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
    // The previous document must not stay under the newly selected entry: printed or
    // exported, it would go out as this one.
    QVERIFY(!shown.isEmpty());
    QVERIFY(view()->document()->isEmpty());
    QVERIFY(!m_window->findChild<QAction*>("exportPdfAction")->isEnabled());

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
    QVERIFY(readFile(m_opener->requests[0].file) == storedText("t_7"));
    QVERIFY(m_errors.isEmpty());
}

void MainWindowTest::theGroupsEntriesWorkAsTheCataloguesDo()
{
    const auto* pages = m_window->findChild<QTabWidget*>("PageControl1");
    const auto& folder = m_window->workFolder();
    for (int position = velmora::kCatalogueCount; position < velmora::kDocumentCount; ++position) {
        const std::string name = "t_" + std::to_string(position + 1);
        select(position);
        QVERIFY2(readFile(folder.CurrentScratchPath()) == storedText(name), name.c_str());
        // Every template of the group has its Kazakh text and its guidance.
        QVERIFY2(pages->isTabVisible(1) && pages->isTabVisible(2), name.c_str());
        m_window->findChild<QAction*>("SendtoWord1")->trigger();
        const std::string caption(velmora::DocumentCatalog()[position].caption);
        QCOMPARE(m_opener->requests.back().file, folder.WorkFolderPath() / velmora::testing::u8path(caption + ".rtf"));
    }
    QCOMPARE(m_opener->requests.size(), size_t(velmora::kMoreTemplateCount));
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

void MainWindowTest::searchFiltersWithoutBreakingPositions_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("position");
    QTest::newRow("word beginning, synonym of the caption") << "иностран" << "Трудовой_договор_с_мигрантом" << 40;
    QTest::newRow("stem") << "увольнение" << "Приказ_об_увольнении" << 23;
    QTest::newRow("ё as е, two words") << "расчёт компенсации" << "Акт_о_расчете_компенсации_за_исп_лич_имущ" << 32;
    QTest::newRow("caption before text") << "директор" << "Трудовой_договор_с_директором_компании" << 7;
    QTest::newRow("the group's entry first") << "дисциплинарное взыскание"
                                             << "Приказ_о_наложении_дисциплинарного_взыскания" << 41;
    QTest::newRow("the group's business trip") << "командировка" << "Приказ_о_направлении_работника_в_командировку" << 43;
}

void MainWindowTest::searchFiltersWithoutBreakingPositions()
{
    QFETCH(QString, query);
    QFETCH(QString, first);
    QFETCH(int, position);
    searchField()->setFocus();
    typeText(searchField(), query);
    const QStringList shown = visibleCaptions();
    QVERIFY(!shown.isEmpty() && shown.size() < velmora::kDocumentCount);
    QVERIFY(!shown.contains("More templates"));  // found entries make one list
    QCOMPARE(shown.first(), first);
    QVERIFY(!list()->topLevelItem(0)->text(1).isEmpty());  // the hit count

    // Down enters the list on the first result: its own document, not row 0's.
    QTest::keyClick(searchField(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), list());
    const auto& folder = m_window->workFolder();
    QVERIFY(readFile(folder.CurrentScratchPath()) == storedText("t_" + std::to_string(position + 1)));
    QVERIFY(!view()->searchHits().empty());

    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QCOMPARE(m_opener->requests.size(), size_t(1));
    QCOMPARE(QString::fromStdString(m_opener->requests[0].file.filename().string()), first + ".rtf");
    QVERIFY(m_errors.isEmpty());
}

void MainWindowTest::searchFieldKeys()
{
    const qsizetype rows = visibleCaptions().size();
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), searchField());
    typeText(searchField(), "фотосинтез");
    QVERIFY(visibleCaptions().isEmpty());
    QTest::keyClick(searchField(), Qt::Key_Down);  // nothing to enter
    QVERIFY(list()->selectedItems().isEmpty());
    // The clear button shows while there is text, and empties the field.
    auto* clear = searchField()->findChild<QAction*>("clearAction");
    QVERIFY(clear && clear->isVisible());
    clear->trigger();
    QVERIFY(searchField()->text().isEmpty());
    QVERIFY(!clear->isVisible());
    QCOMPARE(visibleCaptions().size(), rows);
    typeText(searchField(), "фотосинтез");

    searchField()->setFocus();
    QTest::keyClick(searchField(), Qt::Key_Escape);
    QVERIFY(searchField()->text().isEmpty());
    const QStringList all = visibleCaptions();
    QCOMPARE(all.size(), velmora::kDocumentCount + (velmora::kMoreTemplateCount > 0 ? 1 : 0));
    for (int position = 0; position < velmora::kDocumentCount; ++position)
        QCOMPARE(all[rowOf(position)], QString::fromUtf8(velmora::DocumentCatalog()[position].caption.data()));
    QVERIFY(list()->topLevelItem(0)->text(1).isEmpty());

    QTest::keyClick(list(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), searchField());
}

void MainWindowTest::selectionSurvivesAFilterThatKeepsIt()
{
    select(22);  // Приказ_о_расторжении_трудового_договора
    searchField()->setFocus();
    typeText(searchField(), "увольнение");
    QList<QTreeWidgetItem*> selected = list()->selectedItems();
    QCOMPARE(selected.size(), 1);
    QVERIFY(list()->indexOfTopLevelItem(selected.first()) != 22);  // moved up among the found
    QCOMPARE(selected.first()->text(0), QString("Приказ_о_расторжении_трудового_договора"));
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QCOMPARE(m_opener->requests.back().file, m_window->workFolder().HandOffPath("Приказ_о_расторжении_трудового_договора"));

    // A filter that drops it leaves nothing selected, so nothing is sent.
    searchField()->clear();
    typeText(searchField(), "огнетушитель");
    QVERIFY(!visibleCaptions().contains("Приказ_о_расторжении_трудового_договора"));
    QVERIFY(list()->selectedItems().isEmpty());
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QCOMPARE(m_opener->requests.size(), size_t(1));
}

void MainWindowTest::enterTakesTheBestMatchAlsoWhenTheSelectionIsKept_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Down") << int(Qt::Key_Down);
}

void MainWindowTest::enterTakesTheBestMatchAlsoWhenTheSelectionIsKept()
{
    QFETCH(int, key);
    select(40);  // Трудовой_договор_с_мигрантом, last in the list
    searchField()->setFocus();
    typeText(searchField(), "правила по безопасности");
    const QStringList shown = visibleCaptions();
    QCOMPARE(shown.first(), QString("Правила_по_безопасности_и_охране_труда"));
    // The new query shows its best matches, not the entry kept further down.
    QCOMPARE(list()->verticalScrollBar()->value(), 0);

    QTest::keyClick(searchField(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), list());
    QCOMPARE(list()->selectedItems().size(), 1);
    QCOMPARE(list()->selectedItems().first()->text(0), shown.first());
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(m_opener->requests.size(), size_t(1));
    QCOMPARE(QString::fromStdString(m_opener->requests[0].file.filename().string()), shown.first() + ".rtf");
    QVERIFY(m_errors.isEmpty());
}

void MainWindowTest::statusBarSaysHowTheQueryWasRead_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("note");
    QTest::newRow("wrong layout") << "uhfabr jngecrjd" << "График_отпусков" << "Showing results for: график отпусков";
    QTest::newRow("typo") << "штатное рассписание " << "Штатное_расписание" << "Showing results for: штатное расписание";
    QTest::newRow("a word no template has")
        << "уволить за фотосинтез" << "" << "Showing templates where not every word was found";
    QTest::newRow("only near by text") << "вахта" << "" << "No template fits; the nearest by their text:";
    QTest::newRow("nothing at all") << "фотосинтез" << "" << "Nothing found. Try other words, or a part of the template's name";
}

void MainWindowTest::statusBarSaysHowTheQueryWasRead()
{
    QFETCH(QString, query);
    QFETCH(QString, first);
    QFETCH(QString, note);
    searchField()->setFocus();
    typeText(searchField(), query);
    if (!first.isEmpty())
        QCOMPARE(visibleCaptions().value(0), first);
    QCOMPARE(m_window->statusBar()->currentMessage(), note);
    searchField()->clear();
    QVERIFY(m_window->statusBar()->currentMessage().isEmpty());
}

void MainWindowTest::theShownPageCarriesTheSearchsMarks()
{
    searchField()->setFocus();
    typeText(searchField(), "еңбек шарты ");
    QTest::keyClick(searchField(), Qt::Key_Down);
    const auto position = list()->selectedItems().value(0)->data(0, Qt::UserRole).toInt();
    if (!velmora::HasKazakhText(position))
        QSKIP("the best match has no Kazakh text yet");
    auto* kazakh = m_window->findChild<velmora::PageView*>("RichEdit2");
    auto* tabs = m_window->findChild<QTabWidget*>("PageControl1");
    tabs->setCurrentWidget(m_window->findChild<QWidget*>("TabSheet2"));
    QVERIFY(!kazakh->searchHits().empty());
    QVERIFY(view()->searchHits().empty());
    tabs->setCurrentWidget(m_window->findChild<QWidget*>("TabSheet1"));
    QVERIFY(kazakh->searchHits().empty());
    QVERIFY(m_errors.isEmpty());
}

void MainWindowTest::stopWordsAreNotMarked()
{
    select(22);  // Приказ_о_расторжении_трудового_договора: «по соглашению сторон»
    searchField()->setFocus();
    typeText(searchField(), "по соглашению ");
    select(22);
    const QString text = view()->pagedDocument().sectionDocument(0)->toPlainText();
    QVERIFY(!view()->searchHits().empty());
    for (const velmora::TextRange& hit : view()->searchHits())
        QVERIFY2(text.mid(hit.begin, hit.length).toLower() != "по", qPrintable(text.mid(hit.begin, 20)));
}

void MainWindowTest::firstArrowKeyFromAFreshStartSelectsAnEnd_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("Down") << int(Qt::Key_Down) << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << velmora::kDocumentCount - 1;
    QTest::newRow("End") << int(Qt::Key_End) << velmora::kDocumentCount - 1;
}

void MainWindowTest::firstArrowKeyFromAFreshStartSelectsAnEnd()
{
    QFETCH(int, key);
    QFETCH(int, position);
    QCOMPARE(QApplication::focusWidget(), list());
    QTest::keyClick(list(), static_cast<Qt::Key>(key));
    const auto scratch = m_window->workFolder().CurrentScratchPath();
    QVERIFY(readFile(scratch) == storedText("t_" + std::to_string(position + 1)));
    // And on from there, one entry a key.
    QTest::keyClick(list(), position == 0 ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(readFile(scratch) == storedText("t_" + std::to_string(position == 0 ? 2 : position)));
}

void MainWindowTest::doubleClickAndEnterSendToWord()
{
    QTest::keyClick(list(), Qt::Key_Return);
    QVERIFY2(m_opener->requests.empty(), "nothing selected, nothing sent");
    QTreeWidgetItem* item = list()->topLevelItem(6);
    list()->scrollToItem(item);
    const QPoint at = list()->visualItemRect(item).center();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(m_opener->requests.size(), size_t(2));
    QCOMPARE(m_opener->requests[0].file, m_window->workFolder().HandOffPath("Трудовой_договор"));
    QCOMPARE(m_opener->requests[1].file, m_opener->requests[0].file);
}

void MainWindowTest::contextMenuSelectsTheEntryAndOffersANewDocument()
{
    QTreeWidgetItem* item = list()->topLevelItem(3);
    QStringList offered;
    QTimer::singleShot(0, this, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (QAction* action : popup->actions())
                if (!action->isSeparator())
                    offered << action->objectName();
            popup->close();
        }
    });
    const QPoint at = list()->visualItemRect(item).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list()->viewport(), &event);
    QVERIFY2(offered.contains("NewFromTemplate1") && offered.contains("SendtoWord1"), qPrintable(offered.join(',')));
    QVERIFY(readFile(m_window->workFolder().CurrentScratchPath()) == storedText("t_4"));
}

void MainWindowTest::statusBarSaysWhereTheFileIs()
{
    const auto& folder = m_window->workFolder();
    auto* openFolder = m_window->findChild<QPushButton*>("OpenFolderButton");
    QVERIFY(openFolder->isHidden());
    select(6);
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    // The folder may be shown by its everyday name («Documents › XELD», as on Windows,
    // where temporary folders are in the user's home); the button names it in full.
    QVERIFY2(statusText().contains("Трудовой_договор.rtf") && statusText().contains("XELD"), qPrintable(statusText()));
    QVERIFY(openFolder->isVisible());
    QCOMPARE(openFolder->toolTip(), QDir::toNativeSeparators(QString::fromStdU16String(folder.WorkFolderPath().u16string())));
    QTest::mouseClick(openFolder, Qt::LeftButton);
    QCOMPARE(m_opener->requests.back().file, folder.WorkFolderPath());

    // The second Send opens the user's copy as it is, and says so.
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QVERIFY2(statusText().contains(QDate::currentDate().toString("dd.MM.yyyy")) && statusText().contains("your copy"),
             qPrintable(statusText()));

    // An empty file left by a killed write holds nothing of the user's: a fresh copy
    // is written, and the status bar says so rather than "your copy".
    const auto target = folder.HandOffPath("Трудовой_договор");
    std::filesystem::resize_file(target, 0);
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QVERIFY(readFile(target) == storedText("t_7"));
    QVERIFY2(!statusText().contains("your copy") && statusText().contains("Трудовой_договор.rtf"), qPrintable(statusText()));
}

void MainWindowTest::newDocumentIsAFreshNamedCopy()
{
    const auto& folder = m_window->workFolder();
    QString proposed;
    velmora::SaveChoice answer;
    QStringList answers;  // taken first, one a prompt
    m_window->setSavePathPrompt([&](QWidget*, const QString& path, const QString&) {
        proposed = path;
        return answers.isEmpty() ? answer : velmora::SaveChoice(answers.takeFirst());
    });
    auto* action = m_window->findChild<QAction*>("NewFromTemplate1");
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    action->trigger();
    QVERIFY2(proposed.isEmpty(), "nothing selected, nothing proposed");

    select(6);
    action->trigger();  // cancelled
    const QString expectedName = "Трудовой договор " + QDate::currentDate().toString("dd.MM.yyyy") + ".rtf";
    // In the system's own characters and with Qt's separators: on Windows a narrow
    // string is the ANSI code page, which has no room for the Cyrillic name.
    // The user's documents, which hold the work folder, not the work folder itself.
    QCOMPARE(proposed,
             QString::fromStdU16String((folder.WorkFolderPath().parent_path() / expectedName.toStdU16String()).generic_u16string()));
    QVERIFY(m_opener->requests.empty());

    // A file of that name that the user did not confirm replacing (another running copy
    // made it after the dialog) is kept as it is.
    TempFolder elsewhere;
    const auto target = elsewhere.path() / velmora::testing::u8path("договор Иванова.rtf");
    writeFile(target, std::string(200000, 'x'));
    answer = velmora::SaveChoice(QString::fromStdU16String(target.u16string()));
    action->trigger();
    QCOMPARE(readFile(target), std::string(200000, 'x'));
    QCOMPARE(m_errors.size(), 1);
    m_errors.clear();
    QVERIFY(m_opener->requests.empty());

    // A file the user confirmed replacing is replaced whole, through a temporary file.
    answer = velmora::SaveChoice(QString::fromStdU16String(target.u16string()), true);
    action->trigger();
    QVERIFY(readFile(target) == storedText("t_7"));
    QCOMPARE(std::distance(std::filesystem::directory_iterator(elsewhere.path()), {}), 1);
    QCOMPARE(m_opener->requests.size(), size_t(1));
    QCOMPARE(m_opener->requests[0].file, target);
    QVERIFY(statusText().contains("договор Иванова.rtf"));
    // The next proposal is in the folder last used, and the template is untouched.
    action->trigger();
    QVERIFY2(proposed.startsWith(QString::fromStdU16String(elsewhere.path().generic_u16string())), qPrintable(proposed));
    QVERIFY(!std::filesystem::exists(folder.HandOffPath("Трудовой_договор")));

    // A folder that cannot be written: an error, nothing opened.
    answer = velmora::SaveChoice(QString::fromStdString((elsewhere.path() / "missing" / "x.rtf").string()));
    action->trigger();
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].startsWith("Cannot create file "), qPrintable(m_errors[0]));
    QCOMPARE(m_opener->requests.size(), size_t(2));

    // The work folder's scratch files are the program's, deleted at Exit: refused with
    // a word why, and asked again.
    m_errors.clear();
    const auto kept = elsewhere.path() / "kept.rtf";
    answers = {QString::fromStdU16String(folder.CurrentScratchPath().u16string()),
               QString::fromStdU16String(folder.SecondScratchPath().u16string())};
    answer = velmora::SaveChoice(QString::fromStdU16String(kept.u16string()));
    action->trigger();
    QCOMPARE(m_errors.size(), 2);
    QVERIFY2(m_errors[0].contains("scratch file"), qPrintable(m_errors[0]));
    QVERIFY(readFile(kept) == storedText("t_7"));
    // k.rtf, once the Kazakh page was shown, holds its text and never what was saved here.
    const auto kazakh = velmora::StoredDocumentAt(6, velmora::DocumentLanguage::Kazakh);
    if (std::filesystem::exists(folder.SecondScratchPath()))
        QVERIFY(kazakh && readFile(folder.SecondScratchPath())
                              == std::string(reinterpret_cast<const char*>(kazakh->data()), kazakh->size()));
}

void MainWindowTest::tooltipsAndSplitterAreRemembered()
{
    const QString tip = list()->topLevelItem(13)->toolTip(0);
    // Every template was checked against the Labour Code of 06.09.2026.
    QVERIFY2(tip.startsWith("Отказ_о_возобновлении,трудового,договора\n") && tip.contains("06.09.2026"), qPrintable(tip));
    QVERIFY(list()->topLevelItem(velmora::kCatalogueCount + 1)->toolTip(0).contains("06.09.2026"));
    // A search that brings an entry to the first row gives the row that entry's own tip.
    const QString firstKazakh = list()->topLevelItem(0)->toolTip(0).section(QLatin1Char('\n'), 1, 1);
    searchField()->setFocus();
    typeText(searchField(), "командировка");
    const QString found = list()->topLevelItem(0)->toolTip(0);
    QVERIFY2(found.startsWith("Приказ_о_направлении_работника_в_командировку\n") && found.contains("іссапар")
                 && !found.contains(firstKazakh),
             qPrintable(found));
    searchField()->clear();

    auto* splitter = m_window->findChild<QSplitter*>("PanelSplitter");
    splitter->setSizes({400, 500});
    m_window->close();
    TForm1 again(m_window->workFolder(), std::make_unique<RecordingOpener>());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.findChild<QFrame*>("Panel1")->width(), m_window->findChild<QFrame*>("Panel1")->width());
    QVERIFY(again.findChild<QFrame*>("Panel1")->width() > 300);
}

void MainWindowTest::zoomKeys()
{
    select(6);
    view()->setFocus();
    const qreal start = view()->zoom();
    QTest::keyClick(m_window.get(), Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(view()->zoom() > start);
    QTest::keyClick(m_window.get(), Qt::Key_Plus, Qt::ControlModifier);
    const qreal in = view()->zoom();
    QVERIFY(in > start);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(m_window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(view()->zoom() < in);
    QVERIFY(!view()->zoomFollowsWidth());
    QCOMPARE(m_window->findChild<QLabel*>("zoomLabel")->text(), QString("%1 %").arg(qRound(view()->zoom() * 100)));
    QTest::keyClick(m_window.get(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(view()->zoomFollowsWidth());
    QCOMPARE(view()->zoom(), start);
    QCOMPARE(m_window->findChild<QLabel*>("zoomLabel")->text(), QString("%1 %").arg(qRound(start * 100)));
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
    // A settings folder of this run's own: test runs side by side must not share one. A
    // file there on every system: Windows' registry would ignore the folder, and holds
    // nothing for an application without an organization.
    const QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    PicturesTest pictures;
    ErrorBoxTest errorBox;
    DocumentsFolderTest documents;
    MainWindowTest window;
    return velmora::testing::RunTestObjects({&pictures, &errorBox, &documents, &window}, argc, argv);
}

#include "main_window_test.moc"
