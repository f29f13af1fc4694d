#include "main_window.h"

#include "about.h"
#include "document_fields.h"
#include "document_view.h"
#include "employer_dialog.h"
#include "employer_profiles.h"
#include "field_vocabulary.h"
#include "fill_dialog.h"
#include "fill_in.h"
#include "batch_fill_dialog.h"
#include "clear_button.h"
#include "status_report.h"
#include "template_list.h"
#include "text_search.h"
#include "reading_menus.h"
#include "page_view.h"
#include "template_index.h"
#include "ui_main_window.h"
#include "velmora_application.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include <exception>
#include <utility>

TForm1* Form1 = nullptr;

// The pictures are compiled into a static library, whose initializer the linker
// would drop unless something refers to it.
static void loadPictures()
{
    Q_INIT_RESOURCE(app);
}

namespace {

const char* const kGeometryKey = "window/geometry";
const char* const kSplitterKey = "window/splitter";
const char* const kPageKey = "view/page";
// How a Kazakh text's files are named beside the Russian document's.
constexpr std::string_view kKazakhSuffix = " (каз)";

QString utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const char* pageName(TForm1::Page page)
{
    switch (page) {
    case TForm1::Page::Kazakh:
        return "kazakh";
    case TForm1::Page::Guidance:
        return "guidance";
    case TForm1::Page::Document:
        break;
    }
    return "document";
}

TForm1::Page pageNamed(const QString& name)
{
    for (TForm1::Page page : {TForm1::Page::Kazakh, TForm1::Page::Guidance})
        if (name == QLatin1String(pageName(page)))
            return page;
    return TForm1::Page::Document;
}

const velmora::TCatalogEntry& entryAt(int position)
{
    return velmora::DocumentCatalog()[static_cast<std::size_t>(position)];
}

QString captionText(const velmora::TCatalogEntry& entry)
{
    return QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size()));
}

QString pathText(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return QDir::toNativeSeparators(
        QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size())));
}

// The caption a file of the document in that language is named after.
std::string fileCaption(std::string_view caption, velmora::DocumentLanguage language)
{
    std::string name(caption);
    if (language == velmora::DocumentLanguage::Kazakh)
        name += kKazakhSuffix;
    return name;
}

}  // namespace

TForm1::TForm1(velmora::WorkFolder workFolder, std::unique_ptr<velmora::IFileOpener> opener, QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::TForm1>())
    , m_workFolder(std::move(workFolder))
    , m_opener(std::move(opener))
{
    loadPictures();
    ui->setupUi(this);
    velmora::AddClearButton(ui->SearchEdit);
    hideOtherPages();
    m_list = new velmora::TemplateList(ui->TreeView1, ui->SearchEdit,
                                       {ui->NewFromTemplate1, ui->FillAndOpen1, ui->SendtoWord1}, this);
    nameToolBarButtons();
    m_status = new velmora::StatusReport(ui->StatusBar1, *m_opener);
    arrangeWindow();

    m_view = std::make_unique<velmora::DocumentView>(ui->RichEdit1);
    m_kazakhView = std::make_unique<velmora::DocumentView>(ui->RichEdit2);
    m_guidanceView = std::make_unique<velmora::DocumentView>(ui->RichEdit3);
    velmora::PrepareWorkFolder(m_workFolder);
    m_view->Clear();
    m_kazakhView->Clear();
    m_guidanceView->Clear();
    m_status->earlierFolder(m_workFolder);
    setUpReading();
    connectHandlers();

    ui->TreeView1->setFocus(Qt::OtherFocusReason);
}

void TForm1::hideOtherPages()
{
    // The Kazakh and guidance pages show once a template that has them is selected.
    m_chosenPage = pageNamed(QSettings().value(kPageKey).toString());
    m_arrangingPages = true;
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet2), false);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet3), false);
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
    m_arrangingPages = false;
}

void TForm1::arrangeWindow()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Widening the window widens the view; the panel keeps its width until dragged.
    ui->PanelSplitter->setStretchFactor(0, 0);
    ui->PanelSplitter->setStretchFactor(1, 1);
    ui->PanelSplitter->setSizes({ui->Panel1->minimumWidth(), width() - ui->Panel1->minimumWidth()});
    restoreLayout();
}

