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

// Asks where to save, starting from `proposedPath`; an empty result means the
// user cancelled. A path that exists has been confirmed for replacing.
using SavePathPrompt = std::function<QString(QWidget* parent, const QString& proposedPath)>;

// The standard save dialog for RTF documents; it asks before replacing a file.
QString AskSavePathWithDialog(QWidget* parent, const QString& proposedPath);

// «<caption with spaces> <dd.mm.yyyy>.rtf».
QString ProposedDocumentName(std::string_view caption, const QDate& date);

// Proposes ProposedDocumentName(caption, today) in the folder last used (else
// `defaultFolder`), asks through `prompt`, writes `document` there (through a
// temporary file, replacing a file only when the prompt confirmed it) and opens
// it with `opener`. Returns the file written, or none when the user cancelled.
// Throws LibraryError when the file cannot be written or opened.
std::optional<std::filesystem::path> SaveAndOpenNewDocument(QWidget* parent, std::span<const std::byte> document,
                                                            std::string_view caption,
                                                            const std::filesystem::path& defaultFolder,
                                                            IFileOpener& opener, const SavePathPrompt& prompt);

}  // namespace velmora
