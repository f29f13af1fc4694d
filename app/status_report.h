// What the status bar says the last command did with a file, and the button that
// opens that file's folder.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>

class QLabel;
class QPushButton;
class QStatusBar;

namespace velmora {

class IFileOpener;
class WorkFolder;

class StatusReport : public QObject {
    Q_OBJECT

public:
    // Adds its text and its "Open Folder" button to `bar`; the button opens the
    // folder through `opener`, which must outlive this.
    StatusReport(QStatusBar* bar, IFileOpener& opener);

    // `message` about `file`, with the button opening its folder.
    void opened(const std::filesystem::path& file, const QString& message);
    // "Opened <file> in <folder>", for a file the program has just written.
    void openedNew(const std::filesystem::path& file);
    // That documents go to the user's own folder now, when an earlier shared one is there.
    void earlierFolder(const WorkFolder& folder);
    // A message about no file: the button goes.
    void say(const QString& message);

    // A folder as a user names it: «Documents › XELD».
    static QString folderForUser(const std::filesystem::path& folder);

private:
    IFileOpener& m_opener;
    QLabel* m_text = nullptr;
    QPushButton* m_openFolder = nullptr;
    std::filesystem::path m_folder;
};

}  // namespace velmora
