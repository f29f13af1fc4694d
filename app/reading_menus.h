// The main window's commands for reading the document on screen: the view's
// layout and zoom, finding in its text, printing it and exporting it as PDF. They
// act on the page shown: the Russian document, its Kazakh text or the guidance.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QMainWindow;

namespace Ui {
class TForm1;
}

namespace velmora {

class FindBar;
class PageView;

class ReadingMenus : public QObject {
    Q_OBJECT

public:
    // Wires the window's View and Edit menus and its print items to its view
    // and find bars; `caption` names the document on screen (for file names).
    ReadingMenus(QMainWindow* window, Ui::TForm1* ui, std::function<QString()> caption);

    void print();
    void exportPdf();

    // The settings key of the view's layout.
    static QString layoutKey();

    // The page view and the find bar of the page shown.
    PageView* currentView() const;
    FindBar* currentFindBar() const;

private:
    std::array<PageView*, 3> views() const;
    void useLayout(bool pages);
    void updateActions();
    void showZoom();

    QMainWindow* m_window;
    Ui::TForm1* ui;
    std::function<QString()> m_caption;
    QLabel* m_zoom = nullptr;
};

}  // namespace velmora
