#include "main_window.h"

#include "about.h"
#include "document_view.h"
#include "reading_menus.h"
#include "ui_main_window.h"
#include "velmora_application.h"

#include <QEvent>
#include <QHeaderView>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidgetItem>

TForm1* Form1 = nullptr;

// The pictures are compiled into a static library, whose initializer the linker
// would drop unless something refers to it.
static void loadPictures()
{
    Q_INIT_RESOURCE(app);
}

namespace {

QString captionText(const velmora::TCatalogEntry& entry)
{
    return QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size()));
}

// The list's pictures by index: 0 a document page, 1 the page with a blue mark; each
// at 16 pixels and at 32 for HiDPI screens.
QString listPicture(int index, int extent)
{
    const QString name = index == 1 ? QStringLiteral(":/icons/document_selected") : QStringLiteral(":/icons/document");
    return extent > 16 ? name + QStringLiteral("@2x.png") : name + QStringLiteral(".png");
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
    // The Kazakh page exists but is never offered.
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->TabSheet2), false);
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
    fillDocumentList();
    nameToolBarButtons();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    m_view = std::make_unique<velmora::DocumentView>(ui->RichEdit1);
    velmora::PrepareWorkFolder(m_workFolder);
    m_view->Clear();
    new velmora::ReadingMenus(this, ui.get(), [this] {
        const auto position = selectedPosition();
        return position ? captionText(velmora::DocumentCatalog()[*position]) : QString();
    });

    const auto handle = [this](void (TForm1::*handler)()) {
        return [this, handler] { velmora::RunHandler([&] { (this->*handler)(); }); };
    };
    connect(ui->TreeView1, &QTreeWidget::itemSelectionChanged, this, handle(&TForm1::TreeView1Change));
    connect(ui->Find1, &QAction::triggered, this, handle(&TForm1::Find1Click));
    connect(ui->SendtoWord1, &QAction::triggered, this, handle(&TForm1::SendtoWord1Click));
    connect(ui->ToolButton5, &QAction::triggered, this, handle(&TForm1::ToolButton5Click));
    connect(ui->About1, &QAction::triggered, this, handle(&TForm1::About1Click));
    connect(ui->ToolButton7, &QAction::triggered, this, handle(&TForm1::ToolButton7Click));

    ui->TreeView1->setFocus(Qt::OtherFocusReason);
}

TForm1::~TForm1() = default;

void TForm1::fillDocumentList()
{
    QList<QTreeWidgetItem*> items;
    for (const velmora::TCatalogEntry& entry : velmora::DocumentCatalog()) {
        auto* item = new QTreeWidgetItem(QStringList{captionText(entry)});
        QIcon icon;
        for (int extent : {16, 32}) {
            icon.addFile(listPicture(entry.imageIndex, extent), QSize(extent, extent), QIcon::Normal);
            icon.addFile(listPicture(entry.selectedIndex, extent), QSize(extent, extent), QIcon::Selected);
        }
        item->setIcon(0, icon);
        item->setToolTip(0, captionText(entry));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        items.append(item);
    }
    ui->TreeView1->addTopLevelItems(items);
    // Long captions scroll sideways instead of being cut off.
    ui->TreeView1->header()->setStretchLastSection(false);
    ui->TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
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

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QMainWindow::eventFilter(watched, event);
}

std::optional<int> TForm1::selectedPosition() const
{
    const QList<QTreeWidgetItem*> selected = ui->TreeView1->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return ui->TreeView1->indexOfTopLevelItem(selected.first());
}

void TForm1::TreeView1Change()
{
    // A change that leaves nothing selected carries no position.
    if (const auto position = selectedPosition())
        velmora::ShowDocumentAt(*position, *m_view, m_workFolder);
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
    velmora::SendCurrentToWord(m_workFolder, velmora::DocumentCatalog()[*position].caption, *m_opener);
}

void TForm1::ToolButton5Click()
{
    SendtoWord1Click();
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
