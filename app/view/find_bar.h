// The find bar under the document view: finds as the reader types, marks every
// hit in the view and walks them.
#pragma once

#include "paged_document.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace Ui {
class FindBar;
}

namespace velmora {

class PageView;

class FindBar : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(QWidget* parent = nullptr);
    ~FindBar() override;

    // Searches `view`, which must outlive the bar, and again whenever it shows another document.
    void setView(PageView* view);

    // Shows the bar with the field focused and its text selected.
    void open();
    // Shows the bar searching for `text`.
    void findText(const QString& text);
    // Hides the bar and removes the marks from the view.
    void close();
    void findNext();
    void findPrevious();

    const std::vector<TextRange>& hits() const { return m_hits; }
    int currentHit() const { return m_current; }
    QString countText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void search();
    void step(int direction);
    void showCurrent();

    std::unique_ptr<Ui::FindBar> ui;
    PageView* m_view = nullptr;
    std::vector<TextRange> m_hits;
    int m_current = -1;
};

}  // namespace velmora
