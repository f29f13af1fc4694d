// The main window: the document list on the left, the document view on the right.
#pragma once

#include "document_library.h"
#include "new_document.h"

#include <QMainWindow>
#include <QTimer>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>


namespace Ui {
class TForm1;
}

namespace velmora {
class DocumentView;
class ReadingMenus;
class StatusReport;
class TemplateList;
namespace search {
class TemplateIndex;
struct SearchResult;
}
}  // namespace velmora

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window, prepares the work folder and empties the view.
    TForm1(velmora::WorkFolder workFolder, std::unique_ptr<velmora::IFileOpener> opener,
           QWidget* parent = nullptr);
    ~TForm1() override;

    const velmora::WorkFolder& workFolder() const { return m_workFolder; }

    // Replaces the save dialog of "New Document from Template" (for tests).
    void setSavePathPrompt(velmora::SavePathPrompt prompt) { m_savePathPrompt = std::move(prompt); }

    // The pages beside the list: the Russian document, its Kazakh text, its guidance.
    enum class Page { Document, Kazakh, Guidance };
    // The page shown, and the one the user chose last (shown whenever the selected
    // template has it; remembered from one run to the next).
    Page shownPage() const;
    Page chosenPage() const { return m_chosenPage; }
    // Shows the next (or previous) page the selected template has: Ctrl+PageDown, Ctrl+PageUp.
    void switchPage(int step);

    // Handlers, named after the control and the event.
    void TreeView1Change();
    void Find1Click();
    void SendtoWord1Click();
    void ToolButton5Click();
    void About1Click();
    void ToolButton7Click();
    void NewFromTemplate1Click();
    void FillAndOpen1Click();
    void FillFromTable1Click();
    void EmployerRequisites1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The construction's steps.
    void hideOtherPages();
    void arrangeWindow();
    void setUpReading();
    void connectHandlers();
    void nameToolBarButtons();
    void restoreLayout();
    void saveLayout() const;
    std::optional<int> selectedPosition() const;
    void showAboutBox();

    // Marks the search field's words in the document shown.
    void highlightHits();

    // The pages a template has beside its document, and the chosen one among them.
    void showOtherPagesAt(int position);
    void showChosenPage();
    // Builds the page shown when it still waits for the selected template's text.
    void loadShownPage();
    void pageChanged();
    QWidget* pageWidget(Page page) const;
    // The language that Send, New Document and Fill In act on: the Kazakh text on
    // its page, the Russian document on the others (the guidance explains it).
    velmora::DocumentLanguage shownLanguage() const;
    // The caption naming the page shown in file names: "<caption>", "<caption> (каз)" …
    QString shownCaption() const;

    // The stored document of the entry at `position`; throws when the program lacks it.
    std::span<const std::byte> storedDocumentAt(int position, velmora::DocumentLanguage language) const;

    // Builds the entries above and below the selected one ahead, one while the
    // window is idle, so that walking the list with the arrows finds them ready.
    void prebuildNeighbours();

    std::unique_ptr<Ui::TForm1> ui;
    velmora::WorkFolder m_workFolder;
    std::unique_ptr<velmora::IFileOpener> m_opener;
    std::unique_ptr<velmora::DocumentView> m_view;
    std::unique_ptr<velmora::DocumentView> m_kazakhView;
    std::unique_ptr<velmora::DocumentView> m_guidanceView;
    Page m_chosenPage = Page::Document;
    bool m_arrangingPages = false;  // page changes the program makes are no user's choice
    std::optional<int> m_kazakhPending;    // the template whose Kazakh text the page waits for
    std::optional<int> m_guidancePending;  // the same for the guidance
    velmora::TemplateList* m_list = nullptr;  // the document list and its search field
    velmora::SavePathPrompt m_savePathPrompt = velmora::AskSavePathWithDialog;
    velmora::StatusReport* m_status = nullptr;  // what the last command did, in the status bar
    QTimer m_prebuild;  // after a selection, once the window is idle
};

// The one main window, for the life of the program.
extern TForm1* Form1;
