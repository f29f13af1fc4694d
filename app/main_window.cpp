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
#include "reading_menus.h"
#include "page_view.h"
#include "template_index.h"
#include "ui_main_window.h"
#include "velmora_application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <exception>
#include <map>
#include <utility>

TForm1* Form1 = nullptr;

// The pictures are compiled into a static library, whose initializer the linker
// would drop unless something refers to it.
static void loadPictures()
{
    Q_INIT_RESOURCE(app);
}

namespace {

constexpr int kPositionRole = Qt::UserRole;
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

// The list's pictures by index: 0 a document page, 1 the page with a blue mark; each
// at 16 pixels and at 32 for HiDPI screens.
QString listPicture(int index, int extent)
{
    const QString name = index == 1 ? QStringLiteral(":/icons/document_selected") : QStringLiteral(":/icons/document");
    return extent > 16 ? name + QStringLiteral("@2x.png") : name + QStringLiteral(".png");
}

// The caption a file of the document in that language is named after.
std::string fileCaption(std::string_view caption, velmora::DocumentLanguage language)
{
    std::string name(caption);
    if (language == velmora::DocumentLanguage::Kazakh)
        name += kKazakhSuffix;
    return name;
}

// The heading of the group "More templates": a row that cannot be selected, so the
// keyboard and the mouse pass over it, in bold with the list's own text colour.
QTreeWidgetItem* moreTemplatesHeading(const QString& text)
{
    auto* heading = new QTreeWidgetItem(QStringList{text, QString()});
    heading->setFlags(Qt::NoItemFlags);
    QFont font = heading->font(0);
    font.setBold(true);
    heading->setFont(0, font);
    heading->setForeground(0, QApplication::palette().brush(QPalette::Active, QPalette::Text));
    heading->setToolTip(0, text);
    return heading;
}

// Made once for each pair of pictures: making an icon decodes its PNGs, which
// cost a search keystroke more than the search itself.
QIcon entryIcon(const velmora::TCatalogEntry& entry)
{
    static std::map<std::pair<int, int>, QIcon> made;
    QIcon& icon = made[{entry.imageIndex, entry.selectedIndex}];
    if (icon.isNull()) {
        for (int extent : {16, 32}) {
            icon.addFile(listPicture(entry.imageIndex, extent), QSize(extent, extent), QIcon::Normal);
            icon.addFile(listPicture(entry.selectedIndex, extent), QSize(extent, extent), QIcon::Selected);
        }
    }
    return icon;
}

// The entry's tip: its caption, its Kazakh caption where it has one, and the date
// it was checked against the law.
QString entryToolTip(const velmora::TCatalogEntry& entry)
{
    const velmora::CalendarDate date = velmora::IsInMoreTemplates(entry.position) ? velmora::kMoreTemplatesCheckedOn
                                                                                  : velmora::kTemplatesCheckedOn;
    const QDate checked(date.year, date.month, date.day);
    const std::string_view kazakh = velmora::KazakhCaptionAt(entry.position);
    return captionText(entry) + QLatin1Char('\n') + (kazakh.empty() ? QString() : utf8Text(kazakh) + QLatin1Char('\n'))
        + QCoreApplication::translate("TForm1", "Checked against the law as of %1")
              .arg(checked.toString(QStringLiteral("dd.MM.yyyy")));
}

// Shows `entry` with its hit count in a row of the list, touching only what
// changes: a row that keeps its entry keeps its text, picture and tip.
void showEntryInRow(QTreeWidgetItem* item, const velmora::TCatalogEntry& entry, int hits)
{
    if (item->data(0, kPositionRole).toInt() != entry.position) {
        item->setText(0, captionText(entry));
        item->setIcon(0, entryIcon(entry));
        item->setData(0, kPositionRole, entry.position);
        item->setToolTip(0, entryToolTip(entry));
    }
    const QString count = hits > 0 ? QString::number(hits) : QString();
    if (item->text(1) != count)
        item->setText(1, count);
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
    // The Kazakh and guidance pages show once a template that has them is selected.
    m_chosenPage = pageNamed(QSettings().value(kPageKey).toString());
    m_arrangingPages = true;
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet2), false);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet3), false);
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
    m_arrangingPages = false;
    fillDocumentList();
    nameToolBarButtons();
    setUpStatusBar();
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

    m_view = std::make_unique<velmora::DocumentView>(ui->RichEdit1);
    m_kazakhView = std::make_unique<velmora::DocumentView>(ui->RichEdit2);
    m_guidanceView = std::make_unique<velmora::DocumentView>(ui->RichEdit3);
    velmora::PrepareWorkFolder(m_workFolder);
    m_view->Clear();
    m_kazakhView->Clear();
    m_guidanceView->Clear();
    reportEarlierFolder();
    new velmora::ReadingMenus(this, ui.get(), [this] { return shownCaption(); });
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::pageChanged);
    // From anywhere in the window, the list and the search field included.
    for (const auto& [keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { switchPage(step); });
    }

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
    // A double click does what the Word button does.
    connect(ui->TreeView1, &QTreeWidget::itemDoubleClicked, this, handle(&TForm1::ToolButton5Click));
    connect(ui->SearchEdit, &QLineEdit::textChanged, this,
            [this](const QString& query) { velmora::RunHandler([&] { filterList(query); }); });
    connect(ui->TreeView1, &QWidget::customContextMenuRequested, this, &TForm1::showListMenu);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::Key_F6)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            ui->SearchEdit->setFocus(Qt::ShortcutFocusReason);
            ui->SearchEdit->selectAll();
        });
    }
    ui->SearchEdit->installEventFilter(this);
    ui->TreeView1->installEventFilter(this);
    // The search's index is ready by the time anyone types.
    m_indexBuild = std::async(std::launch::async, &velmora::search::IndexShippedTemplates);

    m_prebuild.setSingleShot(true);
    m_prebuild.setInterval(150);
    connect(&m_prebuild, &QTimer::timeout, this, &TForm1::prebuildNeighbours);

    ui->TreeView1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

