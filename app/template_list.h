// The document list and its search field: the catalogue's entries, filtered and
// ranked by what is typed, with the keys, the context menu and the search index.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velmora {
namespace search {
class TemplateIndex;
struct SearchResult;
}  // namespace search

class TemplateList : public QObject {
    Q_OBJECT

public:
    // Fills `list` with the catalogue and filters it as `searchField` changes; the
    // list's context menu offers `menuActions`. Ctrl+K and F6 in `window` go to the field.
    TemplateList(QTreeWidget* list, QLineEdit* searchField, QList<QAction*> menuActions, QWidget* window);
    ~TemplateList() override;

    // The catalogue position of the selected entry; none while nothing is selected.
    std::optional<int> selectedPosition() const;
    // The catalogue positions of the entries just above and below the selected one
    // (past the group's heading); none while nothing is selected.
    std::vector<int> neighbourPositions() const;
    // The search's index once a search has built it; null before.
    const search::TemplateIndex* builtIndex() const { return m_index.get(); }

signals:
    // Enter on a selected entry.
    void entryActivated();
    // The list was filtered anew; `note` says how the query was read (empty: nothing to say).
    void filtered(const QString& note);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    search::TemplateIndex& searchIndex();
    QString searchNote(const search::SearchResult& result) const;
    void filter(const QString& query);
    void enterList();
    void selectRow(int row);
    int visibleRowCount() const;
    // The list row showing the row-th entry (found), passing over the group's heading.
    QTreeWidgetItem* entryRow(int row) const;
    bool handleListKey(int key);
    void showMenu(const QPoint& at);

    QTreeWidget* m_list;
    QLineEdit* m_searchField;
    QList<QAction*> m_menuActions;
    std::future<std::unique_ptr<search::TemplateIndex>> m_indexBuild;  // started with the list
    std::unique_ptr<search::TemplateIndex> m_index;
    QTreeWidgetItem* m_moreHeading = nullptr;  // "More templates", above the group's entries
};

}  // namespace velmora
