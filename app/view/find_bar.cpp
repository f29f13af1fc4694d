/*
 * Runs the search of the document view: text typed into the field goes to FindAll, and the hits it
 * returns are kept here and handed to the view for marking. Changes of the text, a new document in
 * a visible bar and reopening the bar lead to search(), which picks a current hit; step() then
 * moves that choice, and both end in showCurrent(). The widgets exist only after build(), and a
 * search needs setView() to have been called.
 */
#include "find_bar.h"

#include "clear_button.h"
#include "page_view.h"
#include "text_search.h"
#include "ui_find_bar.h"

#include <QKeyEvent>
#include <QStyle>

#include <algorithm>

namespace velmora {

FindBar::FindBar(QWidget* parent) : QWidget(parent) {}

FindBar::~FindBar() = default;

// Made when the bar is first shown: most sessions never open it, and its
// buttons' pictures cost the start-up a good part of a frame.
void FindBar::build() {
    if (ui) return;
    ui = std::make_unique<Ui::FindBar>();
    ui->setupUi(this);
    AddClearButton(ui->findField);
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    ui->findField->installEventFilter(this);
    connect(ui->findField, &QLineEdit::textChanged, this, &FindBar::search);
    connect(ui->nextButton, &QToolButton::clicked, this, &FindBar::findNext);
    connect(ui->previousButton, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(ui->closeButton, &QToolButton::clicked, this, &FindBar::close);
}

void FindBar::setView(PageView* view) {
    m_view = view;
    view->installEventFilter(this);  // Escape in the text closes the bar too
    // A hidden bar ignores new documents; open() searches afresh when it shows the bar again.
    connect(view, &PageView::documentChanged, this, [this] {
        if (isVisible()) search();
    });
}

void FindBar::open() {
    // Read before show() changes it. A bar that is already open keeps its current hit and only
    // gets the focus back.
    const bool wasHidden = isHidden();
    build();
    show();
    ui->findField->setFocus(Qt::ShortcutFocusReason);
    ui->findField->selectAll();
    if (wasHidden) search();
}

void FindBar::findText(const QString& text) {
    build();
    show();
    // QLineEdit emits textChanged only for a different text, so the same text needs a direct
    // search; otherwise setText() starts it through the signal.
    if (ui->findField->text() == text) search();
    else ui->findField->setText(text);
}

void FindBar::close() {
    hide();
    m_hits.clear();
    m_current = -1;
    if (m_view) {
        m_view->setSearchHits({}, -1);
        m_view->setFocus(Qt::OtherFocusReason);
    }
}

void FindBar::search() {
    if (!m_view || !ui) return;
    m_hits = FindAll(m_view->pagedDocument(), ui->findField->text());
    // The first hit from where the reader is, not from the top.
    const int from = m_view->firstVisiblePosition();
    const auto next = std::find_if(m_hits.begin(), m_hits.end(), [from](const TextRange& hit) { return hit.begin >= from; });
    // With hits at 10, 50 and 90 and the reader at 60, index 2 is chosen; at 95 nothing follows,
    // so it wraps to 0.
    m_current = m_hits.empty() ? -1 : static_cast<int>(next == m_hits.end() ? 0 : next - m_hits.begin());
    showCurrent();
}

void FindBar::findNext() { step(1); }
void FindBar::findPrevious() { step(-1); }

void FindBar::step(int direction) {
    if (isHidden()) return open();
    if (m_hits.empty()) return;
    const int count = static_cast<int>(m_hits.size());
    // Adding count keeps the remainder from going negative: with 3 hits, stepping back from 0
    // gives (-1 + 3) % 3 = 2, and forward from 2 gives 0.
    m_current = ((m_current + direction) % count + count) % count;
    showCurrent();
}

void FindBar::showCurrent() {
    m_view->setSearchHits(m_hits, m_current);
    ui->countLabel->setText(countText());
    // An empty field also has no hits but is not shown as a failed search.
    const bool missing = m_hits.empty() && !ui->findField->text().isEmpty();
    ui->findField->setStyleSheet(missing ? QStringLiteral("QLineEdit { background: #ffd6d6; }") : QString());
    ui->nextButton->setEnabled(!m_hits.empty());
    ui->previousButton->setEnabled(!m_hits.empty());
}

QString FindBar::countText() const {
    if (!ui || ui->findField->text().isEmpty()) return {};
    if (m_hits.empty()) return tr("No matches");
    return tr("%1 of %2").arg(m_current + 1).arg(m_hits.size());
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress && isVisible() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (ui && watched == ui->findField && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            step(key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return close();
    QWidget::keyPressEvent(event);
}

}  // namespace velmora