void TForm1::setUpReading()
{
    new velmora::ReadingMenus(
        this, ui->PageControl1,
        {velmora::ReadingPage{ui->TabSheet1, ui->RichEdit1, ui->findBar},
         velmora::ReadingPage{ui->TabSheet2, ui->RichEdit2, ui->findBar2},
         velmora::ReadingPage{ui->TabSheet3, ui->RichEdit3, ui->findBar3}},
        {ui->pageLayoutAction, ui->fitToWindowAction, ui->zoomInAction, ui->zoomOutAction, ui->zoomResetAction,
         ui->findAction, ui->findNextAction, ui->findPreviousAction, ui->printAction, ui->exportPdfAction},
        ui->StatusBar1, [this] { return shownCaption(); });
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::pageChanged);
    // From anywhere in the window, the list and the search field included.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { switchPage(step); });
    }
}

void TForm1::connectHandlers()
{
    const auto handle = [this](void (TForm1::*handler)()) {
        return [this, handler] { velmora::RunHandler([&] { (this->*handler)(); }); };
    };
    connect(ui->TreeView1, &QTreeWidget::itemSelectionChanged, this, handle(&TForm1::TreeView1Change));
    connect(ui->Find1, &QAction::triggered, this, handle(&TForm1::Find1Click));
    connect(ui->SendtoWord1, &QAction::triggered, this, handle(&TForm1::SendtoWord1Click));
    connect(ui->ToolButton5, &QAction::triggered, this, handle(&TForm1::ToolButton5Click));
    connect(ui->About1, &QAction::triggered, this, handle(&TForm1::About1Click));
    connect(ui->ToolButton7, &QAction::triggered, this, handle(&TForm1::ToolButton7Click));
    connect(ui->NewFromTemplate1, &QAction::triggered, this, handle(&TForm1::NewFromTemplate1Click));
    connect(ui->FillAndOpen1, &QAction::triggered, this, handle(&TForm1::FillAndOpen1Click));
    connect(ui->FillFromTable1, &QAction::triggered, this, handle(&TForm1::FillFromTable1Click));
    connect(ui->EmployerRequisites1, &QAction::triggered, this, handle(&TForm1::EmployerRequisites1Click));
    // A double click and Enter in the list do what the Word button does.
    connect(ui->TreeView1, &QTreeWidget::itemDoubleClicked, this, handle(&TForm1::ToolButton5Click));
    connect(m_list, &velmora::TemplateList::entryActivated, this, handle(&TForm1::ToolButton5Click));
    connect(m_list, &velmora::TemplateList::filtered, this, [this](const QString& note) {
        if (note.isEmpty())
            ui->StatusBar1->clearMessage();
        else
            ui->StatusBar1->showMessage(note);
        highlightHits();
    });
    m_prebuild.setSingleShot(true);
    m_prebuild.setInterval(150);
    connect(&m_prebuild, &QTimer::timeout, this, &TForm1::prebuildNeighbours);
}

TForm1::~TForm1() = default;

void TForm1::nameToolBarButtons()
{
    const QList<QAction*> actions = ui->ToolBar1->actions();
    const char* names[] = {"ToolButton4", "ToolButton5", "ToolButton6", "ToolButton7"};
    for (qsizetype i = 0; i < actions.size() && i < 4; ++i) {
        QWidget* widget = ui->ToolBar1->widgetForAction(actions[i]);
        if (!widget)
            continue;
        widget->setObjectName(QString::fromLatin1(names[i]));
        if (auto* button = qobject_cast<QToolButton*>(widget)) {
            button->setAccessibleName(actions[i]->text());
            button->setFixedSize(39, 38);
            button->installEventFilter(this);  // the tool bar shows no hints
        }
    }
    ui->ToolBar1->setStyleSheet(QStringLiteral("QToolBar::separator { width: 8px; }"));
}

void TForm1::restoreLayout()
{
    const QSettings settings;
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    ui->PanelSplitter->restoreState(settings.value(kSplitterKey).toByteArray());
}

