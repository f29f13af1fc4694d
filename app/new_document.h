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

// Asks where to save, starting from `proposedPath`, in a dialog titled `title` (the
// command's name); an empty result means the user cancelled. A path that exists has
// been confirmed for replacing.
using SavePathPrompt = std::function<QString(QWidget* parent, const QString& proposedPath, const QString& title)>;

// The standard save dialog for RTF documents; it asks before replacing a file.
QString AskSavePathWithDialog(QWidget* parent, const QString& proposedPath, const QString& title);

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
// used (else `defaultFolder`), asks through `prompt`, writes `document` there
// (always ending in «.rtf»; through a temporary file, replacing a file only when
// the prompt confirmed it) and opens it with `opener`. Returns the file written,
// or none when the user cancelled. Throws LibraryError when the file cannot be
// written or opened.
std::optional<std::filesystem::path> SaveAndOpenNewDocument(QWidget* parent, std::span<const std::byte> document,
                                                            const NewDocumentRequest& request,
                                                            const std::filesystem::path& defaultFolder,
                                                            IFileOpener& opener, const SavePathPrompt& prompt);

// Writes `document` as a new file at `target` (never replacing one) and opens it.
// Throws LibraryError like SaveAndOpenNewDocument.
void WriteAndOpenNewFile(const std::filesystem::path& target, std::span<const std::byte> document, IFileOpener& opener);

}  // namespace velmora
