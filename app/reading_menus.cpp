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
    ui->RichEdit1->setLayoutMode(pages ? PageView::Layout::Pages : PageView::Layout::WindowWidth);

    const auto handle = [](auto handler) { return [handler] { RunHandler(handler); }; };
    connect(ui->pageLayoutAction, &QAction::triggered, this, handle([this] { useLayout(true); }));
    connect(ui->fitToWindowAction, &QAction::triggered, this, handle([this] { useLayout(false); }));
    connect(ui->zoomInAction, &QAction::triggered, ui->RichEdit1, &PageView::zoomIn);
    connect(ui->zoomOutAction, &QAction::triggered, ui->RichEdit1, &PageView::zoomOut);
    connect(ui->zoomResetAction, &QAction::triggered, ui->RichEdit1, &PageView::resetZoom);
    connect(ui->findAction, &QAction::triggered, ui->findBar, &FindBar::open);
    connect(ui->findNextAction, &QAction::triggered, ui->findBar, &FindBar::findNext);
    connect(ui->findPreviousAction, &QAction::triggered, ui->findBar, &FindBar::findPrevious);
    connect(ui->printAction, &QAction::triggered, this, handle([this] { print(); }));
    connect(ui->exportPdfAction, &QAction::triggered, this, handle([this] { exportPdf(); }));
    connect(ui->RichEdit1, &PageView::documentChanged, this, &ReadingMenus::updateActions);
    updateActions();

    // The zoom in force, at the right of the status bar.
    auto* zoom = new QLabel(ui->StatusBar1);
    zoom->setObjectName(QStringLiteral("zoomLabel"));
    zoom->setAccessibleName(tr("Zoom"));
    const auto showZoom = [zoom](qreal factor) { zoom->setText(tr("%1 %").arg(qRound(factor * 100))); };
    connect(ui->RichEdit1, &PageView::zoomChanged, zoom, showZoom);
    showZoom(ui->RichEdit1->zoom());
    ui->StatusBar1->addPermanentWidget(zoom);
}

QString ReadingMenus::layoutKey() { return QStringLiteral("view/layout"); }

void ReadingMenus::useLayout(bool pages) {
    ui->RichEdit1->setLayoutMode(pages ? PageView::Layout::Pages : PageView::Layout::WindowWidth);
    QSettings().setValue(layoutKey(), pages ? QStringLiteral("pages") : QStringLiteral("window"));
}

void ReadingMenus::updateActions() {
    const bool shown = !ui->RichEdit1->document()->isEmpty();
    ui->printAction->setEnabled(shown);
    ui->exportPdfAction->setEnabled(shown);
}

void ReadingMenus::print() {
    if (ui->RichEdit1->document()->isEmpty()) return;
    PrintWithPreview(*ui->RichEdit1->document(), m_caption(), m_window);
}

void ReadingMenus::exportPdf() {
    if (ui->RichEdit1->document()->isEmpty()) return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposed = QDir(folder).filePath(m_caption() + QStringLiteral(".pdf"));
    const QString path = QFileDialog::getSaveFileName(m_window, tr("Export as PDF"), proposed, tr("PDF documents (*.pdf)"));
    if (path.isEmpty()) return;
    ExportPdf(*ui->RichEdit1->document(), path, m_caption());
    ui->StatusBar1->showMessage(tr("Saved as PDF: %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace velmora