void TForm1::fillDocumentList()
{
    QList<QTreeWidgetItem*> items;
    for (const velmora::TCatalogEntry& entry : velmora::DocumentCatalog()) {
        if (entry.position == velmora::kCatalogueCount)
            items.append(m_moreHeading = moreTemplatesHeading(tr("More templates")));
        auto* item = new QTreeWidgetItem(QStringList{captionText(entry), QString()});
        item->setIcon(0, entryIcon(entry));
        item->setData(0, kPositionRole, entry.position);
        item->setToolTip(0, entryToolTip(entry));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        items.append(item);
    }
    ui->TreeView1->setColumnCount(2);
    ui->TreeView1->addTopLevelItems(items);
    // The caption fills the panel, shortened in the middle so that look-alike
    // captions keep their different ends; the search's hit count sits beside it.
    ui->TreeView1->setTextElideMode(Qt::ElideMiddle);
    ui->TreeView1->header()->setStretchLastSection(false);
    ui->TreeView1->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->TreeView1->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui->TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->TreeView1->setColumnHidden(1, true);
}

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

void TForm1::setUpStatusBar()
{
    m_statusText = new QLabel(ui->StatusBar1);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_statusText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_openFolderButton = new QPushButton(tr("Open Folder"), ui->StatusBar1);
    m_openFolderButton->setObjectName(QStringLiteral("OpenFolderButton"));
    m_openFolderButton->setFlat(true);
    m_openFolderButton->hide();
    ui->StatusBar1->addWidget(m_statusText, 1);
    ui->StatusBar1->addPermanentWidget(m_openFolderButton);
    connect(m_openFolderButton, &QPushButton::clicked, this, [this] {
        velmora::RunHandler([&] {
            if (!m_opener->OpenWithRegisteredApplication(m_statusFolder))
                throw velmora::LibraryError(velmora::ErrorKind::CannotOpenWithApplication,
                                            pathText(m_statusFolder).toStdString());
        });
    });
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
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == ui->SearchEdit) {
            if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
                enterList();
                return true;
            }
            if (key == Qt::Key_Escape && !ui->SearchEdit->text().isEmpty()) {
                ui->SearchEdit->clear();
                return true;
            }
        } else if (watched == ui->TreeView1 && handleListKey(key)) {
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip && watched != ui->TreeView1 && watched != ui->SearchEdit)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::handleListKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!selectedPosition())
            return false;
        velmora::RunHandler([&] { ToolButton5Click(); });
        return true;
    }
    // With nothing selected yet, Qt's current row is row 0 without a selection,
    // so its first Down would skip to row 1: the first key selects an end instead.
    if (!ui->TreeView1->selectedItems().isEmpty() || visibleRowCount() == 0)
        return false;
    if (key == Qt::Key_Down || key == Qt::Key_Home) {
        selectRow(0);
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_End) {
        selectRow(visibleRowCount() - 1);
        return true;
    }
    return false;
}

QTreeWidgetItem* TForm1::entryRow(int row) const
{
    if (row < 0 || row >= velmora::kDocumentCount)
        return nullptr;
    const bool pastHeading = m_moreHeading && row >= ui->TreeView1->indexOfTopLevelItem(m_moreHeading);
    return ui->TreeView1->topLevelItem(pastHeading ? row + 1 : row);
}

