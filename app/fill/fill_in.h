// File → Fill In and Open: the form for one template, then the filled document (or
// both languages' documents) saved under a name the user confirms and opened.
#pragma once

#include "document_library.h"
#include "new_document.h"

#include <filesystem>
#include <vector>

class QWidget;

namespace velmora {

struct FillInResult {
    bool hasFields = true;                       // false: the template has nothing to fill in
    std::vector<std::filesystem::path> written;  // empty when the user cancelled
};

// Asks for the fields of the template at `position` (prefilled with the current
// employer's requisites, today's date and the next document number; the employee's
// fields empty), then writes the document in the language shown, or in both when
// the user ticked «In both languages»: one side-by-side document for orders and
// acts, else the Russian file and the Kazakh one beside it. Throws LibraryError or
// FieldError when a document cannot be written or filled.
FillInResult FillInAndOpen(QWidget* parent, int position, DocumentLanguage shown,
                           const std::filesystem::path& defaultFolder, IFileOpener& opener,
                           const SavePathPrompt& prompt);

}  // namespace velmora
