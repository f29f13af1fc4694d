#include "reading_menus.h"

#include "document_printer.h"
#include "find_bar.h"
#include "page_view.h"
#include "ui_main_window.h"
#include "velmora_application.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocument>

namespace velmora {

ReadingMenus::ReadingMenus(QMainWindow* window, Ui::TForm1* form, std::function<QString()> caption)
    : QObject(window), m_window(window), ui(form), m_caption(std::move(caption)) {
    ui->findBar->setView(ui->RichEdit1);
    ui->findBar2->setView(ui->RichEdit2);
    ui->findBar3->setView(ui->RichEdit3);
    // The platform's zoom keys and Ctrl+= (the plus key without Shift); one key
    // given twice would make the action's shortcut ambiguous and dead.
    const auto keys = [](QKeySequence::StandardKey standard, QKeySequence extra) {
        QList<QKeySequence> list = QKeySequence::keyBindings(standard);
        if (!list.contains(extra)) list.append(extra);
        return list;
    };
    ui->zoomInAction->setShortcuts(keys(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)));
    ui->zoomOutAction->setShortcuts(keys(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)));
    auto* layouts = new QActionGroup(this);
    layouts->addAction(ui->pageLayoutAction);
    layouts->addAction(ui->fitToWindowAction);

    const bool pages = QSettings().value(layoutKey(), QStringLiteral("pages")).toString() != QLatin1String("window");
    (pages ? ui->pageLayoutAction : ui->fitToWindowAction)->setChecked(true);
    for (PageView* view : views()) view->setLayoutMode(pages ? PageView::Layout::Pages : PageView::Layout::WindowWidth);

    const auto handle = [](auto handler) { return [handler] { RunHandler(handler); }; };
    connect(ui->pageLayoutAction, &QAction::triggered, this, handle([this] { useLayout(true); }));
    connect(ui->fitToWindowAction, &QAction::triggered, this, handle([this] { useLayout(false); }));
    // Every command acts on the page shown: the Russian document, its Kazakh text or the guidance.
    connect(ui->zoomInAction, &QAction::triggered, this, [this] { currentView()->zoomIn(); });
    connect(ui->zoomOutAction, &QAction::triggered, this, [this] { currentView()->zoomOut(); });
    connect(ui->zoomResetAction, &QAction::triggered, this, [this] { currentView()->resetZoom(); });
    connect(ui->findAction, &QAction::triggered, this, [this] { currentFindBar()->open(); });
    connect(ui->findNextAction, &QAction::triggered, this, [this] { currentFindBar()->findNext(); });
    connect(ui->findPreviousAction, &QAction::triggered, this, [this] { currentFindBar()->findPrevious(); });
    connect(ui->printAction, &QAction::triggered, this, handle([this] { print(); }));
    connect(ui->exportPdfAction, &QAction::triggered, this, handle([this] { exportPdf(); }));

    // The zoom in force, at the right of the status bar.
    m_zoom = new QLabel(ui->StatusBar1);
    m_zoom->setObjectName(QStringLiteral("zoomLabel"));
    m_zoom->setAccessibleName(tr("Zoom"));
    for (PageView* view : views()) {
        connect(view, &PageView::documentChanged, this, &ReadingMenus::updateActions);
        connect(view, &PageView::zoomChanged, this, [this, view] {
            if (view == currentView()) showZoom();
        });
    }
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this] {
        updateActions();
        showZoom();
    });
    updateActions();
    showZoom();
    ui->StatusBar1->addPermanentWidget(m_zoom);
}

std::array<PageView*, 3> ReadingMenus::views() const { return {ui->RichEdit1, ui->RichEdit2, ui->RichEdit3}; }

PageView* ReadingMenus::currentView() const {
    QWidget* page = ui->PageControl1->currentWidget();
    return page == ui->TabSheet2 ? ui->RichEdit2 : page == ui->TabSheet3 ? ui->RichEdit3 : ui->RichEdit1;
}

FindBar* ReadingMenus::currentFindBar() const {
    QWidget* page = ui->PageControl1->currentWidget();
    return page == ui->TabSheet2 ? ui->findBar2 : page == ui->TabSheet3 ? ui->findBar3 : ui->findBar;
}

void ReadingMenus::showZoom() { m_zoom->setText(tr("%1 %").arg(qRound(currentView()->zoom() * 100))); }

QString ReadingMenus::layoutKey() { return QStringLiteral("view/layout"); }

void ReadingMenus::useLayout(bool pages) {
    for (PageView* view : views()) view->setLayoutMode(pages ? PageView::Layout::Pages : PageView::Layout::WindowWidth);
    QSettings().setValue(layoutKey(), pages ? QStringLiteral("pages") : QStringLiteral("window"));
}

void ReadingMenus::updateActions() {
    const bool shown = !currentView()->document()->isEmpty();
    ui->printAction->setEnabled(shown);
    ui->exportPdfAction->setEnabled(shown);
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
    ui->StatusBar1->showMessage(tr("Saved as PDF: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace velmora