void TForm1::selectRow(int row)
{
    QTreeWidgetItem* item = entryRow(row);
    if (!item)
        return;
    ui->TreeView1->setCurrentItem(item);
    item->setSelected(true);
    ui->TreeView1->scrollToItem(item);
}

int TForm1::visibleRowCount() const
{
    int rows = 0;
    while (rows < velmora::kDocumentCount && !entryRow(rows)->isHidden())
        ++rows;
    return rows;
}

void TForm1::enterList()
{
    // Down or Enter in the search field takes the best match, also when the entry
    // selected before is still listed: Enter, Enter must send what is listed first.
    ui->TreeView1->setFocus(Qt::TabFocusReason);
    if (visibleRowCount() > 0)
        selectRow(0);
}

void TForm1::showListMenu(const QPoint& at)
{
    if (QTreeWidgetItem* item = ui->TreeView1->itemAt(at); item && item != m_moreHeading) {
        ui->TreeView1->setCurrentItem(item);
        item->setSelected(true);
    }
    if (!selectedPosition())
        return;
    QMenu menu(this);
    menu.addAction(ui->NewFromTemplate1);
    menu.addAction(ui->FillAndOpen1);
    menu.addAction(ui->SendtoWord1);
    menu.exec(ui->TreeView1->viewport()->mapToGlobal(at));
}

velmora::search::TemplateIndex& TForm1::searchIndex()
{
    // Built on a worker thread since the window was made; the first search waits
    // for what is left of it. A failed build is reported, and tried again next time.
    if (!m_index) {
        if (m_indexBuild.valid())
            m_index = m_indexBuild.get();
        else
            m_index = velmora::search::IndexShippedTemplates();
    }
    return *m_index;
}

QString TForm1::searchNote(const velmora::search::SearchResult& result) const
{
    QStringList parts;
    if (!result.readAs.empty())
        parts << tr("Showing results for: %1").arg(QString::fromStdString(result.readAs));
    switch (result.note) {
    case velmora::search::SearchNote::NotEveryWord:
        parts << tr("Showing templates where not every word was found");
        break;
    case velmora::search::SearchNote::NoGoodMatch:
        parts << tr("No template fits; the nearest by their text:");
        break;
    case velmora::search::SearchNote::NothingFound:
        parts << (result.suggestion.empty()
                      ? tr("Nothing found. Try other words, or a part of the template's name")
                      : tr("Nothing found. Did you mean «%1»?").arg(QString::fromStdString(result.suggestion)));
        break;
    case velmora::search::SearchNote::None:
        break;
    }
    return parts.join(QStringLiteral(" · "));
}

void TForm1::filterList(const QString& query)
{
    velmora::search::SearchResult result;
    velmora::search::SearchQuery prepared;
    if (!query.trimmed().isEmpty()) {
        prepared = searchIndex().Prepare(query.toStdU16String());
        if (!prepared.IsEmpty())
            result = searchIndex().Search(prepared);
    }
    std::vector<velmora::search::SearchHit>& found = result.hits;
    if (prepared.IsEmpty()) {
        for (const velmora::TCatalogEntry& entry : velmora::DocumentCatalog())
            found.push_back({entry.position, 0, 0, false, 0.0});
    }

    // The rows are relabelled in place: row r shows the r-th entry found, and
    // each row carries its entry's catalogue position, which is all that the
    // display cycle and Send to Word are given. Found entries make one list, so the
    // group's heading shows only while the whole list does.
    const std::optional<int> selected = selectedPosition();
    QTreeWidget* list = ui->TreeView1;
    {
        const QSignalBlocker blocker(list);
        list->clearSelection();
        if (m_moreHeading)
            m_moreHeading->setHidden(!prepared.IsEmpty());
        for (int row = 0; row < velmora::kDocumentCount; ++row) {
            QTreeWidgetItem* item = entryRow(row);
            const bool used = row < static_cast<int>(found.size());
            if (item->isHidden() == used)
                item->setHidden(!used);
            if (!used)
                continue;
            const velmora::search::SearchHit& hit = found[static_cast<std::size_t>(row)];
            showEntryInRow(item, entryAt(hit.position), hit.hits);
            if (selected && *selected == hit.position) {
                list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
                item->setSelected(true);
            }
        }
        if (list->selectedItems().isEmpty() && list->topLevelItemCount() > 0)
            list->setCurrentItem(nullptr);
    }
    // The hit counts' column shows only while a search is on.
    list->setColumnHidden(1, prepared.IsEmpty());
    if (const QString note = searchNote(result); !note.isEmpty())
        ui->StatusBar1->showMessage(note);
    else
        ui->StatusBar1->clearMessage();
    // A new query shows its best matches, also when the entry selected before is
    // among them further down.
    list->scrollToTop();
    highlightHits();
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
    if (m_index && selectedPosition() && !query.trimmed().isEmpty()) {
        const velmora::search::SearchQuery prepared = m_index->Prepare(query.toStdU16String());
        // Stop words («по», «и») are no hits: the index never marks them.
        const velmora::PagedDocument& paged = shown->pagedDocument();
        for (int section = 0; section < paged.sectionCount(); ++section) {
            const int base = paged.sectionBase(section);
            for (QTextBlock block = paged.sectionDocument(section)->begin(); block.isValid(); block = block.next())
                for (const velmora::search::TextRange& range : m_index->HitsIn(block.text().toStdU16String(), prepared))
                    hits.push_back({base + block.position() + static_cast<int>(range.begin),
                                    static_cast<int>(range.length)});
        }
    }
    for (velmora::PageView* view : {ui->RichEdit1, ui->RichEdit2, ui->RichEdit3})
        if (view != shown)
            view->setSearchHits({}, -1);
    shown->setSearchHits(hits, hits.empty() ? -1 : 0);
}

