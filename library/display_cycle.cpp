// Showing the selected entry's document.
#include "document_library.h"
#include "safe_write.h"

namespace velmora {

void ShowDocumentAt(int position, IDocumentView& view, const WorkFolder& folder)
{
    const auto name = ResourceNameOf(position);
    if (!name)
        return;
    const auto document = StoredDocumentAt(position);
    try {
        RequireWorkFolder(folder);
        ExtractDocument(*name, folder.CurrentScratchPath());
    } catch (const LibraryError&) {
        // The entry is selected: showing the previous document under it would have
        // it printed, exported or filled as this one.
        view.Clear();
        throw;
    }
    view.LoadWrittenRichText(*document, folder.CurrentScratchPath());
}

bool ShowKazakhDocumentAt(int position, IDocumentView& view, const WorkFolder& folder)
{
    const auto document = StoredDocumentAt(position, DocumentLanguage::Kazakh);
    if (!document) {
        view.Clear();
        return false;
    }
    try {
        RequireWorkFolder(folder);
        // Its own scratch file: r.rtf stays the Russian page's, whatever the user opens.
        WriteFileSafely(folder.SecondScratchPath(), *document, WriteMode::Replace);
    } catch (const LibraryError&) {
        view.Clear();
        throw;
    }
    view.LoadWrittenRichText(*document, folder.SecondScratchPath());
    return true;
}

}  // namespace velmora
