// The pages beside the list: the Russian document on «Документ», its Kazakh text on
// «Казахский» and its guidance on «Пояснения», and what the commands act on there.
#include "document_library.h"
#include "main_window.h"
#include "page_view.h"
#include "plain_text_sink.h"
#include "reading_menus.h"
#include "recording.h"
#include "temp_folder.h"
#include "velmora_application.h"

#include <QAction>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

#include <optional>

using velmora::testing::readFile;
using velmora::testing::RecordingOpener;
using velmora::testing::TempFolder;

namespace {

// Copies the raw RTF bytes into a string, so that they compare directly with what readFile
// returns. The length comes from the span, so a zero byte does not end the text early.
std::string bytesText(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The longest line of a document's text: a sentence no other document shares.
QString telltaleLine(std::span<const std::byte> rtf)
{
    // The comparison is strict, so the first of equally long lines wins. A text with no visible
    // line gives an empty string, which contains() finds in every text.
    QString longest;
    for (const QString& line : QString::fromStdString(velmora::rtf::DocumentText(bytesText(rtf))).split('\n'))
        if (line.trimmed().size() > longest.size())
            longest = line.trimmed();
    return longest;
}

// Walks the positions from 0 and returns the first that passes the given test. With no match it
// returns nullopt, and the tests then skip or leave out that part instead of failing.
std::optional<int> firstPosition(bool (*has)(int))
{
    for (int position = 0; position < velmora::kDocumentCount; ++position)
        if (has(position))
            return position;
    return std::nullopt;
}

bool hasKazakh(int position) { return velmora::HasKazakhText(position); }
bool lacksKazakh(int position) { return !velmora::HasKazakhText(position); }
bool hasGuidance(int position) { return velmora::GuidanceAt(position).has_value(); }

std::string captionAt(int position)
{
    // The cast does not check the range: position must be one that firstPosition returned.
    return std::string(velmora::DocumentCatalog()[static_cast<std::size_t>(position)].caption);
}

}  // namespace

// Drives a real main window. init builds a new one for each test, cleanup takes it down, and the
// tests reach its widgets by object name.
class PagesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachPageShowsItsOwnTextAndTheChosenPageStaysChosen();
    void pageKeysWorkFromTheListAndTheSearchField();
    void sendAndNewDocumentOnTheKazakhPageGiveTheKazakhText();
    void guidanceIsShownButNeverHandedOffOrPrinted();

private:
    // The names here and below must match the object names the window sets, since findChild gives
    // null for a name no child has.
    QTreeWidget* list() const { return m_window->findChild<QTreeWidget*>("TreeView1"); }
    QTabWidget* pages() const { return m_window->findChild<QTabWidget*>("PageControl1"); }
    QString pageText(const char* name) const
    {
        return m_window->findChild<velmora::PageView*>(name)->document()->toPlainText();
    }
    QWidget* page(const char* name) const { return m_window->findChild<QWidget*>(name); }
    // A page that is not offered stays in the tab widget with its tab hidden, so its index is
    // still found and the tab's visibility answers the question.
    bool pageOffered(const char* name) const { return pages()->isTabVisible(pages()->indexOf(page(name))); }
    void select(int position);

    // Declared before the window, so that the folder outlives the window that keeps its work files
    // in it.
    std::unique_ptr<TempFolder> m_temp;
    std::unique_ptr<TForm1> m_window;
    // Not owned: the window holds the opener, so this pointer is good only until m_window is
    // reset.
    RecordingOpener* m_opener = nullptr;
    // Texts of the error boxes raised since init. The tests that use templates with extra pages
    // check at the end that it is still empty.
    QStringList m_errors;
};