void TForm1::saveLayout() const
{
    // Written only when changed: a program closed after its uninstaller ran must not
    // bring its settings back.
    QSettings settings;
    const auto keep = [&settings](const QString& key, const QByteArray& value) {
        if (settings.value(key).toByteArray() != value)
            settings.setValue(key, value);
    };
    keep(kGeometryKey, saveGeometry());
    keep(kSplitterKey, ui->PanelSplitter->saveState());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    saveLayout();
    QMainWindow::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The tool bar shows no hints.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::highlightHits()
{
    // An open find bar marks its own hits.
    if (ui->findBar->isVisible())
        return;
    // The page shown carries the search's marks: the Kazakh text a Kazakh query's,
    // the guidance those of the words found there.
    velmora::PageView* shown = shownPage() == Page::Kazakh     ? ui->RichEdit2
                               : shownPage() == Page::Guidance ? ui->RichEdit3
                                                               : ui->RichEdit1;
    std::vector<velmora::TextRange> hits;
    const QString query = ui->SearchEdit->text();
    const velmora::search::TemplateIndex* index = m_list->builtIndex();
    if (index && selectedPosition() && !query.trimmed().isEmpty()) {
        // Stop words («по», «и») are no hits: the index never marks them.
        const velmora::search::SearchQuery prepared = index->Prepare(query.toStdU16String());
        hits = velmora::HitsInBlocks(shown->pagedDocument(), [&](const QString& text) {
            std::vector<velmora::TextRange> found;
            for (const velmora::search::TextRange& range : index->HitsIn(text.toStdU16String(), prepared))
                found.push_back({static_cast<int>(range.begin), static_cast<int>(range.length)});
            return found;
        });
    }
    for (velmora::PageView* view : {ui->RichEdit1, ui->RichEdit2, ui->RichEdit3})
        if (view != shown)
            view->setSearchHits({}, -1);
    shown->setSearchHits(hits, hits.empty() ? -1 : 0);
}

std::optional<int> TForm1::selectedPosition() const
{
    return m_list->selectedPosition();
}

void TForm1::TreeView1Change()
{
    // A change that leaves nothing selected carries no position.
    const auto position = selectedPosition();
    if (!position)
        return;
    // Every page follows the selection even when one of them fails; the first
    // failure is reported once.
    std::exception_ptr failure;
    try {
        velmora::ShowDocumentAt(*position, *m_view, m_workFolder);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        showOtherPagesAt(*position);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    highlightHits();
    m_prebuild.start();
    if (failure)
        std::rethrow_exception(failure);
}

void TForm1::prebuildNeighbours()
{
    // The shown document's own layout goes first.
    if (ui->RichEdit1->isLayingOut()) {
        m_prebuild.start();
        return;
    }
    std::vector<std::span<const std::byte>> wanted;
    for (const int position : m_list->neighbourPositions())
        if (const auto document = velmora::StoredDocumentAt(position))
            wanted.push_back(*document);
    m_view->KeepPrebuilt(wanted);
    for (const std::span<const std::byte> document : wanted)
        if (!m_view->IsPrebuilt(document)) {
            m_view->Prebuild(document);
            m_prebuild.start();  // the next one at the next idle moment
            return;
        }
}

void TForm1::showOtherPagesAt(int position)
{
    const bool kazakh = velmora::HasKazakhText(position);
    const bool guidance = velmora::GuidanceAt(position).has_value();
    // Only the page shown is built now: building all three would double what a
    // selection costs. The others are built when first shown.
    m_kazakhPending = position;
    m_guidancePending = position;
    m_arrangingPages = true;
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet2), kazakh);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet3), guidance);
    showChosenPage();
    m_arrangingPages = false;
    loadShownPage();
}

void TForm1::loadShownPage()
{
    if (shownPage() == Page::Guidance && m_guidancePending) {
        const auto guidance = velmora::GuidanceAt(*std::exchange(m_guidancePending, std::nullopt));
        if (guidance)
            m_guidanceView->LoadRichText(std::string_view(reinterpret_cast<const char*>(guidance->data()), guidance->size()));
        else
            m_guidanceView->Clear();
    } else if (shownPage() == Page::Kazakh && m_kazakhPending) {
        try {
            velmora::ShowKazakhDocumentAt(*std::exchange(m_kazakhPending, std::nullopt), *m_kazakhView, m_workFolder);
        } catch (...) {
            // Never the last template's Kazakh text under this one's name.
            m_kazakhView->Clear();
            throw;
        }
    }
}

QWidget* TForm1::pageWidget(Page page) const
{
    switch (page) {
    case Page::Kazakh:
        return ui->TabSheet2;
    case Page::Guidance:
        return ui->TabSheet3;
    case Page::Document:
        break;
    }
    return ui->TabSheet1;
}

void TForm1::showChosenPage()
{
    QWidget* chosen = pageWidget(m_chosenPage);
    const bool available = ui->PageControl1->isTabVisible(ui->PageControl1->indexOf(chosen));
    const bool arranging = std::exchange(m_arrangingPages, true);
    ui->PageControl1->setCurrentWidget(available ? chosen : ui->TabSheet1);
    m_arrangingPages = arranging;
}

TForm1::Page TForm1::shownPage() const
{
    QWidget* shown = ui->PageControl1->currentWidget();
    return shown == ui->TabSheet2 ? Page::Kazakh : shown == ui->TabSheet3 ? Page::Guidance : Page::Document;
}

void TForm1::pageChanged()
{
    // Hiding a page moves Qt's tab widget to another page: that is no choice of the user's.
    if (m_arrangingPages)
        return;
    m_chosenPage = shownPage();
    QSettings().setValue(kPageKey, QString::fromLatin1(pageName(m_chosenPage)));
    velmora::RunHandler([this] {
        loadShownPage();
        highlightHits();
    });
}

