// velmora-plain-window: the yardsticks the key-to-paint probe compares the
// program with. By default a plain Qt window of the main window's size with the
// 41 captions in a list and the selected template in a QTextEdit, read and built
// the way the program does (r.rtf extracted, our reader, our builder): what a
// selection costs without the page view. With --bare, an empty window of the
// same size: the floor of a start-up.
#include "document_library.h"
#include "plain_text_edit.h"
#include "rich_text_builder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextEdit>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class FirstKeySelectsFirst final : public QObject {
public:
    explicit FirstKeySelectsFirst(QListWidget* list) : m_list(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
            m_list->selectedItems().isEmpty() && m_list->count() > 0) {
            m_list->setCurrentRow(0);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* m_list;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool bare = application.arguments().contains(QStringLiteral("--bare"));
    QMainWindow window;
    window.resize(959, 687);
    if (bare) {
        window.show();
        return application.exec();
    }
    velmora::InstallFontFallbacks();
    QTemporaryDir folder;
    const velmora::WorkFolder workFolder{std::filesystem::path(folder.path().toStdString())};
    velmora::PrepareWorkFolder(workFolder);
    auto* splitter = new QSplitter(&window);
    auto* list = new QListWidget(splitter);
    for (const velmora::TCatalogEntry& entry : velmora::DocumentCatalog())
        list->addItem(QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())));
    auto* edit = new velmora::bench::ScaledTextEdit(splitter);
    edit->setReadOnly(true);
    splitter->setSizes({225, 959 - 225});
    window.setCentralWidget(splitter);
    velmora::bench::TextEditView view(edit);
    QObject::connect(list, &QListWidget::itemSelectionChanged, [&] {
        if (const QList<QListWidgetItem*> selected = list->selectedItems(); !selected.isEmpty())
            velmora::ShowDocumentAt(list->row(selected.first()), view, workFolder);
    });
    // As in the program, the first Down selects the first entry (Qt's current row
    // is already row 0, so it would move on to row 1).
    FirstKeySelectsFirst firstKey(list);
    list->installEventFilter(&firstKey);
    window.show();
    list->setFocus();
    return application.exec();
}
