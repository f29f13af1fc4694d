// The main window: the document list on the left, the document view on the right.
#pragma once

#include "document_library.h"

#include <QMainWindow>

#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}

namespace velmora {
class DocumentView;
}

class TForm1 : public QMainWindow {
public:
    // Builds the window, prepares the work folder and empties the view.
    TForm1(velmora::WorkFolder workFolder, std::unique_ptr<velmora::IFileOpener> opener,
           QWidget* parent = nullptr);
    ~TForm1() override;

    const velmora::WorkFolder& workFolder() const { return m_workFolder; }

    // Handlers, named after the control and the event.
    void TreeView1Change();
    void Find1Click();
    void SendtoWord1Click();
    void ToolButton5Click();
    void About1Click();
    void ToolButton7Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDocumentList();
    void nameToolBarButtons();
    std::optional<int> selectedPosition() const;
    void showAboutBox();

    std::unique_ptr<Ui::TForm1> ui;
    velmora::WorkFolder m_workFolder;
    std::unique_ptr<velmora::IFileOpener> m_opener;
    std::unique_ptr<velmora::DocumentView> m_view;
};

// The one main window, for the life of the program.
extern TForm1* Form1;
