#include "template_list.h"

#include "document_library.h"
#include "template_index.h"
#include "velmora_application.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <map>
#include <utility>

namespace velmora {

namespace {

constexpr int kPositionRole = Qt::UserRole;

QString utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const TCatalogEntry& entryAt(int position)
{
    return DocumentCatalog()[static_cast<std::size_t>(position)];
}

QString captionText(const TCatalogEntry& entry)
{
    return utf8Text(entry.caption);
}

// The list's pictures by index: 0 a document page, 1 the page with a blue mark; each
// at 16 pixels and at 32 for HiDPI screens.
QString listPicture(int index, int extent)
{
    const QString name = index == 1 ? QStringLiteral(":/icons/document_selected") : QStringLiteral(":/icons/document");
    return extent > 16 ? name + QStringLiteral("@2x.png") : name + QStringLiteral(".png");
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
QIcon entryIcon(const TCatalogEntry& entry)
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
QString entryToolTip(const TCatalogEntry& entry)
{
    const CalendarDate date = IsInMoreTemplates(entry.position) ? kMoreTemplatesCheckedOn : kTemplatesCheckedOn;
    const QDate checked(date.year, date.month, date.day);
    const std::string_view kazakh = KazakhCaptionAt(entry.position);
    return captionText(entry) + QLatin1Char('\n') + (kazakh.empty() ? QString() : utf8Text(kazakh) + QLatin1Char('\n'))
        + QCoreApplication::translate("TForm1", "Checked against the law as of %1")
              .arg(checked.toString(QStringLiteral("dd.MM.yyyy")));
}

// Shows `entry` with its hit count in a row of the list, touching only what
// changes: a row that keeps its entry keeps its text, picture and tip.
void showEntryInRow(QTreeWidgetItem* item, const TCatalogEntry& entry, int hits)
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

TemplateList::TemplateList(QTreeWidget* list, QLineEdit* searchField, QList<QAction*> menuActions, QWidget* window)
    : QObject(window)
    , m_list(list)
    , m_searchField(searchField)
    , m_menuActions(std::move(menuActions))
{
    fill();
    connect(m_searchField, &QLineEdit::textChanged, this,
            [this](const QString& query) { RunHandler([&] { filter(query); }); });
    connect(m_list, &QWidget::customContextMenuRequested, this, &TemplateList::showMenu);
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::Key_F6)}) {
        auto* shortcut = new QShortcut(keys, window);
        connect(shortcut, &QShortcut::activated, this, [this] {
            m_searchField->setFocus(Qt::ShortcutFocusReason);
            m_searchField->selectAll();
        });
    }
    m_searchField->installEventFilter(this);
    m_list->installEventFilter(this);
    // The search's index is ready by the time anyone types.
    m_indexBuild = std::async(std::launch::async, &search::IndexShippedTemplates);
}

TemplateList::~TemplateList() = default;

bool TemplateList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == m_searchField) {
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterList();
            return true;
        }
        if (key == Qt::Key_Escape && !m_searchField->text().isEmpty()) {
            m_searchField->clear();
            return true;
        }
    } else if (watched == m_list && handleListKey(key)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TemplateList::fill()
{
    QList<QTreeWidgetItem*> items;
    for (const TCatalogEntry& entry : DocumentCatalog()) {
        if (entry.position == kCatalogueCount)
            items.append(m_moreHeading = moreTemplatesHeading(QCoreApplication::translate("TForm1", "More templates")));
        auto* item = new QTreeWidgetItem(QStringList{captionText(entry), QString()});
        item->setIcon(0, entryIcon(entry));
        item->setData(0, kPositionRole, entry.position);
        item->setToolTip(0, entryToolTip(entry));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        items.append(item);
    }
    m_list->setColumnCount(2);
    m_list->addTopLevelItems(items);
    // The caption fills the panel, shortened in the middle so that look-alike
    // captions keep their different ends; the search's hit count sits beside it.
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setColumnHidden(1, true);
}

bool TemplateList::handleListKey(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!selectedPosition())
            return false;
        emit entryActivated();
        return true;
    }
    // With nothing selected yet, Qt's current row is row 0 without a selection,
    // so its first Down would skip to row 1: the first key selects an end instead.
    if (!m_list->selectedItems().isEmpty() || visibleRowCount() == 0)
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

QTreeWidgetItem* TemplateList::entryRow(int row) const
{
    if (row < 0 || row >= kDocumentCount)
        return nullptr;
    const bool pastHeading = m_moreHeading && row >= m_list->indexOfTopLevelItem(m_moreHeading);
    return m_list->topLevelItem(pastHeading ? row + 1 : row);
}

void TemplateList::selectRow(int row)
{
    QTreeWidgetItem* item = entryRow(row);
    if (!item)
        return;
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->scrollToItem(item);
}