void PagesTest::init()
{
    m_errors.clear();
    // The chosen page is remembered in the settings, so without this one test's choice would
    // decide which page the next test opens on.
    QSettings().clear();
    // Set before the window is built, so that an error raised during construction is recorded as
    // well.
    velmora::SetErrorBoxHook([this](const QString&, const QString& text) { m_errors.append(text); });
    m_temp = std::make_unique<TempFolder>();
    auto opener = std::make_unique<RecordingOpener>();
    // The pointer has to be taken here, because the next line moves the opener into the window.
    m_opener = opener.get();
    m_window = std::make_unique<TForm1>(velmora::WorkFolder(m_temp->path() / "XELD"), std::move(opener));
    m_window->show();
    m_window->activateWindow();
    // Keyboard focus works only in an active window, and the page key test depends on it.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// The window goes before the folder its files lie in. The hook captures this object, so it is
// taken off once no window is left to call it.
void PagesTest::cleanup()
{
    m_window.reset();
    m_temp.reset();
    velmora::SetErrorBoxHook({});
}

// Selects by a real mouse click, as a user would. The position serves as the top-level index,
// which fits the catalogue's own entries; those of the group after it are not at the top level.
// The item is scrolled into view first, because otherwise its rectangle may lie outside the
// viewport and the click would miss it.
void PagesTest::select(int position)
{
    QTreeWidgetItem* item = list()->topLevelItem(position);
    list()->scrollToItem(item);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
}

void PagesTest::eachPageShowsItsOwnTextAndTheChosenPageStaysChosen()
{
    const auto kazakh = firstPosition(hasKazakh);
    const auto russianOnly = firstPosition(lacksKazakh);
    if (!kazakh)
        QSKIP("no template has its Kazakh text yet");
    // Can be dereferenced because firstPosition has just found a Kazakh text here. Without a
    // language argument, as in the next line, the call gives the Russian text.
    const auto kazakhText = *velmora::StoredDocumentAt(*kazakh, velmora::DocumentLanguage::Kazakh);
    const auto russianText = *velmora::StoredDocumentAt(*kazakh);

    select(*kazakh);
    QVERIFY(pageOffered("TabSheet2"));
    // A Kazakh text being on offer does not open it: with nothing remembered, the Russian page
    // comes first.
    QCOMPARE(pages()->currentWidget(), page("TabSheet1"));
    QVERIFY(pageText("RichEdit1").contains(telltaleLine(russianText)));
    pages()->setCurrentWidget(page("TabSheet2"));  // built when first shown
    QVERIFY(pageText("RichEdit2").contains(telltaleLine(kazakhText)));
    // Shows that the second page holds the Kazakh text alone, not the Russian text with the Kazakh
    // added.
    QVERIFY(!pageText("RichEdit2").contains(telltaleLine(russianText)));
    // Each page from its own scratch file.
    QVERIFY(readFile(m_window->workFolder().CurrentScratchPath()) == bytesText(russianText));
    QVERIFY(readFile(m_window->workFolder().SecondScratchPath()) == bytesText(kazakhText));

    QCOMPARE(m_window->chosenPage(), TForm1::Page::Kazakh);
    if (russianOnly) {
        // A template without a Kazakh text shows its document, and the choice waits.
        select(*russianOnly);
        // The page shown and the page chosen part here: the Russian page is in front while
        // chosenPage still says Kazakh, which is why going back to the first template reopens the
        // Kazakh page.
        QVERIFY(!pageOffered("TabSheet2"));
        QCOMPARE(pages()->currentWidget(), page("TabSheet1"));
        QCOMPARE(m_window->chosenPage(), TForm1::Page::Kazakh);
        select(*kazakh);
        QCOMPARE(pages()->currentWidget(), page("TabSheet2"));
        QVERIFY(pageText("RichEdit2").contains(telltaleLine(kazakhText)));
    }
    // Remembered for the next run.
    TForm1 next(m_window->workFolder(), std::make_unique<RecordingOpener>());
    // The first window is still open, so the choice must have been stored when it was made and not
    // when the window closes.
    QCOMPARE(next.chosenPage(), TForm1::Page::Kazakh);
    QVERIFY(m_errors.isEmpty());
}

void PagesTest::pageKeysWorkFromTheListAndTheSearchField()
{
    const auto kazakh = firstPosition(hasKazakh);
    if (!kazakh)
        QSKIP("no template has its Kazakh text yet");
    select(*kazakh);
    // Counts the pages in one full round. With guidance there are three and three presses lead
    // back to the start; without it two are enough.
    const int offered = int(pageOffered("TabSheet1")) + int(pageOffered("TabSheet2")) + int(pageOffered("TabSheet3"));
    list()->setFocus();
    // The key goes to the list, not to the tab widget, so this passes only if the window turns
    // pages wherever the focus is.
    QTest::keyClick(list(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages()->currentWidget(), page("TabSheet2"));
    QCOMPARE(list()->selectedItems().first(), list()->topLevelItem(*kazakh));  // the list stays where it was
    auto* search = m_window->findChild<QWidget*>("SearchEdit");
    search->setFocus();
    QTest::keyClick(search, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages()->currentWidget(), page("TabSheet1"));
    // Round the offered pages and back to the first.
    for (int step = 0; step < offered; ++step)
        QTest::keyClick(list(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages()->currentWidget(), page("TabSheet1"));
    // The view commands follow the page shown.
    QTest::keyClick(list(), Qt::Key_PageDown, Qt::ControlModifier);
    auto* kazakhView = m_window->findChild<velmora::PageView*>("RichEdit2");
    auto* russianView = m_window->findChild<velmora::PageView*>("RichEdit1");
    // Taken from the Russian view but used for both checks below: the Kazakh view must end above
    // it and the Russian view must not move.
    const qreal before = russianView->zoom();
    m_window->findChild<QAction*>("zoomInAction")->trigger();
    QVERIFY(kazakhView->zoom() > before);
    QCOMPARE(russianView->zoom(), before);
    auto* menus = m_window->findChild<velmora::ReadingMenus*>();
    QCOMPARE(menus->currentView(), kazakhView);
}

void PagesTest::sendAndNewDocumentOnTheKazakhPageGiveTheKazakhText()
{
    const auto kazakh = firstPosition(hasKazakh);
    if (!kazakh)
        QSKIP("no template has its Kazakh text yet");
    const std::string kazakhText = bytesText(*velmora::StoredDocumentAt(*kazakh, velmora::DocumentLanguage::Kazakh));
    const std::string russianText = bytesText(*velmora::StoredDocumentAt(*kazakh));
    const auto& folder = m_window->workFolder();
    select(*kazakh);
    pages()->setCurrentWidget(page("TabSheet2"));
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    // The caption is UTF-8, and going through u8string makes the path read it so on every system,
    // where a plain string would follow the system's own encoding. Трудовой_договор, for example,
    // becomes "Трудовой_договор (каз).rtf".
    const auto handOff = folder.WorkFolderPath() / std::filesystem::path(std::u8string(
                             reinterpret_cast<const char8_t*>((captionAt(*kazakh) + " (каз).rtf").c_str())));
    QCOMPARE(m_opener->requests.size(), size_t(1));
    QCOMPARE(m_opener->requests[0].file, handOff);
    QVERIFY(readFile(handOff) == kazakhText);
    // The Russian copy's name must stay unused, since only the Kazakh page was sent.
    QVERIFY(!std::filesystem::exists(folder.HandOffPath(captionAt(*kazakh))));

    pages()->setCurrentWidget(page("TabSheet1"));
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QVERIFY(readFile(folder.HandOffPath(captionAt(*kazakh))) == russianText);
    // The two languages have separate file names, so sending the Russian text leaves the Kazakh
    // copy as it was.
    QVERIFY(readFile(handOff) == kazakhText);

    QString proposed;
    const QString saved = QString::fromStdString((m_temp->path() / "new.rtf").string());
    // Stands in for the save dialog, which would wait for a user. It notes the proposed path and
    // answers with a fixed one. It refers to locals, so it must not be called after this test
    // returns.
    m_window->setSavePathPrompt([&](QWidget*, const QString& path, const QString&) {
        proposed = path;
        return saved;
    });
    pages()->setCurrentWidget(page("TabSheet2"));
    m_window->findChild<QAction*>("NewFromTemplate1")->trigger();
    QVERIFY2(proposed.contains(QString::fromUtf8("(каз)")), qPrintable(proposed));
    QVERIFY(readFile(m_temp->path() / "new.rtf") == kazakhText);
    QVERIFY(m_errors.isEmpty());
}

void PagesTest::guidanceIsShownButNeverHandedOffOrPrinted()
{
    const auto position = firstPosition(hasGuidance);
    if (!position)
        QSKIP("no template has its guidance yet");
    const QString guidance = telltaleLine(*velmora::GuidanceAt(*position));
    // An empty line would be found in every text, and the checks below would then say nothing
    // about the guidance.
    QVERIFY(!guidance.isEmpty());
    select(*position);
    QVERIFY(pageOffered("TabSheet3"));
    pages()->setCurrentWidget(page("TabSheet3"));
    QVERIFY(pageText("RichEdit3").contains(guidance));
    QVERIFY(!pageText("RichEdit1").contains(guidance));
    QVERIFY(!pageText("RichEdit2").contains(guidance));

    // On the guidance page Send and New Document give the Russian document it explains.
    m_window->findChild<QAction*>("SendtoWord1")->trigger();
    QCOMPARE(m_opener->requests.size(), size_t(1));
    const std::string handedOff = readFile(m_opener->requests[0].file);
    QVERIFY(handedOff == bytesText(*velmora::StoredDocumentAt(*position)));
    // Searched as plain text, because RTF can write Cyrillic letters as escapes, and a search of
    // the raw bytes could then miss guidance that is there.
    QVERIFY(!QString::fromStdString(velmora::rtf::DocumentText(handedOff)).contains(guidance));
    const QString saved = QString::fromStdString((m_temp->path() / "new.rtf").string());
    m_window->setSavePathPrompt([&](QWidget*, const QString&, const QString&) { return saved; });
    m_window->findChild<QAction*>("NewFromTemplate1")->trigger();
    QVERIFY(!QString::fromStdString(velmora::rtf::DocumentText(readFile(m_temp->path() / "new.rtf"))).contains(guidance));

    // Printing the document prints the document's page only.
    pages()->setCurrentWidget(page("TabSheet1"));
    auto* menus = m_window->findChild<velmora::ReadingMenus*>();
    // Nothing is printed here. The check is on the view that the reading commands take as current
    // once the document's page is in front.
    QVERIFY(!menus->currentView()->document()->toPlainText().contains(guidance));
    QVERIFY(m_errors.isEmpty());
}

// The settings are sent to a temporary folder before the first window or QSettings object of the
// tests exists. The order matters, because init clears the default settings, which without these
// lines would be the ones in the user's own profile. The folder is declared before the test object
// and so outlives it.
int main(int argc, char** argv)
{
    velmora::VelmoraApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir settingsFolder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    PagesTest pages;
    return QTest::qExec(&pages, argc, argv);
}

#include "pages_test.moc"
