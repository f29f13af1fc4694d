// The main window's commands for reading the document on screen: the view's
// layout and zoom, finding in its text, printing it and exporting it as PDF. They
// act on the page shown: the Russian document, its Kazakh text or the guidance.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QStatusBar;
class QTabWidget;
class QWidget;

namespace velmora {

class FindBar;
class PageView;

// One page of the window's page control that shows a document, with its view and find bar.
struct ReadingPage {
    QWidget* page;
    PageView* view;
    FindBar* findBar;
};

// The commands of the View and Edit menus and the print items.
struct ReadingActions {
    QAction* pageLayout;
    QAction* fitToWindow;
    QAction* zoomIn;
    QAction* zoomOut;
    QAction* zoomReset;
    QAction* find;
    QAction* findNext;
    QAction* findPrevious;
    QAction* print;
    QAction* exportPdf;
};

class ReadingMenus : public QObject {
    Q_OBJECT

public:
    // Wires the actions to the views and find bars of `pages` (the first is the one
    // shown when no other is); the zoom in force shows in `statusBar`; `caption` names
    // the document on screen (for file names).
    ReadingMenus(QMainWindow* window, QTabWidget* pageControl, std::array<ReadingPage, 3> pages,
                 const ReadingActions& actions, QStatusBar* statusBar, std::function<QString()> caption);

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
    QTabWidget* m_pageControl;
    std::array<ReadingPage, 3> m_pages;
    ReadingActions m_actions;
    QStatusBar* m_statusBar;
    std::function<QString()> m_caption;
    QLabel* m_zoom = nullptr;
};

}  // namespace velmora