int TemplateList::visibleRowCount() const
{
    int rows = 0;
    while (rows < kDocumentCount && !entryRow(rows)->isHidden())
        ++rows;
    return rows;
}

void TemplateList::enterList()
{
    // Down or Enter in the search field takes the best match, also when the entry
    // selected before is still listed: Enter, Enter must send what is listed first.
    m_list->setFocus(Qt::TabFocusReason);
    if (visibleRowCount() > 0)
        selectRow(0);
}

void TemplateList::showMenu(const QPoint& at)
{
    if (QTreeWidgetItem* item = m_list->itemAt(at); item && item != m_moreHeading) {
        m_list->setCurrentItem(item);
        item->setSelected(true);
    }
    if (!selectedPosition())
        return;
    QMenu menu(m_list);
    menu.addActions(m_menuActions);
    menu.exec(m_list->viewport()->mapToGlobal(at));
}

search::TemplateIndex& TemplateList::searchIndex()
{
    // Built on a worker thread since the window was made; the first search waits
    // for what is left of it. A failed build is reported, and tried again next time.
    if (!m_index) {
        if (m_indexBuild.valid())
            m_index = m_indexBuild.get();
        else
            m_index = search::IndexShippedTemplates();
    }
    return *m_index;
}

QString TemplateList::searchNote(const search::SearchResult& result) const
{
    QStringList parts;
    if (!result.readAs.empty())
        parts << QCoreApplication::translate("TForm1", "Showing results for: %1").arg(QString::fromStdString(result.readAs));
    switch (result.note) {
    case search::SearchNote::NotEveryWord:
        parts << QCoreApplication::translate("TForm1", "Showing templates where not every word was found");
        break;
    case search::SearchNote::NoGoodMatch:
        parts << QCoreApplication::translate("TForm1", "No template fits; the nearest by their text:");
        break;
    case search::SearchNote::NothingFound:
        parts << (result.suggestion.empty()
                      ? QCoreApplication::translate("TForm1", "Nothing found. Try other words, or a part of the template's name")
                      : QCoreApplication::translate("TForm1", "Nothing found. Did you mean «%1»?").arg(QString::fromStdString(result.suggestion)));
        break;
    case search::SearchNote::None:
        break;
    }
    return parts.join(QStringLiteral(" · "));
}

void TemplateList::filter(const QString& query)
{
    search::SearchResult result;
    search::SearchQuery prepared;
    if (!query.trimmed().isEmpty()) {
        prepared = searchIndex().Prepare(query.toStdU16String());
        if (!prepared.IsEmpty())
            result = searchIndex().Search(prepared);
    }
    std::vector<search::SearchHit>& found = result.hits;
    if (prepared.IsEmpty()) {
        for (const TCatalogEntry& entry : DocumentCatalog())
            found.push_back({entry.position, 0, 0, false, 0.0});
    }

    // The rows are relabelled in place: row r shows the r-th entry found, and
    // each row carries its entry's catalogue position, which is all that the
    // display cycle and Send to Word are given. Found entries make one list, so the
    // group's heading shows only while the whole list does.
    const std::optional<int> selected = selectedPosition();
    QTreeWidget* list = m_list;
    {
        const QSignalBlocker blocker(list);
        list->clearSelection();
        if (m_moreHeading)
            m_moreHeading->setHidden(!prepared.IsEmpty());
        for (int row = 0; row < kDocumentCount; ++row) {
            QTreeWidgetItem* item = entryRow(row);
            const bool used = row < static_cast<int>(found.size());
            if (item->isHidden() == used)
                item->setHidden(!used);
            if (!used)
                continue;
            const search::SearchHit& hit = found[static_cast<std::size_t>(row)];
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
    // A new query shows its best matches, also when the entry selected before is
    // among them further down.
    list->scrollToTop();
    emit filtered(searchNote(result));
}

std::optional<int> TemplateList::selectedPosition() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    const QVariant position = selected.isEmpty() ? QVariant() : selected.first()->data(0, kPositionRole);
    if (!position.isValid())
        return std::nullopt;
    return position.toInt();
}

std::vector<int> TemplateList::neighbourPositions() const
{
    std::vector<int> positions;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return positions;
    for (const bool below : {true, false}) {
        const auto step = [&](QTreeWidgetItem* item) { return below ? m_list->itemBelow(item) : m_list->itemAbove(item); };
        QTreeWidgetItem* next = step(selected.first());
        if (next && next == m_moreHeading)
            next = step(next);  // past the heading to the entry beyond it
        const QVariant position = next ? next->data(0, kPositionRole) : QVariant();
        if (position.isValid())
            positions.push_back(position.toInt());
    }
    return positions;
}

}  // namespace velmora
