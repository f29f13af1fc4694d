// A fresh document from a template: the user picks a name in a save dialog, the
// bytes are written as a new file and opened in the registered application.
#pragma once

#include "document_library.h"

#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

class QDate;
class QWidget;

namespace velmora {

// What the user chose in a save dialog: the path (empty when cancelled) and whether
// they confirmed replacing the file there. Only that answer, for that very file,
// allows replacing: a file that appears meanwhile (another running copy) is kept.
struct SaveChoice {
    SaveChoice() = default;
    SaveChoice(QString chosen, bool confirmed = false) : path(std::move(chosen)), replaceConfirmed(confirmed) {}
    QString path;
    bool replaceConfirmed = false;
};

// Asks where to save, starting from `proposedPath`, in a dialog titled `title` (the
// command's name).
using SavePathPrompt = std::function<SaveChoice(QWidget* parent, const QString& proposedPath, const QString& title)>;

// The standard save dialog for RTF documents; it asks itself before replacing a
// file, so that the answer is known to be for that file.
SaveChoice AskSavePathWithDialog(QWidget* parent, const QString& proposedPath, const QString& title);

// «<caption with spaces> <dd.mm.yyyy>.rtf», or with the person the document is for
// «<caption> — <surname and initials> <dd.mm.yyyy>.rtf».
QString ProposedDocumentName(std::string_view caption, const QDate& date, const QString& person = {});

// `name` in `folder`, or, when a file of that name is there, the first of
// «<name> (2).rtf», «<name> (3).rtf» … that is not.
QString FreeFileName(const QString& folder, const QString& name);

// A path typed without the «.rtf» ending gets it.
QString WithRtfEnding(const QString& path);

// What a save of a new document proposes and asks.
struct NewDocumentRequest {
    std::string_view caption;
    QString title;       // the command's name, the save dialog's title
    QString person;      // surname and initials of whom the document is for, when known
};

// Proposes a free ProposedDocumentName(caption, today, person) in the folder last
// used (else the user's Documents, the folder that holds `workFolder`), asks through
// `prompt`, writes `document` there (always ending in «.rtf»; through a temporary
// file, replacing a file only when the prompt confirmed it) and opens it with
// `opener`. The work folder's scratch files r.rtf and k.rtf are refused with a word
// why and asked again: the program replaces them at every selection and deletes them
// at Exit. Returns the file written, or none when the user cancelled. Throws
// LibraryError when the file cannot be written or opened.
std::optional<std::filesystem::path> SaveAndOpenNewDocument(QWidget* parent, std::span<const std::byte> document,
                                                            const NewDocumentRequest& request,
                                                            const std::filesystem::path& workFolder,
                                                            IFileOpener& opener, const SavePathPrompt& prompt);

// Whether `path` is one of the scratch files of `workFolder`.
bool IsScratchFile(const std::filesystem::path& path, const std::filesystem::path& workFolder);

// Writes `document` as a new file at `target` (never replacing one) and opens it.
// Throws LibraryError like SaveAndOpenNewDocument.
void WriteAndOpenNewFile(const std::filesystem::path& target, std::span<const std::byte> document, IFileOpener& opener);

}  // namespace velmora