void TForm1::switchPage(int step)
{
    const int count = ui->PageControl1->count();
    for (int index = ui->PageControl1->currentIndex(), tried = 1; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (ui->PageControl1->isTabVisible(index)) {
            ui->PageControl1->setCurrentIndex(index);
            return;
        }
    }
}

velmora::DocumentLanguage TForm1::shownLanguage() const
{
    return shownPage() == Page::Kazakh ? velmora::DocumentLanguage::Kazakh : velmora::DocumentLanguage::Russian;
}

QString TForm1::shownCaption() const
{
    const auto position = selectedPosition();
    if (!position)
        return {};
    const QString caption = captionText(entryAt(*position));
    switch (shownPage()) {
    case Page::Kazakh:
        return caption + utf8Text(kKazakhSuffix);
    case Page::Guidance:
        return tr("%1 (guidance)").arg(caption);
    case Page::Document:
        break;
    }
    return caption;
}

void TForm1::Find1Click()
{
    velmora::DeleteScratchFiles(m_workFolder);
    close();
}

void TForm1::SendtoWord1Click()
{
    const auto position = selectedPosition();
    if (!position || *position < 0 || *position >= velmora::kDocumentCount)
        return;
    const std::string_view caption = entryAt(*position).caption;
    // The library says what it did: only it knows whether the file there was the user's.
    const velmora::SendOutcome sent = velmora::SendCurrentToWord(m_workFolder, caption, *m_opener, shownLanguage());
    switch (sent.kind) {
    case velmora::SendOutcome::Kind::Nothing:
        break;
    case velmora::SendOutcome::Kind::WroteFreshCopy:
        m_status->openedNew(sent.file);
        break;
    case velmora::SendOutcome::Kind::OpenedUsersCopy:
    case velmora::SendOutcome::Kind::OpenedEarlierCopy: {
        const QDateTime saved = QFileInfo(pathText(sent.file)).lastModified();
        m_status->opened(sent.file, tr("Opened your copy from %1; a fresh form: File → New Document from Template")
                                    .arg(saved.date().toString(QStringLiteral("dd.MM.yyyy"))));
        break;
    }
    }
}

void TForm1::ToolButton5Click()
{
    SendtoWord1Click();
}

void TForm1::NewFromTemplate1Click()
{
    const auto position = selectedPosition();
    if (!position)
        return;
    const velmora::DocumentLanguage language = shownLanguage();
    const std::string caption = fileCaption(entryAt(*position).caption, language);
    const auto written = velmora::SaveAndOpenNewDocument(
        this, storedDocumentAt(*position, language),
        {caption, ui->NewFromTemplate1->text().remove(QLatin1Char('&')).remove(QStringLiteral("…")), {}},
        m_workFolder.WorkFolderPath(), *m_opener, m_savePathPrompt);
    if (written)
        m_status->openedNew(*written);
}

void TForm1::FillAndOpen1Click()
{
    const auto position = selectedPosition();
    if (!position)
        return;
    // On the Kazakh page the Kazakh text; the bilingual choice is the fill-in form's.
    const auto result = velmora::FillInAndOpen(this, *position, shownLanguage(), m_workFolder.WorkFolderPath(),
                                               *m_opener, m_savePathPrompt);
    if (!result.hasFields) {
        m_status->say(tr("This template has no fields to fill in."));
        return;
    }
    if (!result.written.empty())
        m_status->openedNew(result.written.front());
}

void TForm1::FillFromTable1Click()
{
    const auto position = selectedPosition();
    if (!position)
        return;
    QSettings settings;
    const auto employers = velmora::EmployerProfiles::Load(settings);
    // The text on the page shown: the Kazakh one from the «Казахский» page.
    const velmora::DocumentLanguage language =
        velmora::HasKazakhText(*position) ? shownLanguage() : velmora::DocumentLanguage::Russian;
    velmora::BatchFillDialog dialog(*position, language, employers.CurrentValues(),
                                    pathText(m_workFolder.WorkFolderPath()), this);
    dialog.exec();
}

void TForm1::EmployerRequisites1Click()
{
    QSettings settings;
    velmora::EmployerDialog dialog(settings, this);
    dialog.exec();
}

std::span<const std::byte> TForm1::storedDocumentAt(int position, velmora::DocumentLanguage language) const
{
    return velmora::RequireStoredDocumentAt(position, language);
}

void TForm1::showAboutBox()
{
    if (AboutBox)
        AboutBox->exec();
}

void TForm1::About1Click()
{
    showAboutBox();
}

void TForm1::ToolButton7Click()
{
    showAboutBox();
}