std::optional<int> TForm1::selectedPosition() const
{
    const QList<QTreeWidgetItem*> selected = ui->TreeView1->selectedItems();
    const QVariant position = selected.isEmpty() ? QVariant() : selected.first()->data(0, kPositionRole);
    if (!position.isValid())
        return std::nullopt;
    return position.toInt();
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
    QTreeWidget* list = ui->TreeView1;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    std::vector<std::span<const std::byte>> wanted;
    for (const bool below : {true, false}) {
        const auto step = [&](QTreeWidgetItem* item) { return below ? list->itemBelow(item) : list->itemAbove(item); };
        QTreeWidgetItem* next = step(selected.first());
        if (next && next == m_moreHeading)
            next = step(next);  // past the heading to the entry beyond it
        const QVariant position = next ? next->data(0, kPositionRole) : QVariant();
        if (!position.isValid())
            continue;
        if (const auto document = velmora::StoredDocumentAt(position.toInt()))
            wanted.push_back(*document);
    }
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
        reportOpenedNew(sent.file);
        break;
    case velmora::SendOutcome::Kind::OpenedUsersCopy:
    case velmora::SendOutcome::Kind::OpenedEarlierCopy: {
        const QDateTime saved = QFileInfo(pathText(sent.file)).lastModified();
        reportOpened(sent.file, tr("Opened your copy from %1; a fresh form: File → New Document from Template")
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
        reportOpenedNew(*written);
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
        m_statusText->setText(tr("This template has no fields to fill in."));
        m_openFolderButton->hide();
        return;
    }
    if (!result.written.empty())
        reportOpenedNew(result.written.front());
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

void TForm1::reportOpenedNew(const std::filesystem::path& file)
{
    reportOpened(file, tr("Opened %1 in %2").arg(pathText(file.filename()), folderForUser(file.parent_path())));
}

QString TForm1::folderForUser(const std::filesystem::path& folder) const
{
    // «Documents › XELD» reads better than /home/user/Documents/XELD; the full path is the tooltip.
    const QString path = QDir::cleanPath(pathText(folder));
    const QString documents = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString arrow = QStringLiteral(" › ");
    auto below = [&path](const QString& root) {
        return !root.isEmpty() && path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1) : QString();
    };
    if (path == documents)
        return QStandardPaths::displayName(QStandardPaths::DocumentsLocation);
    if (const QString rest = below(documents); !rest.isEmpty())
        return QStandardPaths::displayName(QStandardPaths::DocumentsLocation) + arrow
               + rest.split(QLatin1Char('/')).join(arrow);
    if (const QString rest = below(home); !rest.isEmpty())
        return tr("Home folder") + arrow + rest.split(QLatin1Char('/')).join(arrow);
    return QDir::toNativeSeparators(path);
}

void TForm1::reportEarlierFolder()
{
    // Documents went to one folder for every user before; they are still opened from
    // there, but new ones go to the user's own.
    std::error_code error;
    const std::filesystem::path& earlier = m_workFolder.EarlierFolderPath();
    if (earlier.empty() || !std::filesystem::is_directory(earlier, error))
        return;
    m_statusFolder = m_workFolder.WorkFolderPath();
    m_statusText->setText(tr("Documents now go to %1; your copies in %2 are still opened from there")
                              .arg(pathText(m_workFolder.WorkFolderPath()), pathText(earlier)));
    m_openFolderButton->show();
}

void TForm1::reportOpened(const std::filesystem::path& file, const QString& message)
{
    m_statusFolder = file.parent_path();
    m_statusText->setText(message);
    m_openFolderButton->setToolTip(QDir::toNativeSeparators(pathText(m_statusFolder)));
    m_openFolderButton->show();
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
