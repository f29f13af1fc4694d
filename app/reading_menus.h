// The main window's commands for reading the document on screen: the view's
// layout and zoom, finding in its text, printing it and exporting it as PDF.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMainWindow;

namespace Ui {
class TForm1;
}

namespace velmora {

class ReadingMenus : public QObject {
    Q_OBJECT

public:
    // Wires the window's View and Edit menus and its print items to its view
    // and find bar; `caption` names the document on screen (for file names).
    ReadingMenus(QMainWindow* window, Ui::TForm1* ui, std::function<QString()> caption);

    void print();
    void exportPdf();

    // The settings key of the view's layout.
    static QString layoutKey();

private:
    void useLayout(bool pages);
    void updateActions();

    QMainWindow* m_window;
    Ui::TForm1* ui;
    std::function<QString()> m_caption;
};

}  // namespace velmora
