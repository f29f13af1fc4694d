#include "reading_menus.h"

#include "document_printer.h"
#include "find_bar.h"
#include "page_view.h"
#include "velmora_application.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTextDocument>

namespace velmora {

ReadingMenus::ReadingMenus(QMainWindow* window, QTabWidget* pageControl, std::array<ReadingPage, 3> shownPages,
                           const ReadingActions& actions, QStatusBar* statusBar, std::function<QString()> caption)
    : QObject(window),
      m_window(window),
      m_pageControl(pageControl),
      m_pages(shownPages),
      m_actions(actions),
      m_statusBar(statusBar),
      m_caption(std::move(caption)) {
    for (const ReadingPage& page : m_pages) page.findBar->setView(page.view);
    // The platform's zoom keys and Ctrl+= (the plus key without Shift); one key
    // given twice would make the action's shortcut ambiguous and dead.
    const auto keys = [](QKeySequence::StandardKey standard, QKeySequence extra) {
        QList<QKeySequence> list = QKeySequence::keyBindings(standard);
        if (!list.contains(extra)) list.append(extra);
        return list;
    };
    m_actions.zoomIn->setShortcuts(keys(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)));
    m_actions.zoomOut->setShortcuts(keys(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)));
    auto* layouts = new QActionGroup(this);
    layouts->addAction(m_actions.pageLayout);
    layouts->addAction(m_actions.fitToWindow);

    const bool pages = QSettings().value(layoutKey(), QStringLiteral("pages")).toString() != QLatin1String("window");
    (pages ? m_actions.pageLayout : m_actions.fitToWindow)->setChecked(true);
    for (PageView* view : views()) view->setLayoutMode(pages ? PageView::Layout::Pages : PageView::Layout::WindowWidth);

    const auto handle = [](auto handler) { return [handler] { RunHandler(handler); }; };
    connect(m_actions.pageLayout, &QAction::triggered, this, handle([this] { useLayout(true); }));
    connect(m_actions.fitToWindow, &QAction::triggered, this, handle([this] { useLayout(false); }));
    // Every command acts on the page shown: the Russian document, its Kazakh text or the guidance.
    connect(m_actions.zoomIn, &QAction::triggered, this, [this] { currentView()->zoomIn(); });
    connect(m_actions.zoomOut, &QAction::triggered, this, [this] { currentView()->zoomOut(); });
    connect(m_actions.zoomReset, &QAction::triggered, this, [this] { currentView()->resetZoom(); });
    connect(m_actions.find, &QAction::triggered, this, [this] { currentFindBar()->open(); });
    connect(m_actions.findNext, &QAction::triggered, this, [this] { currentFindBar()->findNext(); });
    connect(m_actions.findPrevious, &QAction::triggered, this, [this] { currentFindBar()->findPrevious(); });
    connect(m_actions.print, &QAction::triggered, this, handle([this] { print(); }));
    connect(m_actions.exportPdf, &QAction::triggered, this, handle([this] { exportPdf(); }));

    // The zoom in force, at the right of the status bar.
    m_zoom = new QLabel(m_statusBar);
    m_zoom->setObjectName(QStringLiteral("zoomLabel"));
    m_zoom->setAccessibleName(tr("Zoom"));
    for (PageView* view : views()) {
        connect(view, &PageView::documentChanged, this, &ReadingMenus::updateActions);
        connect(view, &PageView::zoomChanged, this, [this, view] {
            if (view == currentView()) showZoom();
        });
    }
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this] {
        updateActions();
        showZoom();
    });
    updateActions();
    showZoom();
    m_statusBar->addPermanentWidget(m_zoom);
}

std::array<PageView*, 3> ReadingMenus::views() const { return {m_pages[0].view, m_pages[1].view, m_pages[2].view}; }

PageView* ReadingMenus::currentView() const {
    QWidget* shown = m_pageControl->currentWidget();
    for (const ReadingPage& page : m_pages)
        if (page.page == shown) return page.view;
    return m_pages[0].view;
}

FindBar* ReadingMenus::currentFindBar() const {
    QWidget* shown = m_pageControl->currentWidget();
    for (const ReadingPage& page : m_pages)
        if (page.page == shown) return page.findBar;
    return m_pages[0].findBar;
}

void ReadingMenus::showZoom() { m_zoom->setText(tr("%1 %").arg(qRound(currentView()->zoom() * 100))); }

QString ReadingMenus::layoutKey() { return QStringLiteral("view/layout"); }

void ReadingMenus::useLayout(bool pages) {
    for (PageView* view : views()) view->setLayoutMode(pages ? PageView::Layout::Pages : PageView::Layout::WindowWidth);
    QSettings().setValue(layoutKey(), pages ? QStringLiteral("pages") : QStringLiteral("window"));
}

void ReadingMenus::updateActions() {
    const bool shown = !currentView()->document()->isEmpty();
    m_actions.print->setEnabled(shown);
    m_actions.exportPdf->setEnabled(shown);
}

void ReadingMenus::print() {
    const QTextDocument& shown = *currentView()->document();
    if (shown.isEmpty()) return;
    PrintWithPreview(shown, m_caption(), m_window);
}

void ReadingMenus::exportPdf() {
    const QTextDocument& shown = *currentView()->document();
    if (shown.isEmpty()) return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposed = QDir(folder).filePath(m_caption() + QStringLiteral(".pdf"));
    const QString path = QFileDialog::getSaveFileName(m_window, tr("Export as PDF"), proposed, tr("PDF documents (*.pdf)"));
    if (path.isEmpty()) return;
    ExportPdf(shown, path, m_caption());
    m_statusBar->showMessage(tr("Saved as PDF: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace velmora
